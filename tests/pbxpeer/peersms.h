#pragma once
// The "SMS" module of the test peer: messages the user sends and messages the PBX delivers.
//
// "Register_REQ", "Unregister_REQ" and "ReceiveACK_REQ" are answered (the acknowledged ids are
// kept). A message ("Send_REQ" with an "SMSId") is stored in the message history of the
// synchronisation module with its SMSId, answered, announced with the history's "Change_EV" on
// protocol 3.6 and later, and reported "Delivered" with "Acknowledge_EV". A message whose SMSId
// the history already holds is answered and reported again but not stored twice. Read and
// typing notices are answered only.
//
// For tests: how the next messages are played (a refusal, no answer, a drop of the link at one
// of three points), routing between two users logged in to the peer, and incoming messages.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QPair>
#include <QQueue>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class PbxPeer;
class PbxPeerSession;
class PeerElement;
class PeerLogin;
class PeerSync;

class PeerSms : public QObject
{
    Q_OBJECT
public:
    enum class SendPlay {
        Deliver,         // stored, answered, announced, reported delivered
        Refuse,          // answered with "Error", nothing stored
        Ignore,          // no answer, nothing stored
        StoreSilently,   // stored, never answered, no change announced (the PBX is slow to answer)
        DropBeforeRead,  // the link drops before the peer has read the message: nothing stored
        DropAfterStore,  // stored, then the link drops before the answer
        DropAfterAnswer, // stored and answered, then the link drops before the delivery report
        Hold,            // stored and announced; the answer waits for answerHeld, no report is sent
    };
    Q_ENUM(SendPlay)

    // history: where sent messages are stored; login: who sent a message (needed for routing)
    PeerSms(PbxPeer *peer, PeerSync *history, PeerLogin *login = nullptr);

    // the next message is played so (each call queues one message); then Deliver again
    void playNextSend(SendPlay play, const QString &error = QStringLiteral("NoRights"));
    // a message or notice to the number of a user logged in (and registered) on another connection
    // reaches that connection as "Receive_EV" from the sender's number; off until a test turns it on.
    // When the history keeps messages per user (PeerSync::keepMessagesPerUser), the sender's
    // history gets the message as sent and each recipient's as received.
    void setRouting(bool on) { m_routing = on; }

    // incoming messages, to every connection; buffered ones carry "Buffered" and "RecvTime", and
    // the client confirms them with "ReceiveACK_REQ". From protocol 3.6 on each is kept in the
    // message history as received and unread (in every logged-in user's, when it is kept per
    // user) and announced with "Change_EV", as the PBX does. Each returns the message's SMSId.
    QString receiveChat(const QString &from, const QString &text, bool buffered = false);
    QString receiveSms(const QString &from, const QString &text, bool buffered = false);
    QString receiveGroupMessage(const QString &from, const QString &conferenceId, const QString &name,
                                const QString &parts, const QString &text, bool buffered = false);
    // a typing notice; with a conference id, one of a group conversation
    void receiveTyping(const QString &from, const QString &conferenceId = QString());
    // the colleague's live notice that the user's messages were displayed
    void receiveDisplayed(const QString &from);
    // a position (a location message, as a colleague's mobile sends it) to the user with that
    // login only (needs the login module): in that user's history and on that user's connections
    QString receiveLocation(const QString &from, const QString &login, const QString &latitude,
                            const QString &longitude);
    // whether a request the client sent is a read or typing notice rather than a message
    static bool isNotice(const PeerElement &request);

    // the answer to a message played Hold, with an error (a refusal) or without; false when the
    // message is not held or its connection has gone
    bool answerHeld(const QString &smsId, const QString &error = QString());

    // SMSIds the client confirmed with "ReceiveACK_REQ", in order
    QStringList acknowledgedIds() const { return m_acknowledged; }
    // every message the client sent (notices aside), by SMSId in the order read, with how it was
    // played
    QVector<QPair<QString, SendPlay>> played() const { return m_played; }

private:
    struct Play
    {
        SendPlay play;
        QString error;
    };

    // in the client's format, with a counter of the peer's own
    QString nextSmsId();
    void onSend(PbxPeerSession *session, const PeerElement &request);
    void store(PbxPeerSession *session, const PeerElement &request, bool delivered);
    // keep: a message (not a notice), which a history kept per user gets for each recipient
    void route(PbxPeerSession *session, const PeerElement &request, bool keep = false);
    void acknowledge(PbxPeerSession *session, const QString &smsId);
    // body: the event's elements after "Type", each a name and its text; onlyTo: the login of the
    // one user it is for, empty for everyone
    void receive(const QString &from, const QString &type, const QString &smsId,
                 const QVector<QPair<QString, QString>> &body, bool buffered, const QString &onlyTo = QString());

    PbxPeer *m_peer;
    PeerSync *m_history;
    PeerLogin *m_login;
    QQueue<Play> m_plays;
    // messages played Hold: the connection and request id of each answer that waits
    QHash<QString, QPair<QPointer<PbxPeerSession>, QString>> m_held;
    QSet<PbxPeerSession *> m_registered;
    QStringList m_acknowledged;
    QVector<QPair<QString, SendPlay>> m_played;
    bool m_routing = false;
    quint16 m_counter = 0;
    int m_ackIds = 0;
};
