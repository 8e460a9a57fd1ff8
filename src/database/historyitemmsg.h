#pragma once
// One synchronised message row of the history, as the PBX reader fills it. Attachment blocks
// (file, location, group conversation) join when the message history is applied.

#include "attachmentblocks.h"

#include <QString>

class HistoryItemMsg
{
public:
    // HType values
    enum Kind { NoKind = 0, ChatIn = 17, ChatOut = 18, SmsIn = 19, SmsOut = 20 };
    // TypeMsg of the availability notice the database object makes itself
    static constexpr int availabilityNotice = 101;

    int MId = 0;
    QString Date;
    int HType = NoKind;
    bool unread = true;
    QString ReadDate;
    QString smsId;
    QString number;
    QString rawNumber;
    QString Text;
    int Status = 0;
    QString StatusDate;
    int Report = 0;
    QString ReportDate;
    int TypeMsg = 0;
    bool displayed = false;
    QString DisplayedDate;
    // -1 no user data, 0 not recognised, 1 File, 2 GPS, 3 ConferenceV2, 4 File inside ConferenceV2
    int uDataKind = -1;
    tATTACHMENT_FILE file;
    tATTACHMENT_CONFERENCE conference;
    tATTACHMENT_GPS gps;
    // announced as its package arrived (LiveCallNotices): the database object tells only the views
    bool announced = false;
};
