#pragma once
// One client connected to the test peer, over TCP or a secure WebSocket: cuts the client's
// documents out of the stream and writes the peer's frames back.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVector>

class QSslSocket;
class QTcpSocket;
class QWebSocket;

class PbxPeerSession : public QObject
{
    Q_OBJECT
public:
    PbxPeerSession(QTcpSocket *socket, QObject *parent);
    PbxPeerSession(QWebSocket *socket, QObject *parent);
    ~PbxPeerSession() override;

    // bytes exactly as given (one binary message on the WebSocket)
    void sendRaw(const QByteArray &bytes);
    // each document as sendRaw sends it (one message each on the WebSocket); on TCP, where the
    // bytes are one stream, the socket takes them at once (a burst of thousands of small writes
    // costs its buffer far more than one)
    void sendRaw(const QVector<QByteArray> &documents);
    // hands what was sent so far to the connection now instead of at the next turn of the event
    // loop, so that the client reads it while the peer goes on making the rest of a burst
    void flush();
    // the largest frame a WebSocket message is cut into (Qt's own default: 512 kB); a message
    // of many small frames is what a PBX may send as well as one large frame
    void setOutgoingFrameSize(quint64 bytes);
    // a text message on the WebSocket, bytes on TCP
    void sendText(const QString &text);
    // ends the connection without a goodbye, as a crashed or unplugged PBX would; nothing the
    // client wrote after the document being handled is read any more
    void drop();
    // ends the connection as a PBX that shuts down ends it: what was written goes out, then the
    // WebSocket's closing frame, or on TCP the end of the stream
    void leave();
    bool isSecure() const;
    // Writes a record that is no TLS of this connection beneath its encryption, as a record
    // damaged or forged on the way: the client's TLS fails while its socket stays connected.
    // False on a plain connection, or where the TLS socket is not known.
    bool breakTls();
    // the TLS connection under the WebSocket (the peer finds it)
    void setTlsSocket(QSslSocket *socket) { m_tlsSocket = socket; }
    QString requestPath() const { return m_requestPath; }

signals:
    // one complete document, declaration included
    void documentReceived(QByteArray document);
    // bytes written to the client, as written
    void sent(QByteArray bytes);
    void closed();

private:
    void feed(const QByteArray &bytes);

    QPointer<QTcpSocket> m_tcpSocket;
    QPointer<QWebSocket> m_webSocket;
    QPointer<QSslSocket> m_tlsSocket;
    QString m_requestPath;
    QByteArray m_buffer;
    bool m_dropped = false;
};
