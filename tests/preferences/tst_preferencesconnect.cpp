// The connect action with the real PBX link in its own thread, wired by the controller's wiring:
// the account hand-over closes the link's database connection, the link connects to the PBX test
// peer on loopback and logs in, and its state reaches the connection state panel.

#include "../common/tiedprocess.h"
#include "appglobals.h"
#include "linkfixture.h"
#include "pbxconnect.h"
#include "pbxpeer.h"
#include "peerlogin.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "preferenceswidget_conncetioninfo.h"
#include "preferenceswiring.h"
#include "privatesecretservice.h"
#include "userinfo.h"

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QSettings>
#include <QTest>

#include <memory>

using namespace PrefsTest;

namespace {

// The link tests' short timers, but only the watchdog and the wait for an answer act within a
// test: nothing else ends a connection or starts another.
PBXConnect::Intervals controllerIntervals()
{
    PBXConnect::Intervals intervals = shortIntervals();
    intervals.wdOk = 60000;
    intervals.reconnect = 60000;
    intervals.noAnswer = 5000; // a loaded machine answers a greeting late; the silent PBX waits this long
    intervals.login = 60000;
    intervals.greetingRetry = PBXConnect::Intervals().greetingRetry;
    return intervals;
}

const QString demoLogin = QStringLiteral("201");
const QString demoPassword = QStringLiteral("demo201");

// The link in its Connection Thread, the connection page wired to it by the controller's own
// wiring, and a stand-in for the controller's part of the account hand-over.
class Controller : public Link
{
public:
    Controller(PreferencesWidget *w, Login login) : Link(controllerIntervals(), login)
    {
        wireConnectionPanel(w, link, reader);
        // The controller's hand-over waits for every component of the program (the database
        // object, the windows, the transfers), which this test does not make: the link alone
        // stands for them here; tst_nimbletalker runs the hand-over through the controller.
        PBXConnect *l = link;
        const auto q = Qt::QueuedConnection;
        QObject::connect(w, &PreferencesWidget::cleanOldDBConnections, link, &PBXConnect::clearOldDBConnection, q);
        QObject::connect(link, &PBXConnect::cleared, w, &PreferencesWidget::doAfterClearingOldDB, q);
        // a remembered password: the link reads the account from user_data, the password from memory
        QObject::connect(w, &PreferencesWidget::connectToServerPressed, link, [l](const QString &id) {
            QMetaObject::invokeMethod(l, [l, id] {
                l->resetOldConnection(id);
                l->initConnection();
            });
        });
        QObject::connect(w, &PreferencesWidget::connectToServerPressedNoSavePass, link,
                         [l](const QString &password, const QString &id) {
                             QMetaObject::invokeMethod(l, [l, id, password] {
                                 l->resetOldConnection(id);
                                 l->initConnectionNoSavePass(password);
                             });
                         });
    }
};

// A PBX on loopback that knows the demo account, the window and the link, connected once with
// an account.
struct Session
{
    explicit Session(Link::Login login = Link::Login::StandIn) : peerLogin(&pbx), controller(&w, login)
    {
        w.setConnectDelay(50);
        PeerLogin::User demo;
        demo.password = demoPassword;
        peerLogin.setUser(demoLogin, demo);
    }

    bool listen() { return pbx.listen(PbxPeer::Transport::Tcp); }
    QString address() const { return QStringLiteral("127.0.0.1:") + QString::number(pbx.port()); }

    void connectAccount(const QString &login, quint16 port, const QString &password = QStringLiteral("pbx-secret"))
    {
        fillAccount(&w, login, password, QStringLiteral("127.0.0.1:") + QString::number(port));
        pbx.clearReceived();
        child<QPushButton>(&w, "pushButton")->click();
    }

    QString panelText() const { return w.connectionInfoPanel()->text(); }

