#pragma once
// Lets the program's timers of up to delayMs that were started before now run, and what they
// queued in turn: timers run in the order they fall due, however late the event loop comes to
// them, so a timer of twice that delay started now runs after them (a coarse timer may fall due
// up to 5 % late), and a zero-timer started from it after what they posted.

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

inline bool passTimersOf(int delayMs, int timeoutMs = NtTry::kShortestLimitMs)
{
    bool passed = false;
    QTimer::singleShot(2 * delayMs, Qt::PreciseTimer, [&passed] {
        QTimer::singleShot(0, [&passed] { passed = true; });
    });
    return QTest::qWaitFor([&passed] { return passed; }, timeoutMs);
}

// Lets what was posted to this thread before now run, and the zero-timers it started in turn:
// posted events are delivered in the order they were posted, so a call queued now comes behind
// them, and a zero-timer started from that call behind the zero-timers they started.
inline bool passPostedEvents(int timeoutMs = NtTry::kShortestLimitMs)
{
    bool passed = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&passed] { QTimer::singleShot(0, [&passed] { passed = true; }); },
        Qt::QueuedConnection);
    return QTest::qWaitFor([&passed] { return passed; }, timeoutMs);
}

// passTimersOf for the timers of another thread, the one object lives in: the later timer runs
// there, among that thread's own timers; what that thread posted here before it ran runs before
// this returns.
inline bool passTimersIn(QObject *object, int delayMs, int timeoutMs = NtTry::kShortestLimitMs)
{
    auto passed = std::make_shared<std::atomic<bool>>(false);
    const bool queued = QMetaObject::invokeMethod(
        object,
        [passed, delayMs] {
            QTimer::singleShot(2 * delayMs, Qt::PreciseTimer,
                               [passed] { QTimer::singleShot(0, [passed] { *passed = true; }); });
        },
        Qt::QueuedConnection);
    return queued && QTest::qWaitFor([passed] { return passed->load(); }, timeoutMs) && passPostedEvents(timeoutMs);
}
