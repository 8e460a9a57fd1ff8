// Migrates the database file given as first argument. With a second argument N it announces
// "STEP N" on stdout inside step N's transaction and waits there to be killed.

#include "dbschema.h"
#include "schemamigration.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    const int pauseAt = args.size() > 2 ? args.at(2).toInt() : -1;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "child");
    db.setDatabaseName(args.at(1));
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=1000");
    if (!db.open())
        return 3;
    SchemaMigration::setStepHook([pauseAt](int step) {
        if (step != pauseAt)
            return;
        std::printf("STEP %d\n", step);
        std::fflush(stdout);
        QThread::sleep(60);
    });
    DBSchema::initializeUserDataTable(db, "child", true);
    DBSchema::initializeTables(db);
    DBSchema::initializeHistoryTable(db);
    SchemaMigration::verifyDBversion(db);
    return 0;
}
