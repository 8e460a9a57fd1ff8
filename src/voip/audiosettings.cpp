/*
 * Gives typed access to the columns of the user's audio preferences. Getters go through readOr()
 * and getValueFromTable() to AudioSettingsStore, setters through setValueToTable(), so the SQL
 * stays out of this class. A getter and its setter are tied only by the column name written in
 * both, so a renamed column must be changed in each.
 */
#include "audiosettings.h"

#include "audiosettingsstore.h"

// A copied QSqlDatabase refers to the same connection, so reads and writes here run on the
// caller's connection and not on a second one.
AudioSettings::AudioSettings(const QSqlDatabase &db, QObject *parent) : QObject(parent), m_db(db) {}

// The store answers, so this class keeps no column list of its own that could drift from it.
bool AudioSettings::isColumn(const QString &column) { return AudioSettingsStore::isColumn(column); }

QVariant AudioSettings::getValueFromTable(const QString &column) { return AudioSettingsStore::read(m_db, column); }

void AudioSettings::setValueToTable(const QString &column, const QVariant &value)
{
    AudioSettingsStore::write(m_db, column, value);
}

// An invalid value (failed read, no row, unknown column) and an SQL NULL both give the fallback. A
// stored zero or false is a real value and is kept: volume 0 comes back as 0, not as 100.
QVariant AudioSettings::readOr(const char *column, const QVariant &fallback)
{
    const QVariant value = getValueFromTable(QLatin1String(column));
    return value.isValid() && !value.isNull() ? value : fallback;
}

bool AudioSettings::getRingtonesEnabled() { return readOr("ringtones", false).toBool(); }
int AudioSettings::getRingtoneType() { return readOr("ringtone_type", 0).toInt(); }
int AudioSettings::getNewMessageRingtoneType() { return readOr("msg_ringtone_type", 0).toInt(); }
bool AudioSettings::getFirstMessageEnabled() { return readOr("first_message", false).toBool(); }
bool AudioSettings::getNewMessageEnabled() { return readOr("new_message", false).toBool(); }
// The one fallback that is not zero, false or empty: without a stored volume the sound is at 100
// and not silent.
int AudioSettings::getVolume() { return readOr("volume", 100).toInt(); }
QString AudioSettings::getAudioOut() { return readOr("audio_out", QString()).toString(); }
QString AudioSettings::getVoIPAudioIn() { return readOr("voip_in", QString()).toString(); }
QString AudioSettings::getVoIPAudioOut() { return readOr("voip_out", QString()).toString(); }
int AudioSettings::getNotificationBubble() { return readOr("notification_bubble", 0).toInt(); }
int AudioSettings::getPeriodicReminder() { return readOr("periodic_reminder", 0).toInt(); }

// This column, like audio_in, has no typed getter here; getValueFromTable() reads it by name.
void AudioSettings::setNotificationsEnabled(bool on) { setValueToTable(QStringLiteral("sound_notifications"), on); }
void AudioSettings::setRingtonesEnabled(bool on) { setValueToTable(QStringLiteral("ringtones"), on); }
void AudioSettings::setRingtoneType(int type) { setValueToTable(QStringLiteral("ringtone_type"), type); }
void AudioSettings::setNewMessageRingtoneType(int type) { setValueToTable(QStringLiteral("msg_ringtone_type"), type); }
void AudioSettings::setFirstMessageEnabled(bool on) { setValueToTable(QStringLiteral("first_message"), on); }
void AudioSettings::setNewMessageEnabled(bool on) { setValueToTable(QStringLiteral("new_message"), on); }
// The number is handed on as it comes; no range is applied in this class.
void AudioSettings::setVolume(int volume) { setValueToTable(QStringLiteral("volume"), volume); }
void AudioSettings::setAudioIn(const QString &device) { setValueToTable(QStringLiteral("audio_in"), device); }
void AudioSettings::setAudioOut(const QString &device) { setValueToTable(QStringLiteral("audio_out"), device); }
void AudioSettings::setVoIPAudioIn(const QString &device) { setValueToTable(QStringLiteral("voip_in"), device); }
void AudioSettings::setVoIPAudioOut(const QString &device) { setValueToTable(QStringLiteral("voip_out"), device); }
void AudioSettings::setPeriodicReminder(int ms) { setValueToTable(QStringLiteral("periodic_reminder"), ms); }
void AudioSettings::setNotificationBubble(int value) { setValueToTable(QStringLiteral("notification_bubble"), value); }
