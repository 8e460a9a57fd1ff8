/*
 * Starts GStreamer once per process on a worker thread and tells those who wait how it went.
 * initialise moves s_initState from NotStarted to Starting, the worker stores Started or Failed
 * and queues runWaiters to the application's thread, and whenInitialised calls back at once or
 * joins s_waiters.
 */
#include "vlc.h"

#include "loggerxml.h"
#include "vlcruntime_p.h"

#include <gst/gst.h>

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>
#include <QThreadPool>
#include <QVector>

#include <atomic>

namespace {

enum InitState { NotStarted, Starting, Started, Failed };
std::atomic<int> s_initState{NotStarted};

// A callback held until the start has succeeded or failed; it is dropped when its context object
// is gone by then.
struct Waiter
{
    QPointer<QObject> context;
    std::function<void(bool)> fn;
};
// GUI thread only
QVector<Waiter> s_waiters;

QThreadPool *s_workers = nullptr;

// Closing a stream may wait for a camera that no longer answers: the program's end waits for
// the streams being closed only so long, then ends anyway.
constexpr int kExitWaitMs = 5000;

void waitForWorkers()
{
    if (s_workers && !s_workers->waitForDone(kExitWaitMs))
        qWarning() << "Vlc: streams still closing at exit, not waited for";
}

void runWaiters()
{
    const bool started = s_initState.load() == Started;
    // The list is emptied before the calls, so a callback that adds a waiter does not change the
    // vector being walked.
    const QVector<Waiter> waiters = std::exchange(s_waiters, {});
    for (const Waiter &waiter : waiters) {
        if (waiter.context)
            waiter.fn(started);
    }
}

} // namespace

namespace Vlc {

namespace detail {

QThreadPool *workers()
{
    if (!s_workers) {
        s_workers = new QThreadPool;
        s_workers->setMaxThreadCount(2);
        // Qt runs this routine when the application object is destroyed, which gives pending
        // closes their time before the process ends.
        qAddPostRoutine(waitForWorkers);
    }
    return s_workers;
}

void whenInitialised(QObject *context, std::function<void(bool)> fn)
{
    initialise();
    const int state = s_initState.load();
    if (state == Started || state == Failed) {
        fn(state == Started);
        return;
    }
    // Nothing is missed if the start finishes just now: runWaiters is queued to the GUI thread,
    // where this function must be called too, and so runs after the append.
    s_waiters.append(Waiter{context, std::move(fn)});
}

} // namespace detail

void initialise()
{
    int expected = NotStarted;
    // Only the caller that finds NotStarted goes on; a later or simultaneous one returns here.
    if (!s_initState.compare_exchange_strong(expected, Starting))
        return;
    detail::workers()->start([] {
        QElapsedTimer timer;
        timer.start();
        GError *error = nullptr;
        const bool started = gst_init_check(nullptr, nullptr, &error);
        if (started) {
            gchar *version = gst_version_string();
            qDebug() << "Vlc::initialise : media framework" << version << "ready in" << timer.elapsed() << "ms";
            g_free(version);
        } else {
            qWarning() << "Vlc::initialise : the media framework did not start:"
                       << (error ? QString::fromUtf8(error->message) : QString());
            g_clear_error(&error);
        }
        // Stored before runWaiters is queued, because that reads the outcome from here.
        s_initState.store(started ? Started : Failed);
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, runWaiters, Qt::QueuedConnection);
    });
}

bool isInitialised()
{
    return s_initState.load() == Started;
}

QString loggable(const QString &location)
{
    return LoggerXML::redactUrlCredentials(location);
}

} // namespace Vlc
