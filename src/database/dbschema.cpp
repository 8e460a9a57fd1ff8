/*
 * Builds the tables of a user's database and puts in the single settings rows that the rest of the
 * program reads with id 1. The statements at the top are plain SQL text; the initialize methods
 * run them one after another on the handle they are given, which has to be open already. A failed
 * step in the settings and book tables is only logged and the next one still runs, while a failed
 * creation of history ends that method with false. History is the one table whose older layouts
 * are converted here, by handing it to HistoryTableUpgrade once it is sure to exist.
 */
#include "dbschema.h"

#include "historytableupgrade.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// IF NOT EXISTS skips a table that is already there, whatever its columns. A column added or
// renamed here therefore reaches new files only; existing ones need a migration step. The window
// rectangle columns, iconPosition and screenCount have no default and stay NULL until something
// writes them, so a reader has to tell "not stored yet" from 0.
const char *const DBSchema::createUserData =
    "CREATE TABLE IF NOT EXISTS user_data (  id INTEGER PRIMARY KEY,  catalogNumber TEXT,  "
    "lastBookMarker TEXT DEFAULT NULL,  lastHistoryMarker TEXT DEFAULT NULL,  "
    "lastHistMsgMarker TEXT DEFAULT NULL,  password TEXT DEFAULT NULL,  savePassword INTEGER DEFAULT 1,  "
    "serverIp TEXT DEFAULT NULL,  userName TEXT DEFAULT NULL,  userId TEXT DEFAULT NULL,  "
    "language TEXT DEFAULT NULL,  logType TEXT DEFAULT NULL,  recAcces TEXT DEFAULT NULL,  "
    "voip TEXT DEFAULT NULL,  iconPosition INTEGER,  wRectX INTEGER,  wRectY INTEGER,  wRectW INTEGER,  "
    "wRectH INTEGER,  cwRectX INTEGER,  cwRectY INTEGER,  cwRectW INTEGER,  cwRectH INTEGER,  "
    "mwRectX INTEGER,  mwRectY INTEGER,  mwRectW INTEGER,  mwRectH INTEGER,  "
    "enableVoipIfAvailable INTEGER,  screenCount INTEGER  ); ";

// These defaults are not what a new user starts with: the row put in by initializeUserDataTable
// sets sound_notifications, first_message and new_message to 1 and volume to 75. The other six
// settings stay at 0.
const char *const DBSchema::createUserAudio =
    "CREATE TABLE IF NOT EXISTS user_audio (  id                INTEGER PRIMARY KEY,  "
    "sound_notifications    INTEGER DEFAULT 0,  ringtones              INTEGER DEFAULT 0,  "
    "ringtone_type          INTEGER DEFAULT 0,  first_message          INTEGER DEFAULT 0,  "
    "new_message            INTEGER DEFAULT 0,  volume                 INTEGER DEFAULT 0,  "
    "audio_in               INTEGER DEFAULT 0,  audio_out              INTEGER DEFAULT 0,  "
    "voip_in                INTEGER DEFAULT 0,  voip_out               INTEGER DEFAULT 0  ); ";

const char *const DBSchema::createUserSettings =
    "CREATE TABLE IF NOT EXISTS user_settings (  id INTEGER PRIMARY KEY,  start_minimized INTEGER DEFAULT 0,  "
    "global_shortcut TEXT DEFAULT NULL,  double_click_function INTEGER DEFAULT 0,  "
    "dafault_w_rectX INTEGER DEFAULT NULL,  dafault_w_rectY INTEGER DEFAULT NULL,  "
    "dafault_w_rectW INTEGER DEFAULT NULL,  dafault_w_rectH INTEGER DEFAULT NULL  ); ";

// The id is a plain column here, as are contactid and phoneoid in the next two tables. The
// database does not refuse a second row with the same number, so whoever fills these tables has to
// keep them free of duplicates.
const char *const DBSchema::createGroupNames =
    "CREATE TABLE IF NOT EXISTS group_names (id INTEGER, name TEXT, favorite INTEGER, private INTEGER, "
    "owner INTEGER, department INTEGER)";
