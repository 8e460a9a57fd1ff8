#pragma once
// Lets the runs started on the global thread pool before now end, and what they handed to the
// GUI thread run: a run posts its hand-over (a queued call, a future's finish) before the pool
// counts it done, so a call queued once the pool is idle comes behind that hand-over, and a
// zero-timer started from it behind the zero-timers the hand-over started in turn.

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

inline bool passPoolRuns(int timeoutMs = 30000)
{
    if (!QThreadPool::globalInstance()->waitForDone(timeoutMs))
        return false;
    bool passed = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&passed] { QTimer::singleShot(0, [&passed] { passed = true; }); },
        Qt::QueuedConnection);
    return QTest::qWaitFor([&passed] { return passed; }, timeoutMs);
}
