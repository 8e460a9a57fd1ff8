/*
 * Gives each event of a conference, from members joining and microphones switched to lost links
 * and refused creation, a number of its own, which a conference tile sends along with name, number
 * and extra data.
 */
#pragma once
// Command numbers of the conference event logs; each log words them itself.

#include <QMetaType>

enum tCONF_LOG_CMD : int {
    ConfLog_Unknown = 0,
    ConfLog_AddPart = 1,
    ConfLog_AddMomentaryPart = 2,
    ConfLog_AlreadyInConference = 3,
    ConfLog_DeletePart = 4,
    ConfLog_MicOffAll = 5,
    ConfLog_MicOnAll = 6,
    ConfLog_MicOff = 7,
    ConfLog_MicOn = 8,
    ConfLog_OnlyOneSpeaksOn = 9,
    ConfLog_OnlyOneSpeaksOff = 10,
    ConfLog_PartConnect = 11,
    ConfLog_PartConnecting = 12,
    ConfLog_DisconnectByPart = 13,
    ConfLog_DisconnectByConsole = 14,
    ConfLog_ConferenceBegin = 15,
    ConfLog_ConferenceFinished = 16,
    ConfLog_ConferenceFinishedByConsole = 17,
    ConfLog_PauseOn = 18,
    ConfLog_PauseOff = 19,
    ConfLog_DesktopFull = 20,
    ConfLog_MaxSizeCantAdd = 21,
    ConfLog_MaxSizeCantCall = 22,
    // 23 has no name here, so the values can't be taken as an unbroken range.
    ConfLog_PartDialing = 24,
    ConfLog_PartPrepared = 25,
    ConfLog_PartReleased = 26,
    ConfLog_PartReleasedWhileDialing = 27,
    ConfLog_ClearLog = 28,
    ConfLog_LinkLost = 29,
    ConfLog_CreateRefused = 30,
    ConfLog_CreateUnanswered = 31,
};

// Lets a QVariant carry a command.
Q_DECLARE_METATYPE(tCONF_LOG_CMD)
