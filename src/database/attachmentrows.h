#pragma once
// Rows of table attachments written from synchronised messages: files moving through their
// transfer states, shared locations and system messages of group conversations. Runs on the
// caller's connection and inside whatever transaction the caller holds.

#include "attachmentblocks.h"

#include <QString>

class QSqlDatabase;
class QSqlQuery;

class AttachmentRows
{
public:
    // `type` of a row
    enum Type { File = 1, Location = 2, SystemMessage = 3 };

    explicit AttachmentRows(QSqlDatabase &db);

    // Id of the file's row; 0 when nothing was written; -1 for an End frame that came twice.
    // needToUpload: the Begin frame met the user's own upload, which the caller must now send.
    // The peer's file name is reduced to a name inside folderName (see DownloadFileName).
    int insertFile(tATTACHMENT_FILE &file, const QString &folderName, bool &needToUpload);
    // id of the new row, 0 on failure
    int insertLocation(const tATTACHMENT_GPS &gps);
    int insertSystemMessage(const QString &conferenceId, const QString &systemMsg);
    // the row with that id; false when there is none or the statement failed
    bool fileTransferRow(const QString &id, QString &subType, QString &nameLong, QString &hash,
                         QString &directory);

    // subType of a group-conversation system message
    static int systemMessageSubType(const QString &systemMsg);

    // a statement failed since this object was made (a missing row is no failure)
    bool failed() const { return m_failed; }

private:
    bool exec(QSqlQuery &query, const char *what);
    QString pathFor(const QString &folderName, const QString &peerName);

    QSqlDatabase &m_db;
    bool m_failed = false;
};
