/*
 * Looks up the real user id and a start folder for dialogs, checking on disk that the download
 * folder exists.
 */
#include "platformuser.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

QString PlatformUser::id() { return QString::number(::getuid()); }

QString PlatformUser::downloadFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return !downloads.isEmpty() && QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
}
