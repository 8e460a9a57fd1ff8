// End to end: log in to the test peer, synchronise a phone book of a few hundred contacts and a
// few hundred history rows into a real database file through ChatterlySql in its own thread,
// then synchronise again from the stored markers; a whole-set round over the same data, and
// rounds while another connection writes to the same file; a login to a PBX whose database is
// not the one the store's history came from.

#include "../database/fullstatementname.h"
#include "numbernames.h"
#include "pbxpeer.h"
#include "peerlogin.h"
#include "peersync.h"
#include "peerfixture.h"
#include "sessionfixture.h"
#include "synchandler.h"
#include "tiedprocess.h"

#include <QMutex>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>

using namespace SessionFixture;

namespace {

QString text(const char *sql)
{
    return scalar(QLatin1String(sql)).toString();
}

int number(const char *sql)
{
    return scalar(QLatin1String(sql)).toInt();
}

// every row of a table as one text
QString table(const char *sql)
{
    QStringList rows;
    {
        QSqlDatabase db;
        if (DBConnection::openDBConnection(db, catalogNumber)) {
            QSqlQuery q(db);
            q.exec(QLatin1String(sql));
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
                rows << values.join(QLatin1Char('|'));
            }
        }
    }
    DBConnection::removeThreadConnection();
    return rows.join(QLatin1Char('\n'));
}

// Another thread writing to the user's database the way the GUI thread stores a setting: a
// short write every few milliseconds, or, once asked, one that holds the file longer than the
// busy wait of the other connections.
class CompetingWriter : public QThread
{
public:
    std::atomic<bool> stop{false};
    // Takes the file once (BEGIN IMMEDIATE, as long as the synchronisation's writes keep it, each
    // try waiting the connection's busy wait) and keeps it until holdEnd is released (also by the
    // test's end).
    std::atomic<bool> holdOnce{false};
    std::atomic<bool> holding{false};
    QSemaphore holdEnd;
    std::atomic<bool> opened{false};
    std::atomic<bool> held{false};
    std::atomic<int> commits{0};
    std::atomic<int> failures{0};

    // for a failure: what the writer got done
    QString account() const
    {
        return QStringLiteral("the other connection %1: %2 writes committed, %3 failed; the file %4")
            .arg(opened.load() ? QStringLiteral("opened the store") : QStringLiteral("could not open the store"))
            .arg(commits.load())
            .arg(failures.load())
            .arg(held.load() ? QStringLiteral("held once") : QStringLiteral("not held"));
    }

protected:
    void run() override
    {
        {
            QSqlDatabase db;
            if (!DBConnection::openDBConnection(db, catalogNumber))
                return;
            opened = true;
            QSqlQuery q(db);
            while (!stop.load()) {
                bool hold = holdOnce.exchange(false);
                while (hold && !q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                    ++failures;
                    hold = !stop.load();
                }
                q.prepare(QStringLiteral("UPDATE user_settings SET start_minimized = ? WHERE id = 1"));
                q.addBindValue(commits.load() % 2);
                if (q.exec())
                    ++commits;
                else
                    ++failures;
                if (hold) {
                    holding = true;
                    holdEnd.acquire();
                    held = q.exec(QStringLiteral("COMMIT"));
                    holding = false;
                }
                msleep(5);
            }
        }
        DBConnection::removeThreadConnection();
    }
};

} // namespace

class tst_LoginSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fullThenIncremental();
    void wholeSetRoundKeepsTheHistoryRowByRow();
    void busyDatabaseLosesNoRow_data();
    void busyDatabaseLosesNoRow();
    void lostAnswersAreAskedAgain_data();
    void lostAnswersAreAskedAgain();
    void droppedLinkAsksNothingOfTheConnectionThatWent();
    void roundRefusedBeforeTheLinkWentEndsOnTheNext_data();
    void roundRefusedBeforeTheLinkWentEndsOnTheNext();
    void storeThatFillsIsCompletedOnceThereIsRoom();
    void historyRowsNamedAsTheBookNamesTheirNumbers();
    void historyOfAnotherPbxDatabaseIsGoneBeforeTheLoginGoesOn();

private:
    // a new user database with the peer's account, as before a first login
    bool freshUser();
    // until every stored marker is the peer's last one
    bool waitForAllMarkers(int timeoutMs);
    std::shared_ptr<HistoryLog> runSession(const std::function<void()> &whileConnected = {});

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerSync *m_sync = nullptr;
    PeerLogin *m_login = nullptr;
};

void tst_LoginSync::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerSyncTest"));
    ChatterlySql::registerMetaTypes();
    const PeerFixture::PeerModules modules = PeerFixture::servePeer(m_peer, catalogNumber, QStringLiteral("secret"));
    m_sync = modules.sync;
    m_login = modules.login;
    QVERIFY(m_sync);
    m_sync->generate(300, 5, 250, 200);
    QVERIFY(prepareUser(m_peer.port(), QStringLiteral("secret")));
}

void tst_LoginSync::cleanupTestCase()
{
    DBConnection::removeUserData(catalogNumber);
}

