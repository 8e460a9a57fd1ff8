#pragma once
// A call parked on a parking place, or leaving it ("ParkedCall_EV" of the "Park" module).

#include <QMetaType>
#include <QString>

struct ParkCallEvItem
{
    bool initial = false;
    bool remove = false; // the call has left the parking place
    QString parking;
    QString space;
    int waitTime = 0;
    QString parkedNumber;
    QString parkedName;
    QString parkerNumber;
    QString parkerName;
};

Q_DECLARE_METATYPE(ParkCallEvItem)
