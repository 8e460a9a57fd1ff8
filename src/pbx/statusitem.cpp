/*
 * Converts the door text by its first two letters, case-sensitively: "Open" gives 2, "Closed" 1,
 * "Alarm" 4, empty text 0, and anything else is logged and becomes DoorNotSet.
 */
#include "statusitem.h"

#include <QDebug>

StatusItem::StatusItem(QObject *parent)
    : QObject(parent)
{
}

void StatusItem::doorStateFromStr(const QString &text)
{
    if (text.isEmpty())
        doorState = 0;
    else if (text.startsWith(QLatin1String("Op")))
        doorState = 2;
    else if (text.startsWith(QLatin1String("Cl")))
        doorState = 1;
    else if (text.startsWith(QLatin1String("Al")))
        doorState = 4;
    else {
        qWarning().noquote() << "StatusItem::doorStateFromStr : value not recognized " + text;
        doorState = DoorNotSet;
    }
}