    // every state the panel passes through, read right after the window took each piece of news
    // from the link (queued behind the window's own slot)
    void recordPanel()
    {
        auto note = [this] {
            const QString state = panelText();
            if (!state.isEmpty() && (panelStates.isEmpty() || panelStates.last() != state))
                panelStates << state;
        };
        const auto q = Qt::QueuedConnection;
        PBXConnect *l = controller.link;
        PBXReader *r = controller.reader;
        QObject::connect(l, &PBXConnect::tryingToConnect, &w, note, q);
        QObject::connect(l, &PBXConnect::connectedToSocket, &w, note, q);
        QObject::connect(l, &PBXConnect::errorWhileConnectingToSocket, &w, note, q);
        QObject::connect(l, &PBXConnect::connectedButNoResponse, &w, note, q);
        QObject::connect(l, &PBXConnect::disconectedWithPBX, &w, note, q);
        QObject::connect(l, &PBXConnect::wdOKTimerTimeout, &w, note, q);
        QObject::connect(l, &PBXConnect::wrongLoginOrPass, &w, note, q);
        QObject::connect(l, &PBXConnect::loginRefused, &w, note, q);
        QObject::connect(l, &PBXConnect::certificateRefused, &w, note, q);
        QObject::connect(r, &PBXReader::wdOKSignalRead, &w, note, q);
        QObject::connect(r, &PBXReader::loggedIn, &w, note, q);
    }

    PbxPeer pbx;
    PeerLogin peerLogin;
    PreferencesWidget w;
    Controller controller;
    QStringList panelStates;
};

// A session that logs in for real, with the panel's states recorded from the start.
struct LoginSession : Session
{
    LoginSession() : Session(Link::Login::Real) { recordPanel(); }
};

const QString loginSuccessful = QStringLiteral("Login successful");
const QString wrongLogin =
    QStringLiteral("Wrong login or password. Check if the correct login and password were provided.");
const QString refusedRetrying = QStringLiteral("Wrong login or password. Check if the correct login and password "
                                               "were provided. The program tries again in a few seconds.");
const QString refusedStopped = QStringLiteral("Wrong login or password. The program has stopped trying, so that the "
                                              "PBX does not lock the account. Correct the login or password and "
                                              "press Connect.");

} // namespace

class TestPreferencesConnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void connectReachesPbx();
    void portOutsideRangeIsRefused_data();
    void portOutsideRangeIsRefused();
    void unreachablePbxShowsError();
    void secureLinkThatFailsIsNeverConnected_data();
    void secureLinkThatFailsIsNeverConnected();
    void watchdogAnswerAndLostLink();
    void silentPbxIsNotResponding();
    void loginChangeRemovesOldDataAfterLinkClosedIt();
    void clearApplicationDataWhileLinkHoldsDatabase();
    void loginShowsEveryState_data();
    void loginShowsEveryState();
    void configFileLogsIn_data();
    void configFileLogsIn();
    void wrongPasswordIsRefusedByPbx();
    void connectAgainWhileLoggedIn();
    void startUpLogsInWithRememberedPassword_data();
    void startUpLogsInWithRememberedPassword();
    void accountChangeCancelKeepsSession_data();
    void accountChangeCancelKeepsSession();
    void accountChangeOkLogsInNewAccount();

private:
    QTemporaryDir m_root;
    PrivateSecretService m_secrets;
};

void TestPreferencesConnect::initTestCase()
{
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    QVERIFY2(m_secrets.start(), "no private Secret Service");
}

void TestPreferencesConnect::init()
{
    forgetEverything();
    UserInfo::setCatalogNumber(QString());
    UserInfo::setPassword(QString());
    AppGlobals::setEncryptedXml(false);
}

void TestPreferencesConnect::connectReachesPbx()
{
    Session s;
    QVERIFY(s.listen());
    s.connectAccount(QStringLiteral("201"), s.pbx.port());

    QTRY_COMPARE(s.panelText(), QStringLiteral("Connection successful"));
    QCOMPARE(s.w.connectionInfoPanel()->iconState(), 0);
    // the link greets the PBX as soon as the socket is up
    QVERIFY(s.pbx.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get")));
    QCOMPARE(s.pbx.connectionCount(), 1);
    QVERIFY(!s.w.isLoggedIn());
}

void TestPreferencesConnect::portOutsideRangeIsRefused_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("0") << QStringLiteral("0");
    QTest::newRow("70000") << QStringLiteral("70000");
    QTest::newRow("not a number") << QStringLiteral("55x9");
    QTest::newRow("nothing after the colon") << QString();
}

