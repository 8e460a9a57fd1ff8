#pragma once
// State of a static conference room ("Conference_EV").
// Flag fields hold a fixed word when the PBX sent the element; consumers test for emptiness.

#include <QMetaType>
#include <QString>

struct tStaticConferenceEV
{
    QString conferenceId;
    QString dialing; // calls being set up into the room
    QString bridged; // calls connected in the room
    QString locked;  // flag "Locked"
    QString initial; // flag "Initial"
    // who holds the room's edit lock; empty when nobody does
    QString editLockedId;
    QString editLockedNumber;
    QString editLockedName;
};

Q_DECLARE_METATYPE(tStaticConferenceEV)
