#include "idlealarm.h"
#include "idletime.h"
#include "idletimechecker.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

class TestIdleTimeChecker : public QObject
{
    Q_OBJECT

private:
    quint32 m_idleMs = 0;

    void poll(IdleTimeChecker &checker, quint32 idleMs)
    {
        m_idleMs = idleMs;
        QVERIFY(QMetaObject::invokeMethod(&checker, "check"));
    }

    void useFakeSource(IdleTimeChecker &checker)
    {
        checker.setIdleSource([this] { return m_idleMs; });
    }

private slots:
    // Only changes are reported: once past the threshold (strictly), once back.
    void reportsEachChangeOnce()
    {
        IdleTimeChecker checker;
        useFakeSource(checker);
        QSignalSpy spy(&checker, &IdleTimeChecker::setBRB);
        poll(checker, 300000);
        poll(checker, 300099);
        QCOMPARE(spy.count(), 0);
        poll(checker, 300100);
        poll(checker, 400000);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst(), QVariantList({true}));
        poll(checker, 20);
        poll(checker, 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst(), QVariantList({false}));
    }

    void raisingTheThresholdEndsTheAwayState()
    {
        IdleTimeChecker checker;
        useFakeSource(checker);
        QSignalSpy spy(&checker, &IdleTimeChecker::setBRB);
        poll(checker, 400000);
        checker.setSecondsTillBRB(600);
        poll(checker, 400100);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1), QVariantList({false}));
    }

    void zeroStopsPollingAndKeepsTheState()
    {
        IdleTimeChecker checker;
        useFakeSource(checker);
        QSignalSpy spy(&checker, &IdleTimeChecker::setBRB);
        QCOMPARE(checker.isPolling(), true);
        poll(checker, 400000);
        checker.setSecondsTillBRB(0);
        QCOMPARE(checker.isPolling(), false);
        QCOMPARE(spy.count(), 1);
        checker.setSecondsTillBRB(300);
        QCOMPARE(checker.isPolling(), true);
        m_idleMs = 100;
        QVERIFY(spy.wait(2000)); // the timer's own poll
        QCOMPARE(spy.at(1), QVariantList({false}));
    }

    // While the user is present nothing can change before the idle time reaches the threshold:
    // the checker does not wake ten times a second for it, and still reports the crossing.
    void presentUserIsPolledOnlyNearTheThreshold()
    {
        IdleTimeChecker checker;
        QElapsedTimer sinceInput;
        sinceInput.start();
        int polls = 0;
        QList<qint64> pollTimes;
        checker.setIdleSource([&] {
            ++polls;
            pollTimes << sinceInput.elapsed();
            return quint32(sinceInput.elapsed());
        });
        QSignalSpy spy(&checker, &IdleTimeChecker::setBRB);
        checker.setSecondsTillBRB(300);
        // present, the poll after the first waits as long as it may: the times are taken by the
        // polls themselves, a busy machine can only make the second later (a coarse timer may
        // come up to 5 % early)
        QTRY_VERIFY_WITH_TIMEOUT(pollTimes.size() >= 2, 20000);
        const qint64 between = pollTimes.at(1) - pollTimes.at(0);
        QVERIFY2(between >= IdleTimeChecker::longestWaitMs * 95 / 100, qPrintable(QString::number(between)));
        QCOMPARE(checker.isPolling(), true);

        checker.setSecondsTillBRB(1);
        sinceInput.restart();
        polls = 0;
        QVERIFY(spy.wait(NtTry::limit(20000)));
        QCOMPARE(spy.at(0), QVariantList({true}));
        QVERIFY2(sinceInput.elapsed() >= 1100, qPrintable(QString::number(sinceInput.elapsed())));
        QVERIFY2(polls <= 4, qPrintable(QString("%1 polls until away").arg(polls)));
        // away, the return is looked for once a second, not ten times: three polls take two
        // seconds at least
        QElapsedTimer away;
        away.start();
        polls = 0;
        QTRY_VERIFY_WITH_TIMEOUT(polls >= 3, 20000);
        QVERIFY2(away.elapsed() >= 2 * IdleTimeChecker::awayPollMs - 50, qPrintable(QString::number(away.elapsed())));
        QCOMPARE(spy.count(), 1);
        sinceInput.restart();
        QVERIFY(spy.wait(NtTry::limit(20000)));
        QCOMPARE(spy.at(1), QVariantList({false}));
    }

    // Without an X server the desktop never counts as idle and rings no alarm: the checker
    // polls, and the state never switches.
    void noDesktopNeverSwitches()
    {
        QCOMPARE(IdleTime::isAvailable(), false);
        QCOMPARE(IdleTime::idleMilliseconds(), quint32(0));
        QCOMPARE(IdleAlarm::isAvailable(), false);
        IdleTimeChecker checker;
        checker.setSecondsTillBRB(1);
        QCOMPARE(checker.isPolling(), true);
        QSignalSpy spy(&checker, &IdleTimeChecker::setBRB);
        // polls go on in place of alarms, and past the threshold they find nothing
        QSignalSpy polls(checker.findChild<QTimer *>(), &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(polls.count() >= 2, 20000);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(TestIdleTimeChecker)
#include "tst_idletimechecker.moc"