// A port the link cannot use is refused where it is typed, told in plain words and never
// stored; the corrected address connects.
void TestPreferencesConnect::portOutsideRangeIsRefused()
{
    QFETCH(QString, port);
    Session s;
    QVERIFY(s.listen());
    QSignalSpy handOvers(&s.w, &PreferencesWidget::cleanOldDBConnections);
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    fillAccount(&s.w, demoLogin, demoPassword, QStringLiteral("127.0.0.1:") + port);
    child<QPushButton>(&s.w, "pushButton")->click();
    QTRY_VERIFY(script.done());

    QCOMPARE(script.titles(), QStringList{"Invalid PBX address"});
    QVERIFY2(script.texts().first().contains("a number from 1 to 65535"), qPrintable(script.texts().first()));
    QCOMPARE(child<QLineEdit>(&s.w, "lineEditServerIp")->text(), QStringLiteral("127.0.0.1:") + port);
    QCOMPARE(setting("IP"), QString());
    QCOMPARE(setting("CatalogNumber"), QString());
    QCOMPARE(handOvers.count(), 0);

    child<QLineEdit>(&s.w, "lineEditServerIp")->setText(s.address());
    child<QPushButton>(&s.w, "pushButton")->click();
    QTRY_COMPARE(s.panelText(), QStringLiteral("Connection successful"));
    QCOMPARE(setting("IP"), s.address());
    QCOMPARE(s.pbx.connectionCount(), 1);
    QCOMPARE(script.titles().size(), 1);
}

void TestPreferencesConnect::unreachablePbxShowsError()
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;  // a port nobody listens on
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    Session s;
    s.connectAccount(QStringLiteral("201"), closedPort);
    QTRY_COMPARE(s.w.connectionInfoPanel()->iconState(), 2);
    QCOMPARE(s.panelText(), QStringLiteral("No connection to server. Check if provided IP address is correct and the "
                                           "computer is connected to the local network."));
    QVERIFY(!s.w.isLoggedIn());
}

void TestPreferencesConnect::secureLinkThatFailsIsNeverConnected_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing listening")
        << false
        << "No connection to server. Check if provided IP address is correct and the computer is connected to the "
           "local network.";
    QTest::newRow("certificate of another PBX")
        << true
        << "Certificate refused, no connection was made. The server's certificate (\"pbx.example\", SHA-256 ";
}

// With "Encrypted connection" ticked a link that does not come up is tried again and again; the
// panel says why, and never that the connection succeeded.
void TestPreferencesConnect::secureLinkThatFailsIsNeverConnected()
{
    QFETCH(bool, listening);
    QFETCH(QString, shown);
    QTemporaryDir tls;
    QSslCertificate certificate;
    QSslKey key;
    QVERIFY(PbxPeer::generateCertificate(tls.path(), QStringLiteral("pbx.example"), &certificate, &key));
    LoginSession s;
    PBXConnect::Intervals quick = controllerIntervals();
    quick.reconnect = 300;
    quick.greetingRetry = 300;
    s.controller.link->setIntervals(quick);
    s.pbx.setCertificate(certificate, key);
    QVERIFY(s.pbx.listen(PbxPeer::Transport::SecureWebSocket));
    const quint16 port = s.pbx.port();
    if (!listening)
        s.pbx.close();
    child<QCheckBox>(&s.w, "checkBox_encrypted")->setChecked(true);
    child<QCheckBox>(&s.w, "checkBox_selfSignedCertificate")->setChecked(true);
    AppGlobals::setEncryptedXml(true);
    AppGlobals::setAcceptSelfSignedCertificate(true);
    QSignalSpy attempts(s.controller.link, &PBXConnect::tryingToConnect);
    s.connectAccount(demoLogin, port, demoPassword);

    QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 4, 10000);
    // each attempt shows "Connecting to server" until its failure comes
    QTRY_VERIFY2(s.panelText().startsWith(shown), qPrintable(s.panelText()));
    QCOMPARE(s.w.connectionInfoPanel()->iconState(), 2);
    QVERIFY2(!s.panelStates.contains(QStringLiteral("Connection successful")), qPrintable(s.panelStates.join(" | ")));
    QVERIFY(!s.w.isLoggedIn());
}

