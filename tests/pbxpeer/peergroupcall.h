#pragma once
// Group calls ("Calls" module) of the test peer: the ad-hoc conferences a console builds. A
// "GroupCreate_REQ" is answered, its members get channels 1, 2, ... and the creator hears
// "Group_EV" "Create_ST"; "GroupDial_REQ" rings the operator's leg (channel 0) or a prepared
// member's channel; adding, deleting, microphones ("GroupConfAcoustics_REQ") and pause are
// answered and shown in the legs' events, as a PBX does. A leg's call reference is the group id,
// "-" and its channel: "CallEnd_REQ" for one releases that leg, and for the operator's leg ends
// the whole group (other references are left to other modules). Tests script the legs: ringing,
// connecting, talking and release. A client's registration for calls ("Register_REQ") is
// answered with a "Refresh_EV" of every leg the groups still hold, as a PBX tells a client that
// logs in again of the calls it holds. Tests may have a create refused or left unanswered, and
// a group end while no client is connected, so that nobody hears of it.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class PbxPeer;
class PbxPeerSession;
class PeerElement;

class PeerGroupCall : public QObject
{
    Q_OBJECT
public:
    struct Leg
    {
        QString number;
        QString channel;
        QString state; // "Alerting_ST", "Connect_ST", ... empty before any event
        QString acoustics = QStringLiteral("Normal");
        QString talkState;
    };
    struct Group
    {
        QString groupId;
        QString conferenceId;
        QString name;
        QString creatorId;
        QList<Leg> legs; // channel 0 is the operator's leg
        bool paused = false;
        bool denoise = false;
        bool dropSilence = false;
        int talkingThreshold = 500;
        int silenceThreshold = 1500;
        int nextChannel = 1;
    };

    // how "GroupCreate_REQ" is met: answered and built, refused with an error (no group), or
    // left without any answer (no group)
    enum class CreateAnswer { Take, Refuse, Ignore };

    explicit PeerGroupCall(PbxPeer *peer);

    void setCreateAnswer(CreateAnswer answer) { m_createAnswer = answer; }
    // the group is gone at the PBX without an event (told to no client)
    bool forgetGroup(const QString &groupId);

    // the number whose leg the operator's own calls into a group are
    void setOperatorNumber(const QString &number) { m_operator = number; }
    QStringList groupIds() const { return m_order; }
    Group group(const QString &groupId) const { return m_groups.value(groupId); }
    // the group of a console conference id, empty when none was created
    QString groupOf(const QString &conferenceId) const;

    // scripted legs; false when the group or the member is not known. state is the state text
    // ("Proceeding_ST", "Alerting_ST", "Connect_ST", "Disconnect_ST", "Release_ST", "Reserve_ST")
    bool setLegState(const QString &groupId, const QString &number, const QString &state,
                     const QString &releaseCause = QString(), const QString &releaseSource = QString());
    bool setTalking(const QString &groupId, const QString &number, bool talking);
    // the whole group ends: every leg is released, the operator's last
    bool endGroup(const QString &groupId);
    // a "Group_EV" of any state for that group to every client, addressed to dstId
    void sendGroupState(const QString &groupId, const QString &state, const QString &dstId);

private:
    void onCreate(PbxPeerSession *session, const PeerElement &request);
    void onDial(PbxPeerSession *session, const PeerElement &request);
    void onAddMember(PbxPeerSession *session, const PeerElement &request);
    void onDelMember(PbxPeerSession *session, const PeerElement &request);
    void onAcoustics(PbxPeerSession *session, const PeerElement &request);
    void onPause(PbxPeerSession *session, const PeerElement &request, bool pause);
    void onCallEnd(PbxPeerSession *session, const PeerElement &request);
    void onRegister(PbxPeerSession *session, const PeerElement &request);
    // the group a request names, answered with an error when there is none
    Group *requestGroup(PbxPeerSession *session, const PeerElement &request);
    void readAcoustics(Group &group, const PeerElement &request);
    Leg *leg(Group &group, const QString &number);
    Leg *legOnChannel(Group &group, const QString &channel);
    void sendLeg(const Group &group, const Leg &leg, const QString &releaseCause = QString(),
                 const QString &releaseSource = QString(), const QString &event = QStringLiteral("Change_EV"),
                 PbxPeerSession *session = nullptr);

    PbxPeer *m_peer;
    QString m_operator;
    QMap<QString, Group> m_groups;
    QStringList m_order;
    int m_nextGroup = 1;
    CreateAnswer m_createAnswer = CreateAnswer::Take;
};
