/*
 * Reads and writes the rows of table attachments for downloads, uploads, retries and repairs. Each
 * method prepares its own statement and runs it through exec(), which keeps the statement text and
 * error for lastQuery() and lastError(). Methods returning Result separate a missing row from a
 * failed statement, while the bool writers report only whether the statement ran. The store holds
 * a reference to the caller's database handle, which must outlive it.
 */
#include "filetransferstore.h"

#include "attachmentblocks.h"
#include "sqllike.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// The statement text is kept after success too, but m_lastError is not cleared then, so
// lastError() belongs to the latest call only if that call failed.
bool FileTransferStore::exec(QSqlQuery &query)
{
    const bool done = query.exec();
    m_lastQuery = query.executedQuery();
    if (!done)
        m_lastError = m_lastQuery + QStringLiteral(": ") + query.lastError().text();
    return done;
}

FileTransferStore::Result FileTransferStore::downloadRow(qint64 id, DownloadRow *row)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT subType, nameLong, hash, directory, size FROM attachments WHERE id=?"));
    query.addBindValue(id);
    if (!exec(query))
        return Failed;
    if (!query.next())
        return NotFound;
    row->subType = query.value(0).toInt();
    row->nameLong = query.value(1).toString();
    row->hash = query.value(2).toString();
    row->directory = query.value(3).toString();
    // A null size would convert to 0 and look like an announced empty file, so it becomes -1.
    row->size = query.value(4).isNull() ? -1 : query.value(4).toLongLong();
    // This moves the query off the first row, so it must come after all the values are read.
    row->duplicated = query.next();
    return Found;
}

// True means the statement ran; an id that no row has changes nothing and still gives true.
bool FileTransferStore::moveDownload(qint64 id, const QString &directory, const QString &name)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE attachments SET directory=?, name=? WHERE id=?"));
    query.addBindValue(directory);
    query.addBindValue(name);
    query.addBindValue(id);
    return exec(query);
}

bool FileTransferStore::writeState(qint64 id, int state)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE attachments SET state=? WHERE id=?"));
    query.addBindValue(state);
    query.addBindValue(id);
    return exec(query);
}

bool FileTransferStore::writeFailure(qint64 id, const QString &failure)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE attachments SET failure=? WHERE id=?"));
    query.addBindValue(failure);
    query.addBindValue(id);
    return exec(query);
}

FileTransferStore::Result FileTransferStore::retryRow(const QString &fileId, const QString &path,
                                                      const QString &uniqueFolder, qint64 *id)
{
    QSqlQuery query(m_db);
    if (!fileId.isEmpty()) {
        query.prepare(QStringLiteral("SELECT id,state, name FROM attachments WHERE id=?"));
        query.addBindValue(fileId);
    } else {
        // directory=? yields 1 for an exact match and 0 otherwise, so DESC puts the row with the
        // exact path ahead of those found only by their folder.
        query.prepare(QStringLiteral("SELECT id,state, name FROM attachments WHERE type=1 AND (directory=? OR "
                                     "directory LIKE ? ESCAPE '\\') ORDER BY directory=? DESC"));
        query.addBindValue(path);
        // For a folder ab12 the pattern is %/ab12/%, which finds /old/ab12/x.pdf but not
        // /old/ab123/x.pdf. The slashes on both sides keep it to whole folder names.
        query.addBindValue(QStringLiteral("%/") + SqlLike::literal(uniqueFolder) + QStringLiteral("/%"));
        query.addBindValue(path);
    }
    if (!exec(query))
        return Failed;
    if (!query.next())
        return NotFound;
    *id = query.value(0).toLongLong();
    return Found;
}

bool FileTransferStore::insertUpload(int subType, const QString &fileId, const QString &localPath)
{
    // the row is a file from the start, so the repair at connection finds it
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO attachments (type, subType, state, fileID, name, localPath) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"));
    // Type 1 is what retryRow() by path, retryRows() and brokenRows() filter on; a row without it
    // would be passed over there.
    query.addBindValue(1);
    query.addBindValue(subType);
    query.addBindValue(int(ATT_UPLOAD_ANNOUNCED));
    query.addBindValue(fileId);
    // The path is bound twice, since name and localPath both start out as the full local path.
    query.addBindValue(localPath);
    query.addBindValue(localPath);
    return exec(query);
}

