#pragma once
// The pacing thread of the message load test: one tick per message, counting down, with a pause
// after each. A stop request ends the pause at once, so a stopped run does not linger.

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class WorkerThread : public QThread
{
    Q_OBJECT

public:
    explicit WorkerThread(QObject *parent = nullptr);

    // set before start()
    int intervalMs = 0;
    int count = 0;

    void requestStop();
    void clearStopRequest() { stopRequested = false; }
    bool isStopRequested() const { return stopRequested; }

signals:
    // one tick; the values run count-1, ..., 1, 0
    void doThreadThings(int remaining);

protected:
    void run() override;

private:
    std::atomic<bool> stopRequested{false};
    QMutex m_mutex;
    QWaitCondition m_wake;
};
