/*
 * Keeps conference rooms in memory for a test peer and serves the requests of the "Calls" module
 * from them. The constructor ties request names to the handlers, which answer the asking session
 * with the request's CId and, where something changes, announce it through toRegistered(). Events
 * are built from the stored rooms, calls and lock holders, so a change has to be stored before its
 * event is built. A session gets a room's events only after its ConferenceRegister_REQ for a known
 * room.
 */
#include "peerrooms.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

const QString kModule = QStringLiteral("Calls");

// Callers pass raw text, since it is escaped here: "A&B" goes out as "A&amp;B". Finished XML must
// not be passed, or its tags would turn into text.
QString element(const QString &name, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}

QString attr(const QString &text)
{
    return text.toHtmlEscaped();
}

QString onOff(bool on)
{
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}

} // namespace

PeerRooms::PeerRooms(PbxPeer *peer) : QObject(peer), m_peer(peer)
{
    const auto handle = [this, peer](const char *name, void (PeerRooms::*method)(PbxPeerSession *, const PeerElement &)) {
        peer->setHandler(kModule, QLatin1String(name),
                         [this, method](PbxPeerSession *s, const PeerElement &r) { (this->*method)(s, r); });
    };
    handle("ConferenceList_REQ", &PeerRooms::onList);
    handle("ConferenceMembers_REQ", &PeerRooms::onMembers);
    handle("ConferenceRegister_REQ", &PeerRooms::onRegister);
    handle("ConferenceEditLock_REQ", &PeerRooms::onLock);
    handle("ConferenceEditUnlock_REQ", &PeerRooms::onUnlock);
    handle("ConferenceAddMember_REQ", &PeerRooms::onMemberChange);
    handle("ConferenceSetMember_REQ", &PeerRooms::onMemberChange);
    handle("ConferenceResetMember_REQ", &PeerRooms::onMemberChange);
    handle("ConferenceDelMember_REQ", &PeerRooms::onMemberChange);
    handle("ConferenceSet_REQ", &PeerRooms::onSet);
    handle("ConferenceDial_REQ", &PeerRooms::onDial);
    handle("ConferenceKick_REQ", &PeerRooms::onKick);
    for (const char *name : {"ConferenceSetMembers_REQ", "ConferenceSetMembersDefault_REQ", "ConferenceResetMembers_REQ",
                             "ConferenceMute_REQ", "ConferenceUnmute_REQ"})
        handle(name, &PeerRooms::onAnswerOnly);
    // The sets hold plain pointers, so a session that disconnects must leave each of them, or
    // toRegistered() would go on sending to it.
    connect(peer, &PbxPeer::clientDisconnected, this, [this](PbxPeerSession *s) {
        for (auto &sessions : m_registered)
            sessions.remove(s);
    });
}

void PeerRooms::addRoom(const Room &room)
{
    m_rooms.append(room);
}

