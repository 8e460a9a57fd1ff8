/*
 * Holds one do-not-disturb flag and one set of forwarding values, shared by the sessions of the
 * test peer, and serves the "Service" requests on them. A registered session first gets the whole
 * state, then the groups that accepted requests change. Both texts come from groups(), which asks
 * for the peer's type each time it runs. The public setters only store, so a test calls
 * sendRefresh() afterwards to have the new state told.
 */
#include "peerservice.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"

namespace {

const QString kModule = QStringLiteral("Service");

QString onOff(bool on)
{
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}

QString element(const QString &name, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}

} // namespace

PeerService::PeerService(PbxPeer *peer) : QObject(peer), m_peer(peer)
{
    peer->setHandler(kModule, QStringLiteral("Register_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onRegister(s, r); });
    peer->setHandler(kModule, QStringLiteral("Set_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onSet(s, r); });
    // The set holds plain pointers, so a session has to leave it on disconnecting, before the next
    // event is sent.
    connect(peer, &PbxPeer::clientDisconnected, this, [this](PbxPeerSession *s) { m_registered.remove(s); });
}

void PeerService::setVuq(const OnOffNumber &all, const OnOffNumber &busy, const OnOffNumber &noAnswer)
{
    m_all = all;
    m_busy = busy;
    m_noAnswer = noAnswer;
}

bool PeerService::isVuq() const
{
    return m_peer->type() == QLatin1String("VUQ");
}

// The type counts by its beginning here, while isVuq() wants an exact match: "JOQ7" is accepted,
// but "VUQ7" fits neither test and gets no forwarding groups.
bool PeerService::isJoq() const
{
    const QString type = m_peer->type();
    return !isVuq() && (type.startsWith(QLatin1String("JOQ")) || type.startsWith(QLatin1String("KVO")) ||
                        type.startsWith(QLatin1String("WUX")));
}

// An empty set means the whole state, not nothing. A group that the peer's type does not have is
// left out, even when it is named in the set.
QString PeerService::groups(const QSet<QString> &only) const
{
    const auto wanted = [&only](const char *name) { return only.isEmpty() || only.contains(QLatin1String(name)); };
    QString xml;
    if (wanted("Dnd"))
        xml += QStringLiteral("<Dnd>%1</Dnd>").arg(element(QStringLiteral("OnOff"), onOff(m_dnd)));
    // The inner elements are already escaped, so they are joined as they are; passing them through
    // element() would turn their tags into text.
    const auto vuqGroup = [](const QString &name, const OnOffNumber &fwd, bool withRingTime) {
        QString inner = element(QStringLiteral("OnOff"), onOff(fwd.on)) + element(QStringLiteral("Number"), fwd.number);
        if (withRingTime)
            inner += element(QStringLiteral("RingTime"), QString::number(fwd.ringTime));
        return QStringLiteral("<%1>%2</%1>").arg(name, inner);
    };
    if (isVuq()) {
        if (wanted("FwdAll"))
            xml += vuqGroup(QStringLiteral("FwdAll"), m_all, false);
        if (wanted("FwdOnBusy"))
            xml += vuqGroup(QStringLiteral("FwdOnBusy"), m_busy, false);
        if (wanted("FwdNoAnswer"))
            xml += vuqGroup(QStringLiteral("FwdNoAnswer"), m_noAnswer, true);
    } else if (isJoq() && wanted("Fwd")) {
        xml += QStringLiteral("<Fwd>%1</Fwd>")
                   .arg(element(QStringLiteral("OnOff"), onOff(m_joq.on)) +
                        element(QStringLiteral("FwdStatus"), m_joq.status) +
                        element(QStringLiteral("FwdType"), m_joq.type) +
                        element(QStringLiteral("RingCount"), QString::number(m_joq.ringCount)) +
                        element(QStringLiteral("Number"), m_joq.number));
    }
    return xml;
}

// Registering again adds no second entry to the set, but sends and counts another refresh.
void PeerService::onRegister(PbxPeerSession *session, const PeerElement &request)
{
    m_registered.insert(session);
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")));
    m_peer->sendDocument(session, kModule, QStringLiteral("<Refresh_EV>%1</Refresh_EV>").arg(groups({})));
    ++m_refreshesSent;
}

void PeerService::sendRefresh()
{
    const QString event = QStringLiteral("<Refresh_EV>%1</Refresh_EV>").arg(groups({}));
    // The counter goes up per session, not per call: with three registered sessions one refresh
    // adds 3.
    for (PbxPeerSession *session : qAsConst(m_registered)) {
        m_peer->sendDocument(session, kModule, event);
        ++m_refreshesSent;
    }
}

void PeerService::onSet(PbxPeerSession *session, const PeerElement &request)
{
    const QString cId = request.value(QStringLiteral("CId"));
    if (!m_refuse.isEmpty()) {
        m_peer->sendAnswer(session, kModule, cId, m_refuse);
        return;
    }
    QSet<QString> changed;
    // Only the exact text "On" switches a group on; other text switches it off.
    const auto isOn = [](const PeerElement &group) { return group.value(QStringLiteral("OnOff")) == QLatin1String("On"); };
    for (const PeerElement &group : request.children) {
        if (group.name == QLatin1String("Dnd")) {
            m_dnd = isOn(group);
        } else if (group.name == QLatin1String("Fwd")) {
            m_joq.on = isOn(group);
            m_joq.status = group.value(QStringLiteral("FwdStatus"));
            m_joq.type = group.value(QStringLiteral("FwdType"));
            m_joq.ringCount = group.value(QStringLiteral("RingCount")).toInt();
            m_joq.number = group.value(QStringLiteral("Number"));
        } else if (group.name == QLatin1String("FwdAll") || group.name == QLatin1String("FwdOnBusy") ||
                   group.name == QLatin1String("FwdNoAnswer")) {
            OnOffNumber &fwd = group.name == QLatin1String("FwdAll")      ? m_all
                               : group.name == QLatin1String("FwdOnBusy") ? m_busy
                                                                          : m_noAnswer;
            fwd.on = isOn(group);
            fwd.number = group.value(QStringLiteral("Number"));
            // A request without a RingTime keeps the stored one. The value is stored for each of
            // the three groups, though groups() tells it only for FwdNoAnswer.
            if (group.has(QStringLiteral("RingTime")))
                fwd.ringTime = group.value(QStringLiteral("RingTime")).toInt();
        } else {
            continue;
        }
        changed.insert(group.name);
    }
    m_peer->sendAnswer(session, kModule, cId);
    // Needed because groups() takes an empty set for the whole state: a request with no known
    // group would otherwise announce everything as changed.
    if (changed.isEmpty())
        return;
    // Built after the loop, so it carries the new values. The asking session gets it too, if
    // registered, after its answer.
    const QString event = QStringLiteral("<Change_EV>%1</Change_EV>").arg(groups(changed));
    for (PbxPeerSession *registered : qAsConst(m_registered))
        m_peer->sendDocument(registered, kModule, event);
}
