// Telephone links as the desktop hands them to the program: a second start with the link as its
// only argument, against the running program logged in to the PBX test peer. Every link is
// dialled at the PBX or the user is told once why not (in the running program's window, or in a
// notification of the desktop when no program of that name runs); no argument of a later start
// becomes a switch of the running program. The desktop's notification service is played by this
// test on a session bus of its own.
#include "buildpaths.h"
#include "../preferences/privatesecretservice.h"
#include "pbxpeer.h"
#include "peerelement.h"
#include "peerlogin.h"
#include "peersync.h"
#include "programhome.h"
#include "tiedprocess.h"

#include <QDBusConnection>
#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

// the desktop's notification service: what it was asked to show
class NotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList bodies;

public slots:
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
    uint Notify(const QString &, uint, const QString &, const QString &, const QString &body, const QStringList &,
                const QVariantMap &, int)
    {
        bodies << body;
        return uint(bodies.size());
    }
};

class TestLinks : public QObject
{
    Q_OBJECT

    PrivateSecretService m_secrets;
    NotificationService m_notifications;
    QTemporaryDir m_home;
    PbxPeer m_peer;
    PeerLogin *m_login = nullptr;
    TiedProcess *m_running = nullptr;
    QList<TiedProcess *> m_processes;
    const QString m_program = BuildPaths::binaryDir() + QStringLiteral("/nimbletalker");
    // numbers of the marker links that follow a case: a link dialled after the case's own
    int m_marker = 2900;

