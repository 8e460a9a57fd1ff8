#pragma once
// Every thread of the global pool busy until release(): what the program starts there waits
// (the older rows of a conversation, the states of a group's messages).

#include <QAtomicInt>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent>

class PoolHold
{
public:
    PoolHold()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        m_threads = pool->maxThreadCount();
        for (int t = 0; t < m_threads; ++t)
            QtConcurrent::run([this] {
                m_started.fetchAndAddOrdered(1);
                m_release.acquire();
            });
    }
    ~PoolHold() { release(); }
    PoolHold(const PoolHold &) = delete;
    PoolHold &operator=(const PoolHold &) = delete;
    bool holding() const { return m_started.loadAcquire() == m_threads; }
    // lets the waiting runs go and waits until they ended (what they hand over is still posted)
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_release.release(m_threads);
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    QSemaphore m_release;
    QAtomicInt m_started;
    int m_threads = 0;
    bool m_released = false;
};
