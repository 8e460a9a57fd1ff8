/*
 * Checks how notifications of a conversation are silenced until an end time, and how that silence
 * is asked for, ended and loaded again. Each test starts on a user set up by init(), drives a
 * monitor through its methods, and compares the signals it emits with the rows read straight from
 * user_silence. End times are texts relative to now. Silences run out on the minute tick of the
 * thread, which a test either emits itself or speeds up.
 */
#include "dbconnection.h"
#include "minutetick.h"
#include "notificationsilencemonitor.h"
#include "userdatabasepreparation.h"
#include "testsupport.h"
#include "userinfo.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::LogCapture;

namespace {

// Uses the monitor's own format, so the text can be compared directly with what the table holds. A
// negative number gives an end already past.
QString inMinutes(int minutes)
{
    return QDateTime::currentDateTime().addSecs(minutes * 60).toString(NotificationSilenceMonitor::timeFormat);
}

} // namespace

class TestNotificationSilenceMonitor : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    TestNotificationSilenceMonitor() : UserDatabaseTest(900) {}

private:
    // Gives one "cId=end" text for each row. A failed query returns an ERROR entry instead, so it
    // cannot pass for an empty table.
    QStringList rows()
    {
        QStringList result;
        QSqlQuery query(m_db);
        if (!query.exec("SELECT cId, notifEndTime FROM user_silence ORDER BY cId"))
            return {"ERROR " + query.lastError().text()};
        while (query.next())
            result << query.value(0).toString() + "=" + query.value(1).toString();
        return result;
    }

    // Writes past the monitor, so a monitor constructed afterwards finds rows that it never set
    // itself.
    void insertRow(const QString &cid, const QString &end)
    {
        QSqlQuery query(m_db);
        query.prepare("INSERT INTO user_silence (cId, notifEndTime) VALUES (?, ?)");
        query.addBindValue(cid);
        query.addBindValue(end);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    // the thread's minute tick, which the monitor shares with the thread's other looks of a minute
    void tick(NotificationSilenceMonitor &)
    {
        emit MinuteTick::ofThisThread()->minute();
    }

private slots:
    // Qt Test runs this before each test and each data row, so the exact row lists expected below
    // hold only what that run stored.
    void init()
    {
        nextUser();
        QVERIFY(UserDatabasePreparation::connectToDatabase(m_db, UserInfo::catalogNumber(), true));
    }

    void beforeAnyUserNothingIsSilent()
    {
        // Dropping the connection and clearing the catalog number brings back the state before any
        // user is known; init() has just set up both.
        m_db = QSqlDatabase();
        UserInfo::setCatalogNumber(QString());
        NotificationSilenceMonitor monitor;
        QSignalSpy spy(&monitor, &NotificationSilenceMonitor::notificationSilenceChange);
        monitor.onSetNotificationSilence("5", inMinutes(60));
        // Begins with the opposite of the expected answer, so the check fails if the monitor
        // leaves the variable unwritten.
        bool rv = true;
        monitor.isSilenceNotification("5", &rv);
        QCOMPARE(rv, false);
        tick(monitor);
        QCOMPARE(spy.count(), 0);
    }

    void groupPrefixNamesTheSameConversation_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("silent");
        QTest::newRow("prefix stored, plain asked") << "UCONF5" << "5" << true;
        QTest::newRow("prefix both") << "UCONF5" << "UCONF5" << true;
        QTest::newRow("plain stored, prefix asked") << "5" << "UCONF5" << true;
        // Ids are compared whole once the prefix is set aside: "55" does not match just because it
        // begins with 5.
        QTest::newRow("other id") << "UCONF5" << "55" << false;
        // The id must come back from the table character for character, and the table must still
        // be there to read.
        QTest::newRow("quotes stay text") << "a\"b');DROP TABLE user_silence;--" << "a\"b');DROP TABLE user_silence;--"
                                          << true;
    }

    void groupPrefixNamesTheSameConversation()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, silent);
        NotificationSilenceMonitor monitor;
        QSignalSpy spy(&monitor, &NotificationSilenceMonitor::notificationSilenceChange);
        const QString end = inMinutes(60);
        monitor.onSetNotificationSilence(stored, end);
        // The signal carries the id as it was given, prefix included, and so does the stored row;
        // the prefix is ignored only when ids are compared.
        QCOMPARE(spy.takeFirst(), QVariantList({stored, true}));
        bool rv = !silent;
        monitor.isSilenceNotification(asked, &rv);
        QCOMPARE(rv, silent);
        QCOMPARE(rows(), QStringList({stored + "=" + end}));
    }

    void setTwiceKeepsOneRowAndNeverEndsIt()
    {
        NotificationSilenceMonitor monitor;
        QSignalSpy spy(&monitor, &NotificationSilenceMonitor::notificationSilenceChange);
        const QString later = inMinutes(120);
        monitor.onSetNotificationSilence("7", inMinutes(60));
        monitor.onSetNotificationSilence("7", later);
        QCOMPARE(rows(), QStringList({"7=" + later}));

        // Setting the end to never removes the row and announces false, where any other end would
        // store one.
        monitor.onSetNotificationSilence("7", NotificationSilenceMonitor::never);
        QCOMPARE(rows(), QStringList());
        // Ending a silence that was never set is announced too, which makes four signals: two for
        // setting "7", one for ending it and one for "8".
        monitor.onSetNotificationSilence("8", NotificationSilenceMonitor::never);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.at(2), QVariantList({"7", false}));
        QCOMPARE(spy.at(3), QVariantList({"8", false}));
        bool rv = true;
        monitor.isSilenceNotification("7", &rv);
        QCOMPARE(rv, false);
    }

    // A silence that ran out still counts until the minute check removes it, exactly once: the
    // thread's own tick (shortened here) runs the check.
    void expiredSilenceEndsAtTheNextTick()
    {
        NotificationSilenceMonitor monitor;
        QSignalSpy spy(&monitor, &NotificationSilenceMonitor::notificationSilenceChange);
        // An end already past is accepted and stored like any other; only the minute check takes
        // it away.
        monitor.onSetNotificationSilence("9", inMinutes(-1));
        const QString running = inMinutes(60);
        monitor.onSetNotificationSilence("10", running);
        // Drops the signals of the two calls above, so the count below covers the expiry alone.
        spy.clear();
        bool rv = false;
        monitor.isSilenceNotification("9", &rv);
        QCOMPARE(rv, true);
        MinuteTick *minute = MinuteTick::ofThisThread();
        QCOMPARE(minute->interval(), MinuteTick::periodMs);
        // The tick belongs to the thread and outlives this test. The guard puts its period back
        // even when a failed check returns early; otherwise later tests would run on the short
        // one.
        const auto restore = qScopeGuard([minute] { minute->setInterval(MinuteTick::periodMs); });
        QSignalSpy ticks(minute, &MinuteTick::minute);
        minute->setInterval(20);
        // Waits for two ticks because the second shows that the ended silence is not announced
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 30000);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), QVariantList({"9", false}));
        QCOMPARE(rows(), QStringList({"10=" + running}));
        monitor.isSilenceNotification("9", &rv);
        QCOMPARE(rv, false);
    }

    void loadDropsPastRowsAndAnnouncesRunningOnes()
    {
        const QString running = inMinutes(30);
        // Both rows must be in the table before the monitor is constructed, since it loads them
        // there.
        insertRow("old", inMinutes(-30));
        insertRow("UCONF3", running);
        NotificationSilenceMonitor monitor; // loads in its constructor
        QSignalSpy spy(&monitor, &NotificationSilenceMonitor::notificationSilenceChange);
        // The spy can only be attached after the constructor's load, so the table is read once
        // more to see what a load announces.
        monitor.readDBtoMap();
        // The past row vanishes from the table without a signal; only the running one is
        // announced.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), QVariantList({"UCONF3", true}));
        QCOMPARE(rows(), QStringList({"UCONF3=" + running}));

        spy.clear();
        // Refreshing all announces the one running silence. Each single refresh then answers with
        // the id as asked: "3" finds the stored UCONF3 and gives true, the unknown "4" gives
        // false.
        monitor.onRefreshAllSilenceSet();
        monitor.onRefreshSilenceSet("3");
        monitor.onRefreshSilenceSet("4");
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(1), QVariantList({"3", true}));
        QCOMPARE(spy.at(2), QVariantList({"4", false}));
    }
};

QTEST_GUILESS_MAIN(TestNotificationSilenceMonitor)
#include "tst_notificationsilencemonitor.moc"
