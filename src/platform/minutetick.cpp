#include "minutetick.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

MinuteTick::MinuteTick()
    : m_timer(new QTimer(this))
{
    // whole seconds are enough, and let the system put the wake beside others
    m_timer->setTimerType(Qt::VeryCoarseTimer);
    m_timer->setInterval(periodMs);
    connect(m_timer, &QTimer::timeout, this, &MinuteTick::minute);
    m_timer->start();
}

MinuteTick *MinuteTick::ofThisThread()
{
    thread_local QPointer<MinuteTick> tick;
    if (!tick) {
        tick = new MinuteTick;
        QThread *thread = QThread::currentThread();
        if (QCoreApplication *app = QCoreApplication::instance(); app && app->thread() == thread)
            tick->setParent(app);
        else
            // a thread without an event loop any more deletes what was left for later at its end
            connect(thread, &QThread::finished, tick, &QObject::deleteLater, Qt::DirectConnection);
    }
    return tick;
}

int MinuteTick::msToNext() const
{
    const int left = m_timer->remainingTime();
    return left < 1000 ? left + m_timer->interval() : left;
}

void MinuteTick::setInterval(int ms)
{
    m_timer->setInterval(ms);
}

int MinuteTick::interval() const
{
    return m_timer->interval();
}
