/*
 * Builds the call-centre requests, each as a complete document returned as bytes. Requests with
 * nothing but an id, or with one value, come from a single helper of the base class. The others
 * open a document with startRequestDocument, write their values in order and close it with
 * finishDocument, which has to come last because the request element stays open until then.
 */
#include "qcctagwriter.h"

#include <QXmlStreamWriter>

QByteArray QccTagWriter::writeRegisterQueue_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("RegisterQueue_REQ"), cId);
}

QByteArray QccTagWriter::writeRegisterAgent_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("RegisterAgent_REQ"), cId);
}

QByteArray QccTagWriter::writeRegisterQueueCalls_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("RegisterQueueCalls_REQ"), cId);
}

QByteArray QccTagWriter::writeGetPauseCodes_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("GetPauseCodes_REQ"), cId);
}

QByteArray QccTagWriter::writeGetQueues_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("GetQueues_REQ"), cId);
}

QByteArray QccTagWriter::writeUnregister_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("Unregister_REQ"), cId);
}

QByteArray QccTagWriter::writeGetCallsToCallBack_REQ(uint cId, const QString &queue, int count, bool descend)
{
    startRequestDocument(QStringLiteral("GetCallsToCallBack_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Queue"), queue);
    // A count of 0 or less leaves the element out, so the request names no limit.
    if (count > 0)
        xml().writeTextElement(QStringLiteral("Count"), QString::number(count));
    xml().writeTextElement(QStringLiteral("OrderBy"), descend ? QStringLiteral("Desc") : QStringLiteral("Asc"));
    return finishDocument();
}

QByteArray QccTagWriter::writeSetCallAsCallBack_REQ(uint cId, const QString &number)
{
    return writeOneValueRequest(QStringLiteral("SetCallAsCallBack_REQ"), cId, QStringLiteral("Number"), number);
}

// With an empty queue the request carries the state alone, without a "Queue" element.
QByteArray QccTagWriter::writeAgentLog_REQ(uint cId, const QString &state, const QString &queue)
{
    startRequestDocument(QStringLiteral("AgentLog_REQ"), cId);
    xml().writeTextElement(QStringLiteral("State"), state);
    writeTextIfNotEmpty(QStringLiteral("Queue"), queue);
    return finishDocument();
}

// Code and queue are left out independently of each other when empty; the state is written in any
// case.
QByteArray QccTagWriter::writeAgentPause_REQ(uint cId, const QString &state, const QString &code, const QString &queue)
{
    startRequestDocument(QStringLiteral("AgentPause_REQ"), cId);
    xml().writeTextElement(QStringLiteral("OnOff"), state);
    writeTextIfNotEmpty(QStringLiteral("Code"), code);
    writeTextIfNotEmpty(QStringLiteral("Queue"), queue);
    return finishDocument();
}

// The element is named "CallAgent_REQ", unlike the method. All three values are written even when
// empty or 0.
QByteArray QccTagWriter::writeCallMeImmediately(uint cId, const QString &myId, const QString &queue, int cw_id)
{
    startRequestDocument(QStringLiteral("CallAgent_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Id"), myId);
    xml().writeTextElement(QStringLiteral("Queue"), queue);
    xml().writeTextElement(QStringLiteral("CW_Id"), QString::number(cw_id));
    return finishDocument();
}
