#pragma once
// Call command for a static room, applied to a list of numbers or call ids.

#include <QMetaType>

enum tCallInConferenceCmd : int {
    CallInConf_DialNumbers = 1,
    CallInConf_KickCalls = 2,
    CallInConf_DialAllOnDesktop = 3,
    CallInConf_KickAll = 4,
};

Q_DECLARE_METATYPE(tCallInConferenceCmd)
