// Missed calls and new messages announced as their package arrives, while the database thread is
// busy and the write lock is held (as a long step of the book's table holds them).

#include "historyfixture.h"

#include "livecallnotices.h"
#include "message.h"
#include "numbernames.h"
#include "schemachanges.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

using namespace HistoryFixture;

namespace {
// generous for a loaded two-core machine; every wait ends at its event
constexpr int kWaitMs = 60000;
}

class TestLiveCallNotices : public Base
{
    Q_OBJECT

    // The database object in a thread of its own, fed through the notices as the program wires
    // them; busy() holds its thread and the write lock until the test lets go (done()).
    struct Program
    {
        QThread thread;
        ChatterlySql *sql = new ChatterlySql;
        LiveCallNotices notices;
        QSemaphore held, letGo;

        Program()
        {
            thread.setObjectName(QStringLiteral("SQL Thread"));
            sql->moveToThread(&thread);
            thread.start();
            QMetaObject::invokeMethod(sql, [this] { sql->connectToDatabase(QStringLiteral("test")); },
                                      Qt::BlockingQueuedConnection);
            QObject::connect(&notices, &LiveCallNotices::forward, sql, &ChatterlySql::receiveHistoryPackageForParsing,
                             Qt::QueuedConnection);
        }
        ~Program()
        {
            letGo.release(held.available() + 1);
            QMetaObject::invokeMethod(sql, [this] { delete sql; }, Qt::BlockingQueuedConnection);
            thread.quit();
            thread.wait();
        }
        // The database thread is held (as by a long step) and the write lock is taken on writer, a
        // connection of another thread (as a fill of its own would hold it); returns once both are.
        bool busy(QSqlDatabase &writer)
        {
            QMetaObject::invokeMethod(sql, [this] {
                held.release();
                letGo.acquire();
            });
            held.acquire();
            m_writer = writer;
            return DBConnection::beginWriteTransaction(m_writer);
        }
        void done()
        {
            QSqlQuery(m_writer).exec(QStringLiteral("COMMIT"));
            letGo.release();
        }
        QSqlDatabase m_writer;
    };

    void book()
    {
        contact(1, "Anna", "100", 11);
        contact(2, "Bob", "200", 12, {"555777"});
        // a row stored before, and one a full synchronisation released from its id
        row(1, 50, "2023-05-01 08:00:00", HistoryItemCall::Missed, "200", 1);
        sql("INSERT INTO history (source, HId, StartTime, HType, CNumber, Unread) VALUES "
            "(1, NULL, '2023-05-01 09:00:00', 3, '100', 1)");
    }

private slots:
    // Each call of the table comes in a package of its own while the database thread holds the
    // writer: the notices name the new missed calls (as the database object then stores them) and
    // leave the others; none waits for the database thread.
    void announcedWhileTheWriterIsHeld()
    {
        book();
        Program program;
        QSignalSpy notices(&program.notices, &LiveCallNotices::newMissedCall);
        QSignalSpy forwarded(&program.notices, &LiveCallNotices::forward);
        QSignalSpy byDatabase(program.sql, &ChatterlySql::newMissedCall);
        QSignalSpy stored(program.sql, &ChatterlySql::newCallInDb);
        QVERIFY(program.busy(m_db));

        struct Case
        {
            int hId;
            const char *start;
            const char *number;
            int unread;
            const char *pbxName;
            const char *clir;
            const char *notice; // nullptr: no notice
        };
        const Case cases[] = {
            {1, "2023-05-02 10:00:00", "100", 1, "", "", "Anna"},                      // an extension
            {2, "2023-05-02 10:01:00", "555777", 1, "", "", "Bob"},                    // a phone number
            {3, "2023-05-02 10:02:00", "999", 1, "", "", ""},                          // nobody's
            {4, "2023-05-02 10:03:00", "200", 1, "Desk", "", "Desk"},                 // the PBX's own name
            {5, "2023-05-02 10:04:00", "123", 1, "", "Restricted", "Restricted number"}, // hidden
            {6, "2023-05-02 10:05:00", "100", 0, "", "", nullptr},                     // read already
            {50, "2023-05-01 08:00:00", "200", 1, "", "", nullptr},                    // stored before
            {51, "2023-05-01 09:00:00", "100", 1, "", "", nullptr},                    // released row
            {1, "2023-05-02 10:00:00", "100", 1, "", "", nullptr},                     // again, not yet stored
            {7, "2023-05-02 10:06:00", "", 1, "", "", nullptr},                        // no number: not stored
        };
        QStringList expected;
        for (const Case &c : cases) {
            auto *item = call(c.hId, c.start, HistoryItemCall::Missed, c.number, c.unread);
            item->CName = c.pbxName;
            item->CClir = c.clir;
            program.notices.take(package("AddRow", QString::number(c.hId), {item}));
            if (c.notice)
                expected << QString("%1|%2").arg(c.notice, c.number);
        }
        QTRY_COMPARE_WITH_TIMEOUT(forwarded.count(), int(std::size(cases)), kWaitMs);
        QStringList announced;
        for (const QList<QVariant> &notice : qAsConst(notices))
            announced << notice.at(0).toString() + '|' + notice.at(1).toString();
        QCOMPARE(announced, expected);
        // the database thread still holds the writer: nothing of these is stored yet
        QCOMPARE(stored.count(), 0);

        program.done();
        QTRY_COMPARE_WITH_TIMEOUT(count("HId IN (1, 2, 3, 4, 5, 6) AND source = 1"), 6, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 6, kWaitMs);
        // the rows carry the names the notices gave; the database object announced none again
        QCOMPARE(rows("SELECT CName FROM history WHERE HId IN (1, 2, 3, 4, 5) ORDER BY HId"),
                 QString("Anna; Bob; NULL; Desk; Restricted number"));
        QCOMPARE(byDatabase.count(), 0);
        QCOMPARE(notices.count(), expected.size());
    }

