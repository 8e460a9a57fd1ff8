/*
 * Brings a SQLite file's schema up to currentVersion, one numbered step at a time, starting from
 * the user_version stored in the file. verifyDBversion reads that number and calls runStep, which
 * looks up step n in kSteps and commits its work together with the number n + 1, or rolls both
 * back. The steps share one Run object: the connection, a reusable query and the newFile flag that
 * step0 leaves for step19. Later steps build on tables and columns of earlier ones, so their order
 * is fixed. Unless a step fails, the history's row count and highest idX then go to AppGlobals.
 */
#include "schemamigration.h"

#include "appglobals.h"
#include "dbconnection.h"
#include "dbschema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Prefix of the migration's log lines. The text names ChatterlySql although the code runs in
// SchemaMigration, so a search of the log has to use this form.
const char *const kWho = "ChatterlySql::verifyDBversion";

// Written as literals: nothing computed ever becomes part of a statement.
const char *const kVersionStatements[SchemaMigration::currentVersion] = {
    "PRAGMA user_version=1;",  "PRAGMA user_version=2;",  "PRAGMA user_version=3;",  "PRAGMA user_version=4;",
    "PRAGMA user_version=5;",  "PRAGMA user_version=6;",  "PRAGMA user_version=7;",  "PRAGMA user_version=8;",
    "PRAGMA user_version=9;",  "PRAGMA user_version=10;", "PRAGMA user_version=11;", "PRAGMA user_version=12;",
    "PRAGMA user_version=13;", "PRAGMA user_version=14;", "PRAGMA user_version=15;", "PRAGMA user_version=16;",
    "PRAGMA user_version=17;", "PRAGMA user_version=18;", "PRAGMA user_version=19;", "PRAGMA user_version=20;",
    "PRAGMA user_version=21;", "PRAGMA user_version=22;", "PRAGMA user_version=23;", "PRAGMA user_version=24;",
    "PRAGMA user_version=25;", "PRAGMA user_version=26;", "PRAGMA user_version=27;", "PRAGMA user_version=28;",
    "PRAGMA user_version=29;", "PRAGMA user_version=30;", "PRAGMA user_version=31;", "PRAGMA user_version=32;",
};

// Labels of the success lines of the statements that change or add a table.
const char *const kAudio = " Modyfikacja tabeli user_audio. Query '";
// The label ends in an open quote; Run::exec writes the statement after it and then the closing
// quote.
const char *const kData = " Modyfikacja tabeli user_data. Query '";
const char *const kHistory = " Modyfikacja tabeli history. Query '";
const char *const kAttachments = " Modyfikacja tabeli attachments. Query '";
const char *const kSettings = " Modyfikacja tabeli user_settings. Query '";

// Chooses the line Run::exec logs for a statement that worked. Change is the one form that prints
// the label, so the other forms can leave it null; Silent is for steps that write a line of their
// own.
enum class Success { Change, Creation, Insertion, Silent };
// Chooses the line for a statement that failed. Query logs just the statement, while the other
// three add the query's last text and the driver's error.
enum class Failure { Query, QueryWithDriver, Create, Insert };

// Done lets runStep commit and the loop go on. Failed and Stop are both rolled back, but Failed
// leaves verifyDBversion at once, while Stop only ends the loop, so the history figures are still
// recorded.
enum class Outcome { Done, Failed, Stop };

// Returned by reference so that setStepHook can assign to the same object runStep calls. As a
// static inside the function it exists from the first use, whatever the order in which other
// static objects are built.
std::function<void(int)> &stepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// What the steps of one verifyDBversion call have in common. It borrows the connection and must
// not outlive it.
struct Run
{
    explicit Run(QSqlDatabase &database) : db(database), query(database) {}

    // One statement of a step, logged in the form the step asks for.
    bool exec(const QString &sql, Success success, Failure failure, const char *label = nullptr,
              const QVariantList &values = {})
    {
        bool ok;
        // A statement without values runs directly; one with values goes through prepare and
        // positional binding, so the list has to follow the order of the question marks.
        if (values.isEmpty()) {
            ok = query.exec(sql);
        } else {
            ok = query.prepare(sql);
            for (const QVariant &value : values)
                query.addBindValue(value);
            // A failed prepare skips the run, so the error that gets logged is the one from
            // prepare.
            ok = ok && query.exec();
        }
        if (ok) {
            switch (success) {
            case Success::Change: qDebug() << kWho << label << sql << "'"; break;
            case Success::Creation: qDebug() << kWho << "SQL DATABASE create table '" << query.lastQuery() << "'"; break;
            case Success::Insertion: qDebug() << query.lastQuery(); break;
            case Success::Silent: break;
            }
        } else {
            logFailure(sql, failure);
        }
        // Releases the statement whatever the result. A statement left active on the connection
        // could keep a later DROP TABLE or the commit from going through.
        query.finish();
        return ok;
    }

