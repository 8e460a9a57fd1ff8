#pragma once
// What this process holds in memory, from the kernel's own account of it.

#include <QByteArray>
#include <QFile>

// a line of /proc/self/status in kB (-1: unknown)
inline qint64 processStatusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// the most memory the process ever held resident, in kB (-1: unknown)
inline qint64 peakResidentKb() { return processStatusKb("VmHWM"); }

// what the process holds resident now, in kB (-1: unknown)
inline qint64 residentKb() { return processStatusKb("VmRSS"); }

// Starts the peak over from what the process holds now, so that a case measures its own peak and
// not an earlier case's; false when the kernel does not offer it.
inline bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
