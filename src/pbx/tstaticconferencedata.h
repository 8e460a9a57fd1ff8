#pragma once
// One static conference room of the room list ("Conference" of "Conferences_ANS").
// Kept with the link so that both the link and the console can use it.

#include <QMetaType>
#include <QString>

struct tStaticConferenceData
{
    QString id; // every other message names the room by this as "Conference_Id"
    QString number;
    QString name;
    QString isAdmin;
    QString membersCount;
    // "finish" in the one record that closes a room list; its other fields are empty
    QString finish;
};

Q_DECLARE_METATYPE(tStaticConferenceData)
