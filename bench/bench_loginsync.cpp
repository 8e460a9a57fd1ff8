// Logs in to the PBX test peer (a separate pbxpeer process on loopback) and runs a full
// synchronisation of a phone book and a call and message history through PBXConnect, PBXReader
// and ChatterlySql in their own threads, as the program does, into a store made anew; beside it,
// in every round, a database-only run of its own: the same synchronisation with the database
// object idle, its packages kept, then applied by the database object alone into another store
// made anew. Each round prints the time from the start of the connection to the last marker
// stored, the database-only time, their ratio, the rows both stored (which must agree), the peak
// memory of this process and the longest stall of the main thread's event loop; the summary gives
// the medians.
//
// Usage: bench_loginsync [--xml-log | --xml-window] [--peer-own-session] [--rounds N]
//                        [contacts [calls [messages]]]
//        (defaults 50000 60000 40000, 3 rounds)
// --xml-log: the traffic also goes to the XML-traffic logger in its own thread, as in the program;
// --xml-window: and from the logger to the XML traffic window, hidden, as the program has it.
// --peer-own-session: the peer runs in a session of its own (see PeerProcess).

#include "buildpaths.h"
#include "dbconnection.h"
#include "benchsupport.h"
#include "loggerxml.h"
#include "procstatus.h"
#include "sessionfixture.h"
#include "maintenancewiring.h"
#include "xmlwindow.h"

#include <QApplication>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>
#include <type_traits>
#include <vector>

#include <unistd.h>

using namespace SessionFixture;

namespace {

// The peer stands for the PBX, another machine whose processors are not the program's. Linux
// shares the processors between sessions (autogroup) before it shares them between a session's
// threads, so on a busy machine the peer's work in this process's session is charged to the
// program's share. With ownSession it runs in a session of its own (its process id is still the
// one QProcess knows: its CPU time is read and it is ended as before).
class PeerProcess : public QProcess
{
public:
    bool ownSession = false;

protected:
    void setupChildProcess() override
    {
        if (ownSession)
            ::setsid();
    }
};

// One side of a round, on a store made anew.
struct Side
{
    bool done = false;
    double totalS = -1;      // login to the last marker stored (the full side)
    double databaseS = 0;    // the database object applying the packages: wall clock
    double databaseCpuS = 0; // and its thread's CPU time
    int packages = 0;
    int contacts = -1;
    int history = -1;
    QString bookMarker;
    double linkS = -1;       // login to the last package kept (the database-only side's link run)
    double chainS = -1;      // login to the last package read (the full side's chain of requests and answers)
    double bookReadS = -1;   // login to the book's end read (the history's requests follow it)
    double bookStoredS = -1; // login to the book's last package stored
    double historyBeganS = -1; // login to the history's first package taken up
    double firstHistoryMs = -1; // and that package's own time
    double peerCpuS = 0;     // the peer's CPU time meanwhile
    double ownCpuS = 0;      // and this process's (link, reader, database object)
    long peakKb = 0;
    qint64 stallMs = 0;
    double stallAtS = 0;
};

// The session's packages applied by its database object, in the order they left the reader, each
// timed in the database thread.
struct Applier
{
    std::atomic<qint64> ns{0};
    std::atomic<qint64> cpuNs{0};
    std::atomic<int> packages{0};
    // the side's clock, and on it the end of the book's last package applied
    const QElapsedTimer *clock = nullptr;
    std::atomic<qint64> bookAppliedNs{-1};
    // the history's first package: when it began on the side's clock, and its own time
    std::atomic<qint64> historyBeganNs{-1};
    std::atomic<qint64> firstHistoryNs{-1};

