#include "../common/freezingrelay.h"
#include "../common/processmemory.h"
#include "../common/signalcounter.h"
#include "tiedprocess.h"
#include "../common/unansweredhost.h"
#include "appglobals.h"
#include "dbconnection.h"
#include "linkwiring.h"
#include "linkfixture.h"
#include "pbxconnect.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "peerelement.h"
#include "pbxpeersession.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "tlstrust.h"
#include "userinfo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <sys/ioctl.h>

#include <atomic>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(PbxPeer::Transport)

namespace {

// what waits in a socket's receive queue, read by no one yet
int bytesWaiting(qintptr socket)
{
    int waiting = 0;
    return ::ioctl(int(socket), FIONREAD, &waiting) == 0 ? waiting : -1;
}

QVariant storedPassword()
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(DBConnection::databasePath(QString::fromLatin1(kCatalogNumber)));
        db.open();
        QSqlQuery q(QStringLiteral("SELECT Password FROM user_data"), db);
        if (q.next())
            value = q.value(0);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return value;
}

// A server on loopback for the secure link that never lets a WebSocket come up: it accepts and
// keeps silent, or it completes TLS, reads the upgrade request and answers with a header line
// that never ends, sending more whenever the client has taken what was sent.
class StalledWebSocketServer : public QTcpServer
{
public:
    enum Mode { Silent, EndlessHeader };
    StalledWebSocketServer(Mode mode, const QSslCertificate &certificate, const QSslKey &key)
        : m_mode(mode)
        , m_certificate(certificate)
        , m_key(key)
    {
    }
    int connections() const { return m_connections; }
    qint64 headerBytesSent() const { return m_sent; }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++m_connections;
        if (m_mode == Silent) {
            auto *socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
            return;
        }
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            const bool answering = request->contains("\r\n\r\n");
            *request += socket->readAll();
            if (answering || !request->contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nX-Filler: ");
            feed(socket);
        });
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, [this, socket] {
            if (socket->state() == QAbstractSocket::ConnectedState)
                feed(socket);
        });
        socket->startServerEncryption();
    }

private:
    // no more than a little is waiting here at any time: what was sent is what the client took
    void feed(QSslSocket *socket)
    {
        while (socket->bytesToWrite() + socket->encryptedBytesToWrite() < 256 * 1024) {
            socket->write(QByteArray(16 * 1024, 'x'));
            m_sent += 16 * 1024;
        }
    }

    const Mode m_mode;
    const QSslCertificate m_certificate;
    const QSslKey m_key;
    int m_connections = 0;
    qint64 m_sent = 0;
};

} // namespace

class tst_PBXConnect : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void serverAddress_data();
    void serverAddress();
    void passwordNotSavedIsCleared();
    void greeting_data();
    void greeting();
    void noAnswerReconnects();
    void watchdog_data();
    void watchdog();
    void watchdogProbeFollowsTheCodePage();
    void switchedOffWatchdogStaysOff_data();
    void switchedOffWatchdogStaysOff();
    void otherFramesKeepWatchdogAlive();
    void lostLinkEndsItsProbeDeadline();
    void answerReadAsTheLinkEndsIsNoNews_data();
    void answerReadAsTheLinkEndsIsNoNews();
    void stalledThreadKeepsAnsweredLink_data();
    void stalledThreadKeepsAnsweredLink();
    void stalledThreadsKeepAnsweredRequest_data();
    void stalledThreadsKeepAnsweredRequest();
    void stalledConnectKeepsTheLink_data();
    void stalledConnectKeepsTheLink();
    void reconnectAfterPeerDrops_data();
    void reconnectAfterPeerDrops();
    void unbalancedFrameReconnects();
    void oversizedWebSocketMessage_data();
    void oversizedWebSocketMessage();
    void stalledSecureHandshake_data();
    void stalledSecureHandshake();
    void unreadableGreetingAnswerBacksOff_data();
    void unreadableGreetingAnswerBacksOff();
    void disconnectSendsLogout();
    void disconnectOnClosedLinkOnlyReports();
    void selfSignedCertificate_data();
    void selfSignedCertificate();
    void changedCertificateIsRefused();
    void failedSecureConnectionIsNeverConnected_data();
    void failedSecureConnectionIsNeverConnected();

private:
    // otherName: the secure peer presents a certificate issued for another name than its address
    bool startPeer(PbxPeer &peer, PbxPeer::Transport transport, bool otherName = false);
    QTemporaryDir m_dir;
    // for the address the link connects to, and for another name
    QSslCertificate m_certificate;
    QSslKey m_key;
    QSslCertificate m_otherCertificate;
    QSslKey m_otherKey;
};

void tst_PBXConnect::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_pbxconnect"));
    QVERIFY(PbxPeer::generateCertificate(m_dir.filePath(QStringLiteral("tls")), QStringLiteral("127.0.0.1"),
                                         &m_certificate, &m_key));
    QVERIFY(PbxPeer::generateCertificate(m_dir.filePath(QStringLiteral("tls-other")), QStringLiteral("pbx.example"),
                                         &m_otherCertificate, &m_otherKey));
    qRegisterMetaType<PbxPeerSession *>();
}

void tst_PBXConnect::cleanupTestCase()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void tst_PBXConnect::init()
{
    AppGlobals::setEncryptedXml(false);
    AppGlobals::setAcceptSelfSignedCertificate(false);
    AppGlobals::setWatchdogDisabled(false);
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
}

void tst_PBXConnect::cleanup()
{
    QSettings().remove(QStringLiteral("PBXCertificatePins"));
}

bool tst_PBXConnect::startPeer(PbxPeer &peer, PbxPeer::Transport transport, bool otherName)
{
    if (otherName)
        peer.setCertificate(m_otherCertificate, m_otherKey);
    else
        peer.setCertificate(m_certificate, m_key);
    if (!peer.listen(transport))
        return false;
    AppGlobals::setEncryptedXml(transport == PbxPeer::Transport::SecureWebSocket);
    AppGlobals::setAcceptSelfSignedCertificate(transport == PbxPeer::Transport::SecureWebSocket);
    return writeUserData(QStringLiteral("127.0.0.1:%1").arg(peer.port()));
}

