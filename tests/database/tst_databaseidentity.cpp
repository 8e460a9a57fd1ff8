// The PBX's database id: the first one is kept, a changed one empties the local history.
#include "chatterlysql.h"
#include "dbconnection.h"
#include "userdatabasepreparation.h"
#include "testsupport.h"
#include "userinfo.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::firstRow;

// Feeds database ids to ChatterlySql::onReceivedDBId() and looks at the outcome through m_db and
// the file system. Each data row gets a user of its own from init(), then fill() lays down the
// history, markers, attachment and file that the call may or may not clear.
class TestDatabaseIdentity : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QScopedPointer<ChatterlySql> m_sql;

    void exec(const QString &sql)
    {
        QSqlQuery query(m_db);
        QVERIFY2(query.exec(sql), qPrintable(sql + " " + query.lastError().text()));
    }
    // The table name is joined into the text because SQL cannot bind an identifier. An empty
    // result row gives 0, since value(0) is then an invalid QVariant.
    int count(const QString &table)
    {
        return firstRow(m_db, "SELECT COUNT(*) FROM " + table).value(0).toInt();
    }
    // Worked out on each call and not stored, because init() changes the catalog number for every
    // data row.
    QString filesFolder() { return DBConnection::userFolder(UserInfo::catalogNumber()) + "/attachments/files"; }

    // a stored id, two history rows, one attachment besides the placeholder, markers and a file
    void fill(const QString &storedId)
    {
        // The stored id is bound, so it can hold quotes. The update relies on the row with id 1
        // that the preparation in init() has to leave behind.
        QSqlQuery query(m_db);
        query.prepare("UPDATE user_data SET DBId=?, lastHistoryMarker='h9', lastHistMsgMarker='m9', "
                      "lastBookMarker='b9' WHERE id=1");
        query.addBindValue(storedId);
        QVERIFY(query.exec());
        exec("INSERT INTO history (source, HId, CNumber, StartTime) VALUES (1, 7, '100', '2026-01-01 10:00:00')");
        exec("INSERT INTO history (source, MId, CNumber, StartTime) VALUES (2, 8, '101', '2026-01-01 10:01:00')");
        // The prepared database may already hold attachment rows, so the check is for one more
        // than before and not for a fixed number.
        const int base = count("attachments");
        exec("INSERT INTO attachments (type) VALUES (1)");
        QCOMPARE(count("attachments"), base + 1);
        QVERIFY(QDir().mkpath(filesFolder() + "/42"));
        QFile f(filesFolder() + "/42/a.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestSupport::useFolders(m_dir);
    }

    void init()
    {
        // The counter is static and rises before use, so the first row runs as user 701 and no two
        // rows of a run share a database file or an attachments folder.
        static int user = 700;
        UserInfo::setCatalogNumber(QString::number(++user));
        // a user's database as the preferences window prepares it, at the current version
        QVERIFY(UserDatabasePreparation::connectToDatabase(m_db, UserInfo::catalogNumber(), true));
        m_sql.reset(new ChatterlySql);
        m_sql->connectToDatabase(QStringLiteral("ignored"));
    }

    void cleanup()
    {
        // The handle and the ChatterlySql object go before the thread's connection is removed, as
        // Qt wants no user left on a connection at that point.
        m_db = QSqlDatabase();
        m_sql.reset();
        DBConnection::removeThreadConnection();
    }

    void announcedId_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<bool>("cleared");
        // Going from no stored id to db-1 is a first meeting, not a change, so the id is saved and
        // the history stays. Only a non-empty stored id followed by a different usable one clears:
        // db-1 and then db-2.
        QTest::newRow("first id is kept, history stays") << "" << "db-1" << "db-1" << false;
        QTest::newRow("same id changes nothing") << "db-1" << "db-1" << "db-1" << false;
        QTest::newRow("new id clears the history") << "db-1" << "db-2" << "db-2" << true;
        QTest::newRow("empty id is ignored") << "db-1" << "" << "db-1" << false;
        QTest::newRow("unknown id is ignored") << "db-1" << "UNKNOWN" << "db-1" << false;
        QTest::newRow("quote in an id stays text") << "db-1" << "x\"; DROP TABLE history;--"
                                                   << "x\"; DROP TABLE history;--" << true;
    }

    void announcedId()
    {
        QFETCH(QString, stored);
        QFETCH(QString, announced);
        QFETCH(QString, storedAfter);
        QFETCH(bool, cleared);
        fill(stored);
        // Counted after fill(), so the number for the rows that clear nothing includes the
        // attachment just added.
        const int attachments = count("attachments");

        m_sql->onReceivedDBId(announced);

        const QVariantList row =
            firstRow(m_db, "SELECT DBId, lastHistoryMarker, lastHistMsgMarker, lastBookMarker FROM user_data WHERE id=1");
        QCOMPARE(row.value(0).toString(), storedAfter);
        QCOMPARE(row.value(1).toString(), cleared ? QString() : QString("h9"));
        QCOMPARE(row.value(2).toString(), cleared ? QString() : QString("m9"));
        // the phone book is not the history
        QCOMPARE(row.value(3).toString(), QString("b9"));
        // A cleared history goes from the two rows of fill() to none, while attachments shrink to
        // one row. The next check makes sure that this one is the placeholder with id 1, which
        // stays in both cases.
        QCOMPARE(count("history"), cleared ? 0 : 2);
        QCOMPARE(count("attachments"), cleared ? 1 : attachments);
        QCOMPARE(firstRow(m_db, "SELECT COUNT(*) FROM attachments WHERE id=1").value(0).toInt(), 1);
        QCOMPARE(QFileInfo::exists(filesFolder() + "/42"), !cleared);
    }

    // A failed step leaves everything as it was: the old id stays, so the next login tries again.
    void failedClearingKeepsEverything()
    {
        fill("db-1");
        const int attachments = count("attachments");
        // The trigger fires for each history row about to be deleted, so it needs the rows from
        // fill() to have an effect. Its ABORT makes the DELETE fail in the middle of the clearing.
        exec("CREATE TRIGGER keep BEFORE DELETE ON history BEGIN SELECT RAISE(ABORT, 'kept'); END");

        m_sql->onReceivedDBId("db-2");

        QCOMPARE(firstRow(m_db, "SELECT DBId, lastHistoryMarker FROM user_data WHERE id=1"),
                 QVariantList({"db-1", "h9"}));
        QCOMPARE(count("history"), 2);
        QCOMPARE(count("attachments"), attachments);
        // The file must outlive the failed database work too, otherwise the kept attachment rows
        // would have lost their content.
        QVERIFY(QFileInfo::exists(filesFolder() + "/42/a.txt"));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseIdentity)
#include "tst_databaseidentity.moc"
