#include "pbxconnect.h"
#include "stalldeadline.h"

#include <algorithm>

#include "accountsettings.h"
#include "appglobals.h"
#include "callstagwriter.h"
#include "conferencerequests.h"
#include "dbconnection.h"
#include "parktagwriter.h"
#include "logtagwriter.h"
#include "messageoutbox.h"
#include "pbxinfo.h"
#include "qcctagwriter.h"
#include "req_ans_manager.h"
#include "servicetagwriter.h"
#include "smstagwriter.h"
#include "statustagwriter.h"
#include "streamtagwriter.h"
#include "linkdatabase.h"
#include "linktransport.h"
#include "loginflow.h"
// Sync
#include "contacts.h"
#include "group_names.h"
#include "phones.h"
#include "synctagwriter.h"
#include "termtagwriter.h"
#include "userinfo.h"

#include <QDebug>
#include <QMutex>
#include <QTcpSocket>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

PBXConnect::PBXConnect(QObject *parent)
    : QObject(parent)
    , m_transport(new LinkTransport(this))
    , m_outbox(new MessageOutbox)
    , m_database(new LinkDatabase)
    , m_loginFlow(new LoginFlow(MaxLoginRetries))
    , m_conferences(new ConferenceRequests([this](const QByteArray &document) { return writeToSocket(document); }))
    , m_wdTestTimer(new QTimer(this))
    , m_reconnectTimer(new QTimer(this))
    , m_noAnswerTimer(new StallDeadline("the greeting's answer", this))
    , m_loginTimer(new StallDeadline("the login's answer", this))
    , m_greetingRetryTimer(new QTimer(this))
    , m_wdOkTimer(new StallDeadline("the watchdog's answer", this))
{
    setIntervals(Intervals());
    qDebug() << "PBXConnect : constructor";
    connect(m_transport, &LinkTransport::certificateRefused, this,
            [this](int problem, const QString &certificate, const QString &reason) {
                emit writeToLogger(reason, true);
                emit certificateRefused(problem, certificate);
            });
    connect(m_transport, &LinkTransport::handshakeTimedOut, this, &PBXConnect::onSecureHandshakeTimedOut);
    connect(m_wdTestTimer, &QTimer::timeout, this, &PBXConnect::sendWDTest);
    connect(m_wdOkTimer, &StallDeadline::passed, this, &PBXConnect::wdOKTimerAtEnd);
    // whatever else the link says of its state changes what the windows show: the next watchdog
    // answer is news again
    const auto answersNotShown = [this] { m_answersShown = false; };
    for (auto said : {&PBXConnect::tryingToConnect, &PBXConnect::connectedToSocket,
                      &PBXConnect::errorWhileConnectingToSocket, &PBXConnect::errorWhileConnectingToDB,
                      &PBXConnect::disconectedWithPBX, &PBXConnect::connectedButNoResponse,
                      &PBXConnect::wrongLoginOrPass, &PBXConnect::disconnectedPBX, &PBXConnect::wdOKTimerTimeout})
        connect(this, said, this, answersNotShown);
    connect(this, &PBXConnect::loginRefused, this, answersNotShown);
    connect(this, &PBXConnect::certificateRefused, this, answersNotShown);
    connect(this, &PBXConnect::loginEncryptionFailed, this, answersNotShown);
    connect(this, &PBXConnect::answerUnreadable, this, answersNotShown);
}

PBXConnect::~PBXConnect()
{
    if (m_transport->isOpen()) {
        LogTagWriter writer;
        const QByteArray logout = writer.writeLogout(m_manager ? m_manager->getNewCId() : 1);
        {
            QMutexLocker locker(m_socketMutex);
            m_transport->sayGoodbye(logout);
        }
        emit writeToLogger(QString::fromUtf8(logout), true);
    }
    m_transport->closeForExit(this);
    // the sockets and the database connection go with the helpers
}