void tst_PBXConnect::serverAddress_data()
{
    QTest::addColumn<QString>("serverIp");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("attempts");
    QTest::newRow("host, plain") << "127.0.0.1" << false << "127.0.0.1" << 5529 << 1;
    QTest::newRow("host, secure") << "127.0.0.1" << true << "127.0.0.1" << 5543 << 1;
    QTest::newRow("host and port, plain") << "127.0.0.1:6000" << false << "127.0.0.1" << 6000 << 1;
    QTest::newRow("host and port, secure") << "127.0.0.1:6000" << true << "127.0.0.1" << 6000 << 1;
    QTest::newRow("bad port") << "127.0.0.1:x1" << false << "127.0.0.1" << 5529 << 1;
    QTest::newRow("empty") << "" << false << "" << -1 << 0;
}

void tst_PBXConnect::serverAddress()
{
    QFETCH(QString, serverIp);
    QFETCH(bool, secure);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(int, attempts);
    AppGlobals::setEncryptedXml(secure);
    QVERIFY(writeUserData(serverIp));
    PBXConnect link;
    QMutex mutex;
    link.setIntervals(shortIntervals());
    link.startPBXConnect();
    QSignalSpy trying(&link, &PBXConnect::tryingToConnect);
    link.initConnection();
    QCOMPARE(link.host(), host);
    if (port >= 0)
        QCOMPARE(link.port(), port);
    QCOMPARE(trying.count(), attempts);
    if (attempts) {
        QCOMPARE(PBXInfo::host(), host);
        QCOMPARE(PBXInfo::port(), QString::number(port));
    }
    if (secure) {
        QCOMPARE(link.getSocketEncrypted()->requestUrl().toString(),
                 QStringLiteral("wss://%1:%2/XML").arg(host).arg(port));
    }
}

void tst_PBXConnect::passwordNotSavedIsCleared()
{
    QVERIFY(writeUserData(QStringLiteral("127.0.0.1:1"), 0, QStringLiteral("stored")));
    PBXConnect link;
    link.setIntervals(shortIntervals());
    link.startPBXConnect();
    link.initConnectionNoSavePass(QStringLiteral("typed"));
    QVERIFY(storedPassword().isNull());
}

void tst_PBXConnect::greeting_data()
{
    QTest::addColumn<PbxPeer::Transport>("transport");
    QTest::newRow("tcp") << PbxPeer::Transport::Tcp;
    QTest::newRow("wss") << PbxPeer::Transport::SecureWebSocket;
}

void tst_PBXConnect::greeting()
{
    QFETCH(PbxPeer::Transport, transport);
    PbxPeer peer;
    QVERIFY(startPeer(peer, transport));
    peer.setServerInfo(QStringLiteral("3.6"), QStringLiteral("IPX-GREET"), QStringLiteral("4.2"),
                       QStringLiteral("77"));
    PBXInfo::setPbxType(QString());
    Link link(shortIntervals());
    const auto login = counter(this, link.reader, &PBXReader::loginWithSalt);
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get")));
    QVERIFY(peer.received().first().has(QStringLiteral("UTF8")));
    QTRY_COMPARE_WITH_TIMEOUT(*login, 1, 3000);
    QCOMPARE(PBXInfo::pbxType(), QStringLiteral("IPX-GREET"));
    QVERIFY(PBXInfo::isXmlVersion36());
    // the peer answered in UTF-8 after its declaration; from then on the client writes UTF-8 too
    QCOMPARE(PBXInfo::codePage(), QStringLiteral("UTF-8"));
    if (transport == PbxPeer::Transport::SecureWebSocket)
        QCOMPARE(peer.sessions().first()->requestPath(), QStringLiteral("/XML"));
    // and back to the PBX's own code page
    const QString word = QString::fromUtf8("\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87");
    peer.switchCodePage("IBM852");
    peer.sendDocument(QStringLiteral("Stream"), QStringLiteral("<ServerInfo><Type>%1</Type></ServerInfo>").arg(word));
    QTRY_COMPARE(PBXInfo::pbxType(), word);
    QCOMPARE(PBXInfo::codePage(), QStringLiteral("IBM852"));
}

void tst_PBXConnect::noAnswerReconnects()
{
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::Tcp));
    peer.setAnswerGreeting(false);
    Link link(shortIntervals());
    const auto noAnswer = counter(this, link.link, &PBXConnect::connectedButNoResponse);
    link.call(&PBXConnect::initConnection);
    QTRY_VERIFY_WITH_TIMEOUT(*noAnswer >= 1, 3000);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs, 2));
    QVERIFY(peer.waitForConnections(2));
}

void tst_PBXConnect::watchdog_data()
{
    greeting_data();
}

void tst_PBXConnect::watchdog()
{
    QFETCH(PbxPeer::Transport, transport);
    PbxPeer peer;
    QVERIFY(startPeer(peer, transport));
    Link link(shortIntervals());
    const auto lost = counter(this, link.link, &PBXConnect::disconectedWithPBX);
    const auto timeout = counter(this, link.link, &PBXConnect::wdOKTimerTimeout);
    const auto answers = counter(this, link.link, &PBXConnect::linkAnswers);
    link.call(&PBXConnect::initConnection);
    // answered probes keep the link: several rounds, nothing lost; the windows hear of the
    // answers once (each probe goes out after the link handled the answer before it)
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs, 4));
    QCOMPARE(*lost, 0);
    QCOMPARE(peer.connectionCount(), 1);
    QTRY_COMPARE(*answers, 1);

    peer.setAnswerWatchdog(false);
    QVERIFY(peer.waitForConnections(2));
    QTRY_COMPARE(*timeout, 1);
    QTRY_COMPARE(*lost, 1);
    // reconnected at once, not after the reconnect delay, and greeted again
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs, 2));

    // answered again: the windows hear that the link is back, once for every time it was lost
    // (on a slow machine a further unanswered probe may have cost another connection first)
    peer.setAnswerWatchdog(true);
    const int probes = peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size();
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs, probes + 4));
    QTRY_VERIFY(*answers >= 2);
    QTRY_COMPARE(*answers, *timeout + 1);
    const int answered = *answers;
    // further answers of the same connection are no news
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs, probes + 8));
    QCOMPARE(*answers, answered);
}

