#pragma once
// One permanent member of a static room: read from "ConferenceMember_EV", and the content of
// the member requests (add, set, reset). An empty field is absent: the reader leaves it empty
// when the element did not come, the writer leaves out its element.

#include <QMetaType>
#include <QString>

struct tStaticConferenceMemberEV
{
    QString conferenceId;
    QString number;
    QString memberId; // from the PBX only
    QString autoRinging;
    QString muted;
    QString volume;
    QString denoise;
    QString dropSilence;
    QString detectTalk;
    QString talkingThreshold;
    QString silenceThreshold;
    // the member's tile on the room desktop
    QString buttonVisible;
    QString buttonPosX;
    QString buttonPosY;
    QString buttonName;
    QString remove;  // flag "Remove"
    QString initial; // flag "Initial"
    // requests only: non-empty applies a set to the member's calls too
    QString allCalls;
    // requests only: non-empty makes the request a reset; beginning with "all" (any case)
    // resets every property
    QString resetScope;
};

Q_DECLARE_METATYPE(tStaticConferenceMemberEV)
