#pragma once
// The tests' own launcher: every program, peer or server a test starts ends with the test, however
// the test ends (its normal end, a failed check, Qt Test's function time-out, CTest's kill on its
// time-out, a crash). The child leads a process group of its own, so that the workers it forks
// and the programs a script starts end with it, and gets a parent-death signal. A small watcher,
// forked from the test beside each child, ends the whole group when the test dies before its
// destructors run: the parent-death signal reaches the child alone, not what it started.
//
// Start it from the thread that lives as long as the test (the main thread): the kernel sends the
// parent-death signal when the thread that forked ends, not the process.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// In a test (which includes QTest): waits up to the limit of one event for a condition, the event
// loop running, and then checks it with its message. (Qt's QTRY_ macros wait three times their
// limit before they fail, measuring how long the wait would have needed: past the hang limit of a
// test, which then ends unexplained.)
#define WAIT_VERIFY2(expr, message)                                                                 \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() { return bool(expr); }, TiedProcess::kEventLimitMs);           \
        QVERIFY2(expr, message);                                                                   \
    } while (false)
#define WAIT_COMPARE(actual, expected)                                                             \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() { return (actual) == (expected); }, TiedProcess::kEventLimitMs); \
        QCOMPARE(actual, expected);                                                                \
    } while (false)

// Waits for the end of long work whose whole length depends on the machine (a synchronisation of
// thousands of rows): as long as `progress` keeps changing, each change within the limit of one
// event, however long the whole takes on a loaded machine; work that stands still for that limit
// fails with the message.
#define WAIT_MOVING_VERIFY2(expr, progress, message)                                               \
    do {                                                                                           \
        auto moved_ = (progress);                                                                  \
        while (!bool(expr)                                                                         \
               && QTest::qWaitFor([&]() { return bool(expr) || (progress) != moved_; },            \
                                  TiedProcess::kEventLimitMs))                                      \
            moved_ = (progress);                                                                   \
        QVERIFY2(expr, message);                                                                   \
    } while (false)

class TiedProcess : public QProcess
{
public:
    // The longest a test waits for one event of a program it started (its start, a connection,
    // a line in its log, its end): well inside the suite's hang limit of a whole test (300 s), far
    // beyond what a Debug program needs on a loaded two-core machine.
    static constexpr int kEventLimitMs = 120000;

    explicit TiedProcess(QObject *parent = nullptr)
        : QProcess(parent)
    {
    }
    ~TiedProcess() override { end(SIGKILL); }

    // a process still running from an earlier start is ended first
    void start(const QString &program, const QStringList &arguments, OpenMode mode = ReadWrite)
    {
        end(SIGKILL);
        QProcess::start(program, arguments, mode);
        tie();
    }
    void start(OpenMode mode = ReadWrite)
    {
        end(SIGKILL);
        QProcess::start(mode);
        tie();
    }

    // Sends the signal to the whole group and waits up to graceMs for the process to end; what
    // is left of the group then is killed. Returns once nothing of it runs.
    void end(int signal = SIGTERM, int graceMs = 5000)
    {
        if (m_group <= 0)
            return;
        if (state() != QProcess::NotRunning) {
            ::kill(-m_group, signal);
            if (signal == SIGKILL || !waitForFinished(graceMs))
                ::kill(-m_group, SIGKILL);
            if (state() != QProcess::NotRunning)
                waitForFinished(graceMs);
        }
        // workers that did not follow their leader
        ::kill(-m_group, SIGKILL);
        release();
    }

    // Waits for the process to end by itself, the event loop running meanwhile (a peer of the
    // test may live in it); false after limitMs, and whyNotEnded() says what was waited for.
    bool waitForEnd(int limitMs = kEventLimitMs)
    {
        QElapsedTimer clock;
        clock.start();
        // as QTest::qWaitFor does; also for the benchmarks, which have no QTest
        const QDeadlineTimer deadline(limitMs);
        while (state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (state() != QProcess::NotRunning)
                QThread::msleep(10);
        }
        if (state() == QProcess::NotRunning)
            return true;
        m_notEnded = QStringLiteral("`%1 %2` (process %3) did not end within %4 s")
                         .arg(program(), arguments().join(QLatin1Char(' ')))
                         .arg(processId())
                         .arg(clock.elapsed() / 1000)
                         .toUtf8();
        return false;
    }
    const char *whyNotEnded() const { return m_notEnded.constData(); }

    // ended by itself with exit code 0 (after waitForEnd)
    bool succeeded() const
    {
        return state() == QProcess::NotRunning && exitStatus() == QProcess::NormalExit && exitCode() == 0;
    }

    qint64 watcherId() const { return m_watcher; }

protected:
    // in the child, between fork and exec
    void setupChildProcess() override
    {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // the test died before the line above took effect
        if (::getppid() != m_test)
            ::_exit(127);
    }

private:
    void tie()
    {
        const pid_t child = pid_t(processId());
        if (child <= 0)
            return;
        // the child does the same; whichever comes first, the group exists before the watcher
        // may need it (after the child's exec this fails harmlessly)
        ::setpgid(child, child);
        m_group = child;
        m_watcher = forkWatcher(child);
    }

    // the watcher of an ended group is not needed any more
    void release()
    {
        if (m_watcher > 0) {
            ::kill(m_watcher, SIGKILL);
            ::waitpid(m_watcher, nullptr, 0);
        }
        m_watcher = 0;
        m_group = 0;
    }

    // A copy of the test process that sleeps until the test dies (its parent-death signal) and
    // then kills the group. Between fork and its end it makes only calls that are safe in the
    // child of a process with threads, and it holds no file of the test open (CTest waits for the
    // test's output pipe to close).
    static pid_t forkWatcher(pid_t group)
    {
        const pid_t test = ::getpid();
        sigset_t ending;
        sigemptyset(&ending);
        for (int s : {SIGTERM, SIGHUP, SIGINT})
            sigaddset(&ending, s);
        sigset_t before;
        // blocked before the fork, so that no signal slips by before the watcher waits for it
        pthread_sigmask(SIG_BLOCK, &ending, &before);
        const pid_t watcher = ::fork();
        if (watcher == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() == test) {
                if (::syscall(SYS_close_range, 0u, ~0u, 0u) != 0) {
                    for (int fd = 0; fd < 65536; ++fd)
                        ::close(fd);
                }
                int signal = 0;
                sigwait(&ending, &signal);
            }
            ::kill(-group, SIGKILL);
            ::_exit(0);
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return watcher > 0 ? watcher : 0;
    }

    const pid_t m_test = ::getpid();
    pid_t m_group = 0;
    pid_t m_watcher = 0;
    QByteArray m_notEnded;
};
