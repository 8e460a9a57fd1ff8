// The program as the package installs it: the build's install rules staged into a folder of the
// test's own (DESTDIR), what lands where checked as the desktop and the package tools see it, the
// staged program started as a user starts it from the menu, and telephone links handed to it the
// way the desktop hands them: a second start with the link as its only argument.
#include "buildpaths.h"
#include "../preferences/privatesecretservice.h"
#include "pbxpeer.h"
#include "peerelement.h"
#include "peerlogin.h"
#include "peersync.h"
#include "programhome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

class TestInstalled : public QObject
{
    Q_OBJECT

    PrivateSecretService m_secrets;
    QTemporaryDir m_stage;
    QTemporaryDir m_home;
    PbxPeer m_peer;
    PeerLogin *m_login = nullptr;
    TiedProcess *m_running = nullptr;

    QString staged(const QString &path) const { return m_stage.path() + QStringLiteral("/usr/") + path; }
    QString program() const { return staged(QStringLiteral("bin/nimbletalker")); }
    QString log() const
    {
        return ProgramHome::dataFileText(m_home.path(), QStringLiteral("Nimbletalker"), QStringLiteral("chatterlyLog.log"));
    }

    // the staged program with the desktop's own arguments: no instance name, nothing else
    TiedProcess *start(const QStringList &args)
    {
        auto *p = new TiedProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setWorkingDirectory(m_home.path());
        p->start(program(), args);
        return p;
    }

    QStringList dialled() const
    {
        QStringList numbers;
        for (const PeerElement &dial : m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")))
            numbers << dial.value(QStringLiteral("Number"));
        return numbers;
    }

    // a second start that hands its link to the running program and ends at once
    void handOver(const QString &link)
    {
        TiedProcess *p = start({link});
        QVERIFY2(p->waitForEnd(), p->whyNotEnded());
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        delete p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_stage.isValid());
        QVERIFY(m_home.isValid());
        QByteArray said;
        QVERIFY2(ProgramHome::stageInstallRules(m_stage.path(), &said), said.constData());

        ProgramHome::use(m_home.path());
        QVERIFY(m_secrets.start());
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
        if (m_running && m_running->state() != QProcess::NotRunning) {
            TiedProcess *kill = start({QStringLiteral("-kill")});
            kill->waitForEnd();
            if (!m_running->waitForEnd())
                qWarning("%s", m_running->whyNotEnded());
        }
    }

    void installedWhereADebianProgramIs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << "bin/nimbletalker";
        QTest::newRow("menu entry") << "share/applications/nimbletalker.desktop";
        for (const char *code : {"en", "pl", "hr", "sk", "sl"})
            QTest::newRow(code) << QStringLiteral("share/nimbletalker/translations/nimbletalker_%1.qm").arg(QLatin1String(code));
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(size)))
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/nimbletalker.png").arg(size);
    }
    void installedWhereADebianProgramIs()
    {
        QFETCH(QString, path);
        const QFileInfo file(staged(path));
        QVERIFY2(file.isFile() && file.size() > 0, qPrintable(file.filePath()));
        if (path.startsWith(QLatin1String("bin/")))
            QVERIFY(file.isExecutable());
        if (path.startsWith(QLatin1String("share/icons/"))) {
            // the picture is as large as the theme folder it lies in says
            const int size = path.section(QLatin1Char('/'), 3, 3).section(QLatin1Char('x'), 0, 0).toInt();
            const QImage icon(file.filePath());
            QCOMPARE(icon.size(), QSize(size, size));
        }
        // nothing of the build folder or of the tests comes along
        QVERIFY(!QFileInfo::exists(staged(QStringLiteral("bin/pbxpeer"))));
        QVERIFY(QDir(staged(QStringLiteral("bin"))).entryList(QDir::Files).size() == 1);
    }

    // the entry the menu shows, and the links it takes, as the desktop's own tool reads them
    void menuEntryTakesTelephoneLinks()
    {
        const QString entry = staged(QStringLiteral("share/applications/nimbletalker.desktop"));
        TiedProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(validate.waitForEnd(), validate.whyNotEnded());
        const QByteArray said = validate.readAll();
        QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0 && said.trimmed().isEmpty(),
                 said.constData());

        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QMap<QString, QString> keys;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq > 0)
                keys.insert(line.left(eq), line.mid(eq + 1));
        }
        QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("nimbletalker %u"));
        QCOMPARE(keys.value(QStringLiteral("Icon")), QStringLiteral("nimbletalker"));
        QCOMPARE(keys.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("x-scheme-handler/tel"), QStringLiteral("x-scheme-handler/callto"),
                              QStringLiteral("x-scheme-handler/sip")}));
        const QStringList categories = keys.value(QStringLiteral("Categories")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const char *category : {"Network", "Telephony", "InstantMessaging"})
            QVERIFY2(categories.contains(QLatin1String(category)), category);
    }

    // Started from the menu with the account an administrator handed out, in Polish: the staged
    // program finds its translations and its compiled-in resources, logs in, and takes links
    // that a browser or mail reader hands to it while it runs.
    void linksReachTheRunningProgram()
    {
        const QString account = ProgramHome::writePeerAccount(m_home.path(), m_peer.port());
        QVERIFY(!account.isEmpty());
        m_running = start({QStringLiteral("-noUpdate"), QStringLiteral("-l=pl"), QStringLiteral("-acf"), account});
        WAIT_VERIFY2(m_login->successfulLogins() == 1, qPrintable(log().right(3000)));
        const QString text = log();
        QVERIFY2(text.contains(QLatin1String("Ladowanie tlumaczen do jezyka: \"pl\" z wynikiem: true")),
                 qPrintable(text.left(4000)));
        QVERIFY2(text.contains(QLatin1String("Global font is :  QFont(Roboto")), qPrintable(text.left(4000)));

        // the entry that starts it at login names the installed program
        QFile autostart(m_home.path() + QStringLiteral("/cfg/autostart/Nimbletalker.desktop"));
        WAIT_VERIFY2(autostart.exists(), "the program made no autostart entry");
        QVERIFY(autostart.open(QIODevice::ReadOnly));
        QVERIFY2(autostart.readAll().contains("Exec=\"" + QFileInfo(program()).canonicalFilePath().toUtf8() + "\" "),
                 qPrintable(autostart.fileName()));

        handOver(QStringLiteral("tel:+48600111222"));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs, 1));
        QCOMPARE(dialled(), QStringList{QStringLiteral("+48600111222")});

        // links that are no number are refused, each with a line in the log; the good link after
        // them is handled after them, so by its request they have all been seen
        const QStringList bad{QStringLiteral("tel:"), QStringLiteral("tel:callme"),
                              QStringLiteral("tel:+") + QString(299, QLatin1Char('4')),
                              QStringLiteral("sip:;touch /tmp/x")};
        for (const QString &link : bad)
            handOver(link);
        handOver(QStringLiteral("callto:201"));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs, 2));
        QCOMPARE(dialled(), (QStringList{QStringLiteral("+48600111222"), QStringLiteral("201")}));
        QCOMPARE(log().count(QLatin1String("SingleInstance::handleArgs not a number to call, ignored")), bad.size());
    }
};

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