    // Each message of the table comes in a package of its own while the database thread holds the
    // writer: the notices announce the new messages of others the database object then stores and
    // leave the others; once stored, the database object tells the views of the announced ones and
    // announces none again.
    void messagesAnnouncedWhileTheWriterIsHeld()
    {
        book();
        // a message stored before, and one a full synchronisation released from its id
        sql("INSERT INTO history (source, MId, StartTime, HType, CNumber, Unread, text) VALUES "
            "(2, 60, '2023-05-01 08:00:00', 17, '100', 1, 'text 60'), "
            "(2, NULL, '2023-05-01 09:00:00', 17, '100', 1, 'text 61')");
        Program program;
        QSignalSpy notices(&program.notices, &LiveCallNotices::newIncommingMsg);
        QSignalSpy forwarded(&program.notices, &LiveCallNotices::forward);
        QSignalSpy byDatabase(program.sql, &ChatterlySql::newIncommingMsg);
        QSignalSpy shown(program.sql, &ChatterlySql::announcedMsgStored);
        QVERIFY(program.busy(m_db));

        const auto group = [](HistoryItemMsg *m, const char *id, const char *parts) {
            m->uDataKind = 3;
            m->conference.Id = id;
            m->conference.Name = "Team";
            m->conference.Parts = parts;
            return m;
        };
        const auto file = [](HistoryItemMsg *m, int stage) {
            m->uDataKind = 1;
            m->file.stage = stage;
            m->file.FileID = QString("f%1").arg(m->MId);
            m->file.FileName = "a.txt";
            return m;
        };
        struct Case
        {
            HistoryItemMsg *message;
            bool notice;
            bool stored; // a row of its own in the store
        };
        const Case cases[] = {
            {msg(1, "2023-05-02 10:00:00", HistoryItemMsg::ChatIn, "100", true), true, true},
            {msg(2, "2023-05-02 10:01:00", HistoryItemMsg::SmsIn, "555777", true), true, true},
            {msg(3, "2023-05-02 10:02:00", HistoryItemMsg::ChatIn, "100", false), false, true},   // read already
            {msg(4, "2023-05-02 10:03:00", HistoryItemMsg::ChatOut, "100", true), false, true},   // our own
            {msg(60, "2023-05-01 08:00:00", HistoryItemMsg::ChatIn, "100", true), false, false},  // stored before
            {msg(61, "2023-05-01 09:00:00", HistoryItemMsg::ChatIn, "100", true), false, false},  // released row
            {msg(1, "2023-05-02 10:00:00", HistoryItemMsg::ChatIn, "100", true), false, false},   // again
            {file(msg(5, "2023-05-02 10:04:00", HistoryItemMsg::ChatIn, "100", true), tATTACHMENT_FILE::Begin),
             true, true},
            {file(msg(6, "2023-05-02 10:05:00", HistoryItemMsg::ChatIn, "100", true), tATTACHMENT_FILE::End),
             false, false}, // the end of a transfer has no row
            {group(msg(7, "2023-05-02 10:06:00", HistoryItemMsg::ChatIn, "100", true), "89", "l100;205"), true,
             true},
            // not one of the group's: the database object does not store it
            {group(msg(8, "2023-05-02 10:07:00", HistoryItemMsg::ChatIn, "100", true), "88", "l300;301"), false,
             false},
            // announced as it came live (the same SMS id): its row is only shown
            {msg(9, "2023-05-02 10:08:00", HistoryItemMsg::ChatIn, "100", true), false, true},
        };
        cases[std::size(cases) - 1].message->smsId = "s9";
        auto live = QSharedPointer<Message>::create();
        live->setSMSId("s9");
        program.notices.noteLiveMessage(live);
        QStringList expected, expectedShown;
        int rowsExpected = 0;
        for (const Case &c : cases) {
            const QString text = QString("%1|%2|%3").arg(c.message->MId).arg(c.message->number, c.message->Text);
            if (c.notice)
                expected << text;
            if (c.notice || !c.message->smsId.isEmpty())
                expectedShown << text;
            rowsExpected += c.stored ? 1 : 0;
            program.notices.take(msgPackage("AddRow", QString::number(c.message->MId), {c.message}));
        }
        QTRY_COMPARE_WITH_TIMEOUT(forwarded.count(), int(std::size(cases)), kWaitMs);
        const auto described = [](const QSignalSpy &spy) {
            QStringList list;
            for (const QList<QVariant> &signal : spy) {
                const auto m = signal.at(0).value<QSharedPointer<Message>>();
                list << QString("%1|%2|%3").arg(m->getMId(), m->getNumber(false), m->getText());
            }
            return list;
        };
        QCOMPARE(described(notices), expected);
        // what a notice shows of an attachment and a group, before the attachment is stored
        const auto fileNotice = notices.at(2).at(0).value<QSharedPointer<Message>>();
        QCOMPARE(fileNotice->getFileId(), QString("f5"));
        QCOMPARE(int(fileNotice->getFileState()), int(tATTACHMENT_FILE::Begin));
        QCOMPARE(notices.at(3).at(0).value<QSharedPointer<Message>>()->getConferenceId(), QString("89"));
        QCOMPARE(shown.count(), 0); // the database thread still holds the writer

        program.done();
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), expectedShown.size(), kWaitMs);
        QCOMPARE(count("MId BETWEEN 1 AND 9 AND source = 2"), rowsExpected);
        QCOMPARE(described(shown), expectedShown);
        QCOMPARE(byDatabase.count(), 0);
        QCOMPARE(notices.count(), expected.size());
    }

    // A round asked again from the stored marker is passed on behind the packages taken before it:
    // the store refuses a package, the database object drops the rest of that request's packages,
    // and the rows of the request made again are stored.
    void roundRestartFollowsThePackagesBeforeIt()
    {
        book();
        QVERIFY(sql("CREATE TRIGGER refuse_marker BEFORE UPDATE OF lastHistoryMarker ON user_data WHEN "
                    "NEW.lastHistoryMarker = 'E1:F9/1' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        Program program;
        // as the link's wiring passes it on
        QObject::connect(&program.notices, &LiveCallNotices::roundRestarted, program.sql,
                         &ChatterlySql::syncRoundRestarted, Qt::QueuedConnection);
        QSignalSpy forwarded(&program.notices, &LiveCallNotices::forward);
        QSignalSpy refused(program.sql, &ChatterlySql::packageNotApplied);
        // all of it waits in the database thread's queue, in the order it was passed on
        QVERIFY(program.busy(m_db));
        const auto answered = [](int hId) {
            return call(hId, QStringLiteral("2023-05-02 10:0%1:00").arg(hId), HistoryItemCall::InCall, "100", 0);
        };
        program.notices.take(package("AddRow", "E1:F9/1", {answered(1)}));
        program.notices.take(package("AddRow", "E1:F9/2", {answered(2)}));
        program.notices.passRoundRestart(QStringLiteral("HistoryCall"));
        program.notices.take(package("AddRow", "E1:F9/1b", {answered(1)}));
        QTRY_COMPARE_WITH_TIMEOUT(forwarded.count(), 3, kWaitMs);
        program.done();
        QTRY_COMPARE_WITH_TIMEOUT(rows("SELECT lastHistoryMarker FROM user_data WHERE id = 1"), QString("E1:F9/1b"),
                                  kWaitMs);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(rows("SELECT HId FROM history WHERE source = 1 AND HId IN (1, 2)"), QString("1"));
    }

    // A package the notices cannot look at (no store to read) goes on unmarked: the database
    // object announces its missed call itself, once.
    void databaseAnnouncesWhatTheNoticesCouldNotLookAt()
    {
        book();
        Program program;
        QSignalSpy notices(&program.notices, &LiveCallNotices::newMissedCall);
        QSignalSpy byDatabase(program.sql, &ChatterlySql::newMissedCall);
        QSignalSpy stored(program.sql, &ChatterlySql::newCallInDb);
        // the notices' thread reads another user's store, one that has no history table
        LiveCallNotices elsewhere(QStringLiteral("701999"));
        QObject::disconnect(&program.notices, &LiveCallNotices::forward, program.sql, nullptr);
        QObject::connect(&elsewhere, &LiveCallNotices::forward, program.sql,
                         &ChatterlySql::receiveHistoryPackageForParsing, Qt::QueuedConnection);
        QSignalSpy elsewhereNotices(&elsewhere, &LiveCallNotices::newMissedCall);
        QSignalSpy messageByDatabase(program.sql, &ChatterlySql::newIncommingMsg);
        QSignalSpy messageShown(program.sql, &ChatterlySql::announcedMsgStored);
        QSignalSpy elsewhereMessages(&elsewhere, &LiveCallNotices::newIncommingMsg);
        elsewhere.take(package("AddRow", "1", {call(1, "2023-05-02 10:00:00", HistoryItemCall::Missed, "100", 1)}));
        elsewhere.take(msgPackage("AddRow", "1", {msg(1, "2023-05-02 10:00:00", HistoryItemMsg::ChatIn, "100", true)}));
        QVERIFY(stored.wait(kWaitMs));
        QCOMPARE(byDatabase.count(), 1);
        QCOMPARE(byDatabase.first().at(0).toString(), QString("Anna"));
        QTRY_COMPARE_WITH_TIMEOUT(messageByDatabase.count(), 1, kWaitMs);
        QCOMPARE(messageShown.count(), 0);
        QCOMPARE(elsewhereNotices.count() + notices.count() + elsewhereMessages.count(), 0);
    }

    // A full synchronisation makes the book's tables anew, then its look-up indexes and the table
    // of its numbers: the notices' statements, prepared on the schema before, take in each change
    // as it is told, and the next missed call is named from the new book.
    void namesFollowTheBookMadeAnew()
    {
        book();
        Program program;
        QSignalSpy notices(&program.notices, &LiveCallNotices::newMissedCall);
        QSignalSpy schemaChanges(&SchemaChanges::instance(), &SchemaChanges::changed);
        program.notices.take(package("AddRow", "1", {call(1, "2023-05-02 10:00:00", HistoryItemCall::Missed, "555777", 1)}));
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kWaitMs);
        QCOMPARE(notices.first().at(0).toString(), QString("Bob"));

        // the new book: "Contact 3", extension 10003, its default number 4830
        const QSharedPointer<Package> delAll = bookPackage("DelAll", "E1:1");
        const QSharedPointer<Package> newBook = bookPackage("AddRow", "E1:2", 3, 3);
        newBook->roundEnd = true;
        const int changesBefore = schemaChanges.count();
        ChatterlySql *sql = program.sql;
        QMetaObject::invokeMethod(sql, [sql, delAll, newBook] {
            sql->receivePackageForParsing(delAll);
            sql->receivePackageForParsing(newBook);
        });
        // the book's end makes the look-up indexes and begins the table, a step at a time, and
        // each change is told
        const auto newBookStored = [this] {
            QSqlQuery query(m_db);
            return query.exec(QStringLiteral("SELECT COUNT(*) FROM contacts WHERE name = 'Contact 3'")) && query.next()
                   && query.value(0).toInt() == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(newBookStored() && NumberNames::made(m_db) && schemaChanges.count() > changesBefore + 2,
                                 kWaitMs);

        program.notices.take(package("AddRow", "2", {call(2, "2023-05-02 10:01:00", HistoryItemCall::Missed, "4830", 1)}));
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, kWaitMs);
        QCOMPARE(notices.at(1).at(0).toString(), QString("Contact 3"));
    }

    // The notices' connection holds the store open once a package was looked at: an account's
    // data cannot be removed under it until the hand-over has it let go; the next package opens
    // the store again.
    void connectionLetGoForTheAccountsRemoval_data()
    {
        QTest::addColumn<bool>("message");
        QTest::newRow("missed call") << false;
        QTest::newRow("message") << true;
    }
    void connectionLetGoForTheAccountsRemoval()
    {
        QFETCH(bool, message);
        book();
        m_sql.reset();
        m_db = QSqlDatabase();
        DBConnection::removeThreadConnection();
        LiveCallNotices notices;
        QSignalSpy announced(&notices, message ? SIGNAL(newIncommingMsg(QSharedPointer<Message>))
                                               : SIGNAL(newMissedCall(QString, QString)));
        QSignalSpy forwarded(&notices, &LiveCallNotices::forward);
        notices.take(message ? msgPackage("AddRow", "1", {msg(1, "2023-05-02 10:00:00", HistoryItemMsg::ChatIn, "100", true)})
                             : package("AddRow", "1", {call(1, "2023-05-02 10:00:00", HistoryItemCall::Missed, "100", 1)}));
        QVERIFY(forwarded.wait(kWaitMs));
        QCOMPARE(announced.count(), 1);
        QString error;
        QVERIFY(!DBConnection::removeUserData(QString(), &error));
        notices.releaseConnection();
        QVERIFY2(DBConnection::removeUserData(QString(), &error), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestLiveCallNotices)
#include "tst_livecallnotices.moc"
