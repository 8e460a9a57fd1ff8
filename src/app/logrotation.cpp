#include "logrotation.h"

#include <QFile>
#include <QFileInfo>

void LogRotation::rotate(const QString &path, int keep)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath() + QLatin1Char('/');
    const QString base = info.baseName();
    const QString suffix = QLatin1Char('.') + info.completeSuffix();
    for (int n = keep - 1; n >= 0; --n) {
        const QString target = folder + base + QString::number(n + 1) + suffix;
        const QString source = folder + base + (n >= 1 ? QString::number(n) : QString()) + suffix;
        QFile::remove(target);
        QFile::rename(source, target);
    }
}

bool LogRotation::openForAppend(QFile &file, bool textMode)
{
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append;
    if (textMode)
        mode |= QIODevice::Text;
    if (!file.open(mode))
        return false;
    // also a file that was there already, with a wider mode (copied, or of an older version)
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
