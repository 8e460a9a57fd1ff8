#pragma once
// Measures the longest pause of the GUI thread's event loop: a zero-interval timer notes the time
// between its turns. A loop that keeps turning never pauses for long. The pause is counted by the
// thread's own clock (ownclock.h): a machine that gives the thread no processor for a while does
// not make a pause, a thread that runs or waits for something (a socket, a lock, another thread)
// between two turns does.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "ownclock.h"

class LoopWatch : public QObject
{
public:
    LoopWatch()
    {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_longest = qMax(m_longest, m_clock.restart()); });
        m_timer.start();
    }
    qint64 longestPauseMs() const { return m_longest; }

    // Waits until the loop has turned for windowMs without a pause of pauseMs (work that a
    // window does in slices after its start is over), at most timeoutMs; true when it has.
    static bool waitUntilQuiet(int windowMs = 1000, int pauseMs = 50, int timeoutMs = 60000)
    {
        QElapsedTimer total;
        total.start();
        while (total.elapsed() < timeoutMs) {
            LoopWatch watch;
            QElapsedTimer window;
            window.start();
            while (window.elapsed() < windowMs && watch.longestPauseMs() < pauseMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (watch.longestPauseMs() < pauseMs)
                return true;
        }
        return false;
    }

private:
    QTimer m_timer;
    OwnClock m_clock;
    qint64 m_longest = 0;
};
