#pragma once
// Settings common to all members of a static room: read from "ConferenceMembers_EV" and
// "ConferenceMembersDefault_EV", and the content of the room-wide member requests.
// Note the order volume before muted, unlike the single-member record.

#include <QMetaType>
#include <QString>

struct tStaticConferenceMembersEV
{
    QString conferenceId;
    QString autoRinging;
    QString volume;
    QString muted;
    QString denoise;
    QString dropSilence;
    QString detectTalk;
    QString talkingThreshold;
    QString silenceThreshold;
    QString isDefault; // "default" for the room's default member settings
    QString allCalls;  // requests only
    QString filterVisibleButtons;
    QString filterAutoMuted;

    bool operator==(const tStaticConferenceMembersEV &o) const
    {
        return conferenceId == o.conferenceId && autoRinging == o.autoRinging && volume == o.volume
            && muted == o.muted && denoise == o.denoise && dropSilence == o.dropSilence
            && detectTalk == o.detectTalk && talkingThreshold == o.talkingThreshold
            && silenceThreshold == o.silenceThreshold && isDefault == o.isDefault && allCalls == o.allCalls
            && filterVisibleButtons == o.filterVisibleButtons && filterAutoMuted == o.filterAutoMuted;
    }
    bool operator!=(const tStaticConferenceMembersEV &o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(tStaticConferenceMembersEV)
