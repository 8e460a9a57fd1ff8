#pragma once
// Wakes its owner when the desktop's idle time crosses a line, so that nobody has to ask the
// desktop for the idle time again and again while nothing happens. Where the desktop has no
// such alarms (no X server, an X server without the idle counter, Wayland, offscreen)
// isAvailable() is false and the owner asks IdleTime::idleMilliseconds() at times of its own.

#include <QObject>

class IdleAlarm : public QObject
{
    Q_OBJECT
public:
    explicit IdleAlarm(QObject *parent = nullptr);
    ~IdleAlarm() override;

    // false where no alarm can ever ring
    static bool isAvailable();

    // Rings once when the idle time reaches ms, at once when it already has. Replaces the
    // alarm set before.
    void ringWhenIdleFor(qint64 ms);
    // Rings once when the idle time is below ms (input after an idle stretch), at once when it
    // already is. Replaces the alarm set before.
    void ringWhenIdleBelow(qint64 ms);
    // no ring until the next alarm is set
    void cancel();

signals:
    // The idle time crossed the line: the owner asks for it and sets the next alarm.
    void rang();

private:
    struct Impl;
    Impl *d;
};
