// What a download may take and from where: the bounds of its body, and the sender's own file
// that spares it the request.
#include "filetransfermanager.h"

#include "downloadwriter.h"
#include "filetransferstore.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkReply>

namespace {

// what a download may take beyond the size its sender announced
constexpr qint64 kAnnouncedSlackBytes = 64 * 1024;

} // namespace

QString FileTransferManager::ownSource(qint64 id, qint64 announcedSize)
{
    if (!openDatabase("FileTransferManager::downloadFile") || !isOwnUploadedRow(id))
        return QString();
    const QString localPath = FileTransferStore(m_db).localPath(id);
    const QFileInfo file(localPath);
    // a file changed since it was sent is no copy of what the others get
    if (localPath.contains(QChar::Null) || !file.isFile() || (announcedSize >= 0 && file.size() != announcedSize))
        return QString();
    return localPath;
}

void FileTransferManager::boundDownload(tFILE_TRANSFER *t, qint64 length)
{
    t->limit = length;
    t->limitOfDisk = false;
    const auto take = [t](qint64 bound, bool disk) {
        if (bound >= 0 && (t->limit < 0 || bound < t->limit)) {
            t->limit = bound;
            t->limitOfDisk = disk;
        }
    };
    take(t->announcedSize >= 0 ? t->announcedSize + kAnnouncedSlackBytes : -1, false);
    take(m_maxFileMB > 0 ? qint64(m_maxFileMB) * 1024 * 1024 : -1, false);
    take(t->freeBytes, true);
}

void FileTransferManager::refuseBeyondBound(tFILE_TRANSFER *t)
{
    // nothing past the bound reaches the disk, and the rest is not fetched
    qWarning() << "FileTransferManager::takeDownloadData" << "more than the" << t->limit << "bytes the download takes for"
               << t->path << (t->limitOfDisk ? "(the room on the disk)" : "");
    if (t->limitOfDisk)
        t->diskError = DownloadWriter::noRoomFor(t->path);
    else
        t->overflowed = true;
    removePartialFile(t);
    t->reply->abort();
}