// one connection of the program: logs in and runs until the book's marker and both histories'
// last rows have arrived
std::shared_ptr<HistoryLog> tst_LoginSync::runSession(const std::function<void()> &whileConnected)
{
    Session session;
    std::shared_ptr<HistoryLog> log = session.history;
    session.start();
    const QString bookMarker = m_sync->marker(PeerSync::Book);
    [&] {
        QVERIFY2(waitFor([&] { return text("SELECT lastBookMarker FROM user_data WHERE id = 1") == bookMarker; },
                         20000),
                 "the book's last marker was not stored");
        QVERIFY2(waitFor([log] { return log->bothEnded(); }, 20000),
                 "the histories did not reach their last row");
    }();
    if (whileConnected && !QTest::currentTestFailed())
        whileConnected();
    return log;
}

void tst_LoginSync::fullThenIncremental()
{
    // ---- first connection: everything, in batches of 30 rows
    std::shared_ptr<HistoryLog> first = runSession();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 300);
    QCOMPARE(number("SELECT COUNT(*) FROM phones"), 450);
    QCOMPARE(number("SELECT COUNT(*) FROM group_names"), 5);
    QCOMPARE(number("SELECT COUNT(*) FROM groups"), 300);
    QCOMPARE(text("SELECT name FROM contacts WHERE contactid = 3"), QStringLiteral("Contact 3"));
    QCOMPARE(text("SELECT extno FROM contacts WHERE contactid = 3"), QStringLiteral("2003"));
    QCOMPARE(text("SELECT phone_no FROM phones WHERE phoneoid = 41"), QStringLiteral("+48600000004"));
    QCOMPARE(number("SELECT groupid FROM groups WHERE contactid = 7"), 3);
    QCOMPARE(number("SELECT favorite FROM group_names WHERE id = 1"), 1);

    // 306 rows and the last one: eleven answers, each asked for with the previous one's marker
    // (the first answer: "DelAll", five groups and contacts 1 to 24)
    const QList<PeerElement> bookRequests = [this] {
        QList<PeerElement> book;
        for (const PeerElement &r : m_peer.received("Sync", "Sync_REQ"))
            if (r.value("SyncType") == QLatin1String("Book"))
                book << r;
        return book;
    }();
    QCOMPARE(bookRequests.size(), 11);
    QCOMPARE(bookRequests.first().value("Marker"), QString());
    QCOMPARE(bookRequests.at(1).value("Marker"), QStringLiteral("E1:F305/24"));

    QCOMPARE(first->rows[0], 250);
    QCOMPARE(first->rows[1], 200);
    QCOMPARE(first->lastMarker[0], m_sync->marker(PeerSync::HistoryCall));
    QCOMPARE(first->lastMarker[1], m_sync->marker(PeerSync::HistoryMsg));
    // the history rows and both history markers are stored
    QVERIFY(waitFor([this] {
        return text("SELECT lastHistMsgMarker FROM user_data WHERE id = 1") == m_sync->marker(PeerSync::HistoryMsg)
            && text("SELECT lastHistoryMarker FROM user_data WHERE id = 1") == m_sync->marker(PeerSync::HistoryCall);
    }));
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE HType < 17 OR HType = 72"), 250);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE HType BETWEEN 17 AND 20"), 200);
    // after the book's end: the registrations for events, the own status, then the histories
    QStringList afterBook;
    for (const PeerElement &r : m_peer.received()) {
        const QString type = r.value("SyncType");
        if (r.name == QLatin1String("Register_REQ") || r.name == QLatin1String("Update_REQ")
            || (r.name == QLatin1String("Sync_REQ") && type != QLatin1String("Book")))
            afterBook << r.module + QLatin1Char('/') + r.name + (type.isEmpty() ? QString() : QLatin1Char(' ') + type);
    }
    QCOMPARE(afterBook.mid(0, 10),
             QStringList({"Status/Register_REQ", "SMS/Register_REQ", "Service/Register_REQ",
                          "Sync/Register_REQ Book", "Sync/Register_REQ HistoryCall", "Sync/Register_REQ HistoryMsg",
                          "Calls/Register_REQ", "Status/Update_REQ", "Sync/Sync_REQ HistoryCall",
                          "Sync/Sync_REQ HistoryMsg"}));

    const QString storedCalls = text("SELECT lastHistoryMarker FROM user_data WHERE id = 1");
    const QString storedBook = text("SELECT lastBookMarker FROM user_data WHERE id = 1");

    // ---- changes at the PBX while the program is away
    m_sync->addContacts(5);
    m_sync->renameContact(10, QStringLiteral("Renamed Ten"));
    m_sync->deleteContact(11);
    m_sync->addCalls(7);
    m_sync->addMessages(3);
    const int bookRowsBefore = m_sync->rowsSent(PeerSync::Book);
    m_peer.clearReceived();

    // ---- second connection: from the stored markers
    // a change announced while connected is fetched from the in-memory marker; the second end
    // of the book on this connection registers nothing again
    const auto changeWhileConnected = [this] {
        const int registrations = m_peer.received("Sync", "Register_REQ").size();
        m_sync->addContacts(2);
        m_sync->announceChange(PeerSync::Book);
        const QString marker = m_sync->marker(PeerSync::Book);
        QVERIFY(waitFor([&] { return text("SELECT lastBookMarker FROM user_data WHERE id = 1") == marker; }));
        QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 306);
        QCOMPARE(m_peer.received("Sync", "Register_REQ").size(), registrations);
    };
    std::shared_ptr<HistoryLog> second = runSession(changeWhileConnected);
    if (QTest::currentTestFailed())
        return;
    const PeerElement again = m_peer.received("Sync", "Sync_REQ").first();
    QCOMPARE(again.value("SyncType"), QStringLiteral("Book"));
    QCOMPARE(again.value("Marker"), storedBook);
    // seven changes and the last row, then the two announced ones and the last row: no whole-book round
    QCOMPARE(m_sync->rowsSent(PeerSync::Book) - bookRowsBefore, 8 + 3);
    QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 306);
    QCOMPARE(text("SELECT name FROM contacts WHERE contactid = 10"), QStringLiteral("Renamed Ten"));
    QCOMPARE(number("SELECT COUNT(*) FROM contacts WHERE contactid = 11"), 0);
    QCOMPARE(text("SELECT name FROM contacts WHERE contactid = 305"), QStringLiteral("Contact 305"));
    QCOMPARE(text("SELECT lastBookMarker FROM user_data WHERE id = 1"), m_sync->marker(PeerSync::Book));
    QCOMPARE(text("SELECT name FROM contacts WHERE contactid = 307"), QStringLiteral("Contact 307"));

    // the call history is asked for from its stored marker: only the new rows come
    for (const PeerElement &r : m_peer.received("Sync", "Sync_REQ")) {
        if (r.value("SyncType") == QLatin1String("HistoryCall")) {
            QCOMPARE(r.value("Marker"), storedCalls);
            break;
        }
    }
    QCOMPARE(second->rows[0], 7);
    QCOMPARE(second->rows[1], 3);
    QCOMPARE(second->lastMarker[0], m_sync->marker(PeerSync::HistoryCall));
    QVERIFY(waitFor([this] {
        return text("SELECT lastHistMsgMarker FROM user_data WHERE id = 1") == m_sync->marker(PeerSync::HistoryMsg);
    }));
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE HType < 17 OR HType = 72"), 257);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE HType BETWEEN 17 AND 20"), 203);
}

