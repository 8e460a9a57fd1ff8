// The first start of the demo as its script makes it, on an X server with a window manager: the
// program (the test binary in a process of its own, "--program <folder> <account file>") reads an
// encrypted account whose PBX presents a certificate of its own. The settings come up on the
// connection page, which says the certificate was refused; the main window that comes up with the
// account lies behind them, and the settings keep the keyboard also after the link's next
// attempt. "Self signed certificate" ticked with a click, the link's own next attempt logs in
// (Connect is never pressed); the program quits and starts again: it logs in without a refusal
// and without showing the settings.

#include "../common/boxcloser.h"
#include "../common/jsonlineprogram.h"
#include "../common/windowshots.h"
#include "../common/xserverinput.h"
#include "../preferences/privatesecretservice.h"
#include "controllerfixture.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "ntresources.h"
#include "pbxconnect.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peerlogin.h"
#include "peersync.h"
#include "preferenceswidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonObject>
#include <QScreen>
#include <QSslCertificate>
#include <QSslKey>
#include <QTest>

#include <memory>

namespace {

const QString kLogin = QStringLiteral("201");
const QString kPassword = QStringLiteral("demo201");

// ---- the program, in a process of its own

class Program : public QObject
{
public:
    Program(const QString &folder, const QString &accountFile)
        : m_commands([this](const QJsonObject &c) { return run(c); })
    {
        ControllerFixture::useRunFolders(folder);
        m_controller = std::make_unique<Nimbletalker>();
        PBXConnect *link = m_controller->link();
        connect(link, &PBXConnect::certificateRefused, this, [this] { ++m_refused; }, Qt::QueuedConnection);
        connect(m_controller->reader(), &PBXReader::loggedIn, this, [this] { ++m_loggedIn; }, Qt::QueuedConnection);
        m_controller->preferencesWindow()->installEventFilter(this);
        // as the program's main() starts
        m_controller->mainFunction();
        // the link's next attempt after a second, not after eight
        PBXConnect::Intervals quick = link->intervals();
        quick.reconnect = 1000;
        QMetaObject::invokeMethod(link, [link, quick] { link->setIntervals(quick); }, Qt::BlockingQueuedConnection);
        m_controller->readNewConfFromIniFileFunction(accountFile);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == m_controller->preferencesWindow())
            ++m_settingsShown;
        return false;
    }

private:
    QJsonObject state() const
    {
        PreferencesWidget *settings = m_controller->preferencesWindow();
        MainWindow *window = m_controller->standardWindow();
        QJsonObject s;
        s.insert("refused", m_refused);
        s.insert("loggedIn", m_loggedIn);
        s.insert("settingsShown", m_settingsShown);
        s.insert("settings", settings->isVisible());
        s.insert("main", window->isVisible());
        s.insert("active", settings->isActiveWindow());
        s.insert("keyboard", settings->isVisible() && XServerInput::xFocusIsOn(settings));
        s.insert("focus", settings->focusWidget() ? settings->focusWidget()->objectName() : QString());
        // the window the X server shows at the middle of what both windows cover
        const QRect both = settings->frameGeometry().intersected(window->frameGeometry());
        s.insert("overlap", window->isVisible() && !both.isEmpty());
        s.insert("inFront", !both.isEmpty() && QApplication::topLevelAt(both.center()) == settings);
        return s;
    }

    QJsonObject run(const QJsonObject &c)
    {
        const QString what = c.value(QLatin1String("do")).toString();
        QJsonObject reply{{"done", what}};
        PreferencesWidget *settings = m_controller->preferencesWindow();
        if (what == QLatin1String("state")) {
            reply.insert("state", state());
        } else if (what == QLatin1String("tick")) {
            // a click of the user's on "Self signed certificate", nothing else
            auto *box = settings->findChild<QCheckBox *>(QStringLiteral("checkBox_selfSignedCertificate"));
            reply.insert("enabled", box->isEnabled());
            reply.insert("clicked", XServerInput::clickOn(box));
            reply.insert("ticked", box->isChecked());
        } else if (what == QLatin1String("shot")) {
            // the whole screen, as the user sees it
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            reply.insert("file", WindowShots::store(screen, c.value("name").toString(), false));
        } else if (what == QLatin1String("quit")) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        } else {
            reply.insert("error", QStringLiteral("cannot %1").arg(what));
        }
        return reply;
    }

    BoxCloser m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    JsonLineCommands m_commands;
    int m_refused = 0;
    int m_loggedIn = 0;
    int m_settingsShown = 0;
};

int runProgram(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!ntResourcesAvailable())
        return 2;
    Program program(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return app.exec();
}

} // namespace

class TestFirstStart : public QObject
{
    Q_OBJECT

