// pbxpeer: the test PBX as a program, for running the client against it on loopback.
//   pbxpeer --demo [--port N] [--wss --cert FILE --key FILE]
//          [--contacts N --calls N --messages N] [--user NUMBER --password TEXT]
//          [--seed N --presence-period SECONDS] [--record FOLDER] [--agent] [--rooms]
// In demo mode it logs in the demo user (201 / demo201, the account of
// scripts/demo.korvel-config), serves a generated phone book and history with the presence of
// its subscribers, of which a few change every few seconds, and answers sent messages. With
// --agent the user is a call-centre agent of two queues whose calls come and go, with pause codes,
// calls to call back and a parking of ten spaces on which calls are parked and taken. With --rooms
// the user administrates two static conference rooms with their members. With --wss the port also
// serves the PBX's web side: a file server for the files of conversations, and the web module with
// the recordings of every fifth answered call (a tone) and the QR code of the account.

#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peergroupcall.h"
#include "peerlogin.h"
#include "peerpark.h"
#include "peerqcc.h"
#include "peerrooms.h"
#include "peerservice.h"
#include "peersms.h"
#include "peerstatus.h"
#include "peersync.h"
#include "peerweb.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <memory>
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

// the agent's side of the demo: two queues, pause codes, calls to call back and a parking, with
// a call entering or leaving a queue and a call parked or taken every few seconds
void setUpAgentDemo(PeerQcc *qcc, PeerPark *park, quint32 seed, QObject *owner)
{
    qcc->addQueue(QStringLiteral("Sales"), QStringLiteral("300"), 10);
    qcc->addQueue(QStringLiteral("Support"), QStringLiteral("301"), 8, true);
    qcc->addPause(QStringLiteral("5"), QStringLiteral("Lunch"));
    qcc->addPause(QStringLiteral("7"), QStringLiteral("Training"));
    qcc->addPause(QStringLiteral("9"), QStringLiteral("Private matter"), true);
    const QDateTime now = QDateTime::currentDateTime();
    const auto stamp = [&now](int minutesAgo) {
        return now.addSecs(-60 * minutesAgo).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };
    qcc->addCallBack(QStringLiteral("300"), {stamp(5), stamp(40), 3, QStringLiteral("600100200"),
                                             QStringLiteral("Anna Nowak"), QStringLiteral("External")});
    qcc->addCallBack(QStringLiteral("300"), {stamp(12), stamp(12), 1, QStringLiteral("600100201"), QString(),
                                             QStringLiteral("External")});
    qcc->addCallBack(QStringLiteral("301"), {stamp(3), stamp(20), 2, QStringLiteral("2010"),
                                             QStringLiteral("Front desk"), QStringLiteral("Internal")});
    qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("600200300"), QStringLiteral("Jan Kowalski"), 0, 40);
    qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("600200301"), QString(), 2, 15);
    qcc->addWaitingCall(QStringLiteral("301"), QStringLiteral("600200302"), QStringLiteral("Ewa Lis"), 0, 5);
    park->addParking(QStringLiteral("700"), 701, 10);
    park->park(QStringLiteral("700"), 703, QStringLiteral("600300400"), QStringLiteral("Piotr Zielinski"),
               QStringLiteral("201"), QStringLiteral("Demo User"), 30);

    const auto random = std::make_shared<QRandomGenerator>(seed);
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, owner, [qcc, park, random] {
        const QStringList queues = qcc->queueNumbers();
        const QString queue = queues.at(int(random->bounded(quint32(queues.size()))));
        const QVector<PeerQcc::WaitingCall> waiting = qcc->waitingCalls(queue);
        if (!waiting.isEmpty() && (waiting.size() >= 6 || random->bounded(2u) == 0)) {
            qcc->removeWaitingCall(queue, waiting.at(int(random->bounded(quint32(waiting.size())))).cwId);
        } else {
            const int n = int(random->bounded(1000u));
            qcc->addWaitingCall(queue, QStringLiteral("600%1").arg(n, 6, 10, QLatin1Char('0')),
                                n % 3 ? QStringLiteral("Caller %1").arg(n) : QString(), n % 5 == 0 ? 1 : 0);
        }
        const int space = 701 + int(random->bounded(10u));
        if (!park->unpark(QStringLiteral("700"), space))
            park->park(QStringLiteral("700"), space, QStringLiteral("600400%1").arg(space),
                       QStringLiteral("Parked %1").arg(space), QStringLiteral("201"), QStringLiteral("Demo User"));
    });
    timer->start(4000);
}

