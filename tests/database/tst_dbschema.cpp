/*
 * Checks that DBSchema makes the tables of a new user file with one row each for the user, audio
 * and settings tables, and that it brings older history layouts up to the current one. Each test
 * starts from a file that init() has opened but not filled, and creates the old or partial layout
 * itself. The history tests insert rows with kinds in words, call initializeHistoryTable() and
 * read back the columns, the numeric kinds and the kept values. A last test repeats the start-up
 * calls while a second connection holds the write lock.
 */
#include "dbconnection.h"
#include "dbschema.h"
#include "audiosettingsstore.h"
#include "historytableupgrade.h"
#include "preferencesstore.h"
#include "testsupport.h"
#include "userinfo.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::columnsOf;
using TestSupport::exec;

namespace {

// The 29 columns of the old layout, with HType still TEXT. Two tests add columns by replacing the
// ending "buffered INTEGER)", so that text has to stay as it is or their replacement does nothing.
const char *const kOldestHistory =
    "CREATE TABLE history ( idX INTEGER PRIMARY KEY, source INTEGER, HId INTEGER, StartTime TEXT NOT NULL, "
    "HType TEXT, CNumber TEXT NOT NULL, CName TEXT, CClir TEXT, CType TEXT, DialNumber TEXT, DialName TEXT, "
    "ColpNumber TEXT, ColpName TEXT, InfoType TEXT, InfoNumber TEXT, InfoName TEXT, InfoClir TEXT, "
    "DurationTime TEXT, Unread INTEGER, Record INTEGER, Attempts INTEGER, number TEXT, smsId TEXT, type TEXT, "
    "typeSMS TEXT, text TEXT, recvTime TEXT, time TEXT, buffered INTEGER)";

} // namespace

class TestDBSchema : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    TestDBSchema() : UserDatabaseTest(300) {}

