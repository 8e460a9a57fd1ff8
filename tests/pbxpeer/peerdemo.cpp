#include "peerdemo.h"

#include "pbxpeer.h"
#include "peercolleagues.h"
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

#include <QDateTime>
#include <QRandomGenerator>
#include <QTimer>

#include <memory>

PeerDemo::PeerDemo(PbxPeer *peer, const Options &options)
    : QObject(peer)
    , m_peer(peer)
    , m_options(options)
    , m_book(options.login, options.colleagues, options.seed)
    , m_login(new PeerLogin(peer))
    , m_sync(new PeerSync(peer))
{
    // the user is the own row of the book: presence and messages name the user by its ids there
    PeerLogin::User user;
    user.password = options.password;
    user.id = QString::number(m_book.own().id);
    user.number = m_book.own().extension;
    user.name = m_book.own().name;
    if (options.agent)
        user.rights << QStringLiteral("Agent") << QStringLiteral("Park");
    if (options.rooms)
        user.rights << QStringLiteral("Conferences");
    m_login->setUser(options.login, user);

    // every fifth answered call is recorded where the web module can play it
    if (options.web)
        m_sync->setRecordedEvery(5);
    m_book.fillBook(m_sync);
    m_book.fillHistories(m_sync, options.calls, options.messages, QDateTime::currentDateTime());

    m_status = new PeerStatus(peer, m_sync, m_login, options.seed);
    m_status->leaveToUser(user.id);
    m_status->setInfoTexts({QStringLiteral("Na spotkaniu do 15:00"), QStringLiteral("Praca zdalna"),
                            QStringLiteral("Urlop do poniedziałku"), QStringLiteral("Proszę dzwonić na komórkę"),
                            QStringLiteral("Szkolenie do 12:00"), QStringLiteral("Przerwa obiadowa")});
    m_status->setMovePeriod(options.presencePeriodMs);
    m_sms = new PeerSms(peer, m_sync, m_login);
    m_colleagues = new PeerColleagues(peer, m_sms, m_sync, options.seed);
    QVector<PeerColleagues::Colleague> talkers;
    for (const PeerDemoBook::Person &p : m_book.talkers(3))
        talkers.append({p.extension, p.name});
    m_colleagues->setColleagues(talkers);
    m_colleagues->setReplyDelay(options.replyDelayMs);
    m_colleagues->setChatterPeriod(options.chatterPeriodMs);
    if (options.web)
        m_web = new PeerWeb(peer, m_login, m_sync);
    new PeerService(peer);
    m_qcc = new PeerQcc(peer);
    m_park = new PeerPark(peer);
    // ad-hoc conferences of a console: created groups answer and ring the operator's leg
    (new PeerGroupCall(peer))->setOperatorNumber(user.number);
    m_rooms = new PeerRooms(peer);
    if (options.agent)
        setUpAgent(options.agentPeriodMs);
    if (options.rooms)
        setUpRooms();
}

