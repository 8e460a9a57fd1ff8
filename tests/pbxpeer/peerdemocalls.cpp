#include "peerdemocalls.h"

#include "pbxpeer.h"
#include "peerelement.h"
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
    // the end of a call that is not one of the demo's goes to whoever handled it before
    const PbxPeer::Handler before = peer->handler(kModule, QStringLiteral("CallEnd_REQ"));
    peer->setHandler(kModule, QStringLiteral("CallEnd_REQ"), [this, before](PbxPeerSession *s, const PeerElement &r) {
        if (m_calls.contains(r.value(QStringLiteral("CR"))))
            onCallEnd(s, r);
        else if (before)
            before(s, r);
    });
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
    if (number.isEmpty())
        return;
    Call call;
    call.cr = QString::number(m_nextCr++);
    call.calling = m_user;
    call.called = {number, m_names.value(number)};
    call.outgoing = true;
    call.start = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_calls.insert(call.cr, call);
    send(call, QStringLiteral("MakeCall_ST"));
    // the far end rings at once, and answers a few seconds later
    send(call, QStringLiteral("Alerting_ST"));
    later(m_timing.ringMs, call.cr, &PeerDemoCalls::connect);
}

QString PeerDemoCalls::ringUser()
{
    if (m_colleagues.isEmpty())
        return QString();
    Call call;
    call.cr = QString::number(m_nextCr++);
    call.calling = m_colleagues.at(int(m_random.bounded(quint32(m_colleagues.size()))));
    call.called = m_user;
    call.start = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_calls.insert(call.cr, call);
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
    later(m_timing.talkMs, cr, &PeerDemoCalls::hangUpByColleague);
}

void PeerDemoCalls::onCallEnd(PbxPeerSession *session, const PeerElement &request)
{
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    release(request.value(QStringLiteral("CR")), QStringLiteral("Local"));
}

void PeerDemoCalls::release(const QString &cr, const QString &source)
{
    const Call call = m_calls.take(cr);
    send(call, QStringLiteral("Release_ST"), source);
    // the call as the PBX records it
    PeerSync::CallRow row;
    row.start = call.start;
    row.kind = call.outgoing ? QStringLiteral("OutCall") : call.connected ? QStringLiteral("InCall") : QStringLiteral("Missed");
    const Party &other = call.outgoing ? call.called : call.calling;
    row.number = other.number;
    row.name = other.name;
    row.duration = call.connected ? int((QDateTime::currentMSecsSinceEpoch() - call.connectedAtMs) / 1000) : 0;
    row.unread = row.kind == QLatin1String("Missed");
    m_history->addCallRow(row);
    m_history->announceChange(PeerSync::HistoryCall);
}
