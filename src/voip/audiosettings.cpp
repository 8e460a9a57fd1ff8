#include "audiosettings.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Column names are the only text that goes into a statement; anything else is refused.
const char *const kColumns[] = {
    "sound_notifications", "ringtones", "ringtone_type", "first_message", "new_message", "volume",
    "audio_in", "audio_out", "voip_in", "voip_out", "msg_ringtone_type", "periodic_reminder",
    "notification_bubble",
};

} // namespace

AudioSettings::AudioSettings(const QSqlDatabase &db, QObject *parent) : QObject(parent), m_db(db) {}

bool AudioSettings::isColumn(const QString &column)
{
    for (const char *name : kColumns)
        if (column == QLatin1String(name))
            return true;
    return false;
}

QVariant AudioSettings::getValueFromTable(const QString &column)
{
    if (!isColumn(column)) {
        qWarning() << "AudioSettings::getValueFromTable" << "not a column of user_audio:" << column;
        return QVariant();
    }
    QSqlQuery query(m_db);
    const QString statement = QStringLiteral("SELECT %1 FROM user_audio WHERE id = 1;").arg(column);
    if (!query.exec(statement)) {
        qDebug() << "AudioSettings::setValueToTable : Error during getting " << column << " form table user_audio.";
        qDebug() << statement << query.lastError().text();
        return QVariant();
    }
    if (!query.next()) {
        qDebug() << "AudioSettings::setValueToTable : No data for '" << column << "'";
        return QVariant();
    }
    const QVariant value = query.value(0);
    qDebug() << "AudioSettings::getValueFromTable" << value;
    return value;
}

void AudioSettings::setValueToTable(const QString &column, const QVariant &value)
{
    if (column.isEmpty() || value.isNull())
        return;
    if (!isColumn(column)) {
        qWarning() << "AudioSettings::setValueToTable" << "not a column of user_audio:" << column;
        return;
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE user_audio SET %1 = ? WHERE id = 1;").arg(column));
    query.addBindValue(value);
    if (!query.exec()) {
        qDebug() << "AudioSettings::setValueToTable" << query.executedQuery();
        qDebug() << "AudioSettings::setValueToTable" << query.lastError().text();
        return;
    }
    qDebug() << "AudioSettings::setValueToTable" << query.executedQuery() << " successful.";
}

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
int AudioSettings::getVolume() { return readOr("volume", 100).toInt(); }
QString AudioSettings::getAudioOut() { return readOr("audio_out", QString()).toString(); }
QString AudioSettings::getVoIPAudioIn() { return readOr("voip_in", QString()).toString(); }
QString AudioSettings::getVoIPAudioOut() { return readOr("voip_out", QString()).toString(); }
int AudioSettings::getNotificationBubble() { return readOr("notification_bubble", 0).toInt(); }
int AudioSettings::getPeriodicReminder() { return readOr("periodic_reminder", 0).toInt(); }

void AudioSettings::setNotificationsEnabled(bool on) { setValueToTable(QStringLiteral("sound_notifications"), on); }
void AudioSettings::setRingtonesEnabled(bool on) { setValueToTable(QStringLiteral("ringtones"), on); }
void AudioSettings::setRingtoneType(int type) { setValueToTable(QStringLiteral("ringtone_type"), type); }
void AudioSettings::setNewMessageRingtoneType(int type) { setValueToTable(QStringLiteral("msg_ringtone_type"), type); }
void AudioSettings::setFirstMessageEnabled(bool on) { setValueToTable(QStringLiteral("first_message"), on); }
void AudioSettings::setNewMessageEnabled(bool on) { setValueToTable(QStringLiteral("new_message"), on); }
void AudioSettings::setVolume(int volume) { setValueToTable(QStringLiteral("volume"), volume); }
void AudioSettings::setAudioIn(const QString &device) { setValueToTable(QStringLiteral("audio_in"), device); }
void AudioSettings::setAudioOut(const QString &device) { setValueToTable(QStringLiteral("audio_out"), device); }
void AudioSettings::setVoIPAudioIn(const QString &device) { setValueToTable(QStringLiteral("voip_in"), device); }
void AudioSettings::setVoIPAudioOut(const QString &device) { setValueToTable(QStringLiteral("voip_out"), device); }
void AudioSettings::setPeriodicReminder(int ms) { setValueToTable(QStringLiteral("periodic_reminder"), ms); }
void AudioSettings::setNotificationBubble(int value) { setValueToTable(QStringLiteral("notification_bubble"), value); }
