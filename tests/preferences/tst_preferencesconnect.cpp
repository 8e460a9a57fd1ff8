// The connect action with the real PBX link in its own thread, wired as the controller wires it:
// the account hand-over closes the link's database connection, the link connects to the PBX test
// peer on loopback, and its state reaches the connection state panel.

#include "appglobals.h"
#include "pbxconnect.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "preferenceswidget_conncetioninfo.h"
#include "privatesecretservice.h"
#include "req_ans_manager.h"
#include "userinfo.h"

#include <QCheckBox>
#include <QMutex>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <memory>

using namespace PrefsTest;

namespace {

// The link in its Connection Thread and the controller's part of the hand-over.
class Controller
{
public:
    explicit Controller(PreferencesWidget *w) : link(new PBXConnect), reader(new PBXReader)
    {
        thread.setObjectName(QStringLiteral("Connection Thread"));
        PBXConnect::Intervals intervals;
        intervals.wdTest = 100;
        intervals.wdOk = 60000;
        intervals.reconnect = 60000;
        intervals.noAnswer = 400;
        intervals.login = 60000;
        intervals.connectWait = 2000;
        link->setIntervals(intervals);
        link->setupThread(&thread, &manager, &mutex);
        link->moveToThread(&thread);
        reader->setupThread(&thread, &manager, &mutex);
        reader->moveToThread(&thread);

        PBXConnect *l = link;
        PBXReader *r = reader;
        QObject::connect(
            reader, &PBXReader::getSocketFromConnection, reader,
            [l, r] {
                r->setSocketEncrypted(l->getSocketEncrypted());
                r->setSocket(l->getSocket());
            },
            Qt::DirectConnection);
        QObject::connect(reader, &PBXReader::wdOKSignalRead, link, &PBXConnect::restartWDTestTimer,
                         Qt::QueuedConnection);
        QObject::connect(reader, &PBXReader::readingFrameFinished, link, &PBXConnect::readingFrameFinishedReceived,
                         Qt::QueuedConnection);
        // the login is stood in for: once the PBX has described itself the watchdog runs
        QObject::connect(reader, &PBXReader::loginWithSalt, link, &PBXConnect::startWatchdog, Qt::QueuedConnection);

        QObject::connect(w, &PreferencesWidget::cleanOldDBConnections, link, &PBXConnect::clearOldDBConnection,
                         Qt::QueuedConnection);
        QObject::connect(link, &PBXConnect::cleared, w, &PreferencesWidget::doAfterClearingOldDB,
                         Qt::QueuedConnection);
        // the password travels in memory: user_data never holds it
        QObject::connect(w, &PreferencesWidget::connectToServerPressed, link, [l](const QString &id) {
            const QString password = UserInfo::password();
            QMetaObject::invokeMethod(l, [l, id, password] {
                l->resetOldConnection(id);
                l->initConnectionNoSavePass(password);
            });
        });
        QObject::connect(w, &PreferencesWidget::connectToServerPressedNoSavePass, link,
                         [l](const QString &password, const QString &id) {
                             QMetaObject::invokeMethod(l, [l, id, password] {
                                 l->resetOldConnection(id);
                                 l->initConnectionNoSavePass(password);
                             });
                         });
        QObject::connect(link, &PBXConnect::tryingToConnect, w, &PreferencesWidget::connectionInfo_changeToConnecting,
                         Qt::QueuedConnection);
        QObject::connect(link, &PBXConnect::connectedToSocket, w,
                         &PreferencesWidget::connectionInfo_changeToConnected, Qt::QueuedConnection);
        QObject::connect(link, &PBXConnect::errorWhileConnectingToSocket, w,
                         &PreferencesWidget::on_errorFromPBXConnectionSocket, Qt::QueuedConnection);
        QObject::connect(link, &PBXConnect::connectedButNoResponse, w,
                         &PreferencesWidget::connectionInfo_changeToServerNotResponding, Qt::QueuedConnection);
        QObject::connect(link, &PBXConnect::disconectedWithPBX, w,
                         &PreferencesWidget::connectionInfo_changeToNoConnection, Qt::QueuedConnection);
        QObject::connect(link, &PBXConnect::wdOKTimerTimeout, w,
                         &PreferencesWidget::connectionInfo_changeToNoFrameFromPBX, Qt::QueuedConnection);
        QObject::connect(link, &PBXConnect::wrongLoginOrPass, w,
                         &PreferencesWidget::connectionInfo_changeToWrongLoginOrPass, Qt::QueuedConnection);
        QObject::connect(reader, &PBXReader::wdOKSignalRead, w, &PreferencesWidget::connectionInfo_changeToWDOKRead,
                         Qt::QueuedConnection);
        QObject::connect(reader, &PBXReader::loggedIn, w, &PreferencesWidget::connectionInfo_changeToLoggedIn,
                         Qt::QueuedConnection);
        thread.start();
    }

    ~Controller()
    {
        PBXConnect *l = link;
        PBXReader *r = reader;
        QMetaObject::invokeMethod(
            link,
            [l, r] {
                l->deleteTimers();
                delete r;
                delete l;
            },
            Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    QThread thread;
    QMutex mutex;
    REQ_ANS_Manager manager;
    PBXConnect *link;
    PBXReader *reader;
};

// A PBX on loopback, the window and the link, connected once with an account.
struct Session
{
    Session() : controller(&w)
    {
        w.setConnectDelay(50);
    }

    bool listen() { return pbx.listen(PbxPeer::Transport::Tcp); }

    void connectAccount(const QString &login, quint16 port)
    {
        fillAccount(&w, login, QStringLiteral("pbx-secret"), QStringLiteral("127.0.0.1:") + QString::number(port));
        pbx.clearReceived();
        child<QPushButton>(&w, "pushButton")->click();
    }

    QString panelText() const { return w.connectionInfoPanel()->text(); }

    PbxPeer pbx;
    PreferencesWidget w;
    Controller controller;
};

} // namespace

class TestPreferencesConnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void connectReachesPbx();
    void unreachablePbxShowsError();
    void watchdogAnswerAndLostLink();
    void silentPbxIsNotResponding();
    void loginChangeRemovesOldDataAfterLinkClosedIt();
    void clearApplicationDataWhileLinkHoldsDatabase();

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

QTEST_MAIN(TestPreferencesConnect)
#include "tst_preferencesconnect.moc"
