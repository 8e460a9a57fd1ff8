#pragma once
// The file rows of table attachments as the file transfers read and write them: what a download
// or an upload needs, the state of a row, and the rows that a retry or a repair takes up. Runs on
// the connection of the caller's thread; a failed statement is described by lastError().

#include <QList>
#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

class FileTransferStore
{
public:
    enum Result { Found, NotFound, Failed };

    // what a download asks of its row
    struct DownloadRow
    {
        int subType = 0;
        QString nameLong;
        QString hash;
        QString directory;
        qint64 size = -1;        // what the sender announced; -1: nothing
        bool duplicated = false; // a second row carries the same id
    };
    // the own upload of a row and the conversation its file was announced to
    struct UploadRow
    {
        QString localPath;
        QString fileId;
        QString name;
        QString directory;
        QString number;
        QString startTime;
        QString conferenceId;
        QString conferenceMsgId;
        int conferenceType = 0;
        QString conferenceName;
        QString conferenceParts;
    };
    // a file row waiting for a retry
    struct RetryRow
    {
        qint64 id = 0;
        int state = 0;
        QString directory;
        QString fileId;
        QString name;
    };
    // a file row whose transfer was cut off
    struct BrokenRow
    {
        QString fileId;
        QString name;
        int state = 0;
        QString localPath;
        QString hash;
    };

    explicit FileTransferStore(QSqlDatabase &db) : m_db(db) {}

    // the statement that failed last, with the driver's words
    QString lastError() const { return m_lastError; }
    // the text of the statement run last, values bound
    QString lastQuery() const { return m_lastQuery; }

    Result downloadRow(qint64 id, DownloadRow *row);
    bool moveDownload(qint64 id, const QString &directory, const QString &name);
    bool writeState(qint64 id, int state);
    // why the row's transfer ended without its file, in plain words for the user
    bool writeFailure(qint64 id, const QString &failure);
    // the row of the file at path; with fileId, the row of that id instead. A row stored with an
    // older path is found by the one folder that is its alone (uniqueFolder).
    Result retryRow(const QString &fileId, const QString &path, const QString &uniqueFolder, qint64 *id);
    // a new row for the user's own file, announced and not yet uploaded
    bool insertUpload(int subType, const QString &fileId, const QString &localPath);
    Result rowOfFileId(const QString &fileId, qint64 *id, QString *directory = nullptr);
    bool uploadRow(qint64 id, UploadRow *row);
    // the row holds the user's own file that reached the server
    bool isOwnUploaded(qint64 id);
    // the file the user sent from that row; empty when it has none
    QString localPath(qint64 id);
    // some row still sends the file at localPath
    Result isLocalPathInUse(const QString &localPath);
    // the file rows waiting for a download or an upload to be tried again
    bool retryRows(QList<RetryRow> *rows);
    // the file rows left announced or transferring when the program last stopped
    bool brokenRows(QList<BrokenRow> *rows);
    bool writeStateOfFile(const QString &fileId, int state);

private:
    bool exec(QSqlQuery &query);

    QSqlDatabase &m_db;
    QString m_lastError;
    QString m_lastQuery;
};
