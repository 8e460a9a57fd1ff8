#include "pbxconnect.h"

#include "appglobals.h"
#include "logtagwriter.h"
#include "pbxinfo.h"
#include "req_ans_manager.h"
#include "streamtagwriter.h"
#include "userinfo.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QMutex>
#include <QSettings>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

namespace {

const char *const kUserDataQuery = "SELECT SavePassword, CatalogNumber, Password, ServerIp, app_token FROM user_data";
const char *const kPinGroup = "PBXCertificatePins";

// The link's own connection to the user's database: the thread's connection to
// <app data>/<catalog number>/memory.db, as every other holder of a handle opens it.
bool openLinkDatabase(QSqlDatabase &db, QString userId)
{
    if (db.isOpen())
        return true;
    const QString name = QStringLiteral("myConnection_%1")
                             .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()), 0, 16);
    if (QSqlDatabase::contains(name)) {
        db = QSqlDatabase::database(name, false);
    } else {
        if (userId == QLatin1String("##NO_ID##"))
            userId = UserInfo::catalogNumber();
        if (userId.isEmpty())
            return false;
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + userId;
        QDir().mkpath(folder);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        db.setDatabaseName(folder + QStringLiteral("/memory.db"));
    }
    return db.open();
}

QString fingerprintOf(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

QString pinKey(const QString &host, int port)
{
    return QStringLiteral("%1_%2").arg(host).arg(port);
}

bool isAllowedWithSelfSigned(QSslError::SslError error)
{
    switch (error) {
    case QSslError::HostNameMismatch:
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
        return true;
    default:
        return false;
    }
}

} // namespace

PBXConnect::PBXConnect(QObject *parent)
    : QObject(parent)
    , m_wdTestTimer(new QTimer(this))
    , m_reconnectTimer(new QTimer(this))
    , m_noAnswerTimer(new QTimer(this))
    , m_loginTimer(new QTimer(this))
    , m_greetingRetryTimer(new QTimer(this))
    , m_wdOkTimer(new QTimer(this))
{
    setIntervals(Intervals());
    qDebug() << "PBXConnect : constructor";
    connect(m_wdTestTimer, &QTimer::timeout, this, &PBXConnect::sendWDTest);
    connect(m_wdOkTimer, &QTimer::timeout, this, &PBXConnect::wdOKTimerAtEnd);
}

PBXConnect::~PBXConnect()
{
    const bool tcpOpen = m_tcpSocket && m_tcpSocket->isOpen();
    const bool wsValid = m_webSocket && m_webSocket->isValid();
    if (tcpOpen || wsValid) {
        LogTagWriter writer;
        const QByteArray logout = writer.writeLogout(m_manager ? m_manager->getNewCId() : 1);
        {
            QMutexLocker locker(m_socketMutex);
            if (tcpOpen) {
                m_tcpSocket->write(logout);
                m_tcpSocket->flush();
            } else {
                m_webSocket->sendBinaryMessage(logout);
                m_webSocket->flush();
            }
        }
        emit writeToLogger(QString::fromUtf8(logout), true);
    }
    if (m_tcpSocket) {
        m_tcpSocket->disconnect(this);
        m_tcpSocket->close();
    }
    if (m_webSocket) {
        m_webSocket->disconnect(this);
        if (wsValid)
            m_webSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
    if (m_db.isOpen()) {
        const QString name = m_db.connectionName();
        m_db.commit();
        m_db.close();
        qDebug() << "PBXConnect::~PBXConnect" << "Proba zamykania polaczenia do bazy...";
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    delete m_tcpSocket;
    delete m_webSocket;
}

void PBXConnect::setupThread(QThread *thread, REQ_ANS_Manager *manager, QMutex *socketMutex)
{
    m_manager = manager;
    m_socketMutex = socketMutex;
    connect(thread, &QThread::started, this, &PBXConnect::startPBXConnect);
}

void PBXConnect::setIntervals(const Intervals &intervals)
{
    m_intervals = intervals;
    m_wdTestTimer->setInterval(intervals.wdTest);
    m_reconnectTimer->setInterval(intervals.reconnect);
    m_noAnswerTimer->setInterval(intervals.noAnswer);
    m_loginTimer->setInterval(intervals.login);
    m_greetingRetryTimer->setInterval(intervals.greetingRetry);
    m_wdOkTimer->setInterval(intervals.wdOk);
}

QString PBXConnect::pinnedCertificate(const QString &host, int port)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kPinGroup));
    return settings.value(pinKey(host, port)).toString();
}

