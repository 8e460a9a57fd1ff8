#pragma once
// Files of conversations go through the PBX's file server, never through the link: the sender
// announces the file ("Begin"), uploads it by HTTPS multipart once the PBX took the announcement,
// and tells every member the server's name and hash ("End", or "Fail"); each receiver, the sender
// too, downloads it from there. The manager does both directions, keeps the `state` of each file
// row of table attachments, retries, repairs transfers that were cut off, and tells the
// conversation view when a row changed and how far a running transfer has come.
//
// GUI thread only; the disk is not. An upload's file is read ahead in the thread pool
// (UploadBody) and a download's pieces are written in a thread of their own (DownloadWriter), so
// the window never waits for the disk, and memory does not grow with the size of a file. A
// download counts only when its whole body arrived; a partial file never carries the final name.

#include "tfile_transfer.h"

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>
#include <QVector>

class DownloadWriter;
class Message;
class MyRandomGenerator;
class FilePost;
class QStandardItemModel;

class FileTransferManager : public QObject
{
    Q_OBJECT

public:
    // tATTACHMENT_FILE_TYPE: the `subType` of a file row and the "FileType" of a file message
    enum FileType { IMAGE = 1, BINARY = 2, PDF = 3 };

    // how often the rows waiting for a retry are looked at, while there are any
    static constexpr int RetryTimerMs = 30000;
    static constexpr int MaxAttempts = 10;

    explicit FileTransferManager(QObject *parent = nullptr);
    ~FileTransferManager() override;

    // File id of a new file: the UTC time in ms as upper-case hexadecimal and a process-wide
    // 8-bit counter as two lower-case hexadecimal digits (the counter advances).
    static QString generateFileId();
    static int fileTypeFromName(const QString &name);
    // "%7E" and "%7e" of the server's name back to "~"
    static QString decodeFileName(const QString &name);
    // The server's name and hash from an upload answer; false when one of them is missing.
    static bool readUploadAnswer(const QByteArray &answer, QString *fileName, QString *hash);

    // Where pasted pictures wait for their upload: a folder of the user's own (mode 0700) that
    // survives a restart, so that a re-upload finds them. Empty when no user is known.
    static QString pastedFilesFolder();
    // Sets the percentage (or clears it with -1) on the rows of a conversation model that show
    // the file at directory (DirectoryRole).
    static void applyProgress(QStandardItemModel *model, const QString &directory, int percent);

    QString fileServerAddress() const { return m_address; }
    QString fileServerToken() const { return m_token; }
    int maxFileMB() const { return m_maxFileMB; }
    bool isConnected() const { return m_connected; }
    int runningTransfers() const { return m_transfers.size(); }
    tFILE_TRANSFER *findTransfer(qint64 id) const;
    int indexOfTransfer(qint64 id) const;

    // Tests shorten the waits: a retry after a failed attempt comes unit × (attempt + random
    // 0..2) ms after it; transfers without any data for transferTimeoutMs fail.
    void setRetryDelayUnit(int ms) { m_retryUnitMs = ms; }
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    void setRetryCheckInterval(int ms) { m_retryTimer.setInterval(ms); }
    // The rows waiting for a retry are looked at only while the PBX is connected and the last
    // look found some (or a login or a repair may have brought some): an idle program without
    // such rows does not wake for them.
    bool retryCheckRunning() const { return m_retryTimer.isActive(); }

public slots:
    void setFileSvToken(const QString &address, const QString &token, int maxFileMB);
    void connectedWithPBX();
    void disconnectedWithPBX();
    void uploadAttachedFileStart(QSharedPointer<Message> msg);
    void uploadFileToServer(QSharedPointer<Message> msg);
    void reUploadFileToServer(tFILE_TRANSFER *fd);
    void addFileToGet(int id, int tryy);
    void addFileToGet(int id);
    void addFileToGet0(int id);
    void onRetryDownloadFile(const QString &path, const QString &fileId);
    void onRetryDownloadFile(const QString &path);
    void onRetryDownloadFileSlot(const QString &path);
    void resetOldConnection(const QString &id);
    // lets go of the database handle: an account change closes this thread's connection
    void clearOldDBConnection() { m_db = QSqlDatabase(); }
    // removes the pasted pictures that no file row names any more
    void removeUnusedPastedFiles();
    void onFileReloadProccessTimer();

signals:
    // the row fid changed through a transfer step; the view redraws it
    void fileDownloadSuccess(qlonglong fid);
    // a file message for the PBX
    void buttonSendMessageClicked(QSharedPointer<Message> msg);
    void printError(QString head, QString message);
    // how far the transfer of the row attachmentId (its `directory`) has come, at most four
    // times a second; -1 when it has ended
    void transferProgress(qlonglong attachmentId, QString directory, int percent);

private:
    bool openDatabase(const char *who);
    bool serverKnown() const { return !m_address.isEmpty() && !m_token.isEmpty(); }
    int nextDelay(int attempts);

