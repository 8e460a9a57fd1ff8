#pragma once
// One call of a busy party, offered for joining ("Call" of a "CallList_ANS").

#include <QList>
#include <QMetaType>
#include <QString>

struct tCallFor3PY
{
    QString cr;
    QString callingComment;
    QString callingNumber;
    QString callsState;
};

Q_DECLARE_METATYPE(tCallFor3PY)
Q_DECLARE_METATYPE(QList<tCallFor3PY>)
