#include "singleinstance.h"

#include "commandline.h"
#include "platformuser.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstance::SingleInstance(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::newConnection);
}

QString SingleInstance::serverName(const QString &name)
{
    // the runtime folder is the user's own (mode 0700); Qt falls back to a private folder
    // under the temporary folder when the session has none
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + name + QLatin1Char('-') + PlatformUser::id();
}

QString SingleInstance::lockFileName(const QString &name) { return serverName(name) + QStringLiteral(".lock"); }

bool SingleInstance::tryLock(const QString &name)
{
    if (m_lockFd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(lockFileName(name));
    // close-on-exec: a program started from here (a restart) must not inherit the lock
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // no lock to be had (an odd runtime folder): the socket alone keeps the second start off
        qWarning() << "SingleInstance::tryLock" << path << "cannot be opened:" << ::strerror(errno);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_lockFd = fd;
        return true;
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) {
        qWarning() << "SingleInstance::tryLock" << path << "cannot be locked:" << ::strerror(error);
        return true;
    }
    return false;
}

QStringList SingleInstance::runningNames(const QString &prefix)
{
    const QString suffix = QLatin1Char('-') + PlatformUser::id() + QStringLiteral(".lock");
    const QFileInfo probe(lockFileName(prefix));
    QStringList names;
    const QStringList files =
        probe.dir().entryList({prefix + QLatin1Char('*') + suffix}, QDir::Files | QDir::System, QDir::Name);
    for (const QString &file : files) {
        const int fd = ::open(QFile::encodeName(probe.dir().filePath(file)).constData(),
                              O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // a lock held elsewhere is a running process; one had here goes with the close at once
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            names << file.left(file.size() - suffix.size());
        ::close(fd);
    }
    return names;
}

bool SingleInstance::lockOrReach(const QString &name, const QStringList &arguments, int waitMs, bool *handedOver,
                                 bool *windowShown)
{
    *handedOver = false;
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    while (!tryLock(name)) {
        // the holder is still ending, or is a start that has not begun to listen yet: once it
        // listens it is reached like any running instance
        if (QFileInfo::exists(serverName(name)) && hasPrevious(name, arguments, windowShown)) {
            *handedOver = true;
            return true;
        }
        if (waited.elapsed() > waitMs) {
            qWarning() << "SingleInstance::lockOrReach" << name << "the earlier process did not end in"
                       << waitMs / 1000 << "s";
            return false;
        }
        if (!told) {
            qDebug() << "SingleInstance::lockOrReach" << name << "waiting for the earlier process to end";
            told = true;
        }
        // the lock goes with a process's end, which sends no signal to others
        QThread::msleep(50);
    }
    if (told)
        qDebug() << "SingleInstance::lockOrReach" << name << "the earlier process has ended after"
                 << waited.elapsed() << "ms";
    return true;
}

int SingleInstance::refusedArgument(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i).contains(QLatin1Char('\n')) || arguments.at(i).contains(QChar(0)))
            return i;
    }
    return -1;
}

bool SingleInstance::hasPrevious(const QString &name, const QStringList &arguments, bool *windowShown)
{
    if (windowShown)
        *windowShown = false;
    const int refused = refusedArgument(arguments);
    if (refused >= 0) {
        // the start checks this before; nothing that would split is ever written
        qWarning() << "SingleInstance::hasPrevious argument" << refused << "holds a line feed: not handed over";
        return false;
    }
    qDebug() << "Checking for previous instance...";
    QLocalSocket socket;
    socket.connectToServer(serverName(name), QIODevice::ReadWrite);
    if (!socket.waitForConnected(timeoutMs)) {
        qDebug() << socket.errorString();
        return false;
    }
    qDebug() << "Sending args to previous instance...";
    QByteArray buffer;
    for (const QString &arg : arguments) {
        buffer += arg.toUtf8();
        buffer += '\n';
    }
    buffer += '\0';
    socket.write(buffer);
    socket.waitForBytesWritten(timeoutMs);
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(answerWaitMs))
        answer += socket.readAll();
    answer += socket.readAll();
    qDebug() << "SingleInstance::hasPrevious answer:" << answer.trimmed();
    if (answer.isEmpty() && socket.state() == QLocalSocket::UnconnectedState) {
        // a running instance always answers: this one closed without a word, it is ending
        qDebug() << "SingleInstance::hasPrevious the previous instance is ending";
        return false;
    }
    if (windowShown)
        *windowShown = answer.trimmed() == "shown";
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

