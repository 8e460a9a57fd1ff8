#pragma once
// The tests' own launcher: every program, peer or server a test starts ends with the test, however
// the test ends (its normal end, a failed check, Qt Test's function time-out, CTest's kill on its
// time-out, a crash). The child leads a process group of its own, so that the workers it forks
// and the programs a script starts end with it, and gets a parent-death signal. A small watcher
// program (nt_groupwatch), started beside each child, ends the whole group when the test dies
// before its destructors run: the parent-death signal reaches the child alone, not what it started.
//
// Start it from the thread that lives as long as the test (the main thread): the kernel sends the
// parent-death signal when the thread that forked ends, not the process.

#include "buildpaths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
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
        m_notEnded = notEnded(program(), arguments(), processId(), clock.elapsed());
        return false;
    }
    const char *whyNotEnded() const { return m_notEnded.constData(); }

    // what a wait for a program's end says when it never came
    static QByteArray notEnded(const QString &program, const QStringList &arguments, qint64 pid, qint64 waitedMs)
    {
        return QStringLiteral("`%1 %2` (process %3) did not end within %4 s")
            .arg(program, arguments.join(QLatin1Char(' ')))
            .arg(pid)
            .arg(waitedMs / 1000)
            .toUtf8();
    }

    // ended by itself with exit code 0 (after waitForEnd)
    bool succeeded() const
    {
        return state() == QProcess::NotRunning && exitStatus() == QProcess::NormalExit && exitCode() == 0;
    }

    qint64 watcherId() const { return m_watcher; }

    // The watcher sleeps until the test dies (its parent-death signal) and then kills the group
    // (tests/common/groupwatch.cpp). It is spawned, not forked: a fork of a large test shares
    // every page with the copy, and the test then pays a fault for each page it writes.
    static pid_t spawnWatcher(pid_t group)
    {
        static const QByteArray program = (BuildPaths::binaryDir() + QStringLiteral("/tests/nt_groupwatch")).toLocal8Bit();
        const QByteArray test = QByteArray::number(qint64(::getpid()));
        const QByteArray leader = QByteArray::number(qint64(group));
        char *const arguments[] = {const_cast<char *>(program.constData()), const_cast<char *>(test.constData()),
                                   const_cast<char *>(leader.constData()), nullptr};
        char *const environment[] = {nullptr};
        sigset_t ending;
        sigemptyset(&ending);
        for (int s : {SIGTERM, SIGHUP, SIGINT})
            sigaddset(&ending, s);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // blocked from its start and at their default, so that none slips by before it waits
        posix_spawnattr_setsigmask(&attributes, &ending);
        posix_spawnattr_setsigdefault(&attributes, &ending);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        // it holds no file of the test open (CTest waits for the test's output pipe to close)
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addclosefrom_np(&files, 0);
        pid_t watcher = 0;
        const int failed = posix_spawn(&watcher, program.constData(), &files, &attributes, arguments, environment);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        if (failed) {
            qWarning("TiedProcess: %s could not start (%s): a program it started outlives a test that dies",
                     program.constData(), strerror(failed));
            return 0;
        }
        return watcher;
    }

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
        m_watcher = spawnWatcher(child);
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

    const pid_t m_test = ::getpid();
    pid_t m_group = 0;
    pid_t m_watcher = 0;
    QByteArray m_notEnded;
};

// A short tool run to its end (xdotool, xwininfo): started as TiedProcess starts a program (a group
// of its own, ended with the test), but spawned instead of forked. QProcess forks the test, and a
// test that holds a large window write-protects every page with each fork: each page it writes
// afterwards costs a fault, hundreds of thousands for a test that presses many keys.
class SpawnedTool
{
public:
    enum class Events { Turn, Wait };

    // Runs the program (found on PATH) with no input, the event loop turning meanwhile (or not,
    // with Events::Wait, as QProcess::waitForFinished does); true when it ended by itself within
    // limitMs. whyNotEnded() says why not.
    bool run(const QString &program, const QStringList &arguments, Events events = Events::Turn,
             int limitMs = TiedProcess::kEventLimitMs)
    {
        m_exitCode = -1;
        m_output.clear();
        m_errors.clear();
        m_why.clear();
        int out[2] = {-1, -1}, err[2] = {-1, -1};
        if (::pipe2(out, O_CLOEXEC | O_NONBLOCK) != 0 || ::pipe2(err, O_CLOEXEC | O_NONBLOCK) != 0) {
            closeAll({out[0], out[1], err[0], err[1]});
            return fail(program, "no pipe for its output");
        }
        QList<QByteArray> texts{program.toLocal8Bit()};
        for (const QString &argument : arguments)
            texts << argument.toLocal8Bit();
        QVector<char *> argv;
        for (QByteArray &text : texts)
            argv << text.data();
        argv << nullptr;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_adddup2(&files, err[1], 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int s : {SIGPIPE, SIGTERM, SIGHUP, SIGINT, SIGCHLD})
            sigaddset(&defaults, s);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t child = 0;
        const int failed = posix_spawnp(&child, argv.first(), &files, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        closeAll({out[1], err[1]});
        if (failed) {
            closeAll({out[0], err[0]});
            return fail(program, strerror(failed));
        }
        const pid_t watcher = TiedProcess::spawnWatcher(child);
        if (whenStarted)
            whenStarted(child, watcher);
        const int ended = int(::syscall(SYS_pidfd_open, child, 0));
        QElapsedTimer clock;
        clock.start();
        const QDeadlineTimer deadline(limitMs);
        int status = 0;
        bool done = false;
        while (!done) {
            if (events == Events::Turn) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            drain(out[0], m_output);
            // read so that a tool that says much never blocks on a full pipe; kept for no one
            drain(err[0], m_errors);
            done = ::waitpid(child, &status, WNOHANG) == child;
            if (done || deadline.hasExpired())
                break;
            // until the tool ends or writes, or 10 ms for the test's own events
            pollfd waits[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {ended, POLLIN, 0}};
            ::poll(waits, ended >= 0 ? 3 : 2, events == Events::Turn ? 10 : 100);
        }
        if (!done) {
            ::kill(-child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        // workers that did not follow their leader
        ::kill(-child, SIGKILL);
        if (watcher > 0) {
            ::kill(watcher, SIGKILL);
            ::waitpid(watcher, nullptr, 0);
        }
        drain(out[0], m_output);
        drain(err[0], m_errors);
        closeAll({out[0], err[0], ended});
        if (!done) {
            m_why = TiedProcess::notEnded(program, arguments, child, clock.elapsed());
            return false;
        }
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    // called once the tool and its watcher run (for a test of this class)
    std::function<void(pid_t tool, pid_t watcher)> whenStarted;

    // ended with exit code 0 (after run)
    bool succeeded() const { return m_exitCode == 0; }
    const QByteArray &standardOutput() const { return m_output; }
    const char *whyNotEnded() const { return m_why.constData(); }

private:
    bool fail(const QString &program, const char *why)
    {
        m_why = QStringLiteral("`%1` did not start: %2").arg(program, QString::fromLocal8Bit(why)).toUtf8();
        return false;
    }
    static void drain(int fd, QByteArray &into)
    {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
            into.append(buffer, int(got));
    }
    static void closeAll(std::initializer_list<int> fds)
    {
        for (int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    int m_exitCode = -1;
    QByteArray m_output;
    QByteArray m_errors;
    QByteArray m_why;
};
