// Login against the PBX test peer: the salted, RSA-encrypted login data, refusals, blocked
// logins, the forced password change, a key that cannot be used, and the user's data.

#include "../common/linkroundtrip.h"
#include "../common/signalcounter.h"
#include "../common/timerpass.h"
#include "../common/tiedprocess.h"
#include "appglobals.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerlogin.h"
#include "peersync.h"
#include "rsaencryptor.h"
#include "peerfixture.h"
#include "sessionfixture.h"

#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace SessionFixture;

namespace {

PBXConnect::Intervals quickIntervals()
{
    PBXConnect::Intervals i;
    i.login = 3000;
    i.greetingRetry = 200;
    i.reconnect = 300;
    i.noAnswer = 3000;
    i.connectWait = 2000;
    return i;
}

QStringList childNames(const PeerElement &element)
{
    QStringList names;
    for (const PeerElement &child : element.children)
        names << child.name;
    return names;
}

} // namespace

class tst_Login : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkCharacterAndPlainText_data();
    void checkCharacterAndPlainText();
    void encryptionIsRandomisedAndFitsOneBlock();
    void loginSucceedsAndStartsTheSession();
    void passwordOfThisRun_data();
    void passwordOfThisRun();
    void userDataRights_data();
    void userDataRights();
    void refusedLoginIsRepeatedTwiceThenWaits_data();
    void refusedLoginIsRepeatedTwiceThenWaits();
    void forcedPasswordChange_data();
    void forcedPasswordChange();
    void passwordChangeInPlaceOfTheLogin_data();
    void passwordChangeInPlaceOfTheLogin();
    void loginDataThatCannotBeSent_data();
    void loginDataThatCannotBeSent();
    void tooLongSaltIsARefusal();
    void loginAfterWatchdogExpiryHasItsOwnDeadline();
    void answerOfAClosedConnectionIsDropped_data();
    void answerOfAClosedConnectionIsDropped();
    void answerReadAsTheLinkEndsIsDropped_data();
    void answerReadAsTheLinkEndsIsDropped();

private:
    bool startSession(const QString &password = QStringLiteral("secret"));

    QTemporaryDir m_dir;
    std::unique_ptr<PbxPeer> m_peer;
    PeerLogin *m_login = nullptr;
    PeerSync *m_sync = nullptr;
    std::unique_ptr<Session> m_session;
};

void tst_Login::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerLoginTest"));
    ChatterlySql::registerMetaTypes();
}

void tst_Login::init()
{
    QSettings().remove(QLatin1String(RsaEncryptor::keySetting));
    m_peer = std::make_unique<PbxPeer>();
    const PeerFixture::PeerModules modules = PeerFixture::servePeer(*m_peer, catalogNumber, QStringLiteral("secret"));
    QVERIFY(modules.sync);
    m_login = modules.login;
    m_sync = modules.sync;
    m_sync->generate(3, 1, 2, 2);
}

void tst_Login::cleanup()
{
    m_session.reset();
    m_peer.reset();
    DBConnection::removeUserData(catalogNumber);
}

bool tst_Login::startSession(const QString &password)
{
    if (!prepareUser(m_peer->port(), password))
        return false;
    m_session = std::make_unique<Session>(quickIntervals());
    m_session->start();
    return true;
}

// Worked out by hand from the PBX's algorithm: h = 0; h = table[h ^ byte] over the first eight
// bytes; '!' + h % 94.
void tst_Login::checkCharacterAndPlainText_data()
{
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<char>("check");
    QTest::newRow("empty salt: the start value") << QByteArray() << '!';
    QTest::newRow("one byte") << QByteArray("A") << 'Y';
    QTest::newRow("short salt: all of it") << QByteArray("abc") << '1';
    QTest::newRow("eight bytes") << QByteArray("abcdefgh") << 'p';
    QTest::newRow("long salt: only the leading eight count") << QByteArray("abcdefghXYZ") << 'p';
    QTest::newRow("bytes above 127") << QByteArray("\xff\x00\x80\x7f", 4) << 'o';
    QTest::newRow("digits") << QByteArray("0123456789") << ';';
    QTest::newRow("a test peer salt") << QByteArray("9f3kZ0aQxxxxxxxx") << '\\';
}