    // Picks the wording only and changes nothing; step16 also calls it directly to log a second,
    // fuller line for the same failure.
    void logFailure(const QString &sql, Failure failure) const
    {
        const QString error = query.lastError().text();
        switch (failure) {
        case Failure::Query: qDebug() << "ERROR!!" << kWho << " Query: '" << sql << "'"; break;
        case Failure::QueryWithDriver:
            qDebug() << "ERROR!!" << kWho << " Query: '" << sql << "'" << query.lastQuery() << "'" << error;
            break;
        case Failure::Create:
            qDebug() << "ERROR!!" << kWho << "SQL DATABASE can't create table '" << query.lastQuery() << "'" << error;
            break;
        case Failure::Insert:
            qDebug() << "ERROR!!" << kWho << "SQL DATABASE can't insert '" << query.lastQuery() << "'" << error;
            break;
        }
    }

    // Shorthand for a statement logged with a table label. The default failure form leaves out the
    // driver's error, so a step that wants it in the log passes QueryWithDriver.
    bool change(const char *sql, const char *label, Failure failure = Failure::Query)
    {
        return exec(QString::fromLatin1(sql), Success::Change, failure, label);
    }
    bool create(const char *sql) { return exec(QString::fromLatin1(sql), Success::Creation, Failure::Create); }
    // With values left empty the statement runs without prepare, so its text must then hold no
    // question marks.
    bool insert(const char *sql, const QVariantList &values = {})
    {
        return exec(QString::fromLatin1(sql), Success::Insertion, Failure::Insert, nullptr, values);
    }

    // The caller's connection, on which runStep begins, commits and rolls back. The query below is
    // made on the same connection, so the steps' statements fall inside that transaction.
    QSqlDatabase &db;
    QSqlQuery query;
    // Set by step0 and read by step19 within the same call. A run that starts at version 5 never
    // passes step0, so the flag stays false and step19 counts the history instead.
    bool newFile = false;
};

// Steps pass a chain of statements joined with &&, so the first failure keeps the rest from
// running. Stop cannot come from here; step0 returns it itself.
Outcome done(bool ok) { return ok ? Outcome::Done : Outcome::Failed; }

// The only step that can return Stop. When the first ALTER fails, for instance because the column
// is already there, the migration ends with the file as it was instead of counting as failed.
Outcome step0(Run &run)
{
    run.newFile = true;
    if (!run.change("ALTER TABLE user_audio ADD msg_ringtone_type INTEGER DEFAULT 0;", kAudio))
        return Outcome::Stop;
    // Writes the starting values into row 1. Without such a row the UPDATE changes nothing and
    // still counts as success.
    return done(run.change("UPDATE user_audio SET sound_notifications=1, volume=75, ringtones=1, ringtone_type=0, "
                           "new_message=1, first_message=1, msg_ringtone_type=0 WHERE id = 1;",
                           kAudio));
}

// The columns are added with default 0 and only row 1 then gets 300000 and 1. The ALTERs have to
// come first, as the UPDATE names both new columns.
Outcome step1(Run &run)
{
    return done(run.change("ALTER TABLE user_audio ADD periodic_reminder INTEGER DEFAULT 0;", kAudio)
                && run.change("ALTER TABLE user_audio ADD notification_bubble INTEGER DEFAULT 0;", kAudio)
                && run.change("UPDATE user_audio SET periodic_reminder=300000, notification_bubble=1 WHERE id = 1;",
                              kAudio));
}

Outcome step2(Run &run)
{
    // the moment of this migration becomes the file's application token
    const QString token = QString::number(QDateTime::currentMSecsSinceEpoch());
    // The token is bound, not written into the text, so the logged statement shows a question mark
    // in its place.
    return done(run.change("ALTER TABLE user_data ADD app_token TEXT;", kData)
                && run.exec(QStringLiteral("UPDATE user_data SET app_token=? WHERE id = 1;"), Success::Change,
                            Failure::Query, kData, {token}));
}

