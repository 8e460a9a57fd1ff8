/*
 * Turns six waits into signals: plain QTimers pace the probes, reconnects and repeated greetings,
 * and StallDeadlines watch for answers. For a probe, the link marks it outstanding, sends it and
 * calls awaitProbeAnswer(); frames that arrive meanwhile extend the deadline, and forgetProbe()
 * ends the wait. Probing then resumes only through startProbing().
 */
#include "linkschedule.h"
#include "stalldeadline.h"

#include <QTimer>

LinkSchedule::LinkSchedule(QObject *parent)
    : QObject(parent)
    , m_probeTimer(new QTimer(this))
    , m_reconnectTimer(new QTimer(this))
    , m_greetingDeadline(new StallDeadline("the greeting's answer", this))
    , m_loginDeadline(new StallDeadline("the login's answer", this))
    , m_greetingRetryTimer(new QTimer(this))
    , m_probeDeadline(new StallDeadline("the watchdog's answer", this))
{
    setIntervals(Intervals());
    // The three QTimers are not made single-shot, so each keeps firing at its interval until it is
    // stopped.
    connect(m_probeTimer, &QTimer::timeout, this, &LinkSchedule::probeDue);
    connect(m_probeDeadline, &StallDeadline::passed, this, &LinkSchedule::probeUnanswered);
    connect(m_reconnectTimer, &QTimer::timeout, this, &LinkSchedule::nextAttemptDue);
    connect(m_greetingDeadline, &StallDeadline::passed, this, &LinkSchedule::greetingUnanswered);
    connect(m_loginDeadline, &StallDeadline::passed, this, &LinkSchedule::loginUnanswered);
    connect(m_greetingRetryTimer, &QTimer::timeout, this, &LinkSchedule::greetingRetryDue);
}

void LinkSchedule::setIntervals(const Intervals &intervals)
{
    // connectWait, secureHandshake and unreadableLongest drive no timer here; they are only handed
    // out through intervals().
    m_intervals = intervals;
    m_probeTimer->setInterval(intervals.wdTest);
    m_reconnectTimer->setInterval(intervals.reconnect);
    m_greetingDeadline->setInterval(intervals.noAnswer);
    m_loginDeadline->setInterval(intervals.login);
    m_greetingRetryTimer->setInterval(intervals.greetingRetry);
    m_probeDeadline->setInterval(intervals.wdOk);
}

void LinkSchedule::stopAttemptWaits()
{
    m_reconnectTimer->stop();
    m_greetingDeadline->stop();
    m_loginDeadline->stop();
}

void LinkSchedule::waitBeforeNextAttempt(int ms)
{
    m_reconnectTimer->start(ms);
}

bool LinkSchedule::nextAttemptWaits(int ms) const
{
    // start(ms) also replaces the timer's interval, so after waitBeforeNextAttempt(16000) this is
    // true for 16000 and false for 8000.
    return m_reconnectTimer->isActive() && m_reconnectTimer->interval() == ms;
}

void LinkSchedule::awaitGreetingAnswer()
{
    m_greetingDeadline->start(m_intervals.noAnswer);
}

void LinkSchedule::stopGreetingAnswerWait()
{
    m_greetingDeadline->stop();
}

void LinkSchedule::awaitLoginAnswer()
{
    m_loginDeadline->start(m_intervals.login);
}

void LinkSchedule::stopLoginAnswerWait()
{
    m_loginDeadline->stop();
}

void LinkSchedule::retryGreetingLater()
{
    m_greetingRetryTimer->start(m_intervals.greetingRetry);
}

void LinkSchedule::stopGreetingRetry()
{
    m_greetingRetryTimer->stop();
}

void LinkSchedule::startProbing()
{
    m_probeTimer->start(m_intervals.wdTest);
}

void LinkSchedule::stopProbing()
{
    m_probeTimer->stop();
}

void LinkSchedule::awaitProbeAnswer()
{
    // Stopped so that no second probe falls due while the first is unanswered.
    m_probeTimer->stop();
    m_probeDeadline->start(m_intervals.wdOk);
}

void LinkSchedule::forgetProbe()
{
    m_probeDeadline->stop();
    m_probeOutstanding = false;
}

void LinkSchedule::stopProbeDeadline()
{
    // The probe stays marked as outstanding, so the next frameRead() starts the deadline again;
    // forgetProbe() is the call that ends the wait for good.
    m_probeDeadline->stop();
}

void LinkSchedule::frameRead()
{
    // With wdOk at 5000, a frame read 3000 ms after the probe moves the deadline to 8000 ms after
    // it. Without the check, frames would start a deadline when no probe was sent.
    if (m_probeOutstanding)
        m_probeDeadline->start(m_intervals.wdOk);
}

void LinkSchedule::stopAll()
{
    m_probeTimer->stop();
    stopAttemptWaits();
    m_greetingRetryTimer->stop();
    forgetProbe();
}

void LinkSchedule::cutOff(QObject *listener, bool stop)
{
    // Cuts this object's signals to the listener; the timers' own connections to this object
    // remain.
    disconnect(listener);
    for (QTimer *timer : {m_probeTimer, m_reconnectTimer, m_greetingRetryTimer}) {
        // A QTimer can only be stopped from its own thread, so a caller in another thread passes
        // false and the timers run on unheard.
        if (stop)
            timer->stop();
    }
    for (StallDeadline *deadline : {m_greetingDeadline, m_loginDeadline, m_probeDeadline}) {
        if (stop)
            deadline->stop();
    }
}
