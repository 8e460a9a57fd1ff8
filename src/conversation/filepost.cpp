/*
 * Sends one HTTP/1.1 POST over a socket of its own and collects the answer. Control follows
 * m_phase: Connecting, WaitingForContinue once the head is sent, SendingBody, WaitingForAnswer and
 * Done. sendBody() is called again when the socket has written or the body has more, and parse()
 * when bytes arrive or the connection ends. Success, failure, timeout and abort() meet in
 * finish(), where the first result counts. The body device must give as many bytes as the length
 * passed to the constructor.
 */
#include "filepost.h"

#include "tlstrust.h"

#include <QDebug>
#include <QIODevice>
#include <QSslSocket>

namespace {

// bytes the socket may hold before the next piece of the body is handed to it
constexpr qint64 kSocketAhead = 256 * 1024;
constexpr qint64 kPiece = 64 * 1024;

int portOf(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("http") ? 80 : 443);
}

} // namespace

FilePost::FilePost(const QUrl &url, QIODevice *body, qint64 contentLength, const QByteArray &contentType,
                   int transferTimeoutMs, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_body(body)
    , m_length(contentLength)
    , m_contentType(contentType)
{
    // A timeout of zero or less becomes one minute, so a stalled post still ends.
    m_idle.setInterval(transferTimeoutMs > 0 ? transferTimeoutMs : 60000);
    connect(&m_idle, &StallDeadline::passed, this, [this] {
        qDebug() << "FilePost::idle" << "nothing moved for" << m_idle.interval() << "ms";
        finish(QNetworkReply::TimeoutError);
    });
    m_continueWait.setSingleShot(true);
    m_continueWait.setInterval(ContinueWaitMs);
    connect(&m_continueWait, &QTimer::timeout, this, [this] {
        // The timer has just run out, so sendBody() finds it inactive and starts the body without
        // the server's go-ahead; a server may ignore the Expect header.
        if (m_phase == Phase::WaitingForContinue)
            sendBody();
    });
}

FilePost::~FilePost()
{
    if (m_socket) {
        // Cut first, or abort() could call onDisconnected() on an object being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void FilePost::start()
{
    m_running = true;
    const bool plain = m_url.scheme() == QLatin1String("http");
    const QString host = m_url.host();
    const int port = portOf(m_url);
    if (!m_url.isValid() || host.isEmpty()) {
        QTimer::singleShot(0, this, [this] { finish(QNetworkReply::ProtocolInvalidOperationError); });
        return;
    }
    if (plain) {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, &FilePost::sendHead);
    } else {
        auto *tls = new QSslSocket(this);
        m_socket = tls;
        tls->setSslConfiguration(TlsTrust::configuration(host, port));
        tls->setPeerVerifyName(host);
        // The decision must be taken inside this slot: without ignoreSslErrors() here the
        // handshake fails and onSocketError() ends the post.
        connect(tls, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                [this, tls, host, port](const QList<QSslError> &errors) {
                    const TlsTrust::Verdict verdict = TlsTrust::judge(host, port, errors);
                    if (verdict.accepted) {
                        // Kept aside until the handshake succeeds, so a failed one pins nothing.
                        if (verdict.pinOnSuccess)
                            m_pendingPin = verdict.fingerprint;
                        tls->ignoreSslErrors(errors);
                        return;
                    }
                    QStringList texts;
                    for (const QSslError &e : errors)
                        texts << e.errorString();
                    qWarning().noquote() << "FilePost::start"
                                         << QStringLiteral("certificate %1 of %2:%3 refused: %4")
                                                .arg(TlsTrust::describe(verdict.certificate, verdict.fingerprint), host)
                                                .arg(port)
                                                .arg(texts.join(QStringLiteral("; ")));
                });
        connect(tls, &QSslSocket::encrypted, this, [this, host, port] {
            if (!m_pendingPin.isEmpty() && TlsTrust::pinnedCertificate(host, port).isEmpty()) {
                TlsTrust::setPinnedCertificate(host, port, m_pendingPin);
                qDebug() << "FilePost::start" << "certificate of" << host << port << "pinned, SHA-256" << m_pendingPin;
            }
            m_pendingPin.clear();
            sendHead();
        });
        // With TLS the socket holds data in two stages, plain and encrypted. This signal tells of
        // the second, whose progress also makes room for the next piece.
        connect(tls, &QSslSocket::encryptedBytesWritten, this, [this] {
            m_idle.start();
            sendBody();
        });
    }
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        m_idle.start();
        sendBody();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &FilePost::readAnswer);
    connect(m_socket, &QTcpSocket::disconnected, this, &FilePost::onDisconnected);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &FilePost::onSocketError);
    if (m_body)
        connect(m_body, &QIODevice::readyRead, this, &FilePost::sendBody);
    // Started before connecting, so the name lookup and the handshake are under the deadline too.
    m_idle.start();
    if (plain)
        m_socket->connectToHost(host, quint16(port));
    else
        static_cast<QSslSocket *>(m_socket)->connectToHostEncrypted(host, quint16(port));
}

