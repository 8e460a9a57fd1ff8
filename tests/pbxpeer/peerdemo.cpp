#include "peerdemo.h"

#include "pbxpeer.h"
#include "peercolleagues.h"
#include "peerdemocalls.h"
#include "peerdemodesk.h"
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
#include <QTimer>

#include <algorithm>


PeerDemo::PeerDemo(PbxPeer *peer, const Options &options)
    : QObject(peer)
    , m_peer(peer)
    , m_options(options)
    , m_book(options.login, options.colleagues, options.seed)
    , m_login(new PeerLogin(peer))
    , m_sync(new PeerSync(peer))
    , m_random(options.seed)
    , m_tileRings(options.seed + 1)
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
    // a big book's presence is drawn before the peer listens, not while a client waits for it
    m_status->prepare();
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
    if (options.playCalls) {
        QVector<PeerDemoCalls::Party> callers;
        for (const PeerDemoBook::Person &p : m_book.talkers(3))
            callers.append({p.extension, p.name});
        m_calls = new PeerDemoCalls(peer, m_sync, user.id, {user.number, user.name}, callers, options.seed);
        QHash<QString, QString> names;
        for (const PeerDemoBook::Person &p : m_book.colleagues())
            names.insert(p.extension, p.name);
        m_calls->setNames(names);
        PeerDemoCalls::Timing timing;
        timing.incomingPeriodMs = options.incomingCallPeriodMs;
        m_calls->setTiming(timing);
        // a colleague's phone rings and talks while the user's call reaches it
        connect(m_calls, &PeerDemoCalls::farEndState, this, [this](const QString &number, const QString &state) {
            const PeerDemoBook::Person person = m_book.byExtension(number);
            if (!person.isNull() && person.id != m_book.own().id)
                phoneState(person, state);
        });
    }
    if (options.agent)
        setUpAgent(options.agentPeriodMs);
    if (options.agent && m_calls)
        setUpOperatorCalls(options.agentPeriodMs > 0 ? options.agentPeriodMs * 3 : 0);
    if (options.rooms)
        setUpRooms();
}

void PeerDemo::setUpOperatorCalls(int periodMs)
{
    m_qcc->setPutThrough([this](const QString &, const PeerQcc::WaitingCall &call) {
        return m_calls->putThrough({call.number, call.name});
    });
    m_calls->setParking(m_park, QLatin1String(Parking));
    connect(m_calls, &PeerDemoCalls::handedOn, this,
            [this](const QString &number, const QString &, const QString &, bool answered) {
                if (answered)
                    talkingColleague(number);
                else
                    ringColleague(number, true);
            });
    if (periodMs <= 0)
        return;
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        const QVector<PeerDemoDesk::Tile> tiles = PeerDemoDesk::tiles(m_book);
        if (tiles.isEmpty())
            return;
        const PeerDemoDesk::Tile tile = tiles.at(int(m_tileRings.bounded(quint32(tiles.size()))));
        // most callers are answered; now and then nobody takes the call
        ringColleague(tile.number, m_tileRings.bounded(4u) != 0);
    });
    timer->start(periodMs);
}

bool PeerDemo::ringColleague(const QString &extension, bool answered)
{
    const PeerDemoBook::Person person = m_book.byExtension(extension);
    if (!m_calls || person.isNull() || person.id == m_book.own().id)
        return false;
    phoneState(person, QStringLiteral("RING"));
    QTimer::singleShot(m_calls->timing().ringMs + 1000, this, [this, person, answered] {
        if (answered)
            talkingColleague(person.extension);
        else
            phoneState(person, QStringLiteral("FREE"));
    });
    return true;
}

void PeerDemo::talkingColleague(const QString &extension)
{
    const PeerDemoBook::Person person = m_book.byExtension(extension);
    if (!m_calls || person.isNull() || person.id == m_book.own().id)
        return;
    phoneState(person, QStringLiteral("CALL"));
    QTimer::singleShot(m_calls->timing().talkMs, this, [this, person] { phoneState(person, QStringLiteral("FREE")); });
}

void PeerDemo::phoneState(const PeerDemoBook::Person &person, const QString &state)
{
    m_status->announceFields(QString::number(person.id), {{QStringLiteral("State"), state}});
}

