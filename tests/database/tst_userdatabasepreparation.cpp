/*
 * Prepares, migrates and removes user databases on disk and checks the outcome by reading the
 * tables, folders and settings back. The tests share the fixture's m_db, which most of them open
 * first, either through the full preparation or bare. With noUserId the account is taken from
 * UserInfo's catalogue number, so that global decides which database a call touches.
 */
#include "dbconnection.h"
#include "schemamigration.h"
#include "testsupport.h"
#include "userdatabasepreparation.h"
#include "userinfo.h"

#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QVariant value(QSqlDatabase &db, const QString &sql)
{
    return TestSupport::firstRow(db, sql).value(0);
}

} // namespace

class TestUserDatabasePreparation : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    TestUserDatabasePreparation() : UserDatabaseTest(400) {}

private slots:
    // Qt Test calls this before each test function, so nextUser also runs after the case that
    // empties the catalogue number.
    void init() { nextUser(); }

    void newUserDatabaseIsPreparedAndMigrated()
    {
        QVERIFY(UserDatabasePreparation::connectToDatabase(m_db, DBConnection::noUserId, true));
        QCOMPARE(value(m_db, "PRAGMA user_version").toInt(), SchemaMigration::currentVersion);
        QCOMPARE(value(m_db, "SELECT COUNT(*) FROM user_settings").toInt(), 1);
        QCOMPARE(value(m_db, "SELECT savePassword FROM user_data WHERE id = 1").toInt(), 1);
        QCOMPARE(value(m_db, "SELECT volume FROM user_audio WHERE id = 1").toInt(), 75);
        // Pins the width of the migrated table: a migration that adds or drops a history column
        // has to change this number too.
        QCOMPARE(m_db.record("history").count(), 43);

        // a prepared database passes through unchanged
        QVERIFY(UserDatabasePreparation::connectToDatabase(m_db, DBConnection::noUserId, true));
        QCOMPARE(value(m_db, "PRAGMA user_version").toInt(), SchemaMigration::currentVersion);
        // Still one row: preparing again must not insert the defaults a second time.
        QCOMPARE(value(m_db, "SELECT COUNT(*) FROM user_data").toInt(), 1);
    }

    void unknownUserPreparesNothing()
    {
        UserInfo::setCatalogNumber(QString());
        QCOMPARE(UserDatabasePreparation::connectToDatabase(m_db, DBConnection::noUserId, true), false);
        // An id that climbs out of the data folder is refused too, and the next check shows that
        // nothing was created there.
        QCOMPARE(UserDatabasePreparation::connectToDatabase(m_db, "../up", true), false);
        QVERIFY(!QFileInfo::exists(DBConnection::dataFolder() + "/../up"));
    }

    void olderUserDataGetsMissingColumns()
    {
        // Opened without the preparation, so the old two-column table can be made by hand.
        QVERIFY(DBConnection::openDBConnection(m_db));
        QSqlQuery query(m_db);
        QVERIFY(query.exec("CREATE TABLE user_data (id INTEGER PRIMARY KEY, catalogNumber TEXT)"));
        QVERIFY(query.exec("INSERT INTO user_data (catalogNumber) VALUES ('1')"));
        // no column: it is added with position 3, which the caller's second check then reads
        QCOMPARE(UserDatabasePreparation::checkDbIconPosition(m_db), 0);
        QCOMPARE(UserDatabasePreparation::checkDbIconPosition(m_db), 3);
        // This column is missing too: the check adds it as 0 and answers false, and the answer
        // follows the stored value from then on.
        QCOMPARE(UserDatabasePreparation::checkIfVoipEnabled(m_db), false);
        QCOMPARE(value(m_db, "SELECT enableVoipIfAvailable FROM user_data WHERE id = 1").toInt(), 0);
        QVERIFY(query.exec("UPDATE user_data SET enableVoipIfAvailable = 1"));
        QCOMPARE(UserDatabasePreparation::checkIfVoipEnabled(m_db), true);
        QVERIFY(query.exec("DELETE FROM user_data"));
        // With no row left the position is -1, distinct from the 0 returned when the column was
        // missing.
        QCOMPARE(UserDatabasePreparation::checkDbIconPosition(m_db), -1);
        QCOMPARE(UserDatabasePreparation::checkIfVoipEnabled(m_db), false);
    }

    void clearApplicationDataRemovesOnlyThatAccount()
    {
        QVERIFY(UserDatabasePreparation::connectToDatabase(m_db, DBConnection::noUserId, false));
        const QString mine = DBConnection::userFolder(UserInfo::catalogNumber());
        const QString other = DBConnection::userFolder("other");
        QSqlDatabase otherDb;
        QVERIFY(DBConnection::openDBConnection(otherDb, "other"));
        otherDb = QSqlDatabase();
        // The keys lie in two groups, User and User_LDAP; clearing just one would leave a key for
        // the last check to find.
        QSettings().setValue("User/CatalogNumber", UserInfo::catalogNumber());
        QSettings().setValue("User_LDAP/host", "x");

        // An empty id means the current account, so only the folder in mine may go.
        QVERIFY(UserDatabasePreparation::removeDB(QString()));
        QVERIFY(!QFileInfo::exists(mine));
        QVERIFY(QFileInfo::exists(other + "/memory.db"));
        UserDatabasePreparation::clearUserSettings();
        QCOMPARE(QSettings().allKeys(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestUserDatabasePreparation)
#include "tst_userdatabasepreparation.moc"
