// The scripted SIP peer's start (SippRun): sipp's ports are picked free and let go before sipp
// binds them, so another program may take one in between. The test takes one itself on chosen
// tries: a port taken by another program starts sipp again on fresh ports and says so; a start
// that fails in the end, or for any other reason, fails at once with sipp's own output.
#include "buildpaths.h"
#include "freeports.h"
#include "sipprun.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <memory>
#include <vector>

class TestSippRun : public QObject
{
    Q_OBJECT

    // waits for an INVITE
    static QString scenario()
    {
        return BuildPaths::sourceDir() + QStringLiteral("/tests/sip/scenarios/server_checks_invite.xml");
    }

private slots:
    void startsOnFreePorts_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("transport");
        QTest::addColumn<QString>("taken"); // which of sipp's ports the test holds: sip, audio, video
        QTest::addColumn<int>("takenTries"); // on how many tries, from the first
        QTest::addColumn<bool>("starts");
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("said"); // in the failure

        const QString waits = scenario();
        const QString local = QStringLiteral("127.0.0.1");
        QTest::newRow("nothing taken") << waits << local << "u1" << "sip" << 0 << true << 1 << "";
        QTest::newRow("SIP port taken, UDP") << waits << local << "u1" << "sip" << 1 << true << 2 << "";
        QTest::newRow("SIP port taken, TCP") << waits << local << "t1" << "sip" << 1 << true << 2 << "";
        QTest::newRow("SIP port taken, a stranger's address")
            << waits << "127.0.0.2" << "u1" << "sip" << 1 << true << 2 << "";
        QTest::newRow("audio port taken") << waits << local << "u1" << "audio" << 1 << true << 2 << "";
        QTest::newRow("video port taken") << waits << local << "u1" << "video" << 1 << true << 2 << "";
        QTest::newRow("taken on all tries but the last") << waits << local << "u1" << "sip" << SippRun::kTries - 1
                                                         << true << SippRun::kTries << "";
        QTest::newRow("taken on every try") << waits << local << "u1" << "sip" << SippRun::kTries << false
                                            << SippRun::kTries << "exit code 254";
        // other failures are not tried again
        QTest::newRow("a scenario sipp cannot read") << QStringLiteral("/nonexistent/scenario.xml") << local << "u1"
                                                     << "sip" << 0 << false << 1 << "Unable to load or parse";
        // a bind that fails otherwise: TEST-NET-1, an address the machine does not have (its
        // ports are picked on the loopback address)
        QTest::newRow("an address the machine lacks") << waits << "192.0.2.1" << "u1" << "sip" << 0 << false << 1
                                                      << "errno = 99";
    }

    void startsOnFreePorts()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, ip);
        QFETCH(QString, transport);
        QFETCH(QString, taken);
        QFETCH(int, takenTries);
        QFETCH(bool, starts);
        QFETCH(int, tries);
        QFETCH(QString, said);

        const bool tcp = transport.startsWith(QLatin1Char('t'));
        // held until the end of the case, as another program would hold them
        std::vector<std::unique_ptr<QObject>> holders;
        QList<quint16> heldSipPorts;
        QString notHeld;
        int picks = 0;
        SippRun run;
        run.pickPorts = [&](const QHostAddress &address) {
            // ports of the address itself; loopback ones for the address the machine lacks
            const QHostAddress on =
                address.toString() == QLatin1String("192.0.2.1") ? QHostAddress(QHostAddress::LocalHost) : address;
            if (picks++ >= takenTries)
                return SippRun::freePorts(on);
            // the port just let go may be taken by someone else before the test holds it
            for (int attempt = 0; attempt < 20; ++attempt) {
                const SippRun::Ports ports = SippRun::freePorts(on);
                const quint16 port = taken == QLatin1String("sip")     ? ports.sip
                                     : taken == QLatin1String("audio") ? ports.media
                                                                       : quint16(ports.media + 2);
                std::unique_ptr<QObject> holder;
                if (taken == QLatin1String("sip") && tcp) {
                    auto server = std::make_unique<QTcpServer>();
                    if (!server->listen(on, port))
                        continue;
                    holder = std::move(server);
                } else {
                    auto socket = std::make_unique<QUdpSocket>();
                    if (!socket->bind(on, port, QAbstractSocket::DontShareAddress))
                        continue;
                    holder = std::move(socket);
                }
                holders.push_back(std::move(holder));
                heldSipPorts << ports.sip;
                return ports;
            }
            notHeld = QStringLiteral("the test could not hold a port on try %1").arg(picks);
            return SippRun::freePorts(on);
        };
        // each port found taken is said, with sipp's words for it
        for (int retry = 1; retry < tries; ++retry) {
            const QString retried =
                QStringLiteral("^SippRun: a port of sipp was taken \\(try %1 of %2, .*errno = 98.*starts again")
                    .arg(retry)
                    .arg(SippRun::kTries);
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(retried));
        }
        // a start that fails puts the command and sipp's whole output in the test's output
        if (!starts) {
            const QString failed = QStringLiteral("(?s)^SippRun: .*%1.*\n`sipp -sf .*`\nits whole output:\n")
                                       .arg(QRegularExpression::escape(said));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(failed));
        }
        const bool started = run.start(scenario, ip, QString(), {}, transport);
        QVERIFY2(notHeld.isEmpty(), qPrintable(notHeld));
        QVERIFY2(started == starts, started ? "sipp started" : qPrintable(run.failure()));
        if (started) {
            // (on a busy machine another program may take a port of a later try as well)
            QVERIFY2(picks >= tries, qPrintable(QStringLiteral("%1 tries").arg(picks)));
            QVERIFY2(run.failure().isEmpty(), qPrintable(run.failure()));
            QVERIFY(run.running());
            // the port handed to the caller is sipp's own
            QVERIFY2(!heldSipPorts.contains(run.port()), qPrintable(QString::number(run.port())));
            const QHostAddress on(ip);
            QVERIFY(FreePorts::bound(on, run.port(), tcp));
            return;
        }
        QCOMPARE(picks, tries);
        // what sipp said and its exit code are in the failure
        QVERIFY2(run.failure().contains(said) && run.failure().contains(QLatin1String("exit code ")),
                 qPrintable(run.failure()));
        QCOMPARE(run.port(), quint16(0));
        QVERIFY(!run.running());
        if (takenTries >= SippRun::kTries) {
            // every try's taken port is told
            QVERIFY2(run.failure().count(QStringLiteral("errno = 98")) >= SippRun::kTries, qPrintable(run.failure()));
            QCOMPARE(run.failure().count(QStringLiteral("\nbefore that, try ")), SippRun::kTries - 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestSippRun)
#include "tst_sipprun.moc"