void PBXConnect::setupThread(QThread *thread, REQ_ANS_Manager *manager, QMutex *socketMutex)
{
    m_manager = manager;
    m_conferences->setManager(manager);
    m_socketMutex = socketMutex;
    connect(thread, &QThread::started, this, &PBXConnect::startPBXConnect);
    if (manager) {
        // At once when the reader reports the answer in this thread: a drop of the link that the
        // socket reports next must not find the message still waiting.
        connect(manager, &REQ_ANS_Manager::REQ_ANS_Received, this, &PBXConnect::onRequestAnswered);
        connect(manager, &REQ_ANS_Manager::REQ_Expired, this, &PBXConnect::onRequestExpired,
                Qt::QueuedConnection);
    }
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

QTcpSocket *PBXConnect::getSocket() const
{
    return m_transport->tcpSocket();
}

QWebSocket *PBXConnect::getSocketEncrypted() const
{
    return m_transport->webSocket();
}

bool PBXConnect::isSecureLink() const
{
    return m_transport->isSecure();
}

void PBXConnect::startPBXConnect()
{
    m_transport->start();
    QWebSocket *webSocket = m_transport->webSocket();
    QTcpSocket *tcpSocket = m_transport->tcpSocket();
    connect(webSocket, &QWebSocket::connected, this, &PBXConnect::onWebSocketConnected);
    connect(webSocket, &QWebSocket::disconnected, this, &PBXConnect::onWebSocketDisconnected);
    connect(webSocket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &PBXConnect::onWebSocketError);
    connect(tcpSocket, &QTcpSocket::connected, this, &PBXConnect::connected, Qt::QueuedConnection);
    connect(tcpSocket, &QTcpSocket::disconnected, this, &PBXConnect::disconnected, Qt::QueuedConnection);
    connect(this, &PBXConnect::errorWhileConnectingToSocket, this, &PBXConnect::tryToConnect);
    connect(this, &PBXConnect::disconectedWithPBX, this, &PBXConnect::tryToConnect);

    connect(m_reconnectTimer, &QTimer::timeout, this, &PBXConnect::initConnection);
    connect(m_noAnswerTimer, &StallDeadline::passed, this,
            [this] { loginDeadlinePassed(&PBXConnect::connectedButNoResponse); });
    connect(m_loginTimer, &StallDeadline::passed, this, [this] { loginDeadlinePassed(&PBXConnect::wrongLoginOrPass); });
    connect(m_greetingRetryTimer, &QTimer::timeout, this, &PBXConnect::connected);
}

void PBXConnect::loginDeadlinePassed(void (PBXConnect::*said)())
{
    if (m_loginFlow->attemptMetUnreadable()) {
        {
            QMutexLocker locker(m_socketMutex);
            m_transport->closeQuietly();
        }
        connectionGone("link closed");
        emit disconectedWithPBX();
        return;
    }
    initConnection();
    emit (this->*said)();
}

void PBXConnect::unreadableDataRead()
{
    if (m_loginFlow->noteUnreadable())
        qWarning() << "PBXConnect::unreadableDataRead" << "the answer to the greeting or the login could not be read";
}

void PBXConnect::stopLoginTimers()
{
    m_reconnectTimer->stop();
    m_noAnswerTimer->stop();
    m_loginTimer->stop();
}

namespace {
// A store that cannot be read at all still leaves the account: the installation settings keep it
// beside the store, and the preferences hold the password in memory.
bool accountFromSettings(LinkDatabase::UserData &data)
{
    const AccountSettings account = AccountSettings::read();
    if (!account.isComplete() || account.login != UserInfo::catalogNumber())
        return false;
    qWarning() << "PBXConnect::loadConnectionData" << "the store gives no account: the settings' is used";
    data = LinkDatabase::UserData();
    data.catalogNumber = account.login;
    data.serverIp = account.address;
    data.savePassword = account.savePassword;
    return true;
}
} // namespace

bool PBXConnect::loadConnectionData()
{
    LinkDatabase::UserData data;
    if (!(m_database->isOpen() && m_database->readUserData(data)) && !accountFromSettings(data))
        return false;
    m_login = data.catalogNumber.toUtf8();
    LinkTransport::splitAddress(data.serverIp, AppGlobals::isEncryptedXml() ? SecurePort : PlainPort, m_host, m_port);
    m_appToken = data.appToken;
    PBXInfo::setAddress(m_host);
    PBXInfo::setPort(QString::number(m_port));
    qDebug() << "LOGIN:" << m_login << m_host << "save pass:" << int(data.savePassword);
    if (data.savePassword) {
        m_savePassword = true;
        // a remembered password lives in the desktop's secret store, not in user_data: the
        // preferences window holds it in memory once read from there
        const QString &stored = data.password;
        m_password = (stored.isEmpty() ? UserInfo::password() : stored).toUtf8();
    } else {
        m_savePassword = false;
        // The preferences clear the remembered flag when the secret store refuses the password,
        // an answer that may come between the user's connect and this read: the connection was
        // then asked for without a password handed over, and the one given in this run holds.
        if (m_password.isEmpty() && data.catalogNumber == UserInfo::catalogNumber())
            m_password = UserInfo::password().toUtf8();
    }
    return true;
}

void PBXConnect::initConnection()
{
    qDebug() << "void PBXConnect::initConnection()";
    stopLoginTimers();
    m_wdOkTimer->stop();
    // a probe of the connection closed here is answered on none: the frames of the next
    // connection's greeting and login must not hold a watchdog deadline over it
    m_wdTestSent = false;
    m_greetingRetryTimer->stop();
    m_savePassword = false;
    m_endRowHandled = false;
    m_statusREQSent = false;
    m_loginFlow->attemptStarts();
    if (m_loginFlow->waitsForUser()) {
        // the same data would be refused again: nothing until the user connects
        qDebug() << "PBXConnect::initConnection" << "waiting for the user to connect again";
        return;
    }

    if (!m_database->isOpen()) {
        if (m_database->open(m_dbConnectionName.isEmpty() ? DBConnection::noUserId : m_dbConnectionName))
            qDebug() << "PBXConnect::initConnection() : DB opened";
        else
            qWarning() << "PBXConnect::initConnection() : DB failed to open!";
    }
    loadConnectionData();

    if (m_host.isEmpty())
        return;
    if (!m_transport->isStarted()) {
        qWarning() << "PBXConnect::initConnection : link not started";
        return;
    }

    emit tryingToConnect();
    if (!m_savePassword)
        m_database->forgetPassword();
    emit writeToLogger(QStringLiteral("Laczenie ... "), true);

    m_transport->beginAttempt(AppGlobals::isEncryptedXml(), m_host, m_port);
    m_connectionAnnounced = false;
    m_loginFlow->setStep(LoginFlow::Step::None);
    // the connection closed here takes the answers still awaited on it along
    connectionGone("link closed");
    QMutexLocker locker(m_socketMutex);
    m_transport->closeQuietly();
    if (m_transport->isSecure()) {
        m_transport->openSecure(m_intervals.secureHandshake);
        return;
    }
    m_transport->openPlain();
    qDebug() << "PBXConnect::initConnection" << "Polaczenie NIESZYFROWANE na adres:" << m_host << m_port;
    QTcpSocket *tcpSocket = m_transport->tcpSocket();
    if (!tcpSocket->waitForConnected(m_intervals.connectWait)) {
        emit writeToLogger(QStringLiteral("PBXConnect::initConnection : Error : ") + tcpSocket->errorString(),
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

bool PBXConnect::linkIsUp() const
{
    return m_transport->isUp();
}

void PBXConnect::connected()
{
    stopLoginTimers();
    m_greetingRetryTimer->stop();
    if (!linkIsUp()) {
        // a greeting retry after the connection went: there is nobody to greet, and the link
        // must not be reported as connected
        qDebug() << "PBXConnect::connected" << "no connection to greet - connecting again later";
        tryToConnect();
        return;
    }
    m_connectionGone = false;
    m_loginFlow->setStep(LoginFlow::Step::Greeted);
    // a greeting repeated on the same connection (after a refused login) is no news
    if (!m_connectionAnnounced) {
        m_connectionAnnounced = true;
        emit connectedToSocket();
    }
    emit writeToLogger(QStringLiteral("Udalo sie połączyc z centralą"), true);
    StreamTagWriter writer;
    writeToSocket(writer.writeGet());
    m_noAnswerTimer->start(m_intervals.noAnswer);
}

void PBXConnect::reConnectIfError()
{
    if (!m_loginFlow->refusedMayRetry()) {
        stopUntilUserConnects("the login was refused again");
        emit loginRefused(false);
        return;
    }
    qDebug() << "TCP connected but PBX not connected, will try again after 5s...";
    emit loginRefused(true);
    m_greetingRetryTimer->start(m_intervals.greetingRetry);
}

void PBXConnect::stopUntilUserConnects(const char *why)
{
    qWarning() << "PBXConnect::stopUntilUserConnects" << why << "- no new attempt until the user connects";
    emit writeToLogger(QStringLiteral("PBXConnect : ") + QLatin1String(why)
                           + QStringLiteral(" - no new attempt until the user connects"),
                       true);
    m_loginFlow->stopForUser();
    dropLink();
}

void PBXConnect::tryToConnect()
{
    // a greeting retry of the connection that is gone (a secure one reports an error before its
    // end) would only put the next attempt off
    m_greetingRetryTimer->stop();
    m_wdTestTimer->stop();
    // the probe of the connection that is gone is answered on none: its deadline must not
    // report the link lost a second time while the next attempt waits
    m_wdOkTimer->stop();
    m_wdTestSent = false;
    m_noAnswerTimer->stop();
    m_loginTimer->stop();
    // Whatever answered there is no PBX this program can read (another service on the port, a
    // broken PBX): asking again every few seconds for ever helps nobody, so the waits grow.
    const int unreadableWait = m_loginFlow->waitAfterUnreadable(m_intervals.reconnect, m_intervals.unreadableLongest);
    if (unreadableWait > 0) {
        // the same end is reported more than once (the unreadable frame, then the closed socket)
        const bool told = m_reconnectTimer->isActive() && m_reconnectTimer->interval() == unreadableWait;
        m_reconnectTimer->start(unreadableWait);
        if (!told) {
            qWarning() << "PBXConnect::tryToConnect" << "answer unreadable" << m_loginFlow->unreadableAttempts()
                       << "times in a row - next attempt in" << unreadableWait << "ms";
            emit answerUnreadable(m_loginFlow->unreadableAttempts(), unreadableWait);
        }
        return;
    }
    m_reconnectTimer->start(m_intervals.reconnect);
}

void PBXConnect::disconnected()
{
    connectionGone("link lost");
    const QString error = m_transport->tcpSocket() ? m_transport->tcpSocket()->errorString() : QString();
    emit disconectedWithPBX();
    emit writeToLogger(QStringLiteral("Rozłączenie socketu TCP (przyszło od socketu).error:") + error, true);
    qDebug() << "Rozlaczenie socketu TCP (przyszło od socketu). error:" << error;
}

void PBXConnect::onWebSocketConnected()
{
    qDebug() << "PBXConnect::onWebSocketConnected" << "WebSocket connected!";
    m_transport->pinAcceptedCertificate();
    connected();
}

void PBXConnect::onWebSocketDisconnected()
{
    connectionGone("link lost");
    const QString reason = m_transport->webSocket()->closeReason();
    const QString error = m_transport->webSocket()->errorString();
    emit disconectedWithPBX();
    emit writeToLogger(QStringLiteral("Rozlaczenie WebSocketu. Powod:") + reason + QStringLiteral(" error:") + error,
                       true);
    qDebug() << "PBXConnect::onWebSocketDisconnected" << "Rozlaczenie WebSocketu. Powod:" << reason << " error:"
             << error;
}

void PBXConnect::onWebSocketError(QAbstractSocket::SocketError error)
{
    qDebug() << "PBXConnect::onWebSocketError" << "WebSocket blad polaczenia! error:" << error;
    if (linkIsUp()) {
        m_greetingRetryTimer->start(m_intervals.greetingRetry);
        return;
    }
    // the connection was not made: like a plain link that could not connect, a new attempt
    // follows; a refused certificate has been reported already
    if (m_transport->certificateWasRefused()) {
        tryToConnect();
        return;
    }
    emit writeToLogger(QStringLiteral("PBXConnect::initConnection : Error : ") + m_transport->webSocket()->errorString(),
                       true);
    emit errorWhileConnectingToSocket();
}

void PBXConnect::onSecureHandshakeTimedOut(const QString &reason)
{
    // a server that accepts and never answers, or never ends its answer: like a plain link that
    // could not connect in time, the attempt is given up and a new one follows
    {
        QMutexLocker locker(m_socketMutex);
        m_transport->closeQuietly();
    }
    emit writeToLogger(QStringLiteral("PBXConnect::initConnection : Error : ") + reason, true);
    emit errorWhileConnectingToSocket();
}

void PBXConnect::clearOldDBConnection(const QString &name)
{
    // the user connects (again): what stopped the link is over
    m_loginFlow->userConnects();
    m_wdTestTimer->stop();
    stopLoginTimers();
    m_wdOkTimer->stop();
    dropLink();
    m_database->release();
    // The link's connection is its thread's own: while it stays registered, the account's data
    // folder cannot be removed.
    DBConnection::removeThreadConnection();
    emit cleared(1);
}

void PBXConnect::resetOldConnection(const QString &name)
{
    m_loginFlow->userConnects();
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
    const bool ok = m_database->open(name);
    if (!ok)
        emit errorWhileConnectingToDB();
    return ok;
}

bool PBXConnect::sendBytes(const QByteArray &bytes)
{
    return m_transport->send(bytes);
}

bool PBXConnect::writeToSocket(const QByteArray &document)
{
    bool sent = false;
    {
        QMutexLocker locker(m_socketMutex);
        sent = sendBytes(document);
    }
    const QTextCodec *codec = QTextCodec::codecForName(PBXInfo::codePage().toUtf8());
    emit writeToLogger(codec ? codec->toUnicode(document) : QString::fromUtf8(document), true);
    return sent;
}

void PBXConnect::writeBookChange(TypeOfREQ kind, const QByteArray &document)
{
    if (writeToSocket(document))
        emit bookChangeWritten(typeOfREQName(kind));
    else
        emit bookChangeNotSent(typeOfREQName(kind));
}

void PBXConnect::failPendingMessages(const char *why)
{
    if (m_outbox->isEmpty())
        return;
    for (const QSharedPointer<Message> &message : m_outbox->takeAll()) {
        qWarning() << "PBXConnect::failPendingMessages :" << why << message->getSMSId();
        emit messageNotSent(message);
    }
}

void PBXConnect::onRequestExpired(const QString &REQType, int cId)
{
    if (REQType != typeOfREQName(TypeOfREQ::SMS_Send))
        return;
    const QSharedPointer<Message> message = m_outbox->take(static_cast<uint>(cId));
    if (!message)
        return;
    qWarning() << "PBXConnect::onRequestExpired : no answer to the message" << message->getSMSId();
    emit messageNotSent(message);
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
    const bool own = QThread::currentThread() == thread();
    for (QTimer *timer : {m_wdTestTimer, m_reconnectTimer, m_greetingRetryTimer}) {
        timer->disconnect(this);
        if (own)
            timer->stop();
    }
    for (StallDeadline *deadline : {m_noAnswerTimer, m_loginTimer, m_wdOkTimer}) {
        deadline->disconnect(this);
        if (own)
            deadline->stop();
    }
}

// ---- Log module requests ----

void PBXConnect::getSalt()
{
    if (!m_loginFlow->advance(LoginFlow::Step::SaltAsked, "PBXConnect::getSalt"))
        return;
    stopLoginTimers();
    LogTagWriter writer;
    writeToSocket(writer.writeGetSalt_REQ(m_manager->getNewCId(), m_login));
    m_loginTimer->start(m_intervals.login);
}

bool PBXConnect::encryptOrReport(QByteArray &pass, const QByteArray &salt, bool forNewPass, QByteArray &out)
{
    const LoginFlow::Encryption result = m_loginFlow->encrypt(pass, salt, forNewPass, out);
    if (result == LoginFlow::Encryption::Done)
        return true;
    if (result == LoginFlow::Encryption::SaltTooLong) {
        // the PBX's own salt leaves no room for any password: its answer counts as a refusal
        qWarning() << "PBXConnect::loginUsingSaltedPass" << "the PBX sent a salt of" << salt.size()
                   << "bytes, too long to encrypt - login refused";
        m_loginTimer->stop();
        reConnectIfError();
        return false;
    }
    const LoginDataProblem problem =
        result == LoginFlow::Encryption::PasswordTooLong ? PasswordTooLong : NoUsableKey;
    // Send nothing rather than an empty or cut password, and do not leave the link waiting
    // for an answer that cannot come: the user is told, and connects again.
    m_loginTimer->stop();
    qCritical() << "PBXConnect::loginUsingSaltedPass"
                << (problem == PasswordTooLong ? "the password is too long to encrypt for this PBX"
                                               : "the login data could not be encrypted with the PBX key")
                << "- nothing sent";
    emit loginEncryptionFailed(problem);
    stopUntilUserConnects(problem == PasswordTooLong ? "the password is too long for this PBX"
                                                     : "no usable PBX key");
    return false;
}

void PBXConnect::loginUsingSaltedPass(const QByteArray &salt)
{
    if (!m_loginFlow->advance(LoginFlow::Step::LoginSent, "PBXConnect::loginUsingSaltedPass"))
        return;
    if (m_loginFlow->newPassword().isEmpty()) {
        QByteArray encrypted;
        if (!encryptOrReport(m_password, salt, false, encrypted))
            return;
        LogTagWriter writer;
        writeToSocket(writer.writeMakeLogSalted(m_manager->getNewCId(), m_login, encrypted, m_appToken));
        qDebug() << "! ! ! ! ! PBXConnect::loginUsingSaltedPass : end " << QTime::currentTime();
        return;
    }
    QByteArray newPass = m_loginFlow->newPassword().toUtf8();
    QByteArray newEncrypted;
    QByteArray oldEncrypted;
    if (!encryptOrReport(newPass, salt, true, newEncrypted) || !encryptOrReport(m_password, salt, true, oldEncrypted))
        return;
    const uint cId = m_manager->getNewCId(TypeOfREQ::ChangePass_confirm);
    LogTagWriter writer;
    writeToSocket(writer.writeChangePass_REQ(cId, newEncrypted, oldEncrypted));
    qDebug() << "! ! ! ! ! PBXConnect::loginUsingSaltedPass : ChangePass_REQ(cid:" << cId << ") time:"
             << QTime::currentTime();
    m_loginFlow->changeSent(cId);
}

QByteArray PBXConnect::generateCryptedFromSalt(QByteArray &pass, const QByteArray &salt, bool forNewPass)
{
    return m_loginFlow->encryptLoginData(pass, salt, forNewPass);
}

void PBXConnect::newPasswordSet(const QString &newPass)
{
    qDebug() << "PBXConnect::newPasswordSet" << "Będę zmieniał hasło po wymuszeniu z centrali.";
    m_loginFlow->setNewPassword(newPass);
    UserInfo::setPendingNewPassword(newPass);
    getSalt();
}

void PBXConnect::onRequestAnswered(const QString &REQType, int cId, int isError)
{
    if (REQType == typeOfREQName(TypeOfREQ::SMS_Send)) {
        const QSharedPointer<Message> message = m_outbox->take(static_cast<uint>(cId));
        if (!message)
            return;
        if (isError != 0) {
            qWarning() << "PBXConnect::onRequestAnswered : the PBX refused the message" << message->getSMSId();
            emit messageNotSent(message);
        } else {
            emit messageAccepted(message);
        }
        return;
    }
    QString changed;
    if (REQType != typeOfREQName(TypeOfREQ::ChangePass_confirm)
        || !m_loginFlow->takeChangeAnswer(uint(cId), isError, changed))
        return;
    if (changed.isEmpty()) {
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
    if (!m_loginFlow->advance(LoginFlow::Step::Up, "PBXConnect::getPermisions"))
        return;
    stopLoginTimers();
    SyncTagWriter syncWriter;
    writeToSocket(syncWriter.writeGetPermission_REQ_Book(m_manager->getNewCId()));
    LogTagWriter logWriter;
    writeToSocket(logWriter.writeGetTermType_REQ(m_manager->getNewCId()));
    emit updateViews();
    if (m_database->isUsable()) {
        const QByteArray marker =
            m_database->storedMarker("SELECT LastBookMarker FROM user_data", "PBXConnect::getPermisions");
        SyncTagWriter bookWriter;
        writeToSocket(bookWriter.writeSync_REQ_Book(m_manager->getNewCId(), marker, m_syncLimit));
        emit syncRequestSent(QStringLiteral("Book"));
        emit writeToLogger(QStringLiteral("sent request for data with last marker ") + QString::fromLatin1(marker),
                           true);
    } else {
        // The store cannot be opened or read (a data folder that cannot hold it, with or
        // without a store in it): nothing of the book or the histories could be kept, and asking
        // for them again and again would only load the PBX. What happens live is registered at once, as otherwise after the book.
        qWarning() << "PBXConnect::getPermisions" << "no store: the book and the histories are not asked for";
        emit writeToLogger(QStringLiteral("no store: the book and the histories are not asked for"), true);
        registerForLiveEvents(false);
    }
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

void PBXConnect::writeSyncRequest(const QByteArray &document, const char *head)
{
    writeToSocket(document);
    // a synchronisation sends thousands of these: only the ones outside it go to the log
    if (!AppGlobals::isSyncInProgress())
        qDebug() << head << "request: " << document;
}

void PBXConnect::sendSync_REQ(const QString &marker)
{
    emit writeToLogger(QStringLiteral("sending request for more data with a new marker book"), true);
    if (marker.isEmpty()) {
        sendSync_REQ();
        return;
    }
    SyncTagWriter writer;
    writeSyncRequest(writer.writeSync_REQ_Book(m_manager->getNewCId(), marker.toUtf8(), m_syncLimit),
                     "PBXConnect::sendSync_REQ");
    emit syncRequestSent(QStringLiteral("Book"));
}

void PBXConnect::sendSync_REQ()
{
    const QByteArray marker = m_database->storedMarker("SELECT LastBookMarker FROM user_data", "PBXConnect::sendSync_REQ");
    emit writeToLogger(QStringLiteral("sending request for more data with a latest marker book"), true);
    SyncTagWriter writer;
    writeSyncRequest(writer.writeSync_REQ_Book(m_manager->getNewCId(), marker, m_syncLimit),
                     "PBXConnect::sendSync_REQ");
    emit syncRequestSent(QStringLiteral("Book"));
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
    emit syncRequestSent(QStringLiteral("HistoryCall"));
}

void PBXConnect::sendHistoryCallSync_REQ()
{
    const QByteArray marker =
        m_database->storedMarker("SELECT lastHistoryMarker FROM user_data", "PBXConnect::sendHistoryCallSync_REQ");
    qDebug() << "PBXConnect::sendHistoryCallSync_REQ" << "sendHistoryCallSync_REQ() lastMarker " << marker;
    emit writeToLogger(QStringLiteral("sending request for data with a db marker Call"), true);
    SyncTagWriter writer;
    writeSyncRequest(writer.writeSync_REQ_HistoryCall(m_manager->getNewCId(), marker, m_syncLimit),
                     "PBXConnect::sendHistoryCallSync_REQ");
    emit syncRequestSent(QStringLiteral("HistoryCall"));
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
    emit syncRequestSent(QStringLiteral("HistoryMsg"));
}

void PBXConnect::sendHistoryMsgSync_REQ()
{
    emit writeToLogger(QStringLiteral("sending request for data with a db marker Msg "), true);
    const QString marker = selectLastHistoryMsgMarker();
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryMsg(m_manager->getNewCId(), marker, m_syncLimit));
    emit syncRequestSent(QStringLiteral("HistoryMsg"));
}

QString PBXConnect::selectLastHistoryMsgMarker()
{
    return m_database->lastHistoryMsgMarker();
}

void PBXConnect::getHistoryCallUpdates(const QString &marker)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryCallUpdates(m_manager->getNewCId(), marker, m_syncLimit));
    emit syncRequestSent(QStringLiteral("HistoryCall"));
}

void PBXConnect::getHistoryCallUpdatesNoMarker()
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryCallNoMarker(m_manager->getNewCId(), m_syncLimit));
    emit syncRequestSent(QStringLiteral("HistoryCall"));
    emit writeToLogger(QStringLiteral("sent request for history with no marker "), true);
}

void PBXConnect::endRowSignalReceived()
{
    qDebug() << "PBXConnect::endRowSignalReceived"
             << " <> <> <> endRowSignalReceived (synchro statusów powinno nastąpić) ; statusREQSent = "
             << m_statusREQSent;
    if (m_endRowHandled)
        return;
    registerForLiveEvents(true);
}

void PBXConnect::registerForLiveEvents(bool withStore)
{
    m_statusREQSent = true;

    {
        StatusTagWriter status;
        writeToSocket(status.writeRegister_REQ(m_manager->getNewCId()));
    }
    sendSMSRegister_REQ();
    {
        ServiceTagWriter service;
        writeToSocket(service.writeRegister_REQ(m_manager->getNewCId()));
    }

    SyncTagWriter writer;
    QList<QByteArray> registrations;
    if (!withStore) {
        // a change notice would ask for rows that cannot be kept
    } else if (PBXInfo::isXmlVersion36()) {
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

    {
        CallsTagWriter calls;
        writeToSocket(calls.writeRegister_REQ(m_manager->getNewCId()));
    }
    getStatusUpdates();
    if (withStore) {
        sendHistoryCallSync_REQ();
        if (PBXInfo::isXmlVersion36())
            sendHistoryMsgSync_REQ();
    }
    m_statusREQSent = false;
    m_endRowHandled = true;
}

void PBXConnect::addNewSubscriberToPBX(Contacts *contact)
{
    SyncTagWriter writer;
    writeBookChange(TypeOfREQ::ADD_Contact,
                    writer.writeSendChange_REQ_AddRowContact(m_manager->getNewCId(TypeOfREQ::ADD_Contact), contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

void PBXConnect::updateSubscriberInPBX(Contacts *contact)
{
    SyncTagWriter writer;
    if (contact->getCont_extno().isEmpty())
        writeBookChange(TypeOfREQ::EDIT_Contact,
                        writer.writeSendChange_REQ_UpdateContact(m_manager->getNewCId(TypeOfREQ::EDIT_Contact), contact));
    if (!contact->getCont_phones().isEmpty()) {
        const QByteArray added = writer.writeSendChange_REQ_AddFieldPhone(m_manager->getNewCId(TypeOfREQ::EDIT_Contact),
                                                                          contact->getCont_phones(),
                                                                          contact->getCont_id());
        if (!added.isEmpty())
            writeBookChange(TypeOfREQ::EDIT_Contact, added);
    }
    if (!contact->getCont_phonesToRemove().isEmpty())
        writeBookChange(TypeOfREQ::EDIT_Contact,
                        writer.writeSendChange_REQ_DelFieldPhone(m_manager->getNewCId(TypeOfREQ::EDIT_Contact),
                                                               contact->getCont_phonesToRemove(),
                                                               contact->getCont_id()));
    qDeleteAll(contact->getCont_phones());
    qDeleteAll(contact->getCont_phonesToRemove());
    delete contact;
}

void PBXConnect::deleteSubscriberInPBX(Contacts *contact)
{
    SyncTagWriter writer;
    writeBookChange(TypeOfREQ::DELETE_Contact,
                    writer.writeSendChange_REQ_DelRowContact(m_manager->getNewCId(TypeOfREQ::DELETE_Contact), contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

void PBXConnect::addGroupIdToContact(Contacts *contact)
{
    SyncTagWriter writer;
    writeBookChange(TypeOfREQ::EDIT_Contact,
                    writer.writeSendChange_REQ_AddFieldGroupId(m_manager->getNewCId(TypeOfREQ::EDIT_Contact), contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

void PBXConnect::delGroupIdFormContact(Contacts *contact)
{
    SyncTagWriter writer;
    writeBookChange(TypeOfREQ::EDIT_Contact,
                    writer.writeSendChange_REQ_DelFieldGroupId(m_manager->getNewCId(TypeOfREQ::EDIT_Contact), contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

void PBXConnect::addNewGroupNamesGroup(QSharedPointer<Group_Names> group)
{
    SyncTagWriter writer;
    writeBookChange(TypeOfREQ::ADD_Group,
                    writer.writeSendChange_REQ_AddRowGroup(m_manager->getNewCId(TypeOfREQ::ADD_Group), group.data()));
}

void PBXConnect::updateGroupNamesGroup(QSharedPointer<Group_Names> group)
{
    SyncTagWriter writer;
    writeBookChange(TypeOfREQ::EDIT_Group,
                    writer.writeSendChange_REQ_UpdateGroup(m_manager->getNewCId(TypeOfREQ::EDIT_Group), group.data()));
}

void PBXConnect::deleteGroupNamesGroup(QSharedPointer<Group_Names> group)
{
    SyncTagWriter writer;
    writeBookChange(TypeOfREQ::DELETE_Group,
                    writer.writeSendChange_REQ_DelRowGroup(m_manager->getNewCId(TypeOfREQ::DELETE_Group), group.data()));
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

// ---- Status module requests

void PBXConnect::getStatusUpdates()
{
    StatusTagWriter writer;
    m_appState = QStringLiteral("AVAILABLE");
    writeToSocket(writer.writeUpdate_REQ(m_manager->getNewCId(), QStringLiteral("FREE"), QStringLiteral("OFF"),
                                         m_appState));
    emit writeToLogger(QStringLiteral("sent request getStatusUpdates"), true);
}

void PBXConnect::sendUpdate_REQ(const QString &state, const QString &dndStat, const QString &appState,
                                const QString &appInfo, const QString &appInfoTime, const QString &customState,
                                const QString &id)
{
    m_appState = appState;
    StatusTagWriter writer;
    writeToSocket(
        writer.writeUpdate_REQ(m_manager->getNewCId(), state, dndStat, appState, appInfo, appInfoTime, customState, id));
}

void PBXConnect::sendUpdate_REQ_onlyAppInfo(const QString &appInfo)
{
    StatusTagWriter writer;
    writeToSocket(writer.writeUpdate_REQ_onlyAppInfo(m_manager->getNewCId(), appInfo, QString()));
}

void PBXConnect::sendUpdate_REQ_onlyAppState(int index)
{
    switch (index) {
    case 1: m_appState = QStringLiteral("BUSY"); break;
    case 2: m_appState = QStringLiteral("BRB"); break;
    case 3:
    case 4: m_appState = QStringLiteral("UNAVAILABLE"); break;
    default: m_appState = QStringLiteral("AVAILABLE"); break;
    }
    // "unavailable, no messages" is the one state in which messages are not delivered to us
    if (index == 4)
        sendSMSUnregister_REQ();
    else
        sendSMSRegister_REQ();
    StatusTagWriter writer;
    writeToSocket(writer.writeUpdate_REQ_onlyAppState(m_manager->getNewCId(), m_appState));
}

void PBXConnect::sendUpdate_REQ_BRBState(bool isBRB)
{
    StatusTagWriter writer;
    QByteArray document;
    if (isBRB) {
        // a user who chose busy or unavailable is never shown as be-right-back, and the chosen
        // state is what leaving be-right-back restores
        if (m_appState != QLatin1String("AVAILABLE"))
            return;
        document = writer.writeUpdate_REQ_onlyAppState(m_manager->getNewCId(), QStringLiteral("BRB"));
    } else {
        document = writer.writeUpdate_REQ_onlyAppState(m_manager->getNewCId(), m_appState);
    }
    writeToSocket(document);
    if (!AppGlobals::isSyncInProgress())
        qDebug().noquote() << "PBXConnect::sendUpdate_REQ_BRBState" << "request: " + QString::fromUtf8(document);
}

void PBXConnect::requestLinkForVideoStream(const QString &idExtNo)
{
    StatusTagWriter writer;
    writeToSocket(writer.writeCamera_REQ(m_manager->getNewCId(), idExtNo));
}

void PBXConnect::requestLinkForVideoStreamToCalls(const QString &idExtNo)
{
    StatusTagWriter writer;
    const uint cId = m_manager->getNewCId();
    // announced before the request leaves, so the answer can never come first
    emit cameraRequestForCallSent(cId, idExtNo);
    writeToSocket(writer.writeCamera_REQ(cId, idExtNo));
}

// ---- SMS module requests

void PBXConnect::sendSMS_Send_REQ(QSharedPointer<Message> message)
{
    if (!message) {
        qWarning() << "PBXConnect::sendSMS_Send_REQ : no message, nothing sent";
        return;
    }
    if (!m_manager) {
        emit messageNotSent(message);
        return;
    }
    SMSTagWriter writer;
    const uint cId = m_manager->getNewCId(TypeOfREQ::SMS_Send);
    m_outbox->add(cId, message);
    if (!writeToSocket(writer.writeSend_REQ(cId, message))) {
        m_outbox->withdraw(cId, message);
        qWarning() << "PBXConnect::sendSMS_Send_REQ : the link is down, not sent" << message->getSMSId();
        emit messageNotSent(message);
    }
}

void PBXConnect::sendSMS_Send_REQ_Notify(const QString &number)
{
    SMSTagWriter writer;
    writeToSocket(writer.writeSend_REQ_displayed(m_manager->getNewCId(), number));
}

void PBXConnect::sendACKBufferedRead(const QString &smsId)
{
    SMSTagWriter writer;
    writeToSocket(writer.writeReceiveACK_REQ(m_manager->getNewCId(), smsId));
}

void PBXConnect::onMessageTextIsBeingWritten(const QString &num)
{
    SMSTagWriter writer;
    writeToSocket(writer.writeSend_REQ_typing(m_manager->getNewCId(), num));
}

void PBXConnect::onMessageTextIsBeingWrittenInConference(const QString &cID, const QStringList &sendList)
{
    SMSTagWriter writer;
    for (const QString &number : sendList)
        writeToSocket(writer.writeSend_REQ_typingConference(m_manager->getNewCId(), number, cID));
}

void PBXConnect::sendSMSRegister_REQ()
{
    SMSTagWriter writer;
    writeToSocket(writer.writeRegister_REQ(m_manager->getNewCId()));
}

void PBXConnect::sendSMSUnregister_REQ()
{
    SMSTagWriter writer;
    writeToSocket(writer.writeUnregister_REQ(m_manager->getNewCId()));
}

// ---- Calls module requests

void PBXConnect::callNumberInternal(const QString &number)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeDial_REQ(m_manager->getNewCId(), number, InternalCall));
    qDebug() << "Calling Internal number :" << number;
}

void PBXConnect::callNumberNational(const QString &number)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeDial_REQ(m_manager->getNewCId(), number, NationalCall));
    qDebug() << "Calling National number :" << number;
}

void PBXConnect::callNumberInternational(const QString &number)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeDial_REQ(m_manager->getNewCId(), number, InternationalCall));
    qDebug() << "Calling International number :" << number;
}

void PBXConnect::endCallWithCR(const QString &currentCR, const QString &cause)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeCallEnd_REQ(m_manager->getNewCId(), currentCR, cause));
    qDebug() << "Ending call with CR :" << currentCR;
}

void PBXConnect::holdCallWithCR(const QString &currentCR)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeHold_REQ(m_manager->getNewCId(TypeOfREQ::Hold_REQ), currentCR));
    qDebug() << "Holding call with CR :" << currentCR;
}

void PBXConnect::retrieveCallWithCR(const QString &currentCR, bool join)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeRetrieve_REQ(m_manager->getNewCId(), currentCR, join));
    qDebug() << "Retrieve call with CR :" << currentCR << " join:" << join;
}

void PBXConnect::transferCall(const QString &currentCR, const QString &holdedCR)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeTransfer_REQ(m_manager->getNewCId(TypeOfREQ::Transfer_REQ), currentCR, holdedCR));
    qDebug() << "Transfer call with CR:" << currentCR << " and holded CR:" << holdedCR;
}

void PBXConnect::redirectCallWithCR(const QString &currentCR, const QString &number)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeRedirect_REQ(m_manager->getNewCId(), currentCR, number));
    qDebug() << "Redirect call with CR :" << currentCR << "to number: " << number;
}

