#pragma once
// Requests of the "Service" module: registration, do-not-disturb, the invoked account and
// forwarding in the forms of both PBX families.

#include "pbxwriter.h"

class ServiceTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    ServiceTagWriter() : PBXWriter(QStringLiteral("Service")) {}

public slots:
    QByteArray writeRegister_REQ(uint cId);
    QByteArray writeSetDnd_REQ(uint cId, int dndOnOff);
    QByteArray writeAccState_REQ(uint cId, const QString &state, const QString &number, const QString &pass);
    QByteArray writeSetFwdJOQ_REQ(uint cId, int fwdOnOff, const QString &fwdStatus, const QString &fwdType,
                                  const QString &number, int ringCount);
    QByteArray writeSetFwdVUQ_REQ(uint cId, int fwdAllOnOff, const QString &fwdAllNumber, int fwdBusyOnOff,
                                  const QString &fwdBusyNumber, int fwdNoAnswerOnOff,
                                  const QString &fwdNoAnswerNumber, int fwdNoAnswerRingTime);
    QByteArray writeSetFwdVUQ_allOnly_REQ(uint cId, int fwdAllOnOff, const QString &fwdAllNumber);
    QByteArray writeSetFwdVUQ_busyOnly_REQ(uint cId, int fwdBusyOnOff, const QString &fwdBusyNumber);
    QByteArray writeSetFwdVUQ_noAnswerOnly_REQ(uint cId, int fwdNoAnswerOnOff, const QString &fwdNoAnswerNumber,
                                               int fwdNoAnswerRingTime);

private:
    void startSet(uint cId);
    // "OnOff" and "Number" of one forwarding group; the group is left open
    void writeOnOffNumber(const QString &group, int onOff, const QString &number);
};
