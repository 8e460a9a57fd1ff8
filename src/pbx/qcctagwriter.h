/*
 * Declares the request builders of one module, whose name the constructor hands to PBXWriter. Each
 * slot takes the request id as its first argument and returns a byte array, so the id has to be
 * taken before the request is built and can then be matched with the answer.
 */
#pragma once
// Requests of the call-centre module "QCC".

#include "pbxwriter.h"

class QccTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    QccTagWriter() : PBXWriter(QStringLiteral("QCC")) {}

public slots:
    QByteArray writeRegisterQueue_REQ(uint cId);
    QByteArray writeRegisterAgent_REQ(uint cId);
    QByteArray writeRegisterQueueCalls_REQ(uint cId);
    QByteArray writeGetPauseCodes_REQ(uint cId);
    QByteArray writeGetQueues_REQ(uint cId);
    QByteArray writeGetCallsToCallBack_REQ(uint cId, const QString &queue, int count, bool descend);
    QByteArray writeSetCallAsCallBack_REQ(uint cId, const QString &number);
    QByteArray writeAgentLog_REQ(uint cId, const QString &state, const QString &queue);
    QByteArray writeAgentPause_REQ(uint cId, const QString &state, const QString &code, const QString &queue);
    QByteArray writeCallMeImmediately(uint cId, const QString &myId, const QString &queue, int cw_id);
    QByteArray writeUnregister_REQ(uint cId);
};
