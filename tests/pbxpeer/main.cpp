// pbxpeer: the test PBX as a program, for running the client against it on loopback.
//   pbxpeer --demo [--port N] [--wss --cert FILE --key FILE]
//          [--contacts N --calls N --messages N] [--user NUMBER --password TEXT]
//          [--seed N --presence-period SECONDS --reply-delay SECONDS --chatter-period SECONDS]
//          [--record FOLDER] [--agent] [--rooms]
//   pbxpeer --console-store INSTANCE [--user NUMBER --contacts N --seed N]
// In demo mode it logs in the demo user (201 / demo201, the account of
// scripts/demo.korvel-config), whose own row is in a phone book of colleagues with Polish names in
// named departments, with histories of the last weeks and the presence of the colleagues, of
// which a few change every few seconds (PeerDemo). Three colleagues answer messages, and now and
// then one writes first or calls while the user is away. With --agent the user is a call-centre
// agent of two queues whose calls come and go, with pause codes, calls to call back and a parking
// of ten spaces on which calls are parked and taken. With --rooms the user administrates two
// static conference rooms with their members. With --wss the port also serves the PBX's web
// side: a file server for the files of conversations, and the web module with the recordings of
// every fifth answered call (a tone) and the QR code of the account.
// --console-store arranges the console of the program's instance INSTANCE as its operator would
// have before a demo with --agent --rooms (PeerDemoDesk): colleagues of the same book on the first
// desktop, the two rooms on the rooms tab, in the demo user's store in the instance's data folder
// (under XDG_DATA_HOME); then it ends. A store that holds tiles or rooms of its own keeps them.

#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "commandline.h"
#include "peerdemo.h"
#include "peerdemodesk.h"
#include "peerelement.h"
#include "peerweb.h"
#include "startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

namespace {

int s_quitPipe[2] = {-1, -1};

// SIGTERM and SIGINT end the event loop, so that the peer's temporary files go with it
void quitOnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_quitPipe[1], &byte, 1);
}