void tst_Login::checkCharacterAndPlainText()
{
    QFETCH(QByteArray, salt);
    QFETCH(char, check);
    QCOMPARE(RsaEncryptor::checkCharacter(salt), check);

    const QByteArray login = QByteArray::fromBase64(RsaEncryptor::loginPlainText("pw", salt, false));
    QCOMPARE(login, QByteArray(";") + check + "pw" + salt);
    // the password change carries no check character
    QCOMPARE(QByteArray::fromBase64(RsaEncryptor::loginPlainText("pw", salt, true)), QByteArray("pw") + salt);
}

void tst_Login::encryptionIsRandomisedAndFitsOneBlock()
{
    RsaEncryptor encryptor;
    QVERIFY(encryptor.hasKey());
    QByteArray pass("secret");
    const QByteArray first = encryptor.encryptLoginData(pass, "salt1234", false);
    const QByteArray second = encryptor.encryptLoginData(pass, "salt1234", false);
    QCOMPARE(first.size(), 172);
    QVERIFY(first != second);
    QCOMPARE(QByteArray::fromBase64(m_login->decrypt(QString::fromLatin1(first))),
             QByteArray(";{secretsalt1234"));

    // more than one RSA block of plain text (117 bytes) cannot be encrypted
    QByteArray longPass(100, 'x');
    QVERIFY(encryptor.encryptLoginData(longPass, "salt1234", false).isEmpty());
    RsaEncryptor broken(QByteArray("-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n"));
    QVERIFY(!broken.hasKey());
    QVERIFY(broken.encryptLoginData(pass, "salt1234", false).isEmpty());
}

void tst_Login::loginSucceedsAndStartsTheSession()
{
    QVERIFY(startSession());
    auto wrongLogin = counter(this, m_session->link, &PBXConnect::wrongLoginOrPass);
    QVERIFY(m_peer->waitForRequest("Sync", "Sync_REQ", TiedProcess::kEventLimitMs));

    const QList<PeerElement> all = m_peer->received();
    int saltAt = -1;
    int makeLogAt = -1;
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).name == QLatin1String("GetSalt_REQ") && saltAt < 0)
            saltAt = i;
        if (all.at(i).name == QLatin1String("MakeLog") && makeLogAt < 0)
            makeLogAt = i;
    }
    QVERIFY(saltAt >= 0);
    QVERIFY(makeLogAt > saltAt);
    const PeerElement makeLog = all.at(makeLogAt);
    QCOMPARE(childNames(makeLog), QStringList({"CId", "Login", "Pass", "AppType", "Crypt", "AppInfo", "OSInfo", "Token"}));
    QCOMPARE(makeLog.value("Login"), catalogNumber);
    QCOMPARE(makeLog.value("Pass").size(), 172);
    QCOMPARE(makeLog.value("AppType"), QStringLiteral("Dialquin"));
    QCOMPARE(makeLog.value("AppInfo"), QStringLiteral("Nimbletalker.Desktop 3.02.0007"));
    QCOMPARE(makeLog.value("Token"), QStringLiteral("app-token"));
    QCOMPARE(m_login->lastFailure(), QString());
    QCOMPARE(m_login->successfulLogins(), 1);

    // the session start: permissions, terminal type, the book from the stored (empty) marker
    QVERIFY(m_peer->waitForRequest("Log", "SetVoIPMode_REQ"));
    QCOMPARE(m_peer->received("Sync", "GetPermission_REQ").size(), 1);
    QCOMPARE(m_peer->received("Log", "GetTermType_REQ").size(), 1);
    const PeerElement sync = m_peer->received("Sync", "Sync_REQ").first();
    QCOMPARE(childNames(sync), QStringList({"CId", "Marker", "SyncType", "Limit"}));
    QCOMPARE(sync.value("Marker"), QString());
    QCOMPARE(sync.value("Limit"), QStringLiteral("30"));

    // the user's data reached the process-wide state and the installation settings
    QCOMPARE(UserInfo::userId(), QStringLiteral("7001"));
    QCOMPARE(QSettings().value("User/Id").toString(), QStringLiteral("7001"));
    QCOMPARE(PBXInfo::maxConferenceMembers(), 8);
    QVERIFY(UserInfo::canJoinCall());
    QVERIFY(waitFor([] { return UserInfo::isYfxTerminal(); }));
    QVERIFY(waitFor([] { return UserInfo::hasVipBook(); }));

    // the watchdog keeps the session alive after the login
    QVERIFY(m_peer->waitForRequest("Stream", "WDTest", TiedProcess::kEventLimitMs));
    QCOMPARE(*wrongLogin, 0);
    QCOMPARE(m_peer->connectionCount(), 1);
}

