/*
 * Counts a forwarding group as reported once its OnOff text is non-empty, so "Off" counts too.
 */
#include "serviceitem.h"

ServiceItem::ServiceItem(QObject *parent)
    : QObject(parent)
{
}

bool ServiceItem::hasForwarding() const
{
    return !fwdOnOff.isEmpty() || !fwdAllOnOff.isEmpty() || !fwdBusyOnOff.isEmpty() || !fwdNoAnswerOnOff.isEmpty();
}