// Two queues, pause codes, calls to call back and a parking holding a few calls parked by
// colleagues, with a move of the agent's day every periodMs. Callers come from outside.
void PeerDemo::setUpAgent(int periodMs)
{
    PeerQcc *qcc = m_qcc;
    qcc->addQueue(QStringLiteral("Sprzedaż"), QStringLiteral("300"), 10);
    qcc->addQueue(QStringLiteral("Obsługa klienta"), QStringLiteral("301"), 8, true);
    qcc->addPause(QStringLiteral("5"), QStringLiteral("Przerwa obiadowa"));
    qcc->addPause(QStringLiteral("7"), QStringLiteral("Szkolenie"));
    qcc->addPause(QStringLiteral("9"), QStringLiteral("Sprawy prywatne"), true);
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

    // the colleagues who take calls for others: sales and customer care, the user aside
    const QStringList departments = PeerDemoBook::departments();
    for (const PeerDemoBook::Person &p : m_book.colleagues()) {
        const QString department = departments.value(p.department - 1);
        if (department == QStringLiteral("Sprzedaż") || department == QStringLiteral("Obsługa klienta"))
            m_parkers << p;
    }
    if (m_parkers.isEmpty())
        m_parkers = m_book.colleagues();
    const QString parking = QLatin1String(Parking);
    m_park->addParking(parking, ParkingFirstSpace, ParkingSpaces);
    const PeerDemoBook::Person first = m_parkers.value(0);
    m_park->park(parking, ParkedSpace, QStringLiteral("600300400"), PeerDemoBook::callerName(4), first.extension,
                 first.name, 30);
    m_parkedOrder << ParkedSpace;
    for (int more = m_parkedOrder.size(); more < ParkedFew; ++more)
        parkCall(m_random.bounded(1000u), 10);
    if (periodMs <= 0)
        return;
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &PeerDemo::agentStep);
    timer->start(periodMs);
}

void PeerDemo::agentStep()
{
    if (!m_options.agent)
        return;
    PeerQcc *qcc = m_qcc;
    const QStringList queues = qcc->queueNumbers();
    const QString queue = queues.at(int(m_random.bounded(quint32(queues.size()))));
    const QVector<PeerQcc::WaitingCall> waiting = qcc->waitingCalls(queue);
    if (!waiting.isEmpty() && (waiting.size() >= 6 || m_random.bounded(2u) == 0)) {
        qcc->removeWaitingCall(queue, waiting.at(int(m_random.bounded(quint32(waiting.size())))).cwId);
    } else {
        const quint32 n = m_random.bounded(1000u);
        qcc->addWaitingCall(queue, QStringLiteral("600%1").arg(n, 6, 10, QLatin1Char('0')),
                            n % 3 ? PeerDemoBook::callerName(n) : QString(), n % 5 == 0 ? 1 : 0);
    }

    // the parking moves in one of three moves: below a few a call is parked, at the most the
    // longest parked one is taken, in between either
    if (m_random.bounded(3u) != 0)
        return;
    // calls that someone else parked or took count as well
    const QList<int> taken = m_park->takenSpaces(QLatin1String(Parking));
    m_parkedOrder.erase(std::remove_if(m_parkedOrder.begin(), m_parkedOrder.end(),
                                       [&taken](int space) { return !taken.contains(space); }),
                        m_parkedOrder.end());
    for (int space : taken) {
        if (!m_parkedOrder.contains(space))
            m_parkedOrder << space;
    }
    const int parked = m_parkedOrder.size();
    const bool take = parked >= ParkedMost || (parked > ParkedFew && m_random.bounded(2u) == 0);
    if (take) {
        m_park->unpark(QLatin1String(Parking), m_parkedOrder.takeFirst());
    } else {
        parkCall(m_random.bounded(1000u));
    }
}

void PeerDemo::parkCall(quint32 n, int waitedSeconds)
{
    const QString parking = QLatin1String(Parking);
    int space = ParkingFirstSpace;
    while (m_parkedOrder.contains(space))
        ++space;
    if (space >= ParkingFirstSpace + ParkingSpaces || m_parkers.isEmpty())
        return;
    const PeerDemoBook::Person parker = m_parkers.at(int(n % quint32(m_parkers.size())));
    QString number = QStringLiteral("600%1").arg(400000 + n, 6, 10, QLatin1Char('0'));
    QString name = n % 4 ? PeerDemoBook::callerName(n) : QString();
    if (n % 5 == 0) {
        // a colleague's call, parked for someone who is not at the desk
        const QVector<PeerDemoBook::Person> others = m_book.colleagues();
        const PeerDemoBook::Person caller = others.at(int(n % quint32(others.size())));
        if (caller.id != parker.id) {
            number = caller.extension;
            name = caller.name;
        }
    }
    if (m_park->park(parking, space, number, name, parker.extension, parker.name, waitedSeconds))
        m_parkedOrder << space;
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
    board.id = QLatin1String(BoardRoom);
    board.number = QStringLiteral("801");
    board.name = QStringLiteral("Narada zarządu");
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
    morning.id = QLatin1String(BriefingRoom);
    morning.number = QStringLiteral("802");
    morning.name = QStringLiteral("Odprawa poranna");
    morning.buttonsSize = QStringLiteral("Big");
    morning.welcomeSound = QStringLiteral("102");
    morning.members = members(m_book.department(m_book.own().department), 3);
    m_rooms->addRoom(morning);
}
