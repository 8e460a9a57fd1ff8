// The log's pages copied back into the database file beside the writer: the writer's connection
// leaves the copy to the checkpointer (its own only as a backstop), and a commit starts a copy
// in the checkpointer's thread, never one of a store that is gone.

#include "walcheckpointer.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class tst_WalCheckpointer : public QObject
{
    Q_OBJECT
private slots:
    void copiesBesideTheWriter_data();
    void copiesBesideTheWriter();
    void leavesAMissingStoreAlone();
    void followsAStoreMadeAnew();
};

namespace {

int scalar(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// the connections of the copying thread that are open
int copyConnections()
{
    int open = 0;
    for (const QString &name : QSqlDatabase::connectionNames())
        open += name.startsWith(QLatin1String("walCheckpoint_"));
    return open;
}

} // namespace

void tst_WalCheckpointer::copiesBesideTheWriter_data()
{
    QTest::addColumn<int>("rows");
    // far fewer pages than SQLite's own copy waits for, and many more
    QTest::newRow("a few pages") << 50;
    QTest::newRow("thousands of pages") << 40000;
}

void tst_WalCheckpointer::copiesBesideTheWriter()
{
    QFETCH(int, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memory.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(WalCheckpointer::backstop(db));
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA wal_autocheckpoint")), WalCheckpointer::backstopPages);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (a TEXT)")));
        const qint64 before = QFileInfo(path).size();

        WalCheckpointer checkpointer;
        QVERIFY(db.transaction());
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO t (a) VALUES (?)")));
        for (int i = 0; i < rows; ++i) {
            query.addBindValue(QStringLiteral("row %1 of the table, long enough to fill its pages").arg(i));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        QVERIFY(db.commit());
        // the commit left its pages in the log; the file takes them from the checkpointer
        QVERIFY(QFileInfo(path).size() <= before + 4096);
        checkpointer.committed(path);
        QCOMPARE(checkpointer.started(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > before + qint64(rows) * 40, 60000);
        query.finish();
        // the copies' own connection lets go of the file once no copy was asked for a while
        QTRY_COMPARE_WITH_TIMEOUT(copyConnections(), 0, 60000);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}

void tst_WalCheckpointer::leavesAMissingStoreAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.db"));
    {
        WalCheckpointer checkpointer;
        checkpointer.committed(path);
        QCOMPARE(checkpointer.started(), 1);
        // a second commit while the copy runs or right after it starts none
        checkpointer.committed(path);
        QCOMPARE(checkpointer.started(), 1);
    }
    // the checkpointer's thread ended with it: its copy is over
    QVERIFY(!QFileInfo::exists(path));
}

// The copies keep their connection open between them: a store removed and made anew at the same
// path (another account's, a store restored) gets its copies, not the file that was there.
void tst_WalCheckpointer::followsAStoreMadeAnew()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memory.db"));
    WalCheckpointer checkpointer;
    for (int store = 0; store < 2; ++store) {
        const QString name = QStringLiteral("writer%1").arg(store);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
            QVERIFY(WalCheckpointer::backstop(db));
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (a TEXT)")));
            const qint64 before = QFileInfo(path).size();
            QVERIFY(db.transaction());
            QVERIFY(query.prepare(QStringLiteral("INSERT INTO t (a) VALUES (?)")));
            for (int i = 0; i < 2000; ++i) {
                query.addBindValue(QStringLiteral("row %1 of store %2, long enough to fill its pages").arg(i).arg(store));
                QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            }
            QVERIFY(db.commit());
            query.finish();
            // a commit starts a copy unless one ran lately: the writer commits again meanwhile
            QTRY_VERIFY_WITH_TIMEOUT((checkpointer.committed(path), QFileInfo(path).size() > before + 2000 * 40),
                                     60000);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (store == 0) {
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(path + QLatin1String(suffix));
            QVERIFY(!QFileInfo::exists(path));
        }
    }
    QVERIFY(checkpointer.started() >= 2);
}

QTEST_GUILESS_MAIN(tst_WalCheckpointer)
#include "tst_walcheckpointer.moc"