// The probe is built once and sent again as it is, until the PBX changes its code page: each
// probe declares the code page in use when it goes out.
void tst_PBXConnect::watchdogProbeFollowsTheCodePage()
{
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::Tcp));
    QList<QByteArray> probes;
    connect(&peer, &PbxPeer::clientConnected, this, [&probes](PbxPeerSession *session) {
        connect(session, &PbxPeerSession::documentReceived, session, [&probes](const QByteArray &document) {
            if (document.contains("WDTest"))
                probes << document.toUpper();
        });
    });
    Link link(shortIntervals());
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs, 2));
    QCOMPARE(PBXInfo::codePage(), QStringLiteral("UTF-8"));
    QVERIFY2(probes.last().contains("ENCODING=\"UTF-8\""), probes.last().constData());

    peer.switchCodePage("IBM852");
    peer.sendDocument(QStringLiteral("Stream"), QStringLiteral("<ServerInfo><Type>IPX</Type></ServerInfo>"));
    QTRY_COMPARE(PBXInfo::codePage(), QStringLiteral("IBM852"));
    // the probe that went out while the change was read may still be the earlier one
    const int before = int(probes.size());
    QTRY_VERIFY_WITH_TIMEOUT(probes.size() >= before + 2, 10000);
    QVERIFY2(probes.last().contains("ENCODING=\"IBM852\""), probes.last().constData());
    QCOMPARE(peer.connectionCount(), 1);
}

// "-noWD": no probe goes out, and a watchdog answer the PBX sends of its own accord starts none
// either; the windows still hear that the link answers.
void tst_PBXConnect::switchedOffWatchdogStaysOff_data()
{
    greeting_data();
}

void tst_PBXConnect::switchedOffWatchdogStaysOff()
{
    QFETCH(PbxPeer::Transport, transport);
    AppGlobals::setWatchdogDisabled(true);
    PbxPeer peer;
    QVERIFY(startPeer(peer, transport));
    Link link(shortIntervals());
    const auto login = counter(this, link.reader, &PBXReader::loginWithSalt);
    const auto answers = counter(this, link.link, &PBXConnect::linkAnswers);
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get")));
    QTRY_COMPARE_WITH_TIMEOUT(*login, 1, TiedProcess::kEventLimitMs);
    // the link has passed the point where it starts its watchdog
    QMetaObject::invokeMethod(link.link, [] {}, Qt::BlockingQueuedConnection);

    peer.sendDocument(QStringLiteral("Stream"), QStringLiteral("<WDOk/>"));
    QTRY_COMPARE_WITH_TIMEOUT(*answers, 1, TiedProcess::kEventLimitMs);
    // a leave-taking long after a probe would have gone out (ten of its periods): a probe the
    // answer started reaches the peer before it, however late the link's thread runs
    PBXConnect *l = link.link;
    QMetaObject::invokeMethod(
        l, [l] { QTimer::singleShot(1000, l, &PBXConnect::disconnectPBX); }, Qt::QueuedConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Log"), QStringLiteral("Logout"), TiedProcess::kEventLimitMs));
    QCOMPARE(peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size(), 0);
    QCOMPARE(peer.connectionCount(), 1);
}

void tst_PBXConnect::otherFramesKeepWatchdogAlive()
{
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::Tcp));
    peer.setAnswerWatchdog(false);
    Link link(shortIntervals());
    const auto timeout = counter(this, link.link, &PBXConnect::wdOKTimerTimeout);
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest")));
    // events every 150 ms, each well within the 400 ms deadline, for three deadlines
    for (int i = 0; i < 8; ++i) {
        peer.sendDocument(QStringLiteral("Status"), QStringLiteral("<Event/>"));
        QTest::qWait(150); // the peer's own pace, well within the deadline: what is tested is time
    }
    QCOMPARE(*timeout, 0);
    QTRY_COMPARE_WITH_TIMEOUT(*timeout, 1, 3000);
}

// A link lost while its probe waits for the answer reports the loss once: the probe's deadline
// belongs to the connection that is gone and does not report it again while the next attempt
// waits, nor after it.
void tst_PBXConnect::lostLinkEndsItsProbeDeadline()
{
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::Tcp));
    peer.setAnswerWatchdog(false);
    PBXConnect::Intervals intervals = shortIntervals();
    // the next attempt comes long after the probe's deadline would have passed
    intervals.reconnect = 3000;
    Link link(intervals);
    const auto lost = counter(this, link.link, &PBXConnect::disconectedWithPBX);
    const auto timeout = counter(this, link.link, &PBXConnect::wdOKTimerTimeout);
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest")));
    peer.dropClients();
    QTRY_COMPARE_WITH_TIMEOUT(*lost, 1, 5000);
    // the next attempt has been made: by then a deadline left running had run out
    QVERIFY(peer.waitForConnections(2, TiedProcess::kEventLimitMs));
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs, 2));
    QCOMPARE(*timeout, 0);
    QCOMPARE(*lost, 1);
}

void tst_PBXConnect::answerReadAsTheLinkEndsIsNoNews_data()
{
    QTest::addColumn<PbxPeer::Transport>("transport");
    QTest::addColumn<bool>("closed");
    for (const auto &transport : {std::make_pair("tcp", PbxPeer::Transport::Tcp),
                                  std::make_pair("wss", PbxPeer::Transport::SecureWebSocket)}) {
        QTest::addRow("%s, the PBX shuts the link", transport.first) << transport.second << true;
        QTest::addRow("%s, the link breaks", transport.first) << transport.second << false;
    }
}

