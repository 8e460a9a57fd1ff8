// The main window's attention state without a tray (offscreen): every transition, the blink's
// pictures and the pop-up's signals, the overlay, the rest pictures with their tool tips, the
// call-centre icon, the tray menu and what a click on an icon does. Over a real user database.
#include "../history/historyfixture.h"
#include "appglobals.h"
#include "mainwindowfixture.h"
#include "minutetick.h"
#include "taskbarbutton.h"
#include "traycontroller.h"
#include "userwidget.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// QIcon has no comparison of its own, so both sides are drawn at one fixed size and compared pixel
// by pixel. Comparisons hold only between pictures taken through this helper, at the same 24 x 24.
QImage picture(const QIcon &icon) { return icon.pixmap(24, 24).toImage(); }
bool shows(const QIcon &icon, const char *path) { return picture(icon) == picture(QIcon(QLatin1String(path))); }

// In blinkPictures() this path is also a marker: an entry equal to it means "the window's rest
// picture", whichever that is at the time, and is not loaded from the resources.
const char *const kGreen = ":/Icons/dialquin/Resources/appstreegreen1.png";
const char *const kGreenDot = ":/Icons/dialquin/Resources/appstreegreen1_reddot.png";
const char *const kGrey = ":/Icons/dialquin/Resources/appstreegray1.png";
const char *const kGreyDot = ":/Icons/dialquin/Resources/appstreegray1_reddot.png";
const char *const kMail = ":/Icons/dialquin/Resources/mail3.png";
const char *const kMissed = ":/Icons/mobile/drawable-hdpi/call_missed_red.png";
const char *const kRing1 = ":/Icons/dialquin/Resources/phoneCall.png";
const char *const kRing2 = ":/Icons/dialquin/Resources/call.png";

// Without an argument the conference id is empty, which stands for an ordinary message; the group
// cases pass "77" or "78".
QSharedPointer<Message> message(const QString &conferenceId = QString())
{
    auto m = QSharedPointer<Message>::create();
    m->setConferenceId(conferenceId);
    return m;
}

// The other fields keep their defaults, since the tests that pass such an item to readCall()
// choose their case by the state alone: NewCall_ST starts the ringing, Connect_ST ends it.
QSharedPointer<CallItem> call(int state)
{
    auto c = QSharedPointer<CallItem>::create();
    c->state = state;
    return c;
}

} // namespace

// Each test builds its own user and then its own window, so no attention state passes from one row
// to the next. Where a test needs exact blink steps it stops the blink timer and calls
// changeTrayIcon() itself, one call for one step; where the timing matters it leaves the timer
// running and waits with QTRY macros. AppGlobals outlives the windows, so what a test changes
// there has to be set back.
class TestMainWindowTray : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // a window whose silenced group conversation is "UCONF77"
    static std::unique_ptr<MainWindow> window()
    {
        auto w = std::make_unique<MainWindow>(nullptr, nullptr);
        // The signal is a question whose answer comes back through rv, so the slot must run before
        // the emit returns; a queued call would write after the asker had read the value. The
        // transitions rows for "77" and "78" rest on this answer: the first is silenced, the
        // second is not. With the window as context the connection ends together with it.
        connect(w.get(), &MainWindow::isSilence, w.get(),
                [](const QString &cid, bool *rv) { *rv = cid == QLatin1String("UCONF77"); }, Qt::DirectConnection);
        return w;
    }
    // Callers write the row before they make the window. It decides what a missed-call event
    // means: with it the state becomes NEWCALL, without it the state stays IDLE, as two rows of
    // transitions_data() show.
    static void unreadMissedCall(MainWindowFixture::User &user)
    {
        HistoryFixture::history(user.db, QStringLiteral("2026-01-01 10:00:00"), 1, 3, QStringLiteral("201"), 1);
    }