bool tst_LoginSync::freshUser()
{
    DBConnection::removeUserData(catalogNumber);
    return prepareUser(m_peer.port(), QStringLiteral("secret"));
}

bool tst_LoginSync::waitForAllMarkers(int timeoutMs)
{
    return waitFor(
        [this] {
            return text("SELECT lastBookMarker || '/' || lastHistoryMarker || '/' || lastHistMsgMarker FROM "
                        "user_data WHERE id = 1")
                   == m_sync->marker(PeerSync::Book) + QLatin1Char('/') + m_sync->marker(PeerSync::HistoryCall)
                          + QLatin1Char('/') + m_sync->marker(PeerSync::HistoryMsg);
        },
        timeoutMs);
}

// The PBX starts its rounds afresh ("DelAll", every row again): the history stays as it was,
// row by row, with what the user did to it meanwhile.
void tst_LoginSync::wholeSetRoundKeepsTheHistoryRowByRow()
{
    QVERIFY(freshUser());
    m_sync->generate(20, 2, 100, 80);
    runSession();
    QVERIFY(waitForAllMarkers(10000));
    QCOMPARE(number("SELECT COUNT(*) FROM history"), 180);
    scalar(QStringLiteral("UPDATE history SET Unread = 0 WHERE source = 1 AND HId < 50")); // read here
    const char *const all = "SELECT idX, source, HId, MId, StartTime, HType, CNumber, CName, text, Unread, "
                            "attachmentID FROM history ORDER BY idX";
    const QString before = table(all);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 1 AND HId < 50 AND Unread = 0"), 49);

    m_sync->forgetMarkers();
    const int rowsBefore = m_sync->rowsSent(PeerSync::HistoryCall);
    runSession();
    QVERIFY(waitForAllMarkers(10000));
    QCOMPARE(m_sync->rowsSent(PeerSync::HistoryCall) - rowsBefore, 102); // DelAll, 100 calls, RowEnd
    QCOMPARE(table(all), before);
}

void tst_LoginSync::busyDatabaseLosesNoRow_data()
{
    QTest::addColumn<bool>("holdOnce");
    QTest::newRow("another connection commits every few milliseconds") << false;
    QTest::newRow("and once holds the file past the busy wait") << true;
}

