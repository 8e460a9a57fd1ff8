#pragma once
// Waits for a condition with the event loop running, asleep between events: it looks at the
// condition after each event that comes (a socket, a timer, a posted call) and every lookMs at
// most for a condition that no event of this thread announces (a table another thread writes).
// A loop that turns without waiting (processEvents with a time limit returns at once when nothing
// is queued) would spend a whole core for as long as the test waits.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

template <typename Condition>
bool waitSleeping(Condition condition, int limitMs, int lookMs)
{
    const QDeadlineTimer deadline(limitMs);
    QTimer look;
    look.start(lookMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