// The PBX answers the watchdog's probe and ends the link at once (it restarts, it is unplugged),
// and the program reads both together: the answer belongs to the connection that went. Once the
// link is reported lost, nothing tells the windows that it answers until a new connection is up,
// no probe waits on the connection that is gone, and the link is reported lost once.
void tst_PBXConnect::answerReadAsTheLinkEndsIsNoNews()
{
    QFETCH(PbxPeer::Transport, transport);
    QFETCH(bool, closed);
    PbxPeer peer;
    QVERIFY(startPeer(peer, transport));
    PBXConnect::Intervals intervals = shortIntervals();
    // the next attempt comes long after a probe left running would have missed its deadline
    intervals.reconnect = 3000;
    Link link(intervals);
    // what the link tells, in its order, as it tells it
    QMutex toldLock;
    QStringList told;
    const auto note = [&toldLock, &told](const QString &what) {
        QMutexLocker locker(&toldLock);
        told << what;
    };
    const auto times = [&toldLock, &told](const char *what) {
        QMutexLocker locker(&toldLock);
        return told.count(QLatin1String(what));
    };
    const auto direct = Qt::DirectConnection;
    QObject::connect(link.link, &PBXConnect::connectedToSocket, link.link, [note] { note(QStringLiteral("connected")); }, direct);
    QObject::connect(link.link, &PBXConnect::linkAnswers, link.link, [note] { note(QStringLiteral("answers")); }, direct);
    QObject::connect(link.link, &PBXConnect::disconectedWithPBX, link.link, [note] { note(QStringLiteral("lost")); }, direct);
    QObject::connect(link.link, &PBXConnect::wdOKTimerTimeout, link.link, [note] { note(QStringLiteral("no answer")); }, direct);
    // after every step: the windows hear that the link answers only on a connection that is up
    const auto checkTold = [&toldLock, &told]() -> QString {
        QMutexLocker locker(&toldLock);
        bool up = false;
        for (int i = 0; i < told.size(); ++i) {
            if (told.at(i) == QLatin1String("connected"))
                up = true;
            else if (told.at(i) == QLatin1String("lost") || told.at(i) == QLatin1String("no answer"))
                up = false;
            else if (told.at(i) == QLatin1String("answers") && !up)
                return QStringLiteral("the link answers after it was lost: %1").arg(told.mid(0, i + 1).join(QStringLiteral(", ")));
        }
        return QString();
    };
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest")));
    QTRY_VERIFY_WITH_TIMEOUT(times("answers") == 1, TiedProcess::kEventLimitMs);
    QCOMPARE(checkTold(), QString());

    // the link's thread stands still while the PBX answers and ends the link, so that it reads both
    // at once when it runs again
    QSemaphore held;
    QSemaphore go;
    const auto letGo = qScopeGuard([&go] { go.release(); });
    QMetaObject::invokeMethod(
        link.link,
        [&held, &go] {
            held.release();
            go.acquire();
        },
        Qt::QueuedConnection);
    QVERIFY(held.tryAcquire(1, TiedProcess::kEventLimitMs));
    peer.sendDocument(QStringLiteral("Stream"), QStringLiteral("<WDOk/>"));
    if (closed)
        peer.closeClients();
    else
        peer.dropClients();
    QTRY_VERIFY_WITH_TIMEOUT(peer.sessions().isEmpty(), TiedProcess::kEventLimitMs);
    go.release();

    QTRY_VERIFY_WITH_TIMEOUT(times("lost") >= 1, TiedProcess::kEventLimitMs);
    QCOMPARE(checkTold(), QString());
    // the next attempt: by then a probe left running had missed its deadline
    QVERIFY(peer.waitForConnections(2, TiedProcess::kEventLimitMs));
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs, 2));
    QCOMPARE(checkTold(), QString());
    // the new connection's probes are answered again, and said so
    const int probes = peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size();
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs, probes + 1));
    QTRY_VERIFY_WITH_TIMEOUT(times("answers") >= 2, TiedProcess::kEventLimitMs);
    QCOMPARE(checkTold(), QString());
    QCOMPARE(times("lost"), 1);
    QCOMPARE(times("no answer"), 0);
}

// The Connection Thread can stand still (a busy machine, a wait for the traffic log's thread)
// while the PBX's answer comes: every deadline it keeps for an answer (the greeting's, the salt's,
// the watchdog probe's, a synchronisation request's, the secure handshake's) finds itself overdue
// when the thread runs again, beside the answer still unread. The answer keeps the link, and the
// session goes on on the same connection. A PBX that stays silent through the same stall is
// still found out.
void tst_PBXConnect::stalledThreadKeepsAnsweredLink_data()
{
    QTest::addColumn<QString>("deadline");
    QTest::addColumn<bool>("answered");
    for (const char *deadline : {"greeting", "salt", "watchdog", "synchronisation", "secure handshake"}) {
        QTest::addRow("%s, answered", deadline) << QString::fromLatin1(deadline) << true;
        // a server that never completes the handshake: stalledSecureHandshake
        if (qstrcmp(deadline, "secure handshake") != 0)
            QTest::addRow("%s, silent", deadline) << QString::fromLatin1(deadline) << false;
    }
}

