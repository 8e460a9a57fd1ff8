#pragma once
// The attachment blocks that the user-data mark-up of a synchronised message carries: a file
// transfer, a shared location, or a group conversation.

#include <QString>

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