// Every row arrives, once, while another connection of the program writes to the same file: a
// package waits for the write lock, and one that still fails (the file held past the busy wait)
// is asked for again.
void tst_LoginSync::busyDatabaseLosesNoRow()
{
    QFETCH(bool, holdOnce);
    QVERIFY(freshUser());
    m_sync->generate(5000, 10, 6000, 4000);
    CompetingWriter writer;
    writer.start();
    // (also when a check ends the test early)
    const auto stopWriter = qScopeGuard([&writer] {
        writer.stop = true;
        writer.holdEnd.release();
        writer.wait();
    });
    std::atomic<int> refusedByTheHold{0};
    {
        // the call history's first answer waits until the other connection holds the file
        if (holdOnce)
            m_sync->holdAnswers(PeerSync::HistoryCall);
        const auto release = qScopeGuard([this] { m_sync->releaseAnswers(PeerSync::HistoryCall); });
        Session session;
        QObject::connect(session.sql, &ChatterlySql::storeWriteFailed, session.sql,
                         [&refusedByTheHold] { ++refusedByTheHold; }, Qt::DirectConnection);
        session.start();
        if (holdOnce) {
            WAIT_VERIFY2(m_sync->answersHeld(PeerSync::HistoryCall) > 0, "the call history was never asked for");
            writer.holdOnce = true;
            WAIT_VERIFY2(writer.holding.load(), qPrintable(writer.account()));
            m_sync->releaseAnswers(PeerSync::HistoryCall);
            WAIT_VERIFY2(refusedByTheHold.load() > 0, "no package was refused while the other connection held the file");
            writer.holdEnd.release();
        }
        const bool done = waitForAllMarkers(90000);
        writer.stop = true;
        writer.wait();
        QVERIFY2(done, qPrintable(text("SELECT lastBookMarker || ' ' || lastHistoryMarker || ' ' || "
                                       "lastHistMsgMarker FROM user_data WHERE id = 1")));
    }
    // The other connection wrote while the rows came. How often depends on the machine: the
    // synchronisation's packages keep the write lock nearly all the time, and the writer gets it
    // between two of them.
    QVERIFY2(writer.commits.load() > 0, qPrintable(writer.account()));
    QVERIFY2(writer.held.load() == holdOnce, qPrintable(writer.account()));
    QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 5000);
    QCOMPARE(number("SELECT COUNT(DISTINCT contactid) FROM contacts"), 5000);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 1"), 6000);
    QCOMPARE(number("SELECT COUNT(DISTINCT HId) FROM history WHERE source = 1"), 6000);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 2"), 4000);
    QCOMPARE(number("SELECT COUNT(DISTINCT MId) FROM history WHERE source = 2"), 4000);
}

void tst_LoginSync::lostAnswersAreAskedAgain_data()
{
    QTest::addColumn<int>("lostBook");
    QTest::addColumn<int>("lostCalls");
    QTest::addColumn<int>("connections");
    QTest::newRow("twice the book's, once the call history's") << 2 << 1 << 1;
    QTest::newRow("the book's more often than a round may restart: the link is opened again")
        << SyncHandler::MaxRoundRestarts + 1 << 0 << 2;
}

// The PBX's answer to a request never comes: the request goes again after the wait, and the
// synchronisation completes with every row once.
void tst_LoginSync::lostAnswersAreAskedAgain()
{
    QFETCH(int, lostBook);
    QFETCH(int, lostCalls);
    QFETCH(int, connections);
    QVERIFY(freshUser());
    m_sync->generate(300, 5, 250, 200);
    m_sync->loseAnswers(PeerSync::Book, lostBook);
    m_sync->loseAnswers(PeerSync::HistoryCall, lostCalls);
    const int lostBefore = m_sync->answersLost();
    const int connectionsBefore = m_peer.connectionCount();
    std::atomic<int> announced{0};
    {
        Session session;
        // a link opened again for want of answers is shown as lost meanwhile, not kept quiet
        QObject::connect(session.link, &PBXConnect::disconectedWithPBX, session.link, [&announced] { ++announced; },
                         Qt::DirectConnection);
        session.start();
        QMetaObject::invokeMethod(session.reader, [r = session.reader] { r->setSyncWaits(3000, 200); },
                                  Qt::QueuedConnection);
        QVERIFY(waitForAllMarkers(90000));
    }
    QCOMPARE(m_sync->answersLost() - lostBefore, lostBook + lostCalls);
    QCOMPARE(m_peer.connectionCount() - connectionsBefore, connections);
    QCOMPARE(announced.load(), connections - 1);
    QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 300);
    QCOMPARE(number("SELECT COUNT(DISTINCT contactid) FROM contacts"), 300);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 1"), 250);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 2"), 200);
}

// The PBX drops the link while the answer to a request of the synchronisation is awaited: that
// answer belongs to the connection that went and never comes. Nothing of it is asked again while
// the link waits for its next attempt, and its lost answers do not open the link a second time
// (once announced as lost, the link connects again once); the next session completes the rounds.
void tst_LoginSync::droppedLinkAsksNothingOfTheConnectionThatWent()
{
    QVERIFY(freshUser());
    m_sync->generate(300, 5, 250, 200);
    m_sync->holdAnswers(PeerSync::Book);
    const auto release = qScopeGuard([this] { m_sync->releaseAnswers(PeerSync::Book); });
    const int connectionsBefore = m_peer.connectionCount();
    const int heldBefore = m_sync->answersHeld(PeerSync::Book);
    std::atomic<int> announced{0};
    {
        // the next attempt comes long after the answer's wait would have been given up on every
        // restart a round may take
        PBXConnect::Intervals intervals;
        intervals.reconnect = 60000;
        Session session(intervals);
        QObject::connect(session.link, &PBXConnect::disconectedWithPBX, session.link, [&announced] { ++announced; },
                         Qt::DirectConnection);
        session.start();
        QMetaObject::invokeMethod(session.reader, [r = session.reader] { r->setSyncWaits(10000, 200); },
                                  Qt::QueuedConnection);
        WAIT_VERIFY2(m_sync->answersHeld(PeerSync::Book) > heldBefore, "the book was not asked for");
        m_peer.dropClients();
        // (held on a connection that is gone: answered to nobody)
        m_sync->releaseAnswers(PeerSync::Book);
        QVERIFY(m_peer.waitForConnections(connectionsBefore + 2, TiedProcess::kEventLimitMs));
        QVERIFY(waitForAllMarkers(TiedProcess::kEventLimitMs));
    }
    QCOMPARE(announced.load(), 1);
    QCOMPARE(m_peer.connectionCount() - connectionsBefore, 2);
    QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 300);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 1"), 250);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 2"), 200);
}

