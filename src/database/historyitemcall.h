#pragma once
// One synchronised call row of the history, as the PBX reader fills it.

#include <QString>

class HistoryItemCall
{
public:
    // HType values
    enum Kind { NoKind = 0, OutCall = 1, InCall = 2, Missed = 3, Recorded = 4, Voice = 5, Conference = 72 };

    int HId = 0;
    QString StartTime;
    int HType = NoKind;
    QString CNumber;
    QString CName;
    QString CClir;
    QString CType;
    QString DialNumber;
    QString DialName;
    QString ColpNumber;
    QString ColpName;
    QString InfoType;
    QString InfoNumber;
    QString InfoName;
    QString InfoClir;
    int DurationTime = 0;
    int Unread = -1;
    int Record = 0;
    int Attempts = 0;
    QString ConfId;
};
