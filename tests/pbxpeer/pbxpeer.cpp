/*
 * Plays the PBX end of the link: it accepts clients over TCP or secure WebSocket, wraps each
 * connection in a session and answers the requests that come in. Bytes from a session are parsed
 * into requests, logged, announced by signal, then given to the handler set for their module and
 * name, or else to the built-in answers. Outgoing XML is encoded in one code page held for the
 * whole peer, not per session. Certificate and web server have to be set before listen(), which
 * reads them. The waiting methods poll the log and the connection count that the sessions fill.
 */
#include "pbxpeer.h"

#include "httpstestserver.h"
#include "pbxpeersession.h"
#include "sleepingwait.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextCodec>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QXmlStreamReader>

PbxPeer::PbxPeer(QObject *parent)
    : QObject(parent)
{
}

PbxPeer::~PbxPeer()
{
    close();
}

bool PbxPeer::listen(Transport transport, quint16 port, const QHostAddress &address)
{
    // A second call starts afresh: earlier sessions are dropped and the old server deleted before
    // its port is asked for again.
    close();
    m_transport = transport;
    if (transport == Transport::Tcp) {
        m_tcpServer = new QTcpServer(this);
        connect(m_tcpServer, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several pending sockets, so the queue is
            // emptied each time.
            while (QTcpSocket *socket = m_tcpServer->nextPendingConnection())
                addSession(new PbxPeerSession(socket, this));
        });
        return m_tcpServer->listen(address, port);
    }
    if (m_web) {
        // the web server makes the TLS connection and hands the WebSocket's requests over
        m_wsServer = new QWebSocketServer(QStringLiteral("pbxpeer"), QWebSocketServer::NonSecureMode, this);
        connect(m_wsServer, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket *socket = m_wsServer->nextPendingConnection())
                addSession(new PbxPeerSession(socket, this));
        });
        QWebSocketServer *ws = m_wsServer;
        // The lambda holds a bare pointer to the WebSocket server, so close() has to take it back
        // when it deletes that server.
        m_web->setUpgradeHandler([ws](QTcpSocket *socket) { ws->handleConnection(socket); });
        return m_web->start(m_certificate, m_key, port, address);
    }
    m_wsServer = new QWebSocketServer(QStringLiteral("pbxpeer"), QWebSocketServer::SecureMode, this);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(m_certificate);
    tls.setPrivateKey(m_key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_wsServer->setSslConfiguration(tls);
    // Qt's own 10 s would end a client's handshake that a loaded machine (or a test holding the
    // client's thread) slows down: a client that never completes it is the link's own deadline to find
    m_wsServer->setHandshakeTimeout(60000);
    connect(m_wsServer, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket *socket = m_wsServer->nextPendingConnection()) {
            auto *session = new PbxPeerSession(socket, this);
            // the TLS connection under it, made by the server's own TLS listener
            for (QSslSocket *tls : m_wsServer->findChildren<QSslSocket *>()) {
                // The pair of ports tells the connections apart: a client at port 50000 of a peer
                // on 5543 matches the TLS socket with peer port 50000 and local port 5543.
                if (tls->peerPort() == socket->peerPort() && tls->localPort() == socket->localPort())
                    session->setTlsSocket(tls);
            }
            addSession(session);
        }
    });
    return m_wsServer->listen(address, port);
}

void PbxPeer::close()
{
    // The list is copied and emptied first, and each session is disconnected from the peer before
    // drop(). The closed handler of addSession() therefore doesn't run here: no clientDisconnected
    // is emitted and deleteLater() is called once.
    const QList<PbxPeerSession *> sessions = m_sessions;
    m_sessions.clear();
    for (PbxPeerSession *s : sessions) {
        s->disconnect(this);
        s->drop();
        s->deleteLater();
    }
    delete m_tcpServer;
    m_tcpServer = nullptr;
    delete m_wsServer;
    m_wsServer = nullptr;
    if (m_web) {
        // The web server is stopped but not deleted, so the next listen() can start it again.
        m_web->close();
        m_web->setUpgradeHandler(nullptr);
    }
}

// Gives 0 while nothing listens. With a web server the WebSocket server has no listening socket of
// its own, so the web server's port is the one clients need.
quint16 PbxPeer::port() const
{
    if (m_tcpServer)
        return m_tcpServer->serverPort();
    if (m_web && m_wsServer)
        return m_web->serverPort();
    return m_wsServer ? m_wsServer->serverPort() : 0;
}

