#pragma once
// The call-centre module ("QCC") of the test peer: the agent's queues and the PBX's pause codes,
// the agent's login and pause per queue, the counts of each queue, the calls waiting in the
// queues and the lost calls to call back, answered and announced as a PBX does.
//
// Requests: "GetQueues_REQ" (an agent without queues gets the error "NoResources"),
// "GetPauseCodes_REQ", the three registrations (answered with the initial "Agent_EV",
// "Queue_EV" or "Call_EV" of every queue), "AgentLog_REQ" and "AgentPause_REQ" (applied to one
// queue or, without "Queue", to all, and announced back as "Agent_EV" with a new "Queue_EV"),
// "GetCallsToCallBack_REQ" (in the asked order, at most "Count"), "SetCallAsCallBack_REQ" (the
// number leaves every list, announced with "CallsToCallBack_EV") and "CallAgent_REQ" (the call
// leaves its queue, as when the agent took it, and is put through where setPutThrough says).
// Tests and the demo script the rest: calls that enter and leave a queue, new calls to call back,
// raw agent events.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class PbxPeer;
class PbxPeerSession;
class PeerElement;

class PeerQcc : public QObject
{
    Q_OBJECT
public:
    struct CallBack
    {
        QString date;
        QString dateCreated;
        int tries = 1;
        QString number;
        QString comment;
        QString nrType = QStringLiteral("External");
    };
    struct WaitingCall
    {
        int cwId = -1;
        int priority = 0;
        QString number;
        QString name;
        QDateTime since;
    };

    explicit PeerQcc(PbxPeer *peer);

    // the agent's queues, in the order the list answer names them
    void addQueue(const QString &name, const QString &number, int capacity = 10, bool isPermanent = false);
    void addPause(const QString &code, const QString &comment, bool isPrivate = false);
    void clearQueues();
    QStringList queueNumbers() const;

    // agents available besides this one (each logged-in, unpaused agent adds one)
    void setOtherAgents(const QString &queue, int count);
    bool isLoggedIn(const QString &queue) const { return m_queues.value(queue).loggedIn; }
    QString pauseCode(const QString &queue) const { return m_queues.value(queue).pauseCode; }
    bool isPaused(const QString &queue) const { return m_queues.value(queue).paused; }

    // a call entering the queue at its end; returns its CW_Id
    int addWaitingCall(const QString &queue, const QString &number, const QString &name, int priority = 0,
                       int waitedSeconds = 0);
    // a call leaving the queue (answered elsewhere or hung up); false when it is not waiting
    bool removeWaitingCall(const QString &queue, int cwId);
    QVector<WaitingCall> waitingCalls(const QString &queue) const { return m_queues.value(queue).waiting; }

    // a lost call to call back; announced with "CallsToCallBack_EV"
    void addCallBack(const QString &queue, const CallBack &call);
    // a number called back by someone else leaves the queue's list; announced with
    // "CallsToCallBack_EV"; false when the list does not hold it
    bool removeCallBack(const QString &queue, const QString &number);
    QVector<CallBack> callBacks(const QString &queue) const { return m_queues.value(queue).callBacks; }

    // an "Agent_EV" of one status as given, to every client registered for agent events
    void sendAgentEvent(const QString &queue, const QString &agentLog, const QString &onOff, const QString &code);
    void sendQueueEvent(const QString &queue);

    // how the agent's "AgentLog_REQ" and "AgentPause_REQ" are met from now on: taken, left without
    // any answer, or answered with the given error name and nothing changed
    enum class AgentAnswer { Take, Ignore, Refuse };
    void setAgentAnswer(AgentAnswer answer, const QString &error = QString());

    // Where a call the agent takes ("CallAgent_REQ") goes: the function puts it through to the
    // agent and says whether it could; a call it could not put through stays waiting and the
    // request is refused with "NoResources". Without one the call only leaves its queue.
    using PutThrough = std::function<bool(const QString &queue, const WaitingCall &call)>;
    void setPutThrough(PutThrough putThrough) { m_putThrough = std::move(putThrough); }

private:
    // false when the request is met as setAgentAnswer asked instead
    bool takesAgentRequest(PbxPeerSession *session, const PeerElement &request);

    AgentAnswer m_agentAnswer = AgentAnswer::Take;
    QString m_agentError;
    PutThrough m_putThrough;

    struct Queue
    {
        QString name;
        QString number;
        int capacity = 10;
        bool isPermanent = false;
        int otherAgents = 1;
        bool loggedIn = false;
        bool paused = false;
        QString pauseCode;
        QVector<WaitingCall> waiting;
        QVector<CallBack> callBacks;
    };
    struct Pause
    {
        QString code;
        QString comment;
        bool isPrivate = false;
    };

    void onGetQueues(PbxPeerSession *session, const PeerElement &request);
    void onGetPauseCodes(PbxPeerSession *session, const PeerElement &request);
    void onRegister(PbxPeerSession *session, const PeerElement &request, QSet<PbxPeerSession *> *set);
    void onAgentLog(PbxPeerSession *session, const PeerElement &request);
    void onAgentPause(PbxPeerSession *session, const PeerElement &request);
    void onGetCallsToCallBack(PbxPeerSession *session, const PeerElement &request);
    void onSetCallAsCallBack(PbxPeerSession *session, const PeerElement &request);
    void onCallAgent(PbxPeerSession *session, const PeerElement &request);
    // the queues a request names: one, or all without "Queue"; empty when it names an unknown one
    QStringList targets(const PeerElement &request) const;
    void answer(PbxPeerSession *session, const PeerElement &request, const QString &error = QString());
    int agentsAvailable(const Queue &queue) const;
    QString agentStatus(const Queue &queue) const;
    QString queueStatus(const Queue &queue) const;
    QString callEvent(const Queue &queue, const WaitingCall &call, int position, bool initial, bool exit) const;
    void sendTo(const QSet<PbxPeerSession *> &sessions, const QString &inner);
    void announceAgents(const QStringList &queues);

    PbxPeer *m_peer;
    // by queue number; m_order keeps the order of the list
    QMap<QString, Queue> m_queues;
    QStringList m_order;
    QVector<Pause> m_pauses;
    QSet<PbxPeerSession *> m_agentListeners;
    QSet<PbxPeerSession *> m_queueListeners;
    QSet<PbxPeerSession *> m_callListeners;
    int m_nextCwId = 1;
};
