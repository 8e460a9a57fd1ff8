#pragma once
// One report of the "Service" module: forwarding in both PBX families' forms, the invoked
// account and the lock. Do-not-disturb travels as a signal of its own.

#include <QObject>
#include <QSharedPointer>
#include <QString>

class ServiceItem : public QObject
{
    Q_OBJECT
public:
    explicit ServiceItem(QObject *parent = nullptr);

    // any forwarding group was reported
    bool hasForwarding() const;

    bool isRefresh_EV = false;
    QString fwdOnOff;
    QString fwdStatus;
    QString fwdType;
    int ringCount = 0;
    QString number;
    QString lockOnOff;
    QString accOnOff;
    QString accNumber;
    QString fwdAllOnOff;
    QString fwdBusyOnOff;
    QString fwdNoAnswerOnOff;
    QString fwdAllNumber;
    QString fwdBusyNumber;
    QString fwdNoAnswerNumber;
    int fwdNoAnswerRingTime = 0;
};
