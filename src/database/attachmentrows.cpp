/*
 * Turns the file, location and system-message blocks of synchronised messages into rows of table
 * attachments and hands the row ids back. A file's row is found by its fileID and changes state as
 * Begin, End and Fail frames arrive, while locations and system messages are simply inserted, with
 * the same columns holding other values. Writes go through exec(), which logs a failure and sets a
 * flag that stays set, so a caller can check failed() once after several calls. The path check,
 * the read-back at End and fileTransferRow() run their queries directly and leave that flag alone.
 */
#include "attachmentrows.h"

#include "appglobals.h"
#include "attachmentblocks.h"
#include "downloadfilename.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {
const char *const kFileWho = "ChatterlySql::insertToTableAttachments_FILE_MSG";
}

// Holds a reference to the connection, so the QSqlDatabase object must outlive this one.
AttachmentRows::AttachmentRows(QSqlDatabase &db) : m_db(db) {}

// Runs a prepared and bound query. The first failure sets m_failed and nothing here resets it, so
// a later success does not hide it; what names the caller in the log.
bool AttachmentRows::exec(QSqlQuery &query, const char *what)
{
    if (query.exec())
        return true;
    qDebug() << "ERROR!!" << what << "SQL DATABASE can't execute: '" << query.executedQuery() << "'"
             << query.lastError();
    m_failed = true;
    return false;
}

// Gets a path inside folderName for the peer's name. The callback reports a path as taken when
// some row already has it in column directory, which holds the whole path with the file name and
// not just the folder.
QString AttachmentRows::pathFor(const QString &folderName, const QString &peerName)
{
    return DownloadFileName::pathInFolder(folderName, peerName, [this](const QString &path) {
        // another file row may already wait for that path (two files of one name in one folder)
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("SELECT id FROM attachments WHERE directory = ? LIMIT 1"));
        query.addBindValue(path);
        return query.exec() && query.next();
    });
}