Outcome step3(Run &run)
{
    // stored in English, translated when shown (the store outlives a change of language)
    const QString all = QStringLiteral("All");
    const QString pause = QStringLiteral("Working pause");
    // The eight values are code and name pairs for buttons 0 to 3: qALL with All, pWqALL with
    // Working pause, then qALL with All twice. The 2 for buttonsNumber stands in the statement
    // itself, so it takes no place in the list.
    return done(
        run.create("CREATE TABLE IF NOT EXISTS ccCustomButtons (  id                INTEGER PRIMARY KEY,  "
                   "buttonsNumber     INTEGER,  button0code       TEXT DEFAULT NULL,  button0name       TEXT DEFAULT NULL,  "
                   "button1code       TEXT DEFAULT NULL,  button1name       TEXT DEFAULT NULL,  "
                   "button2code       TEXT DEFAULT NULL,  button2name       TEXT DEFAULT NULL,  "
                   "button3code       TEXT DEFAULT NULL,  button3name       TEXT DEFAULT NULL   ); ")
        && run.insert("INSERT INTO ccCustomButtons (buttonsNumber, button0code, button0name, button1code, "
                      "button1name, button2code, button2name, button3code, button3name) "
                      "VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?); ",
                      {QStringLiteral("qALL"), all, QStringLiteral("pWqALL"), pause, QStringLiteral("qALL"), all,
                       QStringLiteral("qALL"), all}));
}

// In a newly made table the inserted row with type -1 gets id 1, and history's new attachmentID
// defaults to 1. Existing history rows therefore all point to this placeholder, which is why it is
// inserted before the column is added.
Outcome step4(Run &run)
{
    return done(run.create("CREATE TABLE IF NOT EXISTS attachments (  id                INTEGER PRIMARY KEY,  "
                           "type              INTEGER,  subType           INTEGER,  "
                           "name              TEXT DEFAULT NULL,  nameLong          TEXT DEFAULT NULL,  "
                           "hash              TEXT DEFAULT NULL,  directory         TEXT DEFAULT NULL,  "
                           "state             INTEGER   ); ")
                && run.insert("INSERT INTO attachments (type, subType) VALUES (-1,-1); ")
                && run.change("ALTER TABLE history ADD attachmentID INTEGER DEFAULT 1;", kHistory));
}

Outcome step5(Run &run)
{
    return done(run.change("ALTER TABLE attachments ADD fileID TEXT DEFAULT NULL;", kAttachments));
}

Outcome step6(Run &run)
{
    return done(run.change("ALTER TABLE user_settings ADD show_info INTEGER DEFAULT 0;", kSettings));
}

Outcome step7(Run &run)
{
    // Shared by the three VUQ rows, which differ only in type. They get 5 rings and leave number,
    // forward and call_type NULL, while the JOQ row gets 2 rings, Immediate and All.
    const char *const forwarding =
        "INSERT INTO user_fwd (type, on_inactivity, inactivity_time, after_exit, rings) VALUES (?, 0, 5, 0, 5); ";
    // type is the primary key, so inserting a type that the table already holds fails, and the
    // whole step is rolled back.
    return done(
        run.create("CREATE TABLE IF NOT EXISTS user_fwd (  type              TEXT PRIMARY KEY,  "
                   "on_inactivity     INTEGER,  inactivity_time   INTEGER,  after_exit        INTEGER,  "
                   "number            TEXT DEFAULT NULL,  forward           TEXT DEFAULT NULL,  "
                   "rings             INTEGER,  call_type         TEXT DEFAULT NULL   ); ")
        && run.insert("INSERT INTO user_fwd (type, on_inactivity, inactivity_time, after_exit, forward, rings, "
                      "call_type) VALUES (?, 0, 5, 0, ?, 2, ?); ",
                      {QStringLiteral("JOQ"), QStringLiteral("Immediate"), QStringLiteral("All")})
        && run.insert(forwarding, {QStringLiteral("VUQ_all")})
        && run.insert(forwarding, {QStringLiteral("VUQ_busy")})
        && run.insert(forwarding, {QStringLiteral("VUQ_noAnswer")})
        && run.change("ALTER TABLE user_settings ADD fwd_button INTEGER DEFAULT 0;", kSettings,
                      Failure::QueryWithDriver));
}

// The row is inserted with the fixed id 1, so a table that already has that row makes the insert
// and with it the step fail.
Outcome step8(Run &run)
{
    return done(run.create("CREATE TABLE IF NOT EXISTS user_dnd (  id                INTEGER PRIMARY KEY,  "
                           "on_inactivity     INTEGER,  inactivity_time   INTEGER,  after_exit        INTEGER   ); ")
                && run.insert("INSERT INTO user_dnd (id, on_inactivity,inactivity_time,after_exit) VALUES (1,0,5,0); ")
                && run.change("ALTER TABLE user_settings ADD dnd_button INTEGER DEFAULT 0;", kSettings,
                              Failure::QueryWithDriver));
}

