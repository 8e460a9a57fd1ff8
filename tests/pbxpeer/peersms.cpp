/*
 * Plays the PBX's side of messaging for tests: it takes messages and notices from clients and
 * makes up incoming ones. Requests come in through handlers set on the peer; for a message, onSend
 * takes the next queued play, which decides how far it gets through storing, answering, routing
 * and reporting. The public receive functions build a body and hand it to receive, which writes
 * the history before it sends the event. Both directions form their history rows with
 * historyFields. The set of registered connections limits only routed messages, and m_held keeps
 * the answers that wait for answerHeld.
 */
#include "peersms.h"

#include "message.h"
#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerelement.h"
#include "peerlogin.h"
#include "peersync.h"
#include "smsid.h"
#include "userdatamarkup.h"

#include <QDateTime>

namespace {

const QString kModule = QStringLiteral("SMS");

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString element(const QString &name, const QString &text)
{
    // Name and text go in with one arg call, which fills the places in a single pass, so a text
    // that itself contains "%1" stays as it is. Only the text is escaped; the name has to be a
    // valid tag name already.
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}

} // namespace

// read and typing notices, one-to-one or in a group: the markup escapes every value, so a tag
// name found in it is a tag
bool PeerSms::isNotice(const PeerElement &request)
{
    return request.value(QStringLiteral("UserData")).contains(QLatin1String("<Notify"));
}

