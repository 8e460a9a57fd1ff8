#include "peerdemocalls.h"

#include "pbxpeer.h"
#include "peerelement.h"
#include "peerpark.h"
#include "peersync.h"

#include <QDateTime>
#include <QTimer>

namespace {
const QString kModule = QStringLiteral("Calls");

QString party(const char *element, const PeerDemoCalls::Party &p)
{
    QString xml = QStringLiteral("<%1><Number>%2</Number>").arg(QLatin1String(element), p.number.toHtmlEscaped());
    if (!p.name.isEmpty())
        xml += QStringLiteral("<Comment>%1</Comment>").arg(p.name.toHtmlEscaped());
    return xml + QStringLiteral("</%1>").arg(QLatin1String(element));
}
} // namespace

PeerDemoCalls::PeerDemoCalls(PbxPeer *peer, PeerSync *history, const QString &userId, const Party &user,
                             const QVector<Party> &colleagues, quint32 seed)
    : QObject(peer)
    , m_peer(peer)
    , m_history(history)
    , m_userId(userId)
    , m_user(user)
    , m_colleagues(colleagues)
    , m_random(seed)
    , m_incoming(new QTimer(this))
{
    m_incoming->setSingleShot(true);
    QObject::connect(m_incoming, &QTimer::timeout, this, [this] {
        if (!m_peer->sessions().isEmpty())
            ringUser();
        ringLater();
    });
    peer->setHandler(kModule, QStringLiteral("Dial_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onDial(s, r); });
    handleOwn("CallEnd_REQ", &PeerDemoCalls::onCallEnd);
    handleOwn("ParkInto_REQ", &PeerDemoCalls::onParkInto);
    handleOwn("Redirect_REQ", &PeerDemoCalls::onRedirect);
    handleOwn("Hold_REQ", &PeerDemoCalls::onHold);
    handleOwn("Retrieve_REQ", &PeerDemoCalls::onRetrieve);
    handleOwn("Transfer_REQ", &PeerDemoCalls::onTransfer);
}

void PeerDemoCalls::handleOwn(const char *request,
                              void (PeerDemoCalls::*handler)(PbxPeerSession *, const PeerElement &))
{
    const QString name = QLatin1String(request);
    const PbxPeer::Handler before = m_peer->handler(kModule, name);
    m_peer->setHandler(kModule, name, [this, before, handler](PbxPeerSession *s, const PeerElement &r) {
        if (m_calls.contains(r.value(QStringLiteral("CR"))))
            (this->*handler)(s, r);
        else if (before)
            before(s, r);
    });
}

void PeerDemoCalls::setParking(PeerPark *park, const QString &parking)
{
    m_park = park;
    m_parking = parking;
}

void PeerDemoCalls::setTiming(const Timing &timing)
{
    m_timing = timing;
    m_incoming->stop();
    ringLater();
}

void PeerDemoCalls::ringLater()
{
    if (m_timing.incomingPeriodMs <= 0 || m_colleagues.isEmpty())
        return;
    // between half and one and a half of the mean time
    const int half = m_timing.incomingPeriodMs / 2;
    m_incoming->start(half + int(m_random.bounded(quint32(qMax(1, m_timing.incomingPeriodMs)))));
}

void PeerDemoCalls::send(const Call &call, const QString &state, const QString &releaseSource)
{
    QString xml = QStringLiteral("<Change_EV><Src_Id>%1</Src_Id><Dst_Id>%1</Dst_Id><CallsState>%2</CallsState>"
                                 "<CR>%3</CR>")
                      .arg(m_userId.toHtmlEscaped(), state, call.cr);
    // a connected call names the party the user talks with as its calling party, as the PBX does
    const bool swap = call.outgoing && state == QLatin1String("Connect_ST");
    xml += party("Calling", swap ? call.called : call.calling) + party("Called", swap ? call.calling : call.called);
    if (!releaseSource.isEmpty())
        xml += QStringLiteral("<RelCause>Normal</RelCause><RelSource>%1</RelSource>").arg(releaseSource);
    m_peer->sendDocument(kModule, xml + QStringLiteral("</Change_EV>"));
    emit stateSent(call.cr, state);
    if (!call.outgoing)
        return;
    static const QHash<QString, QString> phoneStates = {{QStringLiteral("Alerting_ST"), QStringLiteral("RING")},
                                                        {QStringLiteral("Connect_ST"), QStringLiteral("CALL")},
                                                        {QStringLiteral("Release_ST"), QStringLiteral("FREE")}};
    if (phoneStates.contains(state))
        emit farEndState(call.called.number, phoneStates.value(state));
}

void PeerDemoCalls::later(int ms, const QString &cr, void (PeerDemoCalls::*step)(const QString &))
{
    QTimer::singleShot(ms, this, [this, cr, step] {
        if (m_calls.contains(cr))
            (this->*step)(cr);
    });
}

void PeerDemoCalls::onDial(PbxPeerSession *session, const PeerElement &request)
{
    const QString number = request.value(QStringLiteral("Number"));
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")),
                       number.isEmpty() ? QStringLiteral("NoNumber") : QString());
    if (number.isEmpty() || takeOffParking(number))
        return;
    const Call call = newCall(m_user, {number, m_names.value(number)}, true);
    send(call, QStringLiteral("MakeCall_ST"));
    // the far end rings at once, and answers a few seconds later
    send(call, QStringLiteral("Alerting_ST"));
    later(m_timing.ringMs, call.cr, &PeerDemoCalls::connect);
}

PeerDemoCalls::Call PeerDemoCalls::newCall(const Party &calling, const Party &called, bool outgoing,
                                           bool servedCaller)
{
    Call call;
    call.servedCaller = servedCaller;
    call.cr = QString::number(m_nextCr++);
    call.calling = calling;
    call.called = called;
    call.outgoing = outgoing;
    call.start = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_calls.insert(call.cr, call);
    return call;
}

bool PeerDemoCalls::takeOffParking(const QString &number)
{
    bool isSpace = false;
    const int space = number.toInt(&isSpace);
    Party parked;
    if (!m_park || !isSpace || !m_park->parkedParty(m_parking, space, &parked.number, &parked.name))
        return false;
    m_park->unpark(m_parking, space);
    const Call call = newCall(m_user, parked, true, true);
    send(call, QStringLiteral("MakeCall_ST"));
    connect(call.cr);
    return true;
}

bool PeerDemoCalls::putThrough(const Party &caller)
{
    if (busy())
        return false;
    // the calls that only ring the user: the user's line is taken now, so they stop ringing there
    QStringList ringing = m_calls.keys();
    const QString cr = newCall(caller, m_user, false, true).cr;
    // after the answer to the request that took the call
    QTimer::singleShot(0, this, [this, cr, ringing] {
        if (!m_calls.contains(cr))
            return;
        for (const QString &other : ringing) {
            if (m_calls.contains(other))
                missed(other);
        }
        send(m_calls.value(cr), QStringLiteral("NewCall_ST"));
        connect(cr);
    });
    return true;
}

QString PeerDemoCalls::ringUser()
{
    if (m_colleagues.isEmpty())
        return QString();
    const Call call = newCall(m_colleagues.at(int(m_random.bounded(quint32(m_colleagues.size())))), m_user, false);
    send(call, QStringLiteral("NewCall_ST"));
    later(m_timing.incomingRingMs, call.cr, &PeerDemoCalls::missed);
    return call.cr;
}

void PeerDemoCalls::connect(const QString &cr)
{
    Call &call = m_calls[cr];
    call.connected = true;
    call.connectedAtMs = QDateTime::currentMSecsSinceEpoch();
    send(call, QStringLiteral("Connect_ST"));
    if (!call.servedCaller)
        later(m_timing.talkMs, cr, &PeerDemoCalls::hangUpByColleague);
}

bool PeerDemoCalls::busy() const
{
    for (const Call &call : m_calls) {
        if (call.outgoing || call.connected)
            return true;
    }
    return false;
}

void PeerDemoCalls::onCallEnd(PbxPeerSession *session, const PeerElement &request)
{
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    const QString cr = request.value(QStringLiteral("CR"));
    const QString held = heldCall();
    // the second call ended so that the two others stay together
    if (request.value(QStringLiteral("RelCause")) == QLatin1String("new_call") && !held.isEmpty() && held != cr)
        join(held, cr);
    else
        release(cr, QStringLiteral("Local"));
}

QString PeerDemoCalls::heldCall() const
{
    for (const Call &call : m_calls) {
        if (call.held)
            return call.cr;
    }
    return QString();
}

void PeerDemoCalls::onHold(PbxPeerSession *session, const PeerElement &request)
{
    const QString cr = request.value(QStringLiteral("CR"));
    // one call on hold at a time, and only a conversation
    if (!m_calls.value(cr).connected || !heldCall().isEmpty()) {
        m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), QStringLiteral("BadParameter"));
        return;
    }
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    m_calls[cr].held = true;
    send(m_calls.value(cr), QStringLiteral("HoldOn_ST"));
}

