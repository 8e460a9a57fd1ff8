#pragma once
// Settings of a static room: read from "ConferenceSettings_EV", and the content of
// "ConferenceSet_REQ".

#include <QMetaType>
#include <QString>

struct tStaticConferenceSettingsEV
{
    QString conferenceId;
    QString number;
    QString name;
    QString pin;
    // in: "Clear" when the room has no PIN; out: beginning with "Clear" removes the PIN
    QString pinClear;
    QString language;
    QString welcomeSound;
    QString welcomeSoundEnabled;
    QString newSoundEnabled;
    QString newSoundType;
    QString melody;
    QString melodyEmpty;
    QString adminsOnly;
    QString adminsHangup;
    QString adminsMute;
    QString locked;
    QString paused;
    QString initial; // flag "Initial"
    QString isAdmin; // flag "IsAdmin"
    QString buttonsSize; // "empty" when the PBX sent the element without text

    bool operator==(const tStaticConferenceSettingsEV &o) const
    {
        return conferenceId == o.conferenceId && number == o.number && name == o.name && pin == o.pin
            && pinClear == o.pinClear && language == o.language && welcomeSound == o.welcomeSound
            && welcomeSoundEnabled == o.welcomeSoundEnabled && newSoundEnabled == o.newSoundEnabled
            && newSoundType == o.newSoundType && melody == o.melody && melodyEmpty == o.melodyEmpty
            && adminsOnly == o.adminsOnly && adminsHangup == o.adminsHangup && adminsMute == o.adminsMute
            && locked == o.locked && paused == o.paused && initial == o.initial && isAdmin == o.isAdmin
            && buttonsSize == o.buttonsSize;
    }
    bool operator!=(const tStaticConferenceSettingsEV &o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(tStaticConferenceSettingsEV)
