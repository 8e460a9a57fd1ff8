// Presence and messages of the PBX test peer against the real link: the program logs in, the
// peer's "Status" and "SMS" modules answer as the PBX does, and what the reader relays is what
// the peer played.

#include "../common/timerpass.h"
#include "../common/tiedprocess.h"
#include "message.h"
#include "peerlink.h"
#include "peerlogin.h"
#include "peersms.h"
#include "peerstatus.h"
#include "peersync.h"
#include "statusitem.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(PeerSms::SendPlay)

namespace {

const QString kSecondUser = QStringLiteral("101");

PBXConnect::Intervals loginIntervals()
{
    PBXConnect::Intervals i;
    i.reconnect = 200;
    i.greetingRetry = 200;
    i.login = 5000;
    i.noAnswer = 5000;
    i.connectWait = 2000;
    return i;
}

// a presence record as the client holds it, in one line
QString describe(const StatusItem &s)
{
    return QStringLiteral("%1 %2 %3 %4 custom=%5 mobile=%6 door=%7 info=%8")
        .arg(s.id, s.state, s.dndStat, s.appState)
        .arg(s.customState)
        .arg(s.mobile)
        .arg(s.doorState)
        .arg(s.appInfoSet ? s.appInfo : QStringLiteral("-"));
}

// the same line for what the peer says it sent
QString describe(const PeerStatus::Presence &p)
{
    const QMap<QString, QString> &f = p.fields;
    const QString mobile = f.value(QStringLiteral("Mobile"));
    const QString door = f.value(QStringLiteral("Door"));
    QString info = QStringLiteral("-");
    if (f.contains(QStringLiteral("AppInfo")))
        info = QString(f.value(QStringLiteral("AppInfo"))).remove(QLatin1Char('$')).toHtmlEscaped().replace(
            QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("%1 %2 %3 %4 custom=%5 mobile=%6 door=%7 info=%8")
        .arg(p.id, f.value(QStringLiteral("State")), f.value(QStringLiteral("DndStat")),
             f.value(QStringLiteral("AppState")))
        .arg(f.contains(QStringLiteral("CustomState")) ? f.value(QStringLiteral("CustomState")).toInt()
                                                        : StatusItem::CustomStateNotSet)
        .arg(mobile.isEmpty() ? StatusItem::MobileNotSet : mobile == QLatin1String("On") ? 1 : 0)
        .arg(door.isEmpty()                   ? StatusItem::DoorNotSet
             : door == QLatin1String("Open")  ? 2
             : door == QLatin1String("Alarm") ? 4
                                              : 1)
        .arg(info);
}

QSharedPointer<Message> chat(const QString &number, const QString &text)
{
    QSharedPointer<Message> m(new Message);
    m->calculateSMSId();
    m->setNumber(number);
    m->setType(QStringLiteral("Internal"));
    m->setText(text);
    return m;
}

void send(Link *client, const QSharedPointer<Message> &message)
{
    PBXConnect *link = client->link;
    QMetaObject::invokeMethod(link, [link, message] { link->sendSMS_Send_REQ(message); }, Qt::QueuedConnection);
}

} // namespace

class tst_PeerModules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void presenceBurst_data();
    void presenceBurst();
    void keptPresenceFollowsItsSources();
    void presenceChangesReachEveryClient();
    void sendPlays_data();
    void sendPlays();
    void twoClientsExchangeMessages();
    void incomingMessages();

private:
    // the peer with two users, a book of that many contacts, presence and messages
    bool startPeer(PbxPeer::Transport transport, int contacts);
    // a program logged in as that user (its "GetPermission_REQ" has arrived)
    Link *logIn(const QString &login);
    // presence records of one client, in the order the reader relayed them
    std::shared_ptr<QVector<QSharedPointer<StatusItem>>> notePresence(Link *client);

    QTemporaryDir m_dir;
    std::unique_ptr<PeerLink> m_peerLink;
    PeerLogin *m_login = nullptr;
    PeerSync *m_sync = nullptr;
    PeerStatus *m_status = nullptr;
    PeerSms *m_sms = nullptr;
};

void tst_PeerModules::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_peermodules"));
    qRegisterMetaType<QSharedPointer<Message>>("QSharedPointer<Message>");
    qRegisterMetaType<QSharedPointer<Message_ACK>>("QSharedPointer<Message_ACK>");
    qRegisterMetaType<QSharedPointer<StatusItem>>("QSharedPointer<StatusItem>");
}