void FilePost::abort()
{
    if (!m_running)
        return;
    finish(QNetworkReply::OperationCanceledError);
}

void FilePost::sendHead()
{
    if (m_phase != Phase::Connecting)
        return;
    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    const int port = portOf(m_url);
    // The Host header names the port only when it differs from the scheme's default: for https 443
    // is left out and 8443 is written.
    const bool defaultPort = port == (m_url.scheme() == QLatin1String("http") ? 80 : 443);
    QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 address without its brackets, which the header needs to tell its colons
    // from the port's.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (!defaultPort)
        host += ':' + QByteArray::number(port);
    // Expect lets the server refuse before the body is sent, and Connection: close lets an answer
    // without a length end with the connection.
    const QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\nContent-Type: " + m_contentType +
                            "\r\nContent-Length: " + QByteArray::number(m_length) +
                            "\r\nExpect: 100-continue\r\nConnection: close\r\nCache-Control: no-cache\r\n\r\n";
    m_phase = Phase::WaitingForContinue;
    m_socket->write(head);
    m_continueWait.start();
}

qint64 FilePost::waitingInSocket() const
{
    auto *tls = qobject_cast<QSslSocket *>(m_socket);
    return m_socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
}

// Runs from several signals and does nothing until the phase allows it. While the continue timer
// runs, the head's own bytesWritten must not start the body.
void FilePost::sendBody()
{
    if (m_phase == Phase::WaitingForContinue && !m_continueWait.isActive())
        m_phase = Phase::SendingBody;
    if (m_phase != Phase::SendingBody || !m_socket)
        return;
    // A body of 150000 bytes read in full pieces goes as 65536, 65536 and 18928; the last read is
    // cut so that no more than m_length is sent.
    while (m_sent < m_length && waitingInSocket() < kSocketAhead) {
        if (!m_body) {
            finish(QNetworkReply::UnknownContentError);
            return;
        }
        const QByteArray piece = m_body->read(qMin(kPiece, m_length - m_sent));
        if (piece.isEmpty()) {
            // The head promised m_length bytes, so a shorter body cannot be completed.
            if (m_body->atEnd()) {
                qDebug() << "FilePost::sendBody" << "the body ended early at" << m_sent << "of" << m_length;
                finish(QNetworkReply::UnknownContentError);
            }
            // the next piece announces itself
            return;
        }
        m_socket->write(piece);
        m_sent += piece.size();
    }
    // The waiting bytes can include the head and TLS overhead, so the difference may be negative:
    // 65536 handed over with 65600 waiting gives 0.
    emit uploadProgress(qMax<qint64>(0, m_sent - waitingInSocket()), m_length);
    // The phase is checked again because a slot of uploadProgress may have called abort(), and
    // Done must stay. A length of 0 gets here without entering the loop.
    if (m_sent >= m_length && m_phase == Phase::SendingBody) {
        m_phase = Phase::WaitingForAnswer;
        // Later calls return early in the new phase, so the full amount is reported here.
        emit uploadProgress(m_length, m_length);
    }
}

void FilePost::readAnswer()
{
    if (!m_socket || m_phase == Phase::Done)
        return;
    m_idle.start();
    m_in += m_socket->readAll();
    if (m_in.size() + m_answer.size() > MaxAnswerBytes) {
        qDebug() << "FilePost::readAnswer" << "the answer is larger than" << MaxAnswerBytes << "bytes";
        finish(QNetworkReply::ProtocolFailure);
        return;
    }
    if (parse())
        finish(QNetworkReply::NoError);
}