void tst_Login::passwordOfThisRun_data()
{
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("typed and not remembered: handed to the link") << true;
    // The user asked to remember it, the connection went out the remembered way, and the secret
    // store's refusal cleared the flag in the database before the link read it.
    QTest::newRow("remembering refused by the secret store meanwhile") << false;
}

// A password that is not remembered is the one given in this run, however the connection was
// asked for: it logs in at the first attempt.
void tst_Login::passwordOfThisRun()
{
    QFETCH(bool, handedOver);
    QVERIFY(prepareUser(m_peer->port(), QString(), 0));
    UserInfo::setPassword(QStringLiteral("secret"));
    m_session = std::make_unique<Session>(quickIntervals());
    auto loggedIn = counter(this, m_session->reader, &PBXReader::loggedIn);
    QSignalSpy refused(m_session->link, &PBXConnect::loginRefused);
    m_session->sqlThread.start();
    m_session->linkThread.start();
    PBXConnect *link = m_session->link;
    // as the controller asks for a connection after the user's connect
    QMetaObject::invokeMethod(link, [link, handedOver] {
        link->resetOldConnection(catalogNumber);
        if (handedOver)
            link->initConnectionNoSavePass(QStringLiteral("secret"));
        else
            link->initConnection();
    });
    QVERIFY(waitFor([loggedIn] { return *loggedIn == 1; }));
    QCOMPARE(refused.count(), 0);
    QCOMPARE(m_login->lastFailure(), QString());
    QCOMPARE(m_peer->received("Log", "MakeLog").size(), 1);
}

void tst_Login::userDataRights_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<bool>("voip");
    QTest::addColumn<bool>("join");
    QTest::newRow("VoIP and Join") << QStringList({"VoIP", "Join", "Park"}) << true << true;
    QTest::newRow("none: Join is cleared") << QStringList() << false << false;
}

void tst_Login::userDataRights()
{
    QFETCH(QStringList, rights);
    QFETCH(bool, voip);
    QFETCH(bool, join);
    PeerLogin::User user = m_login->user(catalogNumber);
    user.rights = rights;
    m_login->setUser(catalogNumber, user);
    UserInfo::setCanJoinCall(true);
    QVERIFY(startSession());
    auto voipSeen = std::make_shared<QList<bool>>();
    QObject::connect(m_session->reader, &PBXReader::voipInfoAquired, this,
                     [voipSeen](bool v) { voipSeen->append(v); }, Qt::QueuedConnection);
    auto parking = counter(this, m_session->reader, &PBXReader::setParkAvailable);
    QVERIFY(m_peer->waitForRequest("Sync", "Sync_REQ", TiedProcess::kEventLimitMs));
    QVERIFY(waitFor([voipSeen] { return !voipSeen->isEmpty(); }));
    QCOMPARE(voipSeen->first(), voip);
    QCOMPARE(UserInfo::canJoinCall(), join);
    QCOMPARE(*parking, rights.contains("Park") ? 1 : 0);
}

void tst_Login::refusedLoginIsRepeatedTwiceThenWaits_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("wrongPassword");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("wrong password") << QString() << true << false;
    QTest::newRow("blocked") << QString() << false << true;
    QTest::newRow("no CTI licence") << QStringLiteral("Cti2Forbidden") << false << false;
}

