#include "pbxconnect.h"

#include "appglobals.h"
#include "logtagwriter.h"
#include "pbxinfo.h"
#include "req_ans_manager.h"
#include "streamtagwriter.h"
// Log
#include "rsaencryptor.h"
// Sync
#include "contacts.h"
#include "group_names.h"
#include "phones.h"
#include "synctagwriter.h"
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
    m_encryptor = new RsaEncryptor;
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
    delete m_encryptor;
}

void PBXConnect::setupThread(QThread *thread, REQ_ANS_Manager *manager, QMutex *socketMutex)
{
    m_manager = manager;
    m_socketMutex = socketMutex;
    connect(thread, &QThread::started, this, &PBXConnect::startPBXConnect);
    if (manager)
        connect(manager, &REQ_ANS_Manager::REQ_ANS_Received, this, &PBXConnect::onRequestAnswered,
                Qt::QueuedConnection);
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

// ---- Log module requests ----

void PBXConnect::getSalt()
{
    stopLoginTimers();
    LogTagWriter writer;
    writeToSocket(writer.writeGetSalt_REQ(m_manager->getNewCId(), m_login));
    m_loginTimer->start(m_intervals.login);
}

bool PBXConnect::encryptOrReport(QByteArray &pass, const QByteArray &salt, bool forNewPass, QByteArray &out)
{
    out = generateCryptedFromSalt(pass, salt, forNewPass);
    if (!out.isEmpty()) {
        m_encryptionFailureShown = false;
        return true;
    }
    // Without a usable PBX key no login can work: send nothing rather than an empty password,
    // and do not let the login deadline report it as a wrong password.
    m_loginTimer->stop();
    const QString reason = QStringLiteral("the login data could not be encrypted with the PBX key");
    qCritical() << "PBXConnect::loginUsingSaltedPass" << reason << "- nothing sent";
    emit writeToLogger(QStringLiteral("PBXConnect::loginUsingSaltedPass : ") + reason, true);
    if (!m_encryptionFailureShown) {
        m_encryptionFailureShown = true;
        emit loginEncryptionFailed(reason);
    }
    return false;
}

void PBXConnect::loginUsingSaltedPass(const QByteArray &salt)
{
    if (m_newPassword.isEmpty()) {
        QByteArray encrypted;
        if (!encryptOrReport(m_password, salt, false, encrypted))
            return;
        LogTagWriter writer;
        writeToSocket(writer.writeMakeLogSalted(m_manager->getNewCId(), m_login, encrypted, m_appToken));
        qDebug() << "! ! ! ! ! PBXConnect::loginUsingSaltedPass : end " << QTime::currentTime();
        return;
    }
    QByteArray newPass = m_newPassword.toUtf8();
    QByteArray newEncrypted;
    QByteArray oldEncrypted;
    if (!encryptOrReport(newPass, salt, true, newEncrypted) || !encryptOrReport(m_password, salt, true, oldEncrypted))
        return;
    const uint cId = m_manager->getNewCId(TypeOfREQ::ChangePass_confirm);
    LogTagWriter writer;
    writeToSocket(writer.writeChangePass_REQ(cId, newEncrypted, oldEncrypted));
    qDebug() << "! ! ! ! ! PBXConnect::loginUsingSaltedPass : ChangePass_REQ(cid:" << cId << ") time:"
             << QTime::currentTime();
    m_changePassCId = cId;
    m_changedPassword = m_newPassword;
    m_newPassword.clear();
}

QByteArray PBXConnect::generateCryptedFromSalt(QByteArray &pass, const QByteArray &salt, bool forNewPass)
{
    return m_encryptor->encryptLoginData(pass, salt, forNewPass);
}

void PBXConnect::newPasswordSet(const QString &newPass)
{
    qDebug() << "PBXConnect::newPasswordSet" << "Będę zmieniał hasło po wymuszeniu z centrali.";
    m_newPassword = newPass;
    UserInfo::setPendingNewPassword(newPass);
    getSalt();
}

void PBXConnect::onRequestAnswered(const QString &REQType, int cId, int isError)
{
    if (m_changePassCId == 0 || uint(cId) != m_changePassCId
        || REQType != typeOfREQName(TypeOfREQ::ChangePass_confirm))
        return;
    m_changePassCId = 0;
    const QString changed = m_changedPassword;
    m_changedPassword.clear();
    if (isError != 0) {
        qDebug() << "PBXConnect::onRequestAnswered" << "the PBX refused the new password";
        return;
    }
    // the old password no longer opens the session: log in again at once with the new one
    qDebug() << "PBXConnect::onRequestAnswered" << "password changed, logging in again";
    m_password = changed.toUtf8();
    UserInfo::setPassword(changed);
    getSalt();
}

void PBXConnect::getPermisions()
{
    stopLoginTimers();
    SyncTagWriter syncWriter;
    writeToSocket(syncWriter.writeGetPermission_REQ_Book(m_manager->getNewCId()));
    LogTagWriter logWriter;
    writeToSocket(logWriter.writeGetTermType_REQ(m_manager->getNewCId()));
    emit updateViews();
    const QByteArray marker = storedMarker("SELECT LastBookMarker FROM user_data", "PBXConnect::getPermisions");
    SyncTagWriter bookWriter;
    writeToSocket(bookWriter.writeSync_REQ_Book(m_manager->getNewCId(), marker, m_syncLimit));
    emit writeToLogger(QStringLiteral("sent request for data with last marker ") + QString::fromLatin1(marker), true);
    sendVoipEnableREQ(UserInfo::isVoipAvailable());
    startWatchdog();
}

void PBXConnect::sendVoipEnableREQ(bool enable)
{
    LogTagWriter writer;
    writeToSocket(writer.writeSetVoIPMode_REQ(m_manager->getNewCId(), enable));
}

void PBXConnect::onGetWebToken()
{
    LogTagWriter writer;
    writeToSocket(writer.writeGetWebToken_REQ(m_manager->getNewCId()));
}

void PBXConnect::onFileSvAqured()
{
    LogTagWriter writer;
    writeToSocket(writer.writeGetFileSvToken_REQ(m_manager->getNewCId()));
}

// ---- Sync module requests ----

QByteArray PBXConnect::storedMarker(const char *statement, const char *head)
{
    QSqlQuery query(m_db);
    if (!query.exec(QLatin1String(statement))) {
        qWarning() << head << query.lastQuery() << query.lastError().text();
        return QByteArray();
    }
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

void PBXConnect::sendSync_REQ(const QString &marker)
{
    emit writeToLogger(QStringLiteral("sending request for more data with a new marker book"), true);
    if (marker.isEmpty()) {
        sendSync_REQ();
        return;
    }
    SyncTagWriter writer;
    const QByteArray document = writer.writeSync_REQ_Book(m_manager->getNewCId(), marker.toUtf8(), m_syncLimit);
    writeToSocket(document);
    if (!AppGlobals::isSyncInProgress())
        qDebug() << "PBXConnect::sendSync_REQ" << "request: " << document;
}

void PBXConnect::sendSync_REQ()
{
    const QByteArray marker = storedMarker("SELECT LastBookMarker FROM user_data", "PBXConnect::sendSync_REQ");
    emit writeToLogger(QStringLiteral("sending request for more data with a latest marker book"), true);
    SyncTagWriter writer;
    const QByteArray document = writer.writeSync_REQ_Book(m_manager->getNewCId(), marker, m_syncLimit);
    writeToSocket(document);
    if (!AppGlobals::isSyncInProgress())
        qDebug() << "PBXConnect::sendSync_REQ" << "request: " << document;
}

void PBXConnect::sendHistoryCallSync_REQ(const QString &marker)
{
    emit writeToLogger(QStringLiteral("sending request for more data with a new marker Call"), true);
    if (marker.isEmpty()) {
        sendHistoryCallSync_REQ();
        return;
    }
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryCallUpdates(m_manager->getNewCId(), marker, m_syncLimit));
}

void PBXConnect::sendHistoryCallSync_REQ()
{
    const QByteArray marker =
        storedMarker("SELECT lastHistoryMarker FROM user_data", "PBXConnect::sendHistoryCallSync_REQ");
    qDebug() << "PBXConnect::sendHistoryCallSync_REQ" << "sendHistoryCallSync_REQ() lastMarker " << marker;
    emit writeToLogger(QStringLiteral("sending request for data with a db marker Call"), true);
    SyncTagWriter writer;
    const QByteArray document = writer.writeSync_REQ_HistoryCall(m_manager->getNewCId(), marker, m_syncLimit);
    writeToSocket(document);
    if (!AppGlobals::isSyncInProgress())
        qDebug() << "PBXConnect::sendHistoryCallSync_REQ" << "request: " << document;
}

void PBXConnect::sendHistoryMsgSync_REQ(const QString &marker)
{
    emit writeToLogger(QStringLiteral("sending request for more data with a new marker Msg"), true);
    if (marker.isEmpty()) {
        sendHistoryMsgSync_REQ();
        return;
    }
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryMsg(m_manager->getNewCId(), marker, m_syncLimit));
}