void PBXConnect::parkCallIntoWithCR(const QString &currentCR, const QString &parking)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeParkInto_REQ(m_manager->getNewCId(), currentCR, parking));
    qDebug() << "Parking call with CR :" << currentCR << " into " << parking;
}

void PBXConnect::parkCallWithCR(const QString &currentCR)
{
    CallsTagWriter writer;
    writeToSocket(writer.writePark_REQ(m_manager->getNewCId(), currentCR));
    qDebug() << "Parking call with CR :" << currentCR;
}

void PBXConnect::sendDigitWithCR(const QString &digit, const QString &cr)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeSendDigit_REQ(m_manager->getNewCId(), digit, cr));
}

void PBXConnect::onGetCallsListOfNumber(const QString &number)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeCallList_REQ(m_manager->getNewCId(), number));
}

void PBXConnect::onJoin3PY(const QString &cr, const QString &name)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeJoin_REQ(m_manager->getNewCId(), cr, name));
}

void PBXConnect::onSendFacility3PY(const QString &cr, const QString &joinCommand)
{
    if (!CallsTagWriter::isValidCommandName(joinCommand)) {
        qWarning() << "PBXConnect::onSendFacility3PY : not a command name, nothing sent:" << joinCommand;
        return;
    }
    CallsTagWriter writer;
    writeToSocket(writer.writeFacility_REQ(m_manager->getNewCId(), cr, joinCommand));
}

