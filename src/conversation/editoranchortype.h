#pragma once
// The kind of an anchor clicked in a conversation bubble, passed with its parameter to the
// conversation widget, which carries out the action.

#include <QMetaType>

enum tEDITOR_ANCHOR_TYPE {
    VIEW_FILE = 1,       // local path of an image
    SAVE_FILE = 2,       // local path of a file
    OPEN_LINK = 3,       // a web or mailto address from the message text
    RETRY_FILE = 4,      // local path of a file whose download failed
    PLAY_RECORD = 5,     // history id of a call
    CALL_CONFERENCE = 6, // group id
    DATE_DETAILS = 7,    // message id, or "CONF##" + the group message id
    VIEW_LOCATION = 8,   // latitude + "," + longitude + "," + time
    SEND_FILE_AGAIN = 9, // local path of the user's own file whose upload failed
    SEND_AGAIN = 10,     // message id of the user's own message marked "not sent" (its mark)
};
Q_DECLARE_METATYPE(tEDITOR_ANCHOR_TYPE)
