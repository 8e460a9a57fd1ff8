#pragma once
// Item data roles of a row of a call-back list (the display text is the caller's number).

#include <Qt>

enum CcLostItemRole {
    LostDateRole = Qt::UserRole + 1,        // last attempt
    LostDateCreatedRole = Qt::UserRole + 2, // first attempt
    LostTriesRole = Qt::UserRole + 3,       // number of attempts
    LostNumberRole = Qt::UserRole + 4,
    LostCommentRole = Qt::UserRole + 5, // the caller's name or the PBX's comment
    LostNrTypeRole = Qt::UserRole + 6,  // kept, not shown
};