void tst_PeerModules::cleanupTestCase()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void tst_PeerModules::cleanup()
{
    m_peerLink.reset();
}

bool tst_PeerModules::startPeer(PbxPeer::Transport transport, int contacts)
{
    m_peerLink = std::make_unique<PeerLink>();
    PbxPeer &peer = m_peerLink->peer;
    m_login = new PeerLogin(&peer);
    PeerLogin::User user;
    user.password = QStringLiteral("secret");
    user.number = QStringLiteral("201");
    m_login->setUser(QString::fromLatin1(kCatalogNumber), user);
    user.id = QStringLiteral("7002");
    user.number = QStringLiteral("202");
    m_login->setUser(kSecondUser, user);
    m_sync = new PeerSync(&peer);
    m_sync->generate(contacts, 4, 0, 0);
    m_status = new PeerStatus(&peer, m_sync, m_login, 7);
    m_sms = new PeerSms(&peer, m_sync, m_login);
    return m_peerLink->listen(transport, m_dir.filePath(QStringLiteral("tls")));
}

Link *tst_PeerModules::logIn(const QString &login)
{
    PbxPeer &peer = m_peerLink->peer;
    const int before = peer.received(QStringLiteral("Sync"), QStringLiteral("GetPermission_REQ")).size();
    std::unique_ptr<Link> client = m_peerLink->connectClient(Link::Login::Real, login, loginIntervals());
    if (!client || !peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("GetPermission_REQ"), NtTry::limit(15000), before + 1))
        return nullptr;
    m_peerLink->clients.push_back(std::move(client));
    return m_peerLink->clients.back().get();
}

std::shared_ptr<QVector<QSharedPointer<StatusItem>>> tst_PeerModules::notePresence(Link *client)
{
    auto records = std::make_shared<QVector<QSharedPointer<StatusItem>>>();
    connect(client->reader, &PBXReader::statusChanged, this,
            [records](QSharedPointer<StatusItem> item) { records->append(item); });
    return records;
}

void tst_PeerModules::presenceBurst_data()
{
    QTest::addColumn<PbxPeer::Transport>("transport");
    QTest::newRow("tcp") << PbxPeer::Transport::Tcp;
    QTest::newRow("wss") << PbxPeer::Transport::SecureWebSocket;
}

// At the end of the book the program registers for presence: 5,000 subscribers come as 5,000
// refresh reports, each as the peer sent it, then the user's own state comes back as a change.
void tst_PeerModules::presenceBurst()
{
    QFETCH(PbxPeer::Transport, transport);
    QVERIFY(startPeer(transport, 15000));
    const QStringList subscribers = m_status->subscribers();
    QCOMPARE(subscribers.size(), 5000);
    Link *client = logIn(QString::fromLatin1(kCatalogNumber));
    QVERIFY(client);
    auto records = notePresence(client);

    client->call(&PBXConnect::endRowSignalReceived);
    QTRY_COMPARE_WITH_TIMEOUT(records->size(), 5001, 60000);

    QStringList seen;
    QStringList sent;
    int doors = 0;
    for (int i = 0; i < 5000; ++i) {
        const StatusItem &record = *records->at(i);
        QVERIFY2(record.isRefresh, qPrintable(record.id));
        seen << describe(record);
        sent << describe(m_status->presence(subscribers.at(i)));
        doors += record.isDoorStateSet() ? 1 : 0;
    }
    QCOMPARE(seen, sent);
    QCOMPARE(doors, 500);
    // the session's own state: announced back under the user's id, not its number
    const StatusItem &own = *records->last();
    QVERIFY(!own.isRefresh);
    QCOMPARE(own.id, QStringLiteral("7001"));
    QCOMPARE(own.appState, QStringLiteral("AVAILABLE"));
    QCOMPARE(m_status->refreshesSent(), 5000);

    // the states come from the seed: another peer with the same seed says the same, another seed not
    PbxPeer otherPeer;
    PeerSync otherBook(&otherPeer);
    otherBook.generate(15000, 4, 0, 0);
    PeerStatus same(&otherPeer, &otherBook, nullptr, 7);
    PeerStatus other(&otherPeer, &otherBook, nullptr, 8);
    int differing = 0;
    for (const QString &id : subscribers) {
        QCOMPARE(describe(same.presence(id)), describe(m_status->presence(id)));
        differing += describe(other.presence(id)) != describe(same.presence(id)) ? 1 : 0;
    }
    QVERIFY2(differing > 2500, qPrintable(QString::number(differing)));
}