// ---- Service module requests

void PBXConnect::onSendDndSettings(int dndOnOff)
{
    ServiceTagWriter writer;
    writeToSocket(writer.writeSetDnd_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), dndOnOff));
}

void PBXConnect::onSendAccState(const QString &state, const QString &number, const QString &pass)
{
    ServiceTagWriter writer;
    writeToSocket(writer.writeAccState_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), state, number, pass));
}

void PBXConnect::onSendFwdSettingsToJOQ(int fwdOnOff, const QString &fwdStatus, const QString &fwdType,
                                        const QString &number, int ringCount)
{
    ServiceTagWriter writer;
    writeToSocket(writer.writeSetFwdJOQ_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdOnOff, fwdStatus, fwdType,
                                            number, ringCount));
}

void PBXConnect::onSendFwdSettingsToVUQ(int fwdAllOnOff, const QString &fwdAllNumber, int fwdBusyOnOff,
                                        const QString &fwdBusyNumber, int fwdNoAnswerOnOff,
                                        const QString &fwdNoAnswerNumber, int fwdNoAnswerRingTime)
{
    ServiceTagWriter writer;
    writeToSocket(writer.writeSetFwdVUQ_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdAllOnOff, fwdAllNumber,
                                            fwdBusyOnOff, fwdBusyNumber, fwdNoAnswerOnOff, fwdNoAnswerNumber,
                                            fwdNoAnswerRingTime));
}

