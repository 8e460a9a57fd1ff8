#pragma once
// A small web server on loopback for tests of what the program fetches over HTTP(S): HTTPS with
// a certificate made at test time (or plain HTTP, for a redirect that leaves HTTPS), answers set
// per path: any status and headers, redirects, answers without a length (the body ends with the
// connection), answers cut off after some bytes, and answers that stall. Every request target is
// recorded. Each answer closes its connection.

#include "pbxpeer.h"

#include <QHash>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class HttpsTestServer : public QTcpServer
{
public:
    enum class Scheme { Https, Http };

    struct Answer
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool noLength = false; // no Content-Length: the body ends when the connection closes
        qint64 dropAfter = -1; // the connection is cut after this many bytes of the body
        qint64 stallAfter = -1; // after this many bytes of the body nothing more comes
    };

    explicit HttpsTestServer(Scheme scheme = Scheme::Https) : m_scheme(scheme) {}

    // a new certificate for 127.0.0.1 (made by the openssl tool into dir), then listens
    bool start(const QString &dir)
    {
        if (m_scheme == Scheme::Https &&
            !PbxPeer::generateCertificate(dir, QStringLiteral("127.0.0.1"), &m_certificate, &m_key))
            return false;
        return listen(QHostAddress::LocalHost);
    }
    // listens with the given certificate (one that another server made, or one nobody trusts)
    bool start(const QSslCertificate &certificate, const QSslKey &key)
    {
        m_certificate = certificate;
        m_key = key;
        return listen(QHostAddress::LocalHost);
    }

    QSslCertificate certificate() const { return m_certificate; }
    QSslKey key() const { return m_key; }
    QString baseUrl() const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(m_scheme == Scheme::Https ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(serverPort());
    }

    // the answer for a path (the part of the target before "?"); other paths get 404
    void setAnswer(const QString &path, const Answer &answer) { m_answers.insert(path, answer); }
    static Answer redirect(const QString &location, int status = 302)
    {
        Answer a;
        a.status = status;
        a.headers << qMakePair(QByteArray("Location"), location.toUtf8());
        return a;
    }
    static Answer file(const QByteArray &body, const QByteArray &type, const QByteArray &disposition = QByteArray())
    {
        Answer a;
        a.body = body;
        a.headers << qMakePair(QByteArray("Content-Type"), type);
        if (!disposition.isEmpty())
            a.headers << qMakePair(QByteArray("Content-Disposition"), disposition);
        return a;
    }

    // request targets (path and query) in the order they came
    QStringList requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // closes the connections of stalled answers
    void releaseStalled()
    {
        for (const QPointer<QTcpSocket> &s : qAsConst(m_stalled)) {
            if (s)
                s->abort();
        }
        m_stalled.clear();
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        QTcpSocket *socket = nullptr;
        if (m_scheme == Scheme::Https) {
            auto *tls = new QSslSocket(this);
            if (!tls->setSocketDescriptor(handle)) {
                delete tls;
                return;
            }
            tls->setLocalCertificate(m_certificate);
            tls->setPrivateKey(m_key);
            tls->setPeerVerifyMode(QSslSocket::VerifyNone);
            // a client that refuses the certificate ends the handshake: nothing to answer
            QObject::connect(tls, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), tls,
                             [](const QList<QSslError> &) {});
            tls->startServerEncryption();
            socket = tls;
        } else {
            socket = new QTcpSocket(this);
            if (!socket->setSocketDescriptor(handle)) {
                delete socket;
                return;
            }
        }
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { onReadyRead(socket); });
    }

private:
    void onReadyRead(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffers.remove(socket);
        const QString target = QString::fromLatin1(requestLine.value(1));
        m_requests << target;
        const QString path = target.section(QLatin1Char('?'), 0, 0);
        Answer answer;
        if (m_answers.contains(path)) {
            answer = m_answers.value(path);
        } else {
            answer.status = 404;
            answer.body = "not found";
            answer.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/plain"));
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
        for (const auto &h : answer.headers)
            head += h.first + ": " + h.second + "\r\n";
        if (!answer.noLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (answer.stallAfter >= 0) {
            socket->write(answer.body.left(int(answer.stallAfter)));
            m_stalled << socket;
            return;
        }
        if (answer.dropAfter >= 0) {
            socket->write(answer.body.left(int(answer.dropAfter)));
            socket->flush();
            // long enough for those bytes to leave on loopback
            QTimer::singleShot(200, socket, [socket] { socket->abort(); });
            return;
        }
        socket->write(answer.body);
        socket->disconnectFromHost();
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
        }
    }

    Scheme m_scheme;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_stalled;
    QStringList m_requests;
};