void installQuitSignals(QCoreApplication &app)
{
    if (::pipe(s_quitPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(s_quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, quitOnSignal);
    std::signal(SIGINT, quitOnSignal);
}

int milliseconds(const QString &seconds)
{
    return qRound(seconds.toDouble() * 1000);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pbxpeer"));
    installQuitSignals(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Scripted PBX on loopback for tests and demos"));
    parser.addHelpOption();
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Answer greeting and watchdog, print requests."));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (default 5529, 5543 with --wss)."),
                                  QStringLiteral("port"));
    const QCommandLineOption wss(
        QStringLiteral("wss"),
        QStringLiteral("Secure WebSocket instead of plain TCP; its port also serves a file server and web module."));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("PEM certificate for --wss."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("PEM EC or RSA key for --wss."),
                                 QStringLiteral("file"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Login number of the demo user (201)."),
                                  QStringLiteral("number"), QStringLiteral("201"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Password of the demo user (demo201)."),
                                      QStringLiteral("text"), QStringLiteral("demo201"));
    const QCommandLineOption contacts(QStringLiteral("contacts"), QStringLiteral("Colleagues in the phone book (60)."),
                                      QStringLiteral("n"), QStringLiteral("60"));
    const QCommandLineOption calls(QStringLiteral("calls"), QStringLiteral("Call-history rows (40)."),
                                   QStringLiteral("n"), QStringLiteral("40"));
    const QCommandLineOption messages(QStringLiteral("messages"), QStringLiteral("Message-history rows (30)."),
                                      QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the names, histories, presence and answers (1)."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption presencePeriod(
        QStringLiteral("presence-period"),
        QStringLiteral("Seconds between presence changes of a few subscribers (5; 0: none)."), QStringLiteral("s"),
        QStringLiteral("5"));
    const QCommandLineOption replyDelay(QStringLiteral("reply-delay"),
                                        QStringLiteral("Seconds from a message to a colleague's reply (4)."),
                                        QStringLiteral("s"), QStringLiteral("4"));
    const QCommandLineOption chatterPeriod(
        QStringLiteral("chatter-period"),
        QStringLiteral("Mean seconds between a colleague's own messages and missed calls (60; 0: none)."),
        QStringLiteral("s"), QStringLiteral("60"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not print every request."));
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("Write every frame sent into a file of its own in the folder."),
                                    QStringLiteral("folder"));
    const QCommandLineOption agent(QStringLiteral("agent"),
                                   QStringLiteral("The user is a call-centre agent of two queues, with a parking."));
    const QCommandLineOption rooms(QStringLiteral("rooms"),
                                   QStringLiteral("The user administrates two static conference rooms with members."));
    const QCommandLineOption consoleStore(
        QStringLiteral("console-store"),
        QStringLiteral("Arrange the first desktop and the rooms tab of the program's instance for the demo user, then end."),
        QStringLiteral("instance"));
    const QCommandLineOption pbxType(
        QStringLiteral("pbx-type"),
        QStringLiteral("The type of PBX the peer reports (VUQ or JOQ give the program's forwarding page its controls)."),
        QStringLiteral("type"));
    parser.addOptions({demo, port, wss, cert, key, user, password, contacts, calls, messages, seed, presencePeriod,
                       replyDelay, chatterPeriod, quiet, record, agent, rooms, consoleStore, pbxType});
    parser.process(app);

    QTextStream out(stdout);
    if (parser.isSet(consoleStore)) {
        // the instance's data folder as the program itself names and makes it
        const CommandLine program = CommandLine::parse(
            {QCoreApplication::applicationFilePath(), QStringLiteral("-instance"), parser.value(consoleStore)});
        QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
        QCoreApplication::setApplicationName(StartUp::applicationName(program));
        StartUp::createDataFolder();
        const PeerDemoBook book(parser.value(user), parser.value(contacts).toInt(), parser.value(seed).toUInt());
        QString error;
        if (!PeerDemoDesk::prepare(book, parser.value(user), &error)) {
            QTextStream(stderr) << "pbxpeer: " << error << "\n";
            return 1;
        }
        out << "pbxpeer: the console of " << QCoreApplication::applicationName() << " is arranged" << Qt::endl;
        return 0;
    }
    if (!parser.isSet(demo)) {
        out << parser.helpText();
        return 2;
    }

    PbxPeer peer;
    if (parser.isSet(pbxType))
        peer.setType(parser.value(pbxType));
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
    PeerDemo::Options options;
    options.login = parser.value(user);
    options.password = parser.value(password);
    options.colleagues = parser.value(contacts).toInt();
    options.calls = parser.value(calls).toInt();
    options.messages = parser.value(messages).toInt();
    options.seed = parser.value(seed).toUInt();
    options.presencePeriodMs = milliseconds(parser.value(presencePeriod));
    options.replyDelayMs = milliseconds(parser.value(replyDelay));
    options.chatterPeriodMs = milliseconds(parser.value(chatterPeriod));
    options.agent = parser.isSet(agent);
    // a demo's calls ring and are answered; a colleague calls now and then while others write
    options.playCalls = true;
    options.incomingCallPeriodMs = options.chatterPeriodMs > 0 ? options.chatterPeriodMs * 3 / 2 : 0;
    options.rooms = parser.isSet(rooms);
    // the web side needs the TLS of the secure transport, whose port it shares
    options.web = secure;
    const PeerDemo demoPeer(&peer, options);
    const quint16 listenPort =
        static_cast<quint16>(parser.isSet(port) ? parser.value(port).toUInt() : (secure ? 5543 : 5529));
    if (!peer.listen(secure ? PbxPeer::Transport::SecureWebSocket : PbxPeer::Transport::Tcp, listenPort)) {
        QTextStream(stderr) << "pbxpeer: cannot listen on 127.0.0.1:" << listenPort << "\n";
        return 1;
    }
    out << "pbxpeer: listening on 127.0.0.1:" << peer.port() << (secure ? " (wss, /XML)" : " (tcp)") << Qt::endl;
    if (demoPeer.web())
        out << "pbxpeer: file server and web module on " << demoPeer.web()->baseUrl() << Qt::endl;
    QStringList answering;
    for (const PeerDemoBook::Person &p : demoPeer.book().talkers(3))
        answering << QStringLiteral("%1 (%2)").arg(p.name, p.extension);
    out << "pbxpeer: colleagues who answer a message: " << answering.join(QStringLiteral(", ")) << Qt::endl;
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