void tst_LoginSync::roundRefusedBeforeTheLinkWentEndsOnTheNext_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("column");
    QTest::newRow("the book") << int(PeerSync::Book) << QStringLiteral("lastBookMarker");
    QTest::newRow("the call history") << int(PeerSync::HistoryCall) << QStringLiteral("lastHistoryMarker");
    QTest::newRow("the message history") << int(PeerSync::HistoryMsg) << QStringLiteral("lastHistMsgMarker");
}

// The store refuses a package in the middle of a whole-set round while the next answer is on its
// way, and the link goes before the round was asked again. The next connection asks from the
// stored marker, within the round, and every row of the round's rest is stored to its end. (The
// history packages pass the live notices' look-ups, as in the program.)
void tst_LoginSync::roundRefusedBeforeTheLinkWentEndsOnTheNext()
{
    QFETCH(int, set);
    QFETCH(QString, column);
    const auto kind = PeerSync::Set(set);
    QVERIFY(freshUser());
    m_sync->generate(300, 5, 250, 200);
    m_sync->holdAnswers(kind);
    const auto release = qScopeGuard([this, kind] { m_sync->releaseAnswers(kind); });
    std::atomic<int> refused{0};
    const int connectionsBefore = m_peer.connectionCount();
    const auto onStore = [](ChatterlySql *sql, const QString &statement) {
        bool ok = false;
        QMetaObject::invokeMethod(
            sql,
            [statement, &ok] {
                QSqlQuery q(QSqlDatabase::database(DBConnection::threadConnectionName(), false));
                ok = q.exec(statement);
                if (!ok)
                    qWarning() << statement << q.lastError().text();
            },
            Qt::BlockingQueuedConnection);
        return ok;
    };
    const QString stored = QStringLiteral("SELECT IFNULL(%1, '') FROM user_data WHERE id = 1").arg(column);
    {
        // the next attempt soon after the link went
        PBXConnect::Intervals intervals;
        intervals.reconnect = 500;
        Session session(intervals, catalogNumber, true);
        QObject::connect(session.sql, &ChatterlySql::packageNotApplied, session.sql, [&refused] { ++refused; },
                         Qt::DirectConnection);
        session.start();
        // On the database object's own connection: the first package that would store a marker
        // of the round ("E<n>:F<end>/<row>") from its hundredth row on is refused.
        QVERIFY(onStore(session.sql, QStringLiteral("CREATE TEMP TRIGGER refuse_round BEFORE UPDATE OF %1 ON "
                                                    "main.user_data WHEN NEW.%1 GLOB '*:F*/*' AND CAST(substr(NEW.%1, "
                                                    "instr(NEW.%1, '/') + 1) AS INTEGER) >= 100 BEGIN SELECT "
                                                    "RAISE(ABORT, 'refused'); END")
                                         .arg(column)));
        // one answer at a time, each stored or refused before the next goes
        while (refused.load() == 0) {
            WAIT_VERIFY2(m_sync->answersHeld(kind) == 1, "the round's next batch was not asked for");
            const QString before = scalar(stored).toString();
            m_sync->releaseAnswers(kind);
            m_sync->holdAnswers(kind);
            WAIT_VERIFY2(refused.load() > 0 || scalar(stored).toString() != before,
                         "the batch was neither stored nor refused");
        }
        QVERIFY(onStore(session.sql, QStringLiteral("DROP TRIGGER refuse_round")));
        const QString refusedFrom = scalar(stored).toString();
        QVERIFY2(refusedFrom.contains(QLatin1String(":F")), qPrintable(refusedFrom));
        WAIT_VERIFY2(m_sync->answersHeld(kind) == 1, "the round's next batch was not asked for");
        m_peer.clearReceived();
        m_peer.dropClients();
        // (held on a connection that is gone: answered to nobody)
        m_sync->releaseAnswers(kind);
        QVERIFY(m_peer.waitForConnections(connectionsBefore + 2, TiedProcess::kEventLimitMs));
        const bool done = waitForAllMarkers(TiedProcess::kEventLimitMs);
        QVERIFY2(done, qPrintable(text("SELECT lastBookMarker || ' ' || lastHistoryMarker || ' ' || lastHistMsgMarker "
                                       "FROM user_data WHERE id = 1")));
        // the new connection went on from where the store stood, within the round
        for (const PeerElement &r : m_peer.received("Sync", "Sync_REQ")) {
            if (r.value("SyncType") == PeerSync::syncTypeName(kind)) {
                QCOMPARE(r.value("Marker"), refusedFrom);
                break;
            }
        }
    }
    QCOMPARE(refused.load(), 1);
    QCOMPARE(m_peer.connectionCount() - connectionsBefore, 2);
    QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 300);
    QCOMPARE(number("SELECT COUNT(DISTINCT contactid) FROM contacts"), 300);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 1"), 250);
    QCOMPARE(number("SELECT COUNT(DISTINCT HId) FROM history WHERE source = 1"), 250);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 2"), 200);
    QCOMPARE(number("SELECT COUNT(DISTINCT MId) FROM history WHERE source = 2"), 200);
}

