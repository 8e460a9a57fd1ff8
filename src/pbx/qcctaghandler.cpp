/*
 * Reads the elements of the call-centre module from the XML stream and turns them into signals and
 * into settled requests. readFromPBXReader picks a reader by element name, and that reader loops
 * over the children of its element with the same name-to-number lookup. Lists are signalled entry
 * by entry while they are read; single events are gathered in local variables and signalled after
 * the loop, once XmlChildren::closed has accepted the element. Between calls the class itself
 * keeps nothing but the key table; the call-centre view flag lives in AppGlobals.
 */
#include "qcctaghandler.h"

#include "agentitem.h"
#include "appglobals.h"
#include "req_ans_manager.h"
#include "userinfo.h"
#include "xmlchildren.h"

#include <QDebug>
#include <QXmlStreamReader>

using XmlChildren::toInt;

// The key table comes from the Qcc enumerators, whose spelling therefore has to match the element
// names exactly.
QccTagHandler::QccTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
    , m_keys(QMetaEnum::fromType<Qcc>())
{
    // Needed for a QccCallEvItem to travel through a queued signal connection.
    qRegisterMetaType<QccCallEvItem>("QccCallEvItem");
}

// An element gets a case of its own only if Qcc has an enumerator of the same name; adding a case
// starts there.
int QccTagHandler::key(const QXmlStreamReader &xml) const
{
    return elementKey(m_keys, xml.name());
}

// The stream is shared with the readers called here: each goes on from the element the loop found
// and leaves the position from which nextStart continues.
void QccTagHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    while (XmlChildren::nextStart(xml)) {
        const int value = key(xml);
        qDebug().noquote() << xml.name() << "(" + QString::number(value) + ")";
        switch (value) {
        case PauseCodes_ANS: readPauseCode_ANS(xml); break;
        case CallsToCallBack_ANS: readCallsToCallBack_ANS(xml); break;
        case Queues_ANS: readQueues_ANS(xml); break;
        case Queue_EV:
            readQueue_EV(xml);
            qDebug() << "Queue_EV";
            break;
        case Agent_EV:
            readAgent_EV(xml);
            qDebug() << "Agent_EV";
            break;
        case CallsToCallBack_EV: readCallsToCallBack_EV(xml); break;
        case Call_EV: readCall_EV(xml); break;
        case Answer: readAnswer(xml); break;
        // An id standing outside an "Answer" settles its request at once, with error code 0 and no
        // text.
        case CId: {
            const int cId = xml.readElementText().toInt();
            qDebug() << "QccTagHandler::readFromPBXReader" << "CId" << cId;
            manager()->setREQ_ANS_received(cId, 0);
            break;
        }
        // Only logged: no id has been kept at this level, so no request can be failed by it.
        case Error:
            qDebug() << "QccTagHandler::readFromPBXReader" << "ERROR" << xml.readElementText();
            break;
        default: break;
        }
    }
    logReaderError(xml);
}

// Id and error may come in either order, so the request is settled only after the loop. An error
// text is passed on even when isError stays 0: with "CId" 12 and some other text than
// "NoResources", request 12 is reported as not failed, unless it is an agent login or pause.
void QccTagHandler::readAnswer(QXmlStreamReader &xml)
{
    int cId = 0;
    int isError = 0;
    QString errorText;
    while (XmlChildren::next(xml, QStringLiteral("Answer"))) {
        switch (key(xml)) {
        case CId: cId = xml.readElementText().toInt(); break;
        case Error: {
            // "NoResources" (an agent without queues) is the call centre's one refusal; the
            // PBX's other error texts of this module are notes that do not fail the request
            errorText = xml.readElementText();
            qDebug() << "QccTagHandler::readAnswer" << "Error" << errorText;
            if (errorText == QLatin1String("NoResources")) {
                qDebug() << "QccTagHandler::readAnswer" << "agent without queues";
                isError = 1;
            }
            break;
        }
        default: break;
        }
    }
    // ...except for the agent's own login and pause: whatever the PBX refuses there, the
    // operator's button did not act, and the operator must hear of it
    if (!errorText.isEmpty() && cId > 0 && manager()) {
        const int kind = manager()->kindOf(static_cast<uint>(cId));
        if (kind == static_cast<int>(TypeOfREQ::AgentLog_REQ) || kind == static_cast<int>(TypeOfREQ::AgentPause_REQ))
            isError = 1;
    }
    // When the element did not close properly, the request is left unsettled.
    if (XmlChildren::closed(xml, QStringLiteral("Answer")))
        manager()->setREQ_ANS_received(cId, isError, errorText);
}

