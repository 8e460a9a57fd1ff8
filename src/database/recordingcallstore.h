#pragma once
// The call a recording belongs to as the table "history" keeps it: when it started and of which
// kind it was. Read on the connection the caller's thread already has; a failed statement is
// logged and reported as false.

#include <QSqlDatabase>
#include <QString>

class RecordingCallStore
{
public:
    // db: a handle of the caller's connection
    explicit RecordingCallStore(const QSqlDatabase &db) : m_db(db) {}

    // the call's start ("yyyy-MM-dd HH:mm:ss" as stored) and HType: false when the query failed,
    // found false when there is no call with the id
    bool readCall(const QString &historyId, QString *startTime, int *kind, bool *found) const;

private:
    QSqlDatabase m_db;
};