const char *const DBSchema::createContacts =
    "CREATE TABLE IF NOT EXISTS contacts (contactid INTEGER, name TEXT, extno TEXT, idextno TEXT, "
    "private INTEGER, favorite INTEGER, owner INTEGER, type TEXT, info TEXT, im TEXT, defaultphoneid INTEGER)";
const char *const DBSchema::createPhones =
    "CREATE TABLE IF NOT EXISTS phones ( phoneoid INTEGER, contactid INTEGER, phone_no TEXT, comment TEXT, "
    "clir INTEGER, mobilephone INTEGER, service_id INTEGER, cmt_type TEXT, vip INTEGER, DefaultNo INTEGER)";
// The id only numbers the link rows. The pair of contactid and groupid is not unique for the
// database, so the same membership can be stored twice.
const char *const DBSchema::createGroups =
    "CREATE TABLE IF NOT EXISTS groups (id INTEGER PRIMARY KEY, contactid INTEGER, groupid INTEGER)";

// The history columns before the message columns, shared by the table and by the backup that an
// old layout is copied through; only HType differs (older files stored it as text).
#define NT_HISTORY_HEAD \
    "idX     INTEGER PRIMARY KEY, source  INTEGER DEFAULT NULL, HId      INTEGER DEFAULT NULL, " \
    "StartTime TEXT NOT NULL, "
// The macros are string literals so that the compiler joins them with the text around them. This
// one holds 24 columns and ends without a comma or parenthesis: whatever follows must begin with a
// comma to add columns, or with the closing parenthesis.
#define NT_HISTORY_BASIC_TAIL \
    "CNumber  TEXT NOT NULL, CName    TEXT DEFAULT NULL, CClir    TEXT DEFAULT NULL, CType    TEXT DEFAULT NULL, " \
    "DialNumber TEXT DEFAULT NULL, DialName TEXT DEFAULT NULL, ColpNumber TEXT DEFAULT NULL, " \
    "ColpName TEXT DEFAULT NULL, InfoType TEXT DEFAULT NULL, InfoNumber TEXT DEFAULT NULL, " \
    "InfoName TEXT DEFAULT NULL, InfoClir TEXT DEFAULT NULL, DurationTime TEXT DEFAULT NULL, " \
    "Unread   INTEGER DEFAULT NULL, Record   INTEGER DEFAULT NULL, Attempts INTEGER DEFAULT NULL, " \
    "number   TEXT DEFAULT NULL, smsId    TEXT DEFAULT NULL, type     TEXT DEFAULT NULL, " \
    "typeSMS  TEXT DEFAULT NULL, text     TEXT DEFAULT NULL, recvTime TEXT DEFAULT NULL, " \
    "time TEXT DEFAULT NULL, buffered INTEGER DEFAULT NULL"

// The layout is 4 head columns, HType, 24 basic ones and 8 message columns, 37 in all. StartTime
// and CNumber are the two that refuse NULL, so an insert without either of them fails.
const char *const DBSchema::createHistory =
    "CREATE TABLE IF NOT EXISTS history ( " NT_HISTORY_HEAD "HType    INTEGER DEFAULT NULL, " NT_HISTORY_BASIC_TAIL
    ", MId INTEGER DEFAULT NULL, Status TEXT DEFAULT NULL, StatusDate TEXT DEFAULT NULL, "
    "Report TEXT DEFAULT NULL, ReportDate TEXT DEFAULT NULL, TypeMsg TEXT DEFAULT NULL, "
    "ReadDate TEXT DEFAULT NULL, DisplayedDate TEXT DEFAULT NULL ); ";

// A temporary table belongs to the connection that made it and disappears when that connection
// closes. Without IF NOT EXISTS a second creation on the same connection fails while the first
// table is still there, so it has to be dropped after use.
const char *const DBSchema::createHistoryBackupBasic =
    "CREATE TEMPORARY TABLE history_backup ( " NT_HISTORY_HEAD "HType    TEXT DEFAULT NULL, " NT_HISTORY_BASIC_TAIL;

