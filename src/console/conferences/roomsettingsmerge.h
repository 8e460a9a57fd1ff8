#pragma once
// A room's settings as the PBX reports them piece by piece: every field an event carries
// replaces the stored one; the room id is always taken. The PIN's removal and the tile size mean
// more to their holders, which handle them themselves.

#include "tstaticconferencesettingsev.h"

inline void takeReportedSettings(tStaticConferenceSettingsEV &stored, const tStaticConferenceSettingsEV &e)
{
    stored.conferenceId = e.conferenceId;
    const auto take = [](QString &field, const QString &value) {
        if (!value.isEmpty())
            field = value;
    };
    take(stored.number, e.number);
    take(stored.name, e.name);
    take(stored.pin, e.pin);
    take(stored.language, e.language);
    take(stored.welcomeSound, e.welcomeSound);
    take(stored.welcomeSoundEnabled, e.welcomeSoundEnabled);
    take(stored.newSoundEnabled, e.newSoundEnabled);
    take(stored.newSoundType, e.newSoundType);
    take(stored.melody, e.melody);
    take(stored.melodyEmpty, e.melodyEmpty);
    take(stored.adminsOnly, e.adminsOnly);
    take(stored.adminsHangup, e.adminsHangup);
    take(stored.adminsMute, e.adminsMute);
    take(stored.locked, e.locked);
    take(stored.paused, e.paused);
    take(stored.initial, e.initial);
    take(stored.isAdmin, e.isAdmin);
}