void PBXConnect::onSendFwdSettingsToVUQ_allOnly(int fwdAllOnOff, const QString &fwdAllNumber)
{
    ServiceTagWriter writer;
    writeToSocket(
        writer.writeSetFwdVUQ_allOnly_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdAllOnOff, fwdAllNumber));
}

void PBXConnect::onSendFwdSettingsToVUQ_busyOnly(int fwdBusyOnOff, const QString &fwdBusyNumber)
{
    ServiceTagWriter writer;
    writeToSocket(
        writer.writeSetFwdVUQ_busyOnly_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdBusyOnOff, fwdBusyNumber));
}

void PBXConnect::onSendFwdSettingsToVUQ_noAnswerOnly(int fwdNoAnswerOnOff, const QString &fwdNoAnswerNumber,
                                                     int fwdNoAnswerRingTime)
{
    ServiceTagWriter writer;
    writeToSocket(writer.writeSetFwdVUQ_noAnswerOnly_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdNoAnswerOnOff,
                                                         fwdNoAnswerNumber, fwdNoAnswerRingTime));
}

// ---- Term module requests

void PBXConnect::sendDoorDefaultActionREQ(const QString &extNo)
{
    TermTagWriter writer;
    writeToSocket(writer.writeDoor_REQ(m_manager->getNewCId(), extNo));
    qDebug() << "Oppening door with id:" << extNo;
}