#undef NT_HISTORY_HEAD
#undef NT_HISTORY_BASIC_TAIL

namespace {

// Takes the statement and the error from the query itself, so it must be called before that query
// runs anything else; the next exec overwrites both.
void logFailure(const char *who, const QSqlQuery &query, const char *text)
{
    qDebug() << who << query.lastQuery() << query.lastError().text() << text;
}

// Puts in the single row (it gets id 1 in an empty table) when the probe fails or finds none.
void ensureSingleRow(QSqlDatabase &db, const char *who, const char *probe, const char *insert,
                     const char *hasRowText, const char *noRowText, const char *probeErrorText,
                     const char *insertOkText, const char *insertErrorText)
{
    // This query is separate from the caller's, which is why callers finish theirs first.
    QSqlQuery query(db);
    // Only the presence of a row counts; the selected value is not looked at, so a row full of
    // NULLs is enough.
    if (query.exec(QString::fromLatin1(probe))) {
        if (query.next()) {
            qDebug() << hasRowText;
            return;
        }
        // A caller that does not want an empty table logged passes nullptr, as is done for
        // user_audio and user_settings.
        if (noRowText)
            qDebug() << noRowText;
    } else {
        // A failed probe does not end the function. If the table is missing, the insert below
        // fails as well and the log gets two entries for the one cause.
        logFailure(who, query, probeErrorText);
    }
    // Ends the SELECT before the same query object is used to write, so that no read statement is
    // left open on the table.
    query.finish();
    // The insert names no id, so SQLite picks one: 1 in an empty table, otherwise the highest id
    // plus one. A table holding only row 5 would get row 6, and the probe for id 1 would still
    // find nothing at the next connect.
    if (query.exec(QString::fromLatin1(insert)))
        qDebug() << insertOkText;
    else
        logFailure(who, query, insertErrorText);
}

} // namespace

// There is no return value: a caller learns of a failure from the log only. Running it again
// changes nothing once the tables and their rows are there, so values the user has stored survive
// each connect.
void DBSchema::initializeUserDataTable(QSqlDatabase &db, const char *who, bool withUserSettings)
{
    QSqlQuery query(db);
    if (query.exec(QString::fromLatin1(createUserData)))
        qDebug() << "Table user_data initiated.";
    else
        logFailure(who, query, "Error during creating table user_data.");

    // The row is put in only when the statement succeeded, which it also does for a table that
    // existed before. An older file that lost its row is thus completed too.
    if (query.exec(QString::fromLatin1(createUserAudio))) {
        qDebug() << "Table user_audio initiated";
        query.finish();
        ensureSingleRow(db, who, "SELECT sound_notifications FROM user_audio WHERE id = 1; ",
                        "INSERT INTO user_audio (sound_notifications, first_message, new_message, volume) "
                        "VALUES (1,1,1,75); ",
                        "Table user_audio has values.", nullptr,
                        "Error during getting initial value to table user_audio.(ChatterlySql::"
                        "initializeUserDataTable()) =========!!!!!!",
                        "INSERT INTO user_audio (sound_notifications, first_message, new_message, volume) "
                        "VALUES (1,1,1,75) WHERE id = 1 : succesful. (when initiating table)",
                        "Error during INSERT INTO user_audio (sound_notifications, first_message, "
                        "new_message, volume) VALUES (1,1,1,75)  WHERE id = 1.");
    } else {
        logFailure(who, query, "Error during creating table user_audio.");
    }
    query.finish();

    // Runs even if creating user_data failed above; the probe and the insert then fail and are
    // logged. The insert names one column with NULL just to make a row, and the rest comes from
    // the column defaults, for example savePassword = 1. Later writes can then be an UPDATE of row
    // 1.
    ensureSingleRow(db, who, "SELECT catalogNumber FROM user_data WHERE id = 1; ",
                    "INSERT INTO user_data (lastBookMarker) VALUES (NULL); ",
                    "Table user_data ready to add values.", "No initial value in table user_data.",
                    "Error during adding initial value to table user_data.",
                    "INSERT INTO user_data (lastBookMarker) VALUES (1) WHERE id = 1 : succesful. "
                    "(when initiating table)",
                    "Error during INSERT INTO user_data (lastBookMarker) VALUES (1)  WHERE id = 1.");

    // A caller that passes false gets no user_settings table from this call, so it must not count
    // on one being there.
    if (!withUserSettings)
        return;
    if (query.exec(QString::fromLatin1(createUserSettings))) {
        qDebug() << "Table user_settings initiated.";
        query.finish();
        ensureSingleRow(db, who, "SELECT start_minimized FROM user_settings WHERE id = 1; ",
                        "INSERT INTO user_settings (start_minimized) VALUES (0); ",
                        "Table user_settings has values.", nullptr,
                        "Error during getting initial value to table user_settings.",
                        "INSERT INTO user_settings (start_minimized) VALUES (0) : succesful.",
                        "Error during INSERT INTO user_settings (start_minimized) VALUES (0).");
    } else {
        logFailure(who, query, "Error during creating table user_settings.");
    }
}