void PeerDemoCalls::onRetrieve(PbxPeerSession *session, const PeerElement &request)
{
    const QString cr = request.value(QStringLiteral("CR"));
    if (!m_calls.value(cr).held) {
        m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), QStringLiteral("BadParameter"));
        return;
    }
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    // the second call gives way to the one taken back
    const QStringList others = m_calls.keys();
    for (const QString &other : others) {
        if (other != cr)
            release(other, QStringLiteral("Local"));
    }
    m_calls[cr].held = false;
    send(m_calls.value(cr), QStringLiteral("Connect_ST"));
}

void PeerDemoCalls::onTransfer(PbxPeerSession *session, const PeerElement &request)
{
    const QString cr = request.value(QStringLiteral("CR"));
    const QString held = request.value(QStringLiteral("Holded/CR"));
    if (held == cr || !m_calls.value(held).held) {
        m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), QStringLiteral("BadParameter"));
        return;
    }
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    join(held, cr);
}

void PeerDemoCalls::join(const QString &heldCr, const QString &secondCr)
{
    const Party caller = other(m_calls.value(heldCr));
    const Call second = m_calls.value(secondCr);
    release(secondCr, QStringLiteral("Local"));
    release(heldCr, QStringLiteral("Local"));
    emit handedOn(other(second).number, caller.number, caller.name, second.connected);
}