// Looks the row up by fileID first, then acts on the frame's stage. Begin inserts a row or takes
// over the one announced for an upload, End stores the long name and the hash, Fail sets a failure
// state. The file argument is also an output: for an upload its localPath is filled in.
int AttachmentRows::insertFile(tATTACHMENT_FILE &file, const QString &folderName, bool &needToUpload)
{
    needToUpload = false;
    // Silences the routine messages while a synchronisation runs; errors are logged regardless.
    const bool quiet = AppGlobals::isSyncInProgress();
    if (!quiet)
        qDebug() << kFileWho << file.FileID << file.FileName << file.FileNameLong << file.Hash << file.stage
                 << file.FileSize << file.FileType << file.localPath;

    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT id,state, name FROM attachments WHERE fileID = ?"));
    query.addBindValue(file.FileID);
    if (!exec(query, kFileWho))
        return 0;
    // The values are copied out now because the same query object is prepared again below, which
    // discards this result.
    const bool known = query.next();
    const int id = known ? query.value(0).toInt() : 0;
    const int state = known ? query.value(1).toInt() : 0;
    const QString storedName = known ? query.value(2).toString() : QString();
    query.finish();

    switch (file.stage) {
    case tATTACHMENT_FILE::Begin: {
        if (!quiet)
            qDebug() << kFileWho << "FILE_TRANSFER_BEGIN";
        // Just a row in state ATT_UPLOAD_ANNOUNCED (5) goes on to the update. One in state 1, for
        // example, returns its id untouched, so a repeated Begin cannot set a transfer back.
        if (known && state != ATT_UPLOAD_ANNOUNCED)
            return id; // the frame came again: the row already goes its own way
        const QString path = pathFor(folderName, file.FileName);
        // no free name left: the bubble still names the file, its download fails visibly
        const QString name = path.isEmpty() ? DownloadFileName::fitted(DownloadFileName::lastComponent(file.FileName))
                                            : path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        // the size the sender announced bounds the download; none when it names no number
        bool sized = false;
        const qint64 announced = file.FileSize.trimmed().toLongLong(&sized);
        // A typed null QVariant is stored as NULL. " 2048 " gives 2048 and "0" stays 0, while
        // "-1", an empty text or "abc" give NULL.
        const QVariant size = sized && announced >= 0 ? QVariant(announced) : QVariant(QVariant::LongLong);
        if (!known) {
            query.prepare(QStringLiteral("INSERT INTO attachments (type, subType, name, directory, state, fileID, size) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // The order of the values must follow the column list of the statement, as the
            // placeholders are positional.
            for (const QVariant &v : {QVariant(int(File)), QVariant(file.FileType), QVariant(name), QVariant(path),
                                      QVariant(int(ATT_ANNOUNCED)), QVariant(file.FileID), size})
                query.addBindValue(v);
            if (!exec(query, kFileWho))
                return 0;
            return query.lastInsertId().toInt();
        }
        needToUpload = true;
        // Takes the name as it stood before the update below overwrites column name; the caller
        // gets it as the file to send.
        file.localPath = storedName;
        query.prepare(QStringLiteral("UPDATE attachments SET type=?, subType=?, name=?, directory=?, state=?, size=?  "
                                     "WHERE fileID=?"));
        for (const QVariant &v : {QVariant(int(File)), QVariant(file.FileType), QVariant(name), QVariant(path),
                                  QVariant(int(ATT_TRANSFERRING)), size, QVariant(file.FileID)})
            query.addBindValue(v);
        return exec(query, kFileWho) ? id : 0;
    }
    case tATTACHMENT_FILE::End: {
        if (!quiet)
            qDebug() << kFileWho << "FILE_TRANSFER_END";
        // An update that matches no row still succeeds in SQL, so a missing fileID is noticed only
        // by the SELECT that follows.
        query.prepare(QStringLiteral("UPDATE attachments SET state=? WHERE fileID=?"));
        query.addBindValue(int(ATT_TRANSFERRING));
        query.addBindValue(file.FileID);
        if (!exec(query, kFileWho))
            return 0;
        query.prepare(QStringLiteral("SELECT id,hash,state FROM attachments WHERE fileID = ?"));
        query.addBindValue(file.FileID);
        if (!exec(query, kFileWho))
            return 0;
        if (!query.next()) {
            qDebug() << "ERROR!!" << kFileWho << "SQL DATABASE no  row '" << query.executedQuery() << "'"
                     << query.lastError();
            return 0;
        }
        const int rowId = query.value(0).toInt();
        // A filled hash shows that an End frame was handled before, since the update below is what
        // stores it. The result -1 lets the caller tell this from 0, a failure.
        if (!query.value(1).toString().isEmpty()) {
            qDebug() << kFileWho << "(" << __LINE__ << ")"
                     << " ERROR: Przyszla ramka FILE_TRANSFER_END a mam wypelnione pole hash wiec najprawdopodobniej "
                        "ramka zostala powtorzona!!"
                     << file.FileName << " fileid=" << file.FileID;
            return -1;
        }
        query.finish();
        query.prepare(QStringLiteral("UPDATE attachments SET nameLong=?, hash=? WHERE fileID=?"));
        query.addBindValue(file.FileNameLong);
        query.addBindValue(file.Hash);
        query.addBindValue(file.FileID);
        if (!exec(query, kFileWho))
            return 0;
        // Reads the row back for the log alone: whichever way it ends, the id is returned and
        // m_failed stays as it is.
        query.prepare(QStringLiteral("SELECT id, nameLong, hash FROM attachments WHERE fileID=?"));
        query.addBindValue(file.FileID);
        if (query.exec() && query.next()) {
            if (!quiet)
                qDebug() << "Kontrola zapisu (mantis 37158) powiodla sie." << query.executedQuery()
                         << "wynik: id=" << query.value(0).toInt() << " nameLong=" << query.value(1).toString()
                         << "hash=" << query.value(2).toString();
        } else {
            qDebug() << "ERROR!!" << kFileWho << "Kontrola zapisu (mantis 37158) sie nie powiodla!!"
                     << "SQL DATABASE can't execute: '" << query.executedQuery() << "'" << query.lastError();
        }
        return rowId;
    }
    case tATTACHMENT_FILE::Fail: {
        qDebug() << kFileWho << __LINE__ << "FILE_TRANSFER_FAIL";
        if (!known) {
            qDebug() << "ERROR!!" << kFileWho << "SQL DATABASE no  row '" << file.FileID << "'";
            return 0;
        }
        // A received file whose sender could not upload it is told apart from one we could not
        // download: the user learns whom the failure belongs to. The sender's own row (it names
        // the local file) failed its upload.
        query.prepare(QStringLiteral("UPDATE attachments SET state = CASE WHEN localPath IS NULL OR localPath = '' "
                                     "THEN ? ELSE ? END WHERE fileID=?"));
        // The first value goes to THEN, the second to ELSE: a row without a localPath becomes 6,
        // one with a localPath becomes 3.
        query.addBindValue(int(ATT_FAILED_OTHER));
        query.addBindValue(int(ATT_FAILED));
        query.addBindValue(file.FileID);
        return exec(query, kFileWho) ? id : 0;
    }
    default:
        qDebug() << "ERROR!!" << kFileWho << __LINE__ << "To nigdy nie powinno wystapic!!!";
        return 0;
    }
}

// Stores a location in columns that mean something else for files: state holds the kind, subType
// the period, name the latitude and nameLong the longitude. The block's time is not written.
int AttachmentRows::insertLocation(const tATTACHMENT_GPS &gps)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO attachments (type, state, subType, name, nameLong) VALUES (?, ?, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(int(Location)), QVariant(gps.kind), QVariant(gps.period),
                              QVariant(gps.Latitude), QVariant(gps.Longitude)})
        query.addBindValue(v);
    if (!exec(query, "ChatterlySql::insertToTableAttachments_GPS_MSG"))
        return 0;
    return query.lastInsertId().toInt();
}

