#pragma once
// The item data roles of the participants model of a group conversation: written by the group
// panel, read by the participants list's delegate and its row editor. Unset roles read as "", 0
// or false.

#include <Qt>

enum ConferencePartRole {
    PartNameRole = Qt::UserRole,                    // name from the phone book; not on the own row
    PartNumberRole = Qt::UserRole + 1,              // the piece of the parts text, owner prefix included
    PartPhoneStateRole = Qt::UserRole + 10,         // "FREE", "BUSY", ...
    PartAppStateRole = Qt::UserRole + 11,           // "AVAILABLE", "BRB", ...
    PartCustomStateRole = Qt::UserRole + 12,        // custom state code (1..10 have images)
    PartAppInfoRole = Qt::UserRole + 16,            // status text, HTML as the status reader keeps it
    PartMobileOnRole = Qt::UserRole + 18,           // 1 on the mobile application
    PartDndStateRole = Qt::UserRole + 19,           // "On" means do-not-disturb
    PartWritingRole = Qt::UserRole + 25,            // the participant is typing
    PartReadStateRole = Qt::UserRole + 26,          // 1, 2, 3: single grey, double grey, double blue tick; 4 a clock (waiting)
    PartDeleteModeRole = Qt::UserRole + 27,         // the panel is in delete mode
    PartCallStateRole = Qt::UserRole + 28,          // CallState in the group's conference; 13 no call
    PartInConferenceCallRole = Qt::UserRole + 29,   // the user's own call in the conference is connected
    PartUserIsOwnerRole = Qt::UserRole + 63,        // the user owned the group when the row was made
    PartSortKeyRole = Qt::UserRole + 77,            // "00000000" on the own row, else the name in lower case
    PartEmptyRowRole = Qt::UserRole + 88,           // "##__EMPTY__##" on the trailing row only
};

namespace ConferenceParts {

// display text and PartEmptyRowRole of the trailing row
inline const char *emptyRowMarker()
{
    return "##__EMPTY__##";
}
// PartCallStateRole of a participant without a call in the conference
constexpr int noCall = 13;
// CallState values the list shows
constexpr int connectState = 5;
constexpr int alertingState = 6;

} // namespace ConferenceParts
