/*
 * Plays the PBX's presence service: it makes up a state for each subscriber of the book, sends
 * them all to a client that registers, and passes later changes on to registered clients. A
 * presence has two layers: a base drawn from the seed and the id, kept in m_seeded, and on top the
 * fields published or changed since, kept in m_changed. Changes from the timer, from tests through
 * changeSubscriber and from clients' updates all go through announce, which records them before
 * sending. The drawn base can thus be repeated for a given seed.
 */
#include "peerstatus.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerelement.h"
#include "peerlogin.h"
#include "peersync.h"

#include <QDateTime>
#include <QTimer>

#include <initializer_list>
#include <utility>

namespace {

const QString kModule = QStringLiteral("Status");
// the order in which the PBX writes the fields of an event
const char *const kFieldOrder[] = {"State",       "DndStat",     "AppState", "AppInfo",
                                   "AppInfoTime", "CustomState", "Mobile",   "Door"};
// what a user may publish about itself
const char *const kUpdateFields[] = {"State", "DndStat", "AppState", "AppInfo", "AppInfoTime", "CustomState"};

using Weighted = std::initializer_list<std::pair<const char *, int>>;

// Makes one draw below the sum of the weights and walks the list, taking each weight off until the
// rest falls within one. In phoneState the sum is 100: a draw of 55 is past FREE's 50, leaves 5,
// and 5 is below 12, so it gives BUSY. The weights must add up to more than zero.
QString pick(QRandomGenerator &rng, Weighted choices)
{
    int total = 0;
    for (const auto &c : choices)
        total += c.second;
    int at = rng.bounded(total);
    for (const auto &c : choices) {
        if (at < c.second)
            return QString::fromUtf8(c.first); // the literals hold UTF-8 (Polish letters)
        at -= c.second;
    }
    // Not reached with positive weights, since the draw is below their sum.
    return QString();
}

QString phoneState(QRandomGenerator &rng)
{
    return pick(rng, {{"FREE", 50}, {"BUSY", 12}, {"CALL", 10}, {"RING", 5}, {"SLEEP", 5}, {"OFF", 13},
                      {"OUTOFORDER", 5}});
}

QString appState(QRandomGenerator &rng)
{
    return pick(rng, {{"AVAILABLE", 45}, {"BUSY", 20}, {"BRB", 15}, {"UNAVAILABLE", 15}, {"CLEAR", 5}});
}

QString doorState(QRandomGenerator &rng)
{
    return pick(rng, {{"Closed", 70}, {"Open", 20}, {"Alarm", 10}});
}

// info texts as colleagues write them, markup characters and line breaks included
QString appInfo(QRandomGenerator &rng)
{
    return pick(rng, {{"", 40},
                      {"In a meeting until 15:00", 10},
                      {"Working from home", 10},
                      {"On holiday\nback on Monday", 8},
                      {"Ask me about the $quarterly report$", 6},
                      {"<b>not bold</b> & \"quoted\"", 6},
                      {"Zaj\xc4\x99ty \xe2\x80\x94 oddzwoni\xc4\x99", 10},
                      {"Call my mobile", 10}});
}

// an info text was set up to this long before its presence is sent
constexpr int kInfoAgeS = 6 * 3600;

// Gives each id its own generator, so a subscriber's state depends on neither the order of drawing
// nor who else is in the book. Unsigned overflow simply wraps. With seed 0 the id "12" gives 49,
// then 49 * 31 + 50 = 1569.
quint32 idSeed(quint32 seed, const QString &id)
{
    quint32 s = seed * 2654435761u;
    for (const QChar c : id)
        s = s * 31u + c.unicode();
    return s;
}

} // namespace

