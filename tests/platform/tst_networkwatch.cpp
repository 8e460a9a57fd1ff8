// The network watch over the kernel's routing messages, in a network of the test's own (a network
// namespace with its own loopback and a pair of virtual cables, changed with ip(8), so the
// machine's network is never touched): a cable plugged, an address gone and back, a new default
// route, a link down and a cable pulled are each told and say whether the network is there;
// changes while not watched are not told.

#include "networkwatch.h"
#include "tiedprocess.h"

#include <QSignalSpy>
#include <QTest>

#include <sched.h>

class TestNetworkWatch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<NetworkWatch> m_watch;

    // the commands as one batch of ip(8), so the changes of one step come together
    static QString ip(const QStringList &commands)
    {
        TiedProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("ip"), {QStringLiteral("-batch"), QStringLiteral("-")});
        p.write(commands.join(QLatin1Char('\n')).toUtf8() + '\n');
        p.closeWriteChannel();
        if (!p.waitForEnd() || !p.succeeded())
            return QStringLiteral("`ip %1` failed: %2").arg(commands.join(QLatin1String("; ")),
                                                            QString::fromLocal8Bit(p.readAll()).trimmed());
        return QString();
    }
    static QString ip(const char *command) { return ip(QStringList{QString::fromLatin1(command)}); }

private slots:
    void initTestCase()
    {
        if (::unshare(CLONE_NEWNET) != 0)
            QSKIP("no network namespace of the test's own can be made here (no CAP_SYS_ADMIN)");
        QCOMPARE(ip("link set lo up"), QString());
        m_watch = NetworkWatch::system();
        QVERIFY(!m_watch->isWatching());
        // loopback alone is no network
        QVERIFY(!m_watch->reachable());
        m_watch->setWatching(true);
        QVERIFY(m_watch->isWatching());
    }

    void cleanupTestCase() { m_watch.reset(); }

    // each row one step of the user's day, in order: the changes it makes and whether the
    // network is there afterwards
    void changesAreTold_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("cable plugged") << QStringList{"link add v0 type veth peer name v1", "addr add 10.77.0.1/24 dev v0",
                                                      "link set v1 up", "link set v0 up"}
                                       << true;
        QTest::newRow("address gone") << QStringList{"addr del 10.77.0.1/24 dev v0"} << false;
        QTest::newRow("address back") << QStringList{"addr add 10.77.0.1/24 dev v0"} << true;
        QTest::newRow("default route") << QStringList{"route add default via 10.77.0.2"} << true;
        QTest::newRow("second address") << QStringList{"addr add 10.78.0.1/24 dev v0"} << true;
        QTest::newRow("link down") << QStringList{"link set v0 down"} << false;
        QTest::newRow("link up") << QStringList{"link set v0 up"} << true;
        QTest::newRow("cable pulled") << QStringList{"link del v0"} << false;
    }
    void changesAreTold()
    {
        QFETCH(QStringList, commands);
        QFETCH(bool, reachable);
        QSignalSpy told(m_watch.get(), &NetworkWatch::changed);
        QCOMPARE(ip(commands), QString());
        QVERIFY(told.wait(TiedProcess::kEventLimitMs));
        // the link's carrier may come a moment after the watch has settled
        QTRY_COMPARE(m_watch->reachable(), reachable);
    }

    // A watch stopped and started again (the SIP account made anew) is told of the changes
    // after its start, with the network as it is then.
    void watchStartedAgain()
    {
        m_watch->setWatching(false);
        QVERIFY(!m_watch->isWatching());
        QCOMPARE(ip({"link add w0 type veth peer name w1", "addr add 10.79.0.1/24 dev w0"}), QString());
        m_watch->setWatching(true);
        QVERIFY(m_watch->isWatching());
        QSignalSpy told(m_watch.get(), &NetworkWatch::changed);
        QCOMPARE(ip({"link set w1 up", "link set w0 up"}), QString());
        QVERIFY(told.wait(TiedProcess::kEventLimitMs));
        QTRY_VERIFY(m_watch->reachable());
        told.clear();
        QCOMPARE(ip("link del w0"), QString());
        QVERIFY(told.wait(TiedProcess::kEventLimitMs));
        QTRY_VERIFY(!m_watch->reachable());
    }
};

QTEST_GUILESS_MAIN(TestNetworkWatch)
#include "tst_networkwatch.moc"
