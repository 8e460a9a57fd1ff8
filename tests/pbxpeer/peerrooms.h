#pragma once
// The static conference rooms of the test peer ("Calls" module), answered as a PBX does.
//
// "ConferenceList_REQ" lists the rooms; "ConferenceMembers_REQ" a room's permanent members;
// "ConferenceRegister_REQ" is answered and followed by the room's state, settings, members and
// member defaults, each marked "Initial". The edit lock and unlock are answered after a scripted
// delay (or not at all, or with an error), and the holder of the lock is announced in the
// room's state. Member changes (add, set, reset, delete), room settings and the room-wide member
// requests are answered and announced back as events to every registered connection. Dial and
// kick requests start and end calls in the room; a test can also push call events of its own.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class PbxPeer;
class PbxPeerSession;
class PeerElement;

class PeerRooms : public QObject
{
    Q_OBJECT
public:
    struct Member
    {
        QString number;
        QString name;
        bool visible = false;
        int x = 0;
        int y = 0;
        bool muted = false;
    };
    struct Room
    {
        QString id;
        QString number;
        QString name;
        bool isAdmin = true;
        QString pin;
        QString buttonsSize = QStringLiteral("Small");
        QString language = QStringLiteral("pl");
        QString welcomeSound = QStringLiteral("101");
        QList<Member> members;
    };
    struct Call
    {
        QString callId;
        QString number;
        QString name;
        bool dialing = false;
        bool remove = false;
        QString muted;
        QString talkState;
        bool autoMuted = false;
    };

    explicit PeerRooms(PbxPeer *peer);

    void addRoom(const Room &room);
    Room *room(const QString &id);

    // the lock and unlock answers: after this delay (ms), -1 never; with this error, empty grants
    void setLockAnswer(int delayMs, const QString &error = QString()) { m_lockDelay = delayMs, m_lockError = error; }
    // lock requests held unanswered (each with the error set when it came) until the test answers
    // them, oldest first
    static constexpr int HoldLockAnswer = -2;
    int heldLocks() const { return m_heldLocks.size(); }
    void answerHeldLock();
    void setUnlockAnswer(const QString &error) { m_unlockError = error; }
    // who holds a room's edit lock, as the room's state tells (another user's id, or empty)
    void setEditLockedBy(const QString &roomId, const QString &userId);
    QString editLockedBy(const QString &roomId) const { return m_lockedBy.value(roomId); }

    // events to every connection that registered for the room
    void sendCall(const QString &roomId, const Call &call);
    void sendRoomState(const QString &roomId, int dialing, int bridged);
    // a member changed at the PBX (another operator moved or renamed it), kept and announced
    void sendMember(const QString &roomId, const Member &member);
    // how the next room list requests are answered: the rooms, a plain "Answer" (a user who may
    // administrate none), an "Answer" with an error, or not at all
    enum class ListAnswer { Rooms, Plain, Error, None };
    void setListAnswer(ListAnswer answer) { m_listAnswer = answer; }

private:
    void onList(PbxPeerSession *session, const PeerElement &request);
    void onMembers(PbxPeerSession *session, const PeerElement &request);
    void onRegister(PbxPeerSession *session, const PeerElement &request);
    void onLock(PbxPeerSession *session, const PeerElement &request);
    void onUnlock(PbxPeerSession *session, const PeerElement &request);
    void onMemberChange(PbxPeerSession *session, const PeerElement &request);
    void onSet(PbxPeerSession *session, const PeerElement &request);
    void onDial(PbxPeerSession *session, const PeerElement &request);
    void onKick(PbxPeerSession *session, const PeerElement &request);
    void onAnswerOnly(PbxPeerSession *session, const PeerElement &request);
    void toRegistered(const QString &roomId, const QString &inner);
    QString memberEvent(const QString &roomId, const Member &m, bool initial) const;
    QString stateEvent(const QString &roomId, int dialing, int bridged, bool initial) const;
    QString settingsEvent(const Room &room, bool initial) const;

    PbxPeer *m_peer;
    QList<Room> m_rooms;
    QHash<QString, QSet<PbxPeerSession *>> m_registered;
    QHash<QString, QString> m_lockedBy;
    QHash<QString, QStringList> m_calls; // room -> call ids
    int m_lockDelay = 0;
    QList<std::function<void()>> m_heldLocks;
    QString m_lockError;
    QString m_unlockError;
    ListAnswer m_listAnswer = ListAnswer::Rooms;
    int m_nextCall = 1000;
};
