#pragma once
// A clock of the thread that starts it that leaves out the time the thread waited for a processor
// (runnable, but the machine gave its cores to others): what it shows is the time the thread ran
// and the time it waited for something (a sleep, a socket, a lock, another thread, a timer), which
// a busy machine does not lengthen. A call measured by it that waits for what it should not wait
// for shows that wait on any machine; a plain wall clock there shows the machine's load as well.
//
// It reads the kernel's scheduler statistics of the thread (/proc/thread-self/schedstat: time on
// a processor, time waiting in the run queue, in ns). Where they cannot be read it is a plain
// wall clock.

#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

class OwnClock
{
public:
    OwnClock() { start(); }
    ~OwnClock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OwnClock(const OwnClock &) = delete;
    OwnClock &operator=(const OwnClock &) = delete;

    // (re)starts the clock on the calling thread
    void start()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        m_wall.start();
        m_queuedAtStart = queuedNs();
    }

    // elapsed(), and the clock starts again from now (on the thread that started it)
    qint64 restart()
    {
        const qint64 wallNs = m_wall.nsecsElapsed();
        const qint64 queuedNow = queuedNs();
        m_wall.start();
        const qint64 own = std::max<qint64>(0, wallNs - (queuedNow - m_queuedAtStart)) / 1000000;
        m_queuedAtStart = queuedNow;
        return own;
    }

    // milliseconds since start() less the time the thread waited for a processor meanwhile
    qint64 elapsed() const
    {
        const qint64 wallNs = m_wall.nsecsElapsed();
        const qint64 queued = queuedNs() - m_queuedAtStart;
        return std::max<qint64>(0, wallNs - queued) / 1000000;
    }
    // the plain wall-clock milliseconds since start(), for messages
    qint64 wallElapsed() const { return m_wall.elapsed(); }
    // what a failed check says: both times
    QByteArray describe() const
    {
        return QByteArray::number(elapsed()) + " ms of the thread's own (" + QByteArray::number(wallElapsed())
               + " ms by the wall clock)";
    }
    // whether the thread's waits for a processor are seen (the kernel's statistics readable)
    bool seesTheMachine() const { return m_fd >= 0; }

private:
    // the thread's time in the run queue so far, in ns (0 where unreadable)
    qint64 queuedNs() const
    {
        if (m_fd < 0)
            return 0;
        char text[128];
        const ssize_t got = ::pread(m_fd, text, sizeof text - 1, 0);
        if (got <= 0)
            return 0;
        text[got] = '\0';
        unsigned long long onCpu = 0, queued = 0;
        if (std::sscanf(text, "%llu %llu", &onCpu, &queued) != 2)
            return 0;
        return qint64(queued);
    }

    QElapsedTimer m_wall;
    int m_fd = -1;
    qint64 m_queuedAtStart = 0;
};