void PbxPeer::setCertificate(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

// To be changed only while the peer is closed: port() and close() take the present web server for
// the one listen() started.
void PbxPeer::setWebServer(HttpsTestServer *web)
{
    m_web = web;
}

HttpsTestServer *PbxPeer::webServer() const
{
    return m_web;
}

bool PbxPeer::generateCertificate(const QString &dir, const QString &commonName, QSslCertificate *certificate,
                                  QSslKey *key)
{
    QDir().mkpath(dir);
    const QString certPath = dir + QStringLiteral("/cert.pem");
    const QString keyPath = dir + QStringLiteral("/key.pem");
    // the name also as the subject's alternative name, where clients look for it
    const QString altName = (QHostAddress(commonName).isNull() ? QStringLiteral("DNS:") : QStringLiteral("IP:"))
                            + commonName;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                   keyPath, "-out", certPath, "-days", "2", "-subj", "/CN=" + commonName, "-addext",
                   "subjectAltName=" + altName});
    // Also false when openssl could not be started at all.
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) {
        qWarning() << "PbxPeer::generateCertificate" << openssl.readAllStandardError();
        return false;
    }
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return false;
    *certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    *key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
    return !certificate->isNull() && !key->isNull();
}

// A handler replaces the built-in answer, so one for Stream/Get has to send the greeting itself.
void PbxPeer::setHandler(const QString &module, const QString &request, Handler handler)
{
    m_handlers.insert({module, request}, std::move(handler));
}

void PbxPeer::removeHandler(const QString &module, const QString &request)
{
    m_handlers.remove({module, request});
}

// The values go into the greeting unescaped, so they must already be valid XML text. The version
// is also what versionAtLeast() compares.
void PbxPeer::setServerInfo(const QString &version, const QString &type, const QString &firmware,
                            const QString &serial)
{
    m_version = version;
    m_type = type;
    m_firmware = firmware;
    m_serial = serial;
}

// Compares numbers, not text: 6.10 is at least 6.9 because 10 >= 9. A missing or non-numeric part
// counts as 0, so "7" is 7.0.
bool PbxPeer::versionAtLeast(int major, int minor) const
{
    const QStringList parts = m_version.split(QLatin1Char('.'));
    const int ownMajor = parts.value(0).toInt();
    const int ownMinor = parts.value(1).toInt();
    return ownMajor > major || (ownMajor == major && ownMinor >= minor);
}

QByteArray PbxPeer::document(const QString &module, const QString &innerXml, bool withDeclaration) const
{
    // innerXml is inserted as it stands, so callers escape their values. Both arguments are filled
    // in one pass, which leaves a "%1" inside innerXml alone.
    const QString text = QStringLiteral("<VEXIL><%1>%2</%1></VEXIL>").arg(module, innerXml);
    QTextCodec *codec = QTextCodec::codecForName(m_codePage);
    QByteArray bytes;
    if (withDeclaration)
        bytes = "<?xml version=\"1.0\" encoding=\"" + m_codePage + "\"?>\n";
    return bytes + (codec ? codec->fromUnicode(text) : text.toUtf8()) + "\n";
}

void PbxPeer::sendDocument(const QString &module, const QString &innerXml)
{
    sendRaw(document(module, innerXml));
}

void PbxPeer::sendDocument(PbxPeerSession *session, const QString &module, const QString &innerXml)
{
    session->sendRaw(document(module, innerXml));
}

void PbxPeer::sendAnswer(PbxPeerSession *session, const QString &module, const QString &cId, const QString &error)
{
    // The id came from a client and is escaped again, since the parser had resolved its entities.
    QString inner = QStringLiteral("<Answer><CId>%1</CId>").arg(cId.toHtmlEscaped());
    if (!error.isEmpty())
        inner += QStringLiteral("<Error>%1</Error>").arg(error.toHtmlEscaped());
    sendDocument(session, module, inner + QStringLiteral("</Answer>"));
}

void PbxPeer::sendRaw(const QByteArray &bytes)
{
    for (PbxPeerSession *s : qAsConst(m_sessions))
        s->sendRaw(bytes);
}

// The field changes before the declaration goes out, so whatever document() builds from then on
// matches what the clients were told.
void PbxPeer::switchCodePage(const QByteArray &codePage)
{
    m_codePage = codePage;
    sendRaw("<?xml version=\"1.0\" encoding=\"" + codePage + "\"?>\n");
}

void PbxPeer::dropClients()
{
    // A copy, because a session that closes removes itself from m_sessions. Unlike in close(), the
    // signals stay connected and the servers go on listening.
    const QList<PbxPeerSession *> sessions = m_sessions;
    for (PbxPeerSession *s : sessions)
        s->drop();
}

void PbxPeer::closeClients()
{
    const QList<PbxPeerSession *> sessions = m_sessions;
    for (PbxPeerSession *s : sessions)
        s->leave();
}