// Each pause is signalled as soon as it is read, so the entries before a break in the stream have
// already gone out.
void QccTagHandler::readPauseCode_ANS(QXmlStreamReader &xml)
{
    const char *const step = "QccTagHandler::readPauseCode_ANS";
    while (XmlChildren::next(xml, QStringLiteral("PauseCodes_ANS"))) {
        switch (key(xml)) {
        case CId: qDebug() << step << "CId" << xml.readElementText(); break;
        case Pause: {
            const QXmlStreamAttributes attributes = xml.attributes();
            // The attribute's presence decides; its value is only logged.
            const bool isPrivate = attributes.hasAttribute(QLatin1String("IsPrivate"));
            if (isPrivate)
                qDebug() << step << "IsPrivate" << attributes.value(QLatin1String("IsPrivate"));
            emit addPause(attributes.value(QLatin1String("Comment")).toString(),
                          attributes.value(QLatin1String("Code")).toString(), isPrivate);
            break;
        }
        default: logUnmanaged(step, xml.name()); break;
        }
    }
}

void QccTagHandler::readQueues_ANS(QXmlStreamReader &xml)
{
    const char *const step = "QccTagHandler::readQueues_ANS";
    int queues = 0;
    while (XmlChildren::next(xml, QStringLiteral("Queues_ANS"))) {
        switch (key(xml)) {
        case CId: qDebug() << step << "CId" << xml.readElementText(); break;
        case Queue: {
            const QXmlStreamAttributes attributes = xml.attributes();
            // -1 tells a queue without a stated capacity from one with capacity 0.
            const int capacity = attributes.hasAttribute(QLatin1String("Capacity"))
                                     ? toInt(attributes.value(QLatin1String("Capacity")).toString())
                                     : -1;
            // The first queue proves the call centre is there for this agent. The flag is set
            // before the signal, so the next queues of the answer do not raise it again, and
            // setCcAvailable goes out ahead of that first addQueue.
            if (UserInfo::isCcAgent() && !AppGlobals::isCallCentreView()) {
                qDebug() << step << "call centre available";
                AppGlobals::setCallCentreView(true);
                emit setCcAvailable();
            }
            emit addQueue(attributes.value(QLatin1String("Name")).toString(),
                          attributes.value(QLatin1String("Number")).toString(),
                          attributes.hasAttribute(QLatin1String("IsPermanent")), capacity);
            ++queues;
            break;
        }
        default: logUnmanaged(step, xml.name()); break;
        }
    }
    // Registration for the events is asked for once per answer, after all its queues have been
    // signalled, and not at all for an answer without queues.
    if (queues != 0 && XmlChildren::closed(xml, QStringLiteral("Queues_ANS")))
        emit registerToQccStream();
}

void QccTagHandler::readCallsToCallBack_ANS(QXmlStreamReader &xml)
{
    // The order is that of the arguments of addCallToCallBack after the queue; names, values and
    // the loop's bound of 6 have to change together.
    static const char *const names[] = {"Date", "DateCreated", "Tries", "Number", "Comment", "NrType"};
    // an attribute left out repeats the value of the call before it in the same answer
    QString values[6];
    QString queue;
    while (XmlChildren::next(xml, QStringLiteral("CallsToCallBack_ANS"))) {
        switch (key(xml)) {
        case CId:
        case Id: break;
        case Queue: {
            // the answer lists the whole list of the queue: its start says where the list of an
            // earlier answer ends
            const QString named = xml.readElementText();
            // Announced once per run of the same name: if the queue is named again before further
            // calls, listeners are not told to begin the list anew.
            if (!named.isEmpty() && named != queue)
                emit callsToCallBackAnswer(named);
            queue = named;
            break;
        }
        case Call: {
            const QXmlStreamAttributes attributes = xml.attributes();
            // Only attributes present overwrite a value. After a call with Number 100 and Tries 2,
            // one giving just Tries 3 is signalled with Number 100 and Tries 3.
            for (int i = 0; i < 6; ++i) {
                if (attributes.hasAttribute(QLatin1String(names[i])))
                    values[i] = attributes.value(QLatin1String(names[i])).toString();
            }
            // A call before any queue name is not signalled, yet its attributes are kept for the
            // calls after it.
            if (!queue.isEmpty())
                emit addCallToCallBack(queue, values[0], values[1], values[2], values[3], values[4], values[5]);
            break;
        }
        default: logUnmanaged("QccTagHandler::readCallsToCallBack_ANS", xml.name()); break;
        }
    }
}

// The event tells only which queue's list is concerned, not the calls in it, so just the name is
// handed on.
void QccTagHandler::readCallsToCallBack_EV(QXmlStreamReader &xml)
{
    const char *const step = "QccTagHandler::readCallsToCallBack_EV";
    QString queue;
    while (XmlChildren::next(xml, QStringLiteral("CallsToCallBack_EV"))) {
        switch (key(xml)) {
        case CId: qDebug() << step << "CId" << xml.readElementText(); break;
        case Queue:
            queue = xml.readElementText();
            qDebug() << step << "Queue" << queue;
            break;
        default: logUnmanaged(step, xml.name()); break;
        }
    }
    if (!queue.isEmpty() && XmlChildren::closed(xml, QStringLiteral("CallsToCallBack_EV")))
        emit recvCallsToCallBack_EV(queue);
}