void PBXConnect::setPinnedCertificate(const QString &host, int port, const QString &fingerprint)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kPinGroup));
    if (fingerprint.isEmpty())
        settings.remove(pinKey(host, port));
    else
        settings.setValue(pinKey(host, port), fingerprint);
    settings.sync();
}

void PBXConnect::startPBXConnect()
{
    if (!m_tcpSocket)
        m_tcpSocket = new QTcpSocket();
    if (!m_webSocket)
        m_webSocket = new QWebSocket();

    connect(m_webSocket, &QWebSocket::connected, this, &PBXConnect::onWebSocketConnected);
    connect(m_webSocket, &QWebSocket::disconnected, this, &PBXConnect::onWebSocketDisconnected);
    connect(m_webSocket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &PBXConnect::onWebSocketError);
    connect(m_webSocket, &QWebSocket::sslErrors, this, &PBXConnect::onWebSocketSslError,
            Qt::DirectConnection);
    connect(m_tcpSocket, &QTcpSocket::connected, this, &PBXConnect::connected, Qt::QueuedConnection);
    connect(m_tcpSocket, &QTcpSocket::disconnected, this, &PBXConnect::disconnected, Qt::QueuedConnection);
    connect(this, &PBXConnect::errorWhileConnectingToSocket, this, &PBXConnect::tryToConnect);
    connect(this, &PBXConnect::disconectedWithPBX, this, &PBXConnect::tryToConnect);

    connect(m_reconnectTimer, &QTimer::timeout, this, &PBXConnect::initConnection);
    connect(m_noAnswerTimer, &QTimer::timeout, this, &PBXConnect::initConnection);
    connect(m_noAnswerTimer, &QTimer::timeout, this, &PBXConnect::connectedButNoResponse);
    connect(m_loginTimer, &QTimer::timeout, this, &PBXConnect::initConnection);
    connect(m_loginTimer, &QTimer::timeout, this, &PBXConnect::wrongLoginOrPass);
    connect(m_greetingRetryTimer, &QTimer::timeout, this, &PBXConnect::connected);
    connect(m_wdOkTimer, &QTimer::timeout, this, &PBXConnect::initConnection);
}

void PBXConnect::stopLoginTimers()
{
    m_reconnectTimer->stop();
    m_noAnswerTimer->stop();
    m_loginTimer->stop();
}

bool PBXConnect::loadConnectionData()
{
    QSqlQuery query(m_db);
    if (!query.exec(QLatin1String(kUserDataQuery))) {
        qWarning() << "PBXConnect::initConnection" << query.lastQuery() << query.lastError().text();
        return false;
    }
    if (!query.next()) {
        qDebug() << "No data for 'SELECT SavePassword, CatalogNumber, Password, ServerIp, app_token FROM "
                    "user_data'";
        return false;
    }
    m_login = query.value(1).toString().toUtf8();
    const QString serverIp = query.value(3).toString().trimmed();
    const int colon = serverIp.indexOf(QLatin1Char(':'));
    const int defaultPort = AppGlobals::isEncryptedXml() ? SecurePort : PlainPort;
    if (colon < 0) {
        m_host = serverIp;
        m_port = defaultPort;
    } else {
        m_host = serverIp.left(colon);
        bool ok = false;
        m_port = serverIp.mid(colon + 1).toInt(&ok);
        if (!ok || m_port <= 0 || m_port > 65535) {
            qWarning() << "PBXConnect::initConnection : invalid port in server address, using" << defaultPort;
            m_port = defaultPort;
        }
    }
    m_appToken = query.value(4).toString();
    PBXInfo::setAddress(m_host);
    PBXInfo::setPort(QString::number(m_port));
    qDebug() << "LOGIN:" << m_login << m_host << "save pass:" << query.value(0).toInt();
    if (query.value(0).toInt() == 1) {
        m_savePassword = true;
        m_password = query.value(2).toString().toUtf8();
    } else {
        m_savePassword = false;
    }
    return true;
}

