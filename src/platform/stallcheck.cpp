/*
 * Keeps a time limit over a wait made of short slices. nextSliceMs gives the length of the next
 * one, and looked, called after each look, leaves the mark by which a standstill is recognised.
 */
#include "stallcheck.h"

#include <QDebug>

namespace StallCheck {

namespace {
qint64 msBetween(AnswerClock::Clock::time_point from, AnswerClock::Clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}
} // namespace

AnswerClock::AnswerClock(int timeoutMs, int sliceMs, const char *what)
    : m_timeoutMs(timeoutMs)
    , m_sliceMs(sliceMs)
    , m_what(what)
{
}

int AnswerClock::nextSliceMs()
{
    if (m_timeoutMs < 0)
        return m_sliceMs;
    const Clock::time_point now = Clock::now();
    qint64 spent = msBetween(m_start, now);
    // With slices of 1000 ms, a gap above 250 ms since the last look counts as a standstill. It is
    // forgiven once per clock.
    if (spent >= m_timeoutMs && !m_stallForgiven && stoodStill(msBetween(m_lookedAt, now), m_sliceMs)) {
        qWarning() << "AnswerClock::nextSliceMs the thread stood still" << msBetween(m_lookedAt, now)
                   << "ms past the time limit of" << m_what << "- waiting once more for it";
        m_stallForgiven = true;
        m_start = now;
        spent = 0;
    }
    if (spent >= m_timeoutMs)
        return -1;
    // With 100 ms left, a 250 ms slice is cut to 100.
    return int(std::min<qint64>(m_sliceMs, m_timeoutMs - spent));
}

AnswerClock::Clock::time_point AnswerClock::deadline() const
{
    return m_timeoutMs < 0 ? Clock::time_point::max() : m_start + std::chrono::milliseconds(m_timeoutMs);
}

} // namespace StallCheck
