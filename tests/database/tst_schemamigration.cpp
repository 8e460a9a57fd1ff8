/*
 * Builds SQLite files at old schema versions, runs SchemaMigration::verifyDBversion on them and
 * compares the resulting tables, rows, version number and log text with fixed expectations.
 * buildFixture writes a file and closes it again. A test then reopens it through Db, migrates it
 * on that connection or in another thread or child process, and queries the outcome. The history
 * figures in AppGlobals are process-wide, so init resets them and gives each run a fresh path. The
 * connection names "fixture" and "check" are fixed, so two Db objects must not be alive at the
 * same time.
 */
#include "buildpaths.h"
#include "tiedprocess.h"
#include "appglobals.h"
#include "dbschema.h"
#include "schemamigration.h"
#include "testsupport.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::LogCapture;

namespace {

// Fixtures: files at the old layouts that matter, made with SQL on top of the creation layer.
enum class Fixture {
    NewWithData,         // version 0 with a history, an account and a contact
    // The migration stops at version 6 on this file until user_settings has been created.
    NewWithoutSettings,  // version 0 as the database object leaves it (no user_settings)
    AtStep7NoSettings,   // version 7 whose user_settings is missing
    AtStep16WithBRB,     // version 16 that already has BRBDelay
    AtStep19Empty,       // version 19, no history rows
    AtStep19WithHistory, // version 19 with history rows
    AtStep28Tiles,       // version 28 with console tiles in the old key
    AtStep28Interrupted, // version 28 whose tiles were already rebuilt, old table left behind
};

// Fields are idX, source, HId, StartTime, HType, CNumber and CName. The same strings are the input
// of buildFixture and the expected result of Db::rows, so an empty HId goes in as NULL and must
// read back as empty text. The ids skip from 2 to 7 so that the row count (3) and the highest id
// (7) cannot be mistaken for each other.
const QStringList kHistoryRows = {"1|1|71|2020-01-01 10:00:00|2|500|Anna", "2|2||2020-01-02 11:00:00|17|501|",
                                  "7|2||2020-01-03 12:00:00|18|note|"};

// Binds the values by position to the question marks in the SQL. A failure is logged with its
// statement and returned as false, which lets callers chain calls with && and stop at the first
// one that fails.
bool exec(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "fixture statement failed:" << sql << query.lastError().text();
        return false;
    }
    return true;
}

// Fixtures above version 5 need this table made by hand, because a migration that starts there
// does not run the earlier steps. It has no localPath, failure or size column; the version 28
// fixtures add localPath themselves.
const char *const kAttachmentsAt5 =
    "CREATE TABLE attachments (id INTEGER PRIMARY KEY, type INTEGER, subType INTEGER, name TEXT, nameLong TEXT, "
    "hash TEXT, directory TEXT, state INTEGER, fileID TEXT)";
// The key is only (posX, posY), so one place can hold one tile. The interrupted fixture reuses
// this text with the table renamed.
const char *const kOldTiles =
    "CREATE TABLE hlmb_desktop_contacts (posX INTEGER, posY INTEGER, contactid INTEGER, isConference INTEGER, "
    "name TEXT, number TEXT, info TEXT, microphoneMode INTEGER DEFAULT 0, joinMicrophoneMode INTEGER DEFAULT 1, "
    "denoising INTEGER DEFAULT 0, muteBackground INTEGER DEFAULT 0, voiceLevel INTEGER DEFAULT 160, "
    "silenceTime INTEGER DEFAULT 2500, PRIMARY KEY (posX, posY) )";

