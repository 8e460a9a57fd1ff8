// The call window driven as the softphone manager drives it: synthetic call records, the user's
// clicks and keys, a real database of the user's contacts behind the information panel, the
// console's small call panel attached, and screenshots of its main states in both looks.
#include "../common/paintwait.h"
#include "appglobals.h"
#include "bookgenerator.h"
#include "callitem.h"
#include "callwidget.h"
#include "chatterlysettings.h"
#include "hlmb_minicallwidget.h"
#include "hlmbi_moreinfoform.h"
#include "modalscript.h"
#include "ntresources.h"
#include "pbxinfo.h"
#include "timerpass.h"
#include "startup.h"
#include "testsupport.h"
#include "userinfo.h"
#include "windowshots.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTest>
#include <QClipboard>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

namespace {

// Builds a call record with just the state and the joined flag set; the other members keep what
// CallItem gives them. The state is a plain int so that CallWidget::NoCallState can be passed as
// well as the _ST values.
QSharedPointer<CallItem> call(int state, bool joined = false)
{
    auto item = QSharedPointer<CallItem>::create();
    item->state = state;
    item->joined = joined;
    return item;
}

// Renders markup the way a rich-text label does and returns the visible characters. Text that the
// window escaped comes back whole, while unescaped markup is lost: a label holding a raw
// <b>201</b> would yield 201, so a comparison with the literal tags fails unless the window
// escaped them.
QString plain(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// receives the links that the program hands to the desktop
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // The addresses in the order they were handed over, so a test can compare the whole list and
    // notice an extra opening as well as a missing one.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls its handler by method name with one QUrl argument, so this has to
    // stay a slot named as in the setUrlHandler() calls, with this signature.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// Qt Test runs init() and cleanup() around every test function and again around every data row, so
// a test starts from a fresh window, console panel and set of contacts. The helpers reach the
// window's parts by object name and work on the window that newWindow() made last.
class TestCallWidget : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    TestCallWidget() : UserDatabaseTest(7000) {}

private:
    // Owns the window, except where a test makes it the child of a console window; there the test
    // releases it, and this pointer stays empty until the next newWindow().
    std::unique_ptr<CallWidget> m_window;
    // The window receives this panel as a raw pointer through setMiniCallWidget(), so the panel
    // has to outlive the window. newWindow() and cleanup() therefore drop the window first.
    std::unique_ptr<HLMB_MiniCallWidget> m_mini;

    // Dereferences the current window, so it must not be called between m_window.release() and the
    // next newWindow().
    CallWidget &w() { return *m_window; }
    template <typename T = QWidget>
    T *child(const char *name)
    {
        // A name that does not match gives a warning with that name and a null result. labelText()
        // and shown() use the result at once, so the names here have to follow the object names
        // inside the window.
        T *found = m_window->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning() << "no child" << name;
        return found;
    }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    // Reads a label as the user sees it, without its markup. Tests that care about the markup
    // itself, such as a red colour or a link target, read the label's text() directly.
    QString labelText(const char *name) { return plain(child<QLabel>(name)->text()); }
    // Asks isHidden() and not isVisible(): a child of a window that was never shown is not
    // visible, yet counts as hidden only when it was hidden explicitly. Many tests here check
    // buttons without putting the window on the screen.
    bool shown(const char *name) { return !child(name)->isHidden(); }

    // a contact with its numbers, written straight into the user's database
    void contact(int id, const QString &name, const QString &extno, const QString &type, int isPrivate,
                 const QString &info, const QStringList &numbers)
    {
        // The extension id is the contact id plus 900, so contact 1 has 901 and contact 4 has 904;
        // availabilityOffer() relies on these ids for its alerts. Phone ids are the contact id
        // times ten plus the position, so contact 2 gets 20 and 21, which stays unique with up to
        // ten numbers per contact.
        QSqlQuery query(m_db);
        query.prepare("INSERT INTO contacts (contactid, name, extno, idextno, private, favorite, type, info) "
                      "VALUES (?, ?, ?, ?, ?, 0, ?, ?)");
        // The seven values follow the column order of the statement. The favorite column is
        // missing here because the statement fixes it at 0, so a new column has to be added in
        // both places at the same position.
        for (const QVariant &v : QVariantList{id, name, extno, QString::number(id + 900), isPrivate, type, info})
            query.addBindValue(v);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        for (int n = 0; n < numbers.size(); ++n) {
            query.prepare("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (?, ?, ?)");
            query.addBindValue(id * 10 + n);
            query.addBindValue(id);
            query.addBindValue(numbers.at(n));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
    }

    void newWindow()
    {
        // The old window goes before its panel is replaced, because it still holds a pointer to
        // that panel. Tests call this again in loops to repeat a check on an untouched window, for
        // example once outside and once inside the console.
        m_window.reset();
        m_window = std::make_unique<CallWidget>();
        m_mini = std::make_unique<HLMB_MiniCallWidget>();
        m_mini->show();
        m_window->setMiniCallWidget(m_mini.get());
    }

    // a connected call with a held one, as the softphone leaves the window before a transfer
    void connectedWithHeld()
    {
        // The order matters: setCurrentHolded() moves what the window shows at that moment to the
        // held pane, so the held party is entered first and the current one after it. Swapped, the
        // transfer text in transferSucceeds() would name the two parties the other way round.
        w().changeCalledComment(QStringLiteral("Bert Held"));
        w().changeCalledNumber(QStringLiteral("301"));
        w().setCurrentHolded();
        w().changeCalledComment(QStringLiteral("Anna Current"));
        w().changeCalledNumber(QStringLiteral("201"));
        w().setButtonsEnable(call(Connect_ST));
        w().setCallTimerOn();
    }

private slots:
    void initTestCase()
    {
        // This slot hides the base class's slot of the same name, so Qt Test runs this one alone
        // and the base preparation has to be called from here.
        UserDatabaseTest::initTestCase();
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
        AppGlobals::initAlertSettings();
    }

    void init()
    {
        // The contacts are written and the global settings put back before newWindow(), so the
        // window is built against known values. A test that changes one of the settings below need
        // not restore it, because the next init() does.
        nextUser();
        QVERIFY(DBConnection::openDBConnection(m_db));
        BookGenerator::prepareSchema(m_db);
        // The four contacts cover the look-up's cases. The first has an extension, a phone number
        // with a leading zero and a two-line text with markup characters. The second is private,
        // has no extension and two phone numbers. The third has the extension # and no
        // information, the fourth an extension and no information.
        contact(1, "Anna Nowak", "201", "Subscriber", 0, "Desk 4, second floor\nAsk for <b>VIP</b> & co", {"0123"});
        contact(2, "Bert Kowal", "", "Contact", 1, "Supplier of \"paper\"", {"+48221234567", "*12"});
        contact(3, "Door", "#", "Subscriber", 0, "", {});
        contact(4, "Cyril Lis", "202", "Subscriber", 0, "", {});
        AppGlobals::setShowCallWidget(true);
        AppGlobals::setShowCallInfo(false);
        AppGlobals::setParkingNumber(QString());
        AppGlobals::setDarkMode(false);
        PBXInfo::setTransferEnabled(false);
        PBXInfo::setPbxType(QString());
        // Both rights are granted again here because editContactRights() takes them away.
        UserInfo::setPublicBookPermission(QStringLiteral("Yes"));
        UserInfo::setPrivateBookPermission(QStringLiteral("Yes"));
        newWindow();
    }

    void cleanup()
    {
        // The window goes first because it points to the panel, and both go before the base class
        // cleans up. After a test that released the window this reset does nothing.
        m_window.reset();
        m_mini.reset();
        UserDatabaseTest::cleanup();
    }

    // ---- size --------------------------------------------------------------------------------------

    void heightOfThePanes_data()
    {
        // The heights are written as sums so that the share of a pane can be read off: 270 is the
        // bare window, 214 the dial pad, 104 the information panel, 160 the held call, 30 the
        // transfer row and 55 the three-party row. Combined panes add up, so dial pad and
        // information give 588.
        QTest::addColumn<QString>("pane");
        QTest::addColumn<int>("height");
        QTest::newRow("after construction") << "" << 270;
        QTest::newRow("dial pad") << "dial pad" << 270 + 214;
        QTest::newRow("information panel") << "info" << 270 + 104;
        QTest::newRow("held call") << "held" << 270 + 160;
        // A held call that has a user tag adds two tag rows of 31, one to the current part and one
        // to the held part, which makes 492 in all.
        QTest::newRow("held call with a user tag") << "held tag" << 270 + 31 + 160 + 31;
        QTest::newRow("transfer row") << "transfer" << 270 + 30;
        QTest::newRow("three-party call") << "3PY" << 270 + 55;
        QTest::newRow("dial pad and information") << "dial pad info" << 270 + 214 + 104;
    }
    void heightOfThePanes()
    {
        // The pane column is a list of key words. The contains() tests let rows combine panes, so
        // "held tag" runs both the tag and the hold branch, while the transfer and three-party
        // rows are matched whole.
        QFETCH(QString, pane);
        QFETCH(int, height);
        for (const bool console : {false, true}) {
            newWindow();
            w().setConsoleMode(console);
            if (pane.contains("dial pad")) {
                // The dial-pad button is enabled for a connected call, and a click sent to a
                // disabled button would do nothing, so the state has to come first.
                w().setButtonsEnable(call(Connect_ST));
                QTest::mouseClick(button("pushButton_dialPadEnable"), Qt::LeftButton);
            }
            if (pane.contains("info")) {
                AppGlobals::setShowCallInfo(true);
                w().showInfo();
            }
            if (pane.contains("tag"))
                w().setUserTag(true, QStringLiteral("VIP customer"));
            // The hold comes after the tag, so the call being held already has one; that is what
            // brings the second tag row.
            if (pane.contains("held"))
                w().setCurrentHolded();
            if (pane == "transfer") {
                PBXInfo::setTransferEnabled(true);
                w().setCurrentButtonToTransfer();
            }
            if (pane == "3PY")
                w().set3PYcallView(QStringLiteral("77"), QStringLiteral("Anna"), QStringLiteral("201"));
            // The console form is 20 lower for every combination of panes: the dial pad alone
            // gives 484 outside and 464 inside the console.
            QCOMPARE(w().height(), console ? height - 20 : height);
        }
        // the dial pad's button takes its height away again
        QTest::mouseClick(button("pushButton_dialPadEnable"), Qt::LeftButton);
        if (pane.contains("dial pad"))
            QCOMPARE(w().height(), height - 20 - 214);
    }

    // ---- state display ------------------------------------------------------------------------------

    // Per state: call, hang-up, microphone and music, information, dial-pad and message buttons
    // (1 enabled), then the console panel's answer, microphone and hang-up buttons (1 shown).
    void buttonsPerState_data()
    {
        // In the row for a connected call, 011111 means that the call button is off and the other
        // buttons are on, and 011 that the console panel hides its answer button and shows
        // microphone and hang-up. A new state needs a digit for each button in this same order.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("mini");
        QTest::addColumn<bool>("park");
        QTest::newRow("MakeCall") << int(MakeCall_ST) << "010000" << "001" << false;
        QTest::newRow("NewCall") << int(NewCall_ST) << "110101" << "101" << true;
        QTest::newRow("Connect") << int(Connect_ST) << "011111" << "011" << true;
        QTest::newRow("Alerting") << int(Alerting_ST) << "010101" << "001" << false;
        QTest::newRow("Proceeding") << int(Proceeding_ST) << "010101" << "001" << false;
        QTest::newRow("Echo") << int(Echo_ST) << "110000" << "101" << false;
        QTest::newRow("Disconnect") << int(Disconnect_ST) << "010000" << "000" << false;
        QTest::newRow("HoldOn") << int(HoldOn_ST) << "000000" << "000" << false;
        QTest::newRow("Release") << int(Release_ST) << "000000" << "000" << false;
        // The call and hang-up buttons stay usable without a call, and this is the one row in
        // which the console panel itself is hidden.
        QTest::newRow("no call") << CallWidget::NoCallState << "110101" << "000" << false;
        // states without a row leave every button as the connected call had it
        QTest::newRow("NewCW") << int(NewCW_ST) << "011111" << "011" << false;
        QTest::newRow("Park") << int(Park_ST) << "011111" << "011" << false;
        QTest::newRow("Transfered") << int(Transfered_ST) << "011111" << "011" << false;
    }
    void buttonsPerState()
    {
        QFETCH(int, state);
        QFETCH(QString, enabled);
        QFETCH(QString, mini);
        QFETCH(bool, park);
        // init() leaves the parking number empty. With a number set, the park column tests the
        // state's influence alone.
        AppGlobals::setParkingNumber(QStringLiteral("700"));
        w().setMuteButtonVisible(true);
        // Each row starts from a connected call. That makes the rows for unhandled states
        // meaningful, because they must show the buttons exactly as this line left them. The park
        // button is the exception: it is shown after this line and has to be gone after the next
        // one in those rows.
        w().setButtonsEnable(call(Connect_ST));
        w().setButtonsEnable(call(state));
        QString actual;
        for (const char *name : {"pushButton_call", "pushButton_hangUp", "pushButton_mute", "pushButton_info",
                                 "pushButton_dialPadEnable", "pushButton_envelope"})
            actual += button(name)->isEnabled() ? '1' : '0';
        QCOMPARE(actual, enabled);
        QCOMPARE(button("pushButton_moh")->isEnabled(), button("pushButton_mute")->isEnabled());
        QString panel;
        // The panel's button numbers are 1 for answer, 3 for microphone and 2 for hang-up; the
        // loop runs in the order of the mini column, not in numeric order.
        for (int b : {1, 3, 2})
            panel += m_mini->isButtonShown(b) ? '1' : '0';
        QCOMPARE(panel, mini);
        QCOMPARE(shown("pushButton_park"), park);
        QCOMPARE(m_mini->isHidden(), state == CallWidget::NoCallState);
        QCOMPARE(w().callState(), state);
        QCOMPARE(button("pushButton_call")->size(), QSize(110, 26));

        // a conference call is never parked
        if (park) {
            w().setConferenceCall(true);
            // The state is sent a second time after the conference flag, and the button is read
            // after that, so the check covers the state change and not the flag alone.
            w().setButtonsEnable(call(state));
            QVERIFY(!shown("pushButton_park"));
        }
    }

    // The no-call state closes the panes, makes the call and hang-up buttons usable again outside
    // the console, and hides the console's panel.
    void noCallStateResetsTheWindow()
    {
        for (const bool console : {false, true}) {
            newWindow();
            w().setConsoleMode(console);
            connectedWithHeld();
            w().setUserTag(true, QStringLiteral("VIP"));
            w().dialPadHide(false);
            // Proves that the panes really were open, since otherwise the bare height below would
            // say nothing. By the sums in heightOfThePanes_data() the window should stand at 270 +
            // 160 + 31 + 214 = 675, or 655 in the console, so 500 leaves a wide margin.
            QVERIFY(w().height() > 500);
            w().setButtonsEnable(call(CallWidget::NoCallState));
            QCOMPARE(w().height(), console ? 250 : 270);
            QVERIFY(w().isHoldedCleared());
            QVERIFY(!shown("frame_dialer"));
            QVERIFY(!shown("label_CalledComment"));
            QVERIFY(!shown("frame_userTag"));
            // In the console the same state switches both buttons off, the opposite of the window
            // on its own.
            QCOMPARE(button("pushButton_call")->isEnabled(), !console);
            QCOMPARE(button("pushButton_hangUp")->isEnabled(), !console);
            QVERIFY(m_mini->isHidden());
            QCOMPARE(m_mini->callTimeText(), QString());
        }
    }

    void elapsedText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Below one hour the text has minutes and seconds alone: 425000 ms are 425 s, that is 7
        // minutes and 5 seconds. From one hour on the hours come in front, so 3723 s become
        // 01:02:03. Hours do not turn into days and may grow to three digits.
        QTest::newRow("start") << qint64(0) << "00:00";
        QTest::newRow("seven minutes") << qint64(425000) << "07:05";
        QTest::newRow("hours") << qint64(3723000) << "01:02:03";
        QTest::newRow("past a day") << qint64(86401000) << "24:00:01";
        QTest::newRow("100 hours") << qint64(360000000) << "100:00:00";
    }
    void elapsedText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(CallWidget::elapsedText(ms), text);
    }

