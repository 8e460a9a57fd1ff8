#pragma once
// A TCP proxy on loopback in front of a server, which a test holds as a half-dead network path
// holds: while holding, new connections are accepted and whatever their clients send is swallowed,
// nothing ever comes back. A held connection stays held after the hold ends, as a real one does;
// connections made while not holding pass through to the server. The proxy counts the held
// connections and those their clients have closed. It works whenever the test's thread runs its
// event loop (QSignalSpy::wait, QTRY_*), so the clients must be in other threads.

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class HoldingProxy : public QObject
{
public:
    explicit HoldingProxy(QObject *parent = nullptr) : QObject(parent)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                take(client);
        });
    }

    bool listen(quint16 serverPort)
    {
        m_serverPort = serverPort;
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    void setHolding(bool holding) { m_holding = holding; }
    int held() const { return m_held; }
    // held connections that their clients have not closed
    int heldOpen() const { return m_held - m_heldClosed; }

private:
    void take(QTcpSocket *client)
    {
        client->setParent(this);
        if (m_holding) {
            ++m_held;
            QObject::connect(client, &QTcpSocket::readyRead, client, [client] { client->readAll(); });
            QObject::connect(client, &QTcpSocket::disconnected, this, [this, client] {
                ++m_heldClosed;
                client->deleteLater();
            });
            return;
        }
        auto *server = new QTcpSocket(this);
        QPointer<QTcpSocket> c(client);
        QPointer<QTcpSocket> s(server);
        // what the client says before the server's side stands waits in the socket
        QObject::connect(server, &QTcpSocket::connected, server, [c, s] {
            if (c && s && c->bytesAvailable())
                s->write(c->readAll());
        });
        QObject::connect(client, &QTcpSocket::readyRead, client, [c, s] {
            if (c && s && s->state() == QAbstractSocket::ConnectedState)
                s->write(c->readAll());
        });
        QObject::connect(server, &QTcpSocket::readyRead, server, [c, s] {
            if (c && s)
                c->write(s->readAll());
        });
        const auto end = [c, s] {
            if (c) {
                c->disconnectFromHost();
                c->deleteLater();
            }
            if (s) {
                s->disconnectFromHost();
                s->deleteLater();
            }
        };
        QObject::connect(client, &QTcpSocket::disconnected, this, end);
        QObject::connect(server, &QTcpSocket::disconnected, this, end);
        QObject::connect(server, &QTcpSocket::errorOccurred, this, end);
        server->connectToHost(QHostAddress::LocalHost, m_serverPort);
    }

    QTcpServer m_server;
    quint16 m_serverPort = 0;
    bool m_holding = false;
    int m_held = 0;
    int m_heldClosed = 0;
};