void TestPreferencesConnect::watchdogAnswerAndLostLink()
{
    Session s;
    QVERIFY(s.listen());
    QSignalSpy announced(&s.w, &PreferencesWidget::connectionWithPBXchanged);
    s.connectAccount(QStringLiteral("201"), s.pbx.port());
    // the PBX answers the watchdog: connected, and the window counts as logged in
    QTRY_COMPARE(s.panelText(), QStringLiteral("Connected to server"));
    QCOMPARE(s.w.connectionInfoPanel()->iconState(), 1);
    QVERIFY(s.w.isLoggedIn());
    QVERIFY(announced.count() >= 1);
    QCOMPARE(announced.last().first().toBool(), true);
    QCOMPARE(s.w.pageModel()->rowCount(), 6);

    s.pbx.dropClients();
    QTRY_COMPARE(s.panelText(), QStringLiteral("Disconnected from server."));
    QCOMPARE(s.w.connectionInfoPanel()->iconState(), 0);
    QVERIFY(!s.w.isLoggedIn());
    QCOMPARE(announced.last().first().toBool(), false);
}

void TestPreferencesConnect::silentPbxIsNotResponding()
{
    Session s;
    s.pbx.setAnswerGreeting(false);
    QVERIFY(s.listen());
    // the link tries again at once: the panel is read right after the window took the news
    QStringList seen;
    QObject::connect(s.controller.link, &PBXConnect::connectedButNoResponse, &s.w,
                     [&s, &seen] {
                         seen << s.panelText() + QLatin1Char('/') +
                                     QString::number(s.w.connectionInfoPanel()->iconState());
                     },
                     Qt::QueuedConnection);
    s.connectAccount(QStringLiteral("201"), s.pbx.port());
    QTRY_VERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), QStringLiteral("Server not responding. Check if the correct IP address was provided./2"));
    QVERIFY(!s.w.isLoggedIn());
}

void TestPreferencesConnect::loginChangeRemovesOldDataAfterLinkClosedIt()
{
    Session s;
    QVERIFY(s.listen());
    s.connectAccount(QStringLiteral("201"), s.pbx.port());
    QTRY_COMPARE(s.panelText(), QStringLiteral("Connection successful"));
    QVERIFY(QDir(DBConnection::dataFolder()).exists(QStringLiteral("201")));

    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    child<QLineEdit>(&s.w, "lineEditCatalogNum")->setText(QStringLiteral("202"));
    child<QPushButton>(&s.w, "pushButton")->click();
    QTRY_COMPARE(s.w.currentUserId(), QStringLiteral("202"));
    // no "Operation unsuccessful": the link had closed its connection before the folder went
    QCOMPARE(script.titles(), QStringList{"Changing account data!"});
    QVERIFY(!QDir(DBConnection::dataFolder()).exists(QStringLiteral("201")));
    QVERIFY(QDir(DBConnection::dataFolder()).exists(QStringLiteral("202")));
}

void TestPreferencesConnect::clearApplicationDataWhileLinkHoldsDatabase()
{
    Session s;
    QVERIFY(s.listen());
    QSignalSpy removed(&s.w, &PreferencesWidget::removeAccount);
    s.connectAccount(QStringLiteral("201"), s.pbx.port());
    QTRY_COMPARE(s.panelText(), QStringLiteral("Connection successful"));

    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Yes, &script));
    child<QPushButton>(&s.w, "pushButton_removeAccount")->click();
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(script.titles(), QStringList{"Nimbletalker"});
    QVERIFY(!QDir(DBConnection::dataFolder()).exists(QStringLiteral("201")));
}

void TestPreferencesConnect::loginShowsEveryState_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("password remembered") << true;
    QTest::newRow("password not remembered") << false;
}