void PBXConnect::sendHistoryMsgSync_REQ()
{
    emit writeToLogger(QStringLiteral("sending request for data with a db marker Msg "), true);
    const QString marker = selectLastHistoryMsgMarker();
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryMsg(m_manager->getNewCId(), marker, m_syncLimit));
}

QString PBXConnect::selectLastHistoryMsgMarker()
{
    QSqlQuery query(m_db);
    if (query.exec(QStringLiteral("SELECT lastHistMsgMarker FROM user_data WHERE id = 1;"))) {
        if (query.next()) {
            qDebug() << "PBXConnect::selectLastHistoryMsgMarker" << query.lastQuery();
            return query.value(0).toString();
        }
        qDebug() << "PBXConnect::selectLastHistoryMsgMarker"
                 << "No data for 'SELECT lastHistMsgMarker FROM user_data where id = 1'";
        return QString();
    }
    qWarning() << "PBXConnect::selectLastHistoryMsgMarker" << query.lastQuery() << query.lastError().text();
    QSqlQuery alter(m_db);
    if (alter.prepare(QStringLiteral("ALTER TABLE user_data ADD lastHistMsgMarker TEXT DEFAULT 0;")) && alter.exec())
        qDebug() << "PBXConnect::selectLastHistoryMsgMarker" << "Adding lastHistMsgMarker to table user_data";
    else
        qWarning() << "PBXConnect::selectLastHistoryMsgMarker" << alter.lastQuery() << alter.lastError().text();
    return QString();
}

