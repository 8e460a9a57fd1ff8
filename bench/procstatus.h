#pragma once
// Memory figures of the running benchmark from /proc/self/status.

#include <QByteArray>
#include <QFile>

// kB of a /proc/self/status field ("VmRSS", "VmHWM"); -1 when it cannot be read
inline long statusKb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