// The file system fills while the phone book arrives (SQLite's page limit on the connection of
// the database object): nothing half-written is kept, the user is told once, and once there is
// room again the same session completes the synchronisation from the stored markers.
void tst_LoginSync::storeThatFillsIsCompletedOnceThereIsRoom()
{
    QVERIFY(freshUser());
    m_sync->generate(3000, 5, 600, 400);
    std::atomic<int> told{0};
    std::atomic<int> failures{0};
    QMutex waitsLock;
    QVector<int> waits;
    const auto pageLimit = [](ChatterlySql *sql, const QString &statement) {
        QMetaObject::invokeMethod(
            sql,
            [statement] {
                QSqlDatabase db = QSqlDatabase::database(DBConnection::threadConnectionName(), false);
                QSqlQuery q(db);
                if (!q.exec(statement))
                    qWarning() << "page limit" << q.lastError().text();
            },
            Qt::BlockingQueuedConnection);
    };
    const int connectionsBefore = m_peer.connectionCount();
    {
        Session session;
        QObject::connect(session.sql, &ChatterlySql::storeCannotBeWritten, session.sql, [&told] { ++told; },
                         Qt::DirectConnection);
        QObject::connect(session.sql, &ChatterlySql::storeWriteFailed, session.sql, [&failures] { ++failures; },
                         Qt::DirectConnection);
        session.start();
        // the waits before each retry run on timers as the handler's own do; the test sees their
        // lengths: a retry brings a package before the full store fails again, and the next wait
        // is still longer
        QMetaObject::invokeMethod(
            session.reader,
            [r = session.reader, &waitsLock, &waits] {
                r->setSyncWaits(30000, 200);
                r->setSyncWriteRetryWait([r, &waitsLock, &waits](int delayMs, std::function<void()> over) {
                    {
                        QMutexLocker locker(&waitsLock);
                        waits << delayMs;
                    }
                    QTimer::singleShot(delayMs, r, std::move(over));
                });
            },
            Qt::QueuedConnection);
        // a little room beyond what the empty store takes
        const int pages = number("PRAGMA page_count");
        QVERIFY(pages > 0);
        pageLimit(session.sql, QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 40));
        QVERIFY(waitFor([&failures] { return failures.load() >= 2; }, 60000));
        // (the book's and the histories' rounds each keep their own waits: the third failure of
        // one of them waits four times the first wait)
        const auto waitsSoFar = [&waitsLock, &waits] {
            QMutexLocker locker(&waitsLock);
            return waits;
        };
        const bool longer = waitFor([&] { return waitsSoFar().contains(800); }, 60000);
        const QVector<int> seen = waitsSoFar();
        QVERIFY2(longer, qPrintable(QStringLiteral("%1 waits, the longest %2 ms")
                                        .arg(seen.size())
                                        .arg(seen.isEmpty() ? 0 : *std::max_element(seen.cbegin(), seen.cend()))));
        QCOMPARE(waitsSoFar().first(), 200);
        const int partial = number("SELECT COUNT(*) FROM contacts");
        QVERIFY2(partial < 3000, qPrintable(QString::number(partial)));
        pageLimit(session.sql, QStringLiteral("PRAGMA max_page_count = 1073741823"));
        QVERIFY(waitForAllMarkers(90000));
    }
    QCOMPARE(told.load(), 1);
    QCOMPARE(m_peer.connectionCount() - connectionsBefore, 1);
    QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 3000);
    QCOMPARE(number("SELECT COUNT(DISTINCT contactid) FROM contacts"), 3000);
    QCOMPARE(number("SELECT COUNT(*) FROM phones WHERE contactid NOT IN (SELECT contactid FROM contacts)"), 0);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 1"), 600);
    QCOMPARE(number("SELECT COUNT(DISTINCT HId) FROM history WHERE source = 1"), 600);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 2"), 400);
}

