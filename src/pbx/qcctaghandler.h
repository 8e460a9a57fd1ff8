/*
 * Turns the module's XML into Qt signals, with readFromPBXReader as the one public way in. The
 * private readers each take one kind of element from the same stream and emit the matching
 * signals; answers to requests go to the request manager instead.
 */
#pragma once
// Reader of the call-centre module "QCC": queue and pause lists, calls to call back, agent,
// queue and queue-call events, and the plain answers.

#include "pbxtaghandler.h"
#include "qcccallevitem.h"

class QccTagHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    // The names are looked up as text through the meta-object, so renaming an enumerator changes
    // which element it matches. The numeric values serve only the switches and the log.
    enum Qcc {
        PauseCodes_ANS, CallsToCallBack_ANS, Queues_ANS, Queue_EV, Agent_EV, CallsToCallBack_EV, CallCallBack_EV,
        Call_EV, Answer, CId, Id, Error, Pause, Call, Queue, AgentsAvailable, CallsAwaiting, Initial, Status,
        AgentLog, AgentPause, OnOff, Code, CR, Number, Exit, CW_Id, Position, Priority, Name, WaitTime, Capacity,
    };
    Q_ENUM(Qcc)

    QccTagHandler(REQ_ANS_Manager *manager, QObject *parent);

public slots:
    void readFromPBXReader(QXmlStreamReader &xml) override;

signals:
    // capacity is -1 when the PBX did not state one.
    void addQueue(QString name, QString number, bool isPermanent, int capacity);
    void addPause(QString comment, QString code, bool isPrivate);
    // an answer with the calls to call back of the queue begins; its calls follow
    void callsToCallBackAnswer(QString queue);
    void addCallToCallBack(QString queue, QString date, QString dateCreated, QString tries, QString number,
                           QString comment, QString nrType);
    // Follows the last addQueue of an answer that held at least one queue.
    void registerToQccStream();
    void recvAgent_EV(QString queue, QString agentLog, QString agentPauseOnOff, QString agentPauseCode);
    // A number missing from the event arrives as -1.
    void recvQueue_EV(QString queue, int agentsAvailable, int callsAwaiting, int capacity);
    void recvCallsToCallBack_EV(QString queue);
    void recvQccCallEv(QccCallEvItem callEv);
    void setCcAvailable();

private:
    int key(const QXmlStreamReader &xml) const;
    void readAnswer(QXmlStreamReader &xml);
    void readPauseCode_ANS(QXmlStreamReader &xml);
    void readQueues_ANS(QXmlStreamReader &xml);
    void readCallsToCallBack_ANS(QXmlStreamReader &xml);
    void readCallsToCallBack_EV(QXmlStreamReader &xml);
    void readAgent_EV(QXmlStreamReader &xml);
    void readAgent_EV_status(QXmlStreamReader &xml);
    void readQueue_EV(QXmlStreamReader &xml);
    void readQueue_EV_status(QXmlStreamReader &xml);
    void readCall_EV(QXmlStreamReader &xml);

    QMetaEnum m_keys;
};
