#pragma once
// Watches how long the user has not touched keyboard or mouse and says once per change whether
// the user counts as away ("be right back").

#include <QObject>

#include <functional>

class IdleAlarm;
class QTimer;

class IdleTimeChecker : public QObject
{
    Q_OBJECT

public:
    // milliseconds since the last input
    using IdleSource = std::function<quint32()>;

    static constexpr int pollMs = 100;
    // While the user is present the next poll waits until the threshold could be crossed, at most
    // this long (the idle time need not follow the clock, after a suspend for one).
    static constexpr int longestWaitMs = 2000;
    // Away, the user's return is looked for this often: a second late is not noticed, ten polls a
    // second all night would keep the program awake.
    static constexpr int awayPollMs = 1000;
    // Where the desktop rings an alarm when its idle time crosses the threshold (an X server),
    // the checker polls once after each change of the threshold and then only when the alarm
    // rings; the times above serve desktops without alarms and the idle sources of tests.

    explicit IdleTimeChecker(QObject *parent = nullptr);
    ~IdleTimeChecker() override;

    // The desktop's idle time by default; tests hand in their own, which is polled.
    void setIdleSource(IdleSource source);
    // switched on: polling, or waiting for the desktop's alarm
    bool isPolling() const;

signals:
    void setBRB(bool away);

public slots:
    // 0 stops polling (the away state stays as it is); any other value is the new threshold
    void setSecondsTillBRB(int value);

private slots:
    void check();

private:
    void planNextPoll(quint32 idleMs, bool alarmAllowed);

    QTimer *timer;
    IdleAlarm *alarm;
    // from construction until a threshold of 0, and again from the next other threshold
    bool running = true;
    // the desktop's own idle time, whose crossings the desktop's alarm tells
    bool desktopSource = true;
    // the check under way was asked for by the alarm
    bool ringing = false;
    bool away = false;
    // tenths of a second
    int threshold = 3000;
    IdleSource idleSource;
};
