#include "downloadfilename.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

const QString DownloadFileName::fallbackName = QStringLiteral("attachment");

QString DownloadFileName::lastComponent(const QString &peerName)
{
    const int cut = qMax(peerName.lastIndexOf(QLatin1Char('/')), peerName.lastIndexOf(QLatin1Char('\\')));
    const QString name = peerName.mid(cut + 1);
    for (const QChar c : name) {
        // ":" names a drive or a stream on Windows; control characters hide what the user sees
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control
            || c == QLatin1Char(':'))
            return QString();
    }
    int end = name.size();
    while (end > 0 && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1) == QLatin1Char(' ')))
        --end;
    if (end == 0) // "", ".", "..", "...", " ." all name no file of their own
        return QString();
    return name;
}

QString DownloadFileName::pathInFolder(const QString &folder, const QString &peerName,
                                       const std::function<bool(const QString &)> &taken)
{
    QString name = lastComponent(peerName);
    if (name.isEmpty()) {
        qWarning() << "DownloadFileName::pathInFolder" << "refused file name" << peerName << "- saving as"
                   << fallbackName;
        name = fallbackName;
    }
    const QString root = QDir::cleanPath(folder);
    const auto inside = [&root](const QString &path) {
        return QDir::cleanPath(path).startsWith(root + QLatin1Char('/'));
    };
    const auto free = [&](const QString &path) {
        return inside(path) && !QFileInfo::exists(path) && !(taken && taken(path));
    };
    QString path = root + QLatin1Char('/') + name;
    if (free(path))
        return path;

    // keep the extension, so that the file still opens with the right program
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        path = root + QLatin1Char('/') + base + QStringLiteral(" (%1)").arg(n) + suffix;
        if (free(path))
            return path;
    }
}