// Messages from the numbers of a synchronised book, read by the reader from the peer's history:
// each row keeps the name the book's full statement gives its number (a contact's default
// number names it, its other numbers do not, an extension names its owner).
void tst_LoginSync::historyRowsNamedAsTheBookNamesTheirNumbers()
{
    QVERIFY(freshUser());
    m_sync->generate(40, 2, 0, 0);
    const QStringList numbers{QStringLiteral("+48610000004"), QStringLiteral("+48600000004"),
                              QStringLiteral("+48610000007"), QStringLiteral("2006"), QStringLiteral("+48990000001")};
    for (int i = 0; i < numbers.size(); ++i)
        m_sync->storeMessage(QStringLiteral("named%1").arg(i),
                             QStringLiteral("<Date>2026-02-01 10:0%1:00</Date><Type>ChatIn</Type><Number>%2</Number>"
                                            "<Text>from %2</Text><Unread>0</Unread><Status>Sent</Status>")
                                 .arg(i)
                                 .arg(numbers.at(i)));
    // the stored message rows from the first of them on, each with its name and the book's
    // full statement's name for its number
    const auto names = [&](int fromMId, QStringList &stored, QStringList &expected) {
        QSqlDatabase db;
        QVERIFY(DBConnection::openDBConnection(db, catalogNumber));
        QSqlQuery rows(db);
        QVERIFY(rows.exec(QStringLiteral("SELECT CNumber, CName FROM history WHERE source = 2 AND MId >= %1 ORDER BY "
                                         "MId")
                              .arg(fromMId)));
        while (rows.next()) {
            const QString number = rows.value(0).toString();
            const QVariant reference = fullStatementName(db, number);
            stored << number + QLatin1Char('=') + (rows.isNull(1) ? QStringLiteral("NULL") : rows.value(1).toString());
            expected << number + QLatin1Char('=') + (reference.isNull() ? QStringLiteral("NULL") : reference.toString());
        }
    };
    // The table of the book's numbers is filled a step at a time behind the synchronisation's own
    // work (on a busy machine the first messages are named from the book itself meanwhile, with
    // the same answer) and answers again what the book's changes left open at the next look-up:
    // while the session still runs it comes to hold every number, with none left open.
    const auto waitForTable = [] {
        bool kept = false;
        {
            QSqlDatabase db;
            QVERIFY(DBConnection::openDBConnection(db, catalogNumber));
            QSqlQuery open(db);
            kept = waitFor(
                [&] {
                    const bool none = open.exec(QStringLiteral("SELECT COUNT(*) FROM number_names_dirty")) && open.next()
                                      && open.value(0).toInt() == 0;
                    open.finish();
                    return none && NumberNames::complete(db);
                },
                TiedProcess::kEventLimitMs);
        }
        DBConnection::removeThreadConnection();
        QVERIFY2(kept, "the table of the book's numbers was not filled, or numbers were left open, while connected");
    };
    runSession(waitForTable);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(waitForAllMarkers(20000));
    QStringList stored, expected;
    names(0, stored, expected);
    DBConnection::removeThreadConnection();
    QCOMPARE(stored.size(), numbers.size());
    QCOMPARE(stored, expected);
    // not a comparison of nothing with nothing: the default number and the extension are named
    QVERIFY2(stored.contains(QStringLiteral("+48610000004=Contact 4")), qPrintable(stored.join(QLatin1Char(' '))));
    QVERIFY2(stored.contains(QStringLiteral("2006=Contact 6")), qPrintable(stored.join(QLatin1Char(' '))));

    // The book changes at the PBX (a contact renamed, one removed) and the same numbers write
    // again: the next login brings the changes through the book's own rows, then the messages,
    // which are named as the changed book names their numbers.
    m_sync->renameContact(4, QStringLiteral("Renamed Four"));
    m_sync->deleteContact(6);
    int firstLater = -1;
    for (int i = 0; i < numbers.size(); ++i) {
        const int mId = m_sync->storeMessage(
            QStringLiteral("later%1").arg(i),
            QStringLiteral("<Date>2026-02-02 10:0%1:00</Date><Type>ChatIn</Type><Number>%2</Number>"
                           "<Text>again from %2</Text><Unread>0</Unread><Status>Sent</Status>")
                .arg(i)
                .arg(numbers.at(i)));
        if (firstLater < 0)
            firstLater = mId;
    }
    runSession(waitForTable);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(waitForAllMarkers(20000));
    stored.clear();
    expected.clear();
    names(firstLater, stored, expected);
    DBConnection::removeThreadConnection();
    QCOMPARE(stored.size(), numbers.size());
    QCOMPARE(stored, expected);
    QVERIFY2(stored.contains(QStringLiteral("+48610000004=Renamed Four")), qPrintable(stored.join(QLatin1Char(' '))));
    QVERIFY2(stored.contains(QStringLiteral("2006=NULL")), qPrintable(stored.join(QLatin1Char(' '))));
}

