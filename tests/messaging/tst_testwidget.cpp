// The message load-test window alone, its testMessageSend answered by a stand-in for the
// conversation: the numbered run at its pace, several numbers, the stops on the conversation's
// answers, STOP and closing during a run, ticks of a stopped run, and the tab kind.

#include "../common/timerpass.h"
#include "../common/ownclock.h"
#include "modalscript.h"
#include "startup.h"
#include "testwidget.h"
#include "windowshots.h"
#include "workerthread.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {
// the conversation's side: records each request and answers as told
class Conversation : public QObject
{
public:
    explicit Conversation(testWidget *w)
    {
        connect(w, &testWidget::testMessageSend, this, &Conversation::testMessageSend, Qt::DirectConnection);
    }
    int testMessageSend(int cnt, int maxCnt, bool sendFile, const QString &extModifier)
    {
        calls << QStringLiteral("%1/%2 %3 %4").arg(cnt).arg(maxCnt).arg(sendFile ? "file" : "text", extModifier);
        times << clock.elapsed();
        return answer;
    }
    QStringList calls;
    QList<qint64> times;
    int answer = testWidget::Sent;
    QElapsedTimer clock;
};

template <typename T>
T *child(testWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

void setUp(testWidget &w, int count, int interval, bool multiple = false, bool lastFile = false)
{
    child<QSpinBox>(w, "spinBox_count")->setValue(count);
    child<QSpinBox>(w, "spinBox_time")->setValue(interval);
    child<QCheckBox>(w, "checkBox_multipleNumbers")->setChecked(multiple);
    child<QCheckBox>(w, "checkBox_lastFile")->setChecked(lastFile);
}

QPushButton *start(testWidget &w) { return child<QPushButton>(w, "pushButton_start"); }
} // namespace

class TestTestWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StartUp::applyFont(*qApp); }

    void messageText()
    {
        const QDateTime at(QDate(2025, 5, 12), QTime(14, 3, 7, 45));
        QCOMPARE(testWidget::testMessageText(2, 3, at), QString("12-05-2025    14:03:07.045    msg:  2 / 3"));
    }

    // Three messages to the number followed by 2, 1 and 0, one per interval; then the window is
    // ready again, its count showing 1, which the next START uses.
    void numberedRun()
    {
        testWidget w;
        w.show();
        Conversation c(&w);
        setUp(w, 3, 150, true);
        c.clock.start();
        start(w)->click();
        QCOMPARE(start(w)->text(), QString("STOP"));
        QVERIFY(!child<QSpinBox>(w, "spinBox_count")->isEnabled());
        QVERIFY(!child<QSpinBox>(w, "spinBox_time")->isEnabled());
        QVERIFY(child<QCheckBox>(w, "checkBox_multipleNumbers")->isEnabled());
        QTRY_VERIFY(!w.isRunning());
        QCOMPARE(c.calls, (QStringList{"2/3 text 2", "1/3 text 1", "0/3 text 0"}));
        // paced, not a burst: the last message leaves two intervals of 150 ms after the first, which
        // leaves at once; measured from before the click, a busy GUI thread can only make it later
        // (the pause is a coarse deadline, so a few per cent early is allowed)
        QVERIFY2(c.times.at(2) >= 280, qPrintable(QString::number(c.times.at(2))));
        QCOMPARE(start(w)->text(), QString("START"));
        QVERIFY(start(w)->isEnabled());
        QCOMPARE(child<QSpinBox>(w, "spinBox_count")->value(), 1);

        c.calls.clear();
        child<QCheckBox>(w, "checkBox_multipleNumbers")->setChecked(false);
        start(w)->click();
        QTRY_VERIFY(!w.isRunning());
        QCOMPARE(c.calls, QStringList{"0/1 text "});
    }

    // The conversation's answer ends the run at the first tick, with the reason.
    void conversationStopsTheRun_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("lastFile");
        QTest::addColumn<QString>("text");
        QTest::newRow("no file to resend") << int(testWidget::NoFileToResend) << true
                                           << "First send file by hand to reuse it for test.";
        QTest::newRow("link down") << int(testWidget::NoConnection) << false << "No connection with PBX.";
    }
    void conversationStopsTheRun()
    {
        QFETCH(int, answer);
        QFETCH(bool, lastFile);
        QFETCH(QString, text);
        testWidget w;
        w.show();
        Conversation c(&w);
        c.answer = answer;
        setUp(w, 5, 20, false, lastFile);
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        start(w)->click();
        QTRY_VERIFY(script.done());
        QTRY_VERIFY(!w.workerThread()->isRunning());
        // the worker has ended; the ticks it posted here have run
        QVERIFY(passPostedEvents());
        QCOMPARE(c.calls, QStringList{QStringLiteral("4/5 %1 ").arg(lastFile ? "file" : "text")});
        QCOMPARE(script.titles(), QStringList{"Information"});
        QCOMPARE(script.texts(), QStringList{text});
        QCOMPARE(start(w)->text(), QString("START"));
        QVERIFY(start(w)->isEnabled());
    }

    // After STOP nothing more is sent, also from ticks already queued; the pacing thread ends
    // at once, and START works again when it has.
    void stopDuringRun()
    {
        testWidget w;
        w.show();
        Conversation c(&w);
        setUp(w, 1000, 100000);
        start(w)->click();
        QTRY_COMPARE(c.calls.size(), 1);
        // a tick on its way when STOP comes
        QMetaObject::invokeMethod(&w, [&w] { w.onDoThreadThings(500); }, Qt::QueuedConnection);
        start(w)->click();
        QCOMPARE(start(w)->text(), QString("START"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.workerThread()->isRunning(), 2000);
        QCoreApplication::processEvents();
        QCOMPARE(c.calls, QStringList{"999/1000 text "});
        QTRY_VERIFY(start(w)->isEnabled());
        w.onDoThreadThings(3);
        QCOMPARE(c.calls.size(), 1);

        setUp(w, 2, 10);
        start(w)->click();
        QTRY_VERIFY(!w.isRunning());
        QCOMPARE(c.calls.size(), 3);
    }

    // START is refused while the thread of a stopped run still lives.
    void startRefusedWhileStoppedRunEnds()
    {
        testWidget w;
        w.show();
        Conversation c(&w);
        setUp(w, 3, 50);
        start(w)->click();
        QTRY_COMPARE(c.calls.size(), 1);
        start(w)->click(); // STOP
        if (w.workerThread()->isRunning()) {
            QVERIFY(!start(w)->isEnabled());
            // a release already on its way when the button was disabled (no click reaches a
            // disabled button)
            w.on_pushButton_start_released();
            QVERIFY(!w.isRunning());
        }
        QTRY_VERIFY(start(w)->isEnabled());
        QVERIFY(!w.isRunning());
    }

    void closingDuringRun()
    {
        testWidget w;
        w.show();
        Conversation c(&w);
        setUp(w, 1000, 30);
        start(w)->click();
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::No, &script));
        w.close();
        QTRY_VERIFY(script.done());
        QVERIFY(w.isVisible());
        QVERIFY(w.isRunning());
        const int sent = c.calls.size();
        QTRY_VERIFY(c.calls.size() > sent);

        script.then(ModalScript::press(QMessageBox::Yes, &script));
        w.close();
        QTRY_VERIFY(script.done());
        QVERIFY(!w.isVisible());
        QVERIFY(!w.isRunning());
        QCOMPARE(script.texts(), (QStringList{"Do you really want to STOP testing?", "Do you really want to STOP testing?"}));
        QTRY_VERIFY(!w.workerThread()->isRunning());
        const int atStop = c.calls.size();
        // the worker has ended; the ticks it posted here have run
        QVERIFY(passPostedEvents());
        QCOMPARE(c.calls.size(), atStop);
    }

    // The kind follows the conversation's tab, but not during a run.
    void messageKind()
    {
        testWidget w;
        w.show();
        Conversation c(&w);
        auto *head = child<QLabel>(w, "label_head");
        QCOMPARE(head->text(), QString("Sending test chat message"));
        w.setMessageKind(false);
        QCOMPARE(head->text(), QString("Sending test SMS message"));
        QVERIFY(!child<QCheckBox>(w, "checkBox_lastFile")->isVisible());
        w.setMessageKind(true);
        setUp(w, 2, 50);
        start(w)->click();
        w.setMessageKind(false);
        QCOMPARE(head->text(), QString("Sending test chat message"));
        QVERIFY(child<QCheckBox>(w, "checkBox_lastFile")->isVisible());
        QTRY_VERIFY(!w.isRunning());
        QCOMPARE(head->text(), QString("Sending test chat message"));
    }

    // The window goes with its thread, also in the middle of a run.
    void destroyedDuringRun()
    {
        auto *w = new testWidget;
        Conversation c(w);
        setUp(*w, 1000, 100000);
        start(*w)->click();
        QTRY_COMPARE(c.calls.size(), 1);
        // it waits for nothing near the next message (100 s away): by the GUI thread's own clock
        OwnClock clock;
        delete w;
        QVERIFY2(clock.elapsed() < 10000, clock.describe().constData());
    }

    void screenshots()
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            testWidget w;
            w.show();
            QVERIFY(NtTry::exposed(&w));
            QVERIFY2(WindowShots::clippedTexts(&w).isEmpty(), qPrintable(WindowShots::clippedTexts(&w).join(", ")));
            WindowShots::save(&w, QStringLiteral("testwidget"), dark);
            Conversation c(&w);
            setUp(w, 100, 100000, true);
            start(w)->click();
            QApplication::processEvents();
            QVERIFY2(WindowShots::clippedTexts(&w).isEmpty(), qPrintable(WindowShots::clippedTexts(&w).join(", ")));
            WindowShots::save(&w, QStringLiteral("testwidget-running"), dark);
            start(w)->click();
            QTRY_VERIFY(!w.workerThread()->isRunning());
        }
        WindowShots::applyLook(false);
    }
};

QTEST_MAIN(TestTestWidget)
#include "tst_testwidget.moc"