void PBXConnect::initConnection()
{
    qDebug() << "void PBXConnect::initConnection()";
    stopLoginTimers();
    m_wdOkTimer->stop();
    m_greetingRetryTimer->stop();
    m_savePassword = false;
    m_endRowHandled = false;
    m_statusREQSent = false;

    if (!m_db.isOpen()) {
        if (openLinkDatabase(m_db, m_dbConnectionName.isEmpty() ? QStringLiteral("##NO_ID##") : m_dbConnectionName))
            qDebug() << "PBXConnect::initConnection() : DB opened";
        else
            qWarning() << "PBXConnect::initConnection() : DB failed to open!";
    }
    if (m_db.isOpen())
        loadConnectionData();

    if (m_host.isEmpty())
        return;
    if (!m_tcpSocket || !m_webSocket) {
        qWarning() << "PBXConnect::initConnection : link not started";
        return;
    }

    emit tryingToConnect();
    if (!m_savePassword && m_db.isOpen()) {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("UPDATE user_data SET Password = NULL WHERE id = 1;")))
            qWarning() << "PBXConnect::initConnection" << "ERROR sql query:" << query.lastQuery()
                       << query.lastError().text();
    }
    emit writeToLogger(QStringLiteral("Laczenie ... "), true);

    m_secure = AppGlobals::isEncryptedXml();
    m_presentedFingerprint.clear();
    QMutexLocker locker(m_socketMutex);
    {
        // a connection we close ourselves is not a lost link
        const QSignalBlocker blockWs(m_webSocket);
        const QSignalBlocker blockTcp(m_tcpSocket);
        m_webSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        m_webSocket->abort();
        m_tcpSocket->abort();
        m_tcpSocket->close();
    }
    if (m_secure) {
        const QUrl url(QStringLiteral("wss://%1:%2/XML").arg(m_host).arg(m_port));
        m_webSocket->open(url);
        qDebug() << "PBXConnect::initConnection" << "Polaczenie szyfrowane na adres:" << url.toString();
        return;
    }
    m_tcpSocket->connectToHost(m_host, static_cast<quint16>(m_port), QIODevice::ReadWrite,
                               QAbstractSocket::AnyIPProtocol);
    qDebug() << "PBXConnect::initConnection" << "Polaczenie NIESZYFROWANE na adres:" << m_host << m_port;
    if (!m_tcpSocket->waitForConnected(m_intervals.connectWait)) {
        emit writeToLogger(QStringLiteral("PBXConnect::initConnection : Error : ") + m_tcpSocket->errorString(),
                           true);
        emit errorWhileConnectingToSocket();
    }
}

void PBXConnect::initConnectionNoSavePass(const QString &password)
{
    qDebug() << "void PBXConnect::initConnectionNoSavePass()";
    m_password = password.toUtf8();
    initConnection();
}

void PBXConnect::connected()
{
    stopLoginTimers();
    m_greetingRetryTimer->stop();
    emit connectedToSocket();
    emit writeToLogger(QStringLiteral("Udalo sie połączyc z centralą"), true);
    StreamTagWriter writer;
    writeToSocket(writer.writeGet());
    m_noAnswerTimer->start(m_intervals.noAnswer);
}

void PBXConnect::reConnectIfError()
{
    qDebug() << "TCP connected but PBX not connected, will try again after 5s...";
    m_greetingRetryTimer->start(m_intervals.greetingRetry);
}

void PBXConnect::tryToConnect()
{
    m_wdTestTimer->stop();
    m_noAnswerTimer->stop();
    m_loginTimer->stop();
    m_reconnectTimer->start(m_intervals.reconnect);
}

void PBXConnect::disconnected()
{
    const QString error = m_tcpSocket ? m_tcpSocket->errorString() : QString();
    emit disconectedWithPBX();
    emit writeToLogger(QStringLiteral("Rozłączenie socketu TCP (przyszło od socketu).error:") + error, true);
    qDebug() << "Rozlaczenie socketu TCP (przyszło od socketu). error:" << error;
}

void PBXConnect::onWebSocketConnected()
{
    qDebug() << "PBXConnect::onWebSocketConnected" << "WebSocket connected!";
    if (AppGlobals::acceptSelfSignedCertificate() && !m_presentedFingerprint.isEmpty()
        && pinnedCertificate(m_host, m_port).isEmpty()) {
        setPinnedCertificate(m_host, m_port, m_presentedFingerprint);
        qDebug() << "PBXConnect::onWebSocketConnected : certificate of" << m_host << m_port
                 << "pinned, SHA-256" << m_presentedFingerprint;
    }
    connected();
}

