#pragma once
// One call in a static room ("ConferenceCall_EV", or one of the full list "ConferenceCalls_EV").

#include <QMetaType>
#include <QString>

struct tStaticConferenceCallEV
{
    QString conferenceId;
    QString callId;
    QString number;
    QString name;
    QString volume;
    QString muted;
    QString initial; // flag "Initial"
    QString dialing; // flag "Dialing"
    QString remove;  // flag "Remove": the leg left the room
    QString denoise;
    QString dropSilence;
    QString detectTalk;
    QString talkingThreshold;
    QString silenceThreshold;
    QString talkState;
    QString autoMuted; // flag "AutoMuted"
    QString scope;     // "allCalls" when the record belongs to the full call list
    QString filterAutoMuted;
};

Q_DECLARE_METATYPE(tStaticConferenceCallEV)