void tst_PBXConnect::stalledThreadKeepsAnsweredLink()
{
    QFETCH(QString, deadline);
    QFETCH(bool, answered);
    const QString stream = QStringLiteral("Stream");
    const bool secure = deadline == QLatin1String("secure handshake");
    const bool sync = deadline == QLatin1String("synchronisation");
    PbxPeer peer;
    QVERIFY(startPeer(peer, secure ? PbxPeer::Transport::SecureWebSocket : PbxPeer::Transport::Tcp));
    // long enough for the answer to be read, and a TLS handshake to end, on a loaded machine once
    // the thread runs again
    PBXConnect::Intervals intervals = shortIntervals();
    intervals.noAnswer = 1500;
    intervals.login = 1500;
    intervals.wdOk = 1000;
    intervals.secureHandshake = 4000;
    constexpr int syncWait = 1500;
    // the deadline's interval; the request it waits on; the answer; the request that follows it
    int interval = 0;
    QString module = stream;
    QString request;
    std::function<QString(const PeerElement &)> answer;
    QString nextModule = stream;
    QString nextRequest;
    int nextCount = 1;
    std::shared_ptr<int> failed;
    const bool realLogin = deadline == QLatin1String("salt");
    Link link(intervals, realLogin ? Link::Login::Real : Link::Login::StandIn);
    if (deadline == QLatin1String("greeting")) {
        peer.setAnswerGreeting(false);
        interval = intervals.noAnswer;
        request = QStringLiteral("Get");
        answer = [&peer](const PeerElement &) {
            return QStringLiteral("<Version>%1</Version><ServerInfo><Type>%2</Type></ServerInfo>")
                .arg(peer.version(), peer.type());
        };
        nextRequest = QStringLiteral("WDTest");
        failed = counter(this, link.link, &PBXConnect::connectedButNoResponse);
    } else if (realLogin) {
        interval = intervals.login;
        module = QStringLiteral("Log");
        request = QStringLiteral("GetSalt_REQ");
        answer = [](const PeerElement &r) {
            return QStringLiteral("<Salt_ANS><CId>%1</CId><Salt>a1b2c3</Salt></Salt_ANS>").arg(r.value(QStringLiteral("CId")));
        };
        nextModule = module;
        nextRequest = QStringLiteral("MakeLog");
        failed = counter(this, link.link, &PBXConnect::wrongLoginOrPass);
    } else if (deadline == QLatin1String("watchdog")) {
        peer.setAnswerWatchdog(false);
        interval = intervals.wdOk;
        request = QStringLiteral("WDTest");
        answer = [](const PeerElement &) { return QStringLiteral("<WDOk/>"); };
        nextRequest = request;
        nextCount = 2;
        failed = counter(this, link.link, &PBXConnect::wdOKTimerTimeout);
    } else if (sync) {
        // the controller's wiring; the reader's wait for a lost answer made short
        wireSyncWithLink(link.link, link.reader);
        QMetaObject::invokeMethod(
            link.reader, [r = link.reader] { r->setSyncWaits(syncWait, 100); },
            Qt::BlockingQueuedConnection);
        interval = syncWait;
        module = QStringLiteral("Sync");
        request = QStringLiteral("Sync_REQ");
        // a page of the book: the next is asked for from its marker; a lost answer is asked for
        // again from the marker before
        answer = [](const PeerElement &r) {
            return QStringLiteral("<Records_ANS><CId>%1</CId><Row><Marker>m1</Marker><SyncType>Book</SyncType>"
                                  "<RowType>AddRow</RowType><Contact><ContactId>1</ContactId><Name>C1</Name>"
                                  "</Contact></Row></Records_ANS>")
                .arg(r.value(QStringLiteral("CId")));
        };
    } else {
        interval = intervals.secureHandshake;
        failed = counter(this, link.link, &PBXConnect::errorWhileConnectingToSocket);
        nextRequest = QStringLiteral("Get");
    }
    // the markers of the synchronisation's requests, in order
    const auto markers = [&peer, &module, &request] {
        QStringList asked;
        for (const PeerElement &element : peer.received(module, request))
            asked << element.value(QStringLiteral("Marker"));
        return asked;
    };
    // holds the thread two deadlines long, and says when it holds it
    QSemaphore held;
    const auto holdThread = [&] {
        QMetaObject::invokeMethod(
            link.link,
            [&held, wait = 2 * interval] {
                held.release();
                QThread::msleep(wait);
            },
            Qt::QueuedConnection);
    };
    link.call(&PBXConnect::initConnection);
    if (secure) {
        // right behind the start of the handshake, before the thread takes it further
        holdThread();
    } else {
        if (sync) {
            QVERIFY(peer.waitForRequest(stream, QStringLiteral("WDTest"), TiedProcess::kEventLimitMs));
            link.call(qOverload<>(&PBXConnect::sendSync_REQ));
        }
        QVERIFY(peer.waitForRequest(module, request, TiedProcess::kEventLimitMs));
        holdThread();
    }
    QVERIFY2(held.tryAcquire(1, 20000), "the Connection Thread never came to the hold");
    if (!answered) {
        // once more, for the stall; then the PBX is judged silent
        if (!sync) {
            QTRY_VERIFY_WITH_TIMEOUT(*failed >= 1, 20000);
            return;
        }
        QVERIFY(peer.waitForRequest(module, request, TiedProcess::kEventLimitMs, 2));
        QCOMPARE(markers(), QStringList({QString(), QString()}));
        return;
    }
    if (answer) {
        const PeerElement asked = peer.received(module, request).last();
        peer.sendDocument(module, answer(asked));
    }
    // The request that follows the answer went out on the same connection: a deadline that won
    // over the queued answer would have closed it (or, for the synchronisation, asked again from
    // the old marker before the answer was read).
    if (sync) {
        QTRY_VERIFY_WITH_TIMEOUT(markers().contains(QStringLiteral("m1")), 20000);
        QCOMPARE(markers(), QStringList({QString(), QStringLiteral("m1")}));
    } else {
        QVERIFY(peer.waitForRequest(nextModule, nextRequest, TiedProcess::kEventLimitMs, nextCount));
        QCOMPARE(*failed, 0);
    }
    QCOMPARE(peer.connectionCount(), 1);
}

void tst_PBXConnect::stalledThreadsKeepAnsweredRequest_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered") << true;
    QTest::newRow("silent") << false;
}

// The request tracker judges a request unanswered on the GUI thread, while the Connection Thread
// reads the answers. On a busy machine both stand still: the agent's log-in (the shortest limit)
// is answered meanwhile, and when the threads run again the tracker's overdue tick must not win
// over the answer still waiting in the link's socket. A PBX that stays silent is still found out.
void tst_PBXConnect::stalledThreadsKeepAnsweredRequest()
{
    QFETCH(bool, answered);
    const QString qcc = QStringLiteral("QCC");
    const QString request = QStringLiteral("AgentLog_REQ");
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::Tcp));
    // no watchdog probe while the threads stand still: the link's own deadlines have their test
    PBXConnect::Intervals intervals = shortIntervals();
    intervals.wdTest = 600000;
    Link link(intervals);
    QSignalSpy expired(&link.manager, &REQ_ANS_Manager::REQ_Expired);
    QSignalSpy answers(&link.manager, &REQ_ANS_Manager::REQ_ANS_Received);
    auto *tick = link.manager.findChild<QTimer *>();
    QVERIFY(tick);
    // the tracker's clock stands until the threads stand still, so that the request is due then
    // and no sooner, however slow the machine is
    std::atomic<qint64> now{REQ_ANS_Manager::monotonicMs()};
    link.manager.setClock([&now] { return now.load(); });
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs));
    QMetaObject::invokeMethod(
        link.link, [l = link.link] { l->onChangeAgentStateInCcQueue(QStringLiteral("Login"), QStringLiteral("500")); },
        Qt::QueuedConnection);
    QVERIFY(peer.waitForRequest(qcc, request, TiedProcess::kEventLimitMs));
    const PeerElement asked = peer.received(qcc, request).last();
    const int cId = asked.value(QStringLiteral("CId")).toInt();
    QVERIFY(link.manager.isPending(uint(cId)));
    // a tick is planned while the request is pending
    QTRY_VERIFY_WITH_TIMEOUT(tick->isActive(), 20000);

    // The Connection Thread stands still until the tracker's next tick has come, whatever it
    // decided; the answer meanwhile waits in its socket.
    auto held = std::make_shared<QSemaphore>();
    auto ticked = std::make_shared<QSemaphore>();
    // however the test ends, the thread runs again before the link is taken down
    const std::shared_ptr<void> letGo(nullptr, [ticked](void *) { ticked->release(); });
    QMetaObject::invokeMethod(
        link.link,
        [held, ticked] {
            held->release();
            ticked->tryAcquire(1, 300000);
        },
        Qt::QueuedConnection);
    QVERIFY2(held->tryAcquire(1, 20000), "the Connection Thread never came to the hold");
    if (answered) {
        peer.sendDocument(qcc, QStringLiteral("<Answer><CId>%1</CId></Answer>").arg(cId));
        const qintptr socket = link.link->getSocket()->socketDescriptor();
        QTRY_VERIFY_WITH_TIMEOUT(bytesWaiting(socket) > 0, 20000);
    }
    connect(tick, &QTimer::timeout, this, [ticked] { ticked->release(); });
    // the request is due, and the GUI thread stands still past the tick planned for it, by twice
    // what the tick takes for a stall (StallCheck::stoodStill)
    now += REQ_ANS_Manager::AgentExpiryMs + 1;
    QVERIFY(tick->isActive());
    QThread::msleep(qMax(0, tick->remainingTime()) + 2 * qMax(250, tick->interval() / 10));

    if (answered) {
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 60000);
        QCOMPARE(answers.at(0), (QVariantList{request, cId, 0}));
        QCOMPARE(expired.count(), 0);
    } else {
        // once more, for the stall; then the request is judged unanswered
        QVERIFY(expired.wait(60000));
        QCOMPARE(expired.at(0), (QVariantList{request, cId}));
        QCOMPARE(answers.count(), 0);
    }
    QCOMPARE(peer.connectionCount(), 1);
}