void PBXConnect::onWebSocketDisconnected()
{
    const QString reason = m_webSocket->closeReason();
    const QString error = m_webSocket->errorString();
    emit disconectedWithPBX();
    emit writeToLogger(QStringLiteral("Rozlaczenie WebSocketu. Powod:") + reason + QStringLiteral(" error:") + error,
                       true);
    qDebug() << "PBXConnect::onWebSocketDisconnected" << "Rozlaczenie WebSocketu. Powod:" << reason << " error:"
             << error;
}

void PBXConnect::onWebSocketError(QAbstractSocket::SocketError error)
{
    qDebug() << "PBXConnect::onWebSocketError" << "WebSocket blad polaczenia! error:" << error;
    m_greetingRetryTimer->start(m_intervals.greetingRetry);
}

void PBXConnect::onWebSocketSslError(const QList<QSslError> &errors)
{
    // The certificate the errors are about: the peer's own one where an error names it.
    QSslCertificate presented;
    for (const QSslError &e : errors) {
        if (!e.certificate().isNull()
            && (presented.isNull() || e.error() == QSslError::HostNameMismatch
                || e.error() == QSslError::SelfSignedCertificate)) {
            presented = e.certificate();
        }
    }
    m_presentedFingerprint = presented.isNull() ? QString() : fingerprintOf(presented);

    // Without the self-signed setting the certificate must verify, host name included. With it,
    // the trust errors of a self-signed certificate are accepted for the certificate pinned for
    // this PBX (or the first one seen), never a changed one and never an expired one.
    bool ignore = AppGlobals::acceptSelfSignedCertificate() && !errors.isEmpty();
    for (const QSslError &e : errors) {
        if (!ignore)
            break;
        ignore = isAllowedWithSelfSigned(e.error());
    }
    if (ignore) {
        const QString pinned = pinnedCertificate(m_host, m_port);
        if (!pinned.isEmpty() && pinned != m_presentedFingerprint) {
            const QString reason = QStringLiteral("certificate of %1:%2 changed (SHA-256 %3, pinned %4); "
                                                  "connection refused")
                                       .arg(m_host)
                                       .arg(m_port)
                                       .arg(m_presentedFingerprint, pinned);
            qWarning().noquote() << "PBXConnect::onWebSocketSslError" << reason;
            emit writeToLogger(reason, true);
            emit certificateRefused(reason);
            ignore = false;
        }
    }
    if (ignore) {
        m_webSocket->ignoreSslErrors();
        return;
    }
    for (int i = 0; i < errors.size(); ++i)
        qWarning() << "webSocket ssl errors i:" << i << " ssl err=" << errors.at(i).errorString()
                   << errors.at(i).error();
}

void PBXConnect::dropLink()
{
    const bool tcpOpen = m_tcpSocket && m_tcpSocket->isOpen();
    const bool wsValid = m_webSocket && m_webSocket->isValid();
    if (!tcpOpen && !wsValid)
        return;
    endConnection();
    {
        QMutexLocker locker(m_socketMutex);
        if (m_tcpSocket->isOpen()) {
            m_tcpSocket->disconnectFromHost();
            if (m_tcpSocket->state() != QAbstractSocket::UnconnectedState)
                m_tcpSocket->waitForDisconnected(m_intervals.connectWait);
            m_tcpSocket->abort();
            m_tcpSocket->close();
        } else {
            m_webSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        }
    }
    emit writeToLogger(QStringLiteral("Rozłączono ... "), true);
    emit writeToLogger(QStringLiteral("<---------------- **************  ---------------->"), true);
    if (m_manager)
        m_manager->resetManager();
    m_savePassword = false;
    m_endRowHandled = false;
    m_statusREQSent = false;
    m_login.clear();
    m_password.clear();
    m_host.clear();
}

void PBXConnect::disconnectPBX()
{
    dropLink();
    emit disconnectedPBX();
}

void PBXConnect::endConnection()
{
    m_wdTestTimer->stop();
    stopLoginTimers();
    m_greetingRetryTimer->stop();
    m_wdOkTimer->stop();
    LogTagWriter writer;
    writeToSocket(writer.writeLogout(m_manager ? m_manager->getNewCId() : 1));
}