// A refused login is asked again on the same connection, but the same password goes to the PBX
// three times at most (a PBX locks the account after a few wrong ones); then the link closes
// and waits until the user connects again.
void tst_Login::refusedLoginIsRepeatedTwiceThenWaits()
{
    QFETCH(QString, refusal);
    QFETCH(bool, wrongPassword);
    QFETCH(bool, blocked);
    PeerLogin::User user = m_login->user(catalogNumber);
    user.blocked = blocked;
    m_login->setUser(catalogNumber, user);
    m_login->setRefusal(refusal);
    QVERIFY(startSession(wrongPassword ? QStringLiteral("guess") : QStringLiteral("secret")));
    auto loggedIn = counter(this, m_session->reader, &PBXReader::loggedIn);
    QSignalSpy told(m_session->link, &PBXConnect::loginRefused);
    QSignalSpy closed(m_peer.get(), &PbxPeer::clientDisconnected);
    auto attempts = counter(this, m_session->link, &PBXConnect::tryingToConnect);

    QVERIFY(waitFor([&told] { return told.count() == 3; }));
    if (wrongPassword)
        QCOMPARE(m_login->lastFailure(), QStringLiteral("wrong login or password"));
    if (blocked)
        QCOMPARE(m_login->lastFailure(), QStringLiteral("blocked"));
    QCOMPARE(told.at(0).at(0).toBool(), true);
    QCOMPARE(told.at(1).at(0).toBool(), true);
    QCOMPARE(told.at(2).at(0).toBool(), false);
    // the greeting was repeated on the same connection; then it was closed and nothing follows
    QVERIFY(waitFor([&closed] { return closed.count() == 1; }, 3000));
    // the link's reconnect timer has run and found nothing to do
    const int attemptsBefore = *attempts;
    QVERIFY(passTimersIn(m_session->link, quickIntervals().reconnect));
    QCOMPARE(*attempts, attemptsBefore);
    QCOMPARE(m_peer->received("Log", "MakeLog").size(), 3);
    QCOMPARE(m_peer->received("Log", "GetSalt_REQ").size(), 3);
    QCOMPARE(m_peer->connectionCount(), 1);
    QCOMPARE(told.count(), 3);
    QCOMPARE(*loggedIn, 0);

    // the user connects again (with the data corrected): the link logs in
    m_login->setRefusal(QString());
    user.blocked = false;
    user.password = wrongPassword ? QStringLiteral("guess") : user.password;
    m_login->setUser(catalogNumber, user);
    PBXConnect *link = m_session->link;
    QMetaObject::invokeMethod(link, [link] {
        link->resetOldConnection(catalogNumber);
        link->initConnection();
    });
    QVERIFY(waitFor([loggedIn] { return *loggedIn == 1; }));
}

void tst_Login::forcedPasswordChange_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("accepted");
    // when the user answers: in the middle of the login that demanded the change (the answer
    // queued at once), or once the session is up, as a person typing in the dialog does
    QTest::addColumn<bool>("afterLogin");
    QTest::addColumn<int>("logins"); // MakeLog requests in all
    QTest::newRow("accepted: logs in again at once") << QStringLiteral("fresh-secret") << true << false << 2;
    QTest::newRow("refused (same as the old one)") << QStringLiteral("secret") << false << false << 2;
    QTest::newRow("accepted once logged in") << QStringLiteral("fresh-secret") << true << true << 2;
    QTest::newRow("refused once logged in: the session goes on") << QStringLiteral("secret") << false << true << 1;
}

void tst_Login::forcedPasswordChange()
{
    QFETCH(QString, newPassword);
    QFETCH(bool, accepted);
    QFETCH(bool, afterLogin);
    QFETCH(int, logins);
    PeerLogin::User user = m_login->user(catalogNumber);
    user.forcePasswordChange = true;
    m_login->setUser(catalogNumber, user);
    UserInfo::setPassword(QStringLiteral("secret"));
    QVERIFY(startSession());
    PBXConnect *link = m_session->link;
    auto demands = counter(this, m_session->reader, &PBXReader::changePassTmp);
    auto loggedIn = counter(this, m_session->reader, &PBXReader::loggedIn);
    // the user's answer in the password dialog, which this test of the link does not make
    // (tst_mainwindowpassword types it into the dialog the controller opens); a demand that
    // comes again after a refusal is left unanswered, as a user who postpones it
    if (!afterLogin) {
        auto answered = std::make_shared<bool>(false);
        QObject::connect(m_session->reader, &PBXReader::changePassTmp, link,
                         [link, newPassword, answered] {
                             if (!*answered)
                                 link->newPasswordSet(newPassword);
                             *answered = true;
                         },
                         Qt::QueuedConnection);
    }
    auto wrongLogin = counter(this, m_session->link, &PBXConnect::wrongLoginOrPass);
    auto answers = std::make_shared<QList<int>>();
    QObject::connect(&m_session->manager, &REQ_ANS_Manager::REQ_ANS_Received, this,
                     [answers](const QString &type, int, int isError) {
                         if (type == QLatin1String("ChangePass_confirm"))
                             answers->append(isError);
                     });
    if (afterLogin) {
        QVERIFY(waitFor([demands, loggedIn] { return *demands == 1 && *loggedIn == 1; }));
        QVERIFY(linkRoundTrip(link, *m_peer));
        QMetaObject::invokeMethod(link, [link, newPassword] { link->newPasswordSet(newPassword); });
    }

    QVERIFY(m_peer->waitForRequest("Log", "ChangePass_REQ", TiedProcess::kEventLimitMs));
    const PeerElement change = m_peer->received("Log", "ChangePass_REQ").first();
    QCOMPARE(childNames(change), QStringList({"CId", "PassOld", "PassNew", "Crypt"}));
    QVERIFY(waitFor([answers] { return !answers->isEmpty(); }));
    QCOMPARE(answers->first(), accepted ? 0 : 1);
    // after a confirmation the link logs in with the new password; a change refused in the
    // middle of a login is followed by that login with the old one
    QVERIFY(waitFor([this, logins] { return m_login->successfulLogins() == logins; }));
    QVERIFY(linkRoundTrip(m_session->link, *m_peer));
    QCOMPARE(m_peer->received("Log", "MakeLog").size(), logins);
    if (accepted)
        QCOMPARE(m_login->lastFailure(), QString());
    QCOMPARE(m_login->user(catalogNumber).password, accepted ? newPassword : QStringLiteral("secret"));
    QCOMPARE(UserInfo::password(), accepted ? newPassword : QStringLiteral("secret"));
    // past the login deadline the session is still the one logged in: a refused change is no
    // wrong password and ends no connection
    QVERIFY(passTimersIn(m_session->link, quickIntervals().login));
    QCOMPARE(*wrongLogin, 0);
    QCOMPARE(m_peer->connectionCount(), 1);
    QCOMPARE(m_peer->received("Log", "MakeLog").size(), logins);
    QCOMPARE(m_peer->received("Log", "ChangePass_REQ").size(), 1);
}

