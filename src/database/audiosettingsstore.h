#pragma once
// The sound and device choices of the table "user_audio", one column at a time, on the caller's
// connection. Only the table's own column names go into a statement (any other is refused and
// logged); values are bound.

#include <QString>
#include <QVariant>

class QSqlDatabase;

class AudioSettingsStore
{
public:
    static bool isColumn(const QString &column);
    // the column's value; invalid when the column is unknown, the query failed or there is no row
    static QVariant read(QSqlDatabase &db, const QString &column);
    // a null value or an empty column name writes nothing
    static void write(QSqlDatabase &db, const QString &column, const QVariant &value);
};
