// libFuzzer target: a mail server's replies, as the log mail's client reads them through a whole
// send (greeting, EHLO, login, the mail, QUIT). A server of the target on loopback, in the same
// thread (the client's waits run its events), hands out the input one reply at a time: on
// connecting and after each command (after the mail's final dot while the mail is sent), the
// next lines up to one that ends a reply; with the input's last bytes it closes the connection.

#include "emailaddress.h"
#include "fuzzmain.h"
#include "mimemessage.h"
#include "mimetext.h"
#include "smtpclient.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

class ReplyServer : public QObject
{
public:
    QTcpServer server;
    QByteArray input;

    ReplyServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                m_rest = input;
                m_heard.clear();
                m_inMail = false;
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { heard(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                reply(socket);
            }
        });
    }

private:
    // the next lines of the input up to one that ends a reply ("NNN " or anything not "NNN-")
    void reply(QTcpSocket *socket)
    {
        if (m_rest.isEmpty()) {
            socket->disconnectFromHost();
            return;
        }
        int end = 0;
        for (;;) {
            const int newline = m_rest.indexOf('\n', end);
            const int next = newline < 0 ? m_rest.size() : newline + 1;
            const QByteArray line = m_rest.mid(end, next - end);
            end = next;
            if (newline < 0 || line.size() < 4 || line.at(3) != '-')
                break;
        }
        const QByteArray chunk = m_rest.left(end);
        m_rest.remove(0, end);
        m_inMail = m_lastCommand == "DATA" && chunk.startsWith('3');
        socket->write(chunk);
        // nothing more to say: the client learns it at once rather than after its time limit
        if (m_rest.isEmpty())
            socket->disconnectFromHost();
    }

    void heard(QTcpSocket *socket)
    {
        m_heard += socket->readAll();
        // a TLS handshake after STARTTLS: this server speaks no TLS
        if (m_heard.startsWith('\x16')) {
            socket->abort();
            return;
        }
        for (int newline = m_heard.indexOf('\n'); newline >= 0; newline = m_heard.indexOf('\n')) {
            const QByteArray line = m_heard.left(newline).trimmed();
            m_heard.remove(0, newline + 1);
            if (m_inMail) {
                if (line == ".") {
                    m_inMail = false;
                    m_lastCommand.clear();
                    reply(socket);
                }
                continue;
            }
            m_lastCommand = line.toUpper();
            reply(socket);
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;
        }
    }

    QByteArray m_rest;
    QByteArray m_heard;
    QByteArray m_lastCommand;
    bool m_inMail = false;
};

ReplyServer *server = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_smtpreply");
    server = new ReplyServer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    server->input = FuzzMain::bytes(data, size);
    SmtpClient client(QStringLiteral("127.0.0.1"), server->server.serverPort());
    client.setUser(QStringLiteral("reports@example.test"));
    client.setPassword(QStringLiteral("secret"));
    client.setAllowPlainAuth(true);
    client.setConnectionTimeout(500);
    client.setResponseTimeout(500);
    client.setSendMessageTimeout(500);
    MimeMessage message;
    message.setSender(EmailAddress(QStringLiteral("reports@example.test"), QStringLiteral("Nimbletalker")));
    message.addRecipient(EmailAddress(QStringLiteral("support@example.test")));
    message.setSubject(QStringLiteral("logs"));
    message.addPart(std::make_shared<MimeText>(QStringLiteral("hello\n.\nworld")));
    if (client.connectToHost() && client.login() && client.sendMail(message))
        client.quit();
    client.lastError();
    // whatever is left of the connection goes before the next input
    QCoreApplication::processEvents();
    return 0;
}
