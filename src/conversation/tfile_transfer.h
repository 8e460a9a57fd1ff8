#pragma once
// One running upload or download of the file transfer.

#include <QElapsedTimer>
#include <QString>
#include <QUrl>

class FilePost;
class QFile;
class QNetworkReply;
class UploadBody;

struct tFILE_TRANSFER
{
    enum Direction { Download = 0, Upload = 1 };

    int direction = Download;
    QNetworkReply *reply = nullptr; // a download's request
    FilePost *post = nullptr;       // an upload's request
    bool firstChunk = true;
    int fileType = 0; // tATTACHMENT_FILE_TYPE
    QString path;     // local file: the download's final name, the upload's source
    QString folder;   // folder of the file (path up to the last "/")
    QFile *file = nullptr; // an upload's file while it is checked, before it is posted
    QString declaredSize = QStringLiteral("0"); // "Content-Length" of a download
    qint64 id = 0;    // the attachment row id, or a first upload's time-and-counter key
    QString fileId;   // "FileID" of the messages (uploads)
    UploadBody *body = nullptr; // the multipart body of an upload
    QString number;   // peer (uploads)
    QString contactName;
    QString time;     // message time "yyyy-MM-dd HH:mm:ss" (uploads)
    int attempts = 0;
    QString conferenceId;
    QString conferenceParts;
    QString conferenceName;
    int conferenceType = 0; // tATTACHMENT_CONFERENCE_TYPE

    // the attachment row the bubble shows (for progress), and its `directory`
    qint64 rowId = 0;
    QString rowDirectory;
    // bytes moved, those expected (-1: unknown), and when the bubble last heard of them
    qint64 done = 0;
    qint64 total = -1;
    QElapsedTimer lastProgress;
    int lastPercent = -1;
    // bytes moved when the periodic retry last looked at the transfer
    qint64 doneAtLastTick = -1;
    bool chunked = false; // the download's body comes in chunks: complete only with its clean end
    // the download's ".downloading" file at the disk writer: its key there (0: none), whether
    // pieces still go to it, and whether its close was asked for before the download is judged
    qint64 writerKey = 0;
    bool writing = false;
    bool closing = false;
    bool failed = false;
    // why the download's file could not be written, for the bubble
    QString diskError;
    // a download's request, sent once its file is made
    QUrl url;
    // what the sender announced (-1: nothing) and what the download's folder still takes (-1:
    // unknown)
    qint64 announcedSize = -1;
    qint64 freeBytes = -1;
    // a download's bound (the smallest of Content-Length, the announced size with a little slack,
    // the PBX's file limit and the room on the disk; -1: none), whether the disk set it, the bytes
    // taken of it, and whether the server went past it
    qint64 limit = -1;
    bool limitOfDisk = false;
    qint64 received = 0;
    bool overflowed = false;
    // a step of the progress waits for its turn
    bool progressWaiting = false;
    // the sender's own file being copied into place (its token; 0: none)
    int ownCopy = 0;
};