    template <typename P>
    void apply(ChatterlySql *sql, const QSharedPointer<P> &p)
    {
        const bool firstHistory = !std::is_same<P, Package>::value && clock && historyBeganNs < 0;
        if (firstHistory)
            historyBeganNs = clock->nsecsElapsed();
        QElapsedTimer t;
        t.start();
        const qint64 cpu = threadCpuNs();
        receive(sql, p);
        cpuNs += threadCpuNs() - cpu;
        ns += t.nsecsElapsed();
        ++packages;
        if (firstHistory)
            firstHistoryNs = t.nsecsElapsed();
        if (std::is_same<P, Package>::value && clock)
            bookAppliedNs = clock->nsecsElapsed();
    }
    static void receive(ChatterlySql *sql, const QSharedPointer<Package> &p) { sql->receivePackageForParsing(p); }
    static void receive(ChatterlySql *sql, const QSharedPointer<HistoryPackage> &p)
    {
        sql->receiveHistoryPackageForParsing(p);
    }
};

// user and system CPU time of a process, in seconds (0 when it cannot be read)
double processCpuS(const QString &pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    // the fields after the command's name, which may hold spaces: state is the first
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

struct Options
{
    QString peerPid;
    quint16 port = 0;
    QString lastBookMarker;
    bool xmlLog = false;
    bool xmlWindow = false;
    QString logFolder;
};

// A full synchronisation on a store made anew. full: the database object applies each package as
// it comes, as in the program (its work timed too); else the link and the reader run alone while
// the packages are kept, and afterwards the database object applies them by itself: the
// database-only run of the same data.
Side runSide(const Options &options, bool full, LoggerXML &logger, QThread &loggerThread)
{
    Side side;
    DBConnection::removeUserData(catalogNumber);
    if (!benchCheck(prepareUser(options.port, QStringLiteral("bench")), "no user database"))
        return side;
    Applier applier;
    std::unique_ptr<XMLWindow> window;
    QElapsedTimer total;
    applier.clock = &total;
    {
        Session session;
        if (full && options.xmlLog) {
            QObject::connect(session.link, &PBXConnect::writeToLogger, &logger, &LoggerXML::take, Qt::DirectConnection);
            QObject::connect(session.reader, &PBXReader::writeToLogger, &logger, &LoggerXML::take, Qt::DirectConnection);
            if (!loggerThread.isRunning()) {
                logger.setFileName(options.logFolder + QStringLiteral("/chatterlyLogXML.log"));
                logger.moveToThread(&loggerThread);
                loggerThread.start();
            }
        }
        if (full && options.xmlWindow) {
            window = std::make_unique<XMLWindow>();
            window->setTextEditWindowVisible(false);
            wireLogWindow(&logger, window.get());
        }
        // the same connections as the program's, with the database object's work timed; or the
        // packages kept for the database-only run
        QObject::disconnect(session.reader, &PBXReader::sendPackageForword, session.sql, nullptr);
        QObject::disconnect(session.reader, &PBXReader::sendHistoryPackageForword, session.sql, nullptr);
        ChatterlySql *sql = session.sql;
        QMutex keptLock;
        std::vector<std::function<void()>> kept;
        const auto route = [&](auto signal) {
            using P = typename std::decay_t<decltype(signal)>::element_type;
            Q_UNUSED(signal)
            return [&, sql](QSharedPointer<P> p) {
                if (full) {
                    QMetaObject::invokeMethod(sql, [&applier, sql, p] { applier.apply(sql, p); }, Qt::QueuedConnection);
                } else {
                    QMutexLocker lock(&keptLock);
                    kept.push_back([&applier, sql, p] { applier.apply(sql, p); });
                }
            };
        };
        QObject::connect(session.reader, &PBXReader::sendPackageForword, session.reader,
                         route(QSharedPointer<Package>()), Qt::DirectConnection);
        QObject::connect(session.reader, &PBXReader::sendHistoryPackageForword, session.reader,
                         route(QSharedPointer<HistoryPackage>()), Qt::DirectConnection);

        // what left the reader, counted as it leaves (the main thread never touches the database)
        std::atomic<int> sent{0};
        std::atomic<qint64> lastSentNs{-1};
        std::atomic<bool> bookEnded{false};
        std::atomic<qint64> bookEndedNs{-1};
        const auto count = [&sent, &lastSentNs, &total] {
            ++sent;
            lastSentNs = total.nsecsElapsed();
        };
        QObject::connect(session.reader, &PBXReader::sendPackageForword, session.reader, count, Qt::DirectConnection);
        QObject::connect(session.reader, &PBXReader::sendHistoryPackageForword, session.reader, count,
                         Qt::DirectConnection);
        QObject::connect(
            session.reader, &PBXReader::endRowSignal, session.reader,
            [&] {
                if (!bookEnded)
                    bookEndedNs = total.nsecsElapsed();
                bookEnded = true;
            },
            Qt::DirectConnection);

        QElapsedTimer tick;
        QTimer heartbeat;
        heartbeat.setInterval(10);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const qint64 late = tick.restart() - 10;
            if (late > side.stallMs) {
                side.stallMs = late;
                side.stallAtS = total.elapsed() / 1000.0;
            }
        });
        tick.start();
        heartbeat.start();
        const double peerCpu = processCpuS(options.peerPid);
        const double ownCpu = processCpuS(QStringLiteral("self"));
        total.start();
        session.start();
        side.done = waitFor(
            [&] {
                return bookEnded && session.history->bothEnded()
                       && (full ? applier.packages.load() == sent.load() : int(kept.size()) == sent.load());
            },
            600000);
        heartbeat.stop();
        side.peerCpuS = processCpuS(options.peerPid) - peerCpu;
        side.ownCpuS = processCpuS(QStringLiteral("self")) - ownCpu;
        if (full) {
            side.totalS = total.elapsed() / 1000.0;
            side.chainS = lastSentNs.load() / 1e9;
            side.bookReadS = bookEndedNs.load() / 1e9;
            side.bookStoredS = applier.bookAppliedNs.load() / 1e9;
            side.historyBeganS = applier.historyBeganNs.load() / 1e9;
            side.firstHistoryMs = applier.firstHistoryNs.load() / 1e6;
        } else if (side.done) {
            side.linkS = total.elapsed() / 1000.0;
            // the database object alone, in its thread, the packages in their order
            QMetaObject::invokeMethod(
                sql,
                [&kept] {
                    for (const auto &apply : kept)
                        apply();
                    kept.clear();
                },
                Qt::BlockingQueuedConnection);
        }
        if (!benchCheck(side.done, full ? "the synchronisation did not finish" : "the link's run did not finish"))
            return side;
    }
    side.databaseS = applier.ns.load() / 1e9;
    side.databaseCpuS = applier.cpuNs.load() / 1e9;
    side.packages = applier.packages.load();
    side.contacts = scalar(QStringLiteral("SELECT COUNT(*) FROM contacts")).toInt();
    side.history = scalar(QStringLiteral("SELECT COUNT(*) FROM history")).toInt();
    side.bookMarker = scalar(QStringLiteral("SELECT lastBookMarker FROM user_data WHERE id = 1")).toString();
    side.peakKb = statusKb("VmHWM");
    return side;
}

} // namespace