Outcome step9(Run &run)
{
    return done(run.change("ALTER TABLE user_data ADD sipServer TEXT DEFAULT NULL;", kData)
                && run.change("ALTER TABLE user_data ADD sipPort TEXT DEFAULT NULL;", kData));
}

// SQLite gives existing rows the default of an added column, so a settings row already in the file
// reads 1 here without an UPDATE.
Outcome step10(Run &run)
{
    return done(run.change("ALTER TABLE user_settings ADD show_call_widget INTEGER DEFAULT 1;", kSettings,
                           Failure::QueryWithDriver));
}

Outcome step11(Run &run)
{
    return done(
        run.change("ALTER TABLE history ADD conferenceID TEXT DEFAULT NULL;", kHistory, Failure::QueryWithDriver)
        && run.change("ALTER TABLE history ADD conferenceMSGId TEXT DEFAULT NULL;", kHistory, Failure::QueryWithDriver)
        && run.change("ALTER TABLE history ADD conferenceParts TEXT DEFAULT NULL;", kHistory, Failure::QueryWithDriver)
        && run.change("ALTER TABLE history ADD conferenceName TEXT DEFAULT NULL;", kHistory, Failure::QueryWithDriver));
}

// Rows that already have a conferenceID get type 1 and the others stay NULL. When step11 ran just
// before in the same call, its new column is still empty and the UPDATE finds no rows.
Outcome step12(Run &run)
{
    return done(
        run.change("ALTER TABLE history ADD conferenceType INTEGER DEFAULT NULL;", kHistory, Failure::QueryWithDriver)
        && run.change("UPDATE history SET conferenceType=1 WHERE conferenceID IS NOT NULL;", kHistory,
                      Failure::QueryWithDriver));
}

Outcome step13(Run &run)
{
    return done(run.change("ALTER TABLE user_settings ADD show_conference_info INTEGER DEFAULT 1;", kSettings,
                           Failure::QueryWithDriver));
}

// Goes through change and not create, so that the success line carries its own label. IF NOT
// EXISTS lets a table that is already there pass as success.
Outcome step14(Run &run)
{
    return done(run.change("CREATE TABLE IF NOT EXISTS user_silence (  cId               TEXT PRIMARY KEY,  "
                           "notifEndTime       TEXT   ); ",
                           " Dodanie tabeli user_silence. Query '", Failure::QueryWithDriver));
}

Outcome step15(Run &run)
{
    return done(run.change("ALTER TABLE user_data ADD encryptedXML INTEGER DEFAULT 0;", kData, Failure::QueryWithDriver));
}

Outcome step16(Run &run)
{
    const char *const alter = "ALTER TABLE user_data ADD BRBDelay INTEGER DEFAULT 300;";
    // A failed ALTER undoes only itself in SQLite and leaves the transaction open, so the step can
    // go on to the UPDATE below.
    if (run.exec(QString::fromLatin1(alter), Success::Change, Failure::Query, kData))
        return Outcome::Done;
    // a file that already has the column (an interrupted older run) only needs the value
    qDebug() << kWho << "Jest problem z aktualizacja bazy  z 16 na 17. Ratuje sytuacje...";
    // This also tests for the column: if the ALTER failed for another reason and BRBDelay is
    // missing, the UPDATE fails as well and the step is given up.
    if (run.exec(QStringLiteral("UPDATE user_data SET BRBDelay=300 WHERE id=1;"), Success::Silent, Failure::Query)) {
        qDebug() << kWho << " Modyfikacja tabeli user_data. Query '" << alter << "' Udalo sie uratowac!!";
        return Outcome::Done;
    }
    qDebug() << "ERROR 1 !!" << kWho;
    run.logFailure(QStringLiteral("UPDATE user_data SET BRBDelay=300 WHERE id=1;"), Failure::QueryWithDriver);
    return Outcome::Failed;
}

Outcome step17(Run &run)
{
    return done(run.change("ALTER TABLE user_settings ADD contacts_idx INTEGER DEFAULT -1;", kSettings,
                           Failure::QueryWithDriver));
}

Outcome step18(Run &run)
{
    return done(run.change("ALTER TABLE user_settings ADD acc_mode INTEGER DEFAULT 0;", kSettings,
                           Failure::QueryWithDriver));
}

