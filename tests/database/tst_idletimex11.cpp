#include "idlealarm.h"
#include "idletime.h"
#include "idletimechecker.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// Runs on a real X server: the screen-saver extension answers and the idle time grows while
// nobody touches the display; the idle-time checkers learn of the user's leaving and return
// from the server's alarms, as the program's do.
class TestIdleTimeX11 : public QObject
{
    Q_OBJECT

    Display *m_display = nullptr;
    int m_moves = 0;

    // the user touches the mouse: the pointer moves on the X server, which ends the idle stretch
    void moveThePointer()
    {
        ++m_moves;
        XTestFakeMotionEvent(m_display, -1, 100 + m_moves % 50, 100 + m_moves % 50, CurrentTime);
        XSync(m_display, False);
    }

    static QTimer *pollTimerOf(IdleTimeChecker &checker) { return checker.findChild<QTimer *>(); }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        m_display = XOpenDisplay(nullptr);
        QVERIFY(m_display);
        int event = 0, error = 0, major = 0, minor = 0;
        QVERIFY(XTestQueryExtension(m_display, &event, &error, &major, &minor));
    }

    void cleanupTestCase()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    void idleTimeGrowsWithoutInput()
    {
        QCOMPARE(IdleTime::isAvailable(), true);
        const quint32 first = IdleTime::idleMilliseconds();
        QTRY_VERIFY2(IdleTime::idleMilliseconds() >= first + 200,
                     qPrintable(QString("%1 -> %2").arg(first).arg(IdleTime::idleMilliseconds())));
    }

    // The program's two checkers (be right back, do not disturb) with short thresholds: both go
    // away when their time has passed and come back at the first input, without polling in
    // between; one switched off while away stays silent; a longer threshold ends the away state
    // without input.
    void awayAndBackOnTheServersAlarms()
    {
        QCOMPARE(IdleAlarm::isAvailable(), true);
        moveThePointer();
        IdleTimeChecker brb;
        IdleTimeChecker dnd;
        QSignalSpy brbSpy(&brb, &IdleTimeChecker::setBRB);
        QSignalSpy dndSpy(&dnd, &IdleTimeChecker::setBRB);
        QSignalSpy brbPolls(pollTimerOf(brb), &QTimer::timeout);
        QSignalSpy dndPolls(pollTimerOf(dnd), &QTimer::timeout);
        brb.setSecondsTillBRB(1);
        dnd.setSecondsTillBRB(2);

        QVERIFY(brbSpy.wait(NtTry::limit(30000)));
        QCOMPARE(brbSpy.takeFirst(), QVariantList({true}));
        QVERIFY2(IdleTime::idleMilliseconds() >= 1100, qPrintable(QString::number(IdleTime::idleMilliseconds())));
        QTRY_COMPARE_WITH_TIMEOUT(dndSpy.count(), 1, 30000);
        QCOMPARE(dndSpy.takeFirst(), QVariantList({true}));
        QVERIFY2(IdleTime::idleMilliseconds() >= 2100, qPrintable(QString::number(IdleTime::idleMilliseconds())));
        // Away for a while: a checker that looked for the return once a second would have polled
        // twice by now; these polled once, when their threshold was set.
        QTRY_VERIFY_WITH_TIMEOUT(IdleTime::idleMilliseconds() >= 4500, 30000);
        QCOMPARE(brbPolls.count(), 1);
        QCOMPARE(dndPolls.count(), 1);

        // switched off while away: the state stays and nothing is said, also after input
        dnd.setSecondsTillBRB(0);
        QCOMPARE(dnd.isPolling(), false);
        moveThePointer();
        QVERIFY(brbSpy.wait(NtTry::limit(30000)));
        QCOMPARE(brbSpy.takeFirst(), QVariantList({false}));
        QCOMPARE(brbPolls.count(), 1);
        // the server rings every alarm of one input at once: a ring for the switched-off checker
        // would have come with this one
        QCOMPARE(dndSpy.count(), 0);

        // away again once the threshold has passed anew, and back without input when the
        // threshold is raised beyond the idle time
        QVERIFY(brbSpy.wait(NtTry::limit(30000)));
        QCOMPARE(brbSpy.takeFirst(), QVariantList({true}));
        QCOMPARE(brbPolls.count(), 1);
        brb.setSecondsTillBRB(600);
        QVERIFY(brbSpy.wait(NtTry::limit(30000)));
        QCOMPARE(brbSpy.takeFirst(), QVariantList({false}));
        QCOMPARE(dndSpy.count(), 0);
    }

    // The server keeps the last idle time it worked out and works it out anew only when asked or
    // while an alarm waits. After a long idle stretch that no alarm followed, the user comes back:
    // an alarm set now rings when the idle time has grown to its line again, not at once on the
    // stretch's old value.
    void alarmAfterInputRingsOnTheNewIdleTime()
    {
        QCOMPARE(IdleAlarm::isAvailable(), true);
        const qint64 lineMs = 1500;
        moveThePointer();
        IdleAlarm alarm;
        QSignalSpy rang(&alarm, &IdleAlarm::rang);
        // a stretch as long as the line, its end worked out by the server for the alarm
        alarm.ringWhenIdleFor(lineMs);
        QVERIFY(rang.wait(NtTry::limit(30000)));
        // no alarm waits any more: the server's value of the stretch stays as it was
        alarm.cancel();
        rang.clear();
        moveThePointer();
        const quint32 afterInput = IdleTime::idleMilliseconds();
        QVERIFY2(afterInput < lineMs, qPrintable(QString::number(afterInput)));
        alarm.ringWhenIdleFor(lineMs);
        QVERIFY(rang.wait(NtTry::limit(30000)));
        const quint32 atRing = IdleTime::idleMilliseconds();
        QVERIFY2(atRing >= lineMs - 100, qPrintable(QString("rang at %1 ms idle").arg(atRing)));
    }
};

QTEST_MAIN(TestIdleTimeX11)
#include "tst_idletimex11.moc"
