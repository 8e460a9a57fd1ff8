#pragma once
// One permanent member of a room's member list ("Member" of "ConferenceMembers_ANS").

#include <QMetaType>
#include <QString>

struct tStaticConferenceMemberData
{
    QString conferenceId;
    QString memberId;
    QString number;
};

Q_DECLARE_METATYPE(tStaticConferenceMemberData)