Outcome step19(Run &run)
{
    // a new file or an empty history synchronises everything; an existing history does not
    bool fullSync = true;
    // A file that went through step0 in this call skips the count. Otherwise the count decides: 0
    // rows keep fullSync true and the column defaults to 1, while 12 rows make it false and the
    // default 0.
    if (!run.newFile) {
        const QString count = QStringLiteral("SELECT COUNT(*) from history;");
        if (run.query.exec(count)) {
            fullSync = run.query.next() && run.query.value(0).toInt() == 0;
        } else {
            qDebug() << "ERROR!!" << kWho << " Query: '" << count << "'" << run.query.lastQuery() << "'"
                     << run.query.lastError().text()
                     << "nie moge sprawdzic ilosci wpisow w tab history i nie wiem jak ustawic flage fullSync wiec "
                        "ustawiam na false";
            // A failed count does not fail the step; it falls back to the choice for an existing
            // history.
            fullSync = false;
        }
        // The SELECT on history is released before the ALTER runs on the same query.
        run.query.finish();
    }
    // The choice is stored as the column's default, so it holds for the existing settings row and
    // also for a row inserted later without a value. Both variants are complete literals.
    return done(run.change(fullSync ? "ALTER TABLE user_settings ADD full_sync_mode INTEGER DEFAULT 1;"
                                    : "ALTER TABLE user_settings ADD full_sync_mode INTEGER DEFAULT 0;",
                           kSettings, Failure::QueryWithDriver));
}

Outcome step20(Run &run)
{
    return done(
        run.change("ALTER TABLE user_settings ADD call_shortcut TEXT DEFAULT NULL;", kSettings, Failure::QueryWithDriver)
        && run.change("ALTER TABLE user_settings ADD call_mltmButton INTEGER DEFAULT 0;", kSettings,
                      Failure::QueryWithDriver));
}

Outcome step21(Run &run)
{
    return done(run.change("ALTER TABLE user_data ADD selfSignedCertyficate INTEGER DEFAULT 0;", kData));
}

Outcome step22(Run &run)
{
    return done(run.change("ALTER TABLE user_data ADD DBId TEXT DEFAULT NULL;", kData));
}

Outcome step23(Run &run)
{
    return done(run.change("CREATE TABLE IF NOT EXISTS gps_permissions (id INTEGER PRIMARY KEY, extno TEXT, "
                           "period INTEGER, startTime TEXT, lastPosLatitude TEXT, lastPosLongitude TEXT, "
                           "lastPosTime TEXT)",
                           " Dodawanie tabeli gps_permissions. Query '"));
}

// The key allows one entry for each pair of posX and posY. step28 widens it by desktopNum.
Outcome step24(Run &run)
{
    return done(run.change("CREATE TABLE IF NOT EXISTS hlmb_desktop_contacts (posX INTEGER, posY INTEGER, "
                           "contactid INTEGER, isConference INTEGER, name TEXT, number TEXT, info TEXT, "
                           "PRIMARY KEY (posX, posY) )",
                           " Dodawanie tabeli hlmb_desktop_contacts. Query '"));
}

Outcome step25(Run &run)
{
    // The defaults are repeated in the table that step28 builds, for example 160 for voiceLevel
    // and 2500 for silenceTime; the two lists have to agree.
    static const char *const columns[] = {
        "ALTER TABLE hlmb_desktop_contacts ADD COLUMN microphoneMode INTEGER DEFAULT 0;",
        "ALTER TABLE hlmb_desktop_contacts ADD COLUMN joinMicrophoneMode INTEGER DEFAULT 1;",
        "ALTER TABLE hlmb_desktop_contacts ADD COLUMN denoising INTEGER DEFAULT 0; ",
        "ALTER TABLE hlmb_desktop_contacts ADD COLUMN muteBackground INTEGER DEFAULT 0; ",
        "ALTER TABLE hlmb_desktop_contacts ADD COLUMN voiceLevel INTEGER DEFAULT 160; ",
        "ALTER TABLE hlmb_desktop_contacts ADD COLUMN silenceTime INTEGER DEFAULT 2500; ",
    };
    // The columns are added without a success line each; one line after the loop stands for them
    // all. On a failure the statement concerned is logged, and the rollback removes the columns
    // added before it.
    for (const char *column : columns) {
        if (!run.exec(QString::fromLatin1(column), Success::Silent, Failure::Query))
            return Outcome::Failed;
    }
    qDebug() << kWho << " Dodawanie pol do tabeli hlmb_desktop_contacts.";
    return Outcome::Done;
}

