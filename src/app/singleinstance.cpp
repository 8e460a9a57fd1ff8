#include "singleinstance.h"

#include "commandline.h"
#include "platformuser.h"

#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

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

bool SingleInstance::hasPrevious(const QString &name, const QStringList &arguments, bool *windowShown)
{
    if (windowShown)
        *windowShown = false;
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
