/*
 * Reads and writes single columns of the row with id 1 in table user_audio. Both directions check
 * the column against a fixed list before its name is put into the SQL text, because a placeholder
 * can stand for a value but not for a column name.
 */
#include "audiosettingsstore.h"

#include "dbconnection.h"

#include <QDebug>
#include <QSqlDatabase>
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

// Compares exactly, including case: "volume" is accepted, "Volume" and an empty text are not.
bool AudioSettingsStore::isColumn(const QString &column)
{
    for (const char *name : kColumns)
        if (column == QLatin1String(name))
            return true;
    return false;
}

QVariant AudioSettingsStore::read(QSqlDatabase &db, const QString &column)
{
    if (!isColumn(column)) {
        qWarning() << "AudioSettings::getValueFromTable" << "not a column of user_audio:" << column;
        return QVariant();
    }
    QSqlQuery query(db);
    // arg() inserts the name as it is, without quoting, so the check above has to come first.
    const QString statement = QStringLiteral("SELECT %1 FROM user_audio WHERE id = 1;").arg(column);
    if (!query.exec(statement)) {
        qDebug() << "AudioSettings::setValueToTable : Error during getting " << column << " form table user_audio.";
        qDebug() << statement << query.lastError().text();
        return QVariant();
    }
    // A missing row gives an invalid QVariant, as an error does; the log tells the two apart.
    if (!query.next()) {
        qDebug() << "AudioSettings::setValueToTable : No data for '" << column << "'";
        return QVariant();
    }
    const QVariant value = query.value(0);
    qDebug() << "AudioSettings::getValueFromTable" << value;
    return value;
}

// Changes the existing row only: an UPDATE adds none, so the row with id 1 must already be there.
void AudioSettingsStore::write(QSqlDatabase &db, const QString &column, const QVariant &value)
{
    if (column.isEmpty() || value.isNull())
        return;
    if (!isColumn(column)) {
        qWarning() << "AudioSettings::setValueToTable" << "not a column of user_audio:" << column;
        return;
    }
    // Skips the UPDATE when the column is reported to hold this value already.
    if (DBConnection::storedValueIs(db, QStringLiteral("user_audio"), column, value))
        return;
    QSqlQuery query(db);
    // Only the column name is inserted as text; the value is bound, so its content cannot alter
    // the statement.
    query.prepare(QStringLiteral("UPDATE user_audio SET %1 = ? WHERE id = 1;").arg(column));
    query.addBindValue(value);
    if (!query.exec()) {
        qDebug() << "AudioSettings::setValueToTable" << query.executedQuery();
        qDebug() << "AudioSettings::setValueToTable" << query.lastError().text();
        return;
    }
    qDebug() << "AudioSettings::setValueToTable" << query.executedQuery() << " successful.";
}