void PBXConnect::turnSpeakerOn()
{
    TermTagWriter writer;
    writeToSocket(writer.writeSpeaker_REQ(m_manager->getNewCId(), true));
}

void PBXConnect::turnSpeakerOff()
{
    TermTagWriter writer;
    writeToSocket(writer.writeSpeaker_REQ(m_manager->getNewCId(), false));
}

// ---- QCC module requests

void PBXConnect::getCcList()
{
    QccTagWriter writer;
    writeToSocket(writer.writeGetQueues_REQ(m_manager->getNewCId(TypeOfREQ::GetQueues_REQ_error)));
}

void PBXConnect::getPauseList()
{
    QccTagWriter writer;
    writeToSocket(writer.writeGetPauseCodes_REQ(m_manager->getNewCId()));
}

void PBXConnect::registerToQccStream()
{
    QccTagWriter writer;
    writeToSocket(writer.writeRegisterAgent_REQ(m_manager->getNewCId()));
    writeToSocket(writer.writeRegisterQueue_REQ(m_manager->getNewCId()));
}

void PBXConnect::registerQueueCalls()
{
    QccTagWriter writer;
    writeToSocket(writer.writeRegisterQueueCalls_REQ(m_manager->getNewCId()));
}

void PBXConnect::callMeImmediately(const QString &myId, const QString &queue, int cw_id)
{
    QccTagWriter writer;
    writeToSocket(writer.writeCallMeImmediately(m_manager->getNewCId(), myId, queue, cw_id));
}

