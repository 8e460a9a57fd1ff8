/*
 * Simulates one agent's view of call queues: requests and direct calls change the Queue records,
 * and the changes are sent as XML to three separate sets of listening sessions. The agent's login
 * and pause are stored in the queue itself, not per session, so every connected client sees and
 * changes the same agent. Handlers check a request before changing anything, and the status
 * builders read the records afterwards, so events carry the new values. Queues must be added
 * before requests can act on them. m_order and m_queues have to hold the same numbers, because
 * loops over m_order index the map directly.
 */
#include "peerqcc.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"

#include <algorithm>

namespace {

const QString kModule = QStringLiteral("QCC");

QString element(const QString &name, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}

QString attribute(const QString &name, const QString &value)
{
    // The leading blank lets attributes be strung together right after a tag name, and an omitted
    // one leaves no gap. Escaping covers double quotes too, so a value cannot end its attribute
    // early.
    return QStringLiteral(" %1=\"%2\"").arg(name, value.toHtmlEscaped());
}

} // namespace

PeerQcc::PeerQcc(PbxPeer *peer) : QObject(peer), m_peer(peer)
{
    // Binds a member function to a request name. The inner lambda copies the handler pointer,
    // since it runs long after this helper is gone. The three registrations are bound separately
    // because they also pass the set to join.
    const auto on = [this, peer](const char *request, void (PeerQcc::*handler)(PbxPeerSession *, const PeerElement &)) {
        peer->setHandler(kModule, QLatin1String(request),
                         [this, handler](PbxPeerSession *s, const PeerElement &r) { (this->*handler)(s, r); });
    };
    on("GetQueues_REQ", &PeerQcc::onGetQueues);
    on("GetPauseCodes_REQ", &PeerQcc::onGetPauseCodes);
    on("AgentLog_REQ", &PeerQcc::onAgentLog);
    on("AgentPause_REQ", &PeerQcc::onAgentPause);
    on("GetCallsToCallBack_REQ", &PeerQcc::onGetCallsToCallBack);
    on("SetCallAsCallBack_REQ", &PeerQcc::onSetCallAsCallBack);
    on("CallAgent_REQ", &PeerQcc::onCallAgent);
    peer->setHandler(kModule, QStringLiteral("RegisterAgent_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onRegister(s, r, &m_agentListeners); });
    peer->setHandler(kModule, QStringLiteral("RegisterQueue_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onRegister(s, r, &m_queueListeners); });
    peer->setHandler(kModule, QStringLiteral("RegisterQueueCalls_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onRegister(s, r, &m_callListeners); });
    // The sets hold bare session pointers, so a closed session has to leave all three; otherwise a
    // new session at the same address would receive events it never asked for.
    connect(peer, &PbxPeer::clientDisconnected, this, [this](PbxPeerSession *s) {
        m_agentListeners.remove(s);
        m_queueListeners.remove(s);
        m_callListeners.remove(s);
    });
}

void PeerQcc::addQueue(const QString &name, const QString &number, int capacity, bool isPermanent)
{
    Queue queue;
    queue.name = name;
    queue.number = number;
    queue.capacity = capacity;
    queue.isPermanent = isPermanent;
    // A known number keeps its place in the order, but its record is replaced: login, pause,
    // waiting calls and calls to call back return to their defaults. No event is sent.
    if (!m_queues.contains(number))
        m_order << number;
    m_queues.insert(number, queue);
}

void PeerQcc::addPause(const QString &code, const QString &comment, bool isPrivate)
{
    m_pauses.append({code, comment, isPrivate});
}

void PeerQcc::clearQueues()
{
    // Both containers are cleared together to stay in step. Pause codes, listeners and the call id
    // counter are kept, and clients are not told.
    m_queues.clear();
    m_order.clear();
}

QStringList PeerQcc::queueNumbers() const
{
    return m_order;
}

void PeerQcc::setOtherAgents(const QString &queue, int count)
{
    if (!m_queues.contains(queue))
        return;
    m_queues[queue].otherAgents = count;
    sendQueueEvent(queue);
}

int PeerQcc::addWaitingCall(const QString &queue, const QString &number, const QString &name, int priority,
                            int waitedSeconds)
{
    if (!m_queues.contains(queue))
        return -1;
    Queue &q = m_queues[queue];
    WaitingCall call;
    // The counter is shared by all queues and does not restart, so an id names one call across the
    // whole module.
    call.cwId = m_nextCwId++;
    call.priority = priority;
    call.number = number;
    call.name = name;
    call.since = QDateTime::currentDateTime().addSecs(-waitedSeconds);
    // The call goes to the end whatever its priority, which is just reported. With two calls
    // waiting, the new one gets position 3, the size after the append.
    q.waiting.append(call);
    sendTo(m_callListeners, callEvent(q, call, q.waiting.size(), false, false));
    sendQueueEvent(queue);
    return call.cwId;
}

bool PeerQcc::removeWaitingCall(const QString &queue, int cwId)
{
    if (!m_queues.contains(queue))
        return false;
    Queue &q = m_queues[queue];
    const auto it = std::find_if(q.waiting.begin(), q.waiting.end(),
                                 [cwId](const WaitingCall &c) { return c.cwId == cwId; });
    if (it == q.waiting.end())
        return false;
    // The index is taken before the erase invalidates the iterator. If the second of four calls
    // leaves, leftAt is 1, and the calls now at indexes 1 and 2 are announced with positions 2 and
    // 3. Calls ahead of it keep their place and are not sent again.
    const int leftAt = int(it - q.waiting.begin());
    // Copied because the exit event is built after the call has been erased.
    const WaitingCall gone = *it;
    q.waiting.erase(it);
    QString inner = callEvent(q, gone, -1, false, true);
    // the calls behind it move up one place
    for (int i = leftAt; i < q.waiting.size(); ++i)
        inner += callEvent(q, q.waiting.at(i), i + 1, false, false);
    // The exit and the moves go out as one document, followed by the queue's new count to its own
    // listeners.
    sendTo(m_callListeners, inner);
    sendQueueEvent(queue);
    return true;
}

void PeerQcc::addCallBack(const QString &queue, const CallBack &call)
{
    if (!m_queues.contains(queue))
        return;
    m_queues[queue].callBacks.append(call);
    // The event goes to the agent listeners and carries just the queue's number; a client has to
    // request the list to see the entry.
    sendTo(m_agentListeners, QStringLiteral("<CallsToCallBack_EV>%1</CallsToCallBack_EV>")
                                 .arg(element(QStringLiteral("Queue"), queue)));
}

bool PeerQcc::removeCallBack(const QString &queue, const QString &number)
{
    if (!m_queues.contains(queue))
        return false;
    QVector<CallBack> &calls = m_queues[queue].callBacks;
    const int before = calls.size();
    // Removes every entry with this number, as one number may have been added more than once. The
    // size comparison below tells whether there was any.
    calls.erase(std::remove_if(calls.begin(), calls.end(), [&number](const CallBack &c) { return c.number == number; }),
                calls.end());
    if (calls.size() == before)
        return false;
    sendTo(m_agentListeners, QStringLiteral("<CallsToCallBack_EV>%1</CallsToCallBack_EV>")
                                 .arg(element(QStringLiteral("Queue"), queue)));
    return true;
}

void PeerQcc::sendAgentEvent(const QString &queue, const QString &agentLog, const QString &onOff,
                             const QString &code)
{
    // Nothing is stored and the queue is not looked up, so an event may contradict the records or
    // name an unknown queue.
    QString status = element(QStringLiteral("Queue"), queue);
    // A null string leaves the element out, while an empty but non-null one sends it empty. The
    // code is used only when onOff is given.
    if (!agentLog.isNull())
        status += element(QStringLiteral("AgentLog"), agentLog);
    if (!onOff.isNull()) {
        QString pause = element(QStringLiteral("OnOff"), onOff);
        if (!code.isEmpty())
            pause += element(QStringLiteral("Code"), code);
        status += QStringLiteral("<AgentPause>%1</AgentPause>").arg(pause);
    }
    sendTo(m_agentListeners, QStringLiteral("<Agent_EV><Status>%1</Status></Agent_EV>").arg(status));
}

void PeerQcc::sendQueueEvent(const QString &queue)
{
    // An unknown queue is skipped silently. The status is built from the record at this moment, so
    // callers make their changes first.
    if (m_queues.contains(queue))
        sendTo(m_queueListeners, QStringLiteral("<Queue_EV>%1</Queue_EV>").arg(queueStatus(m_queues.value(queue))));
}

void PeerQcc::onGetQueues(PbxPeerSession *session, const PeerElement &request)
{
    // an agent without a queue is told so, and no list follows
    if (m_order.isEmpty()) {
        answer(session, request, QStringLiteral("NoResources"));
        return;
    }
    QString inner = element(QStringLiteral("CId"), request.value(QStringLiteral("CId")));
    for (const QString &number : qAsConst(m_order)) {
        const Queue &q = m_queues[number];
        inner += QStringLiteral("<Queue%1%2%3%4/>")
                     .arg(attribute(QStringLiteral("Name"), q.name), attribute(QStringLiteral("Number"), q.number),
                          q.isPermanent ? attribute(QStringLiteral("IsPermanent"), QStringLiteral("1")) : QString(),
                          attribute(QStringLiteral("Capacity"), QString::number(q.capacity)));
    }
    // The acknowledgement goes out before the list, and both carry the request's CId so the client
    // can match them.
    answer(session, request);
    m_peer->sendDocument(session, kModule, QStringLiteral("<Queues_ANS>%1</Queues_ANS>").arg(inner));
}

void PeerQcc::onGetPauseCodes(PbxPeerSession *session, const PeerElement &request)
{
    QString inner = element(QStringLiteral("CId"), request.value(QStringLiteral("CId")));
    for (const Pause &p : qAsConst(m_pauses))
        inner += QStringLiteral("<Pause%1%2%3/>")
                     .arg(attribute(QStringLiteral("Code"), p.code), attribute(QStringLiteral("Comment"), p.comment),
                          p.isPrivate ? attribute(QStringLiteral("IsPrivate"), QStringLiteral("1")) : QString());
    answer(session, request);
    m_peer->sendDocument(session, kModule, QStringLiteral("<PauseCodes_ANS>%1</PauseCodes_ANS>").arg(inner));
}

void PeerQcc::onRegister(PbxPeerSession *session, const PeerElement &request, QSet<PbxPeerSession *> *set)
{
    // The session joins before the snapshot is built, and registering twice has no further effect
    // than a new snapshot.
    set->insert(session);
    answer(session, request);
    QString inner;
    // The address of the set tells which registration this is, so callers must pass one of the
    // three members and not a copy.
    if (set == &m_agentListeners) {
        for (const QString &number : qAsConst(m_order))
            inner += agentStatus(m_queues[number]);
        inner = QStringLiteral("<Agent_EV><Initial/>%1</Agent_EV>").arg(inner);
    } else if (set == &m_queueListeners) {
        for (const QString &number : qAsConst(m_order))
            inner += queueStatus(m_queues[number]);
        inner = QStringLiteral("<Queue_EV><Initial/>%1</Queue_EV>").arg(inner);
    } else {
        // Calls are numbered from 1 within each queue, and their events are put side by side
        // without a common wrapper.
        for (const QString &number : qAsConst(m_order)) {
            const Queue &q = m_queues[number];
            for (int i = 0; i < q.waiting.size(); ++i)
                inner += callEvent(q, q.waiting.at(i), i + 1, true, false);
        }
    }
    // With no call waiting in any queue, a client registering for calls gets just the
    // acknowledgement. The other two kinds always send a document, even without queues, because
    // the wrapper is already in the text.
    if (!inner.isEmpty())
        m_peer->sendDocument(session, kModule, inner);
}

QStringList PeerQcc::targets(const PeerElement &request) const
{
    // An empty "Queue" counts as a missing one. The result is also empty when there are no queues
    // at all, and the agent handlers refuse both cases with "BadParameter".
    if (!request.has(QStringLiteral("Queue")) || request.value(QStringLiteral("Queue")).isEmpty())
        return m_order;
    const QString queue = request.value(QStringLiteral("Queue"));
    return m_queues.contains(queue) ? QStringList{queue} : QStringList();
}

void PeerQcc::setAgentAnswer(AgentAnswer answer, const QString &error)
{
    m_agentAnswer = answer;
    m_agentError = error;
}

bool PeerQcc::takesAgentRequest(PbxPeerSession *session, const PeerElement &request)
{
    // The error is sent from here, so a caller that gets false has to return without answering.
    // With Ignore nothing is sent at all.
    if (m_agentAnswer == AgentAnswer::Refuse)
        answer(session, request, m_agentError);
    return m_agentAnswer == AgentAnswer::Take;
}

void PeerQcc::onAgentLog(PbxPeerSession *session, const PeerElement &request)
{
    if (!takesAgentRequest(session, request))
        return;
    const QString state = request.value(QStringLiteral("State"));
    const QStringList queues = targets(request);
    // Checked before the loop, so a bad request leaves every queue untouched.
    if (queues.isEmpty() || (state != QLatin1String("Login") && state != QLatin1String("Logout"))) {
        answer(session, request, QStringLiteral("BadParameter"));
        return;
    }
    for (const QString &number : queues) {
        Queue &q = m_queues[number];
        q.loggedIn = state == QLatin1String("Login");
        // Logging out also ends the pause, so the next login starts unpaused. A login while
        // already logged in leaves a running pause as it is.
        if (!q.loggedIn) {
            q.paused = false;
            q.pauseCode.clear();
        }
    }
    answer(session, request);
    announceAgents(queues);
}

void PeerQcc::onAgentPause(PbxPeerSession *session, const PeerElement &request)
{
    if (!takesAgentRequest(session, request))
        return;
    // Login is required for "Off" as well as for "On". With three queues and a login in two, a
    // request without "Queue" changes those two; a request naming the third is left with an empty
    // list and is refused.
    const QString onOff = request.value(QStringLiteral("OnOff"));
    const QString code = request.value(QStringLiteral("Code"));
    QStringList queues = targets(request);
    // a pause needs a login; for all queues it applies to those the agent is logged in to
    queues.erase(std::remove_if(queues.begin(), queues.end(),
                                [this](const QString &n) { return !m_queues.value(n).loggedIn; }),
                 queues.end());
    // A pause without a code is allowed, but a given code must have been added with addPause, even
    // when the request switches the pause off.
    const bool knownCode = code.isEmpty() || std::any_of(m_pauses.cbegin(), m_pauses.cend(),
                                                         [&code](const Pause &p) { return p.code == code; });
    if (queues.isEmpty() || !knownCode || (onOff != QLatin1String("On") && onOff != QLatin1String("Off"))) {
        answer(session, request, QStringLiteral("BadParameter"));
        return;
    }
    for (const QString &number : qAsConst(queues)) {
        Queue &q = m_queues[number];
        q.paused = onOff == QLatin1String("On");
        // The code is dropped when the pause ends, so pauseCode is empty for a queue that is not
        // paused.
        q.pauseCode = q.paused ? code : QString();
    }
    answer(session, request);
    announceAgents(queues);
}

void PeerQcc::announceAgents(const QStringList &queues)
{
    QString statuses;
    for (const QString &number : queues)
        statuses += agentStatus(m_queues[number]);
    // The agent listeners get one event with a status for each queue, while the queue listeners
    // get a separate event per queue. The second is needed because a login or pause changes
    // AgentsAvailable.
    sendTo(m_agentListeners, QStringLiteral("<Agent_EV>%1</Agent_EV>").arg(statuses));
    for (const QString &number : queues)
        sendQueueEvent(number);
}

void PeerQcc::onGetCallsToCallBack(PbxPeerSession *session, const PeerElement &request)
{
    const QString queue = request.value(QStringLiteral("Queue"));
    if (!m_queues.contains(queue)) {
        answer(session, request, QStringLiteral("BadParameter"));
        return;
    }
    // Sorting and cutting work on a copy, so the stored list keeps the order in which calls were
    // added.
    QVector<CallBack> calls = m_queues.value(queue).callBacks;
    const bool descending = request.value(QStringLiteral("OrderBy")) == QLatin1String("Desc");
    // Dates are compared as text, so the order is chronological only if their format sorts that
    // way. Equal dates keep the order they were added in, in both directions. Any OrderBy other
    // than "Desc" sorts ascending.
    std::stable_sort(calls.begin(), calls.end(), [descending](const CallBack &a, const CallBack &b) {
        return descending ? a.date > b.date : a.date < b.date;
    });
    // A missing or unreadable Count becomes 0, which means no limit. The cut follows the sort, so
    // Count 2 with "Desc" returns the two latest dates by text order.
    const int count = request.value(QStringLiteral("Count")).toInt();
    if (count > 0 && calls.size() > count)
        calls.resize(count);
    QString inner = element(QStringLiteral("CId"), request.value(QStringLiteral("CId"))) +
                    element(QStringLiteral("Queue"), queue);
    for (const CallBack &c : qAsConst(calls))
        inner += QStringLiteral("<Call%1%2%3%4%5%6/>")
                     .arg(attribute(QStringLiteral("Date"), c.date),
                          attribute(QStringLiteral("DateCreated"), c.dateCreated),
                          attribute(QStringLiteral("Tries"), QString::number(c.tries)),
                          attribute(QStringLiteral("Number"), c.number), attribute(QStringLiteral("Comment"), c.comment),
                          attribute(QStringLiteral("NrType"), c.nrType));
    answer(session, request);
    m_peer->sendDocument(session, kModule, QStringLiteral("<CallsToCallBack_ANS>%1</CallsToCallBack_ANS>").arg(inner));
}

void PeerQcc::onSetCallAsCallBack(PbxPeerSession *session, const PeerElement &request)
{
    const QString number = request.value(QStringLiteral("Number"));
    // Queues that lost an entry are collected first, so the acknowledgement precedes the events
    // and an unaffected queue is not announced. A number found nowhere is still acknowledged,
    // without any event.
    QStringList changed;
    for (const QString &queue : qAsConst(m_order)) {
        QVector<CallBack> &calls = m_queues[queue].callBacks;
        const int before = calls.size();
        calls.erase(std::remove_if(calls.begin(), calls.end(), [&number](const CallBack &c) { return c.number == number; }),
                    calls.end());
        if (calls.size() != before)
            changed << queue;
    }
    answer(session, request);
    for (const QString &queue : qAsConst(changed))
        sendTo(m_agentListeners, QStringLiteral("<CallsToCallBack_EV>%1</CallsToCallBack_EV>")
                                     .arg(element(QStringLiteral("Queue"), queue)));
}

void PeerQcc::onCallAgent(PbxPeerSession *session, const PeerElement &request)
{
    const QString queue = request.value(QStringLiteral("Queue"));
    bool isNumber = false;
    const int cwId = request.value(QStringLiteral("CW_Id")).toInt(&isNumber);
    // This local copy keeps the iterator valid even if the put-through function changes the queue.
    // An unknown queue gives an empty list and so ends in "BadParameter".
    const QVector<WaitingCall> waiting = m_queues.value(queue).waiting;
    const auto call = std::find_if(waiting.cbegin(), waiting.cend(), [cwId](const WaitingCall &c) { return c.cwId == cwId; });
    if (request.value(QStringLiteral("Id")).isEmpty() || !isNumber || call == waiting.cend()) {
        answer(session, request, QStringLiteral("BadParameter"));
        return;
    }
    // Runs before the call is removed, so a failure leaves the queue and its positions unchanged
    // and no event is sent.
    if (m_putThrough && !m_putThrough(queue, *call)) {
        answer(session, request, QStringLiteral("NoResources"));
        return;
    }
    // Listeners hear of the exit before the requesting client gets its answer, unlike in the login
    // and pause handlers, which answer first.
    removeWaitingCall(queue, cwId);
    answer(session, request);
}

void PeerQcc::answer(PbxPeerSession *session, const PeerElement &request, const QString &error)
{
    // Repeats the request's CId in the reply; the default null error stands for success.
    m_peer->sendAnswer(session, kModule, request.value(QStringLiteral("CId")), error);
}

int PeerQcc::agentsAvailable(const Queue &queue) const
{
    // With one other agent the count is 2 while this agent is logged in and 1 once paused or
    // logged out.
    return queue.otherAgents + ((queue.loggedIn && !queue.paused) ? 1 : 0);
}

QString PeerQcc::agentStatus(const Queue &queue) const
{
    QString pause = element(QStringLiteral("OnOff"), queue.paused ? QStringLiteral("On") : QStringLiteral("Off"));
    // The code is sent only during a pause that has one; a pause without a code shows "On" alone.
    if (queue.paused && !queue.pauseCode.isEmpty())
        pause += element(QStringLiteral("Code"), queue.pauseCode);
    return QStringLiteral("<Status>%1%2<AgentPause>%3</AgentPause></Status>")
        .arg(element(QStringLiteral("Queue"), queue.number),
             element(QStringLiteral("AgentLog"), queue.loggedIn ? QStringLiteral("Login") : QStringLiteral("Logout")),
             pause);
}

QString PeerQcc::queueStatus(const Queue &queue) const
{
    return QStringLiteral("<Status>%1%2%3%4</Status>")
        .arg(element(QStringLiteral("Queue"), queue.number),
             element(QStringLiteral("AgentsAvailable"), QString::number(agentsAvailable(queue))),
             element(QStringLiteral("CallsAwaiting"), QString::number(queue.waiting.size())),
             element(QStringLiteral("Capacity"), QString::number(queue.capacity)));
}

QString PeerQcc::callEvent(const Queue &queue, const WaitingCall &call, int position, bool initial, bool exit) const
{
    QString inner = element(QStringLiteral("Queue"), queue.number);
    if (initial)
        inner += QStringLiteral("<Initial/>");
    if (exit)
        inner += QStringLiteral("<Exit/>");
    inner += element(QStringLiteral("CW_Id"), QString::number(call.cwId));
    // An exit carries just the queue and the call's id, so the position passed with it, -1, is
    // never shown.
    if (!exit) {
        inner += element(QStringLiteral("Position"), QString::number(position)) +
                 element(QStringLiteral("Priority"), QString::number(call.priority)) +
                 element(QStringLiteral("Number"), call.number) + element(QStringLiteral("Name"), call.name) +
                 element(QStringLiteral("WaitTime"),
                         QString::number(qMax<qint64>(0, call.since.secsTo(QDateTime::currentDateTime()))));
    }
    return QStringLiteral("<Call_EV>%1</Call_EV>").arg(inner);
}

void PeerQcc::sendTo(const QSet<PbxPeerSession *> &sessions, const QString &inner)
{
    // Going through the peer's own sessions means a pointer in the set is used only while the peer
    // still lists it.
    for (PbxPeerSession *session : m_peer->sessions()) {
        if (sessions.contains(session))
            m_peer->sendDocument(session, kModule, inner);
    }
}
