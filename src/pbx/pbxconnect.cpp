// The connection: its data from the user's store, the attempt on either kind of link, the
// greeting, a connection lost or refused, the socket writer, and the requests awaited on a
// connection that went.
#include "pbxconnect.h"

#include "accountsettings.h"
#include "appglobals.h"
#include "conferencerequests.h"
#include "dbconnection.h"
#include "linkdatabase.h"
#include "linktransport.h"
#include "loginflow.h"
#include "logtagwriter.h"
#include "messageoutbox.h"
#include "pbxinfo.h"
#include "req_ans_manager.h"
#include "streamtagwriter.h"
#include "userinfo.h"

#include <QDebug>
#include <QMutex>
#include <QTcpSocket>
#include <QTextCodec>
#include <QThread>
#include <QWebSocket>

PBXConnect::PBXConnect(QObject *parent)
    : QObject(parent)
    , m_transport(new LinkTransport(this))
    , m_outbox(new MessageOutbox)
    , m_database(new LinkDatabase)
    , m_loginFlow(new LoginFlow(MaxLoginRetries))
    , m_conferences(new ConferenceRequests([this](const QByteArray &document) { return writeToSocket(document); }))
    , m_schedule(new LinkSchedule(this))
{
    setIntervals(Intervals());
    qDebug() << "PBXConnect : constructor";
    connect(m_transport, &LinkTransport::certificateRefused, this,
            [this](int problem, const QString &certificate, const QString &reason) {
                emit writeToLogger(reason, true);
                emit certificateRefused(problem, certificate);
            });
    connect(m_transport, &LinkTransport::handshakeTimedOut, this, &PBXConnect::onSecureHandshakeTimedOut);
    connect(m_schedule, &LinkSchedule::probeDue, this, &PBXConnect::sendWDTest);
    connect(m_schedule, &LinkSchedule::probeUnanswered, this, &PBXConnect::wdOKTimerAtEnd);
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
    m_schedule->setIntervals(intervals);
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

    connect(m_schedule, &LinkSchedule::nextAttemptDue, this, &PBXConnect::initConnection);
    connect(m_schedule, &LinkSchedule::greetingUnanswered, this,
            [this] { loginDeadlinePassed(&PBXConnect::connectedButNoResponse); });
    connect(m_schedule, &LinkSchedule::loginUnanswered, this,
            [this] { loginDeadlinePassed(&PBXConnect::wrongLoginOrPass); });
    connect(m_schedule, &LinkSchedule::greetingRetryDue, this, &PBXConnect::connected);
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
    m_schedule->stopAttemptWaits();
    // a probe of the connection closed here is answered on none: the frames of the next
    // connection's greeting and login must not hold a watchdog deadline over it
    m_schedule->forgetProbe();
    m_schedule->stopGreetingRetry();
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
        m_transport->openSecure(m_schedule->intervals().secureHandshake);
        return;
    }
    m_transport->openPlain();
    qDebug() << "PBXConnect::initConnection" << "Polaczenie NIESZYFROWANE na adres:" << m_host << m_port;
    QTcpSocket *tcpSocket = m_transport->tcpSocket();
    if (!tcpSocket->waitForConnected(m_schedule->intervals().connectWait)) {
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
    m_schedule->stopAttemptWaits();
    m_schedule->stopGreetingRetry();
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
    m_schedule->awaitGreetingAnswer();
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
    m_schedule->retryGreetingLater();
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
    m_schedule->stopGreetingRetry();
    m_schedule->stopProbing();
    // the probe of the connection that is gone is answered on none: its deadline must not
    // report the link lost a second time while the next attempt waits
    m_schedule->forgetProbe();
    m_schedule->stopGreetingAnswerWait();
    m_schedule->stopLoginAnswerWait();
    // Whatever answered there is no PBX this program can read (another service on the port, a
    // broken PBX): asking again every few seconds for ever helps nobody, so the waits grow.
    const int unreadableWait = m_loginFlow->waitAfterUnreadable(m_schedule->intervals().reconnect,
                                                             m_schedule->intervals().unreadableLongest);
    if (unreadableWait > 0) {
        // the same end is reported more than once (the unreadable frame, then the closed socket)
        const bool told = m_schedule->nextAttemptWaits(unreadableWait);
        m_schedule->waitBeforeNextAttempt(unreadableWait);
        if (!told) {
            qWarning() << "PBXConnect::tryToConnect" << "answer unreadable" << m_loginFlow->unreadableAttempts()
                       << "times in a row - next attempt in" << unreadableWait << "ms";
            emit answerUnreadable(m_loginFlow->unreadableAttempts(), unreadableWait);
        }
        return;
    }
    m_schedule->waitBeforeNextAttempt(m_schedule->intervals().reconnect);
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
        // The connection fails while its socket is still up (its TLS broke, a write failed, or
        // the end the PBX made follows): nothing goes through it any more. It is ended as a lost
        // one, told once; greeting again on it would only go on writing into nothing, or greet a
        // session that is up.
        endDeadConnection("link failed",
                          QStringLiteral("WebSocket error on an open connection - the connection is closed: ")
                              + m_transport->webSocket()->errorString());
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
    m_schedule->stopProbing();
    m_schedule->stopAttemptWaits();
    m_schedule->stopProbeDeadline();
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
    m_schedule->stopProbing();
    m_schedule->stopAttemptWaits();
    m_schedule->stopProbeDeadline();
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
    m_schedule->cutOff(this, QThread::currentThread() == thread());
}
