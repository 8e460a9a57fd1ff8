#include "autostart.h"

// Used where the desktop has no autostart facility: the program is never started at login.

bool Autostart::isAvailable()
{
    return false;
}

bool Autostart::exists(const QString &)
{
    return false;
}

bool Autostart::write(const QString &, const QString &, const QStringList &)
{
    return false;
}

bool Autostart::remove(const QString &)
{
    return true;
}

QString Autostart::entryPath(const QString &)
{
    return QString();
}