void tst_Login::passwordChangeInPlaceOfTheLogin_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted: logs in with it") << QStringLiteral("fresh-secret") << true;
    QTest::newRow("refused: logs in with the old one") << QStringLiteral("secret") << false;
}

// The new password was given while the link was down (the dialog answered after the link was
// lost): the change goes out in place of the next login, and that login follows whatever the
// PBX answers, on the same connection and without a word about a wrong password.
void tst_Login::passwordChangeInPlaceOfTheLogin()
{
    QFETCH(QString, newPassword);
    QFETCH(bool, accepted);
    QVERIFY(prepareUser(m_peer->port(), QStringLiteral("secret")));
    UserInfo::setPassword(QStringLiteral("secret"));
    m_session = std::make_unique<Session>(quickIntervals());
    auto loggedIn = counter(this, m_session->reader, &PBXReader::loggedIn);
    auto wrongLogin = counter(this, m_session->link, &PBXConnect::wrongLoginOrPass);
    m_session->sqlThread.start();
    m_session->linkThread.start();
    PBXConnect *link = m_session->link;
    QMetaObject::invokeMethod(link, [link, newPassword] {
        link->resetOldConnection(catalogNumber);
        link->newPasswordSet(newPassword);
        link->initConnection();
    });
    QVERIFY(m_peer->waitForRequest("Log", "ChangePass_REQ", TiedProcess::kEventLimitMs));
    QVERIFY(waitFor([loggedIn] { return *loggedIn == 1; }));
    QVERIFY(passTimersIn(m_session->link, quickIntervals().login));
    QCOMPARE(*wrongLogin, 0);
    QCOMPARE(*loggedIn, 1);
    QCOMPARE(m_peer->connectionCount(), 1);
    QCOMPARE(m_peer->received("Log", "ChangePass_REQ").size(), 1);
    QCOMPARE(m_peer->received("Log", "MakeLog").size(), 1);
    QCOMPARE(m_login->user(catalogNumber).password, accepted ? newPassword : QStringLiteral("secret"));
    QCOMPARE(UserInfo::password(), accepted ? newPassword : QStringLiteral("secret"));
}

void tst_Login::loginDataThatCannotBeSent_data()
{
    QTest::addColumn<bool>("keyMissing");
    QTest::addColumn<int>("problem");
    QTest::newRow("no usable key") << true << int(PBXConnect::NoUsableKey);
    QTest::newRow("password too long for the key") << false << int(PBXConnect::PasswordTooLong);
}