QString PeerStatus::Presence::event(const QString &name) const
{
    // put together piece by piece: a refresh of a big book writes thousands of them at once
    QString xml;
    xml.reserve(320);
    xml += QLatin1Char('<') + name + QLatin1String("><Id>") + id.toHtmlEscaped() + QLatin1String("</Id>");
    for (const char *field : kFieldOrder) {
        const QString key = QLatin1String(field);
        const auto it = fields.constFind(key);
        // A missing field is left out, while an empty one is written as an empty element. That
        // lets a change carry only what changed and still clear a text.
        if (it != fields.constEnd())
            xml += QLatin1Char('<') + key + QLatin1Char('>') + it->toHtmlEscaped() + QLatin1String("</") + key
                   + QLatin1Char('>');
    }
    return xml + QLatin1String("</") + name + QLatin1Char('>');
}

PeerStatus::PeerStatus(PbxPeer *peer, PeerSync *book, PeerLogin *login, quint32 seed)
    : QObject(peer)
    , m_peer(peer)
    , m_book(book)
    , m_login(login)
    , m_moveTimer(new QTimer(this))
{
    setSeed(seed);
    peer->setHandler(kModule, QStringLiteral("Register_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onRegister(s, r); });
    peer->setHandler(kModule, QStringLiteral("Unregister_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onUnregister(s, r); });
    peer->setHandler(kModule, QStringLiteral("Update_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onUpdate(s, r); });
    connect(peer, &PbxPeer::clientDisconnected, this, [this](PbxPeerSession *s) { m_registered.remove(s); });
    // Each tick changes up to three subscribers, drawn independently, so the same one may come up
    // twice. The users in m_users are taken out first and so never change by themselves.
    connect(m_moveTimer, &QTimer::timeout, this, [this] {
        QStringList ids = m_book->subscriberIds();
        for (const QString &user : qAsConst(m_users))
            ids.removeAll(user);
        for (int i = 0; i < 3 && !ids.isEmpty(); ++i)
            changeSubscriber(ids.at(m_moves.bounded(ids.size())));
    });
}

void PeerStatus::setSeed(quint32 seed)
{
    m_seed = seed;
    // The moves start over as well, so the same seed and book replay the same changes. The drawn
    // states and the recorded changes belong to the old seed and are dropped.
    m_moves.seed(seed);
    m_changed.clear();
    m_seeded.clear();
}

void PeerStatus::setInfoTexts(const QStringList &texts)
{
    m_infoTexts = texts;
    m_changed.clear();
    m_seeded.clear();
}

bool PeerStatus::isDoorPhone(const QString &id)
{
    // A text that is no number converts to 0, which 30 divides, hence the second test. "60" is a
    // door phone; "61", "0" and "abc" are not.
    return id.toInt() % 30 == 0 && id.toInt() > 0;
}

QStringList PeerStatus::subscribers() const
{
    QStringList ids = m_book->subscriberIds();
    // Users outside the book are added once something was published for them. Those in the book
    // are skipped here, as they are in the list already.
    for (auto it = m_changed.constBegin(); it != m_changed.constEnd(); ++it) {
        if (!m_book->holdsSubscriber(it.key()))
            ids << it.key();
    }
    return ids;
}

PeerStatus::Clock::Clock()
    : m_now(QDateTime::currentDateTime())
{
    // If the UTC offset is the same at both ends of the longest span before() is asked for, local
    // time runs evenly in between. The wall time can then be treated as UTC, which spares a time
    // zone lookup for each subscriber. Across a clock change the real local time is used.
    const QDateTime earliest = m_now.addSecs(-kInfoAgeS);
    m_steady = earliest.offsetFromUtc() == m_now.offsetFromUtc();
    m_wall = QDateTime(m_now.date(), m_now.time(), Qt::UTC);
}

QString PeerStatus::Clock::before(int seconds) const
{
    return (m_steady ? m_wall : m_now).addSecs(-seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

const PeerStatus::Seeded &PeerStatus::seeded(const QString &id) const
{
    // Drawn on first use and then kept. The reference points into m_seeded, which setSeed and
    // setInfoTexts empty, so a caller should copy what it needs at once, as presence does.
    auto kept = m_seeded.find(id);
    if (kept == m_seeded.end())
        kept = m_seeded.insert(id, draw(id));
    return *kept;
}

void PeerStatus::prepare()
{
    // Draws the whole book ahead, so that a later registration finds the states ready. A new seed
    // or new info texts undo this.
    for (const QString &id : m_book->subscriberIds())
        seeded(id);
}

PeerStatus::Seeded PeerStatus::draw(const QString &id) const
{
    // The order of the draws below is part of the result: one added or moved changes every value
    // after it for the same seed.
    QRandomGenerator rng(idSeed(m_seed, id));
    Seeded seeded;
    Presence &p = seeded.presence;
    p.id = id;
    // These users get a fixed, idle state without any draw, so a test can rely on it whatever the
    // seed.
    if (m_users.contains(id)) {
        p.fields = {{QStringLiteral("State"), QStringLiteral("FREE")},
                    {QStringLiteral("DndStat"), QStringLiteral("Off")},
                    {QStringLiteral("AppState"), QStringLiteral("AVAILABLE")},
                    {QStringLiteral("AppInfo"), QString()},
                    {QStringLiteral("CustomState"), QStringLiteral("0")},
                    {QStringLiteral("Mobile"), QStringLiteral("Off")}};
        return seeded;
    }
    p.fields.insert(QStringLiteral("State"), phoneState(rng));
    p.fields.insert(QStringLiteral("DndStat"), rng.bounded(10) == 0 ? QStringLiteral("On") : QStringLiteral("Off"));
    if (isDoorPhone(id)) {
        p.fields.insert(QStringLiteral("Door"), doorState(rng));
        return seeded;
    }
    p.fields.insert(QStringLiteral("AppState"), appState(rng));
    if (m_infoTexts.isEmpty()) {
        const QString info = appInfo(rng);
        p.fields.insert(QStringLiteral("AppInfo"), info);
        // Counted from a fixed start and not from the clock, so the same seed gives the same time
        // on any day; a draw of 3600 gives 09:00:00.
        if (!info.isEmpty())
            p.fields.insert(QStringLiteral("AppInfoTime"), QDateTime(QDate(2026, 1, 1), QTime(8, 0))
                                                               .addSecs(rng.bounded(86400))
                                                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    } else {
        // The range is twice the list, and value() returns an empty string past its end, so about
        // half the subscribers have no text. With three texts, draws 0 to 2 pick one and 3 to 5
        // none.
        const int pick = rng.bounded(2 * m_infoTexts.size());
        const QString info = m_infoTexts.value(pick);
        p.fields.insert(QStringLiteral("AppInfo"), info);
        // set some time before it is sent
        if (!info.isEmpty())
            seeded.infoAgeS = int(rng.bounded(kInfoAgeS));
    }
    // About one in four gets a custom state, from 1 to 10; the others get 0.
    p.fields.insert(QStringLiteral("CustomState"), QString::number(rng.bounded(4) == 0 ? 1 + rng.bounded(10) : 0));
    p.fields.insert(QStringLiteral("Mobile"), rng.bounded(3) == 0 ? QStringLiteral("On") : QStringLiteral("Off"));
    return seeded;
}

PeerStatus::Presence PeerStatus::presence(const QString &id) const
{
    return presence(id, Clock());
}

PeerStatus::Presence PeerStatus::presence(const QString &id, const Clock &clock) const
{
    // users who are not in the book have only what they published
    Presence p;
    if (m_book->holdsSubscriber(id)) {
        const Seeded &drawn = seeded(id);
        p = drawn.presence;
        // What is kept is an age, not a time, so the text always looks equally old: an age of 600
        // seconds read at 10:00:00 gives 09:50:00.
        if (drawn.infoAgeS >= 0)
            p.fields.insert(QStringLiteral("AppInfoTime"), clock.before(drawn.infoAgeS));
    }
    p.id = id;
    const auto changed = m_changed.constFind(id);
    // Laid over the drawn base field by field, so a published value wins and the untouched fields
    // keep their drawn ones.
    if (changed != m_changed.constEnd()) {
        for (auto f = changed->fields.constBegin(); f != changed->fields.constEnd(); ++f)
            p.fields.insert(f.key(), f.value());
    }
    return p;
}

PeerStatus::Presence PeerStatus::changeSubscriber(const QString &id)
{
    Presence change;
    change.id = id;
    change.fields.insert(QStringLiteral("State"), phoneState(m_moves));
    if (isDoorPhone(id))
        change.fields.insert(QStringLiteral("Door"), doorState(m_moves));
    else
        change.fields.insert(QStringLiteral("AppState"), appState(m_moves));
    announce(change);
    return change;
}

void PeerStatus::setMovePeriod(int periodMs)
{
    // Zero has to stop the timer explicitly, as a QTimer started with 0 would fire on every pass
    // of the event loop. Starting a running timer just gives it the new period.
    if (periodMs > 0)
        m_moveTimer->start(periodMs);
    else
        m_moveTimer->stop();
}

void PeerStatus::announce(const Presence &change)
{
    // Recorded before sending and merged with earlier changes, so a client that registers later
    // finds them in its refresh. The event itself carries only the fields of this change.
    Presence &held = m_changed[change.id];
    held.id = change.id;
    for (auto f = change.fields.constBegin(); f != change.fields.constEnd(); ++f)
        held.fields.insert(f.key(), f.value());
    const QByteArray document = m_peer->document(kModule, change.event(QStringLiteral("Change_EV")));
    for (PbxPeerSession *s : m_peer->sessions()) {
        // Includes the connection whose own update caused the change, if it is registered. The
        // counter goes up once per connection reached, not once per change.
        if (m_registered.contains(s)) {
            s->sendRaw(document);
            ++m_changesSent;
        }
    }
}

void PeerStatus::answer(PbxPeerSession *session, const PeerElement &request)
{
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
}

void PeerStatus::onRegister(PbxPeerSession *session, const PeerElement &request)
{
    answer(session, request);
    m_registered.insert(session);
    // one event per document, as the PBX sends them, all as of this moment; a big book's are
    // handed on in slices as they are made, so that the client reads the first while the rest
    // are being made, as from a PBX that streams them (nothing else is answered in between)
    const Clock clock;
    const QStringList ids = subscribers();
    constexpr int kSlice = 1000;
    QVector<QByteArray> events;
    events.reserve(qMin(int(ids.size()), kSlice));
    for (const QString &id : ids) {
        events.append(m_peer->document(kModule, presence(id, clock).event(QStringLiteral("Refresh_EV"))));
        // With 2500 subscribers, two slices of 1000 leave from here and the last 500 after the
        // loop; with exactly 2000, nothing is left for the end.
        if (events.size() == kSlice) {
            session->sendRaw(events);
            session->flush();
            m_refreshesSent += events.size();
            events.clear();
        }
    }
    if (!events.isEmpty())
        session->sendRaw(events);
    m_refreshesSent += events.size();
}

void PeerStatus::onUnregister(PbxPeerSession *session, const PeerElement &request)
{
    answer(session, request);
    m_registered.remove(session);
}

void PeerStatus::onUpdate(PbxPeerSession *session, const PeerElement &request)
{
    answer(session, request);
    Presence change;
    change.id = request.value(QStringLiteral("Id"));
    // An id in the request wins; otherwise the user logged in on this connection is meant. If
    // neither names anyone, the request has been answered but changes nothing.
    if (change.id.isEmpty() && m_login) {
        const QString login = m_login->loginOf(session);
        if (!login.isEmpty())
            change.id = m_login->user(login).id;
    }
    if (change.id.isEmpty())
        return;
    // Other fields, such as "Mobile" or "Door", are ignored. An element that is present but empty
    // counts, and so clears an info text.
    for (const char *field : kUpdateFields) {
        const PeerElement element = request.child(QLatin1String(field));
        if (!element.isNull())
            change.fields.insert(element.name, element.text);
    }
    if (!change.fields.isEmpty())
        announce(change);
}