void TestPreferencesConnect::loginShowsEveryState()
{
    QFETCH(bool, remember);
    LoginSession s;
    QVERIFY(s.listen());
    s.w.show();
    child<QCheckBox>(&s.w, "checkBoxPassRem")->setChecked(remember);
    s.connectAccount(demoLogin, s.pbx.port(), demoPassword);

    QTRY_COMPARE(s.panelText(), loginSuccessful);
    QCOMPARE(s.panelStates,
             QStringList({"Connecting to server", "Connection successful", "Login successful"}));
    QCOMPARE(s.w.connectionInfoPanel()->iconState(), 1);
    QVERIFY(s.w.isLoggedIn());
    // logged in, the window steps aside; the logged-in pages are offered
    QVERIFY(!s.w.isVisible());
    QCOMPARE(s.w.pageModel()->rowCount(), 6);
    QCOMPARE(s.peerLogin.successfulLogins(), 1);
    QCOMPARE(s.peerLogin.lastFailure(), QString());
    QCOMPARE(s.pbx.connectionCount(), 1);
    QCOMPARE(setting("CatalogNumber"), demoLogin);
    QCOMPARE(setting("IP"), s.address());
    // the password that opened the session is nowhere on disk
    QCOMPARE(filesContaining(m_root.path(), demoPassword), QStringList());
    const QVariantList stored = userDataRow(demoLogin, QStringLiteral("savePassword, password"));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).toInt(), remember ? 1 : 0);
    QVERIFY(stored.at(1).isNull());

    // later watchdog answers keep the login state: checked once one has reached the window
    // (queued behind the window's own slot)
    int answers = 0;
    QObject::connect(s.controller.reader, &PBXReader::wdOKSignalRead, &s.w, [&answers] { ++answers; },
                     Qt::QueuedConnection);
    QVERIFY(s.pbx.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs));
    QTRY_VERIFY_WITH_TIMEOUT(answers >= 1, 30000);
    QCOMPARE(s.panelText(), loginSuccessful);
}

enum class AccountFile { Ini, Base64, WrittenByQSettings };
Q_DECLARE_METATYPE(AccountFile)

void TestPreferencesConnect::configFileLogsIn_data()
{
    QTest::addColumn<AccountFile>("layout");
    QTest::addColumn<QString>("password");
    QTest::newRow("ini") << AccountFile::Ini << demoPassword;
    QTest::newRow("base64") << AccountFile::Base64 << demoPassword;
    // quoted and escaped by QSettings
    QTest::newRow("ini written by QSettings, password with , ; \" and Polish letters")
        << AccountFile::WrittenByQSettings << QStringLiteral("a,b;c\"d Zażółć gęślą");
}

void TestPreferencesConnect::configFileLogsIn()
{
    QFETCH(AccountFile, layout);
    QFETCH(QString, password);
    LoginSession s;
    PeerLogin::User user = s.peerLogin.user(demoLogin);
    user.password = password;
    s.peerLogin.setUser(demoLogin, user);
    QVERIFY(s.listen());
    const QByteArray account = QStringLiteral("address=%1\nlogin=%2\npassword=%3\n")
                                   .arg(s.address(), demoLogin, password)
                                   .toUtf8();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("account.korvel-config"));
    if (layout == AccountFile::WrittenByQSettings) {
        QSettings out(file, QSettings::IniFormat);
        out.beginGroup(QStringLiteral("desktop"));
        out.setValue(QStringLiteral("address"), s.address());
        out.setValue(QStringLiteral("login"), demoLogin);
        out.setValue(QStringLiteral("password"), password);
    } else {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(layout == AccountFile::Base64 ? QByteArray(account + "encrypted=off\n").toBase64()
                                                : "[desktop]\n" + account);
    }
    s.w.readNewConfFromFileFunction(file);

    QTRY_COMPARE(s.panelText(), loginSuccessful);
    QCOMPARE(s.panelStates.first(), QStringLiteral("Connecting to server"));
    QVERIFY(s.w.isLoggedIn());
    QCOMPARE(s.peerLogin.successfulLogins(), 1);
    QCOMPARE(s.w.currentUserId(), demoLogin);
}

