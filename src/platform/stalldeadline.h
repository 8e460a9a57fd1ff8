#pragma once
// A deadline for the other side's answer, kept in the thread that listens for it (the PBX link's
// Connection Thread, a mail send's worker, the request tracker on the GUI thread).
//
// The deadline stands for the other side's silence while the thread listens. A thread that stood
// still (a busy machine, a wait for another thread) finds its timer overdue beside the answer that
// came meanwhile and is still queued to be read, and the timer's event may come first. Such a
// deadline is set once more (StallCheck); the other side is judged silent only when the deadline
// passes on time, or overdue a second time in the same wait.

#include <QElapsedTimer>
#include <QObject>

class QTimer;

class StallDeadline : public QObject
{
    Q_OBJECT
public:
    // name: for the log line of a deadline set once more
    explicit StallDeadline(const char *name, QObject *parent = nullptr);

    void setInterval(int ms);
    int interval() const;
    void setTimerType(Qt::TimerType type);
    bool isActive() const;
    // a new wait (of the interval, or of ms), counted from now: a stall in it is forgiven once
    void start();
    void start(int ms);
    void stop();

signals:
    // the other side stayed silent for the whole wait
    void passed();

private:
    void onTimeout();
    void arm();

    const char *m_name;
    QTimer *m_timer;
    QElapsedTimer m_since;
    bool m_stallForgiven = false;
};
