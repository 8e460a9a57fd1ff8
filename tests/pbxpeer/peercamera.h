#pragma once
// Cameras and door phones of the test peer: answers "Camera_REQ" of the "Status" module with
// the stream links set for the asked extension, answers "Door_REQ" of the "Term" module, and
// lets a test ring and end a call from a door phone and report a door's state. It keeps the calls
// it told of that have not ended, and answers the "Calls" module's "Register_REQ" as the PBX
// does: "RegisterInfo_ANS", then one "Refresh_EV" for each of those calls.

#include <QMap>
#include <QObject>
#include <QStringList>

class PbxPeer;
class PbxPeerSession;
class PeerElement;

class PeerCamera : public QObject
{
    Q_OBJECT
public:
    explicit PeerCamera(PbxPeer *peer);

    // the links answered for that extension ("Id" of the request); an empty id serves any other
    void setLinks(const QString &idExtNo, const QStringList &links) { m_links.insert(idExtNo, links); }

    // "Calls"/"Change_EV" to every client: a call from that number rings (NewCall) or ends
    // (Disconnect); cr is the call reference
    void ringDoorCall(const QString &callingNumber, const QString &calledNumber, const QString &cr = QStringLiteral("1"));
    void endDoorCall(const QString &callingNumber, const QString &calledNumber, const QString &cr = QStringLiteral("1"));
    // the same event of any state ("Connect_ST", "Release_ST", ...)
    void sendCall(const QString &state, const QString &callingNumber, const QString &calledNumber, const QString &cr);
    // "Status"/"Change_EV" of a door phone with its door: "Closed", "Open" or "Alarm"
    void sendDoorState(const QString &idExtNo, const QString &door);
    // "Status" events the PBX has told a client that registers for calls before it tells the
    // calls (the presence refresh of its earlier registration for presence: the door phones'
    // doors and cameras)
    void setPresenceBeforeCalls(const QStringList &statusEvents) { m_presenceBeforeCalls = statusEvents; }

private:
    void onCamera(PbxPeerSession *session, const PeerElement &request);
    void onDoor(PbxPeerSession *session, const PeerElement &request);
    void onCallsRegister(PbxPeerSession *session, const PeerElement &request);
    QString callEvent(const QString &event, const QString &state, const QString &callingNumber,
                      const QString &calledNumber, const QString &cr) const;

    struct Call
    {
        QString state;
        QString callingNumber;
        QString calledNumber;
    };

    PbxPeer *m_peer;
    QMap<QString, QStringList> m_links;
    // the calls told of that have not ended, by reference
    QMap<QString, Call> m_calls;
    QStringList m_presenceBeforeCalls;
};
