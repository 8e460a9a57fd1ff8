#include "idletimechecker.h"

#include "idletime.h"

#include <QDebug>
#include <QTimer>

IdleTimeChecker::IdleTimeChecker(QObject *parent)
    : QObject(parent), timer(new QTimer(this)), idleSource(&IdleTime::idleMilliseconds)
{
    qDebug() << "IdleTimeChecker : constructor";
    connect(timer, &QTimer::timeout, this, &IdleTimeChecker::check);
    // the first poll on time; planNextPoll chooses the timer's type from then on
    timer->setTimerType(Qt::PreciseTimer);
    timer->start(pollMs);
}

IdleTimeChecker::~IdleTimeChecker()
{
    timer->stop();
}

void IdleTimeChecker::setIdleSource(IdleSource source)
{
    idleSource = std::move(source);
}

bool IdleTimeChecker::isPolling() const
{
    return timer->isActive();
}

void IdleTimeChecker::setSecondsTillBRB(int value)
{
    if (value == 0) {
        timer->stop();
        return;
    }
    threshold = value * 10;
    // a wait planned for the old threshold may be too long for the new one
    timer->start(pollMs);
}

void IdleTimeChecker::check()
{
    const quint32 idleMs = idleSource();
    const quint32 tenths = idleMs / 100;
    if (tenths > quint32(qMax(threshold, 0))) {
        if (!away) {
            away = true;
            emit setBRB(true);
        }
    } else if (away) {
        away = false;
        emit setBRB(false);
    }
    planNextPoll(idleMs);
}

// Polling at the full rate all day would wake the program ten times a second for nothing: while
// the user is present, nothing can change before the idle time reaches the threshold (it grows no
// faster than the clock, and input only resets it). Away, the return is looked for once a second.
void IdleTimeChecker::planNextPoll(quint32 idleMs)
{
    if (!timer->isActive())
        return; // switched off: a poll by hand does not switch it on
    int wait = awayPollMs;
    // A coarse timer may share its wake-up with the program's other timers (the second
    // checker's among them); only the poll that is to find the threshold crossed must come on time.
    Qt::TimerType type = Qt::CoarseTimer;
    if (!away) {
        const qint64 awayAtMs = (qint64(qMax(threshold, 0)) + 1) * 100;
        wait = int(qBound(qint64(pollMs), awayAtMs - qint64(idleMs), qint64(longestWaitMs)));
        if (wait < longestWaitMs)
            type = Qt::PreciseTimer;
    }
    if (timer->interval() == wait && timer->timerType() == type)
        return;
    timer->stop();
    timer->setTimerType(type);
    timer->start(wait);
}
