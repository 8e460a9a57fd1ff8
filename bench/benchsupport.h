#pragma once
// What every timing program does first.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtGlobal>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <time.h>

// settings and databases in a folder of their own, so a run never touches the user's, and no log
// lines between the figures
inline void prepareBenchEnvironment(const QTemporaryDir &dir)
{
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerBench"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// CPU time of the calling thread in ns: on a busy machine the wall clock also counts the time
// other processes had the processor
inline qint64 threadCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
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

// the best and the worst of several rounds
inline double best(const std::vector<double> &v)
{
    return v.empty() ? -1 : *std::min_element(v.begin(), v.end());
}
inline double worst(const std::vector<double> &v)
{
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}
inline double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