void tst_PBXConnect::stalledConnectKeepsTheLink_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered") << true;
    QTest::newRow("silent") << false;
}

// The plain link's connect is made while the whole program stands still (a busy machine) past the
// connect's wait: when the program runs again, the connect that was made is kept, not reported
// as timed out. A PBX that never takes the connect is still given up at the wait.
void tst_PBXConnect::stalledConnectKeepsTheLink()
{
    QFETCH(bool, answered);
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::Tcp));
    PBXConnect::Intervals intervals = shortIntervals();
    // long enough for the test to stop the program while the connect is pending on a loaded machine
    intervals.connectWait = 5000;
    // the relay keeps the connect pending until it stops the program; the SYN that comes again
    // (at most four seconds later) is then taken, or not
    FreezingRelay relay;
    FreezingRelay::Options stop;
    stop.pendingConnects = true;
    stop.freezeMs = 8000;
    stop.silent = !answered;
    QVERIFY(relay.start(peer.port(), stop));
    QVERIFY(writeUserData(QStringLiteral("127.0.0.1:%1").arg(relay.port())));
    Link link(intervals);
    const auto failed = counter(this, link.link, &PBXConnect::errorWhileConnectingToSocket);
    link.call(&PBXConnect::initConnection);
    // the Connection Thread waits for the connect in the link's socket
    const auto connecting = [&link] {
        const QAbstractSocket *socket = link.link->getSocket();
        return socket && socket->state() == QAbstractSocket::ConnectingState;
    };
    WAIT_VERIFY2(connecting(), "the link never began to connect");
    relay.stopWithConnects();
    WAIT_VERIFY2(relay.woke(), "the relay never stopped and woke the program");
    if (!answered) {
        WAIT_VERIFY2(*failed >= 1, "the connect that was never made was not given up");
        QCOMPARE(peer.connectionCount(), 0);
        return;
    }
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs));
    QCOMPARE(*failed, 0);
    QCOMPARE(peer.connectionCount(), 1);
}

void tst_PBXConnect::reconnectAfterPeerDrops_data()
{
    greeting_data();
}

void tst_PBXConnect::reconnectAfterPeerDrops()
{
    QFETCH(PbxPeer::Transport, transport);
    PbxPeer peer;
    QVERIFY(startPeer(peer, transport));
    Link link(shortIntervals());
    const auto lost = counter(this, link.link, &PBXConnect::disconectedWithPBX);
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get")));
    QVERIFY(peer.waitForConnections(1));
    QTest::qWait(50); // the drop comes a moment into the session, as a real one does; no check follows
    peer.dropClients();
    QTRY_VERIFY_WITH_TIMEOUT(*lost >= 1, 3000);
    QVERIFY(peer.waitForConnections(2));
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs, 2));
}

void tst_PBXConnect::unbalancedFrameReconnects()
{
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::Tcp));
    Link link(shortIntervals());
    const auto lost = counter(this, link.link, &PBXConnect::disconectedWithPBX);
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest")));
    peer.sendRaw("<VEXIL><SMS><Text>cut</SMS></VEXIL>");
    QTRY_VERIFY_WITH_TIMEOUT(*lost >= 1, 3000);
    QVERIFY(peer.waitForConnections(2));
}

namespace {
// the warnings of every thread from the moment it is made
struct WarningLog
{
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler p = nullptr;
        return p;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg) {
            QMutexLocker lock(&mutex());
            lines() << text;
        }
        previous()(type, context, text);
    }
    WarningLog() { previous() = qInstallMessageHandler(handler); }
    ~WarningLog() { qInstallMessageHandler(previous()); }
    int count(const QString &part) const
    {
        QMutexLocker lock(&mutex());
        return lines().filter(part).size();
    }
};
} // namespace

void tst_PBXConnect::oversizedWebSocketMessage_data()
{
    QTest::addColumn<int>("messageBytes");
    QTest::addColumn<int>("frameBytes");
    // Qt's own frames of 512 kB, each far above the reader's bound
    QTest::newRow("20 MB in large frames") << 20 * 1024 * 1024 << 512 * 1024;
    // every frame small, the message as a whole above the bound: the frame's bound alone lets it in
    QTest::newRow("1 MB in frames of 1 kB") << 1024 * 1024 << 1024;
    QTest::newRow("bound and a bit in frames of 4 kB") << PBXReader::MaxBufferSize + 4096 << 4096;
}