// Creates the common tables and rows first, then the extras of the chosen fixture, and writes the
// version last. Once a checked statement fails, ok stays false and the statements after it are
// skipped.
bool buildFixture(const QString &path, Fixture fixture)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        if (!db.open())
            return false;
        // These two fixtures leave out user_settings, and that absence is what makes their
        // migration fail.
        const bool withSettings = fixture != Fixture::NewWithoutSettings && fixture != Fixture::AtStep7NoSettings;
        DBSchema::initializeUserDataTable(db, "fixture", withSettings);
        DBSchema::initializeTables(db);
        DBSchema::initializeHistoryTable(db);
        // This relies on a user_data row with id 1 made by the creation layer. An UPDATE that
        // matches no row still succeeds in SQL, so a missing row would show up only in the tests
        // that read the account back.
        ok = exec(db, "UPDATE user_data SET catalogNumber = ?, password = ?, serverIp = ? WHERE id = 1",
                  {"100", "secret", "10.0.0.1"})
             && exec(db, "INSERT INTO contacts (contactid, name, extno) VALUES (?, ?, ?)", {12, "Anna", "500"});
        if (fixture == Fixture::NewWithData || fixture == Fixture::AtStep19WithHistory) {
            for (const QString &line : kHistoryRows) {
                // Empty parts are kept, so every line gives seven fields. "2|2||2020-01-02
                // 11:00:00|17|501|" has an empty f[2], bound as NULL rather than 0, and an empty
                // f[6] for the name.
                const QStringList f = line.split('|');
                ok = ok
                     && exec(db, "INSERT INTO history (idX, source, HId, StartTime, HType, CNumber, CName) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                             {f[0].toInt(), f[1].toInt(), f[2].isEmpty() ? QVariant() : f[2].toInt(), f[3],
                              f[4].toInt(), f[5], f[6]});
            }
        }
        int version = 0;
        switch (fixture) {
        case Fixture::NewWithData:
        case Fixture::NewWithoutSettings: break;
        case Fixture::AtStep7NoSettings:
            version = 7;
            ok = ok && exec(db, kAttachmentsAt5);
            break;
        case Fixture::AtStep16WithBRB:
            version = 16;
            // SQLite refuses to add a column that is already there, so this puts the step from 16
            // to 17 on its rescue path. The existing user_data row holds NULL in the new column.
            ok = ok && exec(db, kAttachmentsAt5) && exec(db, "ALTER TABLE user_data ADD BRBDelay INTEGER");
            break;
        case Fixture::AtStep19Empty:
        case Fixture::AtStep19WithHistory:
            version = 19;
            ok = ok && exec(db, kAttachmentsAt5);
            break;
        case Fixture::AtStep28Tiles:
            version = 28;
            // The first tile takes the column defaults and the second sets microphoneMode 2 and
            // voiceLevel 90. A rebuild that lost the stored values and fell back to defaults would
            // therefore be noticed.
            ok = ok && exec(db, kAttachmentsAt5) && exec(db, "ALTER TABLE attachments ADD localPath TEXT")
                 && exec(db, kOldTiles)
                 && exec(db, "INSERT INTO hlmb_desktop_contacts (posX, posY, contactid, name, number) "
                             "VALUES (0, 0, 12, 'Anna', '500')")
                 && exec(db, "INSERT INTO hlmb_desktop_contacts (posX, posY, contactid, name, number, "
                             "microphoneMode, voiceLevel) VALUES (1, 0, 13, 'Room', '900', 2, 90)");
            break;
        case Fixture::AtStep28Interrupted:
            version = 28;
            // The leftover old table is empty while the new one holds A and B at the same place on
            // desktops 0 and 1. Copying from the old table again would lose both tiles, so the
            // test can tell whether the finished rebuild was kept.
            ok = ok && exec(db, kAttachmentsAt5) && exec(db, "ALTER TABLE attachments ADD localPath TEXT")
                 && exec(db, QString(kOldTiles).replace("hlmb_desktop_contacts", "hlmb_desktop_contacts_old"))
                 && exec(db, "CREATE TABLE hlmb_desktop_contacts (posX INTEGER, posY INTEGER, desktopNum INTEGER "
                             "DEFAULT 0, contactid INTEGER, isConference INTEGER, name TEXT, number TEXT, info TEXT, "
                             "microphoneMode INTEGER DEFAULT 0, joinMicrophoneMode INTEGER DEFAULT 1, denoising "
                             "INTEGER DEFAULT 0, muteBackground INTEGER DEFAULT 0, voiceLevel INTEGER DEFAULT 160, "
                             "silenceTime INTEGER DEFAULT 2500, PRIMARY KEY (posX, posY, desktopNum))")
                 && exec(db, "INSERT INTO hlmb_desktop_contacts (posX, posY, desktopNum, name, voiceLevel) "
                             "VALUES (0, 0, 0, 'A', 100), (0, 0, 1, 'B', 120)");
            break;
        }
        // the version is a constant of each fixture, written the only way SQLite allows
        static const char *const versions[] = {"PRAGMA user_version=0", "PRAGMA user_version=7",
                                               "PRAGMA user_version=16", "PRAGMA user_version=19",
                                               "PRAGMA user_version=28"};
        const int index = version == 0 ? 0 : version == 7 ? 1 : version == 16 ? 2 : version == 19 ? 3 : 4;
        ok = ok && exec(db, versions[index]);
        db.close();
    }
    // Qt wants no QSqlDatabase handle left when a connection is removed. The block above ends the
    // life of db first, and the name is then free for the next fixture.
    QSqlDatabase::removeDatabase("fixture");
    return ok;
}

