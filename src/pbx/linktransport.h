#pragma once
// The sockets of the link: plain TCP or a secure WebSocket, the trust in the
// PBX's certificate for the handshake, and bytes out. Knows nothing of the XML
// nor of when to connect again: the link decides that from the sockets' own
// signals.
//
// The sockets are made by start() in the Connection Thread. Callers that touch
// them hold the link's socket mutex, as the reader does.

#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>

class QTcpSocket;
class StallDeadline;
class QWebSocket;

class LinkTransport : public QObject
{
    Q_OBJECT
public:
    explicit LinkTransport(QObject *parent = nullptr);
    ~LinkTransport() override;

    // The most of the PBX's answer to the WebSocket handshake that is taken in before its end:
    // the answer is a few hundred bytes, and Qt would read a header line without end into memory
    // for as long as the server sends it. Past this the reading stops and the handshake's
    // deadline ends the attempt.
    static constexpr qint64 MaxHandshakeBytes = 64 * 1024;

    // makes the sockets in the calling thread; the caller connects their signals
    void start();
    bool isStarted() const { return m_tcpSocket && m_webSocket; }
    QTcpSocket *tcpSocket() const { return m_tcpSocket; }
    QWebSocket *webSocket() const { return m_webSocket; }

    // the kind of link the current connection was opened with
    bool isSecure() const { return m_secure; }
    // a new attempt of this kind to this PBX: the last handshake's certificate is
    // forgotten
    void beginAttempt(bool secure, const QString &host, int port);
    // the host and port of a PBX address, "host" or "host:port"; a port that is none gives the
    // default (logged)
    static void splitAddress(const QString &address, int defaultPort, QString &host, int &port);
    // closes whatever connection there is without its sockets reporting it
    void closeQuietly();
    // A secure connection that is not up within deadlineMs (connect, TLS and the WebSocket
    // handshake together) is reported by handshakeTimedOut.
    void openSecure(int deadlineMs);
    void openPlain();

    // the socket of the current kind of link is connected
    bool isUp() const;
    // either socket still holds a connection
    bool isOpen() const;
    // false when the bytes did not go out whole on a connected link
    bool send(const QByteArray &bytes);
    // ends the connection, waiting for a plain one to go at most waitMs
    void close(int waitMs);
    // at exit: the goodbye on whichever connection is open
    void sayGoodbye(const QByteArray &goodbye);
    // at exit: the sockets stop reporting to the listener and close
    void closeForExit(QObject *listener);

    // this handshake's certificate was refused (and reported): the failure that
    // follows is not a network error
    bool certificateWasRefused() const { return m_certificateRefused; }
    // the certificate accepted as the first of this PBX is pinned once the link
    // is up
    void pinAcceptedCertificate();

signals:
    // the PBX presented a certificate that is not accepted (problem:
    // TlsTrust::Problem); certificate: its name and fingerprint; reason: the line
    // for the link's log
    void certificateRefused(int problem, QString certificate, QString reason);
    // the secure connection of this attempt did not come up within its deadline; reason: the
    // line for the link's log. The connection is still there: the listener closes it.
    void handshakeTimedOut(QString reason);

private:
    void onSslErrors(const QList<QSslError> &errors);
    void onSecureConnected();
    void onHandshakeDeadline();

    QTcpSocket *m_tcpSocket = nullptr;
    QWebSocket *m_webSocket = nullptr;
    // runs from the secure open until the WebSocket is connected, fails or is closed
    StallDeadline *m_handshakeDeadline = nullptr;
    bool m_secure = false;
    QString m_host;
    int m_port = 0;
    // fingerprint of the certificate this handshake presented, known from its TLS
    // errors
    QString m_presentedFingerprint;
    bool m_certificateRefused = false;
    bool m_pinOnConnect = false;
};
