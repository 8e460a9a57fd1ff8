/*
 * Runs ChatterlySettings against SQLite files and compares what its getters return after its
 * setters have written. Before each test function and each data row, init() calls nextUser() and
 * opens m_db; the test then builds its tables, and only after that hands a pointer to m_db to the
 * settings object. The data-driven tests keep their steps as Check functions in the test table, so
 * the test bodies just prepare tables and call the fetched function. Other tests remove the rows,
 * make the adding of columns fail part way, or hold the file from a second connection.
 */
#include "chatterlysettings.h"
#include "../common/ownclock.h"
#include "dbconnection.h"
#include "dbschema.h"
#include "userdatabasepreparation.h"
#include "testsupport.h"
#include "userinfo.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using TestSupport::LogCapture;
using TestSupport::exec;

namespace {

using Check = std::function<void(ChatterlySettings &)>;

// Gives false for a missing table too: record() is then an empty record and indexOf() answers -1.
// A false result therefore does not tell a missing column from a missing table.
bool hasColumn(const QSqlDatabase &db, const QString &table, const QString &column)
{
    return db.record(table).indexOf(column) >= 0;
}

// columns that only the readers add to an existing file
const char *const kReaderColumns[] = {
    "ALTER TABLE user_data ADD enterSends INTEGER DEFAULT 1;",
    "ALTER TABLE user_data ADD COLUMN mvRectX INTEGER;",
    "ALTER TABLE user_data ADD COLUMN mvRectY INTEGER;",
    "ALTER TABLE user_data ADD COLUMN mvRectW INTEGER;",
    "ALTER TABLE user_data ADD COLUMN mvRectH INTEGER;",
};

} // namespace

// QTest::addColumn<Check>() and QFETCH carry the function inside a QVariant, which needs the type
// known to the meta-type system. The macro specialises a Qt template, so it stays outside the
// anonymous namespace and after the alias.
Q_DECLARE_METATYPE(Check)

class TestChatterlySettings : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    TestChatterlySettings() : UserDatabaseTest(700) {}

private:
    // Builds the full layout in two steps. The ALTER statements need user_data to exist, so they
    // come after connectToDatabase(), and they can run only once per file because SQLite refuses a
    // column name that is already there. An existing row takes 1 for the added enterSends, while
    // the four mvRect columns have no default and start as NULL.
    void makeCurrentTables()
    {
        QVERIFY(UserDatabasePreparation::connectToDatabase(m_db, UserInfo::catalogNumber(), true));
        for (const char *statement : kReaderColumns)
            exec(m_db, statement);
    }