void SingleInstance::listen(const QString &name)
{
    const QString full = serverName(name);
    QLocalServer::removeServer(full);
    m_server->listen(full);
    qDebug() << "Listening for: " << name;
    qDebug() << m_server->errorString();
}

void SingleInstance::release()
{
    if (m_server->isListening()) {
        qDebug() << "SingleInstance::release" << m_server->serverName();
        m_server->close();
    }
}

bool SingleInstance::isListening() const { return m_server->isListening(); }

void SingleInstance::newConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        emit newInstance();
        qDebug() << "New connection loading...";
        m_received.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finish(socket); });
        // a peer that never closes the connection is dropped
        QTimer::singleShot(timeoutMs, socket, [socket] { socket->abort(); });
        readFrom(socket);
        if (socket->state() == QLocalSocket::UnconnectedState)
            finish(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    auto it = m_received.find(socket);
    if (it == m_received.end())
        return;
    it->append(socket->readAll());
    if (it->size() > maxHandOverBytes) {
        qWarning() << "SingleInstance::readFrom too much data, connection dropped";
        m_received.erase(it);
        socket->abort();
        socket->deleteLater();
        return;
    }
    const int end = it->indexOf('\0');
    if (end < 0)
        return;
    // the whole list: handled now, and the later start learns whether the window shows
    const QString text = QString::fromUtf8(it->left(end)).trimmed();
    m_received.erase(it);
    qDebug() << "arguments bytearray" << text;
    const bool shown = handleArgs(text.split(QLatin1Char('\n')));
    socket->write(shown ? "shown\n" : "not shown\n");
    socket->flush();
}

void SingleInstance::finish(QLocalSocket *socket)
{
    readFrom(socket);
    auto it = m_received.find(socket);
    if (it == m_received.end()) {
        // handled when its list ended, or dropped
        socket->deleteLater();
        return;
    }
    const QString text = QString::fromUtf8(*it).trimmed();
    m_received.erase(it);
    socket->deleteLater();
    qDebug() << "arguments bytearray" << text;
    handleArgs(text.split(QLatin1Char('\n')));
}

bool SingleInstance::handleArgs(const QStringList &list)
{
    for (const QString &arg : list)
        qDebug() << "SingleInstance::handleArgs" << arg;
    const CommandLine cl = CommandLine::parse(list);
    if (cl.hasConfigFile) {
        qDebug() << "MAM plik conf:" << cl.configFile;
        emit readNewConfFromIniFile(cl.configFile);
    }
    if (cl.kill) {
        qDebug() << "Dostałem polecenie kill więc muszę się zabić...oj biada mi...";
        emit killMe();
    }
    for (const CommandLine::CallRequest &call : cl.calls) {
        if (call.number.isEmpty()) {
            qDebug() << "SingleInstance::handleArgs not a number to call, ignored (protokol"
                     << call.protocol << ")";
            emit callLinkRefused(call.error);
            continue;
        }
        qDebug() << QStringLiteral("MAM zadzwonic pod podany numer (protokol %1):").arg(call.protocol)
                 << call.number;
        emit callToProtocolNumber(call.number);
    }
    if (cl.hasConfigFile || cl.kill || cl.callRequested())
        return false;
    bool shown = false;
    emit showWindowRequested(&shown);
    qDebug() << "SingleInstance::handleArgs a plain start: window shown" << shown;
    return shown;
}
