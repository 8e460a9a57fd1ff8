#pragma once
// What the preferences window keeps in the user's database: the account row of "user_data", the
// call-centre buttons of "ccCustomButtons", the DND choices of "user_dnd" and the button functions
// of "user_settings". Everything runs on the caller's connection (the GUI thread's); values are
// bound, failures are logged and leave the caller's defaults in place.

#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

class PreferencesStore
{
public:
    struct UserData
    {
        bool savePassword = false;
        QString catalogNumber;
        // only a database of an older version still holds it
        QString clearPassword;
        QString serverIp;
        bool encryptedXml = false;
        bool selfSignedCertificate = false;
    };
    // the account row; false when the query failed (logged) or there is none
    static bool readUserData(QSqlDatabase &db, UserData *data);
    // the file's freed pages are overwritten from now on
    static void enableSecureDelete(QSqlDatabase &db);
    // one fixed statement of the window on "user_data", value bound when the statement has a '?'
    static bool updateUserData(QSqlDatabase &db, const QString &sql, const QVariant &value);

    // a stored name as shown: the default names in the program's language
    static QString shownButtonName(const QString &stored);
    // the call-centre buttons: their number, and per button its code and label; false when the
    // query failed or the row is missing (the outputs stay as they were)
    static bool readCustomButtons(QSqlDatabase &db, int count, int *number, QStringList *codes,
                                  QStringList *texts);
    static void saveCustomButtonsNumber(QSqlDatabase &db, int number);
    static void saveCustomButton(QSqlDatabase &db, int button, const QString &code, const QString &name);

    // the first column of the first row of a fixed statement of the window; 0 when there is none
    static int readButtonFunction(QSqlDatabase &db, const QString &statement);
    // a fixed statement of the window with its values bound in order
    static void writeSettings(QSqlDatabase &db, const QString &statement, const QVariantList &values);

    struct Dnd
    {
        bool onInactivity = false;
        int inactivityTime = 0;
        bool afterExit = false;
    };
    // false when the query failed or the row is missing
    static bool readDnd(QSqlDatabase &db, Dnd *dnd);

    static void saveEnableVoipIfAvailable(QSqlDatabase &db, bool on);
    // false when the query failed or the row is missing
    static bool readSipServer(QSqlDatabase &db, QString *address, QString *port);
    static void saveSipServer(QSqlDatabase &db, const QString &address, const QString &port);
};
