#pragma once
// What this process holds in memory, from the kernel's own account of it.

#include <QByteArray>
#include <QFile>

// a field of the kernel's account of this process, in kB (-1: unknown)
inline qint64 processStatusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// the most memory the process ever held resident (since resetPeakResident), in kB
inline qint64 peakResidentKb()
{
    return processStatusKb("VmHWM");
}

// what the process holds resident now, in kB
inline qint64 residentKb()
{
    return processStatusKb("VmRSS");
}

// starts the peak (VmHWM) afresh from what the process holds now; false where the kernel cannot
inline bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
