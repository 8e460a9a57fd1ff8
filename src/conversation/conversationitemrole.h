#pragma once
// The item data roles of a conversation's rows: the contract between the conversation widget,
// which fills a one-column QStandardItemModel, and the bubble builder, delegate, editor and list
// view, which only read it. Unset roles read as "", 0 or false.
//
// Row kinds, decided in this order: day separator (DaySeparatorRole), unread separator
// (UnreadSeparatorRole), typing row (WritingRowRole), otherwise a history row.

#include <Qt>

enum ConversationItemRole {
    CNameRole = Qt::UserRole + 1,         // sender of a group message
    TextRole = Qt::UserRole + 2,          // message text, trimmed; "Writing..." on the typing row
    SourceRole = Qt::UserRole + 3,        // 1 call row, anything else a message row
    HTypeRole = Qt::UserRole + 4,         // history kind
    StartTimeRole = Qt::UserRole + 5,     // "yyyy-MM-dd hh:mm:ss"
    UnreadRole = Qt::UserRole + 6,
    DaySeparatorRole = Qt::UserRole + 7,  // 1 on a day separator
    StatusRole = Qt::UserRole + 8,        // 1 in progress, 2 sent, 3 not sent, 4 rejected
    ReportRole = Qt::UserRole + 9,        // 0 none, 1 delivered, 2 not delivered
    AttStateRole = Qt::UserRole + 11,     // tATTACHMENT_STATE of a file
    ConferenceIdRole = Qt::UserRole + 12, // "UCONF" + group id
    ConferenceMsgIdRole = Qt::UserRole + 13,
    ConferencePartsRole = Qt::UserRole + 14,
    AttNameRole = Qt::UserRole + 15,      // system text of a group event
    AttTypeRole = Qt::UserRole + 16,      // 1 or 4 file, 2 location, 3 group event
    HasAttachmentRole = Qt::UserRole + 17,
    DirectoryRole = Qt::UserRole + 18,    // local path of the file or of the map image
    SubTypeRole = Qt::UserRole + 19,      // tATTACHMENT_FILE_TYPE of a file (1 image)
    FileIconRole = Qt::UserRole + 20,     // URL of the icon of the file's type
    MIdRole = Qt::UserRole + 21,
    DurationTimeRole = Qt::UserRole + 22, // seconds
    RecordRole = Qt::UserRole + 23,
    HIdRole = Qt::UserRole + 24,
    RecordAccessRole = Qt::UserRole + 25,
    OutgoingRole = Qt::UserRole + 26,
    CNumberRole = Qt::UserRole + 28,
    SearchTextRole = Qt::UserRole + 29,
    SearchCurrentRole = Qt::UserRole + 30,
    ConferenceStatusRole = Qt::UserRole + 31, // 3 read by all, 2 delivered, 1 sent, 0 failed, 4 waiting for the PBX
    UnreadSeparatorRole = Qt::UserRole + 33,  // 1 on the unread separator
    UnreadCountRole = Qt::UserRole + 34,
    HTypeMsgRole = Qt::UserRole + 35,         // "1" normal, "2" flash, "101" availability notice
    GpsPeriodRole = Qt::UserRole + 36,        // 1 once, 2 one hour, 3 one day, 4 until further notice
    GpsEventRole = Qt::UserRole + 37,         // LocationEventKind
    GpsLatitudeRole = Qt::UserRole + 38,
    GpsLongitudeRole = Qt::UserRole + 39,
    WritingRowRole = Qt::UserRole + 40,       // 1 on the typing row
    WritingDotsRole = Qt::UserRole + 41,      // animation step 0..3
    // percentage of a running transfer of a file row; unset when none is known
    TransferProgressRole = Qt::UserRole + 42,
    // plain text: why the user's own file did not reach the file server; unset when it did
    AttFailureRole = Qt::UserRole + 43,
    // the user's own file where it was sent from (an own file row only)
    AttLocalPathRole = Qt::UserRole + 44,
    // the history row's idX (a message or call row only)
    IdXRole = Qt::UserRole + 45,
    // the message id of a message row (an own message marked not sent is sent again with it)
    SmsIdRole = Qt::UserRole + 60,
    FileRowUuidRole = 2030,
    FileSenderRole = 2031,
};
