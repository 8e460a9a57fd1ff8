// Soak of the whole program: the program (a child process, its settings and files in a folder of
// their own) logged in to the PBX test peer (in this process, as `pbxpeer --demo` serves it) with
// presence changes every second and an incoming chat message every 3 seconds. Prints, minute by
// minute, the program's anonymous resident memory, its threads, open files, the share of a core
// it used and how often its GUI thread woke up; at the end the growth of anonymous memory from
// minute 5 to the last minute and the mean CPU share.
//
// --idle sends no presence changes and no messages after three unread chat messages at the
// start (the tray then shows them): the figures of an idle program, which should sleep.
// --contacts N and --history N serve a book of N contacts and N history rows (half calls, half
// messages) for the first synchronisation; the memory is then also sampled when the program has
// gone quiet after the last row and 5 idle minutes later.
//
// At the end (and with --idle), the wake-ups of every thread of the program per second, from
// minute 5 on (from the first sample with --smoke).
// --smoke samples every 5 s for half a minute, the default length: a quick check that the
// program starts, logs in and is measured.
//
// --program PATH runs that build of the program instead of this build's (two builds compared
// side by side in one run, each soak with a runtime folder and a display of its own).
//
// Usage: bench_soak [--idle] [--smoke] [--contacts N] [--history N] [--program PATH] [minutes (30)]
// Without DISPLAY the program runs on the offscreen platform; on an X display give it a window
// manager and a tray (openbox, trayer) as a desktop has.

#include "buildpaths.h"
#include "benchsupport.h"
#include "pbxpeer.h"
#include "peerlogin.h"
#include "peersms.h"
#include "peerstatus.h"
#include "peersync.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// A bare thread of this process that wakes every 5 s, as the link's keep-alive does, and does
// nothing else: what a wake alone costs on this machine. On a virtual machine beside busy cores
// a wake is charged far more run time than its work takes, and the program's threads pay it too.
class WakeFloor
{
public:
    WakeFloor()
        : m_thread([this] { run(); })
    {
    }
    ~WakeFloor()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    long wakes() const { return m_wakes; }
    // the thread's run time in ns by the scheduler (0 before it started)
    qint64 runNs() const
    {
        QFile schedstat(QStringLiteral("/proc/self/task/%1/schedstat").arg(m_tid.load()));
        return m_tid && schedstat.open(QIODevice::ReadOnly) ? schedstat.readAll().split(' ').value(0).toLongLong() : 0;
    }

private:
    void run()
    {
        m_tid = int(gettid());
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_stop; }))
            ++m_wakes;
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::atomic<int> m_tid{0};
    std::atomic<long> m_wakes{0};
    std::thread m_thread;
};

WakeFloor *s_floor = nullptr;

struct Sample
{
    double minutes = 0;
    long anonKb = -1;
    int threads = -1;
    int files = -1;
    double cpuSeconds = -1;
    // times the GUI thread went to sleep and woke up again (or was put aside)
    long guiSwitches = -1;
    // the same of every thread, by "name (id)"
    QMap<QString, long> threadSwitches;
    // of those, the times it went to sleep itself (the rest: the load put it aside)
    QMap<QString, long> threadSleeps;
    // the time every thread ran, in ns, by the scheduler's own count (schedstat): the clock ticks
    // of /proc/<pid>/stat charge a whole tick to a thread woken by a timer just at the tick
    QMap<QString, qint64> threadRunNs;
    // the bare thread's run time and wakes (WakeFloor)
    qint64 floorRunNs = 0;
    long floorWakes = 0;
};