// Chooses by the start of the text, case-sensitively: "CHNAME..." gives 1, "ADD..." 2, "DEL..." 3,
// and anything else, an empty text included, 4.
int AttachmentRows::systemMessageSubType(const QString &systemMsg)
{
    if (systemMsg.startsWith(QLatin1String("ADD")))
        return 2;
    if (systemMsg.startsWith(QLatin1String("CHNAME")))
        return 1;
    if (systemMsg.startsWith(QLatin1String("DEL")))
        return 3;
    return 4;
}

// Keeps the whole system text in column name and the conversation's id in column hash, which for a
// file row holds the file's hash.
int AttachmentRows::insertSystemMessage(const QString &conferenceId, const QString &systemMsg)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO attachments (type, subType, name, hash ) VALUES (?, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(int(SystemMessage)), QVariant(systemMessageSubType(systemMsg)),
                              QVariant(systemMsg), QVariant(conferenceId)})
        query.addBindValue(v);
    if (!exec(query, "ChatterlySql::insertToTableAttachments_Conference_MSG"))
        return 0;
    return query.lastInsertId().toInt();
}

// Looks up by the row's own id, not by fileID. The four outputs are assigned only after a row was
// found, so on false they keep the caller's values.
bool AttachmentRows::fileTransferRow(const QString &id, QString &subType, QString &nameLong, QString &hash,
                                     QString &directory)
{
    const char *const who = "ChatterlySql::get_fileTransferManager_q1";
    qDebug() << "THREAD =============================" << QThread::currentThread();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT subType, nameLong, hash, directory FROM attachments WHERE id=?"));
    query.addBindValue(id);
    if (!query.exec()) {
        qDebug() << "ERROR!!" << who << "SQL DATABASE can't exec query '" << query.executedQuery() << "'"
                 << query.lastError() << query.lastError().nativeErrorCode();
        return false;
    }
    if (!query.next()) {
        qDebug() << who << "ERROR: Mam pobrac plik o id:" << id << " ale nie odnalazlem takiego w bazie!!!";
        return false;
    }
    subType = query.value(0).toString();
    nameLong = query.value(1).toString();
    hash = query.value(2).toString();
    directory = query.value(3).toString();
    // Further rows are only logged; the outputs stay those of the first one.
    while (query.next())
        qDebug() << who << "Jak to widzisz to dramat jest: info about download file: id:" << id << " type: " << subType
                 << " nameLong: " << nameLong << " hash:" << hash << " saveas:" << directory;
    return true;
}
