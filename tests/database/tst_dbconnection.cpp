/*
 * Checks the connections that DBConnection hands out: which user ids it accepts, where the file is
 * made, and how one connection per thread is shared, replaced when the user changes and dropped
 * when the thread ends. Later tests remove a user's folder while other threads hold the file, and
 * compare the file digest kept in QSettings. Most tests set a catalog number first, because an
 * open without an explicit id goes by that shared value. Qt Test runs the slots in the order of
 * their declaration, and the closing test has to stay last because it shuts off opening for the
 * rest of the process.
 */
#include "dbconnection.h"
#include "testsupport.h"
#include "userinfo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>

using TestSupport::LogCapture;

namespace {

// Runs work in a thread of its own and waits for it.
template<typename F>
void inThread(F work, const QString &name = QString())
{
    // QThread::create() does not start the thread, so the name can be set before any work runs.
    QThread *thread = QThread::create(work);
    thread->setObjectName(name);
    thread->start();
    // The thread is deleted only after it has ended, since destroying a running QThread aborts the
    // program. On a timeout QVERIFY returns first and the delete is not reached. The wait also
    // lets the work write to the caller's variables by reference.
    QVERIFY(thread->wait(10000));
    delete thread;
}

// Gives lower-case hex, the form in which the digest is compared with the User/dbHash setting. A
// file that cannot be opened gives a null string.
QString md5Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}

} // namespace

class TestDBConnection : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    TestDBConnection() : UserDatabaseTest(0) {}