// Opens a file for checking and migrating under the connection name "check", and removes that
// connection when it goes out of scope. Tests put it in a block of its own when the file has to be
// closed before the next step.
class Db
{
public:
    explicit Db(const QString &path)
    {
        m_db = QSqlDatabase::addDatabase("QSQLITE", "check");
        m_db.setDatabaseName(path);
        m_db.open();
    }
    ~Db()
    {
        m_db.close();
        // Assigning an empty handle drops the member's reference to the connection. Without it,
        // removeDatabase would run while the connection still counts as in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase("check");
    }
    QSqlDatabase &db() { return m_db; }
    int version() { return value("PRAGMA user_version").toInt(); }
    // Gives the first column of the first row. QList::value returns an invalid QVariant for an
    // empty list, which reads as 0 or an empty string.
    QVariant value(const QString &sql) { return row(sql).value(0); }
    QVariantList row(const QString &sql) { return TestSupport::firstRow(m_db, sql); }
    // Turns each result row into one string with its fields joined by '|', so a whole table can be
    // compared at once. NULL and empty text look the same in it. A failing query returns its error
    // as the only entry, so a comparison fails with the reason visible instead of looking like an
    // empty table.
    QStringList rows(const QString &sql)
    {
        QSqlQuery query(m_db);
        QStringList result;
        if (!query.exec(sql))
            return {"error: " + query.lastError().text()};
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            result << fields.join('|');
        }
        return result;
    }
    QStringList columns(const QString &table) { return TestSupport::columnsOf(m_db, table); }
    bool hasTable(const QString &table) { return m_db.tables().contains(table); }

private:
    QSqlDatabase m_db;
};

// Names must be separated by exactly one space, since a doubled space would add an empty name to
// the list.
QStringList split(const char *names) { return QString::fromLatin1(names).split(' '); }

} // namespace

