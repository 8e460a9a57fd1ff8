/*
 * Pairs a single-shot QTimer with an elapsed-time clock, so that a timeout can be measured for
 * lateness and either waited out once more or reported through passed().
 */
#include "linkdeadline.h"

#include "stallcheck.h"

#include <QDebug>
#include <QTimer>

LinkDeadline::LinkDeadline(const char *name, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &LinkDeadline::onTimeout);
}

void LinkDeadline::setInterval(int ms)
{
    m_timer->setInterval(ms);
}

int LinkDeadline::interval() const
{
    return m_timer->interval();
}

bool LinkDeadline::isActive() const
{
    return m_timer->isActive();
}

void LinkDeadline::start()
{
    m_stallForgiven = false;
    arm();
}

void LinkDeadline::start(int ms)
{
    m_timer->setInterval(ms);
    start();
}

void LinkDeadline::arm()
{
    m_since.start();
    m_timer->start();
}

void LinkDeadline::stop()
{
    m_timer->stop();
}

void LinkDeadline::onTimeout()
{
    // With an interval of 6000, a timeout handled after 6020 ms is 20 late, and one handled after
    // 15000 ms is 9000 late.
    const qint64 late = m_since.isValid() ? m_since.elapsed() - m_timer->interval() : 0;
    if (!m_stallForgiven && StallCheck::stoodStill(late, m_timer->interval())) {
        qWarning() << "LinkDeadline::onTimeout the Connection Thread stood still" << late << "ms past the deadline of"
                   << m_name << "- waiting once more for the PBX's answer";
        m_stallForgiven = true;
        // arm() and not start(), which would clear m_stallForgiven and let stalls be forgiven
        // without end.
        arm();
        return;
    }
    emit passed();
}