    void uploadFileStart(const QSharedPointer<Message> &msg);
    // announcedSize: what the sender announced (-1: nothing)
    void downloadFile(qint64 id, int subType, const QString &nameLong, const QString &hash,
                      const QString &directory, qint64 announcedSize, int tryy);
    // the sender's own file of the row, when it is still the one that was sent; empty otherwise
    QString ownSource(qint64 id, qint64 announcedSize);
    // the sender keeps its own file: copied into the row's place instead of fetched again
    void keepOwnCopy(tFILE_TRANSFER *t, const QString &localPath);
    // the download's file is made, on a disk that still takes freeBytes (-1: unknown): the request goes
    void requestDownload(tFILE_TRANSFER *t, qint64 freeBytes);
    // the most the download takes, the server having named length (-1: nothing)
    void boundDownload(tFILE_TRANSFER *t, qint64 length);
    // the server names or sends more than the download takes: it ends, and says why
    void refuseBeyondBound(tFILE_TRANSFER *t);
    void readDownloadRow(int id, int tryy, bool secondRead);
    // the row's download path, its name cut to fit the file system (the row mended) when too long
    QString fittedDirectory(qint64 id, const QString &directory);
    void retryDownload(qint64 id);
    void httpReadyRead(qint64 id);
    // all: the answer ended, its rest is taken whatever the disk still has to write
    void takeDownloadData(tFILE_TRANSFER *t, bool all = false);
    tFILE_TRANSFER *transferOfWriter(qint64 key) const;
    void httpFinished(qint64 id);
    // the answer of a download ended (with error) and its file is closed: opened, of size bytes
    void downloadEnded(tFILE_TRANSFER *t, QNetworkReply::NetworkError error, bool opened, qint64 size);
    // reason: why a failed download failed, in the user's words (kept for the bubble)
    void finishDownload(qint64 id, int state, const QString &reason = QString());
    static QString downloadFailureOf(const tFILE_TRANSFER *t, QNetworkReply::NetworkError error);
    bool writeState(qint64 id, int state);
    void removePartialFile(tFILE_TRANSFER *t);

    void reUploadRow(qint64 rowId, int attempts);
    void postFile(tFILE_TRANSFER *t, const QString &nameForServer);
    // What the end of an upload says: the server keeps the file, refused it (another attempt
    // would be refused alike: a 4xx), or the attempt failed in a way a later one may mend (the
    // network, a 5xx, a busy server, an answer without the file's name). The reason is plain
    // words for the user.
    struct UploadEnd
    {
        enum Kind { Stored, Refused, Failed };
        Kind kind = Failed;
        QString reason;
        QString serverName;
        QString hash;
    };
    static UploadEnd uploadEndOf(const FilePost *reply);
    void httpUploadFinished(qint64 id);
    // the upload ends without the file: the peers get "Fail", the row its failed state and why
    void giveUpUpload(tFILE_TRANSFER *t, const QString &reason);
    void recordFailure(qint64 rowId, const QString &reason);
    QString tooLargeForThePbx() const;
    void sendEndMessages(const tFILE_TRANSFER *t, const QString &serverName, const QString &hash);
    void sendFileFailMessage(const QString &fileId, const QString &number, const QString &conferenceId,
                             const QString &conferenceMsgId, int conferenceType, const QString &conferenceName,
                             const QString &conferenceParts);
    QSharedPointer<Message> newFileMessage(const QString &number, const QString &fileId, int fileState) const;
    void rowOfFileId(const QString &fileId, qint64 *rowId, QString *directory);
    // a copy of a pasted picture goes once the row's file has reached its end on either side
    void removePastedCopy(qint64 rowId);
    bool isOwnUploadedRow(qint64 rowId);

    // the rows waiting for a retry are looked at once the timer comes (and on while any wait)
    void watchRetries();

    void noteProgress(tFILE_TRANSFER *t, qint64 done, qint64 total);
    void endTransfer(tFILE_TRANSFER *t);
    void fixBrokenTransfersInDB();

    QString m_address;
    QString m_token;
    int m_maxFileMB = 0;
    bool m_connected = false;
    QList<tFILE_TRANSFER *> m_transfers;
    QTimer m_retryTimer;
    MyRandomGenerator *m_random;
    // writes the downloads to the disk, away from the GUI thread
    DownloadWriter *m_writer;
    QSqlDatabase m_db;
    // work that waits for the file server's address and token
    QVector<QPair<int, int>> m_waitingDownloads; // row id, attempts
    QList<QSharedPointer<Message>> m_waitingUploads;
    int m_retryUnitMs = 1000;
    // the last own copy begun (see keepOwnCopy)
    int m_ownCopies = 0;
    int m_transferTimeoutMs = 60000;
};
