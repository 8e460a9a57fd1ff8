#include "preparedstatements.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

class TestPreparedStatements : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;

    int rowsOf(const QString &table)
    {
        QSqlQuery query(m_db);
        return query.exec("SELECT COUNT(*) FROM " + table) && query.next() ? query.value(0).toInt() : -1;
    }

    // how often SQLite prepared the statement again (after a change of the schema)
    static int repreparesOf(const QSqlQuery &query)
    {
        const QVariant handle = query.result()->handle();
        auto *stmt = *static_cast<sqlite3_stmt *const *>(handle.constData());
        return stmt ? sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) : -1;
    }

    bool insert(PreparedStatements &statements, int value)
    {
        QSqlQuery &query = statements.get(QStringLiteral("INSERT INTO t (v) VALUES (?)"));
        query.addBindValue(value);
        return query.exec();
    }

private slots:
    void init()
    {
        m_db = QSqlDatabase::addDatabase("QSQLITE", "prepared");
        m_db.setDatabaseName(m_dir.filePath("prepared.db"));
        QVERIFY(m_db.open());
        QSqlQuery query(m_db);
        QVERIFY(query.exec("DROP TABLE IF EXISTS t"));
        QVERIFY(query.exec("CREATE TABLE t (v INTEGER)"));
    }

    void cleanup()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase("prepared");
    }

    // A package holds its insert while it looks rows up with other statements, prepared on the
    // way: the held statement stays usable, with its values bound before and after.
    void aHeldStatementOutlivesNewOnes()
    {
        PreparedStatements statements(m_db);
        QSqlQuery &held = statements.get(QStringLiteral("INSERT INTO t (v) VALUES (?)"));
        held.addBindValue(1);
        for (int i = 0; i < 300; ++i)
            QVERIFY(statements.get(QStringLiteral("SELECT v + %1 FROM t").arg(i)).exec());
        QVERIFY2(held.exec(), qPrintable(held.lastError().text()));
        QVERIFY(insert(statements, 2));
        QCOMPARE(rowsOf("t"), 2);
    }

    void aReadLeftOpenIsFinished()
    {
        PreparedStatements statements(m_db);
        QVERIFY(insert(statements, 1));
        QVERIFY(insert(statements, 2));
        const QString sql = QStringLiteral("SELECT v FROM t ORDER BY v");
        QSqlQuery &read = statements.get(sql);
        QVERIFY(read.exec());
        QVERIFY(read.next());
        QCOMPARE(statements.get(sql).isActive(), false);
        // no statement of the connection holds the table any more
        QSqlQuery drop(m_db);
        QVERIFY2(drop.exec("DROP TABLE t"), qPrintable(drop.lastError().text()));
    }

    void aClosedConnectionGetsNewStatements()
    {
        PreparedStatements statements(m_db);
        QVERIFY(insert(statements, 1));
        m_db.close();
        QVERIFY(m_db.open());
        QVERIFY2(insert(statements, 2), qPrintable(statements.get("INSERT INTO t (v) VALUES (?)").lastError().text()));
        QCOMPARE(rowsOf("t"), 2);
    }

    void aStatementThatDoesNotPrepareFailsUntilItCan()
    {
        PreparedStatements statements(m_db);
        const QString sql = QStringLiteral("INSERT INTO later (v) VALUES (?)");
        QSqlQuery &early = statements.get(sql);
        early.addBindValue(1);
        QCOMPARE(early.exec(), false);
        QSqlQuery create(m_db);
        QVERIFY(create.exec("CREATE TABLE later (v INTEGER)"));
        QSqlQuery &late = statements.get(sql);
        late.addBindValue(1);
        QVERIFY2(late.exec(), qPrintable(late.lastError().text()));
        QCOMPARE(rowsOf("later"), 1);
    }

    // Another connection changes the schema: the kept statements that read are prepared again
    // when told, so the next look-up runs as prepared; one that writes is not run by that, and
    // prepares again at its own next run. With no change, nothing is prepared again.
    void aSchemaChangeIsTakenInBeforeTheNextLookUp()
    {
        PreparedStatements statements(m_db);
        const QString lookUp = QStringLiteral("SELECT v FROM t WHERE v = ?");
        QVERIFY(insert(statements, 1));
        QSqlQuery &read = statements.get(lookUp);
        read.addBindValue(1);
        QVERIFY(read.exec() && read.next());
        QCOMPARE(repreparesOf(read), 0);
        read.finish();

        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
            other.setDatabaseName(m_dir.filePath("prepared.db"));
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec("CREATE TABLE u (x INTEGER)"));
            other.close();
        }
        QSqlDatabase::removeDatabase("other");

        statements.takeInSchemaChange();
        QCOMPARE(repreparesOf(statements.get(lookUp)), 1);
        QCOMPARE(rowsOf("t"), 1); // the insert was not run
        QSqlQuery &again = statements.get(lookUp);
        again.addBindValue(1);
        QVERIFY(again.exec() && again.next());
        QCOMPARE(again.value(0).toInt(), 1);
        QCOMPARE(repreparesOf(again), 1);

        statements.takeInSchemaChange();
        QCOMPARE(repreparesOf(statements.get(lookUp)), 1);
        QVERIFY(insert(statements, 2));
        QCOMPARE(rowsOf("t"), 2);
    }
};

QTEST_GUILESS_MAIN(TestPreparedStatements)
#include "tst_preparedstatements.moc"
