/*
 * Answers three requests on the given peer from two tables: links by extension, and standing calls
 * by reference. Each handler replies to the asking session alone and echoes the request's CId.
 * Call events go to all connected clients instead: sendCall first updates the call table, then
 * broadcasts. A client that registers later gets that table replayed, so it also learns of calls
 * that began before it connected.
 */
#include "peercamera.h"

#include "pbxpeer.h"
#include "peerelement.h"

// The handlers capture this, so the object must live as long as they can be called; having the
// peer as parent serves that.
PeerCamera::PeerCamera(PbxPeer *peer)
    : QObject(peer)
    , m_peer(peer)
{
    peer->setHandler(QStringLiteral("Status"), QStringLiteral("Camera_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onCamera(s, r); });
    peer->setHandler(QStringLiteral("Term"), QStringLiteral("Door_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onDoor(s, r); });
    peer->setHandler(QStringLiteral("Calls"), QStringLiteral("Register_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onCallsRegister(s, r); });
}

void PeerCamera::onCamera(PbxPeerSession *session, const PeerElement &request)
{
    const QString id = request.value(QStringLiteral("Id"));
    // The exact id wins, then the entry under the empty id, then no links. An empty list set for
    // "101" counts as found and keeps the fallback from being used for it.
    const QStringList links = m_links.value(id, m_links.value(QString()));
    QString inner = QStringLiteral("<Answer><CId>%1</CId></Answer><Camera_ANS>")
                        .arg(request.value(QStringLiteral("CId")).toHtmlEscaped());
    // Without links the answer still goes out, with an empty Camera_ANS.
    for (const QString &link : links)
        inner += QStringLiteral("<Link>%1</Link>").arg(link.toHtmlEscaped());
    m_peer->sendDocument(session, QStringLiteral("Status"), inner + QStringLiteral("</Camera_ANS>"));
}

void PeerCamera::onDoor(PbxPeerSession *session, const PeerElement &request)
{
    // Only acknowledges: no door event follows unless sendDoorState is called.
    m_peer->sendAnswer(session, QStringLiteral("Term"), request.value(QStringLiteral("CId")));
}

void PeerCamera::onCallsRegister(PbxPeerSession *session, const PeerElement &request)
{
    for (const QString &event : qAsConst(m_presenceBeforeCalls))
        m_peer->sendDocument(session, QStringLiteral("Status"), event);
    m_peer->sendDocument(session, QStringLiteral("Calls"),
                         QStringLiteral("<RegisterInfo_ANS><CId>%1</CId></RegisterInfo_ANS>")
                             .arg(request.value(QStringLiteral("CId")).toHtmlEscaped()));
    // The map runs in string order of the references, so "10" comes before "2". The table is left
    // as it is, and each registration gets the full replay.
    for (auto it = m_calls.constBegin(); it != m_calls.constEnd(); ++it) {
        m_peer->sendDocument(session, QStringLiteral("Calls"),
                             callEvent(QStringLiteral("Refresh_EV"), it->state, it->callingNumber,
                                       it->calledNumber, it.key()));
    }
}

QString PeerCamera::callEvent(const QString &event, const QString &state, const QString &callingNumber,
                              const QString &calledNumber, const QString &cr) const
{
    // The multi-argument arg replaces in one pass, so a "%3" inside a number stays text. state and
    // event go in unescaped and must be plain names.
    return QStringLiteral("<%5><Src_Id>%1</Src_Id><Dst_Id>%2</Dst_Id><CallsState>%3</CallsState>"
                          "<CR>%4</CR><Calling><Number>%1</Number></Calling>"
                          "<Called><Number>%2</Number></Called></%5>")
        .arg(callingNumber.toHtmlEscaped(), calledNumber.toHtmlEscaped(), state, cr.toHtmlEscaped(), event);
}

void PeerCamera::sendCall(const QString &state, const QString &callingNumber, const QString &calledNumber,
                          const QString &cr)
{
    // Any state but these two stores the call, replacing an earlier entry: NewCall_ST and then
    // Connect_ST for "1" leave one entry, in Connect_ST. Ending an unknown reference changes
    // nothing here, yet the event is sent.
    if (state == QLatin1String("Disconnect_ST") || state == QLatin1String("Release_ST"))
        m_calls.remove(cr);
    else
        m_calls.insert(cr, Call{state, callingNumber, calledNumber});
    // to the clients connected now: a call that changes while the link is down is told to nobody
    m_peer->sendDocument(QStringLiteral("Calls"),
                         callEvent(QStringLiteral("Change_EV"), state, callingNumber, calledNumber, cr));
}

void PeerCamera::ringDoorCall(const QString &callingNumber, const QString &calledNumber, const QString &cr)
{
    sendCall(QStringLiteral("NewCall_ST"), callingNumber, calledNumber, cr);
}

// Needs the reference the call rang with: the table is keyed by it alone, and the numbers only
// fill the event.
void PeerCamera::endDoorCall(const QString &callingNumber, const QString &calledNumber, const QString &cr)
{
    sendCall(QStringLiteral("Disconnect_ST"), callingNumber, calledNumber, cr);
}

void PeerCamera::sendDoorState(const QString &idExtNo, const QString &door)
{
    // Nothing is stored, so a client that connects later is not told this state.
    m_peer->sendDocument(QStringLiteral("Status"),
                         QStringLiteral("<Change_EV><Id>%1</Id><State>FREE</State><Door>%2</Door></Change_EV>")
                             .arg(idExtNo.toHtmlEscaped(), door.toHtmlEscaped()));
}
