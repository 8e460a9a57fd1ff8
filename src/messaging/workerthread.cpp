/*
 * Emits countdown ticks from its own thread and sleeps between them on a condition that a stop
 * request wakes.
 */
#include "workerthread.h"

#include <QDebug>
#include <QDeadlineTimer>

WorkerThread::WorkerThread(QObject *parent) : QThread(parent) {}

void WorkerThread::requestStop()
{
    // Locked so that the wake cannot fall between the loop's check and its wait.
    QMutexLocker lock(&m_mutex);
    stopRequested = true;
    m_wake.wakeAll();
}

void WorkerThread::run()
{
    qDebug() << "WorkerThread::run" << "test run of" << count << "messages every" << intervalMs << "ms";
    for (int i = 0; i < count && !stopRequested; ++i) {
        emit doThreadThings(count - i - 1);
        QMutexLocker lock(&m_mutex);
        const QDeadlineTimer pause(intervalMs);
        while (!stopRequested && !pause.hasExpired())
            m_wake.wait(&m_mutex, pause);
    }
}
