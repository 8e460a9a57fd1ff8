#pragma once
// The attachment blocks that the user-data mark-up of a synchronised message carries: a file
// transfer, a shared location, or a group conversation.

#include <QString>

// the `state` column of a file row of table attachments, from announcement to a stored file
enum tATTACHMENT_STATE {
    ATT_TRANSFERRING = 1,
    ATT_AVAILABLE = 2,
    ATT_FAILED = 3,
    ATT_DOWNLOAD_FAILED = 4, // the user may ask to download it again
    ATT_UPLOAD_ANNOUNCED = 5,
    ATT_FAILED_OTHER = 6,    // a received file whose sender's upload failed
    ATT_AVAILABLE_WITH_THUMBNAIL = 7,
    ATT_DOWNLOAD_RETRY = 8,
    ATT_UPLOAD_RETRY = 9,
    ATT_ANNOUNCED = 10,
};

// kind of a group conversation
enum tATTACHMENT_CONFERENCE_TYPE { ATTACHMENT_CONFERENCE = 1, ATTACHMENT_VOICE_CONFERENCE = 2, ATTACHMENT_NOTICE = 3 };

struct tATTACHMENT_FILE
{
    enum Stage { NoStage = 0, Begin = 1, End = 2, Fail = 3 };

    int FileType = 0;
    QString FileName;     // as the peer named it; never a path here
    QString FileNameLong;
    QString Hash;
    QString FileID;       // the file server's id
    QString FileSize;
    int stage = NoStage;
    QString localPath;
};

struct tATTACHMENT_GPS
{
    int kind = 0; // LocationEventKind
    int period = 0;
    QString Latitude;
    QString Longitude;
    QString time;
};

struct tATTACHMENT_CONFERENCE
{
    QString Id;
    QString MSGId;
    QString Name; // at most 26 characters
    QString SystemMsg;
    QString Parts;
    int type = ATTACHMENT_CONFERENCE;
};