// Qt Test calls each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestSchemaMigration : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row. The value -1 marks the history figures as not
    // recorded, which is how later checks tell whether a migration reached its end block.
    void init()
    {
        AppGlobals::setHistoryRowCount(-1);
        AppGlobals::setHistoryMaxId(-1);
        m_path = m_dir.path() + QStringLiteral("/%1.db").arg(++m_files);
    }

    // Takes a version 0 file through all the steps and checks the complete result: log, layouts,
    // seed rows and the user's own data.
    void newFileReachesCurrentVersion()
    {
        QVERIFY(buildFixture(m_path, Fixture::NewWithData));
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        // Capture starts after the fixture is built and before the migration, so the messages of
        // the run are in it.
        LogCapture log;
        {
            // The block closes the connection after the migration, so the checks below read what
            // was written to the file.
            Db file(m_path);
            SchemaMigration::verifyDBversion(file.db());
        }
        // Messages are matched to the letter, with their spelling and spacing. The wording differs
        // between early and late steps, so rewording one in the migration means changing it here.
        QVERIFY(log.contains(" Aktualizacja bazy z wersji 0 na 1 zakonczona sukcesem. "));
        QVERIFY(log.contains(" Akualizacja bazy z wersji 8 na 9 ... "));
        QVERIFY(log.contains("Aktualizacja bazy z wersji  28  na  29  zakonczona sukcesem.  PRAGMA user_version=29;"));
        QVERIFY(log.contains("Aktualizacja bazy z wersji  29  na  30  zakonczona sukcesem.  PRAGMA user_version=30;"));
        QVERIFY(log.contains("Aktualizacja bazy z wersji  30  na  31  zakonczona sukcesem.  PRAGMA user_version=31;"));
        QVERIFY(log.contains("Aktualizacja bazy z wersji  31  na  32  zakonczona sukcesem.  PRAGMA user_version=32;"));
        Db file(m_path);
        // The number is written out instead of using currentVersion, so adding a step fails here
        // until the expected layouts below have been looked at again.
        QCOMPARE(file.version(), 32);

        QCOMPARE(file.columns("user_audio"),
                 split("id sound_notifications ringtones ringtone_type first_message new_message volume audio_in "
                       "audio_out voip_in voip_out msg_ringtone_type periodic_reminder notification_bubble"));
        // The first 29 columns are not compared; the seven from index 29 on must match in name and
        // order. A column added earlier in the table would shift this window, and the same goes
        // for index 37 of history below.
        QCOMPARE(file.columns("user_data").mid(29),
                 split("app_token sipServer sipPort encryptedXML BRBDelay selfSignedCertyficate DBId"));
        QCOMPARE(file.columns("user_settings"),
                 split("id start_minimized global_shortcut double_click_function dafault_w_rectX dafault_w_rectY "
                       "dafault_w_rectW dafault_w_rectH show_info fwd_button dnd_button show_call_widget "
                       "show_conference_info contacts_idx acc_mode full_sync_mode call_shortcut call_mltmButton"));
        QCOMPARE(file.columns("history").mid(37),
                 split("attachmentID conferenceID conferenceMSGId conferenceParts conferenceName conferenceType"));
        QCOMPARE(file.columns("attachments"), split("id type subType name nameLong hash directory state fileID localPath failure size"));
        QCOMPARE(file.columns("hlmb_desktop_contacts"),
                 split("posX posY desktopNum contactid isConference name number info microphoneMode "
                       "joinMicrophoneMode denoising muteBackground voiceLevel silenceTime"));
        QCOMPARE(file.columns("user_fwd"), split("type on_inactivity inactivity_time after_exit number forward rings call_type"));
        QCOMPARE(file.columns("user_dnd"), split("id on_inactivity inactivity_time after_exit"));
        QCOMPARE(file.columns("user_silence"), split("cId notifEndTime"));
        QCOMPARE(file.columns("gps_permissions"),
                 split("id extno period startTime lastPosLatitude lastPosLongitude lastPosTime"));
        QCOMPARE(file.columns("hlmb_favoriteStaticConferences"), split("conferenceId position"));
        QCOMPARE(file.columns("ccCustomButtons").size(), 10);

        // seed rows and defaults
        QCOMPARE(file.rows("SELECT * FROM user_audio"), QStringList({"1|1|1|0|1|1|75|0|0|0|0|0|300000|1"}));
        // The ninth value, full_sync_mode, is 1 here although the file has history rows. The
        // version 19 fixture with the same rows must end with 0, so the starting version matters
        // as well as the history.
        QCOMPARE(file.rows("SELECT id, show_info, fwd_button, dnd_button, show_call_widget, show_conference_info, "
                           "contacts_idx, acc_mode, full_sync_mode, call_mltmButton FROM user_settings"),
                 QStringList({"1|0|0|0|1|1|-1|0|1|0"}));
        QCOMPARE(file.rows("SELECT * FROM ccCustomButtons"),
                 QStringList({"1|2|qALL|All|pWqALL|Working pause|qALL|All|qALL|All"}));
        QCOMPARE(file.rows("SELECT id, type, subType FROM attachments"), QStringList({"1|-1|-1"}));
        // Sorting by rowid checks the order in which the four rows were inserted. Other tests only
        // count them, and expect 4.
        QCOMPARE(file.rows("SELECT * FROM user_fwd ORDER BY rowid"),
                 QStringList({"JOQ|0|5|0||Immediate|2|All", "VUQ_all|0|5|0|||5|", "VUQ_busy|0|5|0|||5|",
                              "VUQ_noAnswer|0|5|0|||5|"}));
        QCOMPARE(file.rows("SELECT * FROM user_dnd"), QStringList({"1|0|5|0"}));
        QCOMPARE(file.rows("SELECT encryptedXML, BRBDelay, selfSignedCertyficate FROM user_data"),
                 QStringList({"0|300|0"}));
        // The token is a time in milliseconds since the epoch, hence 13 digits. It has to lie
        // between the moment taken before the migration and now.
        const QString token = file.value("SELECT app_token FROM user_data").toString();
        QCOMPARE(token.size(), 13);
        QVERIFY(token.toLongLong() >= before && token.toLongLong() <= QDateTime::currentMSecsSinceEpoch());

        // the rows that were there are all still there
        QCOMPARE(file.rows("SELECT catalogNumber, password, serverIp FROM user_data"), QStringList({"100|secret|10.0.0.1"}));
        QCOMPARE(file.rows("SELECT contactid, name, extno FROM contacts"), QStringList({"12|Anna|500"}));
        // the names of phone numbers are found through the default numbers' index
        QCOMPARE(file.rows("SELECT tbl_name FROM sqlite_master WHERE name = 'contacts_defaultphoneid'"),
                 QStringList({"contacts"}));
        QCOMPARE(file.rows("SELECT idX, source, HId, StartTime, HType, CNumber, CName FROM history ORDER BY idX"),
                 kHistoryRows);
        // All the old history rows must point to attachment 1, the seed row checked above with
        // type and subType -1.
        QCOMPARE(file.rows("SELECT DISTINCT attachmentID FROM history"), QStringList({"1"}));
        QCOMPARE(AppGlobals::historyRowCount(), 3);
        QCOMPARE(AppGlobals::historyMaxId(), 7);
    }

    // Fixtures travel through the test table as int and are cast back, because Qt Test can fetch
    // only types known to its meta-type system.
    void failingStepLeavesFileAtItsStart_data()
    {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("stopsAt");
        QTest::newRow("database object first") << int(Fixture::NewWithoutSettings) << 6;
        QTest::newRow("step with earlier statements") << int(Fixture::AtStep7NoSettings) << 7;
    }
    // Checks that a failed step is rolled back whole, that the run ends there, and that a second
    // run continues from the same version once the missing table exists.
    void failingStepLeavesFileAtItsStart()
    {
        QFETCH(int, fixture);
        QFETCH(int, stopsAt);
        QVERIFY(buildFixture(m_path, Fixture(fixture)));
        LogCapture log;
        {
            Db file(m_path);
            SchemaMigration::verifyDBversion(file.db());
            // The file started at 0 has gone through six steps, including the one that makes
            // ccCustomButtons. The file built directly at 7 never ran that step, so the table must
            // be missing there.
            QCOMPARE(file.version(), stopsAt);
            // the steps before the failing one are kept
            QCOMPARE(file.hasTable("ccCustomButtons"), stopsAt == 6);
            QVERIFY(file.hasTable("attachments"));
            // step 7 made its table and rows before its last statement failed: all undone
            QCOMPARE(file.hasTable("user_fwd"), false);
            // With stopsAt 6 the expected text reads "Aktualizacja bazy z wersji 6 na 7 zakonczona
            // niepowodzeniem. ".
            QVERIFY(log.contains(QStringLiteral("Aktualizacja bazy z wersji %1 na %2 zakonczona niepowodzeniem. ")
                                     .arg(stopsAt)
                                     .arg(stopsAt + 1)));
            // a failed run records no history figures
            QCOMPARE(AppGlobals::historyRowCount(), -1);

            // the preferences window makes user_settings; its run goes on from there
            DBSchema::initializeUserDataTable(file.db(), "PreferencesWidget", true);
            SchemaMigration::verifyDBversion(file.db());
            QCOMPARE(file.version(), SchemaMigration::currentVersion);
            QCOMPARE(file.rows("SELECT COUNT(*) FROM user_fwd"), QStringList({"4"}));
            // Zero instead of -1 shows that this run recorded the figures of an empty history.
            QCOMPARE(AppGlobals::historyRowCount(), 0);
        }
    }

    void failedUpdateOfFirstStepEndsTheRun()
    {
        QVERIFY(buildFixture(m_path, Fixture::NewWithData));
        Db file(m_path);
        // The trigger aborts every UPDATE of a user_audio row but does not hinder ALTER TABLE. The
        // first step thus gets part of its work done before it fails.
        QVERIFY(exec(file.db(), "CREATE TRIGGER frozen BEFORE UPDATE ON user_audio BEGIN SELECT RAISE(ABORT, 'no'); END"));
        LogCapture log;
        SchemaMigration::verifyDBversion(file.db());
        QCOMPARE(file.version(), 0);
        // the ALTER before the failed UPDATE is undone with it
        QCOMPARE(file.columns("user_audio").contains("msg_ringtone_type"), false);
        QVERIFY(log.contains("Aktualizacja bazy z wersji 0 na 1 zakonczona niepowodzeniem. "));
        QCOMPARE(AppGlobals::historyRowCount(), -1);
    }

    // Two connections migrate the same file at once, and the counts below show whether any step
    // ran twice or failed.
    void runsOfTwoThreadsDoNotOverlap()
    {
        QVERIFY(buildFixture(m_path, Fixture::NewWithData));
        LogCapture log;
        QThread *other = QThread::create([this] {
            {
                // A Qt SQL connection may be used only in the thread that created it, so this
                // thread opens its own.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "otherThread");
                db.setDatabaseName(m_path);
                // Connection options take effect at open, so they are set before it. SQLite then
                // waits up to 1000 ms for a lock held by the other connection before reporting it
                // busy.
                db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=1000");
                if (db.open())
                    SchemaMigration::verifyDBversion(db);
            }
            QSqlDatabase::removeDatabase("otherThread");
        });
        other->start();
        {
            Db file(m_path);
            SchemaMigration::verifyDBversion(file.db());
        }
        // The thread has to be finished before it is deleted and before the log is counted, since
        // it may still be writing messages.
        QVERIFY(other->wait(20000));
        delete other;
        Db file(m_path);
        QCOMPARE(file.version(), SchemaMigration::currentVersion);
        // each step ran once, and the later run found nothing left to do
        QCOMPARE(log.count("zakonczona sukcesem"), SchemaMigration::currentVersion);
        QCOMPARE(log.count("niepowodzeniem"), 0);
        // A seeding step run twice could leave a second row here.
        QCOMPARE(file.rows("SELECT COUNT(*) FROM attachments"), QStringList({"1"}));
    }

    void fullSyncDefaultFollowsHistory_data()
    {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("fullSync");
        QTest::newRow("history has rows") << int(Fixture::AtStep19WithHistory) << 0;
        QTest::newRow("history empty") << int(Fixture::AtStep19Empty) << 1;
    }
    void fullSyncDefaultFollowsHistory()
    {
        QFETCH(int, fixture);
        QFETCH(int, fullSync);
        QVERIFY(buildFixture(m_path, Fixture(fixture)));
        Db file(m_path);
        SchemaMigration::verifyDBversion(file.db());
        QCOMPARE(file.version(), SchemaMigration::currentVersion);
        QCOMPARE(file.value("SELECT full_sync_mode FROM user_settings WHERE id = 1").toInt(), fullSync);
        // The column default is checked along with the stored value, because rows inserted later
        // take it from there. SQLite reports a default as text, so the number is compared as "0"
        // or "1".
        QCOMPARE(file.value("SELECT dflt_value FROM pragma_table_info('user_settings') WHERE name = 'full_sync_mode'")
                     .toString(),
                 QString::number(fullSync));
    }

    void currentOrUnknownVersionRunsNoStep_data()
    {
        QTest::addColumn<bool>("tooHigh");
        QTest::newRow("current") << false;
        QTest::newRow("newer than known") << true;
    }
    // Migrates once to reach the current version, then runs again. In the second case the version
    // is first set to 33, one above the last known.
    void currentOrUnknownVersionRunsNoStep()
    {
        QFETCH(bool, tooHigh);
        QVERIFY(buildFixture(m_path, Fixture::NewWithData));
        Db file(m_path);
        SchemaMigration::verifyDBversion(file.db());
        if (tooHigh)
            QVERIFY(exec(file.db(), "PRAGMA user_version=33"));
        // The first run has already recorded 3. Without this reset, the check below would pass
        // even if the second run recorded nothing.
        AppGlobals::setHistoryRowCount(-1);
        LogCapture log;
        SchemaMigration::verifyDBversion(file.db());
        QCOMPARE(file.version(), tooHigh ? 33 : 32);
        // Comparing with tooHigh also demands that the warning is absent when the version is the
        // current one.
        QCOMPARE(log.contains("Wrong database version user_version= 33"), tooHigh);
        QCOMPARE(log.contains("zakonczona sukcesem"), false);
        // the end block ran
        QCOMPARE(AppGlobals::historyRowCount(), 3);
        // Four rows mean that the second run did not insert the seed rows again.
        QCOMPARE(file.rows("SELECT COUNT(*) FROM user_fwd"), QStringList({"4"}));
    }

    void existingBRBDelayIsRescued()
    {
        QVERIFY(buildFixture(m_path, Fixture::AtStep16WithBRB));
        LogCapture log;
        Db file(m_path);
        SchemaMigration::verifyDBversion(file.db());
        QVERIFY(log.contains("Jest problem z aktualizacja bazy  z 16 na 17. Ratuje sytuacje..."));
        QVERIFY(log.contains("Udalo sie uratowac!!"));
        QCOMPARE(file.version(), SchemaMigration::currentVersion);
        // The fixture left this value NULL, which would read as 0. Getting 300 shows that the
        // rescue also filled in the default instead of merely accepting the existing column.
        QCOMPARE(file.value("SELECT BRBDelay FROM user_data WHERE id = 1").toInt(), 300);
    }

    void consoleTilesGetDesktopNumber_data()
    {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<QStringList>("tiles");
        // Old tiles land on desktop 0 and keep their own settings: Room still has microphone mode
        // 2 and voice level 90, while Anna shows the defaults 0 and 160.
        QTest::newRow("old key") << int(Fixture::AtStep28Tiles)
                                 << QStringList({"0|0|0|12|Anna|500|0|1|0|0|160|2500",
                                                 "1|0|0|13|Room|900|2|1|0|0|90|2500"});
        // an older program committed the rebuild but stopped before the version write
        QTest::newRow("rebuilt, old table left") << int(Fixture::AtStep28Interrupted)
                                                 << QStringList({"0|0|0||A||0|1|0|0|100|2500",
                                                                 "0|0|1||B||0|1|0|0|120|2500"});
    }
    void consoleTilesGetDesktopNumber()
    {
        QFETCH(int, fixture);
        QFETCH(QStringList, tiles);
        QVERIFY(buildFixture(m_path, Fixture(fixture)));
        Db file(m_path);
        SchemaMigration::verifyDBversion(file.db());
        QCOMPARE(file.version(), SchemaMigration::currentVersion);
        QCOMPARE(file.rows("SELECT posX, posY, desktopNum, contactid, name, number, microphoneMode, "
                           "joinMicrophoneMode, denoising, muteBackground, voiceLevel, silenceTime "
                           "FROM hlmb_desktop_contacts ORDER BY posX, desktopNum"),
                 tiles);
        // Neither working name of the rebuild may remain, whichever state the file started in.
        QCOMPARE(file.hasTable("hlmb_desktop_contacts_old"), false);
        QCOMPARE(file.hasTable("hlmb_desktop_contacts_new"), false);
        // the key now holds the desktop: the same place on another desktop is a new tile
        QVERIFY(exec(file.db(), "INSERT INTO hlmb_desktop_contacts (posX, posY, desktopNum) VALUES (0, 0, 5)"));
        // Repeating the same insert must fail, which proves that posX, posY and desktopNum
        // together are still a unique key.
        QVERIFY(!QSqlQuery(file.db()).exec("INSERT INTO hlmb_desktop_contacts (posX, posY, desktopNum) VALUES (0, 0, 5)"));
    }

    void killedMigrationResumes_data()
    {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<QList<int>>("killAt");
        QTest::newRow("new file, killed at 4 then at 12") << int(Fixture::NewWithData) << QList<int>{4, 12};
        QTest::newRow("tiles, killed in the rebuild") << int(Fixture::AtStep28Tiles) << QList<int>{28};
    }
    // Migrates in a child process that is killed at given steps, then lets a last child finish.
    // After each kill the file must be intact and at the version where the interrupted step began.
    void killedMigrationResumes()
    {
        QFETCH(int, fixture);
        QFETCH(QList<int>, killAt);
        QVERIFY(buildFixture(m_path, Fixture(fixture)));
        QStringList historyBefore, tilesBefore;
        {
            Db file(m_path);
            historyBefore = file.rows("SELECT * FROM history ORDER BY idX");
            // Compared only for the tiles fixture, at the end of the test.
            tilesBefore = file.rows("SELECT posX, posY, name, microphoneMode, voiceLevel FROM hlmb_desktop_contacts");
        }
        // Each child carries on with the file the previous one left, so with {4, 12} the second
        // child starts at version 4 and is killed at 12.
        for (int step : killAt) {
            TiedProcess child;
            child.start(BuildPaths::binaryDir() + QStringLiteral("/tests/database/migration_child"), {m_path, QString::number(step)});
            QVERIFY(child.waitForStarted(TiedProcess::kEventLimitMs));
            QByteArray out;
            // The condition is evaluated repeatedly and each read empties the pipe, so the output
            // is collected in out. It also ends when the child has exited, and the comparison
            // below then reports what was printed.
            WAIT_VERIFY2((out += child.readAllStandardOutput()).contains('\n') || child.state() == QProcess::NotRunning,
                         "the migration never reached the step");
            QCOMPARE(out.trimmed(), QByteArray("STEP ") + QByteArray::number(step));
            child.kill();
            QVERIFY2(child.waitForEnd(), child.whyNotEnded());
            // CrashExit confirms that the kill ended the child, and that it had not already
            // finished by itself.
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            Db file(m_path);
            QCOMPARE(file.version(), step);
            QCOMPARE(file.value("PRAGMA integrity_check").toString(), QString("ok"));
        }
        TiedProcess child;
        // Without a step argument the child runs through to the end and must exit with 0.
        child.start(BuildPaths::binaryDir() + QStringLiteral("/tests/database/migration_child"), {m_path});
        QVERIFY2(child.waitForEnd(), child.whyNotEnded());
        QCOMPARE(child.exitCode(), 0);

        Db file(m_path);
        QCOMPARE(file.version(), SchemaMigration::currentVersion);
        // Comparing the sizes first keeps at(i) in the loop below within range.
        QCOMPARE(file.rows("SELECT * FROM history ORDER BY idX").size(), historyBefore.size());
        const QStringList historyAfter = file.rows("SELECT * FROM history ORDER BY idX");
        // Migration adds history columns only at the end, so each old row must be a prefix of its
        // new one. The added '|' makes the last old field match in full: a 1 does not pass as the
        // start of 12.
        for (int i = 0; i < historyBefore.size(); ++i)
            QVERIFY(historyAfter.at(i).startsWith(historyBefore.at(i) + '|'));
        if (Fixture(fixture) == Fixture::AtStep28Tiles)
            QCOMPARE(file.rows("SELECT posX, posY, name, microphoneMode, voiceLevel FROM hlmb_desktop_contacts"),
                     tilesBefore);
        else
            QCOMPARE(file.rows("SELECT COUNT(*) FROM user_fwd"), QStringList({"4"}));
        QCOMPARE(file.rows("SELECT catalogNumber, password FROM user_data"), QStringList({"100|secret"}));
        QCOMPARE(file.rows("SELECT COUNT(*) FROM contacts"), QStringList({"1"}));
    }

private:
    // The directory and the databases in it are deleted together with the test object.
    QTemporaryDir m_dir;
    QString m_path;
    // Counts up for every run and is never reset, giving 1.db, 2.db and so on, so no test opens a
    // file left by another.
    int m_files = 0;
};

// A QCoreApplication is enough for the SQL driver and the child processes, so the test needs no
// display.
QTEST_GUILESS_MAIN(TestSchemaMigration)
#include "tst_schemamigration.moc"