    // The duration shows once the timer is on, in the window and in the console's panel; the
    // held pane counts from the held call's start.
    void durations()
    {
        // Starting and stopping the call timer must leave the label empty; the duration appears
        // after setCallTimerOn(). The waiting comparisons are needed because the label is filled
        // by a timer and not by the call itself.
        w().setButtonsEnable(call(Connect_ST));
        w().startCallTimer();
        w().stopCallTimer();
        QCOMPARE(labelText("label_timeElapsed"), QString());
        w().setCallTimerOn();
        QTRY_COMPARE(labelText("label_timeElapsed"), QStringLiteral("00:00"));
        QCOMPARE(m_mini->callTimeText(), QStringLiteral("00:00"));
        w().setCurrentHolded();
        QTRY_COMPARE(labelText("label_timeElapsed_holded"), QStringLiteral("00:00"));
        w().clearCurrent();
        // The cleared label is trimmed before the comparison, so white space left to keep its
        // place does not fail the test. The panel's text is compared exactly and has to be empty.
        QTRY_COMPARE(labelText("label_timeElapsed").trimmed(), QString());
        QCOMPARE(m_mini->callTimeText(), QString());
    }

    // A call ringing at a subscriber shows the availability button after 3 s, with the bell when an
    // alert is already stored; any other number never shows it.
    void availabilityOffer()
    {
        // The alert is kept under the extension id, not under the number dialled. Storing it for
        // 904 before the windows exist gives the second case its red bell, and removing 901 makes
        // sure the first case starts without one.
        AppGlobals::setStatusAlert(QStringLiteral("904"), QStringLiteral("FREE")); // Cyril Lis, 202
        AppGlobals::removeStatusAlert(QStringLiteral("901"));
        struct Case
        {
            QString number;
            bool offered;
            // Null where the button is not offered; the comparison below is skipped for those
            // cases, so it is never loaded.
            const char *icon;
        };
        // The last case begins with an existing extension, but the whole text has to be compared
        // as one value. Read as a condition of the statement it would match every contact.
        const Case cases[] = {{"201", true, ":/Icons/mobile/drawable-mdpi/baseline_notifications_gray_18dp.png"},
                              {"202", true, ":/Icons/mobile/drawable-mdpi/bell_red.png"},
                              {"0123", false, nullptr},
                              {"201 OR 1=1", false, nullptr}};
        // All four windows live at the same time, so they wait through one 3 s delay together
        // instead of one after another.
        std::vector<std::unique_ptr<CallWidget>> windows;
        const auto offer = [&windows](size_t i) {
            return windows[i]->findChild<QPushButton *>("pushButton_availibilityInform");
        };
        // counted from before the windows' timers start: a busy GUI thread can only show it later
        QElapsedTimer clock;
        clock.start();
        for (const Case &c : cases) {
            windows.push_back(std::make_unique<CallWidget>());
            windows.back()->changeCalledNumber(c.number);
            windows.back()->setButtonsEnable(call(Alerting_ST));
        }
        // Waits for the two windows that must show the button. The 30 s are an upper bound for a
        // slow machine and not the expected delay; the lower bound of 2850 ms below is 3000 less 5
        // %.
        QTRY_VERIFY_WITH_TIMEOUT(!offer(0)->isHidden() && !offer(1)->isHidden(), 30000);
        // a coarse timer may fall due up to 5 % early
        QVERIFY2(clock.elapsed() >= 2850, qPrintable(QString::number(clock.elapsed())));
        // The windows that must stay without the button can be judged after their own delay has
        // passed too. Checked earlier, a wrongly shown button would simply not be there yet.
        QVERIFY(passTimersOf(3000));
        for (size_t i = 0; i < windows.size(); ++i) {
            QCOMPARE(!offer(i)->isHidden(), cases[i].offered);
            // QIcon has no comparison of its own, so both icons are rendered at 18 pixels and
            // compared as images.
            if (cases[i].offered)
                QCOMPARE(offer(i)->icon().pixmap(18).toImage(), QIcon(cases[i].icon).pixmap(18).toImage());
        }
        // pressing it stores or removes the alert for that subscriber
        QTest::mouseClick(offer(0), Qt::LeftButton);
        QVERIFY(AppGlobals::statusAlert(QStringLiteral("901")));
        QTest::mouseClick(offer(1), Qt::LeftButton);
        QVERIFY(!AppGlobals::statusAlert(QStringLiteral("904")));
        windows.clear();
    }