Outcome step26(Run &run)
{
    return done(run.change("CREATE TABLE IF NOT EXISTS hlmb_favoriteStaticConferences (  "
                           "conferenceId               TEXT PRIMARY KEY,  position INTEGER  ); ",
                           " Dodanie tabeli hlmb_favoriteConferences. Query '", Failure::QueryWithDriver));
}

// Logged like step25: the ALTER is silent when it works, and a line without the statement follows.
Outcome step27(Run &run)
{
    if (!run.exec(QStringLiteral("ALTER TABLE attachments ADD COLUMN localPath TEXT DEFAULT NULL;"), Success::Silent,
                  Failure::Query))
        return Outcome::Failed;
    qDebug() << kWho << " Dodawanie pol do tabeli attachments.";
    return Outcome::Done;
}

// The console tiles get a desktop number in their key. Everything, the drop of the old table
// included, happens in the step's transaction, so the step is either not done at all or done
// completely, and a repeated run never finds a leftover table in its way.
Outcome step28(Run &run)
{
    bool hasDesktopNum = false;
    // table_info returns one row for each column, with the name in field 1. If the table has
    // desktopNum already, the rebuild is skipped and only a leftover old table is dropped.
    if (run.query.exec(QStringLiteral("PRAGMA table_info(hlmb_desktop_contacts);"))) {
        while (run.query.next())
            hasDesktopNum = hasDesktopNum || run.query.value(1).toString() == QLatin1String("desktopNum");
    }
    run.query.finish();

    QStringList statements{QStringLiteral("DROP TABLE IF EXISTS hlmb_desktop_contacts_old;")};
    // SQLite cannot change a primary key in place, so a new table is filled and put in the old
    // one's position. A tile at posX 2, posY 3 becomes 2, 3, 0, and since the old pairs were
    // unique, the copy cannot collide. The old table must give up its name before the new one
    // takes it, and it is dropped last.
    if (!hasDesktopNum) {
        // the tiles keep their places (on desktop 0) and their conference settings
        statements << QStringLiteral("DROP TABLE IF EXISTS hlmb_desktop_contacts_new;")
                   << QStringLiteral(
                          "CREATE TABLE hlmb_desktop_contacts_new (posX INTEGER, posY INTEGER, desktopNum INTEGER "
                          "DEFAULT 0, contactid INTEGER, isConference INTEGER, name TEXT, number TEXT, info TEXT, "
                          "microphoneMode INTEGER DEFAULT 0, joinMicrophoneMode INTEGER DEFAULT 1, denoising "
                          "INTEGER DEFAULT 0, muteBackground INTEGER DEFAULT 0, voiceLevel INTEGER DEFAULT 160, "
                          "silenceTime INTEGER DEFAULT 2500, PRIMARY KEY (posX, posY, desktopNum))")
                   << QStringLiteral(
                          "INSERT INTO hlmb_desktop_contacts_new (posX, posY, desktopNum, contactid, isConference, "
                          "name, number, info, microphoneMode, joinMicrophoneMode, denoising, muteBackground, "
                          "voiceLevel, silenceTime) SELECT posX, posY, 0, contactid, isConference, name, number, "
                          "info, microphoneMode, joinMicrophoneMode, denoising, muteBackground, voiceLevel, "
                          "silenceTime FROM hlmb_desktop_contacts")
                   << QStringLiteral("ALTER TABLE hlmb_desktop_contacts RENAME TO hlmb_desktop_contacts_old")
                   << QStringLiteral("ALTER TABLE hlmb_desktop_contacts_new RENAME TO hlmb_desktop_contacts")
                   << QStringLiteral("DROP TABLE hlmb_desktop_contacts_old;");
    }
    // Ends at the first failure. The error text is copied before finish and logged twice; what the
    // earlier statements did is undone by the rollback in runStep.
    for (const QString &statement : statements) {
        if (!run.query.exec(statement)) {
            const QString error = run.query.lastError().text();
            qDebug() << "ERROR!!" << kWho << " Query: '" << run.query.lastQuery() << "'" << error;
            qDebug() << "Migration failed:" << error;
            run.query.finish();
            return Outcome::Failed;
        }
        run.query.finish();
    }
    return Outcome::Done;
}