// Gives the first room with this id, or null. The pointer leads into m_rooms, so don't keep it
// across addRoom().
PeerRooms::Room *PeerRooms::room(const QString &id)
{
    for (Room &r : m_rooms) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

// The loop walks a copy of the set, so a session that is removed from m_registered during the
// sends does not disturb it. An unknown room gives an empty set.
void PeerRooms::toRegistered(const QString &roomId, const QString &inner)
{
    for (PbxPeerSession *s : m_registered.value(roomId))
        m_peer->sendDocument(s, kModule, inner);
}

// Tells the whole member, not just what changed. A hidden button carries no position, and a
// cleared name shows only by its absence. The number doubles as the Member_Id.
QString PeerRooms::memberEvent(const QString &roomId, const Member &m, bool initial) const
{
    QString button = element(QStringLiteral("Visible"), onOff(m.visible));
    if (m.visible)
        button += element(QStringLiteral("PosX"), QString::number(m.x)) + element(QStringLiteral("PosY"), QString::number(m.y));
    if (!m.name.isEmpty())
        button += element(QStringLiteral("Name"), m.name);
    return QStringLiteral("<ConferenceMember_EV>%1%2%3%4<Button>%5</Button>%6</ConferenceMember_EV>")
        .arg(element(QStringLiteral("Conference_Id"), roomId), element(QStringLiteral("Number"), m.number),
             element(QStringLiteral("Member_Id"), m.number), element(QStringLiteral("Muted"), onOff(m.muted)), button,
             initial ? QStringLiteral("<Initial/>") : QString());
}

// The caller supplies the call figures; the lock holder is read here. Without a holder EditLocked
// is left out, which is how an unlock shows. Holder "205" gets the name "User 205".
QString PeerRooms::stateEvent(const QString &roomId, int dialing, int bridged, bool initial) const
{
    QString lock;
    const QString holder = m_lockedBy.value(roomId);
    if (!holder.isEmpty())
        lock = QStringLiteral("<EditLocked>%1%2%3</EditLocked>")
                   .arg(element(QStringLiteral("Id"), holder), element(QStringLiteral("Number"), holder),
                        element(QStringLiteral("Name"), QStringLiteral("User ") + holder));
    return QStringLiteral("<Conference_EV>%1%2%3%4%5</Conference_EV>")
        .arg(element(QStringLiteral("Conference_Id"), roomId), element(QStringLiteral("Dialing"), QString::number(dialing)),
             element(QStringLiteral("Bridged"), QString::number(bridged)), lock,
             initial ? QStringLiteral("<Initial/>") : QString());
}

QString PeerRooms::settingsEvent(const Room &room, bool initial) const
{
    QString inner = element(QStringLiteral("Conference_Id"), room.id) + element(QStringLiteral("Number"), room.number) +
                    element(QStringLiteral("Name"), room.name) + element(QStringLiteral("Pin"), room.pin) +
                    element(QStringLiteral("Language"), room.language) +
                    element(QStringLiteral("WelcomeSound"), room.welcomeSound) +
                    element(QStringLiteral("ButtonsSize"), room.buttonsSize);
    if (room.isAdmin)
        inner += QStringLiteral("<IsAdmin/>");
    if (initial)
        inner += QStringLiteral("<Initial/>");
    return QStringLiteral("<ConferenceSettings_EV>%1</ConferenceSettings_EV>").arg(inner);
}

void PeerRooms::onList(PbxPeerSession *session, const PeerElement &request)
{
    // Plain and Error differ only in the error text, which is empty for Plain; None leaves the
    // request without a reply.
    switch (m_listAnswer) {
    case ListAnswer::None:
        return;
    case ListAnswer::Plain:
    case ListAnswer::Error:
        m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")),
                           m_listAnswer == ListAnswer::Error ? QStringLiteral("BadParameter") : QString());
        return;
    case ListAnswer::Rooms:
        break;
    }
    QString inner = element(QStringLiteral("CId"), request.value(QStringLiteral("CId")));
    for (const Room &r : qAsConst(m_rooms)) {
        inner += QStringLiteral("<Conference Id=\"%1\" Number=\"%2\" Name=\"%3\"%4 MembersCount=\"%5\"/>")
                     .arg(attr(r.id), attr(r.number), attr(r.name),
                          r.isAdmin ? QStringLiteral(" IsAdmin=\"True\"") : QString())
                     .arg(r.members.size());
    }
    m_peer->sendDocument(session, kModule, QStringLiteral("<Conferences_ANS>%1</Conferences_ANS>").arg(inner));
}