// Login data that cannot be encrypted are not sent at all (not empty, not cut): the user is told
// why, and the link closes instead of waiting for an answer that cannot come.
void tst_Login::loginDataThatCannotBeSent()
{
    QFETCH(bool, keyMissing);
    QFETCH(int, problem);
    if (keyMissing)
        QSettings().setValue(QLatin1String(RsaEncryptor::keySetting), m_dir.path() + "/missing.pem");
    QVERIFY(startSession(keyMissing ? QStringLiteral("secret") : QString(100, QLatin1Char('x'))));
    QSignalSpy told(m_session->link, &PBXConnect::loginEncryptionFailed);
    QSignalSpy closed(m_peer.get(), &PbxPeer::clientDisconnected);
    auto wrongLogin = counter(this, m_session->link, &PBXConnect::wrongLoginOrPass);
    auto attempts = counter(this, m_session->link, &PBXConnect::tryingToConnect);
    QVERIFY(m_peer->waitForRequest("Log", "GetSalt_REQ", TiedProcess::kEventLimitMs));
    QVERIFY(waitFor([&told] { return told.count() == 1; }));
    QCOMPARE(told.first().first().toInt(), problem);
    QVERIFY(waitFor([&closed] { return closed.count() == 1; }, 3000));
    // past the login deadline (the longest of the link's timers) and the reconnect after the close
    const int attemptsBefore = *attempts;
    QVERIFY(passTimersIn(m_session->link, quickIntervals().login));
    QCOMPARE(*attempts, attemptsBefore);
    QCOMPARE(m_peer->received("Log", "MakeLog").size(), 0);
    QCOMPARE(m_peer->received("Log", "GetSalt_REQ").size(), 1);
    QCOMPARE(m_peer->connectionCount(), 1);
    QCOMPARE(told.count(), 1);
    QCOMPARE(*wrongLogin, 0);
}

// A salt too long to leave room for any password is the PBX's refusal: asked again, the next
// salt logs in.
void tst_Login::tooLongSaltIsARefusal()
{
    m_login->setNextSalt(QByteArray(120, 's'));
    QVERIFY(startSession());
    QSignalSpy told(m_session->link, &PBXConnect::loginRefused);
    auto loggedIn = counter(this, m_session->reader, &PBXReader::loggedIn);
    QVERIFY(waitFor([loggedIn] { return *loggedIn == 1; }));
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.first().first().toBool(), true);
    QCOMPARE(m_peer->received("Log", "GetSalt_REQ").size(), 2);
    QCOMPARE(m_peer->received("Log", "MakeLog").size(), 1);
}

// The watchdog expires and the link connects again; the PBX answers the greeting and the salt
// of the new connection but takes its time over the login. The login has its own deadline: the
// probe of the closed connection holds none over it.
void tst_Login::loginAfterWatchdogExpiryHasItsOwnDeadline()
{
    QVERIFY(prepareUser(m_peer->port(), QStringLiteral("secret")));
    PBXConnect::Intervals intervals = quickIntervals();
    intervals.wdTest = 100;
    intervals.wdOk = 400;
    m_session = std::make_unique<Session>(intervals);
    auto loggedIn = counter(this, m_session->reader, &PBXReader::loggedIn);
    auto watchdogExpired = counter(this, m_session->link, &PBXConnect::wdOKTimerTimeout);
    auto loginTimedOut = counter(this, m_session->link, &PBXConnect::wrongLoginOrPass);
    m_session->start();
    QVERIFY(waitFor([loggedIn] { return *loggedIn == 1; }));
    QVERIFY(m_peer->waitForRequest("Stream", "WDTest", TiedProcess::kEventLimitMs));

    m_peer->setAnswerWatchdog(false);
    m_peer->removeHandler(QStringLiteral("Log"), QStringLiteral("MakeLog"));
    QVERIFY(waitFor([watchdogExpired] { return *watchdogExpired == 1; }));
    QVERIFY(m_peer->waitForRequest("Log", "MakeLog", TiedProcess::kEventLimitMs, 2));
    QVERIFY(waitFor([loginTimedOut] { return *loginTimedOut == 1; }));
    QCOMPARE(*watchdogExpired, 1);
}

void tst_Login::answerOfAClosedConnectionIsDropped_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("the greeting's answer") << 0;
    QTest::newRow("the salt") << 1;
    QTest::newRow("the user's data") << 2;
}

