#pragma once
// When the link acts next: the wait before the next attempt, the deadlines for the PBX's answers
// (the greeting's, the login's, the watchdog probe's), the repeated greeting after a refused
// login, and the watchdog's probing of a session. Holds the timers and their intervals only: the
// link decides what a passed deadline means and says so.
//
// Lives with the link in the Connection Thread (a child of it); its timers are stopped there.

#include <QObject>

class QTimer;
class StallDeadline;

class LinkSchedule : public QObject
{
    Q_OBJECT
public:
    struct Intervals
    {
        int wdTest = 5000;
        int wdOk = 5000;
        int reconnect = 8000;
        int noAnswer = 6000;
        int login = 8000;
        int greetingRetry = 5000;
        int connectWait = 10000;
        // the longest a secure connection may take to come up: connect, TLS and the WebSocket
        // handshake together; then it is given up and tried again as after any failed connect
        int secureHandshake = 8000;
        // the longest wait before another attempt after answers to the login that could not be
        // read; the wait doubles from `reconnect` with every such attempt in a row
        int unreadableLongest = 240000;
    };

    explicit LinkSchedule(QObject *parent = nullptr);

    void setIntervals(const Intervals &intervals);
    const Intervals &intervals() const { return m_intervals; }

    // -- an attempt: the wait before the next one, the greeting's and the login's answer
    // stops the wait before the next attempt and both answer deadlines
    void stopAttemptWaits();
    void waitBeforeNextAttempt(int ms);
    // the next attempt is due already, after a wait of ms
    bool nextAttemptWaits(int ms) const;
    void awaitGreetingAnswer();
    void stopGreetingAnswerWait();
    void awaitLoginAnswer();
    void stopLoginAnswerWait();
    void retryGreetingLater();
    void stopGreetingRetry();

    // -- the watchdog of a session
    void startProbing();
    void stopProbing();
    // a probe goes out now: its answer is awaited
    void markProbeOutstanding() { m_probeOutstanding = true; }
    // the probe went out: no next one until its answer, which is awaited from now
    void awaitProbeAnswer();
    bool probeOutstanding() const { return m_probeOutstanding; }
    // the probe's answer came, or the connection it went out on is gone
    void forgetProbe();
    void stopProbeDeadline();
    // a frame of the PBX was read: while a probe waits, its deadline counts from now
    void frameRead();

    // the connection ends: nothing is waited for
    void stopAll();
    // shutdown: the timers stop reporting to the listener, and stop where this is their thread
    void cutOff(QObject *listener, bool stop);

signals:
    void nextAttemptDue();
    void greetingUnanswered();
    void loginUnanswered();
    void greetingRetryDue();
    void probeDue();
    void probeUnanswered();

private:
    Intervals m_intervals;
    QTimer *m_probeTimer;
    QTimer *m_reconnectTimer;
    // the deadlines for the PBX's answers: the greeting's, the login's, the watchdog probe's
    StallDeadline *m_greetingDeadline;
    StallDeadline *m_loginDeadline;
    QTimer *m_greetingRetryTimer;
    StallDeadline *m_probeDeadline;
    bool m_probeOutstanding = false;
};