// Consumes what is complete from m_in and returns true once the whole answer is there. False means
// that more is needed or that finish() has already been called; a caller may still call finish()
// then, as the first result stands.
bool FilePost::parse()
{
    // Loops because interim 1xx answers come before the final head, possibly in the same read.
    while (!m_headDone) {
        const int end = m_in.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QList<QByteArray> lines = m_in.left(end).split('\n');
        m_in.remove(0, end + 4);
        const QByteArray statusLine = lines.value(0).trimmed();
        const QList<QByteArray> words = statusLine.split(' ');
        bool ok = false;
        const int status = words.value(1).toInt(&ok);
        if (!statusLine.startsWith("HTTP/1.") || !ok || status < 100 || status > 999) {
            qDebug() << "FilePost::parse" << "not an HTTP answer:" << statusLine.left(80);
            finish(QNetworkReply::ProtocolFailure);
            return false;
        }
        if (status < 200) {
            // "100 Continue": the body may go
            if (status == 100 && m_phase == Phase::WaitingForContinue) {
                m_continueWait.stop();
                m_phase = Phase::SendingBody;
                sendBody();
            }
            continue;
        }
        m_status = status;
        const int phrase = statusLine.indexOf(' ', statusLine.indexOf(' ') + 1);
        m_reason = phrase < 0 ? QByteArray() : statusLine.mid(phrase + 1).trimmed();
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i);
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            // Names are compared in lower case, as HTTP ignores their case. Trimming the value
            // also drops the carriage return left by the split at line feeds.
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length")
                m_answerLength = value.toLongLong();
            else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
                m_chunked = true;
        }
        m_headDone = true;
        // a final answer ends the body, whether it came early (a refusal) or after it
        m_continueWait.stop();
        if (m_phase != Phase::WaitingForAnswer && m_sent < m_length)
            qDebug() << "FilePost::parse" << "the server answered" << m_status << "after" << m_sent << "of"
                     << m_length << "bytes of the body";
        m_phase = Phase::WaitingForAnswer;
    }
    if (m_chunked) {
        for (;;) {
            const int lineEnd = m_in.indexOf("\r\n");
            if (lineEnd < 0)
                return false;
            bool ok = false;
            const qint64 size = m_in.left(lineEnd).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                finish(QNetworkReply::ProtocolFailure);
                return false;
            }
            if (size == 0)
                return true; // trailers are not needed
            // A chunk is taken only when whole. With "1a;x" as its size line, lineEnd is 4 and the
            // size 26, so 4 + 2 + 26 + 2 = 34 bytes must be there.
            if (m_in.size() < lineEnd + 2 + size + 2)
                return false;
            m_answer += m_in.mid(lineEnd + 2, int(size));
            m_in.remove(0, int(lineEnd + 2 + size + 2));
        }
    }
    m_answer += m_in;
    m_in.clear();
    // Without a Content-Length this stays false, and onDisconnected() decides that the answer is
    // complete.
    return m_answerLength >= 0 && m_answer.size() >= m_answerLength;
}

void FilePost::onDisconnected()
{
    if (m_phase == Phase::Done)
        return;
    m_in += m_socket->readAll();
    if (parse() || (m_headDone && !m_chunked && m_answerLength < 0)) {
        // an answer without a length ends with the connection
        finish(QNetworkReply::NoError);
        return;
    }
    // Left here are an answer cut short, such as 300 of 500 announced bytes, a chunked one without
    // its last chunk, and a missing head.
    finish(QNetworkReply::RemoteHostClosedError);
}

void FilePost::onSocketError()
{
    if (m_phase == Phase::Done || !m_socket)
        return;
    const QAbstractSocket::SocketError socketError = m_socket->error();
    // With Connection: close a normal end also arrives as this error, so it is judged as a
    // disconnection.
    if (socketError == QAbstractSocket::RemoteHostClosedError) {
        onDisconnected();
        return;
    }
    // what came before the error still counts: a refusal the server sent before it reset the
    // connection that was still sending
    m_in += m_socket->readAll();
    if (parse()) {
        finish(QNetworkReply::NoError);
        return;
    }
    if (m_headDone) {
        finish(QNetworkReply::RemoteHostClosedError);
        return;
    }
    qDebug() << "FilePost::onSocketError" << socketError << m_socket->errorString();
    switch (socketError) {
    case QAbstractSocket::ConnectionRefusedError:
        finish(QNetworkReply::ConnectionRefusedError);
        break;
    case QAbstractSocket::HostNotFoundError:
        finish(QNetworkReply::HostNotFoundError);
        break;
    case QAbstractSocket::SocketTimeoutError:
        finish(QNetworkReply::TimeoutError);
        break;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInvalidUserDataError:
    case QAbstractSocket::SslInternalError:
        finish(QNetworkReply::SslHandshakeFailedError);
        break;
    default:
        finish(QNetworkReply::RemoteHostClosedError);
        break;
    }
}

void FilePost::finish(QNetworkReply::NetworkError error)
{
    if (m_phase == Phase::Done)
        return;
    m_phase = Phase::Done;
    m_running = false;
    m_error = error;
    m_idle.stop();
    m_continueWait.stop();
    if (m_socket) {
        // Disconnected first, so that abort() does not report a closed connection to this object.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    // The body may live on and announce more data, which must no longer reach sendBody().
    if (m_body)
        m_body->disconnect(this);
    // the owner may delete this post from its slot: let the socket's signal return first
    QTimer::singleShot(0, this, &FilePost::finished);
}
