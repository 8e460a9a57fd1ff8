#pragma once
// The GUI thread's side of a timing program: an application that times every event it delivers
// (the longest one is the longest time the GUI thread could not react), and a wait for a
// condition that keeps the event loop running.

#include "benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QString>
#include <QThread>
#include <QTimer>

#include <functional>

// without a display the windows are drawn off screen (before the application object exists)
inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

class TimedApplication : public QApplication
{
public:
    TimedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

    bool notify(QObject *receiver, QEvent *event) override
    {
        // only the GUI thread's events: other threads (a server in the program) deliver theirs here too
        if (depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        ++depth;
        // the receiver may be gone when the event is done (a single-shot timer)
        const char *receiverClass = receiver->metaObject()->className();
        const int type = event->type();
        QElapsedTimer timer;
        timer.start();
        const qint64 cpu = threadCpuNs();
        const bool done = QApplication::notify(receiver, event);
        const qint64 ns = timer.nsecsElapsed();
        const qint64 cpuNs = threadCpuNs() - cpu;
        --depth;
        if (cpuNs > longestCpuNs)
            longestCpuNs = cpuNs;
        if (ns > longestNs) {
            longestNs = ns;
            longestWhat = QStringLiteral("%1 to %2").arg(type).arg(QLatin1String(receiverClass));
        }
        return done;
    }

    // the longest event since the last reset, in ms: wall clock, and the GUI thread's own time
    double longestMs() const { return longestNs / 1e6; }
    double longestCpuMs() const { return longestCpuNs / 1e6; }
    void resetLongest()
    {
        longestNs = 0;
        longestCpuNs = 0;
    }
    // the kind of the longest event and its receiver's class
    QString longestWhat;

private:
    int depth = 0;
    qint64 longestNs = 0;
    qint64 longestCpuNs = 0;
};

// Runs the event loop until done() or timeoutMs; false on the timeout.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Notes the first paint of the widget it filters once armed: the time to a painted window.
class PaintWatch : public QObject
{
public:
    bool armed = false;
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && armed)
            painted = true;
        return false;
    }
};
