/*
 * Carries the link's bytes over a QTcpSocket or a QWebSocket, with m_secure choosing between them
 * for isUp() and send(). The order is start(), then beginAttempt() to set the target, then
 * openSecure() or openPlain(). On a secure attempt onSslErrors() judges the certificate during the
 * handshake, the deadline ends with the connection or its failure, and pinAcceptedCertificate()
 * may then store the fingerprint. The closing and opening methods use the sockets without a null
 * check, so they need start() to have run.
 */
#include "linktransport.h"

#include "stalldeadline.h"
#include "pbxreader.h"
#include "tlstrust.h"

#include <QDebug>
#include <QMetaEnum>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

LinkTransport::LinkTransport(QObject *parent)
    : QObject(parent)
{
}

LinkTransport::~LinkTransport()
{
    // The sockets are made without a parent, so Qt's object tree does not delete them.
    delete m_tcpSocket;
    delete m_webSocket;
}

void LinkTransport::start()
{
    // Each part is made only when absent, so a repeated start() neither replaces a socket nor
    // doubles the connections below.
    if (!m_tcpSocket)
        m_tcpSocket = new QTcpSocket();
    if (!m_webSocket) {
        m_webSocket = new QWebSocket();
        // Qt takes a message of up to 2 GB into memory before handing it over; the PBX's
        // documents are bounded on the encrypted link as on the plain one. A larger one ends the
        // connection ("too much data"), and the link connects again as after any loss.
        m_webSocket->setMaxAllowedIncomingFrameSize(PBXReader::MaxBufferSize);
        m_webSocket->setMaxAllowedIncomingMessageSize(PBXReader::MaxBufferSize);
    }
    if (!m_handshakeDeadline) {
        m_handshakeDeadline = new StallDeadline("the secure handshake", this);
        connect(m_handshakeDeadline, &StallDeadline::passed, this, &LinkTransport::onHandshakeDeadline);
        // made before the link's own connections, so that the deadline is over before the link
        // hears of the connection or its failure
        connect(m_webSocket, &QWebSocket::connected, this, &LinkTransport::onSecureConnected);
        connect(m_webSocket, &QWebSocket::disconnected, m_handshakeDeadline, &StallDeadline::stop);
        connect(m_webSocket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), m_handshakeDeadline,
                &StallDeadline::stop);
        // the verdict has to be given inside the handshake
        connect(m_webSocket, &QWebSocket::sslErrors, this, &LinkTransport::onSslErrors, Qt::DirectConnection);
    }
}

void LinkTransport::beginAttempt(bool secure, const QString &host, int port)
{
    // isUp() and send() pick their socket by this flag, so an earlier connection of the other kind
    // should be closed before it changes.
    m_secure = secure;
    m_host = host;
    m_port = port;
    // Left over from another PBX, the fingerprint and the pin flag would let
    // pinAcceptedCertificate() store the old certificate under the new host and port.
    m_presentedFingerprint.clear();
    m_pinOnConnect = false;
    m_certificateRefused = false;
}

void LinkTransport::closeQuietly()
{
    // The blockers below also silence the signals that normally stop this deadline, so it is
    // stopped by hand.
    if (m_handshakeDeadline)
        m_handshakeDeadline->stop();
    // a connection we close ourselves is not a lost link
    const QSignalBlocker blockWs(m_webSocket);
    const QSignalBlocker blockTcp(m_tcpSocket);
    m_webSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    // close() only begins the closing handshake; abort() drops the connection at once, while the
    // signals are still blocked.
    m_webSocket->abort();
    m_tcpSocket->abort();
    m_tcpSocket->close();
}

void LinkTransport::openSecure(int deadlineMs)
{
    // Has to precede open(), which starts the handshake with it; it depends on the host and port
    // set by beginAttempt().
    m_webSocket->setSslConfiguration(TlsTrust::configuration(m_host, m_port));
    // the socket of this connection takes no more than the bound until the handshake is done
    m_webSocket->setReadBufferSize(MaxHandshakeBytes);
    const QUrl url(QStringLiteral("wss://%1:%2/XML").arg(m_host).arg(m_port));
    m_webSocket->open(url);
    m_handshakeDeadline->start(deadlineMs);
    qDebug() << "LinkTransport::openSecure"
             << "Polaczenie szyfrowane na adres:" << url.toString();
}

void LinkTransport::openPlain()
{
    m_tcpSocket->connectToHost(m_host, static_cast<quint16>(m_port), QIODevice::ReadWrite,
                               QAbstractSocket::AnyIPProtocol);
}

bool LinkTransport::isUp() const
{
    if (m_secure)
        return m_webSocket && m_webSocket->state() == QAbstractSocket::ConnectedState;
    return m_tcpSocket && m_tcpSocket->state() == QAbstractSocket::ConnectedState;
}

bool LinkTransport::isOpen() const
{
    // Wider than isUp(): it looks at both sockets whatever the current kind, and a TCP socket
    // already counts as open while it is still connecting.
    return (m_tcpSocket && m_tcpSocket->isOpen()) || (m_webSocket && m_webSocket->isValid());
}

bool LinkTransport::send(const QByteArray &bytes)
{
    // True means that Qt took all the bytes, not that the PBX received them. A short count or an
    // error value differs from bytes.size() and gives false.
    if (m_secure)
        return m_webSocket && m_webSocket->isValid() && m_webSocket->sendBinaryMessage(bytes) == bytes.size();
    return m_tcpSocket && m_tcpSocket->state() == QAbstractSocket::ConnectedState
        && m_tcpSocket->write(bytes) == bytes.size();
}

