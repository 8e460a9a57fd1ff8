#pragma once
// A small web server on loopback for tests of what the program fetches over HTTP(S): HTTPS with
// a certificate made at test time (or plain HTTP, for a redirect that leaves HTTPS), answers set
// per path: any status and headers, redirects, answers without a length (the body ends with the
// connection), chunked answers, answers with a wrong length, answers cut off after some bytes,
// answers that stall, bodies streamed from a file, connections closed with no answer at all; a
// queue of answers for a path is served before its standing answer, and a handler may make the
// answer from the request. A request's body (an upload) is read whole before the answer, after
// "100 Continue" when the request asks for it; a body over the size limit is refused with 413 and
// the connection closed before it is read, and a body can be cut off mid-way. Every
// request is recorded (unless told not to, for a server that runs for hours). Each answer closes
// its connection. A request that asks to become a WebSocket can be handed over whole, so that one
// port serves both, as the PBX's does.

#include "pbxpeer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QQueue>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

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
        bool chunked = false;   // "Transfer-Encoding: chunked", the body in pieces of chunkSize
        qint64 declaredLength = -1; // a "Content-Length" that differs from the body's size
        QString bodyFile;       // the body is this file, read piece by piece
        int chunkSize = 4096;
        int pieceDelayMs = 0;   // the body goes in pieces of chunkSize, one every so many ms
        bool closeUnanswered = false; // the request is read whole, then the connection closes unanswered
        bool held = false; // the request is read whole; the answer waits for releaseHeld()
        QByteArray raw; // sent as it is in place of an HTTP answer (e.g. garbage), then the connection closes
    };

    struct Request
    {
        QByteArray method;
        QString target; // path and query
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;     // kept only while keepBodies() (see setKeepBodies)
        qint64 bodySize = 0;
        QByteArray bodySha1; // of the whole body
        QByteArray header(const QByteArray &name) const
        {
            for (const auto &h : headers) {
                if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                    return h.second;
            }
            return QByteArray();
        }
    };
    using Handler = std::function<Answer(const Request &request)>;

    explicit HttpsTestServer(Scheme scheme = Scheme::Https) : m_scheme(scheme) {}

    // a new certificate for 127.0.0.1 (made by the openssl tool into dir), then listens
    bool start(const QString &dir)
    {
        if (m_scheme == Scheme::Https &&
            !PbxPeer::generateCertificate(dir, QStringLiteral("127.0.0.1"), &m_certificate, &m_key))
            return false;
        return listen(QHostAddress::LocalHost);
    }
    // listens with the given certificate (one that another server made, or one nobody trusts);
    // port 0 picks a free one
    bool start(const QSslCertificate &certificate, const QSslKey &key, quint16 port = 0,
               const QHostAddress &address = QHostAddress::LocalHost)
    {
        m_certificate = certificate;
        m_key = key;
        return listen(address, port);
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
    // served once each, in order, before the path's standing answer
    void queueAnswer(const QString &path, const Answer &answer) { m_queued[path].enqueue(answer); }
    // the answers queued for the path and not served are dropped
    void clearQueued(const QString &path) { m_queued.remove(path); }
    // the answer made from the request itself; takes the place of a standing answer
    void setHandler(const QString &path, Handler handler) { m_handlers.insert(path, std::move(handler)); }
    // the answer for every path that has no answer of its own (instead of 404)
    void setFallbackHandler(Handler handler) { m_fallback = std::move(handler); }
    // request bodies are kept (default) or only counted and hashed, e.g. for uploads of gigabytes
    void setKeepBodies(bool keep) { m_keepBodies = keep; }
    // A request whose body is larger is answered 413 unread (with that answer's body) and its
    // connection closed, as servers with a body-size limit do; -1 (default): any size.
    void setMaxBodySize(qint64 bytes, const QByteArray &refusal = QByteArray())
    {
        m_maxBodySize = bytes;
        m_refusal = refusal;
    }
    // the next request with a body loses its connection after this many bytes of the body,
    // unanswered (once per call, in order)
    void queueBodyDrop(qint64 afterBytes) { m_bodyDrops.enqueue(afterBytes); }
    // requests are recorded for requests() and fullRequests() (default) or not
    void setRecordRequests(bool record) { m_recordRequests = record; }
    // A request with "Upgrade: websocket" goes to this handler with its head still unread in the
    // socket (e.g. to QWebSocketServer::handleConnection), which takes the socket over.
    void setUpgradeHandler(std::function<void(QTcpSocket *socket)> handler) { m_upgrade = std::move(handler); }
    static Answer redirect(const QString &location, int status = 302)
    {
        Answer a;
        a.status = status;
        a.headers << qMakePair(QByteArray("Location"), location.toUtf8());
        return a;
    }
    static Answer status(int status, const QByteArray &body)
    {
        Answer a;
        a.status = status;
        a.body = body;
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
    // the requests whole, in the order they came
    QList<Request> fullRequests() const { return m_fullRequests; }
    void clearRequests()
    {
        m_requests.clear();
        m_fullRequests.clear();
    }
    // closes the connections of stalled answers
    // the answers held back go now; their number
    int releaseHeld()
    {
        const QList<QPair<QPointer<QTcpSocket>, Answer>> held = m_held;
        m_held.clear();
        for (const auto &h : held) {
            if (h.first)
                send(h.first, h.second);
        }
        return held.size();
    }
    int heldAnswers() const { return m_held.size(); }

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
        // all with this server as the receiver: a socket handed over keeps none of them
        QObject::connect(socket, &QTcpSocket::disconnected, this, [socket] { socket->deleteLater(); });
        QObject::connect(socket, &QObject::destroyed, this, [this, socket] { m_incoming.remove(socket); });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    }

private:
    struct Incoming
    {
        QByteArray head;
        bool headDone = false;
        Request request;
        qint64 bodyLeft = 0;
        qint64 dropAt = -1;
        std::shared_ptr<QCryptographicHash> digest;
    };

    void record(const Request &request)
    {
        if (m_recordRequests) {
            m_requests << request.target;
            m_fullRequests << request;
        }
    }

    void onReadyRead(QTcpSocket *socket)
    {
        Incoming &in = m_incoming[socket];
        if (!in.headDone) {
            // the head stays in the socket until it is known whether the connection is handed over
            if (m_upgrade && !socket->isTransactionStarted())
                socket->startTransaction();
            in.head += socket->readAll();
            const int end = in.head.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            in.headDone = true;
            const QByteArray rest = in.head.mid(end + 4);
            const QList<QByteArray> lines = in.head.left(end).split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            in.request.method = requestLine.value(0);
            in.request.target = QString::fromLatin1(requestLine.value(1));
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    in.request.headers << qMakePair(lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed());
            }
            if (m_upgrade && in.request.header("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
                socket->rollbackTransaction();
                m_incoming.remove(socket);
                QObject::disconnect(socket, nullptr, this, nullptr);
                socket->setParent(nullptr);
                m_upgrade(socket);
                return;
            }
            if (socket->isTransactionStarted())
                socket->commitTransaction();
            in.bodyLeft = in.request.header("Content-Length").toLongLong();
            if (m_maxBodySize >= 0 && in.bodyLeft > m_maxBodySize) {
                // refused before it is read: the body would be held in memory whole
                record(in.request);
                m_incoming.remove(socket);
                QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
                socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: " + QByteArray::number(m_refusal.size()) +
                              "\r\nConnection: close\r\n\r\n" + m_refusal);
                socket->disconnectFromHost();
                return;
            }
            if (in.bodyLeft > 0 && !m_bodyDrops.isEmpty())
                in.dropAt = m_bodyDrops.dequeue();
            if (in.bodyLeft > 0 && in.request.header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0)
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            in.digest = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha1);
            in.head.clear();
            takeBody(in, rest);
        } else {
            takeBody(in, socket->readAll());
        }
        if (in.dropAt >= 0 && in.request.bodySize >= in.dropAt) {
            record(in.request);
            m_incoming.remove(socket);
            QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            socket->abort();
            return;
        }
        if (in.bodyLeft > 0)
            return;
        Request request = in.request;
        request.bodySha1 = in.digest->result();
        m_incoming.remove(socket);
        answer(socket, request);
    }

    void takeBody(Incoming &in, const QByteArray &bytes)
    {
        const QByteArray part = bytes.left(int(qMin<qint64>(bytes.size(), in.bodyLeft)));
        in.bodyLeft -= part.size();
        in.request.bodySize += part.size();
        in.digest->addData(part);
        if (m_keepBodies)
            in.request.body += part;
    }

    void answer(QTcpSocket *socket, const Request &request)
    {
        record(request);
        const QString path = request.target.section(QLatin1Char('?'), 0, 0);
        Answer answer;
        if (m_queued.contains(path) && !m_queued[path].isEmpty()) {
            answer = m_queued[path].dequeue();
        } else if (m_handlers.contains(path)) {
            answer = m_handlers.value(path)(request);
        } else if (m_answers.contains(path)) {
            answer = m_answers.value(path);
        } else if (m_fallback) {
            answer = m_fallback(request);
        } else {
            answer.status = 404;
            answer.body = "not found";
            answer.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/plain"));
        }
        if (answer.closeUnanswered) {
            socket->disconnectFromHost();
            return;
        }
        if (!answer.raw.isEmpty()) {
            socket->write(answer.raw);
            socket->disconnectFromHost();
            return;
        }
        if (answer.held) {
            answer.held = false;
            m_held << qMakePair(QPointer<QTcpSocket>(socket), answer);
            return;
        }
        send(socket, answer);
    }

    void send(QTcpSocket *socket, const Answer &answer)
    {
        std::shared_ptr<QFile> file;
        qint64 size = answer.body.size();
        if (!answer.bodyFile.isEmpty()) {
            file = std::make_shared<QFile>(answer.bodyFile);
            if (!file->open(QIODevice::ReadOnly))
                return;
            size = file->size();
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
        for (const auto &h : answer.headers)
            head += h.first + ": " + h.second + "\r\n";
        if (answer.chunked)
            head += "Transfer-Encoding: chunked\r\n";
        else if (answer.declaredLength >= 0)
            head += "Content-Length: " + QByteArray::number(answer.declaredLength) + "\r\n";
        else if (!answer.noLength)
            head += "Content-Length: " + QByteArray::number(size) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (file) {
            stream(socket, [file](qint64 most) { return file->read(most); }, [file] { return file->atEnd(); });
            return;
        }
        QByteArray body = answer.body;
        if (answer.chunked) {
            QByteArray framed;
            for (int i = 0; i < body.size(); i += answer.chunkSize) {
                const QByteArray piece = body.mid(i, answer.chunkSize);
                framed += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
            }
            framed += "0\r\n\r\n";
            body = framed;
        }
        if (answer.pieceDelayMs > 0) {
            auto *timer = new QTimer(socket);
            auto offset = std::make_shared<int>(0);
            const int size = answer.chunkSize;
            QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, offset, size] {
                socket->write(body.mid(*offset, size));
                *offset += size;
                if (*offset >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(answer.pieceDelayMs);
            return;
        }
        if (answer.stallAfter >= 0) {
            socket->write(body.left(int(answer.stallAfter)));
            m_stalled << socket;
            return;
        }
        if (answer.dropAfter >= 0) {
            socket->write(body.left(int(answer.dropAfter)));
            socket->flush();
            // long enough for those bytes to leave on loopback
            QTimer::singleShot(200, socket, [socket] { socket->abort(); });
            return;
        }
        if (body.size() > kPiece) {
            auto sent = std::make_shared<int>(0);
            stream(
                socket,
                [body, sent](qint64 most) {
                    const QByteArray piece = body.mid(*sent, int(most));
                    *sent += piece.size();
                    return piece;
                },
                [body, sent] { return *sent >= body.size(); });
            return;
        }
        socket->write(body);
        socket->disconnectFromHost();
    }

    // a body larger than this goes piece by piece
    static constexpr qint64 kPiece = 256 * 1024;

    // The body piece by piece, never more than a few pieces waiting in the socket, then the end of
    // the connection. Written at once, a large body would be encrypted whole in one go by this
    // thread, which is the test's: the program under test, whose download runs there too, would
    // stand still for as long (tens of seconds on a busy machine) and its stall limit with it.
    void stream(QTcpSocket *socket, std::function<QByteArray(qint64)> read, std::function<bool()> atEnd)
    {
        auto pump = [socket, read, atEnd] {
            const auto waiting = [socket] {
                auto *tls = qobject_cast<QSslSocket *>(socket);
                return socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
            };
            while (waiting() < 4 * kPiece && !atEnd())
                socket->write(read(kPiece));
            if (atEnd() && waiting() == 0)
                socket->disconnectFromHost();
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        if (auto *tls = qobject_cast<QSslSocket *>(socket))
            QObject::connect(tls, &QSslSocket::encryptedBytesWritten, socket, pump);
        pump();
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
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 413:
            return "Payload Too Large";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
        }
    }

    Scheme m_scheme;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, Answer> m_answers;
    QHash<QString, QQueue<Answer>> m_queued;
    QHash<QString, Handler> m_handlers;
    Handler m_fallback;
    QHash<QTcpSocket *, Incoming> m_incoming;
    QList<QPointer<QTcpSocket>> m_stalled;
    QList<QPair<QPointer<QTcpSocket>, Answer>> m_held;
    QStringList m_requests;
    QList<Request> m_fullRequests;
    bool m_keepBodies = true;
    bool m_recordRequests = true;
    qint64 m_maxBodySize = -1;
    QByteArray m_refusal;
    QQueue<qint64> m_bodyDrops;
    std::function<void(QTcpSocket *)> m_upgrade;
};