void DBSchema::initializeTables(QSqlDatabase &db)
{
    struct Table
    {
        const char *statement;
        const char *done;
        const char *failed;
    };
    // Each entry keeps a statement together with its two log texts. A further table without a
    // starting row needs only its statement and one line here.
    static const Table tables[] = {
        {createGroupNames, "Table group_names initiated.", "Error during creating table group_names."},
        {createContacts, "Table contacts initiated.", "Error during creating table contacts."},
        {createPhones, "Table phones initiated.", "Error during creating table phones."},
        {createGroups, "Table groups initiated.", "Error during creating table groups."},
    };
    QSqlQuery query(db);
    // The tables do not refer to each other, so their order is free and one failure does not keep
    // the others from being made.
    for (const Table &table : tables) {
        if (query.exec(QString::fromLatin1(table.statement)))
            qDebug() << table.done;
        else
            qDebug() << table.failed << query.lastError().text();
    }
}

// The result speaks of the creation alone. A failed upgrade is logged and still gives true, so
// true does not promise the newest column layout.
bool DBSchema::initializeHistoryTable(QSqlDatabase &db)
{
    {
        // The inner block destroys the query before the upgrade starts. A statement still open on
        // the connection can make SQLite refuse to drop or alter a table as locked.
        QSqlQuery query(db);
        if (!query.exec(QString::fromLatin1(createHistory))) {
            qDebug() << query.lastQuery() << query.lastError().text() << "Error during creating table history.";
            return false;
        }
    }
    qDebug() << "Existing history initiated.";
    // A table just created goes through the same checks as an old one. The two upgrades exclude
    // each other within one call: the XML36 check is asked only when the first check says no, even
    // if the first upgrade then fails.
    if (HistoryTableUpgrade::checkIfAlterHistoryTable(db)) {
        if (HistoryTableUpgrade::alterHistoryTable(db))
            qDebug() << "Altering table History successful";
        else
            qWarning() << "!!! Error altering table History !!!";
    } else if (HistoryTableUpgrade::checkIfAlterHistoryTableXML36(db)) {
        if (HistoryTableUpgrade::alterHistoryTableXML36(db))
            qDebug() << "Altering table History successful";
        else
            qDebug() << "!!! Error altering table History XML 3.6 !!!";
    } else {
        qDebug() << "Table history initiated.";
    }
    // Stands after the branches so that it runs in each case: after either upgrade, after a failed
    // one and for a table that needed none. It has to come last, since the upgrades may still
    // change the table it works on.
    HistoryTableUpgrade::adjustHistoryTableXML36ToEnums(db);
    return true;
}
