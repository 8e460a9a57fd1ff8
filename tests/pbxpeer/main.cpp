// pbxpeer: the test PBX as a program, for running the client against it on loopback.
//   pbxpeer --demo [--port N] [--wss --cert FILE --key FILE]
//          [--contacts N --calls N --messages N] [--user NUMBER --password TEXT]
//          [--seed N --presence-period SECONDS] [--record FOLDER]
// In demo mode it logs in the demo user (201 / demo201, the account of
// scripts/demo.korvel-config), serves a generated phone book and history with the presence of
// its subscribers, of which a few change every few seconds, and answers sent messages.

#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerlogin.h"
#include "peerservice.h"
#include "peersms.h"
#include "peerstatus.h"
#include "peersync.h"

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
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Login number of the demo user (201)."),
                                  QStringLiteral("number"), QStringLiteral("201"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Password of the demo user (demo201)."),
                                      QStringLiteral("text"), QStringLiteral("demo201"));
    const QCommandLineOption contacts(QStringLiteral("contacts"), QStringLiteral("Phone-book contacts (60)."),
                                      QStringLiteral("n"), QStringLiteral("60"));
    const QCommandLineOption calls(QStringLiteral("calls"), QStringLiteral("Call-history rows (40)."),
                                   QStringLiteral("n"), QStringLiteral("40"));
    const QCommandLineOption messages(QStringLiteral("messages"), QStringLiteral("Message-history rows (30)."),
                                      QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the presence states (1)."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption presencePeriod(
        QStringLiteral("presence-period"),
        QStringLiteral("Seconds between presence changes of a few subscribers (5; 0: none)."), QStringLiteral("s"),
        QStringLiteral("5"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not print every request."));
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("Write every frame sent into a file of its own in the folder."),
                                    QStringLiteral("folder"));
    parser.addOptions({demo, port, wss, cert, key, user, password, contacts, calls, messages, seed, presencePeriod,
                       quiet, record});
    parser.process(app);

    QTextStream out(stdout);
    if (!parser.isSet(demo)) {
        out << parser.helpText();
        return 2;
    }

    PbxPeer peer;
    if (parser.isSet(record))
        peer.setRecordFolder(parser.value(record));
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
    // the data exist before the listening line tells a client to connect
    PeerLogin login(&peer);
    PeerLogin::User demoUser;
    demoUser.password = parser.value(password);
    login.setUser(parser.value(user), demoUser);
    PeerSync sync(&peer);
    sync.generate(parser.value(contacts).toInt(), 4, parser.value(calls).toInt(), parser.value(messages).toInt());
    PeerStatus status(&peer, &sync, &login, parser.value(seed).toUInt());
    status.setMovePeriod(qRound(parser.value(presencePeriod).toDouble() * 1000));
    PeerSms sms(&peer, &sync, &login);
    PeerService service(&peer);
    const quint16 listenPort =
        static_cast<quint16>(parser.isSet(port) ? parser.value(port).toUInt() : (secure ? 5543 : 5529));
    if (!peer.listen(secure ? PbxPeer::Transport::SecureWebSocket : PbxPeer::Transport::Tcp, listenPort)) {
        QTextStream(stderr) << "pbxpeer: cannot listen on 127.0.0.1:" << listenPort << "\n";
        return 1;
    }
    out << "pbxpeer: listening on 127.0.0.1:" << peer.port() << (secure ? " (wss, /XML)" : " (tcp)") << Qt::endl;
    const bool printRequests = !parser.isSet(quiet);
    QObject::connect(&peer, &PbxPeer::requestReceived, &peer, [&out, printRequests](PbxPeerSession *,
                                                                                     const PeerElement &request) {
        if (!printRequests)
            return;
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
