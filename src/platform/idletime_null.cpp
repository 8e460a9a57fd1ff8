#include "idletime.h"

// Used where the build has no X11 screen-saver extension: the desktop never counts as idle.

bool IdleTime::isAvailable()
{
    return false;
}

quint32 IdleTime::idleMilliseconds()
{
    return 0;
}