void PeerRooms::onMembers(PbxPeerSession *session, const PeerElement &request)
{
    const QString id = request.value(QStringLiteral("Conference_Id"));
    QString inner = element(QStringLiteral("CId"), request.value(QStringLiteral("CId"))) +
                    element(QStringLiteral("Conference_Id"), id);
    // An unknown room gets the same kind of answer, with no Member elements in it.
    if (const Room *r = room(id)) {
        for (const Member &m : r->members)
            inner += QStringLiteral("<Member Id=\"%1\" Number=\"%1\"/>").arg(attr(m.number));
    }
    m_peer->sendDocument(session, kModule, QStringLiteral("<ConferenceMembers_ANS>%1</ConferenceMembers_ANS>").arg(inner));
}

// The answer goes out first, even for an unknown room, but then nothing follows and the session is
// not registered. Registering again keeps one entry in the set, yet sends the whole series of
// initial events once more, to this session alone.
void PeerRooms::onRegister(PbxPeerSession *session, const PeerElement &request)
{
    const QString id = request.value(QStringLiteral("Conference_Id"));
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    const Room *r = room(id);
    if (!r)
        return;
    m_registered[id].insert(session);
    m_peer->sendDocument(session, kModule, stateEvent(id, 0, m_calls.value(id).size(), true));
    m_peer->sendDocument(session, kModule, settingsEvent(*r, true));
    for (const Member &m : r->members)
        m_peer->sendDocument(session, kModule, memberEvent(id, m, true));
    m_peer->sendDocument(session, kModule,
                         QStringLiteral("<ConferenceMembersDefault_EV>%1<Muted>Off</Muted><Denoise>On</Denoise>"
                                        "<DropSilence>Off</DropSilence><DetectTalk>On</DetectTalk>"
                                        "<TalkingThreshold>500</TalkingThreshold><SilenceThreshold>1500</SilenceThreshold>"
                                        "<Auto_Ringing>Off</Auto_Ringing></ConferenceMembersDefault_EV>")
                             .arg(element(QStringLiteral("Conference_Id"), id)));
}

// The holder is stored first because stateEvent() reads it from m_lockedBy. An empty user id frees
// the lock.
void PeerRooms::setEditLockedBy(const QString &roomId, const QString &userId)
{
    m_lockedBy.insert(roomId, userId);
    toRegistered(roomId, stateEvent(roomId, 0, m_calls.value(roomId).size(), false));
}

void PeerRooms::onLock(PbxPeerSession *session, const PeerElement &request)
{
    // Only the negative value HoldLockAnswer (-2) gets past this; with -1 the request stays
    // unanswered.
    if (m_lockDelay < 0 && m_lockDelay != HoldLockAnswer)
        return;
    const QString id = request.value(QStringLiteral("Conference_Id"));
    const QString cId = request.value(QStringLiteral("CId"));
    const QString user = request.value(QStringLiteral("Id"));
    // The answer may run long after the request. If the session has been destroyed by then,
    // nothing is sent and the lock is not taken.
    QPointer<PbxPeerSession> target(session);
    // The error is copied when the request comes, so a later setLockAnswer() does not alter a
    // waiting answer. The present holder is not checked: with no error, the request answered last
    // holds the lock.
    const auto answer = [this, target, id, cId, user, error = m_lockError] {
        if (!target)
            return;
        m_peer->sendAnswer(target, kModule, cId, error);
        if (error.isEmpty())
            setEditLockedBy(id, user);
    };
    // Even a delay of 0 answers from the event loop, after this handler has returned. Passing this
    // as the context drops the call if the object is destroyed first.
    if (m_lockDelay == HoldLockAnswer)
        m_heldLocks << answer;
    else
        QTimer::singleShot(m_lockDelay, this, answer);
}

// Does nothing when no request is held. A request whose session has gone still counts in
// heldLocks() and uses up one call here, with nothing sent.
void PeerRooms::answerHeldLock()
{
    if (!m_heldLocks.isEmpty())
        m_heldLocks.takeFirst()();
}