// A secure PBX that sends one message larger than a document may be, in large frames or in many
// small ones: the link takes no more of it than of a document on the plain link (the WebSocket
// ends that connection as too large before the reader sees a byte of it), connects again by
// itself and goes on with the PBX.
void tst_PBXConnect::oversizedWebSocketMessage()
{
    QFETCH(int, messageBytes);
    QFETCH(int, frameBytes);
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::SecureWebSocket));
    Link link(shortIntervals());
    const auto lost = counter(this, link.link, &PBXConnect::disconectedWithPBX);
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest")));
    WarningLog log;
    {
        QByteArray huge = "<VEXIL><SMS><Text>";
        const QByteArray end = "</Text></SMS></VEXIL>";
        huge += QByteArray(messageBytes - huge.size() - end.size(), 'x');
        huge += end;
        QCOMPARE(peer.sessions().size(), 1);
        peer.sessions().first()->setOutgoingFrameSize(quint64(frameBytes));
        peer.sendRaw(huge);
    }
    QTRY_VERIFY_WITH_TIMEOUT(*lost >= 1, 60000);
    QVERIFY(peer.waitForConnections(2, TiedProcess::kEventLimitMs));
    // the new connection is greeted and kept
    const int tests = peer.received(QStringLiteral("Stream"), QStringLiteral("WDTest")).size();
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("WDTest"), TiedProcess::kEventLimitMs, tests + 2));
    QCOMPARE(*lost, 1);
    // the reader never held the message
    QCOMPARE(log.count(QStringLiteral("without its end, dropped")), 0);
}

void tst_PBXConnect::stalledSecureHandshake_data()
{
    // -1: a host that never answers the connection attempt at all
    QTest::addColumn<int>("mode");
    QTest::newRow("connect never answered") << -1;
    QTest::newRow("accepts and never answers") << int(StalledWebSocketServer::Silent);
    QTest::newRow("a header line without end") << int(StalledWebSocketServer::EndlessHeader);
}

// A secure PBX whose WebSocket never comes up: the link gives the attempt up at its deadline and
// connects again, as after any failed connect, and an answer without end is not read past a small
// bound meanwhile.
void tst_PBXConnect::stalledSecureHandshake()
{
    QFETCH(int, mode);
    UnansweredHost unanswered;
    StalledWebSocketServer server(static_cast<StalledWebSocketServer::Mode>(qMax(mode, 0)), m_certificate, m_key);
    quint16 port = quint16(unanswered.port());
    if (mode >= 0) {
        QVERIFY(server.listen(QHostAddress::LocalHost));
        port = server.serverPort();
    }
    QVERIFY(port > 0);
    AppGlobals::setEncryptedXml(true);
    AppGlobals::setAcceptSelfSignedCertificate(true);
    QVERIFY(writeUserData(QStringLiteral("127.0.0.1:%1").arg(port)));
    PBXConnect::Intervals intervals = shortIntervals();
    intervals.secureHandshake = 1500;
    const bool peakReset = resetPeakResident();
    const qint64 residentBefore = residentKb();
    WarningLog log;
    const int deadlinesBefore = log.count(QStringLiteral("within 1500 ms"));
    Link link(intervals);
    QSignalSpy attempts(link.link, &PBXConnect::tryingToConnect);
    QSignalSpy failures(link.link, &PBXConnect::errorWhileConnectingToSocket);
    QSignalSpy connectedSpy(link.link, &PBXConnect::connectedToSocket);
    link.call(&PBXConnect::initConnection);
    QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 1, 30000);
    QElapsedTimer sinceAttempt;
    sinceAttempt.start();
    QTRY_VERIFY_WITH_TIMEOUT(failures.count() >= 1, 30000);
    const qint64 gaveUpAfter = sinceAttempt.elapsed();
    // the deadline ended the attempt, not the server
    QCOMPARE(log.count(QStringLiteral("within 1500 ms")) - deadlinesBefore, 1);
    QVERIFY2(gaveUpAfter < 1500 + 3000, qPrintable(QString::number(gaveUpAfter)));
    // and the link tries again by itself
    QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 2, 30000);
    if (mode >= 0)
        QTRY_VERIFY_WITH_TIMEOUT(server.connections() >= 2, 30000);
    QCOMPARE(connectedSpy.count(), 0);
    if (mode == StalledWebSocketServer::EndlessHeader) {
        // what the socket buffers hold on both sides, not what the server could have sent
        QVERIFY2(server.headerBytesSent() < 24 * 1024 * 1024, qPrintable(QString::number(server.headerBytesSent())));
        if (peakReset) {
            const qint64 grownKb = peakResidentKb() - residentBefore;
            QVERIFY2(grownKb < 48 * 1024, qPrintable(QString::number(grownKb)));
        }
    }
}

void tst_PBXConnect::unreadableGreetingAnswerBacksOff_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("another protocol") << QByteArray("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n") << true;
    QTest::newRow("binary bytes") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) << true;
    QTest::newRow("unbalanced frame") << QByteArray("<VEXIL><Stream><Get_ANS></Stream></VEXIL>") << true;
    QTest::newRow("frame that is no XML") << QByteArray("<VEXIL><Stream a=1><Get_ANS/></Stream></VEXIL>") << true;
    QTest::newRow("a readable frame, then the close") << QByteArray("\n<VEXIL><Stream><Other_EV/></Stream></VEXIL>\n")
                                                      << false;
}

// What answers the greeting is no PBX the link can read, and closes: each attempt in a row waits
// twice as long as the one before. A readable answer followed by a close is a lost link like
// any other, tried again after the usual wait.
void tst_PBXConnect::unreadableGreetingAnswerBacksOff()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, unreadable);
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::Tcp));
    peer.setHandler(QStringLiteral("Stream"), QStringLiteral("Get"), [answer](PbxPeerSession *session, const PeerElement &) {
        session->sendRaw(answer);
        session->drop();
    });
    Link link(shortIntervals());
    QSignalSpy told(link.link, &PBXConnect::answerUnreadable);
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForConnections(4, TiedProcess::kEventLimitMs));
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs, 4));
    if (!unreadable) {
        // three attempts were answered and closed: none of them was taken as unreadable
        QCOMPARE(told.count(), 0);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(told.count() >= 3, 30000);
    const int reconnect = shortIntervals().reconnect;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(told.at(i).at(0).toInt(), i + 1);
        QCOMPARE(told.at(i).at(1).toInt(), reconnect << i);
    }
}