void PBXConnect::sendWDTest()
{
    StreamTagWriter writer;
    const QByteArray probe = writer.writeWDTest();
    {
        QMutexLocker locker(m_socketMutex);
        m_wdTestSent = true;
        sendBytes(probe);
    }
    emit writeToLogger(QStringLiteral("request: <* <--WDTest *>"), true);
    m_wdTestTimer->stop();
    m_wdOkTimer->start(m_intervals.wdOk);
}

void PBXConnect::startWatchdog()
{
    stopLoginTimers();
    m_wdTestTimer->stop();
    m_wdOkTimer->stop();
    m_wdTestSent = false;
    if (AppGlobals::isWatchdogDisabled())
        return;
    m_wdTestTimer->start(m_intervals.wdTest);
}

void PBXConnect::restartWDTestTimer()
{
    m_wdTestTimer->stop();
    m_wdOkTimer->stop();
    m_wdTestSent = false;
    m_wdTestTimer->start(m_intervals.wdTest);
}

void PBXConnect::readingFrameFinishedReceived()
{
    if (m_wdTestSent)
        m_wdOkTimer->start(m_intervals.wdOk);
}

void PBXConnect::wdOKTimerStart()
{
    readingFrameFinishedReceived();
}

void PBXConnect::stopWDTestTimer()
{
    m_wdTestTimer->stop();
}

void PBXConnect::wdOKTimerStop()
{
    m_wdOkTimer->stop();
}

void PBXConnect::wdOKTimerAtEnd()
{
    qDebug() << "PBXConnect::wdOKTimerAtEnd" << "WDOG TIMEOUT rozłączam z centralą.";
    emit writeToLogger(QStringLiteral("WDOG TIMEOUT rozłączam z centralą."), true);
    emit wdOKTimerTimeout();
    emit disconectedWithPBX();
    m_wdOkTimer->stop();
}

void PBXConnect::clearOldDBConnection(const QString &name)
{
    m_wdTestTimer->stop();
    stopLoginTimers();
    m_wdOkTimer->stop();
    dropLink();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase(name);
    emit cleared(1);
}

void PBXConnect::resetOldConnection(const QString &name)
{
    m_wdTestTimer->stop();
    stopLoginTimers();
    m_wdOkTimer->stop();
    connectToDatabase(name);
    m_dbConnectionName = name;
    dropLink();
    emit restarted(1);
}

bool PBXConnect::connectToDatabase(const QString &name)
{
    qDebug() << "PBXConnect::connectToDatabase() : id =" << name;
    const bool ok = openLinkDatabase(m_db, name);
    if (!ok)
        emit errorWhileConnectingToDB();
    return ok;
}

void PBXConnect::sendBytes(const QByteArray &bytes)
{
    if (m_secure) {
        if (m_webSocket)
            m_webSocket->sendBinaryMessage(bytes);
    } else if (m_tcpSocket) {
        m_tcpSocket->write(bytes);
    }
}

void PBXConnect::writeToSocket(const QByteArray &document)
{
    {
        QMutexLocker locker(m_socketMutex);
        sendBytes(document);
    }
    const QTextCodec *codec = QTextCodec::codecForName(PBXInfo::codePage().toUtf8());
    emit writeToLogger(codec ? codec->toUnicode(document) : QString::fromUtf8(document), true);
}

void PBXConnect::deleteTimers()
{
    // Timers can only be stopped in their own thread; the controller calls this from the GUI
    // thread at exit, while the Connection Thread still runs.
    if (QThread::currentThread() != thread() && thread() && thread()->isRunning()) {
        QMetaObject::invokeMethod(this, &PBXConnect::deleteTimers, Qt::BlockingQueuedConnection);
        return;
    }
    // Stopped and cut off from the link rather than deleted: a request slot still queued
    // behind this call may touch them, and they go with the link object.
    for (QTimer *timer : {m_wdTestTimer, m_reconnectTimer, m_noAnswerTimer, m_loginTimer, m_greetingRetryTimer,
                          m_wdOkTimer}) {
        timer->disconnect(this);
        if (QThread::currentThread() == thread())
            timer->stop();
    }
}
