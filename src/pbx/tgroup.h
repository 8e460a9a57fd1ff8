#pragma once
// One group event ("Group_EV") of the "Calls" module.

#include <QMetaType>
#include <QString>

struct tGROUP
{
    QString srcId;
    QString dstId;
    QString groupId;
    QString userId;
    QString state;
    QString type;
};

Q_DECLARE_METATYPE(tGROUP)
