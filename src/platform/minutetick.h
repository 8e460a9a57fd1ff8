#pragma once
// One tick a minute for everything of a thread that looks at something once a minute (silences
// that ended, a new day). Each with a timer of its own, an idle program woke once for each, every
// minute at its own second; sharing the tick, they run in one wake. The tick lives as long as its
// thread and runs from its first use.

#include <QObject>

class QTimer;

class MinuteTick : public QObject
{
    Q_OBJECT
public:
    static constexpr int periodMs = 60000;

    // the calling thread's tick, made at the first call
    static MinuteTick *ofThisThread();

    // The time to the next tick (to the one after when the tick is due this moment): a timer of
    // whole seconds (Qt::VeryCoarseTimer) started with it runs out in the tick's own wake.
    int msToNext() const;

    // tests shorten the period; the program keeps a minute
    void setInterval(int ms);
    int interval() const;

signals:
    void minute();

private:
    MinuteTick();

    QTimer *m_timer;
};