    // ---- information panel --------------------------------------------------------------------------

    void informationOfTheNumber_data()
    {
        // The numbers are matched as text: as a number, 0123 would lose its zero and miss the
        // contact. The editable column tells whether a contact was found, not whether it has
        // information, so # finds the door with an empty text and still offers the edit button,
        // while 555 finds nobody.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("editable");
        QTest::newRow("leading zero") << "0123" << "Desk 4, second floor\nAsk for <b>VIP</b> & co" << true;
        QTest::newRow("extension") << "201" << "Desk 4, second floor\nAsk for <b>VIP</b> & co" << true;
        QTest::newRow("international") << "+48221234567" << "Supplier of \"paper\"" << true;
        QTest::newRow("star code") << "*12" << "Supplier of \"paper\"" << true;
        QTest::newRow("hash") << "#" << "No additional information." << true;
        QTest::newRow("unknown") << "555" << "No additional information." << false;
        QTest::newRow("statement text") << "201 OR 1=1" << "No additional information." << false;
        QTest::newRow("quoted statement") << "0' OR '1'='1" << "No additional information." << false;
    }
    void informationOfTheNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, info);
        QFETCH(bool, editable);
        AppGlobals::setShowCallInfo(true);
        w().showComboChooseNo();
        w().hideComboChooseNo();
        w().changeCalledNumber(number);
        w().showInfo();
        // The tags of the first contact's text have to appear as characters. Had the panel taken
        // the text as markup, toPlainText() would return it without them.
        QCOMPARE(child<QTextEdit>("textEdit_info")->toPlainText(), info);
        QCOMPARE(shown("pushButton_editContact"), editable);
        QSignalSpy edit(&w(), &CallWidget::editContactRequest);
        // The click is sent in every row; where no contact was found, the button is hidden and no
        // request may leave the window.
        QTest::mouseClick(button("pushButton_editContact"), Qt::LeftButton);
        QCOMPARE(edit.count(), editable ? 1 : 0);
    }

    // Without the right to edit a book the button of its contacts is disabled; without both it is gone.
    void editContactRights()
    {
        AppGlobals::setShowCallInfo(true);
        w().changeCalledNumber(QStringLiteral("*12")); // a private contact
        // The contact is private, so taking the private right alone is enough to disable the
        // button. The public right is still there, which is why the button stays in sight.
        UserInfo::setPrivateBookPermission(QStringLiteral("No"));
        w().showInfo();
        QVERIFY(shown("pushButton_editContact"));
        QVERIFY(!button("pushButton_editContact")->isEnabled());
        // "Only view" counts as no right to edit. With both rights gone the next showInfo() hides
        // the button; the call is repeated because the button is checked as that call leaves it.
        UserInfo::setPublicBookPermission(QStringLiteral("Only view"));
        w().showInfo();
        QVERIFY(!shown("pushButton_editContact"));
    }

    // The information button shows or hides the panel and remembers the choice in the user's
    // settings, and only there.
    void informationToggleIsStored()
    {
        w().changeCalledNumber(QStringLiteral("201"));
        w().show(true); // the first look-up opens the window's database handle
        QVERIFY(!w().isInfoShown());
        // Kept for the comparison after the clicks: the conference window has a column of its own
        // in the same row, and the call window's button must not change it.
        const QVariant conferenceInfo =
            TestSupport::firstRow(m_db, "SELECT show_conference_info FROM user_settings WHERE id = 1").value(0);
        // The panel starts hidden, so three clicks show, hide and show it again. The table is read
        // directly after each click, and the height moves between 270 and 270 + 104 = 374. The
        // last click leaves the panel shown, which is what the settings class must read back at
        // the end.
        for (const bool expected : {true, false, true}) {
            QTest::mouseClick(button("pushButton_info"), Qt::LeftButton);
            QCOMPARE(w().isInfoShown(), expected);
            QCOMPARE(AppGlobals::isShowCallInfo(), expected);
            QCOMPARE(w().height(), expected ? 374 : 270);
            QCOMPARE(TestSupport::firstRow(m_db, "SELECT show_info FROM user_settings WHERE id = 1").value(0).toInt(),
                     expected ? 1 : 0);
        }
        QCOMPARE(TestSupport::firstRow(m_db, "SELECT show_conference_info FROM user_settings WHERE id = 1").value(0),
                 conferenceInfo);
        QVERIFY(ChatterlySettings(&m_db).getShowInfoInDB());
    }

    // The console's information line: the first line of the information and a "(...)" link that
    // names the action only; the pop-up shows the whole text as text.
    void consoleInformationLine()
    {
        w().setConsoleMode(true);
        // A fixed width, so the room for the line does not depend on the window's default size.
        // The checks ask just for the beginning "Desk 4" and the link at the end, and so hold
        // however much of the first line fits between them.
        w().resize(380, w().height());
        w().changeCalledNumber(QStringLiteral("201"));
        auto *line = child<QLabel>("label_info_line");
        QVERIFY(line->text().contains(QLatin1String("href=\"##MORE_INFO##\"")));
        // VIP stands in the second line of the contact's text, which belongs in the pop-up. It
        // must not even be hidden inside the link, so the raw markup is searched here and not the
        // visible text.
        QVERIFY(!line->text().contains(QLatin1String("VIP")));
        QVERIFY(plain(line->text()).startsWith(QLatin1String("Desk 4")));
        QVERIFY(plain(line->text()).endsWith(QLatin1String("(...)")));
        // Raises the label's own signal by name, which stands for a click on the link without
        // having to find its position on the screen.
        QMetaObject::invokeMethod(line, "linkActivated", Q_ARG(QString, QStringLiteral("##MORE_INFO##")));
        HLMBi_MoreInfoForm *more = w().moreInfoForm();
        QTRY_VERIFY(more->isVisible());
        QCOMPARE(more->toPlainText(), QStringLiteral("Desk 4, second floor\nAsk for <b>VIP</b> & co"));
        more->close();
        w().changeCalledNumber(QStringLiteral("555"));
        QCOMPARE(line->text(), QString());
    }

    // ---- the PBX's texts ---------------------------------------------------------------------------

    // Names, numbers and display texts from the PBX are shown as text; a web link in a display text
    // opens through the link opener, anything else never opens.
    void pbxTextsStayText()
    {
        // The handlers catch an attempt to open any of the four schemes, so a wrongly opened
        // address appears in the list instead of reaching the desktop. They are removed at the end
        // because the catcher is a local object.
        UrlCatcher catcher;
        for (const char *scheme : {"http", "https", "javascript", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
        const QString name = QStringLiteral("<img src=x>Anna & \"Co\"");
        // The tag mixes a complete anchor, which has to stay visible as typed, with a bare web
        // address, which has to become a link. The & in the address checks that escaping the text
        // does not damage the link's target.
        const QString tag = QStringLiteral("<a href='javascript:alert(1)'>click</a> see https://example.com/a?b=1&c=2");
        w().changeCalledComment(name);
        w().changeCalledNumber(QStringLiteral("<b>201</b>"));
        w().changeRealCalledNumber(QStringLiteral("<i>300</i>"));
        w().setUserTag(true, tag);
        QCOMPARE(labelText("label_CalledComment"), name);
        QCOMPARE(labelText("label_CalledNumber"), QStringLiteral("<b>201</b>"));
        QCOMPARE(labelText("label_RealCalledNumber"), QStringLiteral("Called: <i>300</i>"));
        // The getters return the strings as they were set, without escaping. The escaping belongs
        // to the labels alone.
        QCOMPARE(w().getCalledComment(), name);
        QCOMPARE(w().getCalledNumber(), QStringLiteral("<b>201</b>"));
        auto *browser = child<QTextBrowser>("textBrowser_userTag");
        QCOMPARE(browser->toPlainText(), tag);
        // The browser's signal is raised directly for both addresses, so the second check does not
        // depend on a link for it existing in the text. The window has to decide by the address,
        // and just the https one may reach the catcher.
        emit browser->anchorClicked(QUrl(QStringLiteral("https://example.com/a?b=1&c=2")));
        emit browser->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.com/a?b=1&c=2"))});
        // the only anchor of the display text is its web address
        QTextDocument doc;
        doc.setHtml(browser->toHtml());
        QStringList anchors;
        // Walks through the blocks and, inside each, the fragments, which are runs of text in one
        // format. A link therefore adds its target once, and the typed anchor would add a second
        // entry if it had been taken as markup.
        for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    anchors << it.fragment().charFormat().anchorHref();
        QCOMPARE(anchors, QStringList{"https://example.com/a?b=1&c=2"});
        for (const char *scheme : {"http", "https", "javascript", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    // ---- transfer and hold results --------------------------------------------------------------

    void transferSucceeds()
    {
        connectedWithHeld();
        // Zero reports success; resultBoxes() covers a code other than zero. The text joins the
        // held party, entered first, and the current one on lines of their own.
        w().transferComplete(0);
        QVERIFY(w().isTransferred());
        QCOMPARE(labelText("label_CalledComment"), QStringLiteral("Bert Held\ntransfered to\nAnna Current"));
        QVERIFY(w().isHoldedCleared());
        QCOMPARE(w().height(), 270);
        // the display stays as it is until the window closes
        w().setButtonsEnable(call(Connect_ST));
        // Connect_ST is the state the call already had, so Release_ST is the one that would show.
        // Both are ignored after a completed transfer, and so are the state text and the clock;
        // the hang-up button, which Release_ST would disable, stays enabled.
        w().setButtonsEnable(call(Release_ST));
        w().setCurrentCallStateText(QStringLiteral("Connected"));
        QVERIFY(passTimersOf(100)); // a tick of the call's clock
        QCOMPARE(w().callState(), int(Connect_ST));
        QVERIFY(button("pushButton_hangUp")->isEnabled());
        QCOMPARE(labelText("label_currentState"), QString());
        QCOMPARE(labelText("label_timeElapsed"), QString());
        QSignalSpy closing(&w(), &CallWidget::closing);
        w().show(true);
        w().close();
        QCOMPARE(closing.count(), 1);
        QVERIFY(!w().isTransferred());
        // Closing cleared the transferred mark, so the same state that was ignored above is now
        // taken. Without that reset the window could not show its next call.
        w().setButtonsEnable(call(Release_ST));
        QCOMPARE(w().callState(), int(Release_ST));
    }

    void resultBoxes_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Titles and texts are compared letter for letter with what the window shows, so a change
        // of wording there has to be made here too. The last row has no title because success
        // opens no box.
        QTest::newRow("transfer failed") << "transfer" << 1 << "Error while transfer call"
                                         << "Unfortunately the PBX was unable to transfer call.";
        QTest::newRow("hold failed") << "hold" << 3 << "PBX ansver" << "Service unavailable";
        QTest::newRow("hold succeeded") << "hold" << 0 << "" << "";
    }
    void resultBoxes()
    {
        QFETCH(QString, what);
        QFETCH(int, error);
        QFETCH(QString, title);
        QFETCH(QString, text);
        connectedWithHeld();
        w().show(true);
        ModalScript script;
        // The answer is prepared before the call: a modal box keeps transferComplete() or
        // holdError() from returning until it is closed, so nothing after that call could press
        // the button.
        if (!title.isEmpty())
            script.then(ModalScript::press(QMessageBox::Ok, &script));
        if (what == "transfer")
            w().transferComplete(error);
        else
            w().holdError(error);
        QVERIFY(script.done());
        QCOMPARE(script.titles(), title.isEmpty() ? QStringList() : QStringList{title});
        QCOMPARE(script.texts(), text.isEmpty() ? QStringList() : QStringList{text});
        // a failed transfer leaves the call as it was
        QVERIFY(!w().isTransferred());
        QCOMPARE(labelText("label_CalledComment"), QStringLiteral("Anna Current"));
        QVERIFY(!w().isHoldedCleared());
    }

    // ---- actions ---------------------------------------------------------------------------------------

    // Hold where the PBX can transfer, redirect where it cannot; the PBX's type may allow it too.
    void currentButtonModes_data()
    {
        QTest::addColumn<bool>("transferEnabled");
        QTest::addColumn<QString>("pbxType");
        QTest::addColumn<int>("mode");
        // Mode 0 is hold and 2 is redirect; mode 1, transfer, appears in transferThenHangUp().
        // With the transfer switch off, the type text decides: WQ20 and ZOR-1 allow hold, VUQ does
        // not, and wq20 shows that upper and lower case are told apart.
        QTest::newRow("transfer not allowed") << false << "VUQ" << 2;
        QTest::newRow("transfer enabled") << true << "" << 0;
        QTest::newRow("type WQ") << false << "WQ20" << 0;
        QTest::newRow("type ZOR") << false << "ZOR-1" << 0;
        QTest::newRow("type wq in lower case") << false << "wq20" << 2;
    }
    void currentButtonModes()
    {
        QFETCH(bool, transferEnabled);
        QFETCH(QString, pbxType);
        QFETCH(int, mode);
        PBXInfo::setTransferEnabled(transferEnabled);
        PBXInfo::setPbxType(pbxType);
        w().setButtonsEnable(call(Connect_ST));
        // The flag is raised beforehand so that the check below can see setCurrentButtonToHold()
        // clear it, in either mode.
        w().setHoldStartFlag(true);
        w().setCurrentButtonToHold();
        QCOMPARE(w().currentButtonMode(), mode);
        QVERIFY(!w().holdStartFlag());
        QSignalSpy hold(&w(), &CallWidget::holdCall);
        QSignalSpy redirect(&w(), &CallWidget::redirectCall);
        QTest::mouseClick(button("pushButton_current"), Qt::LeftButton);
        QCOMPARE(hold.count(), mode == 0 ? 1 : 0);
        QCOMPARE(redirect.count(), mode == 2 ? 1 : 0);
        if (mode == 2) {
            QCOMPARE(labelText("label_RealCalledNumber"), QStringLiteral("Choose number to transfer."));
            // labelText() drops the markup, so the red colour has to be looked for in the label's
            // raw text.
            QVERIFY(child<QLabel>("label_RealCalledNumber")->text().contains(QLatin1String("color=\"red\"")));
        }
    }

    // Transfer asks the PBX to connect the two calls and hangs up 2 s later, unless the softphone
    // changed the button's mode meanwhile.
    void transferThenHangUp_data()
    {
        QTest::addColumn<bool>("modeChanged");
        QTest::newRow("mode kept") << false;
        QTest::newRow("mode changed") << true;
    }
    void transferThenHangUp()
    {
        QFETCH(bool, modeChanged);
        PBXInfo::setTransferEnabled(true);
        // Needed for the park button to be there at all; the test then sees it disappear as soon
        // as the transfer is pressed.
        AppGlobals::setParkingNumber(QStringLiteral("700"));
        connectedWithHeld();
        w().setCurrentButtonToTransfer();
        QCOMPARE(w().currentButtonMode(), 1);
        QVERIFY(shown("pushButton_transferMiddle"));
        QVERIFY(shown("pushButton_park"));
        QSignalSpy transfer(&w(), &CallWidget::transferCall);
        QSignalSpy hangUp(&w(), &CallWidget::hangUpButtonPressed);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(button("pushButton_transferMiddle"), Qt::LeftButton);
        QCOMPARE(transfer.count(), 1);
        QVERIFY(!shown("pushButton_park"));
        if (modeChanged) {
            // With transfer enabled this puts the button into mode 0, so when the 2 s are over the
            // window no longer finds its transfer mode and must not hang up. The count is taken
            // after that wait, since before it zero would prove nothing.
            w().setCurrentButtonToHold();
            QVERIFY(passTimersOf(2000)); // the transfer's wait
            QCOMPARE(hangUp.count(), 0);
        } else {
            // The 30 s allow for a busy machine. The delay itself is tested by the lower bound of
            // 1900 ms, which is 2000 less 5 %.
            QTRY_COMPARE_WITH_TIMEOUT(hangUp.count(), 1, 30000);
            // not before the transfer's 2 s (a coarse timer may fall due up to 5 % early)
            QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        }
    }

    // In a three-party call the transfer disconnects the other party and transfers directly.
    void transferInThreePartyCall()
    {
        PBXInfo::setTransferEnabled(true);
        connectedWithHeld();
        w().setCurrentButtonToTransfer();
        // The single argument is the reference of the three-party call. Setting it after the
        // transfer mode changes what the same button sends: the direct request with this
        // reference, and no ordinary transfer.
        w().set3PYcallView(QStringLiteral("cr-3"));
        QSignalSpy direct(&w(), &CallWidget::directDisonnectNonTargetAndTransferRequest);
        QSignalSpy transfer(&w(), &CallWidget::transferCall);
        QTest::mouseClick(button("pushButton_transferMiddle"), Qt::LeftButton);
        QCOMPARE(direct.count(), 1);
        QCOMPARE(direct.at(0).at(0).toString(), QStringLiteral("cr-3"));
        QCOMPARE(transfer.count(), 0);
        QSignalSpy facility(&w(), &CallWidget::sendFacility3PY);
        QTest::mouseClick(button("pushButton_nonTargetDisconnectFlat"), Qt::LeftButton);
        QCOMPARE(facility.count(), 1);
        // The disconnect button asks for the removal of the other party alone, with the same
        // reference and the name of the operation as its two arguments.
        QCOMPARE(facility.at(0), (QList<QVariant>{"cr-3", "DiscNonTarget"}));
    }

    // A join offer waits 10 s for the user; cancelled by hand it keeps the parties' names, run out
    // it forgets them.
    void joinOffer()
    {
        // While the offer stands, its two buttons replace the normal row, and the parties are
        // shown as name and number in brackets. The last argument is the call's reference, which
        // comes back in the join request.
        w().set3PYjoinView(QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("Bert"), QStringLiteral("202"),
                           QStringLiteral("cr-9"));
        QVERIFY(shown("frame_3PY_join_buttons"));
        QVERIFY(!shown("widget_buttons"));
        QCOMPARE(labelText("label_currentState"), QStringLiteral("Busy:"));
        QCOMPARE(labelText("label_nonTarget"), QStringLiteral("Bert (202)"));
        QSignalSpy join(&w(), &CallWidget::join3PY);
        QTest::mouseClick(button("pushButton_join3PY"), Qt::LeftButton);
        QCOMPARE(join.count(), 1);
        QCOMPARE(join.at(0), (QList<QVariant>{"cr-9", "Join to call"}));

        QTest::mouseClick(button("pushButton_cancelJoin"), Qt::LeftButton);
        QVERIFY(!shown("frame_3PY_join_buttons"));
        QVERIFY(shown("widget_buttons"));
        // Given with the reference alone, the view has to take the other party from the offer.
        // Bert (202) can therefore appear here just because cancelling kept the names.
        w().set3PYcallView(QStringLiteral("cr-9"));
        QCOMPARE(labelText("label_nonTarget"), QStringLiteral("Bert (202)"));
        // Clears the first round, so that the names seen after the second offer cannot be left
        // over from it.
        w().clear3PY();

        QElapsedTimer clock;
        clock.start();
        w().set3PYjoinView(QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("Bert"), QStringLiteral("202"),
                           QStringLiteral("cr-9"));
        QVERIFY(shown("frame_3PY_join_buttons"));
        // This time nobody answers and the offer has to end by itself. 60 s is the limit for a
        // slow machine, and 9500 ms in the next check is the 10 s less 5 %.
        QTRY_VERIFY_WITH_TIMEOUT(!shown("frame_3PY_join_buttons"), 60000);
        // the offer stands its 10 s (a coarse timer may fall due up to 5 % early)
        QVERIFY2(clock.elapsed() >= 9500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(shown("widget_buttons"));
        w().set3PYcallView(QStringLiteral("cr-9"));
        // With name and number forgotten, the pattern of name and bracketed number leaves a blank
        // and empty brackets. The raw text is compared because plain() would drop the leading
        // blank when it reads the text as markup.
        QCOMPARE(child<QLabel>("label_nonTarget")->text(), QStringLiteral(" ()"));
    }

    // Each key sends one tone; the field keeps the last 33 digits; the keyboard works as the keys
    // while the dial pad is shown.
    void dialPad()
    {
        w().setButtonsEnable(call(Connect_ST));
        QTest::mouseClick(button("pushButton_dialPadEnable"), Qt::LeftButton);
        QSignalSpy tones(&w(), &CallWidget::sendDTMF);
        // The buttons stand in the same order as the characters in symbols, since one index picks
        // both. Position 9 is the star, which the check of tone 9 confirms.
        const char *keys[] = {"pushButton_d1", "pushButton_d2", "pushButton_d3", "pushButton_d4",
                              "pushButton_d5", "pushButton_d6", "pushButton_d7", "pushButton_d8",
                              "pushButton_d9", "pushButton_ds", "pushButton_d0", "pushButton_dh"};
        const QString symbols = QStringLiteral("123456789*0#");
        QString typed;
        // Forty clicks go three times round the twelve keys and four further, which is seven more
        // than the field holds. The field must have lost the first 1234567 and begin with 8,
        // although all forty tones were sent.
        for (int i = 0; i < 40; ++i) {
            QTest::mouseClick(button(keys[i % 12]), Qt::LeftButton);
            typed += symbols.at(i % 12);
        }
        QCOMPARE(tones.count(), 40);
        QCOMPARE(tones.at(9).at(0).toString(), QStringLiteral("*"));
        QCOMPARE(child<QTextEdit>("textEdit_digits")->toPlainText(), typed.right(33));
        // The digit and the hash send a tone each and the letter sends none, so the count goes
        // from 40 to 42 and the last tone is the hash.
        QTest::keyClicks(&w(), QStringLiteral("5#a"));
        QCOMPARE(tones.count(), 42);
        QCOMPARE(tones.at(41).at(0).toString(), QStringLiteral("#"));
        // a fresh dial pad starts empty
        QTest::mouseClick(button("pushButton_dialPadEnable"), Qt::LeftButton);
        // The pad is closed at this point, so the key must send nothing and the count stays at 42.
        QTest::keyClicks(&w(), QStringLiteral("7"));
        QCOMPARE(tones.count(), 42);
        QTest::mouseClick(button("pushButton_dialPadEnable"), Qt::LeftButton);
        QCOMPARE(child<QTextEdit>("textEdit_digits")->toPlainText(), QString());
    }

    // The microphone and the music on hold exclude each other, except that a three-party call keeps
    // the music off.
    void muteAndMusic()
    {
        w().setButtonsEnable(call(Connect_ST));
        w().setMuteButtonVisible(true);
        QVERIFY(shown("pushButton_mute") && shown("pushButton_moh"));
        QVERIFY(m_mini->isButtonShown(3));
        QSignalSpy mute(&w(), &CallWidget::muteButtonPressed);
        QSignalSpy music(&w(), &CallWidget::mohButtonPressed);
        // A click just sends a request. The music button still reacts right after the microphone
        // button was clicked, because the two exclude each other when the softphone reports back
        // through changeMuteButtonIcon() and changeMohButtonIcon().
        QTest::mouseClick(button("pushButton_mute"), Qt::LeftButton);
        QTest::mouseClick(button("pushButton_moh"), Qt::LeftButton);
        QCOMPARE(mute.count(), 1);
        QCOMPARE(music.count(), 1);

        w().changeMohButtonIcon(true);
        QVERIFY(!button("pushButton_mute")->isEnabled());
        QCOMPARE(button("pushButton_moh")->toolTip(),
                 QStringLiteral("Unmute your microphone and stop the  music for the recipient"));
        w().changeMohButtonIcon(false);
        QVERIFY(button("pushButton_mute")->isEnabled());
        w().changeMuteButtonIcon(true);
        QVERIFY(!button("pushButton_moh")->isEnabled());
        QCOMPARE(button("pushButton_mute")->toolTip(), QStringLiteral("Unmute your microphone"));
        QCOMPARE(m_mini->muteIconPath(), QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_mic_off_black_18dp.png"));
        QVERIFY(!button("pushButton_mute")->icon().isNull());
        w().changeMuteButtonIcon(false);
        QVERIFY(button("pushButton_moh")->isEnabled());

        w().set3PYcallView(QStringLiteral("cr"), QStringLiteral("Bert"), QStringLiteral("202"));
        // The same call that gave the music button back a few lines above has to leave it disabled
        // now that a third party is in the call.
        w().changeMuteButtonIcon(false);
        QVERIFY(!button("pushButton_moh")->isEnabled());

        // One switch governs three buttons: microphone and music in the window and the microphone
        // in the console's panel.
        w().setMuteButtonVisible(false);
        QVERIFY(!shown("pushButton_mute") && !shown("pushButton_moh"));
        QVERIFY(!m_mini->isButtonShown(3));
    }

    // Static conference rooms: listed by name (the number when the name is empty), removed by id,
    // offered only for a connected call on a live link.
    void staticConferenceMenu()
    {
        w().onConnectionWithPBXchanged(true);
        // Having a room and a live link is not enough to show the button; it appears once the call
        // is connected. The room has no name, so the menu lists its number 500.
        w().setStaticConferenceEnable(true, QStringLiteral("1"), QString(), QStringLiteral("500"));
        QVERIFY(!shown("pushButton_moveTo"));
        w().setButtonsEnable(call(Connect_ST));
        QVERIFY(shown("pushButton_moveTo"));
        // The same id with another name and number adds a second entry and does not replace the
        // first, so the menu then has three entries for two ids.
        w().setStaticConferenceEnable(true, QStringLiteral("1"), QStringLiteral("Board room"), QStringLiteral("501"));
        w().setStaticConferenceEnable(true, QStringLiteral("2"), QStringLiteral("Sales"), QStringLiteral("502"));
        QStringList texts;
        for (QAction *a : w().moveToMenu()->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{"500", "Board room", "Sales"}));
        QSignalSpy redirect(&w(), &CallWidget::redirectCallRequested);
        // The entry shows the name Board room, but the request has to carry the number 501.
        w().moveToMenu()->actions().at(1)->trigger();
        QCOMPARE(redirect.count(), 1);
        QCOMPARE(redirect.at(0).at(0).toString(), QStringLiteral("501"));

        // Removal goes by the id and needs neither name nor number. Both entries with id 1
        // disappear and Sales remains.
        w().setStaticConferenceEnable(false, QStringLiteral("1"), QString(), QString());
        QCOMPARE(w().moveToMenu()->actions().size(), 1);
        QCOMPARE(w().moveToMenu()->actions().at(0)->text(), QStringLiteral("Sales"));
        w().setButtonsEnable(call(HoldOn_ST));
        QVERIFY(!shown("pushButton_moveTo"));
        w().setButtonsEnable(call(Connect_ST));
        w().onConnectionWithPBXchanged(false);
        // A lost link empties the list as well as hiding the button, although the call's state
        // still says connected.
        QVERIFY(w().moveToMenu()->actions().isEmpty());
        QVERIFY(!shown("pushButton_moveTo"));
    }

    // Door, call-centre call back, copy, hot key and the console's panel: each leaves the window as
    // its request, and only when it can be carried out.
    void requestsOfTheButtons()
    {
        QSignalSpy door(&w(), &CallWidget::doDefaultStuffWithTheDoor);
        QVERIFY(!shown("pushButton_openDoor"));
        w().setIsDoorIdExtNo(QStringLiteral("17"));
        QVERIFY(shown("pushButton_openDoor"));
        QTest::mouseClick(button("pushButton_openDoor"), Qt::LeftButton);
        QCOMPARE(door.count(), 1);
        QCOMPARE(door.at(0).at(0).toString(), QStringLiteral("17"));

        QSignalSpy callBack(&w(), &CallWidget::setCallAsCallBack);
        // The mark is set first and takes effect at the next show(). The button's request then
        // carries 600, the number given here, as its first argument.
        w().setCallAsCcCall(QStringLiteral("cr-5"), QStringLiteral("600"));
        w().show(true);
        QVERIFY(shown("pushButton_ccTaskCompleted"));
        QTest::mouseClick(button("pushButton_ccTaskCompleted"), Qt::LeftButton);
        QCOMPARE(callBack.at(0).at(0).toString(), QStringLiteral("600"));
        w().show(true); // the call-centre mark counts once
        QVERIFY(!shown("pushButton_ccTaskCompleted"));

        w().changeCalledNumber(QStringLiteral("+48 22 123"));
        QTest::mouseClick(button("pushButton_copyCalledNumber"), Qt::LeftButton);
        // The number is copied with its blanks, exactly as it was set. The comparison waits
        // because a clipboard may take the text over with some delay.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+48 22 123"));

        QSignalSpy callPressed(&w(), &CallWidget::callButtonPressed);
        QSignalSpy hangUp(&w(), &CallWidget::hangUpButtonPressed);
        // The hot key depends on the state: a new call is answered, a connected one is hung up,
        // and in HoldOn_ST nothing happens. Three presses therefore give one request of each kind.
        w().setButtonsEnable(call(NewCall_ST));
        w().onHotkeyCallActivated();
        w().setButtonsEnable(call(Connect_ST));
        w().onHotkeyCallActivated();
        w().setButtonsEnable(call(HoldOn_ST));
        w().onHotkeyCallActivated();
        QCOMPARE(callPressed.count(), 1);
        QCOMPARE(hangUp.count(), 1);

        QSignalSpy mute(&w(), &CallWidget::muteButtonPressed);
        // The state is still HoldOn_ST, where the hot key did nothing. Requests from the console's
        // panel are passed on all the same, so both counts rise to two.
        emit m_mini->answerCall();
        emit m_mini->hangUpCall();
        emit m_mini->changeMute();
        QCOMPARE(callPressed.count(), 2);
        QCOMPARE(hangUp.count(), 2);
        QCOMPARE(mute.count(), 1);
    }

    // ---- window behaviour -----------------------------------------------------------------------------

    // Escape and the minimise button hide the window during a call and keep what it shows; without
    // a call they close it; in the console they do nothing.
    void escapeAndMinimise_data()
    {
        QTest::addColumn<bool>("console");
        QTest::addColumn<bool>("callActive");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("call: Escape hides") << false << true << false;
        QTest::newRow("call: button hides") << false << true << true;
        QTest::newRow("no call: Escape closes") << false << false << false;
        QTest::newRow("no call: button closes") << false << false << true;
        QTest::newRow("console, call") << true << true << false;
        QTest::newRow("console, no call") << true << false << false;
    }
    void escapeAndMinimise()
    {
        QFETCH(bool, console);
        QFETCH(bool, callActive);
        QFETCH(bool, byButton);
        // A local parent for the console rows; it destroys its children when the function ends,
        // which is why the window is released from m_window in those rows.
        QWidget consoleWindow;
        if (console) {
            m_window->setParent(&consoleWindow);
            w().setConsoleMode(true);
            consoleWindow.show();
        } else {
            w().show(true);
        }
        // window() gives the console window when the call window is its child, and otherwise the
        // call window itself.
        QVERIFY(NtTry::exposed(w().window()));
        w().changeCalledComment(QStringLiteral("Anna"));
        w().setCallActive(callActive);
        QSignalSpy closing(&w(), &CallWidget::closing);
        if (byButton)
            QTest::mouseClick(button("pushButton_minimize"), Qt::LeftButton);
        else
            QTest::keyClick(&w(), Qt::Key_Escape);
        const bool gone = !console;
        QCOMPARE(w().isVisible(), !gone);
        // Closing is announced in a single combination, no call outside the console. That case
        // also empties the display, while hiding during a call and the console rows keep Anna.
        QCOMPARE(closing.count(), !console && !callActive ? 1 : 0);
        QCOMPARE(w().getCalledComment(), console || callActive ? QStringLiteral("Anna") : QString());
        // Afterwards the window must be gone outside the console, but inside it neither close()
        // nor hide() may remove it.
        w().close();
        w().hide();
        QCOMPARE(w().isVisible(), console);
        if (console)
            m_window.release()->deleteLater();
    }

    // bringToFront shows a hidden window again with all it showed, and flashes a shown one.
    void bringToFront()
    {
        w().show(true);
        w().changeCalledComment(QStringLiteral("Anna"));
        w().setCallActive(true);
        QTest::keyClick(&w(), Qt::Key_Escape);
        QVERIFY(!w().isVisible());
        AppGlobals::setShowCallWidget(false); // the user's switch does not stop a bring to front
        w().bringToFront();
        QVERIFY(w().isVisible());
        QCOMPARE(labelText("label_CalledComment"), QStringLiteral("Anna"));
        w().bringToFront();
        // The window is in sight now, so the second call colours the title red instead. The colour
        // has to go away by itself within 2 s and leave no style behind.
        QVERIFY(child("widget_title")->styleSheet().contains(QLatin1String("red")));
        QTRY_COMPARE_WITH_TIMEOUT(child("widget_title")->styleSheet(), QString(), 2000);
    }

    void showFollowsThePreference()
    {
        // A plain show() follows the user's switch, while show(true) ignores it. Other tests use
        // show(true) so that they do not depend on this setting.
        AppGlobals::setShowCallWidget(false);
        w().show();
        QVERIFY(!w().isVisible());
        w().show(true);
        QVERIFY(w().isVisible());
        w().close();
        AppGlobals::setShowCallWidget(true);
        w().show();
        QVERIFY(w().isVisible());
        // Once in console mode the window refuses close(), although the same call took it off the
        // screen a few lines earlier.
        w().setConsoleMode(true);
        w().close();
        QVERIFY(w().isVisible());
    }

    // Without a stored place the window goes to the top right of the screen; a stored place off
    // every screen is replaced and stored again; a move is stored 2 s later.
    void placement_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("atStored");
        QTest::addColumn<bool>("storedAgain");
        // The two flags separate three results: the stored place is used, a default is used
        // without writing anything, or a default is used and written over the stored place. A
        // rectangle above the screen's top edge counts as off the screen as well.
        QTest::newRow("nothing stored") << QRect() << false << false;
        QTest::newRow("on the screen") << QRect(100, 120, 400, 270) << true << false;
        QTest::newRow("off every screen") << QRect(9000, 7000, 400, 270) << false << true;
        QTest::newRow("above the screen") << QRect(100, -500, 400, 270) << false << true;
    }
    void placement()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, atStored);
        QFETCH(bool, storedAgain);
        ChatterlySettings settings(&m_db);
        if (!stored.isNull())
            settings.setCallWidgetGeometryToDB(stored);
        w().show(true);
        const QPoint shownAt = w().pos();
        // The window has not been given its settings, so there is no stored place to go to and the
        // call must not move it, even in the rows where the table holds one.
        w().moveWindowToLastPos(); // no settings yet: stays where it is
        QCOMPARE(w().pos(), shownAt);
        w().setSettings(&settings);
        w().moveWindowToLastPos();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The right edge keeps a distance of 20. With an available area from 0 to 1920 and a
        // window 400 wide, x is 1920 - 400 - 20 = 1500.
        const int rightX = available.x() + available.width() - w().width() - 20;
        if (atStored)
            QCOMPARE(w().pos(), stored.topLeft());
        else if (storedAgain)
            QCOMPARE(w().pos(), QPoint(rightX, available.y() + w().height() + 20));
        else
            QCOMPARE(w().pos(), QPoint(rightX, available.y() + 20));
        // Read before the move below. A replaced place must be in the table at once; with nothing
        // stored, both sides are the corner of an empty rectangle, so using the default has not
        // written anything.
        const QPoint before = settings.getCallWidgetGeometryFromDB().topLeft();
        QCOMPARE(before, storedAgain ? w().pos() : stored.topLeft());

        // a move is stored once the window has stood still for 2 s
        QElapsedTimer clock;
        clock.start();
        w().move(150, 160);
        QTRY_COMPARE_WITH_TIMEOUT(settings.getCallWidgetGeometryFromDB().topLeft(), QPoint(150, 160), 30000);
        // not before the 2 s (a coarse timer may fall due up to 5 % early)
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        // The reset goes to the default corner in every row, whatever was stored or moved before.
        w().onResetWindowPosReq();
        QCOMPARE(w().pos(), QPoint(rightX, available.y() + 20));
        // The settings object is local and ends with this function, while the window lives until
        // cleanup(), so the window has to let go of it here.
        w().setSettings(nullptr);
    }

    // ---- pictures ---------------------------------------------------------------------------------------

    // The stored dark choice outside console mode: the application stays in its standard look,
    // and so does the call window, to the last pixel.
    void darkChoiceInStandardMode()
    {
        // The look belongs to the application and init() does not set it, so it is fixed here
        // before the two pictures are taken.
        WindowShots::applyLook(false);
        QImage looks[2];
        for (const bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            // The window is built anew after the setting changed, so a choice read during
            // construction would show as well. The call's clock is not switched on, because a
            // running duration could make the two pictures differ.
            newWindow();
            w().changeCalledComment(QStringLiteral("Anna Nowak"));
            w().changeCalledNumber(QStringLiteral("201"));
            w().setButtonsEnable(call(Connect_ST));
            w().setMuteButtonVisible(true);
            w().setCurrentCallStateText(QStringLiteral("Conversation with:"));
            w().hideComboChooseNo();
            w().show(true);
            QVERIFY(NtTry::exposed(&w()));
            looks[dark] = w().grab().toImage();
            if (dark)
                WindowShots::save(&w(), QStringLiteral("callwindow-standard-darkstored"), false);
        }
        // The sizes are compared first, so a layout difference is reported with its numbers and
        // not just as unequal pictures.
        QCOMPARE(looks[1].size(), looks[0].size());
        QVERIFY(looks[1] == looks[0]);
        AppGlobals::setDarkMode(false);
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);
        AppGlobals::setParkingNumber(QStringLiteral("700"));
        PBXInfo::setTransferEnabled(true);
        UserInfo::setCanJoinCall(true);
        UserInfo::setVoipAllowed(true);
        AppGlobals::setSoftphoneEnabled(true);

        struct Shot
        {
            const char *name;
            // Runs after newWindow(). The functions call w() when they run, not when the table is
            // built, so each of them fills the window made for its own picture.
            std::function<void()> setUp;
        };
        const auto ringing = [this] {
            w().changeCalledComment(QStringLiteral("Anna Nowak-Wiśniewska"));
            w().changeCalledNumber(QStringLiteral("0123"));
            w().setButtonsEnable(call(NewCall_ST));
            w().setCurrentCallStateText(QStringLiteral("Incoming call:"));
            w().setCurrentButtonToRedirect();
            w().hideComboChooseNo();
        };
        const auto connected = [this] {
            w().changeCalledComment(QStringLiteral("Anna Nowak-Wiśniewska"));
            w().changeCalledNumber(QStringLiteral("201"));
            w().changeRealCalledNumber(QStringLiteral("200"));
            w().setButtonsEnable(call(Connect_ST));
            w().setMuteButtonVisible(true);
            w().setCurrentCallStateText(QStringLiteral("Connected:"));
            w().setCurrentButtonToHold();
            w().hideComboChooseNo();
            w().setCallTimerOn();
        };
        const Shot shots[] = {
            {"callwindow-ringing", ringing},
            {"callwindow-connected", connected},
            {"callwindow-held",
             [this, connected] {
                 connected();
                 w().setUserTag(true, QStringLiteral("Customer since 2011, see https://example.com/c/42"));
                 // The first tag goes to the held pane together with the first call, and the
                 // second tag, set later, belongs to the current one. The picture thus has both
                 // tag rows and two different parties.
                 w().setCurrentHolded();
                 w().setCurrentButtonToTransfer();
                 w().changeCalledComment(QStringLiteral("Cyril Lis"));
                 w().changeCalledNumber(QStringLiteral("202"));
                 w().setUserTag(true, QStringLiteral("Back office"));
                 w().setButtonsEnable(call(Connect_ST));
             }},
            {"callwindow-conference",
             [this, connected] {
                 connected();
                 w().setConferenceCall(true);
                 w().set3PYcallView(QStringLiteral("cr"), QStringLiteral("Bert Kowal"), QStringLiteral("+48221234567"));
             }},
            {"callwindow-joinoffer",
             [this] {
                 w().set3PYjoinView(QStringLiteral("Anna Nowak"), QStringLiteral("201"), QStringLiteral("Bert Kowal"),
                                    QStringLiteral("202"), QStringLiteral("cr"));
             }},
            {"callwindow-dialpad",
             [this, connected] {
                 connected();
                 QTest::mouseClick(button("pushButton_dialPadEnable"), Qt::LeftButton);
                 for (const char *d : {"1", "2", "3", "#"})
                     w().dialPadDigitPressed(QLatin1String(d));
             }},
            {"callwindow-information",
             [this, connected] {
                 connected();
                 AppGlobals::setShowCallInfo(true);
                 w().showInfo();
             }},
            {"callwindow-console",
             [this, connected] {
                 w().setConsoleMode(true);
                 w().setLargeButtonSizes();
                 w().onConnectionWithPBXchanged(true);
                 connected();
             }},
        };
        // Texts that do not fit are collected over all windows and reported at the end, so that
        // one of them does not keep the remaining pictures from being made.
        QStringList clipped;
        for (const Shot &shot : shots) {
            newWindow();
            // the console's part is laid out in the console window before a call reaches it
            QWidget consoleWindow;
            // The end of the name selects the console layout, so renaming that picture changes how
            // its window is built.
            const bool console = QByteArray(shot.name).endsWith("console");
            if (console) {
                m_window->setParent(&consoleWindow);
                consoleWindow.resize(380, 300);
                consoleWindow.show();
            }
            shot.setUp();
            if (console)
                consoleWindow.resize(w().size());
            else
                w().show(true);
            QVERIFY(NtTry::exposed(w().window()));
            // The set-up and the resizing ask for new painting, so the text check and the picture
            // wait for it to happen.
            QVERIFY(PaintWait::paintedAgain(w().window()));
            for (const QString &text : WindowShots::clippedTexts(w().window()))
                clipped << QLatin1String(shot.name) + QStringLiteral(": ") + text;
            WindowShots::save(w().window(), QLatin1String(shot.name), dark);
            if (console)
                m_window.release()->deleteLater();
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        AppGlobals::setShowCallInfo(false);
        AppGlobals::setDarkMode(false);
        // init() restores the two settings above for the next test, but not the application's
        // look, so the dark row has to undo it here.
        WindowShots::applyLook(false);
    }
};

// Supplies main() with a QApplication, which the widgets and the qApp in initTestCase() need. The
// moc file included after it is required because classes with Q_OBJECT are defined in this source
// file and not in a header.
QTEST_MAIN(TestCallWidget)
#include "tst_callwidget.moc"
