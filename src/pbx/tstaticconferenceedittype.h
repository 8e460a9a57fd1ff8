#pragma once
// What an edit of a static room concerns. Only the desktop, settings, members and logs kinds
// are ever asked of the PBX as an edit lock; the others are the console's own states.

#include <QMetaType>

enum tStaticConferenceEditType : int {
    StaticConfEdit_None = 0,
    // leave the current edit after the unsaved-changes question
    StaticConfEdit_Leave = 1,
    StaticConfEdit_Desktop = 2,
    StaticConfEdit_Settings = 3,
    StaticConfEdit_Members = 4,
    // another room edits its member list and may take members from this one
    StaticConfEdit_MembersSource = 5,
    StaticConfEdit_Logs = 6,
    // the shown room while another room holds the edit
    StaticConfEdit_OtherRoom = 7,
};

Q_DECLARE_METATYPE(tStaticConferenceEditType)
