#include "idletimechecker.h"

#include "idlealarm.h"
#include "idletime.h"

#include <QDebug>
#include <QTimer>

IdleTimeChecker::IdleTimeChecker(QObject *parent)
    : QObject(parent), timer(new QTimer(this)), alarm(new IdleAlarm(this)), idleSource(&IdleTime::idleMilliseconds)
{
    qDebug() << "IdleTimeChecker : constructor";
    connect(timer, &QTimer::timeout, this, &IdleTimeChecker::check);
    connect(alarm, &IdleAlarm::rang, this, [this] {
        ringing = true;
        check();
    });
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
    desktopSource = false;
    alarm->cancel();
}

bool IdleTimeChecker::isPolling() const
{
    return running;
}

void IdleTimeChecker::setSecondsTillBRB(int value)
{
    alarm->cancel();
    if (value == 0) {
        running = false;
        timer->stop();
        return;
    }
    running = true;
    threshold = value * 10;
    // a wait planned for the old threshold may be too long for the new one
    timer->start(pollMs);
}

void IdleTimeChecker::check()
{
    const bool rang = ringing;
    ringing = false;
    const quint32 idleMs = idleSource();
    const quint32 tenths = idleMs / 100;
    bool changed = false;
    if (tenths > quint32(qMax(threshold, 0))) {
        if (!away) {
            away = changed = true;
            emit setBRB(true);
        }
    } else if (away) {
        away = false;
        changed = true;
        emit setBRB(false);
    }
    // An alarm rings when the idle time has crossed the threshold. One that finds nothing
    // changed saw input come right after its ring, or disagrees with the idle time; set anew at
    // once it might ring again at once, so the next look is a poll.
    planNextPoll(idleMs, !(rang && !changed));
}

// Polling at the full rate all day would wake the program ten times a second for nothing: while
// the user is present, nothing can change before the idle time reaches the threshold (it grows no
// faster than the clock, and input only resets it). Away, the return is looked for once a second.
// Where the desktop has alarms, it wakes the program only when the idle time crosses the
// threshold: away, and back at the first input.
void IdleTimeChecker::planNextPoll(quint32 idleMs, bool alarmAllowed)
{
    if (!running)
        return; // switched off: a poll by hand does not switch it on
    const qint64 awayAtMs = (qint64(qMax(threshold, 0)) + 1) * 100;
    if (alarmAllowed && desktopSource && IdleTime::isAvailable() && IdleAlarm::isAvailable()) {
        timer->stop();
        if (away)
            alarm->ringWhenIdleBelow(awayAtMs);
        else
            alarm->ringWhenIdleFor(awayAtMs);
        return;
    }
    int wait = awayPollMs;
    // A coarse timer may share its wake-up with the program's other timers (the second
    // checker's among them); only the poll that is to find the threshold crossed must come on time.
    Qt::TimerType type = Qt::CoarseTimer;
    if (!away) {
        wait = int(qBound(qint64(pollMs), awayAtMs - qint64(idleMs), qint64(longestWaitMs)));
        if (wait < longestWaitMs)
            type = Qt::PreciseTimer;
    }
    if (timer->isActive() && timer->interval() == wait && timer->timerType() == type)
        return;
    timer->stop();
    timer->setTimerType(type);
    timer->start(wait);
}
