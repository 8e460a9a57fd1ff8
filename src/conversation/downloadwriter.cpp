/*
 * Carries out each call by posting a lambda to the Disk object, whose thread runs them one after
 * another and reports back through signals. The table of open files belongs to that thread and the
 * counts of queued bytes to the caller's, so neither needs a lock. The key returned by open() ties
 * later calls to their file until close() or discard() takes its entry out.
 */
#include "downloadwriter.h"

#include <cerrno>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QThread>

namespace {

QString nativeFolderOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// Besides the error number the free space decides, since a failed write may carry another number.
// By free space, a wanted of 0 means full only at 0 free bytes, while a piece of 65536 bytes finds
// a disk with 40000 free full.
bool diskIsFull(int error, const QString &path, qint64 wanted)
{
    if (error == ENOSPC || error == EDQUOT)
        return true;
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    return disk.isValid() && disk.bytesAvailable() < qMax<qint64>(wanted, 1);
}

// Why the file at path cannot be written, in the user's words: they know the folder, never the
// part file the download is written to first.
QString whyNotWritten(int error, const QString &path, qint64 wanted)
{
    // Room is checked first, so a full disk is named as the reason even when the number says
    // access was denied.
    if (diskIsFull(error, path, wanted))
        return DownloadWriter::noRoomFor(path);
    if (error == EACCES || error == EPERM || error == EROFS)
        return DownloadWriter::tr("The folder %1 does not allow the file to be written.").arg(nativeFolderOf(path));
    return DownloadWriter::tr("The file cannot be written in the folder %1.").arg(nativeFolderOf(path));
}

// the files being written, touched only in the writer's thread
class Disk : public QObject
{
public:
    struct File
    {
        QString path;
        QFile *file = nullptr; // null when it could not be made
        bool failed = false;   // a piece was not written: the rest is dropped
    };
    // An entry stays after a failure, with failed set, until close() or discard() takes it.
    QHash<qint64, File> files;

    void shut(File &f)
    {
        if (f.file) {
            f.file->close();
            delete f.file;
            f.file = nullptr;
        }
    }
};

} // namespace

QString DownloadWriter::noRoomFor(const QString &path)
{
    return tr("The disk is full: the folder %1 has no room for the file.").arg(nativeFolderOf(path));
}

// The worker gets no parent because Qt refuses to move an object that has one to another thread.
DownloadWriter::DownloadWriter(QObject *parent) : QObject(parent), m_thread(new QThread), m_worker(new Disk)
{
    m_thread->setObjectName(QStringLiteral("File Writing Thread"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

DownloadWriter::~DownloadWriter()
{
    auto *disk = static_cast<Disk *>(m_worker);
    // after everything asked before: files still open are closed as they are
    QMetaObject::invokeMethod(disk, [disk] {
        for (Disk::File &f : disk->files)
            disk->shut(f);
        disk->files.clear();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    // Lambdas still waiting use this object, so it must outlive the thread's last event.
    m_thread->wait();
    delete m_thread;
}

qint64 DownloadWriter::open(const QString &path)
{
    // Keys start at 1 and are not reused, so a late answer cannot be taken for another file's.
    const qint64 key = ++m_nextKey;
    auto *disk = static_cast<Disk *>(m_worker);
    QMetaObject::invokeMethod(disk, [this, disk, key, path] {
        Disk::File &f = disk->files[key];
        f.path = path;
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder)) {
            qDebug() << "DownloadWriter::open" << "cannot make the folder" << folder;
            f.failed = true;
            emit failed(key, tr("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)), false);
            return;
        }
        auto *file = new QFile(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // Read at once, before another call can change errno.
            const int error = errno;
            qDebug() << "DownloadWriter::open" << tr("Unable to save file %1: %2.").arg(QDir::toNativeSeparators(path), file->errorString());
            delete file;
            f.failed = true;
            emit failed(key, whyNotWritten(error, path, 0), false);
            return;
        }
        f.file = file;
        const QStorageInfo disk(folder);
        emit opened(key, disk.isValid() ? disk.bytesAvailable() : -1);
    }, Qt::QueuedConnection);
    return key;
}

void DownloadWriter::write(qint64 key, const QByteArray &piece)
{
    m_queued[key] += piece.size();
    auto *disk = static_cast<Disk *>(m_worker);
    QMetaObject::invokeMethod(disk, [this, disk, key, piece] {
        const auto f = disk->files.find(key);
        // flush() pushes the piece out of QFile's buffer, so an error shows up with this piece and
        // not with a later one.
        if (f != disk->files.end() && f->file && !f->failed
            && (f->file->write(piece) != piece.size() || !f->file->flush())) {
            const int error = errno;
            f->failed = true;
            qDebug() << "DownloadWriter::write"
                      << tr("Unable to save file %1: %2.").arg(QDir::toNativeSeparators(f->path), f->file->errorString());
            emit failed(key, whyNotWritten(error, f->path, piece.size()), true);
        }
        const qint64 bytes = piece.size();
        // The count is changed in the caller's thread only. It falls for dropped pieces too: after
        // pieces of 100 and 50 bytes it is 150, then 50, then 0.
        QMetaObject::invokeMethod(this, [this, key, bytes] {
            auto left = m_queued.find(key);
            if (left == m_queued.end())
                return; // closed or discarded meanwhile
            *left -= bytes;
            emit written(key);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void DownloadWriter::close(qint64 key)
{
    m_queued.remove(key);
    auto *disk = static_cast<Disk *>(m_worker);
    QMetaObject::invokeMethod(disk, [this, disk, key] {
        Disk::File f = disk->files.take(key);
        // Noted before shut() sets the pointer to null.
        const bool opened = f.file != nullptr;
        qint64 size = -1;
        if (f.file) {
            f.file->flush();
            size = f.file->size();
        }
        disk->shut(f);
        emit closed(key, opened, size);
    }, Qt::QueuedConnection);
}

void DownloadWriter::discard(qint64 key, const QString &path)
{
    m_queued.remove(key);
    auto *disk = static_cast<Disk *>(m_worker);
    QMetaObject::invokeMethod(disk, [disk, key, path] {
        Disk::File f = disk->files.take(key);
        // Closed before the removal, since Windows does not normally remove an open file. No
        // signal follows.
        disk->shut(f);
        QFile::remove(path);
    }, Qt::QueuedConnection);
}
