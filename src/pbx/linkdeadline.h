#pragma once
// A deadline for the PBX's answer, kept in the Connection Thread.
//
// The deadline stands for the PBX's silence while the thread listens. A thread that stood still
// (a busy machine, a wait for the traffic log's thread) finds its timer overdue beside the answer
// that came meanwhile and is still queued to be read, and the timer's event may come first. Such a
// deadline is set once more (StallCheck); the PBX is judged silent only when the deadline passes on
// time, or overdue a second time in the same wait.

#include <QElapsedTimer>
#include <QObject>

class QTimer;

class LinkDeadline : public QObject
{
    Q_OBJECT
public:
    // name: for the log line of a deadline set once more
    explicit LinkDeadline(const char *name, QObject *parent = nullptr);

    void setInterval(int ms);
    int interval() const;
    bool isActive() const;
    // a new wait (of the interval, or of ms), counted from now: a stall in it is forgiven once
    void start();
    void start(int ms);
    void stop();

signals:
    // the PBX stayed silent for the whole wait
    void passed();

private:
    void onTimeout();
    void arm();

    const char *m_name;
    QTimer *m_timer;
    QElapsedTimer m_since;
    bool m_stallForgiven = false;
};