// The link connects again (a deadline ran out, the user connected) right when the reader has read
// a login answer on the old connection, which still waits in the link's queue. It finds the new
// connection at another step: the new connection logs in on its own, with one salt and one login,
// never refused, and nothing but the login goes to it before.
void tst_Login::answerOfAClosedConnectionIsDropped()
{
    QFETCH(int, answer);
    QVERIFY(prepareUser(m_peer->port(), QStringLiteral("secret")));
    m_session = std::make_unique<Session>(quickIntervals());
    PBXConnect *link = m_session->link;
    PBXReader *reader = m_session->reader;
    auto reconnected = std::make_shared<bool>(false);
    const auto reconnectOnce = [link, reconnected] {
        if (!*reconnected) {
            *reconnected = true;
            link->initConnection();
        }
    };
    const auto direct = Qt::DirectConnection;
    if (answer == 0)
        QObject::connect(reader, &PBXReader::loginWithSalt, link, reconnectOnce, direct);
    else if (answer == 1)
        QObject::connect(reader, &PBXReader::saltAcquired, link, reconnectOnce, direct);
    else
        QObject::connect(reader, &PBXReader::loggedIn, link, reconnectOnce, direct);
    auto early = std::make_shared<QStringList>();
    PeerLogin *login = m_login;
    connect(m_peer.get(), &PbxPeer::requestReceived, this,
            [early, login](PbxPeerSession *session, const PeerElement &request) {
                if (request.module != QLatin1String("Stream") && request.module != QLatin1String("Log")
                    && login->loginOf(session).isEmpty())
                    early->append(request.module + QLatin1Char('/') + request.name);
            });
    QSignalSpy refused(link, &PBXConnect::loginRefused);
    // the user's data of the first connection came before it closed: two logins then
    const int logins = answer == 2 ? 2 : 1;
    m_session->start();
    QVERIFY(m_peer->waitForConnections(2, TiedProcess::kEventLimitMs));
    // the session start, on the new connection only
    QVERIFY(m_peer->waitForRequest("Log", "SetVoIPMode_REQ", TiedProcess::kEventLimitMs));
    QCOMPARE(refused.count(), 0);
    QCOMPARE(m_login->lastFailure(), QString());
    QCOMPARE(m_login->successfulLogins(), logins);
    QCOMPARE(m_peer->received("Log", "MakeLog").size(), logins);
    QCOMPARE(m_peer->received("Log", "GetSalt_REQ").size(), answer == 0 ? 1 : 2);
    QCOMPARE(*early, QStringList());
    QCOMPARE(m_peer->connectionCount(), 2);
    QCOMPARE(m_peer->received("Log", "SetVoIPMode_REQ").size(), 1);
}

void tst_Login::answerReadAsTheLinkEndsIsDropped_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("request");
    for (const bool secure : {false, true}) {
        const char *transport = secure ? "wss" : "tcp";
        QTest::addRow("%s, the salt", transport) << secure << QStringLiteral("GetSalt_REQ");
        QTest::addRow("%s, the user's data", transport) << secure << QStringLiteral("MakeLog");
    }
}

