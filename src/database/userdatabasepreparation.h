#pragma once
// What the preferences window does with a user's database before it reads the account data:
// open its own connection, make the settings, phone-book and history tables (converting older
// history tables), run the numbered migrations; and the removal of an account's local data.
// Message boxes stay with the window: these operations only report success.

#include <QString>

class QSqlDatabase;

class UserDatabasePreparation
{
public:
    // Opens db for userId and prepares it; with runMigration also brings it to the current
    // schema version. False when the database could not be opened (nothing else was done).
    static bool connectToDatabase(QSqlDatabase &db, const QString &userId, bool runMigration);
    static void initializeUserDataTable(QSqlDatabase &db);
    static void initializePhoneBookTables(QSqlDatabase &db);
    static void initializeHistoryTable(QSqlDatabase &db);

    // the state-icon layout of an account that never chose one: the app state icon only
    static constexpr int defaultIconPosition = 3;
    // The icon position stored in user_data; adds the column (with position 3) to an older table,
    // and stores position 3 in a row that holds none. Negative when there is no row or the column
    // could not be added.
    static int checkDbIconPosition(QSqlDatabase &db);
    // Whether the softphone is enabled; adds the column (off) to an older table.
    static bool checkIfVoipEnabled(QSqlDatabase &db);

    // Deletes the data folder of userId (empty: the logged-in user) once nothing holds its
    // database open; the caller shows "Operation unsuccessful" on false.
    static bool removeDB(const QString &userId);
    // Erases every installation setting of the application.
    static void clearUserSettings();

private:
    UserDatabasePreparation() = delete;
};