// In order of arrival over all sessions, including those that have ended, and whether or not a
// handler took the request.
QList<PeerElement> PbxPeer::received(const QString &module, const QString &request) const
{
    QList<PeerElement> found;
    for (const PeerElement &e : m_received) {
        if (e.module == module && e.name == request)
            found << e;
    }
    return found;
}

// Counts from the start of the log, not from this call: to wait for a second request of the same
// name, pass a count of 2.
bool PbxPeer::waitForRequest(const QString &module, const QString &request, int timeoutMs, int count)
{
    // a peer in this thread wakes the wait with each connection and request
    return waitSleeping([&] { return received(module, request).size() >= count; }, timeoutMs, 20);
}

// Counts connections ever made; a disconnect doesn't lower it, so a client's first reconnect is
// awaited with 2.
bool PbxPeer::waitForConnections(int count, int timeoutMs)
{
    return waitSleeping([&] { return m_connectionCount >= count; }, timeoutMs, 20);
}

// An empty folder turns recording off. The frame numbers run on when the folder changes.
void PbxPeer::setRecordFolder(const QString &folder)
{
    m_recordFolder = folder;
    if (!folder.isEmpty())
        QDir().mkpath(folder);
}

void PbxPeer::addSession(PbxPeerSession *session)
{
    m_sessions << session;
    ++m_connectionCount;
    // every connection starts in the PBX's own code page
    m_codePage = "IBM852";
    connect(session, &PbxPeerSession::documentReceived, this,
            [this, session](const QByteArray &document) { onDocument(session, document); });
    connect(session, &PbxPeerSession::sent, this, [this](const QByteArray &bytes) {
        if (m_recordFolder.isEmpty())
            return;
        // Counted up before use, so the first frame is 000001.frame; the padding keeps the files
        // in sending order when sorted by name.
        QFile file(QStringLiteral("%1/%2.frame").arg(m_recordFolder).arg(++m_recorded, 6, 10, QLatin1Char('0')));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    });
    connect(session, &PbxPeerSession::closed, this, [this, session] {
        // Removed before the signal, so a slot that sends to all clients no longer reaches this
        // one. Deletion is deferred because the session is still emitting.
        m_sessions.removeAll(session);
        emit clientDisconnected(session);
        session->deleteLater();
    });
    // Emitted last, so that a slot can already send to the session and its frames are recorded.
    emit clientConnected(session);
}

// Reads the whole document before serving any of it. In <VEXIL><Stream><Get/></Stream></VEXIL> the
// root is depth 1, Stream at depth 2 is the module and Get at depth 3 the request.
void PbxPeer::onDocument(PbxPeerSession *session, const QByteArray &document)
{
    // the reader honours the encoding the client declared
    QXmlStreamReader xml(document);
    QList<PeerElement> requests;
    int depth = 0;
    QString module;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 2) {
                module = xml.name().toString();
            } else if (depth == 3) {
                PeerElement request = PeerElement::read(xml);
                request.module = module;
                requests << request;
                // PeerElement::read() consumes the request up to its end tag, which this loop then
                // never sees, so the depth goes back to 2 here.
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    // Requests completed before the error are still served below.
    if (xml.hasError())
        qWarning() << "PbxPeer: bad document from client:" << xml.errorString() << document;
    for (const PeerElement &request : qAsConst(requests)) {
        // Logged before the signal and the handler, so both already find the request in
        // received().
        m_received << request;
        emit requestReceived(session, request);
        const auto handler = m_handlers.constFind({request.module, request.name});
        if (handler != m_handlers.constEnd())
            (*handler)(session, request);
        else
            answerBuiltIn(session, request);
    }
}

// Requests it doesn't know, and those whose answer is switched off, get no reply.
void PbxPeer::answerBuiltIn(PbxPeerSession *session, const PeerElement &request)
{
    if (request.module != QLatin1String("Stream"))
        return;
    if (request.name == QLatin1String("Get") && m_answerGreeting) {
        if (m_utf8OnRequest && request.has(QStringLiteral("UTF8"))) {
            m_codePage = "UTF-8";
            // The declaration goes ahead of the greeting, so the client changes its decoding
            // first; the greeting then carries none of its own.
            session->sendRaw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        }
        session->sendRaw(document(QStringLiteral("Stream"),
                                  QStringLiteral("<Version>%1</Version><ServerInfo><Ver>%2</Ver><Type>%3</Type>"
                                                 "<SN>%4</SN></ServerInfo>")
                                      .arg(m_version, m_firmware, m_type, m_serial),
                                  false));
    } else if (request.name == QLatin1String("WDTest") && m_answerWatchdog) {
        sendDocument(session, QStringLiteral("Stream"), QStringLiteral("<WDOk/>"));
    }
}
