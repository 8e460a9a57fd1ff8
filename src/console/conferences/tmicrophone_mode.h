#pragma once
// Microphone mode of an ad-hoc conference: every member may speak, or only one at a time.

#include <QMetaType>
#include <QString>

enum tMICROPHONE_MODE : int {
    MicMode_Normal = 0,
    MicMode_Broadcast = 1,
};

// the texts the PBX takes for the two modes
inline QString microphoneModeName(int mode)
{
    return mode == MicMode_Broadcast ? QStringLiteral("Broadcast") : QStringLiteral("Normal");
}

Q_DECLARE_METATYPE(tMICROPHONE_MODE)
