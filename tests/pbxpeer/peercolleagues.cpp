/*
 * Plays colleagues who answer internal messages and, once a chatter period is set, write or miss
 * calls unasked. Answers begin in onRequest, which watches the peer's requests and leads through a
 * typing notice to reply. Chatter begins at a single-shot timer that is started again after each
 * turn. Both paths deliver texts through m_sms, while missed calls go to m_history, and all random
 * choices draw on the one seeded m_random.
 */
#include "peercolleagues.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerelement.h"
#include "peersms.h"
#include "peersync.h"

#include <QDateTime>
#include <QTimer>

namespace {

// Kept as UTF-8 and read with fromUtf8; countOf follows the table's size, so entries can be added
// freely.
const char *const kReplies[] = {"Jasne, zaraz sprawdzę.",       "Dobrze, dam znać za chwilę.",
                                "Ok, dzięki!",                  "Jestem na spotkaniu, oddzwonię za kwadrans.",
                                "Tak, wszystko gotowe.",        "Już się tym zajmuję.",
                                "Świetnie, tak zróbmy."};
const char *const kOpenings[] = {"Masz chwilę? Mam pytanie o zamówienie 4711.", "Przypominam o spotkaniu o 15:00.",
                                 "Kawa w kuchni, dołączysz?",                  "Klient z Krakowa prosi o kontakt.",
                                 "Możesz zatwierdzić mój urlop w systemie?",   "Czy raport jest już gotowy?"};

template <typename T, size_t N>
constexpr int countOf(const T (&)[N])
{
    return int(N);
}

} // namespace

PeerColleagues::PeerColleagues(PbxPeer *peer, PeerSms *sms, PeerSync *history, quint32 seed)
    : QObject(peer)
    , m_peer(peer)
    , m_sms(sms)
    , m_history(history)
    , m_random(seed)
    , m_chatter(new QTimer(this))
{
    m_chatter->setSingleShot(true);
    connect(m_chatter, &QTimer::timeout, this, [this] {
        // nobody would read it: the history would only grow
        if (!m_peer->sessions().isEmpty()) {
            // One value of 0, 1 and 2 picks the missed call, so about a third of the turns.
            if (m_random.bounded(3) == 0)
                callMissed();
            else
                writeFirst();
        }
        // Also reached when no client is connected, so chatter resumes once one is.
        chatterLater();
    });
    // seen before the SMS module stores and answers it; the replies come later
    connect(peer, &PbxPeer::requestReceived, this, &PeerColleagues::onRequest);
}

void PeerColleagues::setChatterPeriod(int ms)
{
    m_chatterPeriodMs = ms;
    // Stopped first because chatterLater returns at once for a period of 0 or less, which would
    // leave the old timer running.
    m_chatter->stop();
    chatterLater();
}

void PeerColleagues::chatterLater()
{
    if (m_chatterPeriodMs <= 0)
        return;
    // Spreads the pause around the period: 60000 gives 30000 to 90000 ms. The + 1 is there because
    // bounded excludes its limit.
    m_chatter->start(m_chatterPeriodMs / 2 + int(m_random.bounded(quint32(m_chatterPeriodMs) + 1)));
}

// Null for an unknown number; the pointer is good only until the list changes.
const PeerColleagues::Colleague *PeerColleagues::colleague(const QString &number) const
{
    for (const Colleague &c : m_colleagues) {
        if (c.number == number)
            return &c;
    }
    return nullptr;
}

void PeerColleagues::onRequest(PbxPeerSession *, const PeerElement &request)
{
    if (request.module != QLatin1String("SMS") || request.name != QLatin1String("Send_REQ")
        || request.value(QStringLiteral("SMSId")).isEmpty() || PeerSms::isNotice(request)
        || request.value(QStringLiteral("Type")) != QLatin1String("Internal"))
        return;
    // a group conversation's number carries its conference: nobody there answers
    const QString number = request.value(QStringLiteral("Number"));
    // One reply at a time per number: further messages during the delay share the pending one.
    if (!colleague(number) || m_replying.value(number))
        return;
    m_replying.insert(number, true);
    // With a delay of 2000 typing shows after 500 ms and the reply comes 1500 ms later.
    // Subtracting the quarter keeps the total exact when the division rounds: 10 gives 2 and 8.
    QTimer::singleShot(m_replyDelayMs / 4, this, [this, number] {
        m_sms->receiveTyping(number);
        QTimer::singleShot(m_replyDelayMs - m_replyDelayMs / 4, this, [this, number] { reply(number); });
    });
}

void PeerColleagues::reply(const QString &number)
{
    // Cleared before the text goes out, so that a message sent in return can start the next reply.
    m_replying.remove(number);
    const QString text = QString::fromUtf8(kReplies[m_random.bounded(countOf(kReplies))]);
    m_sms->receiveChat(number, text);
    emit replied(number, text);
}

void PeerColleagues::writeFirst()
{
    // An empty list has no index to draw.
    if (m_colleagues.isEmpty())
        return;
    const QString number = m_colleagues.at(m_random.bounded(m_colleagues.size())).number;
    const QString text = QString::fromUtf8(kOpenings[m_random.bounded(countOf(kOpenings))]);
    m_sms->receiveTyping(number);
    // The text is drawn before the wait and captured; the gap after typing is three quarters of
    // the delay, as for a reply.
    QTimer::singleShot(m_replyDelayMs * 3 / 4, this, [this, number, text] { m_sms->receiveChat(number, text); });
}

void PeerColleagues::callMissed()
{
    if (m_colleagues.isEmpty())
        return;
    const Colleague &c = m_colleagues.at(m_random.bounded(m_colleagues.size()));
    PeerSync::CallRow row;
    row.start = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.kind = QStringLiteral("Missed");
    row.number = c.number;
    row.name = c.name;
    row.unread = true;
    // The row must be in the history before the change is announced, so that a client that asks on
    // hearing of it finds the call.
    m_history->addCallRow(row);
    m_history->announceChange(PeerSync::HistoryCall);
}
