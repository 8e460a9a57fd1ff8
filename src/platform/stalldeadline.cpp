/*
 * Wraps a single-shot timer that measures its own lateness before it emits passed. Overdue through
 * a standstill, it waits one more full interval; otherwise, or when that was already granted,
 * passed goes out.
 */
#include "stalldeadline.h"

#include "stallcheck.h"

#include <QDebug>
#include <QTimer>

StallDeadline::StallDeadline(const char *name, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &StallDeadline::onTimeout);
}

void StallDeadline::setInterval(int ms)
{
    m_timer->setInterval(ms);
}

int StallDeadline::interval() const
{
    return m_timer->interval();
}

void StallDeadline::setTimerType(Qt::TimerType type)
{
    m_timer->setTimerType(type);
}

bool StallDeadline::isActive() const
{
    return m_timer->isActive();
}

void StallDeadline::start()
{
    // Only a start from outside renews the second chance; onTimeout calls arm directly, or
    // repeated standstills could put passed off without end.
    m_stallForgiven = false;
    arm();
}

void StallDeadline::start(int ms)
{
    m_timer->setInterval(ms);
    start();
}

void StallDeadline::arm()
{
    m_since.start();
    m_timer->start();
}

void StallDeadline::stop()
{
    m_timer->stop();
}

void StallDeadline::onTimeout()
{
    const qint64 late = m_since.isValid() ? m_since.elapsed() - m_timer->interval() : 0;
    // At 30000 ms the threshold is 3000: a timeout after 33500 is forgiven, one after 31000 is
    // not.
    if (!m_stallForgiven && StallCheck::stoodStill(late, m_timer->interval())) {
        qWarning() << "StallDeadline::onTimeout the thread stood still" << late << "ms past the deadline of" << m_name
                   << "- waiting once more for the answer";
        m_stallForgiven = true;
        arm();
        return;
    }
    emit passed();
}
