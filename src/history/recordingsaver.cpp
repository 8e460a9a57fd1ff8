/*
 * Saves a recording in a pool thread while the owner's thread stays free. start() puts the bytes,
 * the target and the pace into a shared Job and hands it to write(), whose Result comes back
 * through the future watcher to onDone(), which emits finished(). While the save runs, the two
 * threads talk only through the Job's atomics: cancelled goes in, written comes out. A non-null
 * m_job means that a save is under way, and only the owner's thread sets or resets it.
 */
#include "recordingsaver.h"

#include <cerrno>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString nativeFolderOf(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// The result starts as Failed, so the error paths fill in only the text.
RecordingSaver::Result write(const std::shared_ptr<RecordingSaver::Job> &job)
{
    RecordingSaver::Result result;
    const qint64 size = job->bytes.size();
    // the temporary file beside the target goes with the object when it is not committed
    QSaveFile file(job->target);
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        result.error = RecordingSaver::whyNotWritten(error, job->target, file.errorString(), size);
        return result;
    }
    const char *data = job->bytes.constData();
    // With chunks of 1 MiB, 2.5 MiB go down as 1, 1 and 0.5 MiB, and a cancel is noticed between
    // them. Empty bytes skip the loop and still commit an empty file.
    for (qint64 at = 0; at < size;) {
        if (job->cancelled) {
            file.cancelWriting();
            result.outcome = RecordingSaver::Cancelled;
            return result;
        }
        const qint64 chunk = qMin(job->chunkBytes, size - at);
        // A failure that sets no errno would otherwise be explained by a stale one, such as an old
        // ENOSPC.
        errno = 0;
        if (file.write(data + at, chunk) != chunk) {
            const int error = errno;
            result.error = RecordingSaver::whyNotWritten(error, job->target, file.errorString(), size);
            file.cancelWriting();
            return result;
        }
        at += chunk;
        job->written = at;
        if (job->pauseMs > 0 && at < size)
            QThread::msleep(ulong(job->pauseMs));
    }
    // Catches a cancel that came during the last chunk. One that comes after this check no longer
    // stops the commit, and the save ends as Saved.
    if (job->cancelled) {
        file.cancelWriting();
        result.outcome = RecordingSaver::Cancelled;
        return result;
    }
    errno = 0;
    if (!file.commit()) {
        const int error = errno;
        result.error = RecordingSaver::whyNotWritten(error, job->target, file.errorString(), size);
        return result;
    }
    result.outcome = RecordingSaver::Saved;
    return result;
}

} // namespace

RecordingSaver::RecordingSaver(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<Result>::finished, this, &RecordingSaver::onDone);
}

RecordingSaver::~RecordingSaver()
{
    cancelAndWait();
}

QString RecordingSaver::whyNotWritten(int error, const QString &target, const QString &systemText, qint64 wanted)
{
    // the words of the program's other downloads, in their translations
    const QStorageInfo disk(QFileInfo(target).absolutePath());
    // The disk's own state counts beside errno: 300 MB wanted with 200 MB available reads as a
    // full disk even when error is 0.
    if (error == ENOSPC || error == EDQUOT || (disk.isValid() && !disk.isReadOnly() && disk.bytesAvailable() < wanted))
        return QCoreApplication::translate("DownloadWriter", "The disk is full: the folder %1 has no room for the file.")
            .arg(nativeFolderOf(target));
    if (error == EACCES || error == EPERM || error == EROFS || (disk.isValid() && disk.isReadOnly()))
        return QCoreApplication::translate("DownloadWriter", "The folder %1 does not allow the file to be written.")
            .arg(nativeFolderOf(target));
    return QCoreApplication::translate("PlayWidget", "Unable to save file %1: %2.")
        .arg(QDir::toNativeSeparators(target), systemText);
}

bool RecordingSaver::start(const QByteArray &bytes, const QString &target)
{
    if (m_job)
        return false;
    m_job = std::make_shared<Job>();
    m_job->bytes = bytes;
    m_job->target = target;
    m_job->chunkBytes = m_chunkBytes;
    m_job->pauseMs = m_pauseMs;
    qDebug() << "RecordingSaver::start" << target << bytes.size() << "bytes";
    // The task holds its own reference to the job, so the bytes outlive a reset of m_job.
    m_watcher.setFuture(QtConcurrent::run(write, m_job));
    return true;
}

void RecordingSaver::cancel()
{
    if (m_job)
        m_job->cancelled = true;
}

void RecordingSaver::cancelAndWait()
{
    if (!m_job)
        return;
    qDebug() << "RecordingSaver::cancelAndWait" << m_job->target;
    // Set before the wait, which then lasts for about one chunk and its pause instead of the whole
    // file.
    m_job->cancelled = true;
    m_watcher.waitForFinished();
    // the watcher's word of the end, still to come, finds no save and says nothing
    m_job.reset();
}

qint64 RecordingSaver::written() const
{
    return m_job ? m_job->written.load() : 0;
}

qint64 RecordingSaver::total() const
{
    return m_job ? m_job->bytes.size() : 0;
}

void RecordingSaver::onDone()
{
    if (!m_job)
        return;
    const Result result = m_watcher.result();
    qDebug() << "RecordingSaver::onDone" << m_job->target << result.outcome << result.error;
    // Let go before the signal, so that a directly connected slot finds isRunning() false and may
    // call start() again.
    m_job.reset();
    emit finished(result.outcome, result.error);
}
