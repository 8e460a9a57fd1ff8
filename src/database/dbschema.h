#pragma once
// The creation layer of the user database: every statement is "CREATE TABLE IF NOT EXISTS", so it
// runs at every connect, makes what is missing and leaves the rest alone. The numbered steps of
// SchemaMigration build on top of it.

#include <QString>

class QSqlDatabase;

class DBSchema
{
public:
    static const char *const createUserData;
    static const char *const createUserAudio;
    static const char *const createUserSettings;
    static const char *const createGroupNames;
    static const char *const createContacts;
    static const char *const createPhones;
    static const char *const createGroups;
    static const char *const createHistory;
    // the 29 basic history columns with HType as text, without the closing parenthesis
    static const char *const createHistoryBackupBasic;

    // `who` heads the log lines ("ChatterlySql", "PreferencesWidget").
    // user_data and user_audio with their single rows; with withUserSettings also user_settings.
    static void initializeUserDataTable(QSqlDatabase &db, const char *who, bool withUserSettings);
    static void initializeTables(QSqlDatabase &db);
    // Creates history and upgrades an older layout; false when the table could not be created.
    static bool initializeHistoryTable(QSqlDatabase &db);

private:
    DBSchema() = delete;
};