private slots:
    // Clears the user that the previous test left, so a test that sets no catalog number starts as
    // if nobody had logged in.
    void init() { UserInfo::setCatalogNumber(QString()); }

    void unknownOrUnsafeUserOpensNothing_data()
    {
        QTest::addColumn<QString>("catalogNumber");
        QTest::addColumn<QString>("userId");
        // The first three rows go through the catalog number, with noUserId as the argument; the
        // last three pass a bad id directly. Both ways must be refused.
        QTest::newRow("no login yet") << QString() << DBConnection::noUserId;
        QTest::newRow("parent folder") << QString("..") << DBConnection::noUserId;
        QTest::newRow("path escape") << QString("../x") << DBConnection::noUserId;
        QTest::newRow("separator") << QString() << QString("a/b");
        QTest::newRow("dot") << QString() << QString(".");
        QTest::newRow("space") << QString() << QString("1 2");
    }
    void unknownOrUnsafeUserOpensNothing()
    {
        QFETCH(QString, catalogNumber);
        QFETCH(QString, userId);
        UserInfo::setCatalogNumber(catalogNumber);
        // The listing is taken before the attempt and compared after it, so a folder made for a
        // refused user would be noticed.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        LogCapture log;
        QSqlDatabase db;
        QCOMPARE(DBConnection::openDBConnection(db, userId), false);
        QCOMPARE(db.isOpen(), false);
        QCOMPARE(QSqlDatabase::contains(DBConnection::threadConnectionName()), false);
        // Only the case without any id logs this message. The other rows do name a user, but one
        // that is not allowed.
        if (catalogNumber.isEmpty() && userId == DBConnection::noUserId)
            QVERIFY(log.contains("Nie znam jeszcze id usera - nie moge jeszcze otworzyc bazy."));
        // nothing was made anywhere, not even the data folder
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(!QFileInfo::exists(m_dir.path() + "/x"));
    }

    void validUserIds_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("valid");
        QTest::newRow("digits") << "1234" << true;
        // Letters, digits, underscore and hyphen pass. Path separators, dots and the colon do not,
        // because the id becomes a folder name.
        QTest::newRow("letters, _ and -") << "ab_C-9" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("colon") << "a:b" << false;
    }
    void validUserIds()
    {
        QFETCH(QString, userId);
        QFETCH(bool, valid);
        QCOMPARE(DBConnection::isValidUserId(userId), valid);
        // An id that is refused has an empty folder path, so the two functions have to agree for
        // each row.
        QCOMPARE(DBConnection::userFolder(userId).isEmpty(), !valid);
    }

    void openMakesPrivateFileInUserFolder()
    {
        UserInfo::setCatalogNumber("201");
        QSqlDatabase db;
        QVERIFY(DBConnection::openDBConnection(db));
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/201/memory.db";
        QCOMPARE(db.databaseName(), expected);
        QCOMPARE(db.connectionName(), DBConnection::threadConnectionName());
        QCOMPARE(db.connectOptions(), QString("QSQLITE_BUSY_TIMEOUT=1000"));
        QVERIFY(QFileInfo::exists(expected));
        // The mask covers group and others only, and the result has to be zero for the file and
        // for its folder. The owner's own bits are left out of the comparison.
        const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(expected).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(QFileInfo(expected).path()).permissions() & others, QFileDevice::Permissions());
        QSqlQuery query(db);
        QVERIFY(query.exec("PRAGMA journal_mode;"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QString("wal"));
    }

    void sameThreadSharesOneConnection()
    {
        UserInfo::setCatalogNumber("202");
        LogCapture log;
        QSqlDatabase first, second;
        QVERIFY(DBConnection::openDBConnection(first));
        QVERIFY(DBConnection::openDBConnection(second));
        QCOMPARE(second.connectionName(), first.connectionName());
        // an open handle is handed back as it is: the journal statement ran for one open only
        QVERIFY(DBConnection::openDBConnection(first));
        // Three calls to openDBConnection() have run by now, two with new handles and one with an
        // open handle, yet just one of them created a connection.
        QCOMPARE(log.count("Tworze polaczenie do bazy:"), 1);
        QCOMPARE(log.count("Error during PRAGMA journal_mode=WAL;"), 0);
        // the check of the file ran once in this process, whatever happens later
        QVERIFY(log.count("DB integrity check:") <= 1);
        // The result lines of the check may appear only together with its heading. When an earlier
        // test already ran the check, neither is logged and the condition still holds.
        QVERIFY(!log.contains(" =ic=>> ") || log.contains("DB integrity check:"));
        QStringList names = QSqlDatabase::connectionNames();
        QCOMPARE(names.count(first.connectionName()), 1);
    }

    void threadsGetTheirOwnConnectionsAndReleaseThem()
    {
        UserInfo::setCatalogNumber("203");
        QSqlDatabase mine;
        QVERIFY(DBConnection::openDBConnection(mine));
        QString otherName;
        bool otherOpened = false;
        bool sawWrite = false;
        // The handle and the query are local to the lambda, so they are gone before the thread
        // ends. The lambda does not call removeThreadConnection(); the connection has to disappear
        // with the thread. The outcome goes into captured variables and is checked in the test's
        // own thread.
        inThread([&] {
            QSqlDatabase db;
            otherOpened = DBConnection::openDBConnection(db);
            otherName = db.connectionName();
            QSqlQuery query(db);
            sawWrite = query.exec("CREATE TABLE IF NOT EXISTS t (v INTEGER)") && query.exec("INSERT INTO t VALUES (7)");
        }, "Worker");
        QVERIFY(otherOpened);
        QVERIFY(sawWrite);
        QVERIFY(otherName.startsWith("myConnection_"));
        QVERIFY(otherName != mine.connectionName());
        // an ended thread leaves nothing registered that a new thread with its id could pick up
        QCOMPARE(QSqlDatabase::contains(otherName), false);
        // Reading the 7 through this thread's connection shows that both connections, though named
        // differently, lead to the same file.
        QSqlQuery query(mine);
        QVERIFY(query.exec("SELECT v FROM t"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 7);
    }

    void connectionFollowsTheUser()
    {
        UserInfo::setCatalogNumber("204");
        QSqlDatabase held;
        QVERIFY(DBConnection::openDBConnection(held));
        QVERIFY(held.databaseName().endsWith("/204/memory.db"));
        UserInfo::setCatalogNumber("205");
        // the held handle was open for the previous user: it is never handed back for the new one
        QVERIFY(DBConnection::openDBConnection(held));
        QVERIFY(held.databaseName().endsWith("/205/memory.db"));
        QSqlDatabase other;
        // An explicit id takes precedence over the catalog number, which is still 205 here. The
        // connection name stays the thread's, so opening for 206 replaces the connection that held
        // was using.
        QVERIFY(DBConnection::openDBConnection(other, "206"));
        QVERIFY(other.databaseName().endsWith("/206/memory.db"));
        QCOMPARE(other.connectionName(), DBConnection::threadConnectionName());
        // the thread has one connection: the handle of the previous user is dead, not redirected
        QCOMPARE(held.isOpen(), false);
    }

    // A pool job reading the file when the account's data go is waited for; another thread
    // asking for a connection meanwhile gets none (it would bring the folder back).
    void removeUserDataWaitsOutAPoolJob()
    {
        // The semaphore makes sure that the job has the file open before the removal starts. The
        // job keeps it for 1000 ms, and the late thread asks after 300 ms, which falls inside that
        // time.
        UserInfo::setCatalogNumber("208");
        const QString folder = DBConnection::userFolder("208");
        QSemaphore opened;
        // The flag starts as true, so a false at the end can only come from the refused open.
        std::atomic<bool> jobOpened{false}, reopened{true};
        QThreadPool::globalInstance()->start([&] {
            QSqlDatabase db;
            jobOpened = DBConnection::openDBConnection(db);
            opened.release();
            QThread::msleep(1000);
            // A pool thread lives on after its job, so the job drops its handle and then removes
            // the connection itself.
            db = QSqlDatabase();
            DBConnection::removeThreadConnection();
        });
        opened.acquire();
        QVERIFY(jobOpened);
        QThread *late = QThread::create([&] {
            QThread::msleep(300);
            QSqlDatabase db;
            reopened = DBConnection::openDBConnection(db);
            db = QSqlDatabase();
            DBConnection::removeThreadConnection();
        });
        late->start();
        QString error;
        // An empty id stands for the current user, here 208. The call has to succeed although the
        // job was still reading when it began.
        QVERIFY2(DBConnection::removeUserData(QString(), &error), qPrintable(error));
        QVERIFY(late->wait(10000));
        delete late;
        QVERIFY(!reopened);
        QVERIFY(!QFileInfo::exists(folder));
        // The job uses variables of this function by reference, so it must be finished before the
        // function returns.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    }

    void removeUserDataWaitsForOtherThreads()
    {
        UserInfo::setCatalogNumber("207");
        QSqlDatabase mine;
        QVERIFY(DBConnection::openDBConnection(mine));
        const QString folder = DBConnection::userFolder("207");
        QVERIFY(QFileInfo::exists(folder + "/memory.db"));

        QSemaphore opened, release;
        // This thread keeps its connection until the test lets it go, unlike the pool job above,
        // which finishes by itself. The removal therefore gives up with an error text and leaves
        // the file in place.
        QThread *worker = QThread::create([&] {
            QSqlDatabase db;
            DBConnection::openDBConnection(db);
            opened.release();
            release.acquire();
        });
        worker->start();
        opened.acquire();
        QString error;
        QCOMPARE(DBConnection::removeUserData(QString(), &error), false);
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo::exists(folder + "/memory.db"));
        // this thread's own connection was closed on the way
        QCOMPARE(QSqlDatabase::contains(DBConnection::threadConnectionName()), false);

        // After the worker has ended, the same call succeeds. It takes away the folder of this
        // user only; the data folder above it stays.
        release.release();
        QVERIFY(worker->wait(10000));
        delete worker;
        QVERIFY(DBConnection::removeUserData(QString(), &error));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo::exists(DBConnection::dataFolder()));
        // Going up one level and back down by name leads to the data folder itself. Accepting such
        // an id would delete the data of every user, so it has to be refused.
        QVERIFY(!DBConnection::removeUserData("../" + QFileInfo(DBConnection::dataFolder()).fileName()));
        QVERIFY(QFileInfo::exists(DBConnection::dataFolder()));
    }

    void fileDigestIsStoredAndCompared()
    {
        UserInfo::setCatalogNumber("208");
        // Without a stored digest the first check takes the branch that works one out instead of
        // comparing.
        QSettings().remove("User/dbHash");
        {
            QSqlDatabase db;
            QVERIFY(DBConnection::openDBConnection(db));
            QSqlQuery query(db);
            QVERIFY(query.exec("CREATE TABLE IF NOT EXISTS t (v INTEGER)"));
        }
        // The file has to be at rest before it is hashed. When the last connection closes, SQLite
        // moves the write-ahead log into the main file, which changes its bytes.
        DBConnection::removeThreadConnection();
        const QString path = DBConnection::databasePath("208");
        {
            LogCapture log;
            DBConnection::verifyDBFileHash(true);
            QVERIFY(log.contains("Obliczam pierwszy hash pliku db..."));
        }
        // With false the digest is stored, with true it is compared with the stored one. The pair
        // stands for closing the program and starting it again.
        DBConnection::verifyDBFileHash(false);
        QCOMPARE(QSettings().value("User/dbHash").toString(), md5Of(path));
        {
            LogCapture log;
            DBConnection::verifyDBFileHash(true);
            QVERIFY(log.contains("Hash zamykajacy i otwierajacy sa takie same !! Wszystko OK."));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        // One extra byte is enough to change the digest. The file is closed before the comparison
        // so that the byte has left the buffer.
        file.write("x");
        file.close();
        {
            LogCapture log;
            DBConnection::verifyDBFileHash(true);
            QVERIFY(log.contains("ERROR!! Hash zamykajacy i otwierajacy sa rozne!!"));
        }
        // User 209 has no database file yet, so the check reports that and has nothing to compare.
        UserInfo::setCatalogNumber("209");
        LogCapture log;
        DBConnection::verifyDBFileHash(true);
        QVERIFY(log.contains("DB_INFO on  \"START\" : DB file not exist."));
    }

    // last: the closing flag is never cleared in a process
    void closingRefusesEveryOpenAndClosesAll()
    {
        UserInfo::setCatalogNumber("210");
        QSqlDatabase db;
        QVERIFY(DBConnection::openDBConnection(db));
        // Registered directly with Qt and not through DBConnection. The empty list of names at the
        // end shows that closing removes such connections as well.
        QSqlDatabase::addDatabase("QSQLITE", "someOtherConnection");
        DBConnection::disableDBConnections();
        // Even a handle that is already open is refused once opening is disabled.
        QCOMPARE(DBConnection::openDBConnection(db), false);
        bool openedInThread = true;
        inThread([&] {
            QSqlDatabase other;
            openedInThread = DBConnection::openDBConnection(other);
        });
        QCOMPARE(openedInThread, false);
        // The handle is released before closing, so that no user is left when the connections are
        // removed.
        db = QSqlDatabase();
        QCOMPARE(DBConnection::closeDBConnections(), true);
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
        // Closing also stores the digest of the current user's file, ready for the comparison at
        // the next start.
        QCOMPARE(QSettings().value("User/dbHash").toString(), md5Of(DBConnection::databasePath("210")));
    }
};

QTEST_GUILESS_MAIN(TestDBConnection)
#include "tst_dbconnection.moc"