// The name of a phone number goes from the number to the contacts whose default number it is:
// without this index every look-up reads the whole phone book. A book rebuilt by a full
// synchronisation gets it again with the other look-up indexes.
Outcome step29(Run &run)
{
    // The statement for contacts comes first because CREATE INDEX fails on a table that does not
    // exist. Both statements are silent on success.
    return done(run.exec(QString::fromLatin1(DBSchema::createContacts), Success::Silent, Failure::QueryWithDriver)
                && run.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS contacts_defaultphoneid ON contacts "
                                           "(defaultphoneid)"),
                            Success::Silent, Failure::QueryWithDriver));
}

// An attachment keeps why its last transfer ended without its file: the sender's bubble says why
// an upload was refused or given up after a restart too, and a map drawn without all its tiles is
// known as such at the next start.
Outcome step30(Run &run)
{
    // Rows already in the table get NULL, meaning that no failure was recorded for them.
    return done(run.change("ALTER TABLE attachments ADD COLUMN failure TEXT DEFAULT NULL;", kAttachments));
}

// An incoming file keeps the size its sender announced: its download takes no more than that
// (with a little slack), whatever length the file server names.
Outcome step31(Run &run)
{
    return done(run.change("ALTER TABLE attachments ADD COLUMN size INTEGER DEFAULT NULL;", kAttachments));
}

using Step = Outcome (*)(Run &);
// Entry n takes a file from version n to n + 1 and belongs to entry n of kVersionStatements. A new
// step goes at the end of both tables together with a higher currentVersion; an entry missing from
// either would be a null pointer.
const Step kSteps[SchemaMigration::currentVersion] = {
    step0,  step1,  step2,  step3,  step4,  step5,  step6,  step7,  step8,  step9,
    step10, step11, step12, step13, step14, step15, step16, step17, step18, step19,
    step20, step21, step22, step23, step24, step25, step26, step27, step28, step29,
    step30, step31,
};

// Up to step 11 the line is built as one text, from step 12 on it is streamed in pieces, so the
// two forms differ in spacing.
void logStepStart(int n)
{
    if (n < 12) {
        // the spelling of these texts is what log readers search for
        const bool short_ = n == 8 || n == 10 || n == 11;
        // qPrintable keeps qDebug from putting quotes around the text. Step 8 gives " Akualizacja
        // bazy z wersji 8 na 9 ... ", step 9 has the other spelling.
        qDebug() << kWho
                 << qPrintable(QStringLiteral(" %1 bazy z wersji %2 na %3 ... ")
                                   .arg(short_ ? QStringLiteral("Akualizacja") : QStringLiteral("Aktualizacja"))
                                   .arg(n)
                                   .arg(n + 1));
    } else {
        qDebug() << kWho << " Akualizacja bazy z wersji  " << n << " na " << n + 1;
    }
}

// Called after the commit, so this line means that the new version is in the file. From step 12 on
// it ends with the version statement: step 12 shows the one for 13.
void logStepSuccess(int n)
{
    if (n < 12)
        qDebug() << kWho
                 << qPrintable(QStringLiteral(" Aktualizacja bazy z wersji %1 na %2 zakonczona sukcesem. ").arg(n).arg(n + 1));
    else
        qDebug() << kWho << "Aktualizacja bazy z wersji " << n << " na " << n + 1 << " zakonczona sukcesem. "
                 << kVersionStatements[n];
}

// Gives only the step's number; the cause stands in an earlier line, logged where the statement,
// BEGIN or COMMIT failed. A step that returned Stop gets this line too.
void logStepFailure(int n)
{
    if (n < 12)
        qDebug() << kWho
                 << qPrintable(
                        QStringLiteral("Aktualizacja bazy z wersji %1 na %2 zakonczona niepowodzeniem. ").arg(n).arg(n + 1));
    else
        qDebug() << kWho << "Aktualizacja bazy z wersji " << n << " na " << n + 1 << " zakonczona niepowodzeniem. ";
}

// A failed or empty read counts as version 0, the same number SQLite reports for a file in which
// user_version was never set. The migration then begins with step0.
int readVersion(QSqlQuery &query)
{
    const QString statement = QStringLiteral("PRAGMA user_version;");
    int version = 0;
    if (!query.exec(statement)) {
        qDebug() << "ERROR!!" << kWho << " Query  '" << statement << "'" << query.lastQuery() << query.lastError().text();
    } else if (query.next()) {
        version = query.value(0).toInt();
        qDebug() << "SQL DATABASE current user_version=" << version;
    } else {
        qDebug() << "ERROR!!" << kWho << "SQL DATABASE can't read user_version:'" << statement << "' assume version 0";
    }
    // Leaves no active statement behind before runStep begins its transaction on the same
    // connection.
    query.finish();
    return version;
}

