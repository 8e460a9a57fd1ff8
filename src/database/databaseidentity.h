#pragma once
// The id of the PBX's database: a different one means another history, so the local one goes.
// It works on the database object's connection, under the lock that keeps the packages apart.

#include <QString>

class QMutex;
class QSqlDatabase;

class DatabaseIdentity
{
public:
    DatabaseIdentity(QSqlDatabase &connection, QMutex &packageLock) : database(connection), receiveMutex(packageLock) {}

    void onReceivedDBId(QString dbId);

private:
    QSqlDatabase &database;
    QMutex &receiveMutex;
};
