/*
 * Carries one client's link over a TCP socket or a WebSocket; the constructor used decides which
 * pointer is set, and the methods branch on it. Incoming bytes of both kinds end in feed, which
 * gathers them in one buffer and emits a document for each closing tag. The send methods emit sent
 * before they hand the bytes to the socket. drop and leave set one flag that ends reading for
 * good.
 */
#include "pbxpeersession.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

#include <unistd.h>

PbxPeerSession::PbxPeerSession(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_tcpSocket(socket)
{
    // The session owns the socket from here on; the QPointer turns null if the socket is deleted
    // first.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this] { feed(m_tcpSocket->readAll()); });
    connect(socket, &QTcpSocket::disconnected, this, &PbxPeerSession::closed);
}

PbxPeerSession::PbxPeerSession(QWebSocket *socket, QObject *parent)
    : QObject(parent)
    , m_webSocket(socket)
    , m_requestPath(socket->requestUrl().path())
{
    socket->setParent(this);
    connect(socket, &QWebSocket::binaryMessageReceived, this, &PbxPeerSession::feed);
    // Text joins the same buffer as binary messages, so message boundaries carry no meaning for
    // reading.
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this](const QString &text) { feed(text.toUtf8()); });
    connect(socket, &QWebSocket::disconnected, this, &PbxPeerSession::closed);
}

PbxPeerSession::~PbxPeerSession() = default;

void PbxPeerSession::sendRaw(const QByteArray &bytes)
{
    emit sent(bytes);
    if (m_webSocket)
        m_webSocket->sendBinaryMessage(bytes);
    else if (m_tcpSocket)
        m_tcpSocket->write(bytes);
}

void PbxPeerSession::sendRaw(const QVector<QByteArray> &documents)
{
    // Also taken when no socket is left: sent is still emitted for each document.
    if (!m_tcpSocket || m_webSocket) {
        for (const QByteArray &document : documents)
            sendRaw(document);
        return;
    }
    qsizetype size = 0;
    // sent stays one signal per document although TCP gets a single write: 100 and 250 bytes give
    // two signals and one write of 350.
    for (const QByteArray &document : documents) {
        emit sent(document);
        size += document.size();
    }
    QByteArray bytes;
    bytes.reserve(int(size));
    for (const QByteArray &document : documents)
        bytes += document;
    m_tcpSocket->write(bytes);
}

void PbxPeerSession::flush()
{
    if (m_webSocket)
        m_webSocket->flush();
    else if (m_tcpSocket)
        m_tcpSocket->flush();
}

void PbxPeerSession::setOutgoingFrameSize(quint64 bytes)
{
    if (m_webSocket)
        m_webSocket->setOutgoingFrameSize(bytes);
}

void PbxPeerSession::sendText(const QString &text)
{
    emit sent(text.toUtf8());
    if (m_webSocket)
        m_webSocket->sendTextMessage(text);
    else if (m_tcpSocket)
        m_tcpSocket->write(text.toUtf8());
}

void PbxPeerSession::drop()
{
    m_dropped = true;
    // what was written before goes out, as from a PBX that fails after sending it
    if (m_webSocket) {
        m_webSocket->flush();
        m_webSocket->abort();
    } else if (m_tcpSocket) {
        // abort discards what is still in the write buffer, hence the flush before it.
        m_tcpSocket->flush();
        m_tcpSocket->abort();
    }
}

void PbxPeerSession::leave()
{
    m_dropped = true;
    if (m_webSocket) {
        m_webSocket->flush();
        m_webSocket->close(QWebSocketProtocol::CloseCodeGoingAway);
    } else if (m_tcpSocket) {
        // Needs no flush: Qt closes the socket only after the pending bytes are written.
        m_tcpSocket->disconnectFromHost();
    }
}

void PbxPeerSession::feed(const QByteArray &bytes)
{
    static const QByteArray end("</VEXIL>");
    if (m_dropped)
        return;
    m_buffer += bytes;
    // With "<VEXIL>a</VEXIL>\n<VEX" the tag is at 8, so 16 bytes are cut out and "\n<VEX" waits
    // for more input. The flag is tested on each turn because a slot may call drop.
    for (int at = m_buffer.indexOf(end); !m_dropped && at >= 0; at = m_buffer.indexOf(end)) {
        // what lies between documents (the newline after the last one) is not part of them
        const QByteArray document = m_buffer.left(at + end.size()).trimmed();
        // Removed before the emit, so that a slot that lets feed run again does not meet the same
        // document.
        m_buffer.remove(0, at + end.size());
        emit documentReceived(document);
    }
}

bool PbxPeerSession::isSecure() const
{
    return !m_webSocket.isNull();
}

bool PbxPeerSession::breakTls()
{
    if (!m_webSocket || !m_tlsSocket || m_tlsSocket->socketDescriptor() < 0)
        return false;
    // what was sent so far goes out first, as whole records
    m_webSocket->flush();
    m_tlsSocket->flush();
    // an application-data record whose content no key of the connection decrypts
    const QByteArray record = QByteArray("\x17\x03\x03\x00\x20", 5) + QByteArray(32, '\x5a');
    // Written to the descriptor itself, past the encryption of QSslSocket. The header's length
    // 0x0020 matches the 32 filler bytes, 37 in all; its explicit size of 5 is needed because the
    // literal contains a zero byte. A partial write counts as failure.
    return ::write(int(m_tlsSocket->socketDescriptor()), record.constData(), size_t(record.size())) == record.size();
}
