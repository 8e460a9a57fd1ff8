#pragma once
// What every timing program does first.

#include "heap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QtGlobal>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>

// settings and databases in a folder of their own, so a run never touches the user's, and no log
// lines between the figures
inline void prepareBenchEnvironment(const QTemporaryDir &dir)
{
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerBench"));
    // the program's log is kept off the figures; NT_BENCH_LOG keeps its warnings on stderr
    if (!qEnvironmentVariableIsSet("NT_BENCH_LOG"))
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    else
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
}

// The heap as the program's start sets it (src/app/main.cpp), before any thread is made: how the C
// library keeps and hands back freed memory changes what the database object's work costs.
inline void useTheProgramsHeap()
{
    Heap::limitArenas(2);
    Heap::keepFreedMemory();
}

// Both sides of a comparison must have done their work: a failed insert, a package not applied or
// a side left empty is said on stderr and makes the program end with a failure, whatever ratios it
// printed (the smoke runs in CTest fail with it).
inline int &benchFailures()
{
    static int failures = 0;
    return failures;
}
inline bool benchCheck(bool ok, const std::string &what)
{
    if (!ok) {
        ++benchFailures();
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    }
    return ok;
}
inline int benchExitCode()
{
    if (benchFailures())
        std::fprintf(stderr, "%d check(s) of the sides' work failed\n", benchFailures());
    return benchFailures() ? 1 : 0;
}

// CPU time of the calling thread in ns: on a busy machine the wall clock also counts the time
// other processes had the processor
inline qint64 threadCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// the pages the calling thread touched for the first time so far (each one a fault into the
// kernel, and on some virtual machines a costly one)
inline long threadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// rows per second of wall clock and of the thread's CPU time
struct Rates
{
    double wall = 0;
    double cpu = 0;
};

// the rates of rows handled from now until stop()
class RateClock
{
public:
    RateClock() : cpuStart(threadCpuNs()) { wall.start(); }
    Rates stop(int rows) const
    {
        const double cpuSeconds = (threadCpuNs() - cpuStart) / 1e9;
        return {rows / (wall.nsecsElapsed() / 1e9), rows / qMax(cpuSeconds, 1e-9)};
    }

private:
    QElapsedTimer wall;
    qint64 cpuStart;
};

// the number after "--rounds" on the command line (at least 1), or `fallback` without it
inline int roundsOption(const QStringList &args, int fallback)
{
    const int at = args.indexOf(QStringLiteral("--rounds"));
    return at >= 0 && at + 1 < args.size() ? qMax(1, args.at(at + 1).toInt()) : fallback;
}

// the best and the worst of several rounds
inline double best(const std::vector<double> &v)
{
    return v.empty() ? -1 : *std::min_element(v.begin(), v.end());
}
inline double worst(const std::vector<double> &v)
{
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}
// the true median: of an even number of values the mean of the two in the middle
inline double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t half = v.size() / 2;
    return v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2;
}

// Each round's ratios of one side's rate to another's, by the wall clock and by the working
// thread's CPU time, printed as the round ends; the summary gives their medians. A ratio above 1
// means the first side was faster. The sides of a round run in turn, so that a round compares
// work done under the same load.
class RoundRatios
{
public:
    // one ratio of this round, printed at once
    void add(int round, const char *name, Rates side, Rates base)
    {
        add(round, name, side.wall / base.wall, side.cpu / base.cpu);
    }
    void add(int round, const char *name, double byWall, double byCpu)
    {
        Ratio *ratio = find(name);
        if (!ratio) {
            m_ratios.push_back({name, {}, {}});
            ratio = &m_ratios.back();
        }
        ratio->wall.push_back(byWall);
        ratio->cpu.push_back(byCpu);
        std::printf("  round %d: %s %.2f by wall clock, %.2f by CPU time\n", round + 1, name, byWall, byCpu);
        std::fflush(stdout);
    }
    // the medians of every ratio over the rounds; `targets` names a goal by CPU time, if any
    void printMedians(const char *targets = nullptr) const
    {
        for (const Ratio &r : m_ratios)
            std::printf("median of %zu rounds: %s %.2f by wall clock, %.2f by CPU time\n", r.wall.size(),
                        r.name.c_str(), median(r.wall), median(r.cpu));
        if (targets)
            std::printf("  (%s)\n", targets);
        std::fflush(stdout);
    }
    double medianByCpu(const char *name) const
    {
        const Ratio *ratio = const_cast<RoundRatios *>(this)->find(name);
        return ratio ? median(ratio->cpu) : -1;
    }

private:
    struct Ratio
    {
        std::string name;
        std::vector<double> wall;
        std::vector<double> cpu;
    };
    Ratio *find(const char *name)
    {
        for (Ratio &r : m_ratios) {
            if (r.name == name)
                return &r;
        }
        return nullptr;
    }
    std::vector<Ratio> m_ratios;
};