// Two queues, pause codes, calls to call back and a parking holding a call, with a call entering
// or leaving a queue and a call parked or taken every periodMs. Callers come from outside.
void PeerDemo::setUpAgent(int periodMs)
{
    PeerQcc *qcc = m_qcc;
    PeerPark *park = m_park;
    qcc->addQueue(QStringLiteral("Sales"), QStringLiteral("300"), 10);
    qcc->addQueue(QStringLiteral("Support"), QStringLiteral("301"), 8, true);
    qcc->addPause(QStringLiteral("5"), QStringLiteral("Lunch"));
    qcc->addPause(QStringLiteral("7"), QStringLiteral("Training"));
    qcc->addPause(QStringLiteral("9"), QStringLiteral("Private matter"), true);
    const QDateTime now = QDateTime::currentDateTime();
    const auto stamp = [&now](int minutesAgo) {
        return now.addSecs(-60 * minutesAgo).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };
    const PeerDemoBook::Person desk = m_book.talkers(1).value(0);
    qcc->addCallBack(QStringLiteral("300"), {stamp(5), stamp(40), 3, QStringLiteral("600100200"),
                                             PeerDemoBook::callerName(1), QStringLiteral("External")});
    qcc->addCallBack(QStringLiteral("300"), {stamp(12), stamp(12), 1, QStringLiteral("600100201"), QString(),
                                             QStringLiteral("External")});
    qcc->addCallBack(QStringLiteral("301"), {stamp(3), stamp(20), 2, desk.extension, desk.name,
                                             QStringLiteral("Internal")});
    qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("600200300"), PeerDemoBook::callerName(2), 0, 40);
    qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("600200301"), QString(), 2, 15);
    qcc->addWaitingCall(QStringLiteral("301"), QStringLiteral("600200302"), PeerDemoBook::callerName(3), 0, 5);
    const QString parking = QLatin1String(Parking);
    const QString parker = m_book.own().extension;
    const QString parkerName = m_book.own().name;
    park->addParking(parking, ParkingFirstSpace, ParkingSpaces);
    park->park(parking, ParkedSpace, QStringLiteral("600300400"), PeerDemoBook::callerName(4), parker, parkerName, 30);
    if (periodMs <= 0)
        return;

    const auto random = std::make_shared<QRandomGenerator>(m_options.seed);
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [qcc, park, random, parking, parker, parkerName] {
        const QStringList queues = qcc->queueNumbers();
        const QString queue = queues.at(int(random->bounded(quint32(queues.size()))));
        const QVector<PeerQcc::WaitingCall> waiting = qcc->waitingCalls(queue);
        if (!waiting.isEmpty() && (waiting.size() >= 6 || random->bounded(2u) == 0)) {
            qcc->removeWaitingCall(queue, waiting.at(int(random->bounded(quint32(waiting.size())))).cwId);
        } else {
            const quint32 n = random->bounded(1000u);
            qcc->addWaitingCall(queue, QStringLiteral("600%1").arg(n, 6, 10, QLatin1Char('0')),
                                n % 3 ? PeerDemoBook::callerName(n) : QString(), n % 5 == 0 ? 1 : 0);
        }
        const int space = ParkingFirstSpace + int(random->bounded(quint32(ParkingSpaces)));
        if (!park->unpark(parking, space))
            park->park(parking, space, QStringLiteral("600400%1").arg(space), PeerDemoBook::callerName(quint32(space)),
                       parker, parkerName);
    });
    timer->start(periodMs);
}

// two rooms of the console's rooms tab, their members (colleagues) on the room's desktop
void PeerDemo::setUpRooms()
{
    const auto members = [](const QVector<PeerDemoBook::Person> &people, int count) {
        QList<PeerRooms::Member> placed;
        for (const PeerDemoBook::Person &p : people) {
            if (placed.size() == count)
                break;
            PeerRooms::Member m;
            m.number = p.extension;
            m.name = p.name;
            m.visible = true;
            m.x = placed.size() % 3;
            m.y = placed.size() / 3;
            placed << m;
        }
        return placed;
    };
    const QStringList departments = PeerDemoBook::departments();
    PeerRooms::Room board;
    board.id = QStringLiteral("1");
    board.number = QStringLiteral("801");
    board.name = QStringLiteral("Management board");
    board.members = members(m_book.department(departments.size()), 4);
    PeerRooms::Member outside;
    outside.number = QStringLiteral("600100200");
    outside.name = PeerDemoBook::callerName(1);
    outside.visible = true;
    outside.x = board.members.size() % 3;
    outside.y = board.members.size() / 3;
    board.members << outside;
    m_rooms->addRoom(board);
    PeerRooms::Room morning;
    morning.id = QStringLiteral("2");
    morning.number = QStringLiteral("802");
    morning.name = QStringLiteral("Morning briefing");
    morning.buttonsSize = QStringLiteral("Big");
    morning.welcomeSound = QStringLiteral("102");
    morning.members = members(m_book.department(m_book.own().department), 3);
    m_rooms->addRoom(morning);
}
