#include "dbconnection.h"
#include "preparedstatements.h"
#include "statementrun.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

Q_DECLARE_METATYPE(QVariantList)

// A statement run by SQLite itself must leave the same rows, read the same values and fail with
// the same error as the driver's own run of that statement: the history writes through one or
// the other, and the readers, the failure reports and the store's problem notices do not know
// which.
class TestStatementRun : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;

    // each stored value as SQLite holds it: its storage class and its exact SQL form
    QStringList stored(const QString &table)
    {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("SELECT typeof(v) || ' ' || quote(v) FROM %1 ORDER BY rowid").arg(table)))
            return {query.lastError().text()};
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    }

    static QString describe(const QVariant &value)
    {
        return QStringLiteral("%1 %2 %3")
            .arg(QString::fromLatin1(value.typeName()), value.isNull() ? QStringLiteral("null") : QStringLiteral("set"),
                 value.userType() == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray().toHex())
                                                           : value.toString());
    }

private slots:
    void init()
    {
        m_db = QSqlDatabase::addDatabase("QSQLITE", "run");
        m_db.setDatabaseName(m_dir.filePath("run.db"));
        QVERIFY(m_db.open());
        QSqlQuery query(m_db);
        for (const char *table : {"byDriver", "direct"}) {
            QVERIFY(query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)));
            // no declared type: every value keeps the storage class it was bound with
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE %1 (v, w UNIQUE)").arg(table)));
        }
    }

    void cleanup()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase("run");
    }

    // The statements here run on the driver's own statements: a SQLite of Qt's own beside the
    // system's would not share them.
    void theDriverUsesThisSqlite()
    {
        QSqlQuery query(m_db);
        QVERIFY(query.exec("SELECT sqlite_source_id()") && query.next());
        QCOMPARE(query.value(0).toString(), QString::fromLatin1(sqlite3_sourceid()));
        const QVariant handle = m_db.driver()->handle();
        QCOMPARE(QByteArray(handle.typeName()), QByteArray("sqlite3*"));
        QSqlQuery prepared(m_db);
        QVERIFY(prepared.prepare("SELECT 1"));
        StatementRun run(prepared);
        QVERIFY(run.isValid());
        QVERIFY(run.exec(nullptr, 0));
        QVERIFY(run.next());
        QCOMPARE(run.value(0), QVariant(qint64(1)));
    }

    void bindsAndReadsAsTheDriverDoes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("direct");
        QTest::newRow("null int") << QVariant(QVariant::Int) << true;
        QTest::newRow("null string") << QVariant(QVariant::String) << true;
        QTest::newRow("string of no text") << QVariant(QString()) << true;
        QTest::newRow("empty string") << QVariant(QString("")) << true;
        QTest::newRow("text") << QVariant(QStringLiteral("Message number 7 with some text in it")) << true;
        QTest::newRow("other scripts") << QVariant(QStringLiteral("Zażółć gęślą jaźń, Ђорђе, 電話 \U0001F600")) << true;
        QTest::newRow("text with a nul") << QVariant(QString::fromUtf16(u"a\u0000b", 3)) << true;
        QTest::newRow("digits as text") << QVariant(QStringLiteral("0048123")) << true;
        QTest::newRow("int") << QVariant(42) << true;
        QTest::newRow("negative int") << QVariant(-7) << true;
        QTest::newRow("bool") << QVariant(true) << true;
        QTest::newRow("large") << QVariant(qint64(1) << 40) << true;
        QTest::newRow("uint") << QVariant(4000000000u) << true;
        QTest::newRow("double") << QVariant(2.5) << true;
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01\xff", 3)) << true;
        QTest::newRow("no bytes") << QVariant(QByteArray("")) << true;
        // kinds the driver formats itself are left to the driver
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 9))) << false;
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << false;
        QTest::newRow("unsigned 64") << QVariant(quint64(5)) << false;
    }

    void bindsAndReadsAsTheDriverDoes()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, direct);
        QCOMPARE(StatementRun::canBind(value), direct);
        if (!direct)
            return;
        // two values: one to store, one a unique key of no interest
        const QVariant values[] = {value, QVariant(1)};
        QSqlQuery byDriver(m_db);
        QVERIFY(byDriver.prepare("INSERT INTO byDriver (v, w) VALUES (?, ?)"));
        for (const QVariant &each : values)
            byDriver.addBindValue(each);
        QVERIFY2(byDriver.exec(), qPrintable(byDriver.lastError().text()));

        QSqlQuery insert(m_db);
        QVERIFY(insert.prepare("INSERT INTO direct (v, w) VALUES (?, ?)"));
        {
            StatementRun run(insert);
            QVERIFY(run.isValid());
            QVERIFY2(run.exec(values, 2), qPrintable(run.error().text()));
            QCOMPARE(run.lastInsertId(), qint64(1));
            QCOMPARE(run.next(), false);
            QVERIFY(!run.failed());
        }
        QCOMPARE(stored("direct"), stored("byDriver"));

        // read back: the same type and value as the driver gives
        QSqlQuery read(m_db);
        QVERIFY(read.exec("SELECT v FROM byDriver") && read.next());
        QSqlQuery readAgain(m_db);
        QVERIFY(readAgain.prepare("SELECT v FROM direct"));
        StatementRun run(readAgain);
        QVERIFY(run.exec(nullptr, 0));
        QVERIFY(run.next());
        QCOMPARE(describe(run.value(0)), describe(read.value(0)));
        QCOMPARE(run.next(), false);
    }

    // Text as the file holds it, also what no binding of a QString writes (bytes that are no
    // UTF-8, written by another program or an older version), reads as the driver reads it: the
    // same characters, the same null or empty string.
    void readsStoredTextAsTheDriverDoes_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::newRow("plain ASCII") << "'0048 123 456 (ext. 7)'";
        QTest::newRow("empty") << "''";
        QTest::newRow("the last 7-bit character") << "'a' || char(127)";
        QTest::newRow("the first 8-bit character") << "'a' || char(128)";
        QTest::newRow("other scripts at the end") << "'Anna Kowalska-Żółć'";
        QTest::newRow("other scripts first") << "'電話 100'";
        QTest::newRow("a character past 16 bits") << "'x' || char(128512)";
        QTest::newRow("a nul inside") << "'a' || char(0) || 'b'";
        QTest::newRow("bytes of no UTF-8") << "CAST(x'41ff42c3' AS TEXT)";
        QTest::newRow("a lone continuation byte") << "CAST(x'3180' AS TEXT)";
        QTest::newRow("a long ASCII text") << "printf('%.*c', 5000, 'n')";
    }

    void readsStoredTextAsTheDriverDoes()
    {
        QFETCH(QString, expression);
        QSqlQuery store(m_db);
        QVERIFY2(store.exec(QStringLiteral("INSERT INTO direct (v, w) VALUES (%1, 1)").arg(expression)),
                 qPrintable(store.lastError().text()));
        QSqlQuery read(m_db);
        QVERIFY(read.exec("SELECT v, typeof(v) FROM direct") && read.next());
        QCOMPARE(read.value(1).toString(), QStringLiteral("text"));
        QSqlQuery readAgain(m_db);
        QVERIFY(readAgain.prepare("SELECT v FROM direct"));
        StatementRun run(readAgain);
        QVERIFY(run.exec(nullptr, 0));
        QVERIFY(run.next());
        const QVariant direct = run.value(0);
        const QVariant byDriver = read.value(0);
        QCOMPARE(direct.userType(), byDriver.userType());
        QCOMPARE(direct.isNull(), byDriver.isNull());
        QCOMPARE(direct.toString().size(), byDriver.toString().size());
        QCOMPARE(direct.toString(), byDriver.toString());
    }

    // a failure reads as the driver's: the store's problem notices go by its native code and
    // text, the log by the rest
    void failsAsTheDriverDoes_data()
    {
        QTest::addColumn<QString>("prepare"); // run before, on the connection
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("unique key taken") << "INSERT INTO %1 (v, w) VALUES (1, 5)"
                                          << "INSERT INTO %1 (v, w) VALUES (?, ?)" << QVariantList{2, 5};
        QTest::newRow("refused by a trigger")
            << "CREATE TRIGGER no_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END"
            << "INSERT INTO %1 (v, w) VALUES (?, ?)" << QVariantList{1, 2};
        QTest::newRow("a value too few") << QString() << "INSERT INTO %1 (v, w) VALUES (?, ?)" << QVariantList{1};
        QTest::newRow("a value too many") << QString() << "INSERT INTO %1 (v) VALUES (?)" << QVariantList{1, 2};
        QTest::newRow("a type mismatch") << "CREATE TABLE strict_%1 (v INTEGER) STRICT"
                                         << "INSERT INTO strict_%1 (v) VALUES (?)" << QVariantList{QStringLiteral("x")};
        QTest::newRow("a failure in the middle of the rows")
            << "INSERT INTO %1 (v, w) VALUES (0, 1), (1, 2)"
            << "SELECT abs(-9223372036854775807 - v) FROM %1 ORDER BY w"
            << QVariantList{};
    }

    void failsAsTheDriverDoes()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QSqlError errors[2];
        int index = 0;
        for (const char *table : {"byDriver", "direct"}) {
            QSqlQuery query(m_db);
            if (!prepare.isEmpty())
                QVERIFY2(query.exec(prepare.arg(table)), qPrintable(query.lastError().text()));
            QVERIFY2(query.prepare(sql.arg(table)), qPrintable(query.lastError().text()));
            if (index == 0) {
                for (const QVariant &value : values)
                    query.addBindValue(value);
                bool ran = query.exec();
                while (ran && query.next())
                    ;
                errors[0] = query.lastError();
            } else {
                StatementRun run(query);
                const QVector<QVariant> bound = values.toVector();
                if (run.exec(bound.constData(), bound.size())) {
                    while (run.next())
                        ;
                }
                QVERIFY(run.failed());
                errors[1] = run.error();
            }
            ++index;
        }
        QVERIFY(errors[0].type() != QSqlError::NoError);
        QCOMPARE(errors[1].type(), errors[0].type());
        QCOMPARE(errors[1].nativeErrorCode(), errors[0].nativeErrorCode());
        // (SQLite names the table)
        QCOMPARE(errors[1].databaseText().replace("direct", "byDriver"), errors[0].databaseText());
        QCOMPARE(errors[1].driverText(), errors[0].driverText());
        QCOMPARE(int(DBConnection::storageProblem(errors[1])), int(DBConnection::storageProblem(errors[0])));
    }

    // a store that refuses writes is told as the driver tells it, so the user hears of it
    void aReadOnlyStoreFailsAsTheDriverDoes()
    {
        QSqlDatabase readOnly = QSqlDatabase::addDatabase("QSQLITE", "readonly");
        readOnly.setDatabaseName(m_dir.filePath("run.db"));
        readOnly.setConnectOptions("QSQLITE_OPEN_READONLY");
        QVERIFY(readOnly.open());
        {
            const QVariant values[] = {1, 2};
            QSqlQuery byDriver(readOnly);
            QVERIFY(byDriver.prepare("INSERT INTO byDriver (v, w) VALUES (?, ?)"));
            for (const QVariant &value : values)
                byDriver.addBindValue(value);
            QCOMPARE(byDriver.exec(), false);
            QSqlQuery direct(readOnly);
            QVERIFY(direct.prepare("INSERT INTO direct (v, w) VALUES (?, ?)"));
            StatementRun run(direct);
            QCOMPARE(run.exec(values, 2), false);
            QCOMPARE(run.error().nativeErrorCode(), byDriver.lastError().nativeErrorCode());
            QCOMPARE(run.error().databaseText(), byDriver.lastError().databaseText());
            QCOMPARE(DBConnection::storageProblem(run.error()), DBConnection::StorageProblem::NotWritable);
        }
        readOnly.close();
        readOnly = QSqlDatabase();
        QSqlDatabase::removeDatabase("readonly");
    }

    // Runs on the driver's kept statements, one of them left in the middle of its rows, and the
    // driver's own runs of them afterwards: nothing stays bound or stepped, and the connection
    // closes (a statement left open would keep it open, with its lock on the file).
    void theDriverKeepsItsStatements()
    {
        PreparedStatements statements(m_db);
        const QString insertSql = QStringLiteral("INSERT INTO direct (v, w) VALUES (?, ?)");
        const QString readSql = QStringLiteral("SELECT v FROM direct ORDER BY w");
        for (int i = 1; i <= 3; ++i) {
            const QVariant values[] = {QStringLiteral("row %1").arg(i), i};
            StatementRun run(statements.get(insertSql));
            QVERIFY2(run.exec(values, 2), qPrintable(run.error().text()));
        }
        {
            StatementRun read(statements.get(readSql));
            QVERIFY(read.exec(nullptr, 0));
            QVERIFY(read.next());
            QCOMPARE(read.value(0).toString(), QStringLiteral("row 1"));
        }
        // no statement holds the table
        QSqlQuery alter(m_db);
        QVERIFY2(alter.exec("ALTER TABLE direct ADD COLUMN x"), qPrintable(alter.lastError().text()));
        // the driver's own run of the same kept statement binds its own values
        QSqlQuery &insert = statements.get(insertSql);
        insert.addBindValue(QStringLiteral("row 4"));
        insert.addBindValue(4);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        QCOMPARE(stored("direct"),
                 QStringList({"text 'row 1'", "text 'row 2'", "text 'row 3'", "text 'row 4'"}));

        QSqlQuery &kept = statements.get(insertSql);
        m_db.close();
        QCOMPARE(m_db.lastError().type(), QSqlError::NoError);
        // finalised with its connection: not run
        StatementRun closed(kept);
        QCOMPARE(closed.isValid(), false);
        const QVariant values[] = {1, 5};
        QCOMPARE(closed.exec(values, 2), false);
        // the file is free for another writer
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(m_dir.filePath("run.db"));
        QVERIFY(other.open());
        {
            QSqlQuery write(other);
            QVERIFY2(write.exec("BEGIN EXCLUSIVE"), qPrintable(write.lastError().text()));
            QVERIFY(write.exec("COMMIT"));
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other");
    }
};

QTEST_GUILESS_MAIN(TestStatementRun)
#include "tst_statementrun.moc"
