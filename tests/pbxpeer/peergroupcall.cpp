/*
 * Plays the PBX side of ad-hoc conferences: client requests change groups and legs kept in memory,
 * and changes to legs are sent out as XML events. The constructor registers the handlers with the
 * peer. Most of them begin with requestGroup, which answers the request, and then change a Leg and
 * call sendLeg, so a client gets its answer before the events. Tests come in through setLegState,
 * setTalking and endGroup, which work on the same legs without a request. m_groups holds the
 * groups by id and m_order their order of creation; both must change together.
 */
#include "peergroupcall.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"

namespace {

const QString kModule = QStringLiteral("Calls");

QString element(const QString &name, const QString &text)
{
    // Both texts are filled in by one arg call, so a "%1" inside a text is not replaced again.
    // Only the text is escaped; the name must already be a valid element name. "Channel" and "2"
    // give <Channel>2</Channel>.
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}

// Collects the texts of all direct children with that name, in document order. "MemberNum" comes
// once per member, so a lookup of a single value would not do; no match gives an empty list.
QStringList values(const PeerElement &request, const QString &name)
{
    QStringList out;
    for (const PeerElement &child : request.children) {
        if (child.name == name)
            out << child.text;
    }
    return out;
}

} // namespace

PeerGroupCall::PeerGroupCall(PbxPeer *peer) : QObject(peer), m_peer(peer)
{
    // The inner lambda copies this and fn, because handle itself is gone when the constructor
    // returns while the peer goes on calling the handlers.
    const auto handle = [this, peer](const char *request, void (PeerGroupCall::*fn)(PbxPeerSession *, const PeerElement &)) {
        peer->setHandler(kModule, QLatin1String(request),
                         [this, fn](PbxPeerSession *s, const PeerElement &r) { (this->*fn)(s, r); });
    };
    handle("GroupCreate_REQ", &PeerGroupCall::onCreate);
    handle("GroupDial_REQ", &PeerGroupCall::onDial);
    handle("GroupAddMember_REQ", &PeerGroupCall::onAddMember);
    handle("GroupDelMember_REQ", &PeerGroupCall::onDelMember);
    handle("GroupConfAcoustics_REQ", &PeerGroupCall::onAcoustics);
    // Pause and unpause share onPause, whose extra argument does not fit the signature handle
    // takes, so they are registered by hand.
    peer->setHandler(kModule, QStringLiteral("GroupPause_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onPause(s, r, true); });
    peer->setHandler(kModule, QStringLiteral("GroupUnpause_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onPause(s, r, false); });
    handle("CallEnd_REQ", &PeerGroupCall::onCallEnd);
    handle("Register_REQ", &PeerGroupCall::onRegister);
}

// The answer goes out first, then one "Refresh_EV" per leg, to the registering session only. Legs
// that never had an event and released legs are left out, as there is no call to report for them.
void PeerGroupCall::onRegister(PbxPeerSession *session, const PeerElement &request)
{
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    // Goes by m_order and not by the map, which sorts ids as text: "G10" would come before "G2".
    for (const QString &groupId : qAsConst(m_order)) {
        const auto it = m_groups.constFind(groupId);
        if (it == m_groups.constEnd())
            continue;
        for (const Leg &l : it->legs) {
            if (!l.state.isEmpty() && l.state != QLatin1String("Release_ST"))
                sendLeg(*it, l, QString(), QString(), QStringLiteral("Refresh_EV"), session);
        }
    }
}

// Only the peer's own records are dropped, without releasing legs or sending anything. Later
// requests for the group then get "NoGroup", and a "CallEnd_REQ" for one of its legs gets no
// answer from here.
bool PeerGroupCall::forgetGroup(const QString &groupId)
{
    m_order.removeAll(groupId);
    return m_groups.remove(groupId) > 0;
}

QString PeerGroupCall::groupOf(const QString &conferenceId) const
{
    // If several groups carry the same conference id, the first in the map's text order is
    // returned, not the newest.
    for (const Group &g : m_groups) {
        if (g.conferenceId == conferenceId)
            return g.groupId;
    }
    return QString();
}

// Answers the request in either case, so a caller must not answer again and just returns on null.
// The pointer leads to the entry in m_groups itself; changes made through it are kept.
PeerGroupCall::Group *PeerGroupCall::requestGroup(PbxPeerSession *session, const PeerElement &request)
{
    const auto it = m_groups.find(request.value(QStringLiteral("Group_Id")));
    if (it == m_groups.end()) {
        m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), QStringLiteral("NoGroup"));
        return nullptr;
    }
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    return &it.value();
}

// Only elements present in the request change a setting, so a request may carry just one of them.
// Any text but "On" switches off, and a threshold that is not a number becomes 0.
void PeerGroupCall::readAcoustics(Group &group, const PeerElement &request)
{
    if (request.has(QStringLiteral("Denoise")))
        group.denoise = request.value(QStringLiteral("Denoise")) == QLatin1String("On");
    if (request.has(QStringLiteral("DropSilence")))
        group.dropSilence = request.value(QStringLiteral("DropSilence")) == QLatin1String("On");
    if (request.has(QStringLiteral("TalkingThreshold")))
        group.talkingThreshold = request.value(QStringLiteral("TalkingThreshold")).toInt();
    if (request.has(QStringLiteral("SilenceThreshold")))
        group.silenceThreshold = request.value(QStringLiteral("SilenceThreshold")).toInt();
}

// Returns the first leg with that number. A number listed twice in "GroupCreate_REQ" has two legs,
// and only the one with the lower channel is found here; legOnChannel reaches the other.
PeerGroupCall::Leg *PeerGroupCall::leg(Group &group, const QString &number)
{
    for (Leg &l : group.legs) {
        if (l.number == number)
            return &l;
    }
    return nullptr;
}

PeerGroupCall::Leg *PeerGroupCall::legOnChannel(Group &group, const QString &channel)
{
    for (Leg &l : group.legs) {
        if (l.channel == channel)
            return &l;
    }
    return nullptr;
}

void PeerGroupCall::onCreate(PbxPeerSession *session, const PeerElement &request)
{
    const QString cId = request.value(QStringLiteral("CId"));
    // Nothing is sent and no group is built, so the client is left waiting for its answer.
    if (m_createAnswer == CreateAnswer::Ignore)
        return;
    if (m_createAnswer == CreateAnswer::Refuse) {
        m_peer->sendAnswer(session, kModule, cId, QStringLiteral("NoResources"));
        return;
    }
    const QStringList members = values(request, QStringLiteral("MemberNum"));
    // A group needs the type "Conference" and at least one member; otherwise no id is used up.
    if (request.value(QStringLiteral("Type")) != QLatin1String("Conference") || members.isEmpty()) {
        m_peer->sendAnswer(session, kModule, cId, QStringLiteral("BadRequest"));
        return;
    }
    Group g;
    g.groupId = QStringLiteral("G%1").arg(m_nextGroup++);
    g.conferenceId = request.value(QStringLiteral("User_Id"));
    g.name = request.value(QStringLiteral("User_name"));
    g.creatorId = request.value(QStringLiteral("Id"));
    readAcoustics(g, request);
    const QString acoustics = request.value(QStringLiteral("AcousticsType"));
    for (const QString &number : members) {
        // The legs start without a state, so no event is sent for them until "GroupDial_REQ" names
        // their channel. Members A and B get channels 1 and 2, and nextChannel stands at 3 for a
        // later "GroupAddMember_REQ".
        Leg l;
        l.number = number;
        l.channel = QString::number(g.nextChannel++);
        if (!acoustics.isEmpty())
            l.acoustics = acoustics;
        g.legs << l;
    }
    // The map takes a copy, so the group must be complete by now; changes to g after this line
    // would be lost.
    m_groups.insert(g.groupId, g);
    m_order << g.groupId;
    m_peer->sendAnswer(session, kModule, cId);
    sendGroupState(g.groupId, QStringLiteral("Create_ST"), g.creatorId);
}

void PeerGroupCall::sendGroupState(const QString &groupId, const QString &state, const QString &dstId)
{
    // Works on a copy and records no state. For an unknown id the copy is a default Group, so the
    // event still goes out, with the creator and the conference id empty.
    const Group g = m_groups.value(groupId);
    m_peer->sendDocument(kModule, QStringLiteral("<Group_EV>") + element(QStringLiteral("Src_Id"), g.creatorId) +
                                      element(QStringLiteral("Dst_Id"), dstId) +
                                      element(QStringLiteral("Group_Id"), groupId) +
                                      element(QStringLiteral("User_Id"), g.conferenceId) +
                                      element(QStringLiteral("State"), state) +
                                      element(QStringLiteral("Type"), QStringLiteral("Conference")) +
                                      QStringLiteral("</Group_EV>"));
}

// Channel "0" rings the operator's leg, which is made at the first dial; a second dial uses the
// same leg again. Another channel must belong to a leg already there. If it doesn't, the request
// has still been answered without error, but no event follows.
void PeerGroupCall::onDial(PbxPeerSession *session, const PeerElement &request)
{
    Group *g = requestGroup(session, request);
    if (!g)
        return;
    const QString channel = request.value(QStringLiteral("Channel"));
    if (channel == QLatin1String("0")) {
        Leg *own = legOnChannel(*g, channel);
        if (!own) {
            Leg l;
            l.number = m_operator;
            l.channel = channel;
            // The operator's leg goes to the front because endGroup walks the list from the back
            // and so releases it last.
            g->legs.prepend(l);
            // prepend stores a copy, so the state must be set on the element in the list and not
            // on l.
            own = &g->legs.first();
        }
        own->state = QStringLiteral("Alerting_ST");
        sendLeg(*g, *own);
        return;
    }
    // a prepared member's leg is called
    if (Leg *member = legOnChannel(*g, channel)) {
        member->state = QStringLiteral("Alerting_ST");
        sendLeg(*g, *member);
    }
}

void PeerGroupCall::onAddMember(PbxPeerSession *session, const PeerElement &request)
{
    Group *g = requestGroup(session, request);
    if (!g)
        return;
    readAcoustics(*g, request);
    const QString acoustics = request.value(QStringLiteral("AcousticsType"));
    for (const QString &number : values(request, QStringLiteral("MemberNum"))) {
        // A number the group already has, even a released one, rings again on its old channel.
        // Only a new number takes the next channel. Legs are not removed from the list, so a call
        // reference such as "G1-2" keeps meaning the same member.
        Leg *existing = leg(*g, number);
        if (!existing) {
            Leg l;
            l.number = number;
            l.channel = QString::number(g->nextChannel++);
            g->legs << l;
            existing = &g->legs.last();
        }
        if (!acoustics.isEmpty())
            existing->acoustics = acoustics;
        // Both states are sent at once, one after the other, so the client sees the call set up
        // and then ringing. Connecting is left to the test through setLegState.
        existing->state = QStringLiteral("Proceeding_ST");
        sendLeg(*g, *existing);
        existing->state = QStringLiteral("Alerting_ST");
        sendLeg(*g, *existing);
    }
}

void PeerGroupCall::onDelMember(PbxPeerSession *session, const PeerElement &request)
{
    Group *g = requestGroup(session, request);
    if (!g)
        return;
    // The leg passes through two states with an event for each, and only the first carries cause
    // and source. It stays in the list as released.
    if (Leg *member = legOnChannel(*g, request.value(QStringLiteral("Channel")))) {
        member->state = QStringLiteral("Disconnect_ST");
        sendLeg(*g, *member, QStringLiteral("normal"), QStringLiteral("console"));
        member->state = QStringLiteral("Release_ST");
        sendLeg(*g, *member);
    }
}

void PeerGroupCall::onAcoustics(PbxPeerSession *session, const PeerElement &request)
{
    Group *g = requestGroup(session, request);
    if (!g)
        return;
    readAcoustics(*g, request);
    const QString channel = request.value(QStringLiteral("Channel"));
    const QString acoustics = request.value(QStringLiteral("AcousticsType"));
    for (Leg &l : g->legs) {
        // Channel "0" in the request means all members, any other channel just that one. With "2",
        // the legs on channels 1 and 3 are skipped. The operator's leg is passed over here in both
        // cases and gets its event after the loop.
        if (l.channel == QLatin1String("0") || (channel != QLatin1String("0") && l.channel != channel))
            continue;
        if (!acoustics.isEmpty())
            l.acoustics = acoustics;
        // the legs in the group (ringing or up) hear about it; the others take it when they ring
        if (!l.state.isEmpty() && l.state != QLatin1String("Release_ST") && l.state != QLatin1String("Disconnect_ST"))
            sendLeg(*g, l);
    }
    // denoise and muting of silence are the operator's leg's settings
    if (Leg *own = legOnChannel(*g, QStringLiteral("0")))
        sendLeg(*g, *own);
}

// Only the flag is kept and no event is sent; a test reads it through group().
void PeerGroupCall::onPause(PbxPeerSession *session, const PeerElement &request, bool pause)
{
    if (Group *g = requestGroup(session, request))
        g->paused = pause;
}

void PeerGroupCall::onCallEnd(PbxPeerSession *session, const PeerElement &request)
{
    const QString cr = request.value(QStringLiteral("CR"));
    // Splits at the last "-": "G1-2" gives group "G1" and channel "2". Without a "-" the group
    // part is empty and matches no group.
    const QString groupId = cr.section(QLatin1Char('-'), 0, -2);
    const QString channel = cr.section(QLatin1Char('-'), -1);
    if (!m_groups.contains(groupId))
        return;
    Group &g = m_groups[groupId];
    Leg *l = legOnChannel(g, channel);
    if (!l)
        return;
    // Answered only now that group and leg are known; the early returns above send nothing. It
    // must come before endGroup, so that the answer precedes the release events.
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    // without the operator the conference ends
    if (channel == QLatin1String("0")) {
        endGroup(groupId);
        return;
    }
    l->state = QStringLiteral("Release_ST");
    // The client's own cause is sent back; when the request has none, sendLeg leaves the element
    // out.
    sendLeg(g, *l, request.value(QStringLiteral("RelCause")), QStringLiteral("console"));
}

// Takes any state text and does not check whether it can follow the present one, so a test may
// script any order of states.
bool PeerGroupCall::setLegState(const QString &groupId, const QString &number, const QString &state,
                                const QString &releaseCause, const QString &releaseSource)
{
    if (!m_groups.contains(groupId))
        return false;
    Group &g = m_groups[groupId];
    Leg *l = leg(g, number);
    if (!l)
        return false;
    l->state = state;
    // Talking or silence only has a meaning on a connected leg. It is cleared before sending, so
    // the event for the new state carries no "TalkState".
    if (state != QLatin1String("Connect_ST"))
        l->talkState.clear();
    sendLeg(g, *l, releaseCause, releaseSource);
    return true;
}

bool PeerGroupCall::setTalking(const QString &groupId, const QString &number, bool talking)
{
    if (!m_groups.contains(groupId))
        return false;
    Group &g = m_groups[groupId];
    Leg *l = leg(g, number);
    // Refused unless the leg is in "Connect_ST", so a test must connect it with setLegState first.
    if (!l || l->state != QLatin1String("Connect_ST"))
        return false;
    l->talkState = talking ? QStringLiteral("Talking") : QStringLiteral("Silence");
    sendLeg(g, *l);
    return true;
}

bool PeerGroupCall::endGroup(const QString &groupId)
{
    if (!m_groups.contains(groupId))
        return false;
    Group &g = m_groups[groupId];
    // Runs from the back to reach the operator's leg at index 0 last. Legs that never had an event
    // or are already released get none now.
    for (int i = g.legs.size() - 1; i >= 0; --i) {
        Leg &l = g.legs[i];
        if (l.state.isEmpty() || l.state == QLatin1String("Release_ST"))
            continue;
        l.state = QStringLiteral("Release_ST");
        sendLeg(g, l, QStringLiteral("normal"), QStringLiteral("pbx"));
    }
    // Comes after the releases, so the client sees its legs go before the group. The group itself
    // stays in m_groups until forgetGroup; a second call would send "Free_ST" again.
    sendGroupState(groupId, QStringLiteral("Free_ST"), g.creatorId);
    return true;
}

// Builds an event from the leg's present values, so a caller sets the state first. The event name
// becomes the outer element. Empty cause, source and talk state are left out instead of sent as
// empty elements.
void PeerGroupCall::sendLeg(const Group &g, const Leg &l, const QString &releaseCause, const QString &releaseSource,
                            const QString &event, PbxPeerSession *session)
{
    QString inner = QLatin1Char('<') + event + QLatin1Char('>') + element(QStringLiteral("Src_Id"), g.creatorId) +
                    element(QStringLiteral("Dst_Id"), g.creatorId) + element(QStringLiteral("Channel"), l.channel) +
                    element(QStringLiteral("CallsState"), l.state) +
                    element(QStringLiteral("CR"), g.groupId + QLatin1Char('-') + l.channel) +
                    element(QStringLiteral("Group_Id"), g.groupId) +
                    element(QStringLiteral("User_Id"), g.conferenceId);
    if (!releaseCause.isEmpty())
        inner += element(QStringLiteral("RelCause"), releaseCause);
    if (!releaseSource.isEmpty())
        inner += element(QStringLiteral("RelSource"), releaseSource);
    // Members carry their microphone setting, while channel 0 carries the settings of the whole
    // group instead.
    if (l.channel != QLatin1String("0"))
        inner += element(QStringLiteral("AccousticsType"), l.acoustics);
    if (!l.talkState.isEmpty())
        inner += element(QStringLiteral("TalkState"), l.talkState);
    if (l.channel == QLatin1String("0")) {
        inner += element(QStringLiteral("Denoise"), g.denoise ? QStringLiteral("On") : QStringLiteral("Off"));
        inner += element(QStringLiteral("DropSilence"), g.dropSilence ? QStringLiteral("On") : QStringLiteral("Off"));
        inner += element(QStringLiteral("TalkingThreshold"), QString::number(g.talkingThreshold));
        inner += element(QStringLiteral("SilenceThreshold"), QString::number(g.silenceThreshold));
    }
    inner += QStringLiteral("<Called>") + element(QStringLiteral("Number"), l.number) + QStringLiteral("</Called>");
    inner += QStringLiteral("</") + event + QLatin1Char('>');
    // With a session only that client hears the event, as after a registration; without one it
    // goes out through the peer's general sendDocument.
    if (session)
        m_peer->sendDocument(session, kModule, inner);
    else
        m_peer->sendDocument(kModule, inner);
}