long statusField(const QByteArray &status, const char *field)
{
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

Sample sampleOf(qint64 pid, double minutes)
{
    Sample s;
    s.minutes = minutes;
    if (s_floor) {
        s.floorRunNs = s_floor->runNs();
        s.floorWakes = s_floor->wakes();
    }
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QFile status(proc + QStringLiteral("status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        s.anonKb = statusField(text, "RssAnon");
        s.threads = int(statusField(text, "Threads"));
    }
    s.files = int(QDir(proc + QStringLiteral("fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
    // the GUI thread is the process's first thread
    QFile gui(proc + QStringLiteral("task/%1/status").arg(pid));
    if (gui.open(QIODevice::ReadOnly)) {
        const QByteArray text = gui.readAll();
        s.guiSwitches = statusField(text, "voluntary_ctxt_switches") + statusField(text, "nonvoluntary_ctxt_switches");
    }
    const QDir tasks(proc + QStringLiteral("task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile taskStatus(tasks.filePath(tid + QStringLiteral("/status")));
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!taskStatus.open(QIODevice::ReadOnly) || !comm.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = taskStatus.readAll();
        const QString name = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(comm.readAll().trimmed()), tid);
        s.threadSwitches.insert(name, statusField(text, "voluntary_ctxt_switches")
                                          + statusField(text, "nonvoluntary_ctxt_switches"));
        s.threadSleeps.insert(name, statusField(text, "voluntary_ctxt_switches"));
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            s.threadRunNs.insert(name, schedstat.readAll().split(' ').value(0).toLongLong());
    }
    QFile stat(proc + QStringLiteral("stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        // the fields after the command's closing parenthesis: utime and stime are the 12th and 13th
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            s.cpuSeconds = double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / sysconf(_SC_CLK_TCK);
    }
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool idle = args.removeAll(QStringLiteral("--idle")) > 0;
    const bool smoke = args.removeAll(QStringLiteral("--smoke")) > 0;
    const auto option = [&args](const QString &name, int fallback) {
        const int at = args.indexOf(name);
        if (at < 0 || at + 1 >= args.size())
            return fallback;
        const int value = args.at(at + 1).toInt();
        args.erase(args.begin() + at, args.begin() + at + 2);
        return value;
    };
    const int contacts = option(QStringLiteral("--contacts"), 60);
    const int history = option(QStringLiteral("--history"), -1);
    QString programPath = BuildPaths::binaryDir() + QStringLiteral("/nimbletalker");
    if (const int at = args.indexOf(QStringLiteral("--program")); at >= 0 && at + 1 < args.size()) {
        programPath = args.at(at + 1);
        args.erase(args.begin() + at, args.begin() + at + 2);
    }
    const bool bigSync = contacts > 60 || history >= 0;
    const double minutes = args.isEmpty() ? (smoke ? 0.5 : 30) : args.first().toDouble();
    const int sampleMs = smoke ? 5000 : 60000;
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);

    PbxPeer peer;
    PeerLogin login(&peer);
    PeerLogin::User user;
    user.password = QStringLiteral("demo201");
    login.setUser(QStringLiteral("201"), user);
    PeerSync sync(&peer);
    const int calls = history < 0 ? 40 : history / 2;
    const int messages = history < 0 ? 30 : history - history / 2;
    sync.generate(contacts, contacts > 60 ? 40 : 4, calls, messages);
    PeerStatus status(&peer, &sync, &login, 1);
    status.setMovePeriod(idle ? 0 : 1000);
    PeerSms sms(&peer, &sync, &login);
    if (!peer.listen(PbxPeer::Transport::Tcp, 0)) {
        std::printf("the test peer cannot listen on loopback\n");
        return 1;
    }
    const QString config = dir.path() + QStringLiteral("/soak.korvel-config");
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=201\npassword=demo201\n")
                       .arg(peer.port())
                       .toUtf8());
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // on a display the program shows itself there (the tests' environment names the offscreen
    // platform for every program, which has no idle alarm of the desktop and no tray)
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               env.contains(QStringLiteral("DISPLAY")) ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(programPath, {QStringLiteral("-acf"), config});
    if (!program.waitForStarted(20000)) {
        std::printf("the program did not start: %s\n", qPrintable(program.errorString()));
        return 1;
    }
    std::printf("%s, %d contacts, %d calls, %d messages, %.0f minutes; on %s; the program %s is process %lld\n",
                idle ? "idle with three unread messages" : "presence changes every second, a chat message every 3 s",
                contacts, calls, messages, minutes,
                env.contains(QStringLiteral("DISPLAY")) ? qPrintable(env.value(QStringLiteral("DISPLAY")))
                                                        : "the offscreen platform",
                qPrintable(programPath), program.processId());
    std::printf("minute  anon MB  threads  files  CPU %% of a core  GUI wake-ups/s (since the last line)\n");
    std::fflush(stdout);

    bool loggedIn = false;
    int sent = 0;
    const auto chatMessage = [&] { sms.receiveChat(QStringLiteral("2003"), QStringLiteral("Soak message %1").arg(++sent)); };
    QObject::connect(&login, &PeerLogin::loggedIn, [&] {
        if (loggedIn)
            return;
        loggedIn = true;
        // idle with something unread, as a user away from the desk finds it
        if (idle) {
            for (int i = 0; i < 3; ++i)
                QTimer::singleShot(2000 + i * 500, &app, chatMessage);
        }
    });
    QTimer chat;
    QObject::connect(&chat, &QTimer::timeout, [&] {
        if (loggedIn)
            chatMessage();
    });
    if (!idle)
        chat.start(3000);

    WakeFloor floor;
    s_floor = &floor;
    QVector<Sample> samples{sampleOf(program.processId(), 0)};
    const auto print = [&](const Sample &s, const Sample &since, const char *note) {
        // a sample just after the last one tells nothing of a share: take the one before
        const Sample &last = (s.minutes - since.minutes) * 60 < 5 && samples.size() > 1 && &since == &samples.last()
                                 ? samples.at(samples.size() - 2)
                                 : since;
        const double seconds = (s.minutes - last.minutes) * 60;
        std::printf("%6.1f  %7.1f  %7d  %5d  %5.2f  %6.2f%s%s\n", s.minutes, s.anonKb / 1024.0, s.threads, s.files,
                    100 * (s.cpuSeconds - last.cpuSeconds) / seconds, (s.guiSwitches - last.guiSwitches) / seconds,
                    loggedIn ? "" : "  (not logged in)", note);
        std::fflush(stdout);
    };
    QElapsedTimer clock;
    clock.start();
    QTimer minute;
    QObject::connect(&minute, &QTimer::timeout, [&] {
        const Sample s = sampleOf(program.processId(), clock.elapsed() / 60000.0);
        print(s, samples.last(), "");
        samples << s;
        if (s.minutes >= minutes)
            app.quit();
    });
    minute.start(sampleMs);

    // A big first synchronisation: once every row has gone out and the program has used less
    // than 2 % of a core for 10 s, it is over; the memory then and 5 idle minutes later.
    Sample quiet = samples.first();
    Sample syncEnd;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const Sample s = sampleOf(program.processId(), clock.elapsed() / 60000.0);
        const bool allSent = sync.rowsSent(PeerSync::Book) >= sync.count(PeerSync::Book)
                             && sync.rowsSent(PeerSync::HistoryCall) >= calls
                             && sync.rowsSent(PeerSync::HistoryMsg) >= messages;
        if (syncEnd.anonKb < 0) {
            if (!allSent || 100 * (s.cpuSeconds - quiet.cpuSeconds) / ((s.minutes - quiet.minutes) * 60) >= 2) {
                quiet = s;
                return;
            }
            syncEnd = s;
            print(s, samples.last(), "  the synchronisation is over");
            watch.start(5 * 60000);
            return;
        }
        print(s, syncEnd, "  5 idle minutes after the synchronisation");
        watch.stop();
    });
    if (bigSync)
        watch.start(10000);
    QObject::connect(&program, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), [&] {
        // a program already running for the same instance name makes this one hand over and end
        std::printf("the program ended early (exit code %d; is another one running?)\n", program.exitCode());
        app.exit(1);
    });
    const int code = app.exec();
    program.disconnect();
    program.terminate();
    if (!program.waitForFinished(20000))
        program.kill();
    if (code != 0 || samples.size() < 2)
        return code;

    // from minute 5 on: the start-up and the first sync are over by then
    const Sample &from = smoke ? samples.at(1) : samples.at(qMin(5, samples.size() - 2));
    const Sample &to = samples.last();
    const double seconds = (to.minutes - from.minutes) * 60;
    if (!loggedIn)
        std::printf("the program never logged in\n");
    std::printf("anonymous memory from minute %.1f to minute %.1f: %+.2f MB (target at most +2 MB); messages sent "
                "%d\n",
                from.minutes, to.minutes, (to.anonKb - from.anonKb) / 1024.0, sent);
    std::printf("mean CPU from minute %.1f: %.2f %% of a core%s; GUI thread wake-ups %.2f per second\n",
                from.minutes, seconds > 0 ? 100 * (to.cpuSeconds - from.cpuSeconds) / seconds : 0.0,
                idle ? " (target at most 0.3 % idle, no SIP account)" : "",
                seconds > 0 ? (to.guiSwitches - from.guiSwitches) / seconds : 0.0);
    // every thread that woke up meanwhile, the busiest first, with the share of a core it ran
    QVector<QPair<double, QString>> threads;
    qint64 ranNs = 0;
    for (auto t = to.threadSwitches.cbegin(); t != to.threadSwitches.cend(); ++t) {
        const long before = from.threadSwitches.value(t.key(), 0);
        if (seconds > 0 && t.value() > before)
            threads.append({(t.value() - before) / seconds, t.key()});
        ranNs += to.threadRunNs.value(t.key()) - from.threadRunNs.value(t.key(), 0);
    }
    std::sort(threads.begin(), threads.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    if (seconds > 0)
        std::printf("CPU from minute %.1f by the threads' run time: %.3f %% of a core\n", from.minutes,
                    100 * ranNs / 1e9 / seconds);
    std::printf("wake-ups per second by thread from minute %.1f%s, of them the thread's own sleeps, the %% of a "
                "core it ran and its run time per own sleep:\n",
                from.minutes, idle ? " (target for the GUI thread at most 1)" : "");
    for (const auto &t : qAsConst(threads)) {
        const qint64 ran = to.threadRunNs.value(t.second) - from.threadRunNs.value(t.second, 0);
        const long slept = to.threadSleeps.value(t.second) - from.threadSleeps.value(t.second, 0);
        std::printf("  %6.2f  %6.2f  %6.3f %%  %6.2f ms  %s\n", t.first, slept / seconds, 100 * ran / 1e9 / seconds,
                    slept > 0 ? ran / 1e6 / slept : 0.0, qPrintable(t.second));
    }
    if (const long wakes = to.floorWakes - from.floorWakes; wakes > 0)
        std::printf("a bare thread of the benchmark waking every 5 s ran %.2f ms a wake (%.3f %% of a core): what a "
                    "wake costs on this machine now\n",
                    (to.floorRunNs - from.floorRunNs) / 1e6 / wakes, 100 * (to.floorRunNs - from.floorRunNs) / 1e9 / seconds);
    if (smoke && !loggedIn)
        return 1;
    if (syncEnd.anonKb >= 0)
        std::printf("anonymous memory when the synchronisation was over %.1f MB (target at most 85 MB)\n",
                    syncEnd.anonKb / 1024.0);
    return 0;
}