void tst_PBXConnect::disconnectSendsLogout()
{
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::Tcp));
    Link link(shortIntervals());
    const auto done = counter(this, link.link, &PBXConnect::disconnectedPBX);
    link.call(&PBXConnect::initConnection);
    QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get")));
    link.manager.getNewCId(TypeOfREQ::Hold_REQ);
    link.call(&PBXConnect::disconnectPBX);
    QTRY_COMPARE_WITH_TIMEOUT(*done, 1, 3000);
    QVERIFY(peer.waitForRequest(QStringLiteral("Log"), QStringLiteral("Logout")));
    QVERIFY(!peer.received(QStringLiteral("Log"), QStringLiteral("Logout")).first().value(QStringLiteral("CId")).isEmpty());
    // pending requests are forgotten with the link
    QCOMPARE(link.manager.pendingCount(), 0);
}

void tst_PBXConnect::disconnectOnClosedLinkOnlyReports()
{
    PBXConnect link;
    REQ_ANS_Manager manager;
    QMutex mutex;
    QThread unused;
    link.setupThread(&unused, &manager, &mutex);
    link.startPBXConnect();
    QSignalSpy done(&link, &PBXConnect::disconnectedPBX);
    QSignalSpy log(&link, &PBXConnect::writeToLogger);
    link.disconnectPBX();
    QCOMPARE(done.count(), 1);
    QCOMPARE(log.count(), 0);
}

void tst_PBXConnect::selfSignedCertificate_data()
{
    QTest::addColumn<bool>("acceptSelfSigned");
    QTest::addColumn<bool>("forTheAddress");
    QTest::addColumn<int>("problem"); // 0: accepted
    QTest::newRow("setting on: accepted and pinned") << true << true << 0;
    QTest::newRow("setting off: untrusted") << false << true << int(TlsTrust::CertificateUntrusted);
    QTest::newRow("setting on, issued for another name") << true << false << int(TlsTrust::CertificateOtherHost);
    QTest::newRow("setting off, issued for another name") << false << false << int(TlsTrust::CertificateOtherHost);
}

// The self-signed setting accepts the certificate a PBX made itself for the address the user
// entered, never one issued for another name.
void tst_PBXConnect::selfSignedCertificate()
{
    QFETCH(bool, acceptSelfSigned);
    QFETCH(bool, forTheAddress);
    QFETCH(int, problem);
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::SecureWebSocket, !forTheAddress));
    AppGlobals::setAcceptSelfSignedCertificate(acceptSelfSigned);
    Link link(shortIntervals());
    QSignalSpy refused(link.link, &PBXConnect::certificateRefused);
    link.call(&PBXConnect::initConnection);
    // greeted, or refused before any greeting
    if (problem == 0)
        QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs));
    else
        QTRY_VERIFY_WITH_TIMEOUT(refused.count() >= 1, TiedProcess::kEventLimitMs);
    QCOMPARE(peer.received(QStringLiteral("Stream"), QStringLiteral("Get")).isEmpty(), problem != 0);
    const QSslCertificate &presented = forTheAddress ? m_certificate : m_otherCertificate;
    QCOMPARE(TlsTrust::pinnedCertificate(QStringLiteral("127.0.0.1"), peer.port()),
             problem == 0 ? QString::fromLatin1(presented.digest(QCryptographicHash::Sha256).toHex()) : QString());
    if (problem == 0) {
        QCOMPARE(refused.count(), 0);
        return;
    }
    QCOMPARE(refused.first().at(0).toInt(), problem);
    // the user learns which certificate it was
    QVERIFY2(refused.first().at(1).toString().startsWith(forTheAddress ? QStringLiteral("\"127.0.0.1\", SHA-256 ")
                                                                       : QStringLiteral("\"pbx.example\", SHA-256 ")),
             qPrintable(refused.first().at(1).toString()));
}

void tst_PBXConnect::changedCertificateIsRefused()
{
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::SecureWebSocket));
    const quint16 port = peer.port();
    TlsTrust::setPinnedCertificate(QStringLiteral("127.0.0.1"), port, QStringLiteral("00ff"));
    Link link(shortIntervals());
    QSignalSpy refused(link.link, &PBXConnect::certificateRefused);
    link.call(&PBXConnect::initConnection);
    QTRY_VERIFY_WITH_TIMEOUT(refused.count() >= 1, 3000);
    QCOMPARE(refused.first().at(0).toInt(), int(TlsTrust::CertificateChanged));
    QVERIFY(!peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), 500));
    QCOMPARE(TlsTrust::pinnedCertificate(QStringLiteral("127.0.0.1"), port), QStringLiteral("00ff"));
}

void tst_PBXConnect::failedSecureConnectionIsNeverConnected_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("nothing listening") << false;
    QTest::newRow("certificate refused") << true;
}

// A secure link that does not come up is tried again and again; it is never reported as
// connected, and a refused certificate is not reported as a missing server.
void tst_PBXConnect::failedSecureConnectionIsNeverConnected()
{
    QFETCH(bool, listening);
    PbxPeer peer;
    QVERIFY(startPeer(peer, PbxPeer::Transport::SecureWebSocket, listening));
    if (!listening)
        peer.close();
    Link link(shortIntervals());
    QSignalSpy connectedSpy(link.link, &PBXConnect::connectedToSocket);
    QSignalSpy errors(link.link, &PBXConnect::errorWhileConnectingToSocket);
    QSignalSpy refused(link.link, &PBXConnect::certificateRefused);
    QSignalSpy attempts(link.link, &PBXConnect::tryingToConnect);
    link.call(&PBXConnect::initConnection);
    // several rounds of the reconnect and greeting timers
    QTRY_VERIFY_WITH_TIMEOUT(attempts.count() >= 4, 10000);
    QCOMPARE(connectedSpy.count(), 0);
    if (listening) {
        QVERIFY(refused.count() >= 3);
        QCOMPARE(errors.count(), 0);
    } else {
        QVERIFY(errors.count() >= 3);
        QCOMPARE(refused.count(), 0);
    }
}

QTEST_GUILESS_MAIN(tst_PBXConnect)
#include "tst_pbxconnect.moc"