// two rooms of the console's rooms tab, their members on the room's desktop
void setUpRoomsDemo(PeerRooms *rooms)
{
    const auto member = [](const char *number, const char *name, int x, int y) {
        PeerRooms::Member m;
        m.number = QLatin1String(number);
        m.name = QLatin1String(name);
        m.visible = true;
        m.x = x;
        m.y = y;
        return m;
    };
    PeerRooms::Room board;
    board.id = QStringLiteral("1");
    board.number = QStringLiteral("801");
    board.name = QStringLiteral("Management board");
    board.members = {member("2001", "Anna Nowak", 0, 0), member("2002", "Jan Kowalski", 1, 0),
                     member("2003", "Ewa Lis", 2, 0), member("600100200", "Piotr Zielinski", 0, 1)};
    rooms->addRoom(board);
    PeerRooms::Room morning;
    morning.id = QStringLiteral("2");
    morning.number = QStringLiteral("802");
    morning.name = QStringLiteral("Morning briefing");
    morning.buttonsSize = QStringLiteral("Big");
    morning.welcomeSound = QStringLiteral("102");
    morning.members = {member("2010", "Front desk", 0, 0), member("2011", "Warehouse", 1, 0),
                       member("2012", "Drivers", 2, 0)};
    rooms->addRoom(morning);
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
    const QCommandLineOption agent(QStringLiteral("agent"),
                                   QStringLiteral("The user is a call-centre agent of two queues, with a parking."));
    const QCommandLineOption rooms(QStringLiteral("rooms"),
                                   QStringLiteral("The user administrates two static conference rooms with members."));
    parser.addOptions({demo, port, wss, cert, key, user, password, contacts, calls, messages, seed, presencePeriod,
                       quiet, record, agent, rooms});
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
    if (parser.isSet(agent))
        demoUser.rights << QStringLiteral("Agent") << QStringLiteral("Park");
    if (parser.isSet(rooms))
        demoUser.rights << QStringLiteral("Conferences");
    login.setUser(parser.value(user), demoUser);
    PeerSync sync(&peer);
    if (secure)
        sync.setRecordedEvery(5);
    sync.generate(parser.value(contacts).toInt(), 4, parser.value(calls).toInt(), parser.value(messages).toInt());
    PeerStatus status(&peer, &sync, &login, parser.value(seed).toUInt());
    status.setMovePeriod(qRound(parser.value(presencePeriod).toDouble() * 1000));
    PeerSms sms(&peer, &sync, &login);
    // the web side needs the TLS of the secure transport, whose port it shares
    std::unique_ptr<PeerWeb> web(secure ? new PeerWeb(&peer, &login, &sync) : nullptr);
    PeerService service(&peer);
    PeerQcc qcc(&peer);
    PeerPark park(&peer);
    // ad-hoc conferences of a console: created groups answer and ring the operator's leg
    PeerGroupCall groupCall(&peer);
    groupCall.setOperatorNumber(parser.value(user));
    if (parser.isSet(agent))
        setUpAgentDemo(&qcc, &park, parser.value(seed).toUInt(), &peer);
    PeerRooms staticRooms(&peer);
    if (parser.isSet(rooms))
        setUpRoomsDemo(&staticRooms);
    const quint16 listenPort =
        static_cast<quint16>(parser.isSet(port) ? parser.value(port).toUInt() : (secure ? 5543 : 5529));
    if (!peer.listen(secure ? PbxPeer::Transport::SecureWebSocket : PbxPeer::Transport::Tcp, listenPort)) {
        QTextStream(stderr) << "pbxpeer: cannot listen on 127.0.0.1:" << listenPort << "\n";
        return 1;
    }
    out << "pbxpeer: listening on 127.0.0.1:" << peer.port() << (secure ? " (wss, /XML)" : " (tcp)") << Qt::endl;
    if (web)
        out << "pbxpeer: file server and web module on " << web->baseUrl() << Qt::endl;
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