// The peer keeps each subscriber's drawn presence: a new seed, a subscriber left to its user and
// new info texts change what it says from then on, and an info text's time is as of the moment
// the presence is asked for.
void tst_PeerModules::keptPresenceFollowsItsSources()
{
    PbxPeer peer;
    PeerSync book(&peer);
    book.generate(300, 4, 0, 0);
    PeerStatus status(&peer, &book, nullptr, 7);
    status.prepare();
    const QStringList ids = status.subscribers();
    QCOMPARE(ids.size(), 100);
    PeerStatus drawnWith8(&peer, &book, nullptr, 8);
    status.setSeed(8);
    for (const QString &id : ids)
        QCOMPARE(describe(status.presence(id)), describe(drawnWith8.presence(id)));

    const QString left = ids.at(0);
    QVERIFY(!PeerStatus::isDoorPhone(left));
    status.leaveToUser(left);
    QCOMPARE(describe(status.presence(left)), left + QStringLiteral(" FREE Off AVAILABLE custom=0 mobile=0 door=128 info="));

    const QStringList texts = {QStringLiteral("Na spotkaniu"), QStringLiteral("Praca zdalna")};
    status.setInfoTexts(texts);
    int timed = 0;
    for (const QString &id : ids) {
        if (id == left || PeerStatus::isDoorPhone(id))
            continue;
        const QMap<QString, QString> fields = status.presence(id).fields;
        const QString info = fields.value(QStringLiteral("AppInfo"));
        QVERIFY2(info.isEmpty() || texts.contains(info), qPrintable(info));
        QCOMPARE(fields.contains(QStringLiteral("AppInfoTime")), !info.isEmpty());
        if (info.isEmpty())
            continue;
        const QDateTime at =
            QDateTime::fromString(fields.value(QStringLiteral("AppInfoTime")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const qint64 ago = at.secsTo(QDateTime::currentDateTime());
        QVERIFY2(at.isValid() && ago >= 0 && ago <= 6 * 3600 + 60, qPrintable(fields.value(QStringLiteral("AppInfoTime"))));
        ++timed;
    }
    QVERIFY(timed > 10);
}

// A subscriber's change, the user's own updates and the demo's moving presence reach every
// registered client; what the user published is part of the next refresh.
void tst_PeerModules::presenceChangesReachEveryClient()
{
    QVERIFY(startPeer(PbxPeer::Transport::Tcp, 60));
    Link *first = logIn(QString::fromLatin1(kCatalogNumber));
    QVERIFY(first);
    Link *second = logIn(kSecondUser);
    QVERIFY(second);
    auto firstRecords = notePresence(first);
    auto secondRecords = notePresence(second);
    first->call(&PBXConnect::endRowSignalReceived);
    // the first user's own state goes to the one registered client, then comes with the refresh
    QTRY_COMPARE(firstRecords->size(), 20 + 1);
    second->call(&PBXConnect::endRowSignalReceived);
    QTRY_COMPARE(secondRecords->size(), 21 + 1);
    QCOMPARE(secondRecords->at(20)->id, QStringLiteral("7001"));
    QVERIFY(secondRecords->at(20)->isRefresh);
    QCOMPARE(secondRecords->at(20)->appState, QStringLiteral("AVAILABLE"));
    QTRY_COMPARE(firstRecords->size(), 21 + 1);
    QCOMPARE(firstRecords->last()->id, QStringLiteral("7002"));
    firstRecords->clear();
    secondRecords->clear();

    const PeerStatus::Presence change = m_status->changeSubscriber(QStringLiteral("30"));
    PBXConnect *link = first->link;
    QMetaObject::invokeMethod(
        link, [link] { link->sendUpdate_REQ_onlyAppInfo(QStringLiteral("Back at 3 <pm>\nsee you")); },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(link, [link] { link->sendUpdate_REQ_onlyAppState(1); }, Qt::QueuedConnection);
    const QStringList expected = {describe(change),
                                  "7001    custom=260 mobile=255 door=128 info=Back at 3 &lt;pm&gt;<br>see you",
                                  "7001   BUSY custom=260 mobile=255 door=128 info=-"};
    for (const auto &records : {firstRecords, secondRecords}) {
        QTRY_COMPARE(records->size(), 3);
        QStringList seen;
        for (const auto &r : qAsConst(*records)) {
            QVERIFY(!r->isRefresh);
            seen << describe(*r);
        }
        QCOMPARE(seen, expected);
    }
    QVERIFY(change.fields.contains(QStringLiteral("Door")));

    // the demo's moving presence: a few subscribers every period, until it is stopped
    firstRecords->clear();
    m_status->setMovePeriod(30);
    QTRY_VERIFY(firstRecords->size() >= 6);
    m_status->setMovePeriod(0);
    const int sent = m_status->changesSent();
    // two of its periods have surely passed: a move timer left running would have sent again
    QVERIFY(passTimersOf(30));
    QCOMPARE(m_status->changesSent(), sent);
    for (const auto &r : qAsConst(*firstRecords))
        QVERIFY2(m_sync->holdsSubscriber(r->id), qPrintable(r->id));
}

void tst_PeerModules::sendPlays_data()
{
    QTest::addColumn<PbxPeer::Transport>("transport");
    QTest::addColumn<QString>("version");
    QTest::addColumn<PeerSms::SendPlay>("play");
    // what the client notes for the message, and whether the peer stored it before the resend
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("stored");

    using P = PeerSms::SendPlay;
    const auto tcp = PbxPeer::Transport::Tcp;
    const QString v39 = QStringLiteral("3.9");
    QTest::newRow("delivered") << tcp << v39 << P::Deliver
                               << QStringList{"answer error=0", "history announced", "ack Delivered"} << true;
    QTest::newRow("delivered, wss") << PbxPeer::Transport::SecureWebSocket << v39 << P::Deliver
                                    << QStringList{"answer error=0", "history announced", "ack Delivered"} << true;
    QTest::newRow("delivered, protocol 3.5: no history announced")
        << tcp << QStringLiteral("3.5") << P::Deliver << QStringList{"answer error=0", "ack Delivered"} << true;
    // the link takes the answer as the reader hears it, before the test's own note of it
    QTest::newRow("refused") << tcp << v39 << P::Refuse << QStringList{"not sent", "answer error=1"} << false;
    QTest::newRow("not answered: expires") << tcp << v39 << P::Ignore << QStringList{"not sent"} << false;
    QTest::newRow("dropped before reading")
        << tcp << v39 << P::DropBeforeRead << QStringList{"not sent", "link lost"} << false;
    QTest::newRow("dropped before reading, wss") << PbxPeer::Transport::SecureWebSocket << v39 << P::DropBeforeRead
                                                 << QStringList{"not sent", "link lost"} << false;
    // stored but never answered: marked, and the PBX's history clears the mark later
    QTest::newRow("dropped after storing")
        << tcp << v39 << P::DropAfterStore << QStringList{"not sent", "link lost"} << true;
    QTest::newRow("dropped after answering")
        << tcp << v39 << P::DropAfterAnswer << QStringList{"answer error=0", "link lost"} << true;
}

// The peer plays one message as asked; the client sees just that. Then the same message is sent
// again (after the client has logged in again where the link dropped): it is answered and
// reported delivered, and the history holds it once.
void tst_PeerModules::sendPlays()
{
    QFETCH(PbxPeer::Transport, transport);
    QFETCH(QString, version);
    QFETCH(PeerSms::SendPlay, play);
    QFETCH(QStringList, seen);
    QFETCH(bool, stored);
    // without a login the only answers the client gets are those to its messages
    m_peerLink = std::make_unique<PeerLink>();
    PbxPeer &peer = m_peerLink->peer;
    peer.setServerInfo(version, QStringLiteral("IPX-PEER"), QStringLiteral("9.99"), QStringLiteral("000001"));
    m_sync = new PeerSync(&peer);
    m_sync->generate(3, 1, 0, 2);
    m_sms = new PeerSms(&peer, m_sync);
    QVERIFY(m_peerLink->open(transport, m_dir.filePath(QStringLiteral("tls")), loginIntervals()));
    Link *client = m_peerLink->link.get();
    QStringList notes;
    // the message history's first round has ended, as after each login: a notice asks at once
    const auto firstRound = [&] {
        if (version != QLatin1String("3.9"))
            return true;
        QSignalSpy roundEnd(client->reader, &PBXReader::endRowSignalHistoryMsg);
        client->call(qOverload<>(&PBXConnect::sendHistoryMsgSync_REQ));
        const bool ended = roundEnd.wait(NtTry::limit(10000));
        // the round's own answer is not one of the message's
        if (!notes.isEmpty() && notes.last() == QLatin1String("answer error=0"))
            notes.removeLast();
        return ended;
    };
    QVERIFY(firstRound());
    connect(&client->manager, &REQ_ANS_Manager::REQ_ANS_Received, this,
            [&notes](const QString &, int, int isError) { notes << QStringLiteral("answer error=%1").arg(isError); });
    connect(client->reader, &PBXReader::parsingSMSAcknowledgeEVFinished, this,
            [&notes](QSharedPointer<Message_ACK> ack) {
                notes << (ack->getStatus() == Message_ACK::Delivered ? QStringLiteral("ack Delivered")
                                                                      : QStringLiteral("ack other"));
            });
    connect(client->reader, &PBXReader::SendForMoreHistoryMagToProcess, this,
            [&notes] { notes << QStringLiteral("history announced"); });
    connect(client->link, &PBXConnect::disconectedWithPBX, this, [&notes] { notes << QStringLiteral("link lost"); });
    connect(client->link, &PBXConnect::messageNotSent, this, [&notes](QSharedPointer<Message>) {
        notes << QStringLiteral("not sent");
    });

    const QSharedPointer<Message> message = chat(QStringLiteral("2003"), QStringLiteral("Hello <b>&</b>"));
    m_sms->playNextSend(play);
    send(client, message);
    QVERIFY(peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Send_REQ")));
    if (play == PeerSms::SendPlay::Ignore) {
        // the request's ten minutes pass
        const qint64 later = REQ_ANS_Manager::monotonicMs() + 11 * 60 * 1000;
        client->manager.setClock([later] { return later; });
        QTRY_COMPARE(notes, seen);
        client->manager.setClock(&REQ_ANS_Manager::monotonicMs);
    }
    const bool dropped = seen.contains(QStringLiteral("link lost"));
    // the program connects again by itself
    if (dropped) {
        QVERIFY(peer.waitForRequest(QStringLiteral("Stream"), QStringLiteral("Get"), TiedProcess::kEventLimitMs, 2));
        QVERIFY(firstRound());
    }
    QCOMPARE(m_sync->holdsMessage(message->getSMSId()), stored);
    const int rows = m_sync->count(PeerSync::HistoryMsg);

    // the same message again: a new one for the peer only when it did not store the first
    send(client, message);
    QStringList again{QStringLiteral("answer error=0")};
    if (!stored && version == QLatin1String("3.9"))
        again << QStringLiteral("history announced");
    again << QStringLiteral("ack Delivered");
    QTRY_COMPARE(notes, seen + again);
    QCOMPARE(m_sync->count(PeerSync::HistoryMsg), stored ? rows : rows + 1);
    QVERIFY(m_sync->holdsMessage(message->getSMSId()));
    QCOMPARE(peer.connectionCount(), dropped ? 2 : 1);
}

// Two programs logged in as two users: a message, a group message and a typing notice to the
// other user's number reach that program from the sender's number; the sender gets the report.
void tst_PeerModules::twoClientsExchangeMessages()
{
    QVERIFY(startPeer(PbxPeer::Transport::Tcp, 3));
    m_sms->setRouting(true);
    Link *first = logIn(QString::fromLatin1(kCatalogNumber));
    QVERIFY(first);
    Link *second = logIn(kSecondUser);
    QVERIFY(second);
    first->call(&PBXConnect::sendSMSRegister_REQ);
    second->call(&PBXConnect::sendSMSRegister_REQ);
    QVERIFY(m_peerLink->peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Register_REQ"), TiedProcess::kEventLimitMs, 2));

    QStringList seenByFirst;
    QStringList seenBySecond;
    const auto note = [this](Link *client, QStringList *notes) {
        PBXReader *r = client->reader;
        connect(r, &PBXReader::parsingSMSTextMessageFinished, this, [notes](QSharedPointer<Message> m) {
            *notes << QStringLiteral("text from %1: %2").arg(m->getNumber(), m->getText());
        });
        connect(r, &PBXReader::parsingSMSConferenceUserDataFinished, this, [notes](QSharedPointer<Message> m) {
            *notes << QStringLiteral("group %1 '%2' from %3: %4")
                          .arg(m->getConferenceId(), m->getConferenceName(), m->getNumber(), m->getText());
        });
        connect(r, &PBXReader::parsingSMSUserDataNotify2Finished, this, [notes](QSharedPointer<Message> m) {
            *notes << QStringLiteral("typing %1").arg(m->getNumber());
        });
        connect(r, &PBXReader::parsingSMSAcknowledgeEVFinished, this, [notes](QSharedPointer<Message_ACK> a) {
            *notes << QStringLiteral("ack %1").arg(a->getStatus());
        });
    };
    note(first, &seenByFirst);
    note(second, &seenBySecond);

    PBXConnect *firstLink = first->link;
    QMetaObject::invokeMethod(
        firstLink, [firstLink] { firstLink->onMessageTextIsBeingWritten(QStringLiteral("202")); },
        Qt::QueuedConnection);
    send(first, chat(QStringLiteral("202"), QStringLiteral("1<2 & 3>2")));
    QSharedPointer<Message> group = chat(QStringLiteral("201"), QStringLiteral("See you"));
    group->setConferenceId(QStringLiteral("17"));
    group->setConferenceName(QStringLiteral("Team & co"));
    group->setConferenceParts(QStringLiteral("201;202"));
    group->setConferenceType(1);
    send(second, group);

    // each program notes what reaches it in order; the two programs' orders are not related
    const auto sorted = [](QStringList notes) {
        notes.sort();
        return notes;
    };
    QTRY_COMPARE(sorted(seenBySecond),
                 (QStringList{"ack 3", "text from 201: 1&lt;2&nbsp;&amp;&nbsp;3&gt;2", "typing 201"}));
    QTRY_COMPARE(sorted(seenByFirst), (QStringList{"ack 3", "group 17 'Team & co' from 202: See&nbsp;you"}));
    // from one sender, in the order sent
    QVERIFY(seenBySecond.indexOf(QStringLiteral("typing 201")) < seenBySecond.indexOf(QRegularExpression("text from .*")));
    // both messages are in the peer's history
    QCOMPARE(m_sync->count(PeerSync::HistoryMsg), 2);
}

// Messages the PBX delivers by script arrive as their records; a buffered one is confirmed.
void tst_PeerModules::incomingMessages()
{
    m_peerLink = std::make_unique<PeerLink>();
    m_sync = new PeerSync(&m_peerLink->peer);
    m_sms = new PeerSms(&m_peerLink->peer, m_sync);
    QVERIFY(m_peerLink->open(PbxPeer::Transport::Tcp, QString()));
    QStringList records;
    QString bufferedId;
    PBXReader *reader = m_peerLink->link->reader;
    connect(reader, &PBXReader::parsingSMSTextMessageFinished, this, [&records, &bufferedId](QSharedPointer<Message> m) {
        records << QStringLiteral("%1 %2 kind=%3 buffered=%4").arg(m->getNumber(), m->getText()).arg(m->getKind()).arg(
            m->getBuffered());
        if (m->getBuffered())
            bufferedId = m->getSMSId();
    });
    connect(reader, &PBXReader::parsingSMSConferenceUserDataFinished, this, [&records](QSharedPointer<Message> m) {
        records << QStringLiteral("group %1 %2 %3 %4 typing=%5")
                       .arg(m->getNumber(), m->getConferenceId(), m->getConferenceName(), m->getText(), m->getNotify2());
    });
    connect(reader, &PBXReader::parsingSMSUserDataNotify2Finished, this,
            [&records](QSharedPointer<Message> m) { records << QStringLiteral("typing %1").arg(m->getNumber()); });

    const QString smsId = m_sms->receiveChat(QStringLiteral("2003"), QStringLiteral("ping"), true);
    m_sms->receiveSms(QStringLiteral("+48600111222"), QStringLiteral("pong"));
    m_sms->receiveGroupMessage(QStringLiteral("2006"), QStringLiteral("17"), QStringLiteral("Team"),
                               QStringLiteral("100;2006"), QStringLiteral("hi"));
    m_sms->receiveTyping(QStringLiteral("2003"));
    m_sms->receiveTyping(QStringLiteral("2006"), QStringLiteral("UCONF17"));
    QTRY_COMPARE(records, (QStringList{"2003 ping kind=17 buffered=1", "+48600111222 pong kind=19 buffered=0",
                                       "group 2006 17 Team hi typing=", "typing 2003", "typing 2006",
                                       "group 2006 17   typing=Write start"}));
    QCOMPARE(bufferedId, smsId);

    PBXConnect *link = m_peerLink->link->link;
    QMetaObject::invokeMethod(link, [link, smsId] { link->sendACKBufferedRead(smsId); }, Qt::QueuedConnection);
    QTRY_COMPARE(m_sms->acknowledgedIds(), QStringList{smsId});
}

QTEST_GUILESS_MAIN(tst_PeerModules)
#include "tst_peermodules.moc"