FileTransferStore::Result FileTransferStore::rowOfFileId(const QString &fileId, qint64 *id, QString *directory)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT id, directory FROM attachments WHERE fileID=?"));
    query.addBindValue(fileId);
    if (!exec(query))
        return Failed;
    if (!query.next())
        return NotFound;
    *id = query.value(0).toLongLong();
    // The directory is optional; callers that need only the id leave the pointer null.
    if (directory)
        *directory = query.value(1).toString();
    return Found;
}

bool FileTransferStore::uploadRow(qint64 id, UploadRow *row)
{
    QSqlQuery query(m_db);
    // The LEFT JOIN still returns an upload that no history row points to; its conversation fields
    // then come out as empty texts and conferenceType as 0.
    query.prepare(QStringLiteral(
        "SELECT attachments.localPath, attachments.fileID, attachments.name, attachments.directory, history.CNumber, "
        "history.StartTime, history.conferenceID, history.conferenceMSGId, history.conferenceType, "
        "history.conferenceName, history.conferenceParts FROM attachments LEFT JOIN history ON "
        "history.attachmentID = attachments.id WHERE attachments.id=?"));
    query.addBindValue(id);
    if (!exec(query))
        return false;
    if (!query.next()) {
        // The statement itself succeeded, so exec() recorded no error; one is written here so that
        // false always comes with a reason in lastError().
        m_lastError = m_lastQuery + QStringLiteral(": no row");
        return false;
    }
    row->localPath = query.value(0).toString();
    row->fileId = query.value(1).toString();
    row->name = query.value(2).toString();
    row->directory = query.value(3).toString();
    row->number = query.value(4).toString();
    row->startTime = query.value(5).toString();
    row->conferenceId = query.value(6).toString();
    row->conferenceMsgId = query.value(7).toString();
    row->conferenceType = query.value(8).toInt();
    row->conferenceName = query.value(9).toString();
    row->conferenceParts = query.value(10).toString();
    return true;
}

bool FileTransferStore::isOwnUploaded(qint64 id)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT localPath, hash FROM attachments WHERE id=?"));
    query.addBindValue(id);
    // Both columns must be filled: localPath marks the user's own file, hash that it reached the
    // server. A failed query or a missing row also counts as no.
    return exec(query) && query.next() && !query.value(0).toString().isEmpty() && !query.value(1).toString().isEmpty();
}

QString FileTransferStore::localPath(qint64 id)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT localPath FROM attachments WHERE id=?"));
    query.addBindValue(id);
    if (!exec(query) || !query.next())
        return QString();
    return query.value(0).toString();
}

// One matching row is enough, hence LIMIT 1. Failed stays separate from NotFound, so an error is
// not mistaken for a path that is free.
FileTransferStore::Result FileTransferStore::isLocalPathInUse(const QString &localPath)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT 1 FROM attachments WHERE localPath=? LIMIT 1"));
    query.addBindValue(localPath);
    if (!exec(query))
        return Failed;
    return query.next() ? Found : NotFound;
}

bool FileTransferStore::retryRows(QList<RetryRow> *rows)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT id, state, directory, fileID, name FROM attachments WHERE type=1 AND "
                                 "(state=? OR state=?)"));
    query.addBindValue(int(ATT_DOWNLOAD_RETRY));
    query.addBindValue(int(ATT_UPLOAD_RETRY));
    if (!exec(query))
        return false;
    while (query.next()) {
        // Rows are added to what the list already holds. The braces fill RetryRow by position, so
        // the SELECT columns and the struct's fields must keep the same order.
        rows->append({query.value(0).toLongLong(), query.value(1).toInt(), query.value(2).toString(),
                      query.value(3).toString(), query.value(4).toString()});
    }
    return true;
}

bool FileTransferStore::brokenRows(QList<BrokenRow> *rows)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT fileID, name, state, localPath, hash FROM attachments WHERE type=1 AND "
                                 "(state=? OR state=?)"));
    query.addBindValue(int(ATT_UPLOAD_ANNOUNCED));
    query.addBindValue(int(ATT_TRANSFERRING));
    if (!exec(query))
        return false;
    while (query.next()) {
        // BrokenRow is filled by position as well. It carries the fileID instead of the row id,
        // which is the key writeStateOfFile() takes.
        rows->append({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt(),
                      query.value(3).toString(), query.value(4).toString()});
    }
    return true;
}

// Sets the state on every row with this fileID, unlike writeState(), which goes by row id.
bool FileTransferStore::writeStateOfFile(const QString &fileId, int state)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE attachments SET state=? WHERE fileID=?"));
    query.addBindValue(state);
    query.addBindValue(fileId);
    return exec(query);
}