void PeerDemoCalls::markTaken(const QString &cr)
{
    Call &call = m_calls[cr];
    if (call.connected)
        return;
    call.connected = true;
    call.connectedAtMs = QDateTime::currentMSecsSinceEpoch();
}

void PeerDemoCalls::onParkInto(PbxPeerSession *session, const PeerElement &request)
{
    const QString cr = request.value(QStringLiteral("CR"));
    const Call call = m_calls.value(cr);
    const QString parking = request.value(QStringLiteral("Parking"));
    // the user's own dial parks nothing before it is answered
    if (!m_park || parking != m_parking || (call.outgoing && !call.connected)) {
        m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), QStringLiteral("BadParameter"));
        return;
    }
    const int space = m_park->freeSpace(parking);
    if (space < 0) {
        m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), QStringLiteral("NoResources"));
        return;
    }
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    markTaken(cr);
    release(cr, QStringLiteral("Local"));
    m_park->park(parking, space, other(call).number, other(call).name, m_user.number, m_user.name);
}

void PeerDemoCalls::onRedirect(PbxPeerSession *session, const PeerElement &request)
{
    const QString cr = request.value(QStringLiteral("CR"));
    const QString number = request.value(QStringLiteral("Number"));
    if (number.isEmpty()) {
        m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), QStringLiteral("NoNumber"));
        return;
    }
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    const Party caller = other(m_calls.value(cr));
    markTaken(cr);
    release(cr, QStringLiteral("Local"));
    emit handedOn(number, caller.number, caller.name, false);
}

void PeerDemoCalls::release(const QString &cr, const QString &source)
{
    const Call call = m_calls.take(cr);
    send(call, QStringLiteral("Release_ST"), source);
    // the call as the PBX records it
    PeerSync::CallRow row;
    row.start = call.start;
    row.kind = call.outgoing ? QStringLiteral("OutCall") : call.connected ? QStringLiteral("InCall") : QStringLiteral("Missed");
    row.number = other(call).number;
    row.name = other(call).name;
    row.duration = call.connected ? int((QDateTime::currentMSecsSinceEpoch() - call.connectedAtMs) / 1000) : 0;
    row.unread = row.kind == QLatin1String("Missed");
    m_history->addCallRow(row);
    m_history->announceChange(PeerSync::HistoryCall);
}
