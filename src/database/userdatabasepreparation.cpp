/*
 * Opens a user's database, gets its tables ready and optionally migrates it, then reads single
 * settings from the user_data row with id 1. The setting readers also repair the schema: when
 * their SELECT fails they try to add the column, so a call may write to the database. Removing the
 * database and clearing the stored settings are separate calls that need no open connection from
 * the caller.
 */
#include "userdatabasepreparation.h"

#include "dbconnection.h"
#include "dbschema.h"
#include "schemamigration.h"

#include <QDebug>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const int kDefaultIconPosition = UserDatabasePreparation::defaultIconPosition;

bool saveIconPosition(QSqlDatabase &db, int position)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE user_data SET iconPosition = ? WHERE id = 1;"));
    query.addBindValue(position);
    if (!query.exec()) {
        qDebug() << "UserDatabasePreparation::saveIconPosition" << query.lastQuery() << query.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool UserDatabasePreparation::connectToDatabase(QSqlDatabase &db, const QString &userId, bool runMigration)
{
    if (!DBConnection::openDBConnection(db, userId))
        return false;
    {
        // The inner scope destroys this query before the table setup, so no diagnostic statement
        // stays active on the connection.
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT sqlite_version();")) && query.next())
            qDebug() << "SQLITE version: " << query.value(0).toString();
        if (query.exec(QStringLiteral("PRAGMA compile_options;"))) {
            qDebug() << "SQLITE compile time options:";
            while (query.next())
                qDebug() << query.value(0).toString();
        }
    }
    initializeUserDataTable(db);
    initializePhoneBookTables(db);
    initializeHistoryTable(db);
    // Migration comes after the three table initialisers, so its steps run on a file they have
    // already handled. Their outcome does not reach the result: false means only that opening
    // failed.
    if (runMigration)
        SchemaMigration::verifyDBversion(db);
    return true;
}

void UserDatabasePreparation::initializeUserDataTable(QSqlDatabase &db)
{
    DBSchema::initializeUserDataTable(db, "PreferencesWidget::initializeUserDataTable() : ", true);
}

void UserDatabasePreparation::initializePhoneBookTables(QSqlDatabase &db)
{
    DBSchema::initializeTables(db);
}

void UserDatabasePreparation::initializeHistoryTable(QSqlDatabase &db)
{
    DBSchema::initializeHistoryTable(db);
}

// A stored position is returned as it is, and a NULL one gives the default. Without a row, or when
// the column cannot be added, the result is -1; a column added just now gives 0.
int UserDatabasePreparation::checkDbIconPosition(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT iconPosition FROM user_data WHERE id = 1;"))) {
        if (query.next()) {
            if (!query.value(0).isNull())
                return query.value(0).toInt();
            // the row of a new account: nothing chosen yet, the default from now on
            query.finish();
            saveIconPosition(db, kDefaultIconPosition);
            return kDefaultIconPosition;
        }
        // Ends the SELECT before the UPDATE runs on the same connection.
        query.finish();
        saveIconPosition(db, kDefaultIconPosition);
        return -1;
    }
    qDebug() << "PreferencesWidget::checkDbIconPosition" << query.lastQuery() << query.lastError().text();
    if (!query.exec(QStringLiteral("ALTER TABLE user_data ADD iconPosition INTEGER ;"))) {
        qDebug() << "PreferencesWidget::checkDbIconPosition" << query.lastQuery() << query.lastError().text();
        return -1;
    }
    saveIconPosition(db, kDefaultIconPosition);
    return 0;
}

// No row, a NULL or 0 all read as false. After a failed SELECT the column is added with DEFAULT 0,
// so existing rows agree with the false returned here.
bool UserDatabasePreparation::checkIfVoipEnabled(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT enableVoipIfAvailable FROM user_data WHERE id = 1;")))
        return query.next() && query.value(0).toBool();
    qDebug() << "PreferencesWidget::checkIfVoipEnabled" << query.lastQuery() << query.lastError().text();
    if (!query.exec(QStringLiteral("ALTER TABLE user_data ADD enableVoipIfAvailable INTEGER DEFAULT 0;")))
        qDebug() << "PreferencesWidget::checkIfVoipEnabled" << query.lastQuery() << query.lastError().text();
    return false;
}

bool UserDatabasePreparation::removeDB(const QString &userId)
{
    QString error;
    // The reason for a failure goes only to the log; the caller just gets false.
    const bool removed = DBConnection::removeUserData(userId, &error);
    if (!removed)
        qWarning() << "PreferencesWidget::removeDB" << "Database can't by removed:" << error;
    return removed;
}

void UserDatabasePreparation::clearUserSettings()
{
    // Default construction takes the storage location from the application's organisation and
    // application names, so these must be set before the call.
    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    settings.clear();
    settings.endGroup();
    settings.remove(QStringLiteral("User"));
}