private slots:
    void init()
    {
        nextUser();
        QVERIFY(DBConnection::openDBConnection(m_db));
    }

    // Every setting written comes back; a fresh row gives the column defaults.
    void roundTrip_data()
    {
        // Each lambda returns void because a failing QCOMPARE leaves its function with a plain
        // return. The remaining steps of that lambda are then skipped and the row counts as
        // failed.
        QTest::addColumn<Check>("check");
        QTest::newRow("account mode") << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getAccMode(), false);
            s.setAccMode(true);
            QCOMPARE(s.getAccMode(), true);
        });
        // The default is read before the write, here 300 before 600, so a getter with a fixed
        // answer or a setter without effect would fail the row.
        QTest::newRow("brb delay") << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getBRBDelayTime(), 300);
            s.setBRBDelayTime(600);
            QCOMPARE(s.getBRBDelayTime(), 600);
        });
        // No default is checked here. Writing true and then false makes at least one of the two
        // writes change the stored value, whatever it was at the start.
        QTest::newRow("multimedia button") << Check([](ChatterlySettings &s) {
            s.setCallMultimediaButton(true);
            QCOMPARE(s.getCallMultimediaButton(), true);
            s.setCallMultimediaButton(false);
            QCOMPARE(s.getCallMultimediaButton(), false);
        });
        QTest::newRow("shortcuts, empty included") << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getCallShortcut(), QString());
            // Both kinds of quote, a semicolon and a comment mark would break a statement built by
            // joining strings. The text has to come back character for character, as a value and
            // not as SQL.
            s.setCallShortcut("Ctrl+Alt+'\"; DROP TABLE user_settings;--");
            QCOMPARE(s.getCallShortcut(), QString("Ctrl+Alt+'\"; DROP TABLE user_settings;--"));
            s.setGlobalShortcut("Meta+Ctrl+Shift+F5");
            QCOMPARE(s.getGlobalShortcut(), QString("Meta+Ctrl+Shift+F5"));
            // Emptying a shortcut that was set must replace the old text, not leave it. QString
            // equality treats null and empty as the same, so either one passes.
            s.setGlobalShortcut("");
            QCOMPARE(s.getGlobalShortcut(), QString(""));
        });
        // All five rectangles are written before one is read back, each with its own numbers, so a
        // setter that touched another window's columns would show up. The x of -5 checks that a
        // negative position keeps its sign. The default position of the main window is stored
        // apart from its current geometry: 9,9,90,90 against 100,200,640,480.
        QTest::newRow("geometries") << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getWindowGeometryFromDB(), QRect());
            s.setCallWidgetGeometryToDB(QRect(10, 20, 300, 400));
            s.setChatterlyWindowGeometryToDB(QRect(-5, 6, 7, 8));
            s.setMapViewerGeometryToDB(QRect(1, 2, 3, 4));
            s.setWindowGeometryToDB(QRect(100, 200, 640, 480));
            s.updateMainWindowDefaultPos(QRect(9, 9, 90, 90));
            QCOMPARE(s.getCallWidgetGeometryFromDB(), QRect(10, 20, 300, 400));
            QCOMPARE(s.getChatterlyWindowGeometryFromDB(), QRect(-5, 6, 7, 8));
            QCOMPARE(s.getMapViewerGeometryFromDB(), QRect(1, 2, 3, 4));
            QCOMPARE(s.getWindowGeometryFromDB(), QRect(100, 200, 640, 480));
            QCOMPARE(s.getDefaultMainWindowGeometryFromDB(), QRect(9, 9, 90, 90));
        });
        QTest::newRow("double click, enter sends") << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getEnterSends(), true);
            s.setEnterSends(false);
            QCOMPARE(s.getEnterSends(), false);
            s.setDoubleClickFunction(2);
            QCOMPARE(s.getDoubleClickFunction(), 2);
        });
        QTest::newRow("full sync mode") << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getFulSyncMode(), 1);
            s.setFulSyncMode(2);
            QCOMPARE(s.getFulSyncMode(), 2);
        });
        QTest::newRow("window flags") << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getShowCallWidget(), true);
            s.setShowCallWidget(false);
            QCOMPARE(s.getShowCallWidget(), false);
            s.setStartMinimized(true);
            QCOMPARE(s.getStartMinimized(), true);
            QCOMPARE(s.getShowInfoInDB(), false);
        });
    }

    void roundTrip()
    {
        // The tables have to be complete before the check runs, since its first getters expect the
        // column defaults of an existing row.
        QFETCH(Check, check);
        makeCurrentTables();
        ChatterlySettings settings(&m_db);
        check(settings);
    }

    // Without the row every reader answers its fallback, and writers add no row.
    void missingRowGivesFallbacks()
    {
        makeCurrentTables();
        // Only the rows go; the tables and their columns stay, so the getters run into an empty
        // result and not into an SQL error.
        exec(m_db, "DELETE FROM user_settings");
        exec(m_db, "DELETE FROM user_data");
        ChatterlySettings s(&m_db);
        // The setters come first on purpose. Their updates match no row, so the delay read below
        // is still the fallback 300 and not 900.
        s.setAccMode(true);
        s.setBRBDelayTime(900);
        s.setShowConferenceInfoToDB(false);
        QCOMPARE(s.getAccMode(), false);
        QCOMPARE(s.getBRBDelayTime(), 300);
        QCOMPARE(s.getCallMultimediaButton(), false);
        QCOMPARE(s.getCallShortcut(), QString());
        QCOMPARE(s.getCallWidgetGeometryFromDB(), QRect());
        QCOMPARE(s.getDefaultMainWindowGeometryFromDB(), QRect());
        QCOMPARE(s.getDoubleClickFunction(), 0);
        // A missing row is not the same as a fresh one. With a row the defaults are true for enter
        // sends, 1 for the sync mode and true for the call widget; without it the answers are
        // false, 0 and false.
        QCOMPARE(s.getEnterSends(), false);
        QCOMPARE(s.getFulSyncMode(), 0);
        QCOMPARE(s.getShowCallWidget(), false);
        QCOMPARE(s.getStartMinimized(), false);
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT COUNT(*) FROM user_settings"), QVariantList({0}));

        // A default-constructed QSqlDatabase is not a valid connection. In that case the sync mode
        // falls back to 1, unlike the 0 given above for an open database without the row.
        QSqlDatabase invalid;
        ChatterlySettings none(&invalid);
        QCOMPARE(none.getFulSyncMode(), 1);
    }

    void missingColumnsAreAdded_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<Check>("check");
        // The getter is called twice before anything is written: the first call meets a table
        // without the columns, the second one meets the table that the first call left. Both have
        // to give a null rectangle.
        QTest::newRow("call window") << "cw" << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getCallWidgetGeometryFromDB(), QRect());
            QCOMPARE(s.getCallWidgetGeometryFromDB(), QRect());
            s.setCallWidgetGeometryToDB(QRect(10, 20, 300, 400));
            QCOMPARE(s.getCallWidgetGeometryFromDB(), QRect(10, 20, 300, 400));
        });
        QTest::newRow("messaging window") << "mw" << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getChatterlyWindowGeometryFromDB(), QRect());
            s.setChatterlyWindowGeometryToDB(QRect(10, 20, 300, 400));
            QCOMPARE(s.getChatterlyWindowGeometryFromDB(), QRect(10, 20, 300, 400));
        });
        QTest::newRow("map viewer") << "mv" << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getMapViewerGeometryFromDB(), QRect());
            s.setMapViewerGeometryToDB(QRect(10, 20, 300, 400));
            QCOMPARE(s.getMapViewerGeometryFromDB(), QRect(10, 20, 300, 400));
        });
        QTest::newRow("main window") << "w" << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getWindowGeometryFromDB(), QRect());
            s.setWindowGeometryToDB(QRect(10, 20, 300, 400));
            QCOMPARE(s.getWindowGeometryFromDB(), QRect(10, 20, 300, 400));
        });
        // There is no setter in this row, so the column that the test looks for afterwards can
        // only come from the getter. Its value for the existing row has to be true, on the first
        // read and on the next.
        QTest::newRow("enter sends") << "enterSends" << Check([](ChatterlySettings &s) {
            QCOMPARE(s.getEnterSends(), true);
            QCOMPARE(s.getEnterSends(), true);
        });
    }

    void missingColumnsAreAdded()
    {
        QFETCH(QString, prefix);
        QFETCH(Check, check);
        // Leaves makeCurrentTables() out, as it would bring the columns under test. The inserted
        // row takes id 1 as the first key of an empty table, and the setters need a row to update.
        exec(m_db, "CREATE TABLE user_data (id INTEGER PRIMARY KEY, lastBookMarker TEXT)");
        exec(m_db, "INSERT INTO user_data (lastBookMarker) VALUES (NULL)");
        ChatterlySettings settings(&m_db);
        check(settings);
        // The prefix "cw" becomes cwRectH, the height, which is the last of the four in the order
        // kReaderColumns uses for the map viewer. For enterSends the prefix is already the whole
        // column name.
        const QString column = prefix == "enterSends" ? prefix : prefix + "RectH";
        QVERIFY(hasColumn(m_db, "user_data", column));
    }

    void addingColumnsStopsAtTheFirstFailure()
    {
        // With mwRectX already present, adding it again fails as a duplicate column. The following
        // columns must then not be tried, and the getter answers a null rectangle instead of one
        // made from the lone x of 5.
        exec(m_db, "CREATE TABLE user_data (id INTEGER PRIMARY KEY, mwRectX INTEGER)");
        exec(m_db, "INSERT INTO user_data (mwRectX) VALUES (5)");
        ChatterlySettings s(&m_db);
        QCOMPARE(s.getChatterlyWindowGeometryFromDB(), QRect());
        QCOMPARE(hasColumn(m_db, "user_data", "mwRectY"), false);
        QCOMPARE(hasColumn(m_db, "user_data", "mwRectH"), false);
    }

    // The GUI thread stores the mode: while another connection holds the file it gives up
    // after a few short waits instead of a long wait per attempt.
    void fullSyncModeWaitsBrieflyForABusyFile()
    {
        makeCurrentTables();
        ChatterlySettings s(&m_db);
        {
            // A second connection name gives a second SQLite connection to the same file. BEGIN
            // IMMEDIATE takes the write lock at once, so the setter below meets a busy file until
            // the COMMIT.
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            holder.setDatabaseName(m_db.databaseName());
            QVERIFY(holder.open());
            QSqlQuery hold(holder);
            QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(hold.exec(QStringLiteral("UPDATE user_settings SET start_minimized = 1 WHERE id = 1")));
            LogCapture log;
            // by the thread's own clock: the tries' short waits count, a machine that gives the
            // thread no processor does not; a long wait per try would pass a second
            OwnClock clock;
            s.setFulSyncMode(2);
            QVERIFY2(clock.elapsed() < 1000, clock.describe().constData());
            // One message for the whole call: the separate attempts do not each log their failure.
            QCOMPARE(log.count("ERROR: Zapis nieudany! val="), 1);
            QVERIFY(hold.exec(QStringLiteral("COMMIT")));
        }
        // The inner block has to end first, because Qt expects that no QSqlDatabase or QSqlQuery
        // still uses a connection when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        // The write that was given up is not made up for later: the value is still 1 once the file
        // is free, and a new call is needed to store 2.
        QCOMPARE(s.getFulSyncMode(), 1);
        s.setFulSyncMode(2);
        QCOMPARE(s.getFulSyncMode(), 2);
        // the connection keeps its own wait for everything else
        QCOMPARE(TestSupport::firstRow(m_db, "PRAGMA busy_timeout"), QVariantList({1000}));
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestChatterlySettings)
#include "tst_chatterlysettings.moc"
