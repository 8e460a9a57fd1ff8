#pragma once
// A deadline stands for the other side's silence while this thread listens. A thread that stood
// still (a busy machine, a wait for another thread) finds its deadline passed beside the answer
// that came meanwhile and is still to be read; such a deadline is set once more, and the other side
// is judged silent only when it passes again. StallDeadline keeps such a deadline for a thread with
// an event loop; AnswerClock for one that waits in blocking calls.

#include <QtGlobal>

#include <algorithm>
#include <chrono>

namespace StallCheck {

// Whether a wait of waitMs that came back lateMs late says that its thread stood still: later than
// a quarter of a second, or than a tenth of the wait when that is longer.
inline bool stoodStill(qint64 lateMs, qint64 waitMs)
{
    return lateMs > std::max<qint64>(250, waitMs / 10);
}

// The time limit of an answer, counted while the thread listens for it in waits of a slice at
// most. A thread that stood still between two looks at the other side finds the limit passed
// beside an answer that came meanwhile and is still to be read: the limit is then set once more.
class AnswerClock
{
public:
    using Clock = std::chrono::steady_clock;

    // timeoutMs < 0: no limit; sliceMs: the longest wait between two looks; what: for the log line
    AnswerClock(int timeoutMs, int sliceMs, const char *what);

    // the wait before the next look, a slice at most; -1 once the limit passed
    int nextSliceMs();
    // the other side was looked at, or what it gave handled
    void looked() { m_lookedAt = Clock::now(); }
    Clock::time_point deadline() const;

private:
    const int m_timeoutMs;
    const int m_sliceMs;
    const char *m_what;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lookedAt = m_start;
    bool m_stallForgiven = false;
};

} // namespace StallCheck