void PBXConnect::getHistoryCallUpdates(const QString &marker)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryCallUpdates(m_manager->getNewCId(), marker, m_syncLimit));
}

void PBXConnect::getHistoryCallUpdatesNoMarker()
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryCallNoMarker(m_manager->getNewCId(), m_syncLimit));
    emit writeToLogger(QStringLiteral("sent request for history with no marker "), true);
}

void PBXConnect::endRowSignalReceived()
{
    qDebug() << "PBXConnect::endRowSignalReceived"
             << " <> <> <> endRowSignalReceived (synchro statusów powinno nastąpić) ; statusREQSent = "
             << m_statusREQSent;
    if (m_endRowHandled)
        return;
    m_statusREQSent = true;

    // registrations of the Status, SMS and Service modules go here, in that order

    SyncTagWriter writer;
    QList<QByteArray> registrations;
    if (PBXInfo::isXmlVersion36()) {
        registrations << writer.writeRegister_REQ_Book(m_manager->getNewCId());
        registrations << writer.writeRegister_REQ_HistoryCall(m_manager->getNewCId());
        registrations << writer.writeRegister_REQ_HistoryMsg(m_manager->getNewCId());
    } else {
        registrations << writer.writeAutoChange_REQ_Book(m_manager->getNewCId());
        registrations << writer.writeAutoChange_REQ_HistoryCall(m_manager->getNewCId());
    }
    for (const QByteArray &document : qAsConst(registrations)) {
        qDebug() << "PBXConnect::endRowSignalReceived" << " <> <> <> " << document;
        writeToSocket(document);
    }

    // the Calls module's registration and the refresh of the own status go here

    sendHistoryCallSync_REQ();
    if (PBXInfo::isXmlVersion36())
        sendHistoryMsgSync_REQ();
    m_statusREQSent = false;
    m_endRowHandled = true;
}

