// pbxpeer: the test PBX as a program, for running the client against it on loopback.
//   pbxpeer --demo [--port N] [--wss --cert FILE --key FILE]

#include "pbxpeer.h"
#include "pbxpeersession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pbxpeer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Scripted PBX on loopback for tests and demos"));
    parser.addHelpOption();
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Answer greeting and watchdog, print requests."));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (default 5529, 5543 with --wss)."),
                                  QStringLiteral("port"));
    const QCommandLineOption wss(QStringLiteral("wss"), QStringLiteral("Secure WebSocket instead of plain TCP."));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("PEM certificate for --wss."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("PEM EC or RSA key for --wss."),
                                 QStringLiteral("file"));
    parser.addOptions({demo, port, wss, cert, key});
    parser.process(app);

    QTextStream out(stdout);
    if (!parser.isSet(demo)) {
        out << parser.helpText();
        return 2;
    }

    PbxPeer peer;
    const bool secure = parser.isSet(wss);
    if (secure) {
        QFile certFile(parser.value(cert));
        QFile keyFile(parser.value(key));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "pbxpeer: --wss needs readable --cert and --key files\n";
            return 1;
        }
        const QByteArray keyPem = keyFile.readAll();
        QSslKey sslKey(keyPem, QSsl::Ec, QSsl::Pem);
        if (sslKey.isNull())
            sslKey = QSslKey(keyPem, QSsl::Rsa, QSsl::Pem);
        peer.setCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem), sslKey);
    }
    const quint16 listenPort =
        static_cast<quint16>(parser.isSet(port) ? parser.value(port).toUInt() : (secure ? 5543 : 5529));
    if (!peer.listen(secure ? PbxPeer::Transport::SecureWebSocket : PbxPeer::Transport::Tcp, listenPort)) {
        QTextStream(stderr) << "pbxpeer: cannot listen on 127.0.0.1:" << listenPort << "\n";
        return 1;
    }
    out << "pbxpeer: listening on 127.0.0.1:" << peer.port() << (secure ? " (wss, /XML)" : " (tcp)") << Qt::endl;
    QObject::connect(&peer, &PbxPeer::requestReceived, &peer, [&out](PbxPeerSession *, const PeerElement &request) {
        out << "pbxpeer: " << request.module << "/" << request.name;
        if (request.has(QStringLiteral("CId")))
            out << " CId=" << request.value(QStringLiteral("CId"));
        out << Qt::endl;
    });
    QObject::connect(&peer, &PbxPeer::clientConnected, &peer,
                     [&out](PbxPeerSession *) { out << "pbxpeer: client connected" << Qt::endl; });
    QObject::connect(&peer, &PbxPeer::clientDisconnected, &peer,
                     [&out](PbxPeerSession *) { out << "pbxpeer: client disconnected" << Qt::endl; });
    return app.exec();
}