// The user's store holds the history, its markers and many attachments of another PBX database
// ("db-1") when the PBX announces "db-2" at the login. The reader waits while the database object
// empties the history: when it goes on (the id announced to all, the login announced) the store
// holds nothing of db-1, and both histories are asked for from their start. The old markers are
// ones this PBX takes for its own (the same counters), so a request with them would bring no row.
//
// The store is read at those two moments in the Connection Thread on a connection of the test's
// own. Emptying the old store takes the database object far longer (tens of thousands of
// attachment rows) than the few steps from the id's announcement to those reads, so a reader
// that did not wait would see the old history there.
void tst_LoginSync::historyOfAnotherPbxDatabaseIsGoneBeforeTheLoginGoesOn()
{
    QVERIFY(freshUser());
    m_sync->generate(20, 2, 30, 20);
    const QString oldCalls = m_sync->marker(PeerSync::HistoryCall);
    const QString oldMessages = m_sync->marker(PeerSync::HistoryMsg);
    const int oldRows = 400;
    const int oldAttachments = 40000;
    {
        QSqlDatabase db;
        QVERIFY(DBConnection::openDBConnection(db, catalogNumber));
        QVERIFY(db.transaction());
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE user_data SET DBId = 'db-1', lastHistoryMarker = ?, lastHistMsgMarker = ? "
                                 "WHERE id = 1"));
        q.addBindValue(oldCalls);
        q.addBindValue(oldMessages);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        const QString numbers = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE "
                                               "x < %1) ");
        for (const QString &sql :
             {numbers.arg(oldRows) + "INSERT INTO history (source, HId, StartTime, HType, CNumber, Unread) SELECT 1, "
                                     "100000 + x, '2025-06-01 10:00:00', 1, '5550' || x, 0 FROM n",
              numbers.arg(oldRows) + "INSERT INTO history (source, MId, StartTime, HType, CNumber, text, Unread) "
                                     "SELECT 2, 100000 + x, '2025-06-01 11:00:00', 17, '5550' || x, 'old', 0 FROM n",
              numbers.arg(oldAttachments) + "INSERT INTO attachments (type, subType, name) SELECT 1, 0, 'old' || x "
                                            "FROM n"})
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        QVERIFY(db.commit());
    }
    DBConnection::removeThreadConnection();
    QCOMPARE(number("SELECT COUNT(*) FROM history"), 2 * oldRows);

    const PeerLogin::User before = m_login->user(catalogNumber);
    PeerLogin::User announcing = before;
    announcing.dbId = QStringLiteral("db-2");
    m_login->setUser(catalogNumber, announcing);
    m_peer.clearReceived();

    // "<moment>: <DBId>|<call marker>|<message marker>|<history rows>"
    struct Moments
    {
        QMutex lock;
        QStringList seen;
    };
    const auto moments = std::make_shared<Moments>();
    const QString observer = QStringLiteral("loginObserver");
    const QString path = DBConnection::databasePath(catalogNumber);
    {
        Session session;
        // opened before the login so that a read at those moments is a read only
        QMetaObject::invokeMethod(
            session.reader,
            [observer, path] {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), observer);
                db.setDatabaseName(path);
                if (!db.open())
                    qWarning() << "observer" << db.lastError().text();
            },
            Qt::QueuedConnection);
        const auto note = [moments, observer](const QString &moment) {
            QString state;
            {
                QSqlQuery q(QSqlDatabase::database(observer, false));
                if (q.exec(QStringLiteral("SELECT DBId || '|' || IFNULL(lastHistoryMarker, '') || '|' || "
                                          "IFNULL(lastHistMsgMarker, '') || '|' || (SELECT COUNT(*) FROM history) "
                                          "FROM user_data WHERE id = 1"))
                    && q.next())
                    state = q.value(0).toString();
                else
                    state = q.lastError().text();
            }
            QMutexLocker locker(&moments->lock);
            moments->seen << moment + QStringLiteral(": ") + state;
        };
        // after the controller's wiring: these run once the database object was reached
        QObject::connect(session.reader, &PBXReader::receivedDBId, session.reader,
                         [note] { note(QStringLiteral("id announced")); }, Qt::DirectConnection);
        QObject::connect(session.reader, &PBXReader::loggedIn, session.reader,
                         [note] { note(QStringLiteral("logged in")); }, Qt::DirectConnection);
        session.start();
        const bool done = waitForAllMarkers(30000);
        QMetaObject::invokeMethod(
            session.reader, [observer] { QSqlDatabase::removeDatabase(observer); }, Qt::BlockingQueuedConnection);
        m_login->setUser(catalogNumber, before);
        QVERIFY2(done, qPrintable(text("SELECT lastBookMarker || ' ' || lastHistoryMarker || ' ' || "
                                       "lastHistMsgMarker FROM user_data WHERE id = 1")));
    }

    {
        QMutexLocker locker(&moments->lock);
        QCOMPARE(moments->seen, QStringList({"id announced: db-2|||0", "logged in: db-2|||0"}));
    }
    // what reached the PBX: each history first asked for from its start
    QMap<QString, QString> firstAsked;
    for (const PeerElement &r : m_peer.received("Sync", "Sync_REQ")) {
        const QString type = r.value("SyncType");
        if (type != QLatin1String("Book") && !firstAsked.contains(type))
            firstAsked.insert(type, r.value("Marker"));
    }
    QCOMPARE(firstAsked, (QMap<QString, QString>{{"HistoryCall", QString()}, {"HistoryMsg", QString()}}));
    // only this PBX's history is kept, with its markers
    QCOMPARE(text("SELECT DBId FROM user_data WHERE id = 1"), QStringLiteral("db-2"));
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 1"), 30);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE source = 2"), 20);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE HId > 100000 OR MId > 100000 OR CNumber LIKE '5550%'"), 0);
    QCOMPARE(number("SELECT COUNT(*) FROM attachments WHERE name LIKE 'old%'"), 0);
}

QTEST_GUILESS_MAIN(tst_LoginSync)
#include "tst_loginsync.moc"

