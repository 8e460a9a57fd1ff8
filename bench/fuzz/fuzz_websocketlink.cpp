// libFuzzer target: what a PBX sends on the secure link from its first byte, the answer to the
// WebSocket handshake and the frames after it, as the link's own transport takes it (its bound on
// the handshake's answer, its deadline, its bound on a message, its certificate check). A TLS
// server of this target on loopback reads the upgrade request, sends the input as it is and
// closes; the transport reads until the connection ends or its deadline passes.
//
// The input's "{accept}" stands for the Sec-WebSocket-Accept value of the request's key, which no
// mutation would find by itself, so that inputs reach the frames after the handshake.

#include "fuzzmain.h"

#include "appglobals.h"
#include "linktransport.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <cstdlib>
#include <memory>

namespace {

// how long one input may take to bring the WebSocket up (the link's own deadline is seconds)
constexpr int kHandshakeDeadlineMs = 500;
// how long a connection that came up is read before it is closed, if the server's end does not
// end it first
constexpr int kReadAfterConnectMs = 1000;
// how long the server waits after sending the input before it closes
constexpr int kCloseAfterMs = 20;

class InputServer : public QTcpServer
{
public:
    bool makeCertificate(const QString &dir)
    {
        const QString certPath = dir + QStringLiteral("/cert.pem");
        const QString keyPath = dir + QStringLiteral("/key.pem");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                       keyPath, "-out", certPath, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0)
            return false;
        QFile certFile(certPath);
        QFile keyFile(keyPath);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return false;
        m_certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
        m_key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
        return !m_certificate.isNull() && !m_key.isNull();
    }

    QByteArray input;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            if (request->contains("\r\n\r\n"))
                return;
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n"))
                return;
            socket->write(answerFor(*request));
            // a little later: Qt drops a frame still being read when the end comes with it
            QTimer::singleShot(kCloseAfterMs, socket, [socket] { socket->disconnectFromHost(); });
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QAbstractSocket::errorOccurred, socket,
                &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    QByteArray answerFor(const QByteArray &request) const
    {
        QByteArray key;
        for (const QByteArray &line : request.split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:"))
                key = line.mid(int(qstrlen("sec-websocket-key:"))).trimmed();
        }
        const QByteArray accept =
            QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
        QByteArray answer = input;
        answer.replace("{accept}", accept);
        return answer;
    }

    QSslCertificate m_certificate;
    QSslKey m_key;
};

InputServer *s_server = nullptr;
LinkTransport *s_transport = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_websocketlink");
    // the certificate's trust is kept in the settings: a folder of this run's own
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("KorvelFuzz"));
    AppGlobals::setAcceptSelfSignedCertificate(true);
    s_server = new InputServer;
    if (!s_server->makeCertificate(dir.path()) || !s_server->listen(QHostAddress::LocalHost))
        std::abort();
    s_transport = new LinkTransport;
    s_transport->start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    s_server->input = FuzzMain::bytes(data, size);
    QWebSocket *socket = s_transport->webSocket();
    QEventLoop loop;
    // whatever the transport reports or not, one input ends
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, &loop, &QEventLoop::quit);
    stuck.start(kHandshakeDeadlineMs + kReadAfterConnectMs + 2000);
    QTimer readLimit;
    readLimit.setSingleShot(true);
    QObject::connect(&readLimit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QWebSocket::connected, &readLimit, [&readLimit] { readLimit.start(kReadAfterConnectMs); });
    QObject::connect(socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), &loop, &QEventLoop::quit);
    QObject::connect(s_transport, &LinkTransport::handshakeTimedOut, &loop, &QEventLoop::quit);
    // the messages are taken whole, as the reader takes them
    qint64 taken = 0;
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, &loop,
                     [&taken](const QByteArray &message) { taken += message.size(); });
    QObject::connect(socket, &QWebSocket::textMessageReceived, &loop,
                     [&taken](const QString &message) { taken += message.size(); });
    s_transport->beginAttempt(true, QStringLiteral("127.0.0.1"), s_server->serverPort());
    s_transport->openSecure(kHandshakeDeadlineMs);
    loop.exec();
    // as the link does before its next attempt
    s_transport->closeQuietly();
    // the server's side of this connection goes before the next input's comes
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Q_UNUSED(taken)
    return 0;
}
