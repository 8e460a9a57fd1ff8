#include "idlealarm.h"

// Used where the build has no X11 SYNC extension: no alarm ever rings.

struct IdleAlarm::Impl
{
};

IdleAlarm::IdleAlarm(QObject *parent)
    : QObject(parent)
    , d(nullptr)
{
}

IdleAlarm::~IdleAlarm() = default;

bool IdleAlarm::isAvailable()
{
    return false;
}

void IdleAlarm::ringWhenIdleFor(qint64)
{
}

void IdleAlarm::ringWhenIdleBelow(qint64)
{
}

void IdleAlarm::cancel()
{
}
