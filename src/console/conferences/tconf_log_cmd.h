#pragma once
// Command numbers of the conference event logs; each log words them itself.

#include <QMetaType>

enum tCONF_LOG_CMD : int {
    ConfLog_Unknown = 0,
    ConfLog_MicOffAll = 5,
    ConfLog_MicOnAll = 6,
    ConfLog_MicOff = 7,
    ConfLog_MicOn = 8,
    ConfLog_PartConnect = 11,
    ConfLog_ConferenceBegin = 15,
    ConfLog_ConferenceFinished = 16,
    ConfLog_PartDialing = 24,
    ConfLog_PartReleased = 26,
    ConfLog_PartReleasedWhileDialing = 27,
};

Q_DECLARE_METATYPE(tCONF_LOG_CMD)