void LinkTransport::close(int waitMs)
{
    if (m_handshakeDeadline)
        m_handshakeDeadline->stop();
    // The choice follows the open TCP socket, not m_secure. The plain branch can block the thread
    // for up to waitMs so that pending data can leave, then drops what remains; the WebSocket
    // branch does not wait.
    if (m_tcpSocket->isOpen()) {
        m_tcpSocket->disconnectFromHost();
        if (m_tcpSocket->state() != QAbstractSocket::UnconnectedState)
            m_tcpSocket->waitForDisconnected(waitMs);
        m_tcpSocket->abort();
        m_tcpSocket->close();
    } else {
        m_webSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
}

void LinkTransport::sayGoodbye(const QByteArray &goodbye)
{
    if (m_tcpSocket && m_tcpSocket->isOpen()) {
        m_tcpSocket->write(goodbye);
        // write() only queues the bytes for the event loop; flush() pushes out what the system
        // takes now, before closeForExit() closes the socket.
        m_tcpSocket->flush();
    } else if (m_webSocket && m_webSocket->isValid()) {
        m_webSocket->sendBinaryMessage(goodbye);
        m_webSocket->flush();
    }
}

void LinkTransport::closeForExit(QObject *listener)
{
    if (m_tcpSocket) {
        // Disconnected before closing, so that the listener does not take the exit for a lost
        // link.
        m_tcpSocket->disconnect(listener);
        m_tcpSocket->close();
    }
    if (m_webSocket) {
        const bool wsValid = m_webSocket->isValid();
        m_webSocket->disconnect(listener);
        if (wsValid)
            m_webSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
}

// Ends the limit that openSecure() put on the handshake: a read buffer size of 0 means unlimited
// in Qt.
void LinkTransport::onSecureConnected()
{
    m_handshakeDeadline->stop();
    // the documents are bounded by the reader's own limit, frame by frame
    m_webSocket->setReadBufferSize(0);
}

void LinkTransport::onHandshakeDeadline()
{
    // A timeout means nothing if the current attempt is a plain one or the connection has come up
    // after all.
    if (!m_secure || isUp())
        return;
    const QString reason = QStringLiteral("no secure connection to %1:%2 within %3 ms (connect, TLS and WebSocket "
                                          "handshake)")
                               .arg(m_host)
                               .arg(m_port)
                               .arg(m_handshakeDeadline->interval());
    qWarning().noquote() << "LinkTransport::onHandshakeDeadline" << reason;
    emit handshakeTimedOut(reason);
}

void LinkTransport::pinAcceptedCertificate()
{
    // An existing pin is never overwritten here, and the flag is set only by an accepted verdict
    // that asked for pinning.
    if (!m_pinOnConnect || !TlsTrust::pinnedCertificate(m_host, m_port).isEmpty())
        return;
    TlsTrust::setPinnedCertificate(m_host, m_port, m_presentedFingerprint);
    qDebug() << "LinkTransport::pinAcceptedCertificate : certificate of" << m_host << m_port << "pinned, SHA-256"
             << m_presentedFingerprint;
}

// Runs only when TLS reports errors. A certificate that raises none leaves the fingerprint empty
// and the pin flag false, so nothing is pinned for it.
void LinkTransport::onSslErrors(const QList<QSslError> &errors)
{
    const TlsTrust::Verdict verdict = TlsTrust::judge(m_host, m_port, errors);
    m_presentedFingerprint = verdict.fingerprint;
    if (verdict.accepted) {
        m_pinOnConnect = verdict.pinOnSuccess;
        // Must be called before this slot returns; otherwise Qt fails the handshake in spite of
        // the verdict.
        m_webSocket->ignoreSslErrors();
        return;
    }
    for (int i = 0; i < errors.size(); ++i)
        qWarning() << "webSocket ssl errors i:" << i << " ssl err=" << errors.at(i).errorString()
                   << errors.at(i).error();
    const QString certificate = TlsTrust::describe(verdict.certificate, m_presentedFingerprint);
    const QString reason = QStringLiteral("certificate %1 of %2:%3 refused (%4), SHA-256 %5")
                               .arg(certificate, m_host)
                               .arg(m_port)
                               .arg(QLatin1String(QMetaEnum::fromType<TlsTrust::Problem>().valueToKey(verdict.problem)),
                                    m_presentedFingerprint);
    qWarning().noquote() << "LinkTransport::onSslErrors" << reason;
    // Set before the signal, so that a listener asking certificateWasRefused() from its slot
    // already gets true.
    m_certificateRefused = true;
    emit certificateRefused(verdict.problem, certificate, reason);
}

// Splits at the first colon after trimming: " pbx:5060 " gives pbx and 5060, while "pbx:", "pbx:0"
// and "pbx:70000" give pbx and the default with a warning. A plain "pbx" takes the default
// silently. The host part is not checked and is empty for ":5060".
void LinkTransport::splitAddress(const QString &address, int defaultPort, QString &host, int &port)
{
    const QString trimmed = address.trimmed();
    const int colon = trimmed.indexOf(QLatin1Char(':'));
    host = colon < 0 ? trimmed : trimmed.left(colon);
    port = defaultPort;
    if (colon < 0)
        return;
    bool ok = false;
    const int given = trimmed.mid(colon + 1).toInt(&ok);
    if (ok && given > 0 && given <= 65535)
        port = given;
    else
        qWarning() << "PBXConnect::initConnection : invalid port in server address, using" << defaultPort;
}
