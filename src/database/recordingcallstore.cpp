/*
 * Looks up one call's start time and kind in history by its HId, passing the id as a bound value.
 */
#include "recordingcallstore.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

bool RecordingCallStore::readCall(const QString &historyId, QString *startTime, int *kind, bool *found) const
{
    *found = false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT StartTime, HType FROM history WHERE HId = ?"));
    query.addBindValue(historyId);
    if (!query.exec()) {
        qDebug() << "ERROR!!" << "RecordingCallStore::readCall" << "SQL DATABASE can't select '" << query.executedQuery()
                 << "'" << query.lastError();
        return false;
    }
    qDebug() << "RecordingCallStore::readCall" << query.executedQuery() << historyId;
    // Without a row, startTime and kind keep what the caller put there, so found has to be checked
    // before either is used.
    if (query.next()) {
        *found = true;
        *startTime = query.value(0).toString();
        *kind = query.value(1).toInt();
    }
    return true;
}