PeerSms::PeerSms(PbxPeer *peer, PeerSync *history, PeerLogin *login)
    : QObject(peer)
    , m_peer(peer)
    , m_history(history)
    , m_login(login)
{
    // Registration matters to route alone: receive does not look at m_registered.
    peer->setHandler(kModule, QStringLiteral("Register_REQ"), [this](PbxPeerSession *s, const PeerElement &r) {
        m_registered.insert(s);
        m_peer->sendAnswer(s, kModule, r.value(QStringLiteral("CId")));
    });
    peer->setHandler(kModule, QStringLiteral("Unregister_REQ"), [this](PbxPeerSession *s, const PeerElement &r) {
        m_registered.remove(s);
        m_peer->sendAnswer(s, kModule, r.value(QStringLiteral("CId")));
    });
    // Ids are appended as they come, so one confirmed twice is listed twice.
    peer->setHandler(kModule, QStringLiteral("ReceiveACK_REQ"), [this](PbxPeerSession *s, const PeerElement &r) {
        m_acknowledged << r.value(QStringLiteral("SMSId"));
        m_peer->sendAnswer(s, kModule, r.value(QStringLiteral("CId")));
    });
    peer->setHandler(kModule, QStringLiteral("Send_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onSend(s, r); });
    // The set holds bare pointers, so a connection has to leave it when it goes; otherwise route
    // could match a later session that got the same address.
    connect(peer, &PbxPeer::clientDisconnected, this, [this](PbxPeerSession *s) { m_registered.remove(s); });
}

void PeerSms::playNextSend(SendPlay play, const QString &error)
{
    // Plays are used first in, first out, one per message. The error text matters only to Refuse.
    m_plays.enqueue({play, error});
}

QString PeerSms::nextSmsId()
{
    // The counter keeps ids made within the same millisecond apart. It has 16 bits, so after 65535
    // it goes on from 0.
    return SMSId::format(QDateTime::currentMSecsSinceEpoch(), m_counter++);
}

void PeerSms::onSend(PbxPeerSession *session, const PeerElement &request)
{
    const QString cId = request.value(QStringLiteral("CId"));
    const QString smsId = request.value(QStringLiteral("SMSId"));
    // Notices, and requests without an SMSId, leave here before a play is taken, so they neither
    // use up a queued play nor show up in played(). They are routed without keep, so no history
    // gets them.
    if (smsId.isEmpty() || isNotice(request)) {
        m_peer->sendAnswer(session, kModule, cId);
        route(session, request);
        return;
    }
    // A message sent again takes a play too. With StoreSilently queued once, the first attempt is
    // stored and gets no answer; the second finds the queue empty, is played Deliver, and is
    // answered and reported without a second row.
    const Play play = m_plays.isEmpty() ? Play{SendPlay::Deliver, QString()} : m_plays.dequeue();
    m_played.append({smsId, play.play});
    // a message sent again (after a lost answer) is the one the PBX holds already
    const bool known = m_history->holdsMessage(smsId);
    // Whether the message is known has to be settled before any case stores it, since afterwards
    // the history would hold it either way.
    switch (play.play) {
    case SendPlay::Refuse:
        m_peer->sendAnswer(session, kModule, cId, play.error);
        return;
    case SendPlay::Ignore:
        return;
    // The message is neither routed nor announced, so only the history shows that it arrived.
    case SendPlay::StoreSilently:
        if (!known)
            store(session, request, false);
        return;
    case SendPlay::DropBeforeRead:
        session->drop();
        return;
    // The same steps as Deliver up to the change notice, but the row carries no report and the
    // answer is put aside.
    case SendPlay::Hold:
        if (!known) {
            store(session, request, false);
            route(session, request, true);
            if (m_peer->versionAtLeast(3, 6))
                m_history->announceChange(PeerSync::HistoryMsg);
        }
        // Keyed by SMSId: if the client sends a held message again, the new connection and request
        // id replace the old ones, and answerHeld answers the latest attempt only.
        m_held.insert(smsId, {session, cId});
        return;
    // Both drops leave the message stored and routed but not announced; they differ only in
    // whether the answer goes out first. Routing comes before the drop because route asks for the
    // login of this session.
    case SendPlay::DropAfterStore:
    case SendPlay::DropAfterAnswer:
        if (!known) {
            store(session, request, false);
            route(session, request, true);
        }
        if (play.play == SendPlay::DropAfterAnswer)
            m_peer->sendAnswer(session, kModule, cId);
        session->drop();
        return;
    case SendPlay::Deliver:
        break;
    }
    // The order is store, answer, route, announce, report. The row is there before the client
    // hears anything, so it can look the message up as soon as it gets the answer. For a known
    // message only the answer and the report remain.
    if (!known)
        store(session, request, true);
    m_peer->sendAnswer(session, kModule, cId);
    if (!known) {
        route(session, request, true);
        if (m_peer->versionAtLeast(3, 6))
            m_history->announceChange(PeerSync::HistoryMsg);
    }
    acknowledge(session, smsId);
}

bool PeerSms::answerHeld(const QString &smsId, const QString &error)
{
    // take removes the entry, so a message can be answered once. For an unknown id it returns a
    // default pair whose pointer is null, just as the QPointer is once its session has been
    // deleted, so one check covers both.
    const auto held = m_held.take(smsId);
    if (!held.first)
        return false;
    m_peer->sendAnswer(held.first, kModule, held.second, error);
    return true;
}

// the children of a message's history row: the head (who, what, when) before the states given,
// the user data after them
static QString historyFields(const PeerElement &request, bool incoming, const QString &number, const QString &states)
{
    // Only "External" counts as SMS; another type, or none, is a chat. An outgoing "External"
    // message thus becomes "SmsOut", an incoming "Internal" one "ChatIn".
    const bool outside = request.value(QStringLiteral("Type")) == QLatin1String("External");
    const QString type = outside ? (incoming ? QStringLiteral("SmsIn") : QStringLiteral("SmsOut"))
                                 : (incoming ? QStringLiteral("ChatIn") : QStringLiteral("ChatOut"));
    QString fields = element(QStringLiteral("Date"), now()) + element(QStringLiteral("Type"), type)
                     + element(QStringLiteral("SMSId"), request.value(QStringLiteral("SMSId")))
                     + element(QStringLiteral("Number"), number);
    // Tested with has, so that an empty text still gets its element while a message made of user
    // data alone gets none.
    if (request.has(QStringLiteral("Text")))
        fields += element(QStringLiteral("Text"), request.value(QStringLiteral("Text")));
    fields += states;
    // the markup of a location request and of a group message may both be there
    for (const PeerElement &child : request.children) {
        if (child.name == QLatin1String("UserData"))
            fields += element(QStringLiteral("UData"), child.text);
    }
    return fields;
}

void PeerSms::store(PbxPeerSession *session, const PeerElement &request, bool delivered)
{
    // The sender's own copy: read from the start and "Sent". The report fields are added only for
    // Deliver, the one play that ends with a delivery report.
    QString states = element(QStringLiteral("Unread"), QStringLiteral("0")) + element(QStringLiteral("Status"), QStringLiteral("Sent"))
                     + element(QStringLiteral("StatusDate"), now());
    if (delivered)
        states += element(QStringLiteral("Report"), QStringLiteral("Delivered")) + element(QStringLiteral("ReportDate"), now());
    const QString fields = historyFields(request, false, request.value(QStringLiteral("Number")), states);
    // Without a login module there is no user to file the row under, so it goes to the common
    // history even if messages are kept per user.
    if (m_history->keepsMessagesPerUser() && m_login)
        m_history->storeMessageOf(m_login->loginOf(session), request.value(QStringLiteral("SMSId")), fields);
    else
        m_history->storeMessage(request.value(QStringLiteral("SMSId")), fields);
}

void PeerSms::route(PbxPeerSession *session, const PeerElement &request, bool keep)
{
    if (!m_routing || !m_login)
        return;
    const QString sender = m_login->loginOf(session);
    if (sender.isEmpty())
        return;
    // Whatever follows an "@" is cut off for the lookup; a number without one is used whole.
    const QString number = request.value(QStringLiteral("Number")).section(QLatin1Char('@'), 0, 0);
    // The event is written from the recipient's side: "Number" becomes the sender's number. Of the
    // request's other children only "Text" and "UserData" go along, so the sender's request id
    // stays behind.
    QString inner = element(QStringLiteral("SMSId"), request.value(QStringLiteral("SMSId")))
                    + element(QStringLiteral("Number"), m_login->user(sender).number)
                    + element(QStringLiteral("Type"), request.value(QStringLiteral("Type")));
    for (const PeerElement &child : request.children) {
        if (child.name == QLatin1String("Text") || child.name == QLatin1String("UserData"))
            inner += element(child.name, child.text);
    }
    const QByteArray document =
        m_peer->document(kModule, QStringLiteral("<Receive_EV>%1</Receive_EV>").arg(inner));
    // the recipient's history holds the message once, however many connections it has
    QSet<QString> kept;
    for (PbxPeerSession *target : m_login->sessionsOfNumber(number)) {
        // Only the sending connection is left out, not the user: someone who writes to their own
        // number gets the message on their other connections.
        if (target == session)
            continue;
        const QString recipient = m_login->loginOf(target);
        // The history is filled before registration is checked, so a recipient who is logged in
        // but not registered for messages still gets the row, though no event. A common history
        // needs nothing here, as store has written the message already.
        if (keep && m_history->keepsMessagesPerUser() && !kept.contains(recipient)) {
            kept.insert(recipient);
            m_history->storeMessageOf(recipient, request.value(QStringLiteral("SMSId")),
                                      historyFields(request, true, m_login->user(sender).number,
                                                    element(QStringLiteral("Unread"), QStringLiteral("1"))));
        }
        if (m_registered.contains(target))
            target->sendRaw(document);
    }
}

void PeerSms::acknowledge(PbxPeerSession *session, const QString &smsId)
{
    // The "ACKId" is counted up before use, so the first report carries 1, and the count runs
    // across all connections.
    m_peer->sendDocument(session, kModule,
                         QStringLiteral("<Acknowledge_EV>%1%2%3%4</Acknowledge_EV>")
                             .arg(element(QStringLiteral("SMSId"), smsId),
                                  element(QStringLiteral("Status"), QStringLiteral("Delivered")),
                                  element(QStringLiteral("ACKId"), QString::number(++m_ackIds)),
                                  element(QStringLiteral("RecvTime"), now())));
}

// Builds the event, files the message in the history where the protocol version asks for it, sends
// the event and then announces the change. An empty smsId marks a notice, which is sent without
// touching the history.
void PeerSms::receive(const QString &from, const QString &type, const QString &smsId,
                      const QVector<QPair<QString, QString>> &body, bool buffered, const QString &onlyTo)
{
    QString event = (smsId.isEmpty() ? QString() : element(QStringLiteral("SMSId"), smsId))
                    + element(QStringLiteral("Number"), from) + element(QStringLiteral("Type"), type);
    for (const auto &child : body)
        event += element(child.first, child.second);
    if (buffered)
        event += element(QStringLiteral("Buffered"), QStringLiteral("1")) + element(QStringLiteral("RecvTime"), now());
    // A message (a notice has no SMSId) is in the PBX's history before the client is told:
    // from 3.6 on the client stores no live message but takes it from there.
    if (!smsId.isEmpty() && m_peer->versionAtLeast(3, 6)) {
        PeerElement request;
        request.name = QStringLiteral("Receive_EV");
        for (const auto &child : QVector<QPair<QString, QString>>{{QStringLiteral("SMSId"), smsId},
                                                                  {QStringLiteral("Type"), type}} + body)
            request.children.append(PeerElement{child.first, child.second, {}, kModule});
        const QString fields =
            historyFields(request, true, from, element(QStringLiteral("Unread"), QStringLiteral("1")));
        if (m_history->keepsMessagesPerUser() && m_login) {
            QSet<QString> kept;
            for (PbxPeerSession *session : m_peer->sessions()) {
                const QString login = m_login->loginOf(session);
                // One row per login, not per connection; connections without a login are passed
                // over.
                if (!login.isEmpty() && !kept.contains(login) && (onlyTo.isEmpty() || login == onlyTo)) {
                    kept.insert(login);
                    m_history->storeMessageOf(login, smsId, fields);
                }
            }
        } else {
            m_history->storeMessage(smsId, fields);
        }
    }
    const QString received = QStringLiteral("<Receive_EV>%1</Receive_EV>").arg(event);
    // A message for one user needs the login module to find that user's connections; without it,
    // nothing is sent.
    if (onlyTo.isEmpty()) {
        m_peer->sendDocument(kModule, received);
    } else if (m_login) {
        const QByteArray document = m_peer->document(kModule, received);
        for (PbxPeerSession *session : m_peer->sessions()) {
            if (m_login->loginOf(session) == onlyTo)
                session->sendRaw(document);
        }
    }
    if (!smsId.isEmpty() && m_peer->versionAtLeast(3, 6))
        m_history->announceChange(PeerSync::HistoryMsg);
}

QString PeerSms::receiveChat(const QString &from, const QString &text, bool buffered)
{
    const QString smsId = nextSmsId();
    receive(from, QStringLiteral("Internal"), smsId, {{QStringLiteral("Text"), text}}, buffered);
    return smsId;
}

QString PeerSms::receiveSms(const QString &from, const QString &text, bool buffered)
{
    const QString smsId = nextSmsId();
    receive(from, QStringLiteral("External"), smsId,
            {{QStringLiteral("TypeSMS"), QStringLiteral("Normal")}, {QStringLiteral("Text"), text}}, buffered);
    return smsId;
}

// The text travels inside the conference markup and not as a "Text" child, so the history row has
// only "UData". One id serves as both the SMSId and the conference's message id.
QString PeerSms::receiveGroupMessage(const QString &from, const QString &conferenceId, const QString &name,
                                     const QString &parts, const QString &text, bool buffered)
{
    const QString smsId = nextSmsId();
    Message message;
    message.setConferenceId(conferenceId);
    message.setConferenceName(name);
    message.setConferenceParts(parts);
    message.setConferenceMsgId(smsId);
    message.setConferenceType(1);
    message.setText(text);
    receive(from, QStringLiteral("Internal"), smsId,
            {{QStringLiteral("UserData"), UserDataMarkup::conferenceStart(message) + UserDataMarkup::conferenceEnd()}},
            buffered);
    return smsId;
}

QString PeerSms::receiveLocation(const QString &from, const QString &login, const QString &latitude,
                                 const QString &longitude)
{
    const QString smsId = nextSmsId();
    // The login must not be empty, because receive takes an empty onlyTo to mean everyone. The GPS
    // markup is passed as plain text and escaped as a whole by element.
    receive(from, QStringLiteral("Internal"), smsId,
            {{QStringLiteral("UserData"), QStringLiteral("<GPS><Data><Latitude>%1</Latitude><Longitude>%2</Longitude>"
                                                         "</Data></GPS>")
                                              .arg(latitude, longitude)}},
            false, login);
    return smsId;
}

void PeerSms::receiveDisplayed(const QString &from)
{
    // The empty id makes this a notice: nothing is stored or announced, and there is no id to
    // return.
    receive(from, QStringLiteral("Internal"), QString(), {{QStringLiteral("UserData"), UserDataMarkup::displayed()}},
            false);
}

void PeerSms::receiveTyping(const QString &from, const QString &conferenceId)
{
    const QString markup =
        conferenceId.isEmpty() ? UserDataMarkup::typing() : UserDataMarkup::typingInConference(conferenceId);
    receive(from, QStringLiteral("Internal"), QString(), {{QStringLiteral("UserData"), markup}}, false);
}
