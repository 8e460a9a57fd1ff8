#pragma once
// Lets the runs started on the global thread pool before now end, and what they handed to the
// GUI thread run: a run posts its hand-over (a queued call, a future's finish) before the pool
// counts it done, so what the pool's end lets through (see passPostedEvents) comes behind it.

#include "timerpass.h"

#include <QThreadPool>

inline bool passPoolRuns(int timeoutMs = 30000)
{
    return QThreadPool::globalInstance()->waitForDone(timeoutMs) && passPostedEvents(timeoutMs);
}