int main(int argc, char **argv)
{
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << argv[i];
    const bool xmlWindow = args.removeAll("--xml-window") > 0;
    const bool xmlLog = args.removeAll("--xml-log") > 0 || xmlWindow;
    const bool peerOwnSession = args.removeAll("--peer-own-session") > 0;
    int rounds = 3;
    const int roundsAt = args.indexOf("--rounds");
    if (roundsAt >= 0 && roundsAt + 1 < args.size()) {
        rounds = qMax(1, args.at(roundsAt + 1).toInt());
        args.removeAt(roundsAt + 1);
        args.removeAt(roundsAt);
    }
    // the window needs the widgets' application object; it costs nothing otherwise
    std::unique_ptr<QCoreApplication> app(xmlWindow ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    const int contacts = args.size() > 0 ? args.at(0).toInt() : 50000;
    const int calls = args.size() > 1 ? args.at(1).toInt() : 60000;
    const int messages = args.size() > 2 ? args.at(2).toInt() : 40000;
    const int groups = 6; // the departments of pbxpeer --demo

    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    ChatterlySql::registerMetaTypes();

    PeerProcess peer;
    peer.ownSession = peerOwnSession;
    peer.start(BuildPaths::binaryDir() + QStringLiteral("/tests/pbxpeer/pbxpeer"),
               {"--demo", "--quiet", "--port", "0", "--user", catalogNumber, "--password", "bench", "--contacts",
                QString::number(contacts), "--calls", QString::number(calls), "--messages",
                QString::number(messages), "--chatter-period", "0", "--presence-period", "0"});
    // a big book and history are generated before the peer listens: on a busy machine that takes
    // a while
    if (!peer.waitForReadyRead(300000)) {
        std::printf("pbxpeer did not start: %s\n", qPrintable(peer.errorString()));
        return 1;
    }
    const QRegularExpressionMatch port =
        QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(QString::fromLatin1(peer.readLine()));
    if (!port.hasMatch()) {
        std::printf("no port from pbxpeer\n");
        return 1;
    }
    Options options;
    options.peerPid = QString::number(peer.processId());
    options.port = quint16(port.captured(1).toUInt());
    // the book's rows: the departments, the colleagues and the user
    options.lastBookMarker = QStringLiteral("E1:%1").arg(groups + contacts + 1);
    options.xmlLog = xmlLog;
    options.xmlWindow = xmlWindow;
    options.logFolder = dir.path();
    std::printf("XML traffic: %s; contacts: %d, call rows: %d, message rows: %d, 30 rows per answer; %d rounds; "
                "the peer in %s\n",
                xmlWindow ? "logged and fed to the hidden traffic window" : xmlLog ? "logged" : "not logged", contacts,
                calls, messages, rounds, peerOwnSession ? "a session of its own" : "this process's session");
    std::fflush(stdout);

    // outside the sessions: the link may log until it is gone, and its logging waits for the logger
    QThread loggerThread;
    LoggerXML logger;
    const long rssBefore = statusKb("VmRSS");
    std::vector<double> ratios, ratiosInside, totals, alone, chains;
    for (int round = 0; round < rounds; ++round) {
        Side full, databaseOnly;
        // the order turns every round, so that no side always runs first
        if (round % 2 == 0) {
            full = runSide(options, true, logger, loggerThread);
            databaseOnly = runSide(options, false, logger, loggerThread);
        } else {
            databaseOnly = runSide(options, false, logger, loggerThread);
            full = runSide(options, true, logger, loggerThread);
        }
        if (!full.done || !databaseOnly.done)
            break;
        const std::string r = "round " + std::to_string(round + 1) + ": ";
        for (const Side *side : {&full, &databaseOnly}) {
            const std::string name = side == &full ? "the full synchronisation" : "the database-only run";
            benchCheck(side->contacts > contacts, r + name + " stored " + std::to_string(side->contacts) + " contacts");
            benchCheck(side->bookMarker == options.lastBookMarker,
                       r + name + " stored the book's marker " + side->bookMarker.toStdString());
            benchCheck(side->history > 0 && side->packages > 0, r + name + " stored no history");
        }
        benchCheck(full.contacts == databaseOnly.contacts && full.history == databaseOnly.history &&
                       full.packages == databaseOnly.packages,
                   r + "the sides stored different rows: contacts " + std::to_string(full.contacts) + " / " +
                       std::to_string(databaseOnly.contacts) + ", history " + std::to_string(full.history) + " / " +
                       std::to_string(databaseOnly.history) + ", packages " + std::to_string(full.packages) + " / " +
                       std::to_string(databaseOnly.packages));
        ratios.push_back(full.totalS / databaseOnly.databaseS);
        ratiosInside.push_back(full.totalS / full.databaseS);
        totals.push_back(full.totalS);
        alone.push_back(databaseOnly.databaseS);
        chains.push_back(full.chainS);
        std::printf("  round %d: login to last marker stored %.2f s (the database object's part %.2f s, CPU %.2f s); "
                    "the same %d packages applied alone %.2f s (CPU %.2f s); stored %d contacts, %d history rows; "
                    "ratio full / database-only %.2f (full / its own database part %.2f); peak memory %ld kB, "
                    "longest stall of the main thread %lld ms (at %.2f s); the book read %.2f s and stored %.2f s after the login, the "
                    "history's first package taken up %.2f s after it (%.1f ms), the last package read %.2f s after it; the link's run alone %.2f s; CPU of the peer %.2f "
                    "/ %.2f s, of this process %.2f / %.2f s (full / database-only side's link run)\n",
                    round + 1, full.totalS, full.databaseS, full.databaseCpuS, databaseOnly.packages,
                    databaseOnly.databaseS, databaseOnly.databaseCpuS, full.contacts, full.history, ratios.back(),
                    ratiosInside.back(), full.peakKb, static_cast<long long>(full.stallMs), full.stallAtS,
                    full.bookReadS, full.bookStoredS, full.historyBeganS, full.firstHistoryMs, full.chainS, databaseOnly.linkS, full.peerCpuS, databaseOnly.peerCpuS, full.ownCpuS, databaseOnly.ownCpuS);
        std::fflush(stdout);
    }
    if (!ratios.empty()) {
        std::printf("median of %zu rounds: full synchronisation %.2f s, database-only %.2f s, ratio full / "
                    "database-only %.2f (min %.2f, max %.2f; full / its own database part %.2f; the last package "
                    "read %.2f s after the login)\n",
                    ratios.size(), median(totals), median(alone), median(ratios), best(ratios), worst(ratios),
                    median(ratiosInside), median(chains));
        std::printf("  (target: full / database-only at most 1.2; RSS before the first round %ld kB)\n", rssBefore);
    }
    loggerThread.quit();
    loggerThread.wait();
    if (xmlLog) {
        // what the traffic log holds now: its files, their size, and whether the start of the
        // synchronisation (the link's note that it connects) is still among them
        qint64 bytes = 0;
        bool startKept = false;
        const QFileInfoList files =
            QDir(dir.path()).entryInfoList({QStringLiteral("chatterlyLogXML*.log")}, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            bytes += file.size();
            QFile log(file.filePath());
            if (!startKept && log.open(QIODevice::ReadOnly))
                startKept = log.readAll().contains("Laczenie ... ");
        }
        std::printf("XML traffic log: %lld files, %.1f MB; the start of the synchronisation is %s\n",
                    static_cast<long long>(files.size()), bytes / 1048576.0, startKept ? "kept" : "rotated out");
        if (qEnvironmentVariableIsSet("NT_BENCH_KEEP_LOG")) {
            const QString kept = qEnvironmentVariable("NT_BENCH_KEEP_LOG");
            QDir().mkpath(kept);
            for (const QFileInfo &file : files)
                QFile::copy(file.filePath(), kept + QLatin1Char('/') + file.fileName());
        }
    }
    peer.kill();
    peer.waitForFinished(5000);
    benchCheck(int(ratios.size()) == rounds, "not every round finished");
    return benchExitCode();
}