// The PBX answers a step of the login and shuts the link at once (it restarts), and the program
// reads both together: the answer belongs to the connection that went. Nothing of that login goes
// on while the link waits for its next attempt (no login data, no session start, no watchdog on
// the connection that is gone, no refusal told); the next connection logs in as usual.
void tst_Login::answerReadAsTheLinkEndsIsDropped()
{
    QFETCH(bool, secure);
    QFETCH(QString, request);
    if (secure) {
        m_peer = std::make_unique<PbxPeer>();
        QSslCertificate certificate;
        QSslKey key;
        QVERIFY(PbxPeer::generateCertificate(m_dir.filePath(QStringLiteral("tls")), QStringLiteral("127.0.0.1"),
                                             &certificate, &key));
        m_peer->setCertificate(certificate, key);
        QVERIFY(m_peer->listen(PbxPeer::Transport::SecureWebSocket));
        m_login = new PeerLogin(m_peer.get());
        PeerLogin::User user;
        user.password = QStringLiteral("secret");
        m_login->setUser(catalogNumber, user);
        m_sync = new PeerSync(m_peer.get());
        m_sync->generate(3, 1, 2, 2);
    }
    AppGlobals::setEncryptedXml(secure);
    AppGlobals::setAcceptSelfSignedCertificate(secure);
    const auto plainAgain = qScopeGuard([] {
        AppGlobals::setEncryptedXml(false);
        AppGlobals::setAcceptSelfSignedCertificate(false);
    });
    QVERIFY(prepareUser(m_peer->port(), QStringLiteral("secret")));
    PBXConnect::Intervals intervals = quickIntervals();
    // a login deadline and a watchdog probe left running on the connection that went would both
    // run out long before the next attempt
    intervals.login = 1000;
    intervals.wdTest = 200;
    intervals.wdOk = 400;
    intervals.reconnect = 4000;
    m_session = std::make_unique<Session>(intervals);
    PBXConnect *link = m_session->link;
    // what the link tells, in its order
    QMutex toldLock;
    QStringList told;
    const auto note = [&toldLock, &told](const char *what) {
        return [&toldLock, &told, what] {
            QMutexLocker locker(&toldLock);
            told << QLatin1String(what);
        };
    };
    const auto direct = Qt::DirectConnection;
    QObject::connect(link, &PBXConnect::connectedToSocket, link, note("connected"), direct);
    QObject::connect(link, &PBXConnect::disconectedWithPBX, link, note("lost"), direct);
    QObject::connect(link, &PBXConnect::updateViews, link, note("session"), direct);
    QObject::connect(link, &PBXConnect::wrongLoginOrPass, link, note("refused"), direct);
    QObject::connect(link, &PBXConnect::loginRefused, link, note("refused"), direct);
    QObject::connect(link, &PBXConnect::wdOKTimerTimeout, link, note("no answer"), direct);
    // after every step: a session starts, and a login is refused, only on a connection that is up
    const auto checkTold = [&toldLock, &told]() -> QString {
        QMutexLocker locker(&toldLock);
        bool up = false;
        for (int i = 0; i < told.size(); ++i) {
            const QString &what = told.at(i);
            if (what == QLatin1String("connected"))
                up = true;
            else if (what == QLatin1String("lost"))
                up = false;
            else if (!up)
                return QStringLiteral("%1 while the link is down: %2").arg(what, told.mid(0, i + 1).join(QStringLiteral(", ")));
        }
        return QString();
    };
    const auto times = [&toldLock, &told](const char *what) {
        QMutexLocker locker(&toldLock);
        return told.count(QLatin1String(what));
    };
    // the link's thread stands still as the request comes, until the PBX has answered it and shut
    // the link
    QSemaphore held;
    QSemaphore go;
    const auto letGo = qScopeGuard([&go] { go.release(); });
    bool holding = false;
    connect(m_peer.get(), &PbxPeer::requestReceived, this,
            [&, link](PbxPeerSession *, const PeerElement &element) {
                if (holding || element.module != QLatin1String("Log") || element.name != request)
                    return;
                holding = true;
                QMetaObject::invokeMethod(
                    link,
                    [&held, &go] {
                        held.release();
                        go.acquire();
                    },
                    Qt::QueuedConnection);
                QVERIFY(held.tryAcquire(1, TiedProcess::kEventLimitMs));
            });
    m_session->start();
    QTRY_VERIFY_WITH_TIMEOUT(holding, TiedProcess::kEventLimitMs);
    // (the answer went out as the request was handled)
    m_peer->closeClients();
    QTRY_VERIFY_WITH_TIMEOUT(m_peer->sessions().isEmpty(), TiedProcess::kEventLimitMs);
    go.release();
    QTRY_VERIFY_WITH_TIMEOUT(times("lost") >= 1, TiedProcess::kEventLimitMs);
    QCOMPARE(checkTold(), QString());
    // the next connection logs in and starts its session
    QVERIFY(m_peer->waitForConnections(2, TiedProcess::kEventLimitMs));
    QVERIFY(m_peer->waitForRequest("Log", "SetVoIPMode_REQ", TiedProcess::kEventLimitMs));
    // (the session may have started on the connection that went, before it went)
    const auto sessionsSinceConnected = [&toldLock, &told] {
        QMutexLocker locker(&toldLock);
        return told.mid(told.lastIndexOf(QStringLiteral("connected"))).count(QStringLiteral("session"));
    };
    QTRY_COMPARE_WITH_TIMEOUT(sessionsSinceConnected(), 1, TiedProcess::kEventLimitMs);
    QCOMPARE(times("connected"), 2);
    QCOMPARE(checkTold(), QString());
    QCOMPARE(times("lost"), 1);
    QCOMPARE(m_peer->connectionCount(), 2);
    QCOMPARE(m_login->lastFailure(), QString());
}

QTEST_GUILESS_MAIN(tst_Login)
#include "tst_login.moc"