    // the desktop's secret store, which remembers the password from one start to the next
    PrivateSecretService m_secrets;
    QTemporaryDir m_dir;
    PbxPeer m_peer;
    QString m_accountFile;

    // the program's state once it passes the check, or the last one seen
    static QJsonObject stateWhen(JsonLineProgram &program, const std::function<bool(const QJsonObject &)> &check,
                                 int timeoutMs)
    {
        QJsonObject last;
        // the last state tells the caller what was missing
        static_cast<void>(QTest::qWaitFor(
            [&] {
                last = program.ask({{"do", "state"}}).value("state").toObject();
                return check(last);
            },
            NtTry::limit(timeoutMs)));
        return last;
    }
    static QString shown(const QJsonObject &state)
    {
        return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
    }
    bool start(JsonLineProgram &program)
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        return program.start({QStringLiteral("--program"), m_dir.filePath(QStringLiteral("run")), m_accountFile},
                             env);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_secrets.start());
        QSslCertificate certificate;
        QSslKey key;
        QVERIFY(PbxPeer::generateCertificate(m_dir.filePath(QStringLiteral("tls")), QStringLiteral("127.0.0.1"),
                                             &certificate, &key));
        m_peer.setCertificate(certificate, key);
        auto *login = new PeerLogin(&m_peer);
        PeerLogin::User user;
        user.password = kPassword;
        login->setUser(kLogin, user);
        auto *sync = new PeerSync(&m_peer);
        sync->generate(12, 2, 10, 5);
        QVERIFY(m_peer.listen(PbxPeer::Transport::SecureWebSocket));
        m_accountFile = m_dir.filePath(QStringLiteral("demo.korvel-config"));
        QFile file(m_accountFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nencrypted=on\nlogin=%2\npassword=%3\n")
                       .arg(m_peer.port())
                       .arg(kLogin, kPassword)
                       .toUtf8());
    }

    void settingsStayInFrontAndTheTickIsKept()
    {
        {
            JsonLineProgram first(QStringLiteral("first start"));
            QVERIFY(start(first));
            // refused, the settings open and the main window up with the account
            QJsonObject s = stateWhen(first, [](const QJsonObject &s) {
                return s.value("refused").toInt() >= 1 && s.value("settings").toBool() && s.value("main").toBool();
            }, 90000);
            QVERIFY2(s.value("refused").toInt() >= 1 && s.value("main").toBool(), qPrintable(shown(s)));
            const auto inFront = [](const QJsonObject &s) {
                return s.value("active").toBool() && s.value("keyboard").toBool()
                       && (!s.value("overlap").toBool() || s.value("inFront").toBool());
            };
            s = stateWhen(first, inFront, 10000);
            QVERIFY2(inFront(s), qPrintable(shown(s)));
            // and still after the link's next attempt was refused as well
            const int refusals = s.value("refused").toInt();
            s = stateWhen(first, [refusals](const QJsonObject &s) { return s.value("refused").toInt() > refusals; },
                          30000);
            QVERIFY2(s.value("refused").toInt() > refusals, qPrintable(shown(s)));
            QVERIFY2(inFront(s) && s.value("settings").toBool(), qPrintable(shown(s)));
            // the keys start at the page list
            QCOMPARE(s.value("focus").toString(), QStringLiteral("listView"));
            QVERIFY(!first.ask({{"do", "shot"}, {"name", "firststart-settings-in-front"}}).value("file").toString().isEmpty());

            // ticked, and nothing else: the link's own next attempt logs in
            const QJsonObject tick = first.ask({{"do", "tick"}});
            QVERIFY2(tick.value("enabled").toBool() && tick.value("clicked").toBool() && tick.value("ticked").toBool(),
                     qPrintable(shown(tick)));
            s = stateWhen(first, [](const QJsonObject &s) { return s.value("loggedIn").toInt() >= 1; }, 90000);
            QVERIFY2(s.value("loggedIn").toInt() >= 1, qPrintable(shown(s)));
            QVERIFY(first.quit(30000));
        }
        // the next start: the pinned certificate and the tick with it
        JsonLineProgram second(QStringLiteral("second start"));
        QVERIFY(start(second));
        const QJsonObject s =
            stateWhen(second, [](const QJsonObject &s) { return s.value("loggedIn").toInt() >= 1; }, 90000);
        QVERIFY2(s.value("loggedIn").toInt() >= 1, qPrintable(shown(s)));
        QCOMPARE(s.value("refused").toInt(), 0);
        QCOMPARE(s.value("settingsShown").toInt(), 0);
        QVERIFY(second.quit(30000));
    }
};

int main(int argc, char **argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    TestFirstStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firststart.moc"