    QString log(const QString &appName = QStringLiteral("Nimbletalker")) const
    {
        return ProgramHome::dataFileText(m_home.path(), appName, QStringLiteral("chatterlyLog.log"));
    }
    // what the running program told the user about links, one entry a notice
    QStringList linkNotices() const
    {
        QStringList notices;
        for (const QString &line : log().split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("Nimbletalker::showNotice \"Telephone link\"")))
                notices << line;
        }
        return notices;
    }
    // a text as the program's log writes it (quoted with escapes), without the outer quotes
    static QString logged(const QString &text)
    {
        QString out;
        QDebug(&out) << text;
        out = out.trimmed();
        return out.mid(1, out.size() - 2);
    }
    QStringList dialled() const
    {
        QStringList numbers;
        for (const PeerElement &dial : m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")))
            numbers << dial.value(QStringLiteral("Number"));
        return numbers;
    }

    TiedProcess *start(const QStringList &args)
    {
        auto *p = new TiedProcess(this);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setWorkingDirectory(m_home.path());
        p->start(m_program, args);
        m_processes << p;
        return p;
    }
    // A later start as the desktop makes it; waits for its end with the event loop running (it
    // may wait for the notification service of this process). Its exit code, or -1.
    int run(const QStringList &args, QByteArray *errors = nullptr)
    {
        TiedProcess *p = start(args);
        if (!p->waitForEnd()) {
            qWarning("%s", p->whyNotEnded());
            return -1;
        }
        if (errors)
            *errors = p->readAllStandardError();
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }

    // the program as the menu starts it, logged in to the peer
    bool ensureRunning()
    {
        if (m_running)
            return m_running->state() == QProcess::Running;
        const QString account = ProgramHome::writePeerAccount(m_home.path(), m_peer.port());
        if (account.isEmpty())
            return false;
        m_running = start({QStringLiteral("-noUpdate"), QStringLiteral("-acf"), account});
        // the windows learn of the login after the peer has let the program in; the softphone is
        // told after the settings, which tell the links whether the program is connected
        return QTest::qWaitFor([this] { return m_login->successfulLogins() == 1; }, TiedProcess::kEventLimitMs) &&
               QTest::qWaitFor(
                   [this] { return log().contains(QLatin1String("ChatterlyVoIP::connectionInfo_changeToLoggedIn")); },
                   TiedProcess::kEventLimitMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        ProgramHome::use(m_home.path());
        QVERIFY(m_secrets.start());
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_notifications,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp));
        m_login = new PeerLogin(&m_peer);
        // a PBX answers the synchronisation too (here an empty book and history): left unanswered,
        // the program opens the link again after a few minutes, and what the peer sends then is lost
        new PeerSync(&m_peer);
        PeerLogin::User user;
        user.password = QStringLiteral("demo201");
        m_login->setUser(QStringLiteral("201"), user);
    }

    void cleanupTestCase()
    {
        if (m_running && m_running->state() != QProcess::NotRunning)
            run({QStringLiteral("-kill")});
        // whatever is left ends with its group
        for (TiedProcess *p : qAsConst(m_processes))
            p->end();
    }

    // No program of the link's name runs: the start that got the link says so in a notification
    // of the desktop, naming the instance that runs instead, if any, and ends.
    void linksWithoutTheirProgram()
    {
        QCOMPARE(run({QStringLiteral("tel:201")}), 0);
        WAIT_COMPARE(m_notifications.bodies,
                     QStringList{QStringLiteral(
                         "201 was not dialled: Nimbletalker is not running. Start it and use the link again.")});

        // the README's demo: the program runs as an instance of its own
        TiedProcess *demo = start({QStringLiteral("-instance"), QStringLiteral("demo"), QStringLiteral("-noUpdate")});
        WAIT_VERIFY2(log(QStringLiteral("Nimbletalker_demo")).contains(QLatin1String("Listening for:")),
                     "the instance \"demo\" did not listen for later starts");
        QCOMPARE(run({QStringLiteral("sip:205@example.com")}), 0);
        WAIT_COMPARE(m_notifications.bodies.size(), 2);
        QCOMPARE(m_notifications.bodies.at(1),
                 QStringLiteral("205 was not dialled: Nimbletalker runs only as the instance \"demo\", which takes no "
                                "links of the desktop."));
        QCOMPARE(run({QStringLiteral("-instance"), QStringLiteral("demo"), QStringLiteral("-kill")}), 0);
        QVERIFY2(demo->waitForEnd(), demo->whyNotEnded());
        QVERIFY(!log(QStringLiteral("Nimbletalker_demo")).contains(QLatin1String("MAM zadzwonic")));
    }

    // Each link handed to the running program: what reaches the PBX, what the user is told, and
    // what the later start says and how it ends. A marker link dialled after each case proves
    // that the case has been handled (links are handled in the order they come) and that the
    // program still runs.
    void linkTable_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("dials");
        QTest::addColumn<QString>("told");
        const QString hostile = QStringLiteral("may hold only digits, *, # and a + at its start");
        QTest::newRow("tel: with blanks") << QStringList{"tel:+48 22 123 45 67"} << 0 << QStringList{"+48221234567"}
                                          << QString();
        QTest::newRow("callto://") << QStringList{"callto://201"} << 0 << QStringList{"201"} << QString();
        QTest::newRow("sip: without host") << QStringList{"sip:207"} << 0 << QStringList{"207"} << QString();
        QTest::newRow("sip: with host") << QStringList{"sip:205@example.com"} << 0 << QStringList{"205"} << QString();
        QTest::newRow("sip: with port and parameters")
            << QStringList{"sip:+48221234567@pbx.example.com:5060;user=phone"} << 0 << QStringList{"+48221234567"}
            << QString();
        QTest::newRow("sip: of a name") << QStringList{"sip:bob@example.com"} << 0 << QStringList()
                                        << "The link \"sip:bob@example.com\" was not dialled: only a SIP address whose "
                                           "user part is a phone number can be dialled.";
        QTest::newRow("empty") << QStringList{"tel:"} << 0 << QStringList()
                               << "The link \"tel:\" was not dialled: it holds no phone number.";
        QTest::newRow(";;;") << QStringList{"tel:;;;"} << 0 << QStringList() << hostile;
        QTest::newRow("%00") << QStringList{"tel:%00"} << 0 << QStringList() << hostile;
        QTest::newRow("script") << QStringList{"tel:<script>alert(1)</script>"} << 0 << QStringList() << hostile;
        QTest::newRow("10,000 digits") << QStringList{"tel:" + QString(10000, '4')} << 0 << QStringList()
                                       << "\"tel:" + QString(56, '4') + QChar(0x2026) + "\"";
        QTest::newRow("carriage return is no separator") << QStringList{"tel:201\r-kill"} << 0 << QStringList()
                                                         << hostile;
        // refused by the start itself: nothing reaches the running program, and it is not told
        QTest::newRow("line feed and -kill") << QStringList{"tel:201\n-kill"} << 2 << QStringList() << QString();
        QTest::newRow("line feed and -acf") << QStringList{"tel:201\n-acf\n/tmp/evil.korvel-config"} << 2
                                            << QStringList() << QString();
        QTest::newRow("line feed in a second argument") << QStringList{"tel:202", "x\n-kill"} << 2 << QStringList()
                                                        << QString();
    }
    void linkTable()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QStringList, dials);
        QFETCH(QString, told);
        QVERIFY2(ensureRunning(), qPrintable(log().right(3000)));
        const int dialsBefore = dialled().size();
        const int noticesBefore = linkNotices().size();

        QByteArray errors;
        QCOMPARE(run(args, &errors), exitCode);
        if (exitCode != 0)
            QVERIFY2(errors.contains("holds a line break and was refused"), errors.constData());

        const QString marker = QString::number(++m_marker);
        QCOMPARE(run({QStringLiteral("tel:") + marker}), 0);
        QVERIFY2(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs,
                                       dialsBefore + dials.size() + 1),
                 qPrintable(QStringLiteral("the marker link %1 was not dialled; dialled: %2")
                                .arg(marker, dialled().mid(dialsBefore).join(QLatin1Char(' ')))));
        QCOMPARE(dialled().mid(dialsBefore), dials + QStringList{marker});

        const QStringList notices = linkNotices().mid(noticesBefore);
        if (told.isEmpty()) {
            QVERIFY2(notices.isEmpty(), qPrintable(notices.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(notices.size(), 1);
            QVERIFY2(notices.first().contains(logged(told)), qPrintable(notices.first()));
        }
        // no argument became a switch of the running program
        QCOMPARE(m_running->state(), QProcess::Running);
        const QString text = log();
        QVERIFY(!text.contains(QLatin1String("Nimbletalker::killMeFunction")));
        QVERIFY(!text.contains(QLatin1String("MAM plik conf")));
    }

    // Links a second apart are each dialled, in their order; the softphone's guard against a
    // repeated press drops none of them.
    void twoLinksASecondApart()
    {
        QVERIFY(ensureRunning());
        const int before = dialled().size();
        QCOMPARE(run({QStringLiteral("tel:2801")}), 0);
        QCOMPARE(run({QStringLiteral("callto:2802")}), 0);
        QCOMPARE(run({QStringLiteral("sip:2803@example.com")}), 0);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs, before + 3));
        QCOMPARE(dialled().mid(before), (QStringList{"2801", "2802", "2803"}));
    }

    // Without the PBX a link cannot be dialled: the user is told, once for each link.
    void linkWhileOffline()
    {
        QVERIFY(ensureRunning());
        const int before = dialled().size();
        const int noticesBefore = linkNotices().size();
        m_peer.close();
        m_peer.dropClients();
        WAIT_VERIFY2(log().contains(QLatin1String("Nimbletalker::disconnectedWithPBX()")),
                     "the program did not notice that the PBX was gone");
        QCOMPARE(run({QStringLiteral("tel:2901")}), 0);
        QCOMPARE(run({QStringLiteral("sip:2902@example.com")}), 0);
        WAIT_COMPARE(linkNotices().size(), noticesBefore + 2);
        const QStringList notices = linkNotices().mid(noticesBefore);
        QVERIFY2(notices.at(0).contains(QLatin1String("2901 was not dialled: the program is not connected to the PBX.")),
                 qPrintable(notices.at(0)));
        QVERIFY2(notices.at(1).contains(QLatin1String("2902 was not dialled")), qPrintable(notices.at(1)));
        QCOMPARE(dialled().size(), before);
    }
};

QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
