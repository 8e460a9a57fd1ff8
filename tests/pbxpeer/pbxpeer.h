#pragma once
// A small scripted PBX on loopback for tests and for running the program without a PBX.
//
// It speaks the framing of the real link over plain TCP or a secure WebSocket ("/XML",
// binary messages), answers the greeting ("Stream"/"Get") and the watchdog ("WDTest") by
// default, records every request it receives, and lets a test push any frame. Protocol
// features grow as handlers per module and request element: setHandler("Log", "GetSalt_REQ",
// ...) answers that request; a handler that is set replaces the built-in answer.

#include "peerelement.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>

#include <functional>

class HttpsTestServer;
class PbxPeerSession;
class QTcpServer;
class QWebSocketServer;

class PbxPeer : public QObject
{
    Q_OBJECT
public:
    enum class Transport { Tcp, SecureWebSocket };
    using Handler = std::function<void(PbxPeerSession *session, const PeerElement &request)>;

    explicit PbxPeer(QObject *parent = nullptr);
    ~PbxPeer() override;

    // port 0 picks a free one
    bool listen(Transport transport, quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    void close();
    quint16 port() const;
    Transport transport() const { return m_transport; }

    // TLS material of the secure transport; takes effect at the next listen()
    void setCertificate(const QSslCertificate &certificate, const QSslKey &key);
    // The PBX's web side on the secure transport's port, as the PBX serves its web module and
    // file server beside the link: every request but the WebSocket's goes to web. Takes effect at
    // the next listen(); the peer does not own it.
    void setWebServer(HttpsTestServer *web);
    HttpsTestServer *webServer() const;
    // a self-signed certificate for commonName (a host name or an address) made with the openssl
    // tool into dir; false when that failed
    static bool generateCertificate(const QString &dir, const QString &commonName, QSslCertificate *certificate,
                                    QSslKey *key);

    void setHandler(const QString &module, const QString &request, Handler handler);
    void removeHandler(const QString &module, const QString &request);
    // the handler set for that request, empty when none is (to be wrapped by another)
    Handler handler(const QString &module, const QString &request) const { return m_handlers.value({module, request}); }

    // built-in answers
    void setAnswerGreeting(bool on) { m_answerGreeting = on; }
    void setAnswerWatchdog(bool on) { m_answerWatchdog = on; }
    // switch to UTF-8 (with a declaration) when the greeting asks for it, as the PBX does
    void setUtf8OnRequest(bool on) { m_utf8OnRequest = on; }
    void setServerInfo(const QString &version, const QString &type, const QString &firmware, const QString &serial);
    // the protocol version and the PBX type the greeting announces
    QString version() const { return m_version; }
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    // whether that version is major.minor or later
    bool versionAtLeast(int major, int minor) const;

    // code page of the documents the peer writes
    QByteArray codePage() const { return m_codePage; }
    void setCodePage(const QByteArray &codePage) { m_codePage = codePage; }

    // "<VEXIL><module>inner</module></VEXIL>" in the current code page, with a declaration
    QByteArray document(const QString &module, const QString &innerXml, bool withDeclaration = true) const;
    // to every connected client
    void sendDocument(const QString &module, const QString &innerXml);
    // to one client, e.g. the answer of a handler
    void sendDocument(PbxPeerSession *session, const QString &module, const QString &innerXml);
    void sendRaw(const QByteArray &bytes);
    // "<Answer><CId>cId</CId>[<Error>error</Error>]</Answer>" in that module, to one client
    void sendAnswer(PbxPeerSession *session, const QString &module, const QString &cId,
                    const QString &error = QString());
    // a declaration naming the code page, after which the peer writes in it
    void switchCodePage(const QByteArray &codePage);
    void dropClients();
    // every client's connection ended as a PBX that shuts down ends it (PbxPeerSession::leave)
    void closeClients();

    // every write to a client also goes into a file of its own in folder ("000001.frame", ...):
    // real frames, e.g. the seed corpus of the reader's fuzz target; empty: none
    void setRecordFolder(const QString &folder);

    QList<PbxPeerSession *> sessions() const { return m_sessions; }
    int connectionCount() const { return m_connectionCount; }
    QList<PeerElement> received() const { return m_received; }
    QList<PeerElement> received(const QString &module, const QString &request) const;
    void clearReceived() { m_received.clear(); }
    // spins the event loop until that request arrives (counting from the given number)
    // (without a limit of their own they wait as long as the tests' QTRY_ waits: a minute, which
    // a request or a connection of a program on a busy machine stays within)
    bool waitForRequest(const QString &module, const QString &request, int timeoutMs = 60000, int count = 1);
    bool waitForConnections(int count, int timeoutMs = 60000);

signals:
    void clientConnected(PbxPeerSession *session);
    void clientDisconnected(PbxPeerSession *session);
    void requestReceived(PbxPeerSession *session, PeerElement request);

private:
    void addSession(PbxPeerSession *session);
    void onDocument(PbxPeerSession *session, const QByteArray &document);
    void answerBuiltIn(PbxPeerSession *session, const PeerElement &request);

    Transport m_transport = Transport::Tcp;
    QTcpServer *m_tcpServer = nullptr;
    QWebSocketServer *m_wsServer = nullptr;
    QPointer<HttpsTestServer> m_web;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QList<PbxPeerSession *> m_sessions;
    QMap<QPair<QString, QString>, Handler> m_handlers;
    QList<PeerElement> m_received;
    int m_connectionCount = 0;
    bool m_answerGreeting = true;
    bool m_answerWatchdog = true;
    bool m_utf8OnRequest = true;
    QByteArray m_codePage = "IBM852";
    QString m_version = QStringLiteral("3.9");
    QString m_type = QStringLiteral("IPX-PEER");
    QString m_firmware = QStringLiteral("9.99");
    QString m_serial = QStringLiteral("000001");
    QString m_recordFolder;
    int m_recorded = 0;
};
