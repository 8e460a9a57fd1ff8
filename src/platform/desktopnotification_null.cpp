#include "desktopnotification.h"

bool DesktopNotification::show(const QString &, const QString &, const QString &, int)
{
    return false;
}