// One event may hold several "Status" elements; each is read into its own AgentItem and signalled
// separately.
void QccTagHandler::readAgent_EV(QXmlStreamReader &xml)
{
    while (XmlChildren::next(xml, QStringLiteral("Agent_EV"))) {
        switch (key(xml)) {
        case Initial: break;
        case Status: readAgent_EV_status(xml); break;
        default: logUnmanaged("QccTagHandler::readAgent_EV", xml.name()); break;
        }
    }
}

void QccTagHandler::readAgent_EV_status(QXmlStreamReader &xml)
{
    AgentItem agent;
    while (XmlChildren::next(xml, QStringLiteral("Status"))) {
        switch (key(xml)) {
        case Queue: agent.queue = xml.readElementText(); break;
        case AgentLog: agent.agentLog = xml.readElementText(); break;
        // The pause state is nested one level deeper. The inner loop is bound to "AgentPause", so
        // the outer one goes on with the rest of "Status" afterwards.
        case AgentPause:
            while (XmlChildren::next(xml, QStringLiteral("AgentPause"))) {
                switch (key(xml)) {
                case OnOff: agent.pauseOnOff = xml.readElementText(); break;
                case Code: agent.pauseCode = xml.readElementText(); break;
                default: logUnmanaged("QccTagHandler::readAgent_EV_AgentPause", xml.name()); break;
                }
            }
            break;
        default: logUnmanaged("QccTagHandler::readAgent_EV_status", xml.name()); break;
        }
    }
    // Without a queue name the state could not be assigned to anything, so it is dropped, as is
    // one whose element did not close.
    if (agent.queue.isEmpty() || !XmlChildren::closed(xml, QStringLiteral("Status")))
        return;
    qDebug() << "Queue stat:" << agent.queue << agent.agentLog << agent.pauseOnOff << agent.pauseCode;
    emit recvAgent_EV(agent.queue, agent.agentLog, agent.pauseOnOff, agent.pauseCode);
}

void QccTagHandler::readQueue_EV(QXmlStreamReader &xml)
{
    while (XmlChildren::next(xml, QStringLiteral("Queue_EV"))) {
        switch (key(xml)) {
        case Initial: break;
        case Status: readQueue_EV_status(xml); break;
        default: logUnmanaged("QccTagHandler::readQueue_EV", xml.name()); break;
        }
    }
}

void QccTagHandler::readQueue_EV_status(QXmlStreamReader &xml)
{
    QString queue;
    // -1 stands for a value the event did not carry, while 0 is a real count. A status with only a
    // queue and "CallsAwaiting" 3 is signalled as -1, 3, -1.
    int agentsAvailable = -1;
    int callsAwaiting = -1;
    int capacity = -1;
    while (XmlChildren::next(xml, QStringLiteral("Status"))) {
        switch (key(xml)) {
        case Queue: queue = xml.readElementText(); break;
        case AgentsAvailable: agentsAvailable = toInt(xml.readElementText()); break;
        case CallsAwaiting: callsAwaiting = toInt(xml.readElementText()); break;
        case Capacity: capacity = toInt(xml.readElementText()); break;
        default: logUnmanaged("QccTagHandler::readQueue_EV_status", xml.name()); break;
        }
    }
    if (queue.isEmpty() || !XmlChildren::closed(xml, QStringLiteral("Status")))
        return;
    qDebug() << "Queue stat:" << queue << agentsAvailable << callsAwaiting;
    emit recvQueue_EV(queue, agentsAvailable, callsAwaiting, capacity);
}

// "Initial" and "Exit" are flags by their mere presence. Unlike the status readers, this one hands
// the call on even when no queue was named, so receivers have to allow for an empty queue.
void QccTagHandler::readCall_EV(QXmlStreamReader &xml)
{
    QccCallEvItem call;
    while (XmlChildren::next(xml, QStringLiteral("Call_EV"))) {
        switch (key(xml)) {
        case Queue: call.queue = xml.readElementText(); break;
        case Number: call.number = xml.readElementText(); break;
        case Name: call.name = xml.readElementText(); break;
        case Initial: call.initial = true; break;
        case Exit: call.exit = true; break;
        case CW_Id: call.cwId = toInt(xml.readElementText()); break;
        case Position: call.position = toInt(xml.readElementText()); break;
        case Priority: call.priority = toInt(xml.readElementText()); break;
        case WaitTime: call.waitTime = toInt(xml.readElementText()); break;
        default: logUnmanaged("QccTagHandler::readCall_EV", xml.name()); break;
        }
    }
    if (XmlChildren::closed(xml, QStringLiteral("Call_EV")))
        emit recvQccCallEv(call);
}
