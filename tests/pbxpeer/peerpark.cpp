/*
 * Keeps the parked calls of each parking in memory and turns each change into XML for the sessions
 * registered for that parking. Requests arrive through the handlers set in the constructor, while
 * park and unpark are called directly; both paths build their text with state and parkedCall. A
 * parking has to be added before a call can be parked on it or a client can register for it. A
 * change is sent as the call followed by the parking's state, whereas the snapshot after a
 * registration puts the state first.
 */
#include "peerpark.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"

namespace {

const QString kModule = QStringLiteral("Park");

QString element(const QString &name, const QString &text)
{
    // Both values go into one arg call, so a "%1" inside the text is not taken for a placeholder.
    // The text is escaped here, so callers pass it raw.
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}

} // namespace

PeerPark::PeerPark(PbxPeer *peer) : QObject(peer), m_peer(peer)
{
    peer->setHandler(kModule, QStringLiteral("ParkingList_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onList(s, r); });
    peer->setHandler(kModule, QStringLiteral("Register_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onRegister(s, r); });
    peer->setHandler(kModule, QStringLiteral("Unregister_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onUnregister(s, r); });
    // Sessions are keyed by pointer. Without this removal a later session at the same address
    // would inherit the old registrations.
    connect(peer, &PbxPeer::clientDisconnected, this, [this](PbxPeerSession *s) { m_registered.remove(s); });
}

void PeerPark::addParking(const QString &number, int spaceStart, int capacity)
{
    // Adding a known number again keeps its place in the list but replaces the parking, which
    // drops its parked calls without an event.
    if (!m_parkings.contains(number))
        m_order << number;
    Parking parking;
    parking.number = number;
    parking.spaceStart = spaceStart;
    parking.capacity = capacity;
    m_parkings.insert(number, parking);
}

bool PeerPark::park(const QString &parking, int space, const QString &parkedNumber, const QString &parkedName,
                    const QString &parkerNumber, const QString &parkerName, int waitedSeconds)
{
    if (!m_parkings.contains(parking))
        return false;
    Parking &p = m_parkings[parking];
    // The range is half open: start 70 with capacity 3 accepts 70, 71 and 72 and refuses 73.
    if (space < p.spaceStart || space >= p.spaceStart + p.capacity || p.calls.contains(space))
        return false;
    // The start time is set back by the seconds already waited, so parkedCall can derive the wait
    // from the clock alone.
    p.calls.insert(space, {parkedNumber, parkedName, parkerNumber, parkerName,
                           QDateTime::currentDateTime().addSecs(-waitedSeconds)});
    // The state is built after the insert, so its CallsParked already counts this call.
    sendToRegistered(parking, parkedCall(p, space, false, false) + state(p, false));
    return true;
}

bool PeerPark::unpark(const QString &parking, int space)
{
    if (!m_parkings.contains(parking) || !m_parkings[parking].calls.contains(space))
        return false;
    Parking &p = m_parkings[parking];
    const QString removed = parkedCall(p, space, false, true);
    p.calls.remove(space);
    // The state is built after the removal, so it reports one call fewer than before. Both events
    // travel in one document.
    sendToRegistered(parking, removed + state(p, false));
    return true;
}

int PeerPark::freeSpace(const QString &parking) const
{
    if (!m_parkings.contains(parking))
        return -1;
    const Parking &p = m_parkings[parking];
    // Scans upwards from the first space, so a gap left by unpark is used again before higher
    // spaces.
    for (int space = p.spaceStart; space < p.spaceStart + p.capacity; ++space) {
        if (!p.calls.contains(space))
            return space;
    }
    return -1;
}

bool PeerPark::parkedParty(const QString &parking, int space, QString *number, QString *name) const
{
    const auto p = m_parkings.constFind(parking);
    if (p == m_parkings.constEnd() || !p->calls.contains(space))
        return false;
    // The two outputs are written on success alone and must not be null; on false they keep the
    // caller's values.
    const Parked call = p->calls.value(space);
    *number = call.number;
    *name = call.name;
    return true;
}

void PeerPark::onList(PbxPeerSession *session, const PeerElement &request)
{
    QString inner = element(QStringLiteral("CId"), request.value(QStringLiteral("CId")));
    for (const QString &number : qAsConst(m_order)) {
        const Parking &p = m_parkings[number];
        inner += QStringLiteral("<Parking Number=\"%1\" SpaceStart=\"%2\" Capacity=\"%3\"/>")
                     .arg(number.toHtmlEscaped())
                     .arg(p.spaceStart)
                     .arg(p.capacity);
    }
    m_peer->sendDocument(session, kModule, QStringLiteral("<ParkingList_ANS>%1</ParkingList_ANS>").arg(inner));
}

void PeerPark::onRegister(PbxPeerSession *session, const PeerElement &request)
{
    const QString number = request.value(QStringLiteral("Parking"));
    if (!m_parkings.contains(number)) {
        m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), QStringLiteral("BadParameter"));
        return;
    }
    // A set makes a repeated registration harmless: events still arrive once, and the client gets
    // a fresh snapshot.
    m_registered[session].insert(number);
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    const Parking &p = m_parkings[number];
    QString inner = state(p, true);
    // The map is sorted by space, so the initial calls follow the state in ascending order of
    // space.
    for (auto it = p.calls.cbegin(); it != p.calls.cend(); ++it)
        inner += parkedCall(p, it.key(), true, false);
    m_peer->sendDocument(session, kModule, inner);
}

void PeerPark::onUnregister(PbxPeerSession *session, const PeerElement &request)
{
    // The request is acknowledged even when the session was not registered or the parking is
    // unknown.
    m_registered[session].remove(request.value(QStringLiteral("Parking")));
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
}

QString PeerPark::state(const Parking &parking, bool initial) const
{
    return QStringLiteral("<Parking_EV>%1%2%3%4%5</Parking_EV>")
        .arg(initial ? QStringLiteral("<Initial/>") : QString(), element(QStringLiteral("Parking"), parking.number),
             element(QStringLiteral("CallsParked"), QString::number(parking.calls.size())),
             element(QStringLiteral("Capacity"), QString::number(parking.capacity)),
             element(QStringLiteral("SpaceStart"), QString::number(parking.spaceStart)));
}

QString PeerPark::parkedCall(const Parking &parking, int space, bool initial, bool remove) const
{
    const Parked call = parking.calls.value(space);
    QString inner = (initial ? QStringLiteral("<Initial/>") : QString()) +
                    (remove ? QStringLiteral("<Remove/>") : QString()) +
                    element(QStringLiteral("Parking"), parking.number) +
                    element(QStringLiteral("Space"), QString::number(space));
    // A removal names just the parking and the space; the wait and the two parties are left out.
    if (!remove) {
        // The wait is measured when the event is built: a call parked with 30 seconds waited
        // reports 35 to a client registering 5 seconds later. A start time in the future gives 0
        // instead of a negative wait.
        inner += element(QStringLiteral("WaitTime"),
                         QString::number(qMax<qint64>(0, call.since.secsTo(QDateTime::currentDateTime()))));
        inner += QStringLiteral("<Parked>%1%2</Parked>")
                     .arg(element(QStringLiteral("Number"), call.number), element(QStringLiteral("Name"), call.name));
        inner += QStringLiteral("<Parker>%1%2</Parker>")
                     .arg(element(QStringLiteral("Number"), call.parkerNumber),
                          element(QStringLiteral("Name"), call.parkerName));
    }
    return QStringLiteral("<ParkedCall_EV>%1</ParkedCall_EV>").arg(inner);
}

void PeerPark::sendToRegistered(const QString &parking, const QString &inner)
{
    // Walks the peer's current sessions and looks each one up with value(), which adds no entry
    // for a session that never registered.
    for (PbxPeerSession *session : m_peer->sessions()) {
        if (m_registered.value(session).contains(parking))
            m_peer->sendDocument(session, kModule, inner);
    }
}