// Answers at once, whoever asks, without comparing the holder. With an error set, the lock stays
// as it was and no event is sent.
void PeerRooms::onUnlock(PbxPeerSession *session, const PeerElement &request)
{
    const QString id = request.value(QStringLiteral("Conference_Id"));
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), m_unlockError);
    if (m_unlockError.isEmpty())
        setEditLockedBy(id, QString());
}

// Serves add, set, reset and delete, told apart by request.name. Add and set share one path, and
// except for delete a number not yet in the room becomes a new member.
void PeerRooms::onMemberChange(PbxPeerSession *session, const PeerElement &request)
{
    const QString id = request.value(QStringLiteral("Conference_Id"));
    const QString number = request.value(QStringLiteral("Number"));
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    Room *r = room(id);
    if (!r)
        return;
    int index = -1;
    for (int i = 0; i < r->members.size(); ++i) {
        if (r->members.at(i).number == number)
            index = i;
    }
    if (request.name == QLatin1String("ConferenceDelMember_REQ")) {
        if (index >= 0)
            r->members.removeAt(index);
        toRegistered(id, QStringLiteral("<ConferenceMember_EV>%1%2<Remove/></ConferenceMember_EV>")
                             .arg(element(QStringLiteral("Conference_Id"), id), element(QStringLiteral("Number"), number)));
        return;
    }
    if (index < 0) {
        Member m;
        m.number = number;
        r->members.append(m);
        index = r->members.size() - 1;
    }
    // Taken only after the append above, which may move the stored members and leave an earlier
    // reference dangling.
    Member &m = r->members[index];
    if (request.name == QLatin1String("ConferenceResetMember_REQ")) {
        if (request.has(QStringLiteral("Reset/Button"))) {
            // The position is kept: a member at 2, 3 that is reset and later made visible without
            // a new position is announced at 2, 3 again.
            m.visible = false;
            m.name.clear();
        }
        if (request.has(QStringLiteral("Reset/Muted")))
            m.muted = false;
    } else {
        // Only values the request carries are taken over: a PosX of 4 alone moves a member from 2,
        // 3 to 4, 3. Text other than "On" counts as off, and toInt() gives 0 for text that is no
        // number.
        if (request.has(QStringLiteral("Button/Visible")))
            m.visible = request.value(QStringLiteral("Button/Visible")) == QLatin1String("On");
        if (request.has(QStringLiteral("Button/PosX")))
            m.x = request.value(QStringLiteral("Button/PosX")).toInt();
        if (request.has(QStringLiteral("Button/PosY")))
            m.y = request.value(QStringLiteral("Button/PosY")).toInt();
        if (request.has(QStringLiteral("Button/Name")))
            m.name = request.value(QStringLiteral("Button/Name"));
        if (request.has(QStringLiteral("Muted")))
            m.muted = request.value(QStringLiteral("Muted")) == QLatin1String("On");
    }
    toRegistered(id, memberEvent(id, m, false));
}

void PeerRooms::onSet(PbxPeerSession *session, const PeerElement &request)
{
    const QString id = request.value(QStringLiteral("Conference_Id"));
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    Room *r = room(id);
    if (!r)
        return;
    // Fields missing from the request keep their values, yet the event below carries the full
    // settings.
    if (request.has(QStringLiteral("Name")))
        r->name = request.value(QStringLiteral("Name"));
    if (request.has(QStringLiteral("Pin")))
        r->pin = request.value(QStringLiteral("Pin"));
    if (request.has(QStringLiteral("ButtonsSize")))
        r->buttonsSize = request.value(QStringLiteral("ButtonsSize"));
    if (request.has(QStringLiteral("Language")))
        r->language = request.value(QStringLiteral("Language"));
    toRegistered(id, settingsEvent(*r, false));
}