private slots:
    void initTestCase()
    {
        // A failure here leaves the function before the folders are set, and Qt Test then runs
        // none of the test functions.
        QVERIFY(m_dir.isValid());
        MainWindowFixture::useRunFolders(m_dir);
    }
    // Qt Test calls this after each test function and data row, also after a failed one. A failed
    // QVERIFY or QCOMPARE returns from the test at once, so a reset at the end of the test body
    // would be skipped.
    void cleanup()
    {
        AppGlobals::setConsoleMode(false);
        AppGlobals::setCallCentreView(false);
    }

    // A row gives the events in the order they are played, whether an unread missed call is in the
    // database, and what must hold straight afterwards: the state, whether the timer runs, and how
    // often trayClearedSignal and trayRefreshSignal came.
    void transitions_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("unreadRow");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("blinking");
        QTest::addColumn<int>("cleared");
        QTest::addColumn<int>("refreshed");
        using S = MainWindow::TrayState;
        const QStringList none;
        QTest::newRow("message") << QStringList{"msg"} << false << int(S::NEWMESSAGE) << true << 0 << 0;
        // The one row in which the blink timer does not start at all. In the other rows that end
        // in IDLE it is still running, because the events clear the state and leave the stopping
        // to the next blink step.
        QTest::newRow("silenced group message") << QStringList{"silencedGroup"} << false << int(S::IDLE) << false << 0 << 0;
        QTest::newRow("other group message") << QStringList{"group"} << false << int(S::NEWMESSAGE) << true << 0 << 0;
        QTest::newRow("missed call") << QStringList{"missed"} << true << int(S::NEWCALL) << true << 0 << 0;
        // Same event as the row above but without the unread row: the timer starts, yet the state
        // stays IDLE. blinkEnds() follows this case to the step that stops the timer.
        QTest::newRow("missed call already read") << QStringList{"missed"} << false << int(S::IDLE) << true << 0 << 0;
        QTest::newRow("message then call") << QStringList{"msg", "missed"} << true << int(S::NEWMESSAGEANDCALL) << true << 0 << 0;
        QTest::newRow("call then message") << QStringList{"missed", "msg"} << true << int(S::NEWMESSAGEANDCALL) << true << 0 << 0;
        // Reading the calls while a message is still pending drops the state from
        // NEWMESSAGEANDCALL to NEWMESSAGE. Something is left to show, so the refresh signal comes
        // once and the cleared signal not at all.
        QTest::newRow("both, calls read") << QStringList{"msg", "missed", "callsRead"} << true << int(S::NEWMESSAGE) << true << 0 << 1;
        // The mirror case is not symmetric: when the messages are read and a call remains, neither
        // signal is sent.
        QTest::newRow("both, messages read") << QStringList{"msg", "missed", "msgsRead"} << true << int(S::NEWCALL) << true << 0 << 0;
        // Here nothing remains pending, so the cleared signal comes in place of the refresh
        // signal.
        QTest::newRow("call, calls read") << QStringList{"missed", "callsRead"} << true << int(S::IDLE) << true << 1 << 0;
        QTest::newRow("message, messages read") << QStringList{"msg", "msgsRead"} << false << int(S::IDLE) << true << 1 << 0;
        QTest::newRow("pop-up clicked") << QStringList{"msg", "missed", "popup"} << true << int(S::IDLE) << true << 1 << 0;
        // Compare "message, messages read": the state ends the same, but when the pop-up reports
        // that it cleared itself no trayClearedSignal goes back.
        QTest::newRow("pop-up cleared itself") << QStringList{"msg", "popupCleared"} << false << int(S::IDLE) << true << 0 << 0;
        QTest::newRow("history activated") << QStringList{"msg", "history"} << false << int(S::IDLE) << true << 1 << 0;
        QTest::newRow("RECENTS opened") << QStringList{"msg", "recents"} << false << int(S::IDLE) << true << 1 << 0;
        // Ringing is kept apart from the state: the timer runs while the state is IDLE, and
        // isCallRinging() tells the difference.
        QTest::newRow("ringing call") << QStringList{"ring"} << false << int(S::IDLE) << true << 0 << 0;
        QTest::newRow("missed-call note clicked") << QStringList{"msg", "missed", "noteClicked"} << true << int(S::NEWMESSAGE) << true << 0 << 1;
    }

    // Plays the row's events on a fresh window and checks the result directly, with no wait in
    // between. Waiting would let the timer take a step, and that step may stop the blink in the
    // rows that expect IDLE with a running timer.
    void transitions()
    {
        QFETCH(QStringList, events);
        QFETCH(bool, unreadRow);
        QFETCH(int, state);
        QFETCH(bool, blinking);
        QFETCH(int, cleared);
        QFETCH(int, refreshed);
        MainWindowFixture::User user;
        if (unreadRow)
            unreadMissedCall(user);
        auto w = window();
        // Made after the window, so that signals sent during its construction are not counted.
        QSignalSpy clearedSpy(w.get(), &MainWindow::trayClearedSignal);
        QSignalSpy refreshedSpy(w.get(), &MainWindow::trayRefreshSignal);
        // The names match those in transitions_data(). A name without a branch here does nothing,
        // so a new event has to be added in both places.
        for (const QString &e : events) {
            if (e == "msg")
                w->onNewMessageSignalReceived(message());
            else if (e == "silencedGroup")
                w->onNewMessageSignalReceived(message("77"));
            else if (e == "group")
                w->onNewMessageSignalReceived(message("78"));
            else if (e == "missed")
                w->onNewCallSignalReceived();
            else if (e == "callsRead")
                w->changeTrayStateToIdleForCall();
            else if (e == "msgsRead")
                w->changeTrayStateToIdleForMessage();
            else if (e == "popup")
                w->changeTrayStateToIdleForAllParam(true, 3, 1);
            else if (e == "popupCleared")
                w->clearTraySignal();
            else if (e == "history")
                w->pushButtonHistoryActivated();
            else if (e == "recents")
                w->findChild<QPushButton *>(QStringLiteral("pushButtonHistory"))->click();
            else if (e == "ring")
                w->readCall(call(NewCall_ST));
            else if (e == "noteClicked")
                w->onReactToMessageBoxClickedNewCall();
        }
        QCOMPARE(int(w->trayController()->state()), state);
        QCOMPARE(w->trayController()->blinkTimer()->isActive(), blinking);
        QCOMPARE(clearedSpy.count(), cleared);
        QCOMPARE(refreshedSpy.count(), refreshed);
        // The period is written as a number here, which pins its value; the later tests compare
        // with TrayController::blinkMs.
        if (blinking)
            QCOMPARE(w->trayController()->blinkTimer()->interval(), 500);
    }

    // the pictures each blink step shows, and the pop-up's picture codes
    void blinkPictures_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QList<int>>("codes");
        // One code belongs to each step: 1 with the envelope, 2 with the missed call, 0 with the
        // rest picture.
        QTest::newRow("message: envelope and rest") << QStringList{"msg"} << QStringList{kMail, kGreen, kMail, kGreen}
                                                    << QList<int>{1, 0, 1, 0};
        QTest::newRow("call: missed call and rest") << QStringList{"missed"} << QStringList{kMissed, kGreen, kMissed}
                                                    << QList<int>{2, 0, 2};
        QTest::newRow("both: envelope and missed call")
            << QStringList{"msg", "missed"} << QStringList{kMail, kMissed, kMail, kMissed} << QList<int>{1, 2, 1, 2};
        // The ringing phones replace each other in the tray without any picture code, hence the
        // empty list although three steps are taken.
        QTest::newRow("ringing: the two phones") << QStringList{"ring"} << QStringList{kRing1, kRing2, kRing1}
                                                 << QList<int>{};
    }

    void blinkPictures()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, pictures);
        QFETCH(QList<int>, codes);
        MainWindowFixture::User user;
        // Written in all rows: the missed-call events need it to reach a pending state, and it may
        // put the red dot on the rest picture. That is why the expected rest is read from the
        // window and not from a fixed file.
        unreadMissedCall(user);
        auto w = window();
        w->changeIconConnected();
        // the rest picture with the red dot is the connected one with unread Recents: compare the
        // rest picture of the window itself
        w->trayController()->blinkTimer()->stop();
        for (const QString &e : events) {
            if (e == "msg")
                w->onNewMessageSignalReceived(message());
            else if (e == "missed")
                w->onNewCallSignalReceived();
            else if (e == "ring")
                w->readCall(call(NewCall_ST));
        }
        // The events above started the timer again, so it is stopped a second time. A step of its
        // own between the manual ones would shift the alternation by one picture.
        w->trayController()->blinkTimer()->stop(); // steps are driven by hand
        // Counts from here, so the codes seen belong to the manual steps alone.
        QSignalSpy code(w.get(), &MainWindow::trayChangeIcoSignal);
        const QImage rest = picture(w->trayController()->restIcon());
        // For the row "message" the steps give: i = 0 envelope with code 1, i = 1 rest with code 0
        // and no overlay, then the same two again. The order matters, as the first step after an
        // event must show the attention picture and not the rest.
        for (int i = 0; i < pictures.size(); ++i) {
            w->changeTrayIcon();
            const QImage shown = picture(w->trayController()->mainIcon()->icon());
            if (pictures[i] == QLatin1String(kGreen)) {
                QVERIFY2(shown == rest, qPrintable(QString::number(i)));
                QVERIFY2(w->taskbar()->overlayIcon().isNull(), "the overlay is empty while the rest picture shows");
            } else {
                QVERIFY2(shown == picture(QIcon(pictures[i])), qPrintable(QString::number(i) + " " + pictures[i]));
                // The task bar's overlay carries the same picture as the tray during an attention
                // step.
                QVERIFY(shows(w->taskbar()->overlayIcon(), qPrintable(pictures[i])));
            }
        }
        // Each recorded emission is a list of arguments; the code is the first of them.
        QList<int> seen;
        for (const auto &args : code)
            seen << args.first().toInt();
        QCOMPARE(seen, codes);
    }

    // the blink ends at the first step that finds nothing pending with the rest picture showing;
    // a ringing call keeps it going until a call event with another state
    void blinkEnds()
    {
        MainWindowFixture::User user;
        auto w = window();
        w->readCall(call(NewCall_ST));
        // Restarted and not just stopped, unlike in the other tests: whether the timer is still
        // active after the manual steps is the very thing checked below.
        w->trayController()->blinkTimer()->stop();
        w->trayController()->blinkTimer()->start();
        // Two steps make a full round of the two phones, so neither half of the blink ends it
        // while the call rings.
        w->changeTrayIcon();
        w->changeTrayIcon();
        QVERIFY(w->trayController()->blinkTimer()->isActive());
        // The new state ends the ringing but does not stop the timer; that is left to the next
        // step, taken by hand below.
        w->readCall(call(Connect_ST));
        QVERIFY(!w->trayController()->isCallRinging());
        // From here one step is expected to do everything: stop the timer, send code 0 once and
        // bring back the rest picture.
        QSignalSpy code(w.get(), &MainWindow::trayChangeIcoSignal);
        w->changeTrayIcon();
        QVERIFY(!w->trayController()->blinkTimer()->isActive());
        QCOMPARE(code.count(), 1);
        QCOMPARE(code.first().first().toInt(), 0);
        QCOMPARE(picture(w->trayController()->mainIcon()->icon()), picture(w->trayController()->restIcon()));
        QCOMPARE(picture(w->windowIcon()), picture(w->trayController()->restIcon()));

        // a missed call already read elsewhere: the timer starts, the next step stops it
        w->onNewCallSignalReceived();
        QVERIFY(w->trayController()->blinkTimer()->isActive());
        // This time the real timer takes the step, so the test waits for it; the limit leaves room
        // for several periods of the blink.
        QTRY_VERIFY_WITH_TIMEOUT(!w->trayController()->blinkTimer()->isActive(), 3000);
        QCOMPARE(w->trayController()->state(), MainWindow::IDLE);
    }

    // the window icon keeps the rest picture while the tray blinks
    void windowIconKeepsRestWhileBlinking()
    {
        MainWindowFixture::User user;
        auto w = window();
        w->changeIconConnected();
        // Taken after the connection picture is set and before the message, so it is the picture
        // the window icon has to keep.
        const QImage rest = picture(w->windowIcon());
        w->onNewMessageSignalReceived(message());
        w->trayController()->blinkTimer()->stop();
        w->changeTrayIcon();
        QVERIFY(shows(w->trayController()->mainIcon()->icon(), kMail));
        QCOMPARE(picture(w->windowIcon()), rest);
    }

    // a blink sets no icon of a hidden window; a window shown later carries the picture of the moment
    void hiddenWindowsIconsWaitUntilShown()
    {
        MainWindowFixture::User user;
        auto w = window();
        w->changeIconConnected();
        // The cache key tells whether another icon was set, even one that looks the same;
        // comparing pixels would miss that.
        const qint64 windowBefore = w->windowIcon().cacheKey();
        const qint64 panelBefore = w->userPanel()->windowIcon().cacheKey();
        w->onNewMessageSignalReceived(message());
        w->trayController()->blinkTimer()->stop();
        w->changeTrayIcon();
        QVERIFY(shows(w->trayController()->mainIcon()->icon(), kMail));
        QCOMPARE(w->windowIcon().cacheKey(), windowBefore);
        QCOMPARE(w->userPanel()->windowIcon().cacheKey(), panelBefore);
        w->show();
        // The two windows differ on purpose: the user panel's icon follows the blink and gets the
        // envelope of the current step, while the main window's icon gets the rest picture.
        QVERIFY(shows(w->userPanel()->windowIcon(), kMail));
        QCOMPARE(picture(w->windowIcon()), picture(w->trayController()->restIcon()));
        // shown, the windows follow each step
        w->changeTrayIcon();
        QCOMPARE(picture(w->userPanel()->windowIcon()), picture(w->trayController()->restIcon()));
    }

    // The user looks at the window: the blink stops and the attention picture stays still, looked
    // at as seldom as the reminder sound's period allows (at most a minute apart), once a minute
    // without one, in the wake of the thread's minute tick; a new message then does not blink,
    // reading brings the rest picture back at once, and away from the window a new message blinks
    // again.
    void blinkRestsWhileTheWindowIsLookedAt_data()
    {
        QTest::addColumn<int>("reminderMs");
        QTest::addColumn<int>("restInterval");
        // A period of 0 means no reminder sound; the expected value is then an upper limit, as the
        // timer is fitted to the minute tick and may run shorter.
        QTest::newRow("no reminder sound") << 0 << TrayController::quietRestMs;
        QTest::newRow("a reminder every minute") << 60000 << 60000;
        QTest::newRow("every 5 minutes") << 300000 << 60000;
        // The expected step divides the reminder period evenly and is no longer than a minute:
        // 90000 ms gives two steps of 45000, and 300000 ms in the row above gives five of 60000.
        QTest::newRow("every 90 s") << 90000 << 45000;
        QTest::newRow("every 3 s") << 3000 << TrayController::restMs;
    }
    void blinkRestsWhileTheWindowIsLookedAt()
    {
        QFETCH(int, reminderMs);
        QFETCH(int, restInterval);
        MainWindowFixture::User user;
        // The setting is shared by the whole process and cleanup() does not touch it. The scope
        // guard puts the old value back on any return, also when a check fails halfway.
        const int reminderBefore = AppGlobals::periodicReminder();
        AppGlobals::setPeriodicReminder(reminderMs);
        const auto restore = qScopeGuard([reminderBefore] { AppGlobals::setPeriodicReminder(reminderBefore); });
        auto w = window();
        w->changeIconConnected();
        QSignalSpy code(w.get(), &MainWindow::trayChangeIcoSignal);
        w->onNewMessageSignalReceived(message());
        // The window is still hidden at this point, so the message blinks at the normal pace; the
        // rest can begin only after it is shown and active.
        QCOMPARE(w->trayController()->blinkTimer()->interval(), TrayController::blinkMs);
        w->show();
        w->activateWindow();
        QVERIFY(NtTry::active(w.get()));
        QTimer *steps = w->trayController()->blinkTimer();
        // Tells whether the timer has gone over to the resting pace. The form is chosen by the
        // expected value: an interval other than quietRestMs must match exactly on a coarse timer,
        // while quietRestMs asks for a timer that ends together with the minute tick.
        const auto resting = [&] {
            if (restInterval != TrayController::quietRestMs)
                return steps->interval() == restInterval && steps->timerType() == Qt::CoarseTimer;
            // a timer of whole seconds that runs out with the tick (a second apart at most)
            return steps->timerType() == Qt::VeryCoarseTimer
                   && qAbs(steps->remainingTime() - MinuteTick::ofThisThread()->msToNext()) <= 1000
                   && steps->interval() <= restInterval;
        };
        QTRY_VERIFY_WITH_TIMEOUT(resting(), 10000);
        QVERIFY(steps->isActive());
        QVERIFY(shows(w->trayController()->mainIcon()->icon(), kMail));
        // the pop-up's icon, which alternates between the last two pictures, rests on it too
        QVERIFY(code.count() >= 2);
        // A running blink would end in 1, 0 or 0, 1. Two equal codes at the end show that the
        // alternation has stopped on the envelope.
        QCOMPARE(code.at(code.count() - 2).first().toInt(), 1);
        QCOMPARE(code.last().first().toInt(), 1);
        QCOMPARE(w->trayController()->state(), MainWindow::NEWMESSAGE);

        // Emptied so that the second message can be shown to send no code at all while the window
        // is looked at.
        code.clear();
        w->onNewMessageSignalReceived(message());
        QVERIFY(resting());
        QCOMPARE(code.count(), 0);

        // read: the next step, soon, ends it with the rest picture
        w->changeTrayStateToIdleForMessage();
        // The limit is far below the resting interval of the rows with 45 or 60 seconds, so
        // waiting out that interval would fail: reading has to bring the next step forward.
        QTRY_VERIFY_WITH_TIMEOUT(!w->trayController()->blinkTimer()->isActive(), 3000);
        QCOMPARE(picture(w->trayController()->mainIcon()->icon()), picture(w->trayController()->restIcon()));
        QCOMPARE(code.last().first().toInt(), 0);

        // the window's own hide button
        auto *hide = w->findChild<QPushButton *>(QStringLiteral("pushButtonHide"));
        // A simulated click has an effect only on a visible, enabled button, so this is checked
        // first and a failure points to the right cause.
        QVERIFY(hide && hide->isVisible() && hide->isEnabled());
        QTest::mouseClick(hide, Qt::LeftButton);
        QTRY_VERIFY(!w->isVisible());
        w->onNewMessageSignalReceived(message());
        QCOMPARE(w->trayController()->blinkTimer()->interval(), TrayController::blinkMs);
        // Here the timer runs freely: seeing first the envelope and then the rest picture proves
        // that it alternates again and does not stay on one of them.
        QTRY_VERIFY_WITH_TIMEOUT(shows(w->trayController()->mainIcon()->icon(), kMail), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(picture(w->trayController()->mainIcon()->icon()),
                                  picture(w->trayController()->restIcon()), 3000);
    }

    void consoleModeChangesNoIcon()
    {
        MainWindowFixture::User user;
        auto w = window();
        // Set after the window is made, so the picture to be kept is the one from before any
        // connection. The calls below change the icon in the other tests; in console mode they
        // must not.
        AppGlobals::setConsoleMode(true);
        const QImage before = picture(w->trayController()->mainIcon()->icon());
        w->onNewMessageSignalReceived(message());
        w->trayController()->blinkTimer()->stop();
        w->changeTrayIcon();
        w->changeIconConnected();
        w->changeIconBRB(true);
        QCOMPARE(picture(w->trayController()->mainIcon()->icon()), before);
    }

    void restPictures_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("unread");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("tip");
        QTest::newRow("connected") << false << false << kGreen << "";
        QTest::newRow("connected, unread") << false << true << kGreenDot << "\nYou have new things to view.";
        QTest::newRow("out of order") << true << false << kGrey << "Damaged\n";
        // The prefix ends with a line break and the note begins with one, so both together leave
        // an empty line between "Damaged" and the note.
        QTest::newRow("out of order, unread") << true << true << kGreyDot << "Damaged\n\nYou have new things to view.";
    }

    // the link's pictures, the user's phone out of order, unread Recents; "be right back"
    void restPictures()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, unread);
        QFETCH(QString, rest);
        QFETCH(QString, tip);
        MainWindowFixture::User user;
        if (unread)
            unreadMissedCall(user);
        // The status item below is taken for the user's own phone because its id equals this user
        // id; it has to be set before the item is read.
        UserInfo::setUserId(QStringLiteral("7001"));
        auto w = window();
        // Before the link is up the tray shows a picture of its own, neither the green nor the
        // grey phone.
        QVERIFY(shows(w->trayController()->mainIcon()->icon(), ":/Icons/32x32/PNG/32x32-14.png"));
        w->changeIconConnected();
        QVERIFY(w->trayController()->isConnected());
        if (damaged) {
            auto own = QSharedPointer<StatusItem>::create();
            own->id = QStringLiteral("7001");
            own->state = QStringLiteral("OUTOFORDER");
            w->readStatusItem(own);
        }
        // Loads Recents, from which the controller learns whether anything is unread; the picture
        // and the tool tip are checked only after this.
        w->setupHistoryModel();
        QCOMPARE(w->trayController()->hasUnreadInRecents(), unread);
        QVERIFY(shows(w->trayController()->mainIcon()->icon(), qPrintable(rest)));
        // the hidden window takes its picture when it shows
        QVERIFY(!shows(w->windowIcon(), qPrintable(rest)));
        w->show();
        QVERIFY(shows(w->windowIcon(), qPrintable(rest)));
        // Unread entries in Recents add the red dot but are no pending attention, so the overlay
        // stays empty even in the unread rows.
        QVERIFY(w->taskbar()->overlayIcon().isNull());
        // no own row in this book: the tool tip is the prefix and the note alone
        QCOMPARE(w->trayController()->ownToolTipText(), QString());
        QCOMPARE(w->trayController()->mainIcon()->toolTip(), tip);

        // be right back: yellow phone, grey when out of order
        w->changeIconBRB(true);
        // Out of order outranks "be right back", and unread only picks the variant with the dot.
        // With damaged false and unread true the result is the yellow phone with the red dot; with
        // damaged true the yellow phone is not used.
        const char *brb = damaged ? (unread ? kGreyDot : kGrey)
                                  : (unread ? ":/Icons/dialquin/contact/yellowPhone_redDot.png"
                                            : ":/Icons/dialquin/contact/yellowPhone.png");
        QVERIFY(shows(w->trayController()->mainIcon()->icon(), brb));
        w->changeIconBRB(false);
        QVERIFY(shows(w->trayController()->mainIcon()->icon(), qPrintable(rest)));

        // the link lost: grey, and nothing refreshes the tool tips until it is back
        w->changeIconDisconected();
        QVERIFY(!w->trayController()->isConnected());
        // Grey without the dot in all four rows, also in those with unread entries.
        QVERIFY(shows(w->trayController()->mainIcon()->icon(), kGrey));
        // The same call brought back the rest picture a moment ago; without the link it must leave
        // the grey one.
        w->changeIconBRB(false);
        QVERIFY(shows(w->trayController()->mainIcon()->icon(), kGrey));
        w->changeIconWDOKReceived();
        QVERIFY(w->trayController()->isConnected());
        // The user id is set through a static call and outlives the window, so it is emptied for
        // the rows and tests that follow.
        UserInfo::setUserId(QString());
    }

    void callCentreIcon_data()
    {
        QTest::addColumn<bool>("unread");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tipEnd");
        const QString none = QStringLiteral("\nNo calls in CC.");
        const QString some = QStringLiteral("\nYou have new calls in CC.");
        QTest::newRow("nobody logged in") << false << false << false << ":/Icons/cc/headphones_grey_32x32.png" << none;
        QTest::newRow("logged in") << false << true << false << ":/Icons/cc/headphones_green_32x32.png" << none;
        // Paused outranks logged in: yellow is expected here with both flags set, and in the last
        // row with paused alone.
        QTest::newRow("paused") << false << true << true << ":/Icons/cc/headphones_yellow_32x32.png" << none;
        QTest::newRow("unread, nobody") << true << false << false << ":/Icons/cc/headphones_grey_redpoint_32x32.png" << some;
        QTest::newRow("unread, logged") << true << true << false << ":/Icons/cc/headphones_green_redpoint_32x32.png" << some;
        QTest::newRow("unread, paused") << true << false << true << ":/Icons/cc/headphones_yellow_redpoint_32x32.png" << some;
    }

    void callCentreIcon()
    {
        QFETCH(bool, unread);
        QFETCH(bool, logged);
        QFETCH(bool, paused);
        QFETCH(QString, icon);
        QFETCH(QString, tipEnd);
        MainWindowFixture::User user;
        auto w = window();
        w->changeIconConnected();
        // With the call-centre view off, a state report must not bring the icon up. After the view
        // is switched on the report is sent again, before the icon is expected to be visible.
        w->onRefreshCcState(logged, paused);
        QVERIFY(!w->trayController()->callCentreIcon()->isVisible());
        AppGlobals::setCallCentreView(true);
        w->onRefreshCcState(logged, paused);
        w->onRefreshCcUnread(unread);
        QVERIFY(w->trayController()->callCentreIcon()->isVisible());
        QVERIFY(shows(w->trayController()->callCentreIcon()->icon(), qPrintable(icon)));
        const QString tip = w->trayController()->callCentreIcon()->toolTip();
        // Only the end is compared; what stands before it in the tool tip is left open.
        QVERIFY2(tip.endsWith(tipEnd), qPrintable(tip));
        w->hideTrayIcons();
        QVERIFY(!w->trayController()->callCentreIcon()->isVisible());
        QVERIFY(!w->trayController()->mainIcon()->isVisible());
    }

    // contacts, recents, settings, about, quit; the camera view first while cameras are available
    void trayMenu()
    {
        MainWindowFixture::User user;
        auto w = window();
        // Reads the menu anew on each call and writes "-" for a separator, so that one list
        // comparison covers texts, order and separators.
        const auto texts = [&w] {
            QStringList t;
            for (QAction *a : w->trayController()->menu()->actions())
                t << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return t;
        };
        const QStringList plain{"&Contacts", "&Recents", "-", "&Settings", "-", "&About Nimbletalker", "&Quit"};
        QCOMPARE(w->trayController()->mainIcon()->contextMenu(), w->trayController()->menu());
        QCOMPARE(texts(), plain);
        // Called twice on purpose: the second call must not add a second camera entry, and a
        // single false takes it away again.
        w->trayController()->setCameraViewAvailable(true);
        w->trayController()->setCameraViewAvailable(true);
        QCOMPARE(texts(), QStringList{"Camera &view"} + plain);
        w->trayController()->setCameraViewAvailable(false);
        QCOMPARE(texts(), plain);
        QSignalSpy about(w.get(), &MainWindow::showAboutAppDialog);
        // Separators count as actions too: 0 Contacts, 1 Recents, 2 separator, 3 Settings, 4
        // separator, 5 About. The positions hold because the camera entry, which would move them
        // by one, has just been removed.
        w->trayController()->menu()->actions().at(5)->trigger();
        QCOMPARE(about.count(), 1);
        w->trayController()->menu()->actions().at(0)->trigger();
        QVERIFY(!w->isRecentsActive());
        w->trayController()->menu()->actions().at(1)->trigger();
        QVERIFY(w->isRecentsActive());
    }

    // a click brings the window and the list it showed; a double click hides it and the call window
    void iconClicks()
    {
        MainWindowFixture::User user;
        auto w = window();
        // Chooses CONTACTS first, so the click on the icon has a list other than Recents to bring
        // back; tab number 2 is checked below.
        w->findChild<QPushButton *>(QStringLiteral("pushButtonBook"))->click();
        w->onNewMessageSignalReceived(message());
        QSignalSpy reset(w.get(), &MainWindow::resetMessageBoxWindow);
        QSignalSpy callShown(w.get(), &MainWindow::showCallWidget);
        QSignalSpy callHidden(w.get(), &MainWindow::hideCallWidget);
        QSignalSpy cleared(w.get(), &MainWindow::trayClearedSignal);
        // There is no tray to click in, so the icon's own signal is emitted as a tray would cause
        // it.
        emit w->trayController()->mainIcon()->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(reset.count(), 1);
        // the tab switch that follows shows the call window too
        QVERIFY(callShown.count() >= 1);
        // The number of these signals is not fixed, so it is remembered here and compared after
        // the double click, which must not add to it.
        const int shownBefore = callShown.count();
        QVERIFY(cleared.count() >= 1);
        QCOMPARE(w->trayController()->state(), MainWindow::IDLE);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isRecentsActive());
        QCOMPARE(w->currentTabNumber(), 2);

        emit w->trayController()->mainIcon()->activated(QSystemTrayIcon::DoubleClick);
        QCOMPARE(callHidden.count(), 1);
        // Still the one from the first click: a double click does not reset the pop-up.
        QCOMPARE(reset.count(), 1);
        // to the tray it goes, and stays: no tab switch brings it or the call window back
        QVERIFY(!w->isVisible());
        QCOMPARE(callShown.count(), shownBefore);

        // the call-centre icon only brings the window: the pop-up stays
        emit w->trayController()->callCentreIcon()->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(reset.count(), 1);
        QVERIFY(w->isVisible());
    }
};

// Makes the QApplication that widgets need and runs the private slots as tests, each with its
// _data() function where there is one. The .moc include after it is required because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindowTray)
#include "tst_mainwindowtray.moc"