void PBXConnect::onChangeAgentStateInCcQueue(const QString &state, const QString &queueNum)
{
    QccTagWriter writer;
    writeToSocket(writer.writeAgentLog_REQ(m_manager->getNewCId(TypeOfREQ::AgentLog_REQ), state, queueNum));
}

void PBXConnect::onChangeAgentPauseInCcQueue(const QString &state, const QString &queueNum, const QString &pauseCode)
{
    QccTagWriter writer;
    writeToSocket(writer.writeAgentPause_REQ(m_manager->getNewCId(TypeOfREQ::AgentPause_REQ), state, pauseCode, queueNum));
}

void PBXConnect::onGetCallsToCallBack(const QString &queue, int count, bool desc)
{
    QccTagWriter writer;
    writeToSocket(writer.writeGetCallsToCallBack_REQ(m_manager->getNewCId(), queue, count, desc));
}

void PBXConnect::onSetCallAsCallBack(const QString &number)
{
    QccTagWriter writer;
    writeToSocket(writer.writeSetCallAsCallBack_REQ(m_manager->getNewCId(), number));
}

// ---- Calls module: static conference rooms and group calls

void PBXConnect::getStaticConferencesList()
{
    m_conferences->getStaticConferencesList();
}

void PBXConnect::getStaticConferenceMembersList(QString conferenceId)
{
    m_conferences->getStaticConferenceMembersList(conferenceId);
}