void PBXConnect::addNewSubscriberToPBX(Contacts *contact)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_AddRowContact(m_manager->getNewCId(), contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

void PBXConnect::updateSubscriberInPBX(Contacts *contact)
{
    SyncTagWriter writer;
    if (contact->getCont_extno().isEmpty())
        writeToSocket(writer.writeSendChange_REQ_UpdateContact(m_manager->getNewCId(), contact));
    if (!contact->getCont_phones().isEmpty()) {
        const QByteArray added = writer.writeSendChange_REQ_AddFieldPhone(m_manager->getNewCId(),
                                                                          contact->getCont_phones(),
                                                                          contact->getCont_id());
        if (!added.isEmpty())
            writeToSocket(added);
    }
    if (!contact->getCont_phonesToRemove().isEmpty())
        writeToSocket(writer.writeSendChange_REQ_DelFieldPhone(m_manager->getNewCId(),
                                                               contact->getCont_phonesToRemove(),
                                                               contact->getCont_id()));
    qDeleteAll(contact->getCont_phones());
    qDeleteAll(contact->getCont_phonesToRemove());
    delete contact;
}

void PBXConnect::deleteSubscriberInPBX(Contacts *contact)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_DelRowContact(m_manager->getNewCId(), contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

void PBXConnect::addGroupIdToContact(Contacts *contact)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_AddFieldGroupId(m_manager->getNewCId(), contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

void PBXConnect::delGroupIdFormContact(Contacts *contact)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_DelFieldGroupId(m_manager->getNewCId(), contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

void PBXConnect::addNewGroupNamesGroup(QSharedPointer<Group_Names> group)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_AddRowGroup(m_manager->getNewCId(), group.data()));
}

void PBXConnect::updateGroupNamesGroup(QSharedPointer<Group_Names> group)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateGroup(m_manager->getNewCId(), group.data()));
}

void PBXConnect::deleteGroupNamesGroup(QSharedPointer<Group_Names> group)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_DelRowGroup(m_manager->getNewCId(), group.data()));
}

void PBXConnect::updateContactsFavoriteStatus(const QString &id, int current)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateContactFavourite(m_manager->getNewCId(), id, current));
}

void PBXConnect::updateGroupNamesFavoriteStatus(const QString &id, int current)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateGroupFavourite(m_manager->getNewCId(), id, current));
}

void PBXConnect::sendAllHistoryCallsAreRead()
{
    qDebug() << "PBXConnect::sendAllHistoryCallsAreRead() : clearing unread calls in PBX";
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateAllHistoryCall(m_manager->getNewCId()));
}

void PBXConnect::sendUpdateAllHistoryCallHId(int hId)
{
    sendUpdateAllHistoryCallHIdNumber(hId, QString());
}

void PBXConnect::sendUpdateAllHistoryCallNumber(const QString &number)
{
    sendUpdateAllHistoryCallHIdNumber(0, number);
}

void PBXConnect::sendUpdateAllHistoryCallHIdNumber(int hId, const QString &number)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateAllHistoryCallNumber(
        m_manager->getNewCId(TypeOfREQ::UPDATE_History), hId, number));
}

void PBXConnect::sendAllHistoryIsRead()
{
    sendUpdateAllHistoryMsgMIdNumber(0, QString());
}

void PBXConnect::sendUpdateAllHistoryMsgMId(int mId)
{
    sendUpdateAllHistoryMsgMIdNumber(mId, QString());
}

void PBXConnect::sendUpdateAllHistoryMsgNumber(const QString &number)
{
    sendUpdateAllHistoryMsgMIdNumber(0, number);
}

void PBXConnect::sendUpdateAllHistoryMsgMIdNumber(int mId, const QString &number)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateAllHistoryMsg(m_manager->getNewCId(TypeOfREQ::UPDATE_History),
                                                                 mId, number));
}

void PBXConnect::sendUpdateAllHistoryConferenceMsgMIdNumber(int mId, const QString &conferenceId,
                                                            const QString &numbers)
{
    const QString own = UserInfo::catalogNumber();
    for (QString part : numbers.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        if (part.startsWith(QLatin1Char('l')) || part.startsWith(QLatin1Char('L')))
            part.remove(0, 1);
        if (part == own)
            continue;
        sendUpdateAllHistoryMsgMIdNumber(mId, part + QLatin1Char('@') + conferenceId);
    }
}

void PBXConnect::sendUpdateReportDelivered(int mId)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateHistoryMsgDelivered(
        m_manager->getNewCId(TypeOfREQ::UPDATE_History), mId));
}