// A refused password is tried twice more on its own, the panel saying so; then the link stops
// and the panel tells the user to correct it.
void TestPreferencesConnect::wrongPasswordIsRefusedByPbx()
{
    LoginSession s;
    QVERIFY(s.listen());
    s.connectAccount(demoLogin, s.pbx.port(), QStringLiteral("guess"));

    QTRY_COMPARE(s.panelText(), refusedRetrying);
    QCOMPARE(s.peerLogin.lastFailure(), QStringLiteral("wrong login or password"));
    QTRY_COMPARE_WITH_TIMEOUT(s.panelText(), refusedStopped, 20000);
    QCOMPARE(s.panelStates, QStringList({"Connecting to server", "Connection successful", refusedRetrying,
                                         refusedStopped}));
    QCOMPARE(s.pbx.received(QStringLiteral("Log"), QStringLiteral("MakeLog")).size(), 3);
    QCOMPARE(s.w.connectionInfoPanel()->iconState(), 2);
    QVERIFY(!s.w.isLoggedIn());
    QCOMPARE(s.w.pageModel()->rowCount(), 4);
    // the window comes up so that the user can correct the data
    QVERIFY(s.w.isVisible());
    QCOMPARE(s.peerLogin.successfulLogins(), 0);
}

void TestPreferencesConnect::connectAgainWhileLoggedIn()
{
    LoginSession s;
    QVERIFY(s.listen());
    s.connectAccount(demoLogin, s.pbx.port(), demoPassword);
    QTRY_COMPARE(s.panelText(), loginSuccessful);
    QSignalSpy handOvers(&s.w, &PreferencesWidget::cleanOldDBConnections);
    s.panelStates.clear();

    // the same account again: logged out first, then the logout's answer connects anew
    child<QPushButton>(&s.w, "pushButton")->click();
    QVERIFY(!child<QPushButton>(&s.w, "pushButton")->isEnabled());
    QTRY_COMPARE(s.peerLogin.successfulLogins(), 2);
    QTRY_COMPARE(s.panelText(), loginSuccessful);
    QCOMPARE(handOvers.count(), 1);
    QCOMPARE(s.panelStates, QStringList({"Disconnected from server.", "Connecting to server", "Connection successful",
                                         "Login successful"}));
    QVERIFY(s.w.isLoggedIn());
    QVERIFY(QDir(DBConnection::dataFolder()).exists(demoLogin));
}

void TestPreferencesConnect::startUpLogsInWithRememberedPassword_data()
{
    QTest::addColumn<QString>("pbxPassword");
    QTest::addColumn<bool>("locked");
    QTest::newRow("same password") << demoPassword << false;
    QTest::newRow("changed at the PBX, window locked") << QStringLiteral("changed-at-pbx") << true;
}

void TestPreferencesConnect::startUpLogsInWithRememberedPassword()
{
    QFETCH(QString, pbxPassword);
    QFETCH(bool, locked);
    quint16 port = 0;
    {
        LoginSession first;
        QVERIFY(first.listen());
        child<QCheckBox>(&first.w, "checkBoxPassRem")->setChecked(true);
        first.connectAccount(demoLogin, first.pbx.port(), demoPassword);
        QTRY_COMPARE(first.panelText(), loginSuccessful);
        port = first.pbx.port();
    }
    // the next start: the password comes back from the secret store only
    UserInfo::setPassword(QString());
    setSetting("pLock", locked);
    LoginSession s;
    PeerLogin::User demo;
    demo.password = pbxPassword;
    s.peerLogin.setUser(demoLogin, demo);
    QVERIFY(s.pbx.listen(PbxPeer::Transport::Tcp, port));
    ModalScript script;
    if (locked)
        script.then(ModalScript::enter(demoPassword));
    s.w.tryToConnect();

    if (!locked) {
        QTRY_COMPARE(s.panelText(), loginSuccessful);
        QCOMPARE(s.peerLogin.successfulLogins(), 1);
        QVERIFY(!s.w.isVisible());
        QCOMPARE(s.w.currentUserId(), demoLogin);
        return;
    }
    // refused: the window comes up behind its lock, which the remembered password opens
    QTRY_VERIFY(script.done());
    QTRY_COMPARE(s.panelText(), refusedRetrying);
    QCOMPARE(s.peerLogin.lastFailure(), QStringLiteral("wrong login or password"));
    QVERIFY(s.w.isVisible());
    QVERIFY(!s.w.isLoggedIn());
    QCOMPARE(child<QLineEdit>(&s.w, "lineEditPassword")->text(), demoPassword);
}

void TestPreferencesConnect::accountChangeCancelKeepsSession_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("address");
    QTest::newRow("other login") << QStringLiteral("202") << QString();
    QTest::newRow("other address") << QString() << QStringLiteral("127.0.0.2:5529");
}