// Each number becomes a call with an id of its own. The counter is shared by the rooms and starts
// at 1000, so the first two numbers get 1000 and 1001.
void PeerRooms::onDial(PbxPeerSession *session, const PeerElement &request)
{
    const QString id = request.value(QStringLiteral("Conference_Id"));
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    QStringList numbers;
    for (const PeerElement &child : request.children) {
        if (child.name == QLatin1String("Number"))
            numbers << child.text;
    }
    // The visible members are added to the numbers listed in the request; a number found in both
    // is dialled twice.
    if (request.has(QStringLiteral("All_Members"))) {
        if (const Room *r = room(id)) {
            for (const Member &m : r->members) {
                if (m.visible)
                    numbers << m.number;
            }
        }
    }
    for (const QString &number : qAsConst(numbers)) {
        Call call;
        call.callId = QString::number(m_nextCall++);
        call.number = number;
        call.dialing = true;
        sendCall(id, call);
    }
}

void PeerRooms::onKick(PbxPeerSession *session, const PeerElement &request)
{
    const QString id = request.value(QStringLiteral("Conference_Id"));
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    QStringList ids;
    for (const PeerElement &child : request.children) {
        if (child.name == QLatin1String("Call_Id"))
            ids << child.text;
    }
    // Replaces the listed ids. The copy from value() matters, because sendCall() takes ids out of
    // the stored list while this one is walked.
    if (request.has(QStringLiteral("All_Calls")))
        ids = m_calls.value(id);
    // Each removal sends its own state: kicking all of three open calls tells Bridged 2, 1 and 0.
    for (const QString &callId : qAsConst(ids)) {
        Call call;
        call.callId = callId;
        call.remove = true;
        sendCall(id, call);
    }
}

void PeerRooms::onAnswerOnly(PbxPeerSession *session, const PeerElement &request)
{
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
}

// Updates the room's call ids, then sends the call event and after it the state with the new
// count. An id already listed is not added again, so further events for one call, such as a new
// talk state, leave Bridged unchanged. Empty texts are left out, so a caller can tell one property
// without the others.
void PeerRooms::sendCall(const QString &roomId, const Call &call)
{
    QStringList &calls = m_calls[roomId];
    if (call.remove)
        calls.removeAll(call.callId);
    else if (!calls.contains(call.callId))
        calls << call.callId;
    QString inner = element(QStringLiteral("Conference_Id"), roomId) + element(QStringLiteral("Call_Id"), call.callId);
    if (!call.number.isEmpty())
        inner += element(QStringLiteral("Number"), call.number);
    if (!call.name.isEmpty())
        inner += element(QStringLiteral("Name"), call.name);
    if (!call.muted.isEmpty())
        inner += element(QStringLiteral("Muted"), call.muted);
    if (!call.talkState.isEmpty())
        inner += element(QStringLiteral("TalkState"), call.talkState);
    if (call.dialing)
        inner += QStringLiteral("<Dialing/>");
    if (call.remove)
        inner += QStringLiteral("<Remove/>");
    if (call.autoMuted)
        inner += QStringLiteral("<AutoMuted/>");
    toRegistered(roomId, QStringLiteral("<ConferenceCall_EV>%1</ConferenceCall_EV>").arg(inner));
    toRegistered(roomId, stateEvent(roomId, 0, calls.size(), false));
}

// Replaces the stored member of the same number as a whole, where onMemberChange() merges single
// fields, so the caller must fill in the values to be kept.
void PeerRooms::sendMember(const QString &roomId, const Member &member)
{
    if (Room *r = room(roomId)) {
        auto it = std::find_if(r->members.begin(), r->members.end(),
                               [&member](const Member &m) { return m.number == member.number; });
        if (it == r->members.end())
            r->members.append(member);
        else
            *it = member;
    }
    toRegistered(roomId, memberEvent(roomId, member, false));
}

// The figures are sent as given and not stored: the next call or lock event tells Dialing 0 and
// the count of stored calls again.
void PeerRooms::sendRoomState(const QString &roomId, int dialing, int bridged)
{
    toRegistered(roomId, stateEvent(roomId, dialing, bridged, false));
}