void PBXConnect::staticConferenceRegisterEventStream(QString conferenceId)
{
    m_conferences->staticConferenceRegisterEventStream(conferenceId);
}

void PBXConnect::onSendConferenceEditLockRequest(QString conferenceId, tStaticConferenceEditType type)
{
    m_conferences->onSendConferenceEditLockRequest(conferenceId, type);
}

void PBXConnect::onSendConferenceEditUnlockRequest(QString conferenceId)
{
    m_conferences->onSendConferenceEditUnlockRequest(conferenceId);
}

void PBXConnect::onSendStaticConferenceSet(tStaticConferenceSettingsEV cData)
{
    m_conferences->onSendStaticConferenceSet(cData);
}

void PBXConnect::staticConferenceAddMember(tStaticConferenceMemberEV data)
{
    m_conferences->staticConferenceAddMember(data);
}

void PBXConnect::staticConferenceSetMember(tStaticConferenceMemberEV data)
{
    m_conferences->staticConferenceSetMember(data);
}

void PBXConnect::staticConferenceDelMember(QString conferenceID, QString number)
{
    m_conferences->staticConferenceDelMember(conferenceID, number);
}

void PBXConnect::onSendStaticConferenceSetMembers(tStaticConferenceMembersEV mData)
{
    m_conferences->onSendStaticConferenceSetMembers(mData);
}

void PBXConnect::onSendStaticConferenceSetMembersDefault(tStaticConferenceMembersEV mData)
{
    m_conferences->onSendStaticConferenceSetMembersDefault(mData);
}

void PBXConnect::onSendConferenceSetMembersReset(tStaticConferenceMembersEV mData)
{
    m_conferences->onSendConferenceSetMembersReset(mData);
}

void PBXConnect::onSendConferenceSetCalls(tStaticConferenceMembersEV mData)
{
    m_conferences->onSendConferenceSetCalls(mData);
}

void PBXConnect::staticConferenceCallOrKickMember(QString conferenceId, tCallInConferenceCmd cmd, QStringList param)
{
    m_conferences->staticConferenceCallOrKickMember(conferenceId, cmd, param);
}

void PBXConnect::staticConferenceMute(QString conferenceId, bool micOn, bool allMembers, QStringList listOfNumbers)
{
    m_conferences->staticConferenceMute(conferenceId, micOn, allMembers, listOfNumbers);
}

void PBXConnect::sendMemberOrCallMicState(QString conferenceId, QString number, bool isMuted, bool callOnly)
{
    m_conferences->sendMemberOrCallMicState(conferenceId, number, isMuted, callOnly);
}

void PBXConnect::conferenceGroupCreate(QString conferenceId, QString name, QStringList partsList, bool denoise, bool dropSilence, int talkingTh, int silenceTh, QString micMode)
{
    m_conferences->conferenceGroupCreate(conferenceId, name, partsList, denoise, dropSilence, talkingTh, silenceTh, micMode);
}

void PBXConnect::conferenceGroupAddMember(QString groupId, QStringList parts, bool denoise, bool dropSilence, int talkingTh, int silenceTh, QString micMode)
{
    m_conferences->conferenceGroupAddMember(groupId, parts, denoise, dropSilence, talkingTh, silenceTh, micMode);
}

void PBXConnect::conferenceGroupDelMember(QString groupId, QString channel)
{
    m_conferences->conferenceGroupDelMember(groupId, channel);
}

void PBXConnect::callConference(QString groupId, QString conferenceName, int channel)
{
    m_conferences->callConference(groupId, conferenceName, channel);
}

void PBXConnect::setConferencePause(QString groupId, bool pause)
{
    m_conferences->setConferencePause(groupId, pause);
}

void PBXConnect::conferenceGroupSetAcoustic(QString groupId, QString mic, QString channel)
{
    m_conferences->conferenceGroupSetAcoustic(groupId, mic, channel);
}

void PBXConnect::setConferenceDenoise(QString groupId, bool denoise)
{
    m_conferences->setConferenceDenoise(groupId, denoise);
}

void PBXConnect::setConferenceDropSilence(QString groupId, bool dropSilence, int tTh, int sTh)
{
    m_conferences->setConferenceDropSilence(groupId, dropSilence, tTh, sTh);
}

// ---- Park module

void PBXConnect::getParkingList()
{
    ParkTagWriter writer;
    writeToSocket(writer.writeParkingList_REQ(m_manager->getNewCId()));
}

void PBXConnect::writeParkingRegister_REQ(QString parking)
{
    ParkTagWriter writer;
    writeToSocket(writer.writeRegister_REQ(m_manager->getNewCId(), parking));
}

void PBXConnect::writeParkingUnregister_REQ(QString parking)
{
    ParkTagWriter writer;
    writeToSocket(writer.writeUnregister_REQ(m_manager->getNewCId(), parking));
}