void TestPreferencesConnect::accountChangeCancelKeepsSession()
{
    QFETCH(QString, login);
    QFETCH(QString, address);
    LoginSession s;
    QVERIFY(s.listen());
    s.connectAccount(demoLogin, s.pbx.port(), demoPassword);
    QTRY_COMPARE(s.panelText(), loginSuccessful);
    const QString oldAddress = s.address();
    QSignalSpy disconnects(&s.w, &PreferencesWidget::disconnectPBX);
    QSignalSpy handOvers(&s.w, &PreferencesWidget::cleanOldDBConnections);

    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Cancel, &script));
    if (!login.isEmpty())
        child<QLineEdit>(&s.w, "lineEditCatalogNum")->setText(login);
    if (!address.isEmpty())
        child<QLineEdit>(&s.w, "lineEditServerIp")->setText(address);
    child<QPushButton>(&s.w, "pushButton")->click();
    QTRY_VERIFY(script.done());

    QCOMPARE(script.titles(), QStringList{"Changing account data!"});
    QCOMPARE(script.texts().first(),
             QStringLiteral("You are trying to change account data!\nAll current data (including chat/calls history, "
                            "files in chat) could be deleted and reload from PBX - some data could be permanently "
                            "lost!\nConfirm change?"));
    QCOMPARE(child<QLineEdit>(&s.w, "lineEditCatalogNum")->text(), demoLogin);
    QCOMPARE(child<QLineEdit>(&s.w, "lineEditServerIp")->text(), oldAddress);
    QCOMPARE(setting("CatalogNumber"), demoLogin);
    QCOMPARE(setting("IP"), oldAddress);
    // the session goes on untouched
    QVERIFY(passTimersOf(50));
    QCOMPARE(disconnects.count(), 0);
    QCOMPARE(handOvers.count(), 0);
    QVERIFY(s.w.isLoggedIn());
    QCOMPARE(s.panelText(), loginSuccessful);
    QCOMPARE(s.pbx.connectionCount(), 1);
    QCOMPARE(s.peerLogin.successfulLogins(), 1);
    QVERIFY(QDir(DBConnection::dataFolder()).exists(demoLogin));
}

void TestPreferencesConnect::accountChangeOkLogsInNewAccount()
{
    LoginSession s;
    PeerLogin::User other;
    other.password = QStringLiteral("other-secret");
    s.peerLogin.setUser(QStringLiteral("202"), other);
    QVERIFY(s.listen());
    s.connectAccount(demoLogin, s.pbx.port(), demoPassword);
    QTRY_COMPARE(s.panelText(), loginSuccessful);

    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    fillAccount(&s.w, QStringLiteral("202"), QStringLiteral("other-secret"), s.address());
    s.panelStates.clear();
    QSignalSpy handOvers(&s.w, &PreferencesWidget::cleanOldDBConnections);
    child<QPushButton>(&s.w, "pushButton")->click();

    QTRY_COMPARE(s.peerLogin.successfulLogins(), 2);
    QTRY_COMPARE(s.panelText(), loginSuccessful);
    // one hand-over connects the new account: the orderly logout before it starts no second one
    QVERIFY(passTimersOf(50));
    QCOMPARE(handOvers.count(), 1);
    QCOMPARE(s.peerLogin.successfulLogins(), 2);
    QCOMPARE(s.panelText(), loginSuccessful);
    QCOMPARE(script.titles(), QStringList{"Changing account data!"});
    QVERIFY(s.panelStates.contains(QStringLiteral("Connecting to server")));
    QVERIFY(s.w.isLoggedIn());
    QCOMPARE(s.w.currentUserId(), QStringLiteral("202"));
    QCOMPARE(setting("CatalogNumber"), QStringLiteral("202"));
    // the old account's data went once the link had let go of them
    QVERIFY(!QDir(DBConnection::dataFolder()).exists(demoLogin));
    QVERIFY(QDir(DBConnection::dataFolder()).exists(QStringLiteral("202")));
    QCOMPARE(s.peerLogin.lastFailure(), QString());
}

QTEST_MAIN(TestPreferencesConnect)
#include "tst_preferencesconnect.moc"