private slots:
    void init()
    {
        nextUser();
        QVERIFY(DBConnection::openDBConnection(m_db));
    }

    void newFileGetsCreationLayerAndSingleRows()
    {
        // The same three calls are repeated further down on the finished file. In this first pass
        // they have to create the tables as well as the single rows.
        DBSchema::initializeUserDataTable(m_db, "PreferencesWidget", true);
        DBSchema::initializeTables(m_db);
        QVERIFY(DBSchema::initializeHistoryTable(m_db));

        QCOMPARE(columnsOf(m_db, "history").size(), 37);
        QCOMPARE(columnsOf(m_db, "history").last(), QString("DisplayedDate"));
        QCOMPARE(columnsOf(m_db, "user_data").size(), 29);
        QCOMPARE(columnsOf(m_db, "contacts").size(), 11);
        QCOMPARE(columnsOf(m_db, "phones").size(), 10);
        QCOMPARE(columnsOf(m_db, "group_names").size(), 6);
        QCOMPARE(columnsOf(m_db, "groups"), QStringList({"id", "contactid", "groupid"}));

        // IS NULL gives 1 when it is true, so the third value says that the catalog number is
        // still unset.
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT id, savePassword, catalogNumber IS NULL FROM user_data"),
                 QVariantList({1, 1, 1}));
        // Compares the values of the new audio row in the order of the SELECT: id 1, notifications
        // on, ringtones off, both message sounds on, volume 75 and device numbers 0.
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT id, sound_notifications, ringtones, first_message, new_message, volume, "
                           "audio_in, voip_out FROM user_audio"),
                 QVariantList({1, 1, 0, 1, 1, 75, 0, 0}));
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT id, start_minimized, double_click_function FROM user_settings"),
                 QVariantList({1, 0, 0}));

        // a second connect finds everything in place and adds no row
        LogCapture log;
        DBSchema::initializeUserDataTable(m_db, "PreferencesWidget", true);
        DBSchema::initializeTables(m_db);
        QVERIFY(DBSchema::initializeHistoryTable(m_db));
        QVERIFY(log.contains("Table user_audio has values."));
        QVERIFY(log.contains("Table user_data ready to add values."));
        QVERIFY(log.contains("Table history initiated."));
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT COUNT(*) FROM user_data"), QVariantList({1}));
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT COUNT(*) FROM user_audio"), QVariantList({1}));
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT COUNT(*) FROM user_settings"), QVariantList({1}));
    }

    void databaseObjectLayerMakesNoUserSettings()
    {
        // With these arguments the user's audio table is made but user_settings is left out,
        // unlike the call with "PreferencesWidget" and true in the test above.
        DBSchema::initializeUserDataTable(m_db, "ChatterlySql", false);
        QCOMPARE(m_db.tables().contains("user_settings"), false);
        QCOMPARE(m_db.tables().contains("user_audio"), true);
    }

    void emptyAudioTableGetsItsRow()
    {
        // The statement makes the table without a row. An existing table must not be taken for a
        // filled one, so the row with its defaults still has to be added.
        exec(m_db, DBSchema::createUserAudio);
        DBSchema::initializeUserDataTable(m_db, "ChatterlySql", false);
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT id, sound_notifications, first_message, new_message, volume FROM user_audio"),
                 QVariantList({1, 1, 1, 1, 75}));
    }

    void oldestLayoutIsRebuiltWithNumericKinds()
    {
        exec(m_db, kOldestHistory);
        // Covers four spellings from old stores: SmsOut becomes 20, INSMS 19, MissedCall 3 and
        // ChatIn 17. The keys have gaps, so a rebuild that numbered the rows anew would be
        // noticed.
        exec(m_db, "INSERT INTO history (idX, source, HId, StartTime, HType, CNumber, text) VALUES "
                   "(5, 2, NULL, '2020-01-01 10:00:00', 'SmsOut', '100', 'hello'),"
                   "(9, 2, NULL, '2020-01-02 10:00:00', 'INSMS', '101', 'hi'),"
                   "(12, 1, 44, '2020-01-03 10:00:00', 'MissedCall', '102', NULL),"
                   "(13, 2, NULL, '2020-01-04 10:00:00', 'ChatIn', '103', NULL)");
        LogCapture log;
        QVERIFY(DBSchema::initializeHistoryTable(m_db));
        QVERIFY(log.contains("Altering table History successful"));
        QCOMPARE(columnsOf(m_db, "history").size(), 37);
        QSqlQuery query(m_db);
        // typeof() tells a real integer from the text '20', which would look the same once
        // converted to a string.
        QVERIFY(query.exec("SELECT idX, HType, typeof(HType), CNumber, text, HId FROM history ORDER BY idX"));
        const QList<QVariantList> expected = {
            {5, 20, "integer", "100", "hello", QVariant()},
            {9, 19, "integer", "101", "hi", QVariant()},
            {12, 3, "integer", "102", QVariant(), 44},
            {13, 17, "integer", "103", QVariant(), QVariant()},
        };
        for (const QVariantList &want : expected) {
            QVERIFY(query.next());
            // The comparison goes by string, so a NULL and an empty text count as equal here.
            for (int i = 0; i < want.size(); ++i)
                QCOMPARE(query.value(i).toString(), want.at(i).toString());
        }
        QVERIFY(!query.next());
        // The helper table of the rebuild must be gone. AllTables also lists system tables and
        // views, so it cannot hide there.
        QVERIFY(!m_db.tables(QSql::AllTables).contains("history_backup"));
    }

    void layoutBeforeReadDateKeepsMessagesAndLaterColumns()
    {
        // message columns of the older protocol (SendDate), plus columns a migration had added
        exec(m_db, QString(kOldestHistory).replace("buffered INTEGER)",
                   "buffered INTEGER, MId INTEGER, Status TEXT, SendDate TEXT, Report TEXT, ReportDate TEXT, "
                   "TypeMsg TEXT, attachmentID INTEGER DEFAULT 1, conferenceID TEXT)"));
        // The row fills the added columns with values that differ from their defaults, 4 instead
        // of 1 for attachmentID, so a copy that dropped them would show.
        exec(m_db, "INSERT INTO history (idX, source, StartTime, HType, CNumber, MId, Status, SendDate, "
                   "attachmentID, conferenceID) VALUES (3, 2, '2021-05-05 12:00:00', 'ChatOut', '200', 77, "
                   "'Delivered', '2021-05-05 12:00:05', 4, '555')");
        // Confirms first that this layout counts as one to be altered; otherwise the next call
        // might pass without a rebuild.
        QVERIFY(HistoryTableUpgrade::checkIfAlterHistoryTableXML36(m_db));
        QVERIFY(DBSchema::initializeHistoryTable(m_db));
        const QStringList columns = columnsOf(m_db, "history");
        QVERIFY(columns.contains("ReadDate"));
        QVERIFY(columns.contains("attachmentID"));
        QVERIFY(columns.contains("conferenceID"));
        QVERIFY(!columns.contains("SendDate"));
        // The old SendDate comes back as StatusDate, and ChatOut as 18. ReadDate and DisplayedDate
        // had no source in the old table, so they are NULL and IS NULL gives 1 for both.
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT idX, HType, MId, Status, StatusDate, ReadDate IS NULL, DisplayedDate IS NULL, "
                           "attachmentID, conferenceID FROM history"),
                 QVariantList({3, 18, 77, "Delivered", "2021-05-05 12:00:05", 1, 1, 4, "555"}));
    }

    void failedRebuildLeavesTableAsItWas()
    {
        // no SendDate: the copy fails and everything is rolled back
        exec(m_db, QString(kOldestHistory).replace("buffered INTEGER)", "buffered INTEGER, MId INTEGER)"));
        exec(m_db, "INSERT INTO history (idX, StartTime, HType, CNumber, MId) VALUES (1, 't', 'OUT', '1', 5)");
        LogCapture log;
        // The call still returns true although the rebuild failed; the failure shows in the log
        // only.
        QVERIFY(DBSchema::initializeHistoryTable(m_db));
        QVERIFY(log.contains("!!! Error altering table History XML 3.6 !!!"));
        // 30 is the 29 columns of the old layout plus MId, so the old table is back in place. The
        // kind is turned into its number even so: OUT reads as 18.
        QCOMPARE(columnsOf(m_db, "history").size(), 30);
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT idX, HType, MId FROM history"), QVariantList({1, 18, 5}));
    }

    // Another program (a backup, a tool that reads the store) holds the store for writing while
    // the program starts: what every start does again (the history's kinds, the account's and
    // the sound settings as they stand) only reads, so neither the window nor the login waits
    // out the busy time of each write. A setting that changes is still written, and fails
    // while the store is held; a row of an old store that names its kind in words is still
    // turned into its number once the store is free.
    void startOnAStoreHeldForWriting()
    {
        DBSchema::initializeUserDataTable(m_db, "PreferencesWidget", true);
        DBSchema::initializeTables(m_db);
        QVERIFY(DBSchema::initializeHistoryTable(m_db));
        const QString update = QStringLiteral("UPDATE user_data SET serverIp = ? WHERE id = 1;");
        // Stores the address while the file is free, so that the same value sent again later is no
        // change.
        QVERIFY(PreferencesStore::updateUserData(m_db, update, QStringLiteral("pbx.example:5529")));
        QVERIFY(PreferencesStore::updateUserData(m_db, QStringLiteral("UPDATE user_data SET savePassword = ? WHERE id = 1;"), true));
        // The kind is already a number, which leaves nothing to convert when the history is
        // initialised under the lock.
        exec(m_db, "INSERT INTO history (idX, StartTime, HType, CNumber) VALUES (1, 't', 2, '100')");
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            holder.setDatabaseName(m_db.databaseName());
            QVERIFY(holder.open());
            QSqlQuery hold(holder);
            // BEGIN IMMEDIATE takes the write lock without changing a row. In WAL mode other
            // connections can still read, and the calls below depend on that.
            QVERIFY2(hold.exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(hold.lastError().text()));

            LogCapture log;
            QVERIFY(DBSchema::initializeHistoryTable(m_db));
            // The values sent from here on equal the stored ones: the same address, savePassword
            // true, volume 75 and ringtones off. Each call has to notice this by reading and
            // report success without a write.
            QVERIFY(PreferencesStore::updateUserData(m_db, update, QStringLiteral("pbx.example:5529")));
            QVERIFY(PreferencesStore::updateUserData(m_db, QStringLiteral("UPDATE user_data SET savePassword = ? WHERE id = 1;"), true));
            QVERIFY(PreferencesStore::updateUserData(m_db, QStringLiteral("UPDATE user_data SET password = NULL WHERE id = 1;"), QVariant()));
            AudioSettingsStore::write(m_db, QStringLiteral("volume"), 75);
            AudioSettingsStore::write(m_db, QStringLiteral("ringtones"), false);
            QVERIFY2(!log.contains(QStringLiteral("database is locked")), qPrintable(log.lines().join('\n')));

            // the holder holds: a change waits out the busy time and fails
            QVERIFY(!PreferencesStore::updateUserData(m_db, update, QStringLiteral("pbx.example:5530")));
            QVERIFY(log.contains(QStringLiteral("database is locked")));
            // Ends the lock with nothing changed. The query and the handle then leave the block
            // before the connection is removed.
            hold.exec(QStringLiteral("ROLLBACK"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        // The same change that failed under the lock now goes through, so the failed attempt left
        // nothing behind that blocks it.
        QVERIFY(PreferencesStore::updateUserData(m_db, update, QStringLiteral("pbx.example:5530")));
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT serverIp FROM user_data"), QVariantList({"pbx.example:5530"}));

        // A row with its kind in words appears in a table that already has the current layout. The
        // next initialisation turns MissedCall into 3 and leaves the 2 of the first row alone.
        exec(m_db, "INSERT INTO history (idX, StartTime, HType, CNumber) VALUES (2, 't', 'MissedCall', '101')");
        QVERIFY(DBSchema::initializeHistoryTable(m_db));
        QCOMPARE(TestSupport::dump(m_db, "SELECT idX, HType, typeof(HType) FROM history ORDER BY idX"),
                 QString("1|2|integer; 2|3|integer"));
    }
};

QTEST_GUILESS_MAIN(TestDBSchema)
#include "tst_dbschema.moc"