// Runs step n in its own transaction; the version write is its last statement.
Outcome runStep(Run &run, int n)
{
    // SQLite includes schema changes in transactions, so a rollback takes back tables and columns
    // as well as rows. A file is therefore always at a whole version, never between two.
    logStepStart(n);
    // the write lock is taken (waiting out the busy time) before the step reads anything, so a
    // writer of another thread cannot invalidate the step half-way
    if (!DBConnection::beginWriteTransaction(run.db)) {
        qDebug() << "ERROR!!" << kWho << "BEGIN";
        logStepFailure(n);
        return Outcome::Failed;
    }
    // n must lie within the table; verifyDBversion sees to that by correcting the version before
    // each call.
    Outcome outcome = kSteps[n](run);
    if (outcome == Outcome::Done) {
        // The hook runs inside the open transaction, after the step's work and before the version
        // is written, so the file still carries version n at this point.
        if (stepHook())
            stepHook()(n);
        if (!run.query.exec(QString::fromLatin1(kVersionStatements[n]))) {
            qDebug() << "ERROR!!" << kWho << "SQL DATABASE can't set user_version query:'" << kVersionStatements[n] << "'";
            outcome = Outcome::Failed;
        }
        run.query.finish();
    }
    // A failed COMMIT can leave the transaction open; turning it into Failed leads to the rollback
    // below.
    if (outcome == Outcome::Done && !run.db.commit()) {
        qDebug() << "ERROR!!" << kWho << "COMMIT" << run.db.lastError().text();
        outcome = Outcome::Failed;
    }
    // Stop is handled like Failed here, and the caller tells them apart by the returned outcome.
    if (outcome != Outcome::Done) {
        run.db.rollback();
        logStepFailure(n);
    } else {
        logStepSuccess(n);
    }
    return outcome;
}

// Passes the figures on only as far as the queries succeed: if the count fails, neither value in
// AppGlobals is touched, and if only the maximum fails, the new count stays set.
void recordHistoryFigures(QSqlQuery &query)
{
    if (!query.exec(QStringLiteral("SELECT COUNT(idX) FROM history ;"))) {
        qDebug() << "chatterlysql" << __LINE__ << "ERROR sql:" << query.lastQuery() << query.lastError().text();
        return;
    }
    AppGlobals::setHistoryRowCount(query.next() ? query.value(0).toInt() : 0);
    if (!query.exec(QStringLiteral("SELECT MAX(idX) FROM history ;"))) {
        qDebug() << "chatterlysql" << __LINE__ << "ERROR sql:" << query.lastQuery() << query.lastError().text();
        return;
    }
    // MAX over an empty table still returns a row, holding NULL, which toInt turns into 0.
    AppGlobals::setHistoryMaxId(query.next() ? query.value(0).toInt() : 0);
    query.finish();
}

} // namespace

// The hook gets the number of each step whose statements worked, before that step is committed. An
// empty function switches it off. The assignment does not take the migration's mutex, so the hook
// has to be set while no migration runs.
void SchemaMigration::setStepHook(std::function<void(int)> hook)
{
    stepHook() = std::move(hook);
}

void SchemaMigration::verifyDBversion(QSqlDatabase &db)
{
    // One mutex for the whole process, so connections of several threads migrate one after the
    // other. The version is read under the lock, so a second caller on the same file sees what the
    // first one reached.
    static QMutex migrationMutex;
    QMutexLocker lock(&migrationMutex);

    Run run(db);
    int version = readVersion(run.query);
    bool stop = false;
    // A file already at currentVersion skips the loop and only has its history figures recorded. A
    // file at 30 runs step30 and then step31, each in its own transaction.
    while (!stop && version != currentVersion) {
        // A number outside the range cannot index the step table. After the reset to 0, a file
        // that already has step0's column fails that ALTER, step0 returns Stop, and the file keeps
        // the number it came with.
        if (version < 0 || version > currentVersion) {
            qDebug() << "ERROR!!" << kWho << "Wrong database version user_version=" << version
                     << ". Set version 0 and start update db.";
            version = 0;
        }
        switch (runStep(run, version)) {
        // Counts along with the user_version just committed, without reading it again.
        case Outcome::Done: ++version; break;
        case Outcome::Stop: stop = true; break;
        // Leaves before the history figures are recorded. The steps committed so far stay, so the
        // next call resumes at the step that failed.
        case Outcome::Failed: return;
        }
    }
    // Reached when the version is current or step0 returned Stop. The mutex is still held, so the
    // figures are set by one thread at a time.
    recordHistoryFigures(run.query);
}
