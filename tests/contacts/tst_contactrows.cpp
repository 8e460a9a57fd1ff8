// The rows of the contact list: the description text in its drawing forms, its links and tool
// tips; the subscriber row's layouts by button order and how presses become signals; the own
// tool tip of its buttons; "Show more"/"Show all"; the row menus; the link finder of info texts.

#include "contactsfixture.h"
#include "../common/ownclock.h"
#include "infolinks.h"
#include "lmbwidgetpackage.h"
#include "moreitemform.h"
#include "myrmbmenu.h"
#include "pushbuttonowntooltip.h"
#include "subscriberform.h"
#include "subscriberstextwidget.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

using namespace ContactsFixture;

namespace {

using Setup = std::function<void(SubscribersTextWidget *)>;

// Finds the child by object name and gives null when the widget has none. Callers use the result
// without a check, so pass only widgets that are built with a "textBrowser".
QTextBrowser *browserOf(QWidget *w)
{
    return w->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
}

// Line separators and non-breaking spaces are turned into "\n" and plain spaces, so the expected
// texts can be typed as ordinary strings, such as "Ann  \n201".
QString plainText(QWidget *description)
{
    QString text = browserOf(description)->toPlainText();
    return text.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::Nbsp, QLatin1Char(' '));
}

// The call state travels as the image's text under the key "stat", not in its pixels. The green
// fill only gives the otherwise uninitialised pixels a defined content.
QImage callImage(const QString &state)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::green);
    image.setText(QStringLiteral("stat"), state);
    return image;
}

// Reads the first argument of emission number "at". Check the spy's count first, since QList::at()
// must not be given an index past the end. An argument of another type would come out as a null
// pointer.
std::shared_ptr<LMBWidgetPackage> packageOf(const QSignalSpy &spy, int at = 0)
{
    return spy.at(at).at(0).value<std::shared_ptr<LMBWidgetPackage>>();
}

// a row as the contact delegate fills it, in a list-wide frame
struct Row
{
    // The row is a child of this frame, so the frame's deletion takes the row with it and the raw
    // pointer below owns nothing.
    std::unique_ptr<QWidget> frame{new QWidget};
    SubscriberForm *row;
    QIcon call{QStringLiteral(":/Icons/dialquin/contact/outergreen2.png")};
    QIcon message{QStringLiteral(":/Icons/mobile/drawable-mdpi/chat_green_sms.png")};
    QImage state{QStringLiteral(":/Icons/mobile/drawable-xhdpi/phone_green.png")};

    // The flag picks both the frame's height and the overload that fills the label: 58 pixels and
    // the full set of texts, or 44 pixels and only the name and number.
    explicit Row(bool longForm = true)
    {
        auto *layout = new QVBoxLayout(frame.get());
        layout->setContentsMargins(0, 0, 0, 0);
        row = new SubscriberForm(frame.get());
        layout->addWidget(row);
        frame->resize(320, longForm ? 58 : 44);
        // This id, the item text "55" and the number "201" are what the tests later look for in
        // the packages the row sends. Change them here and those comparisons must change too.
        row->setContactId(QStringLiteral("12"));
        row->setItemText(QStringLiteral("55"));
        row->setLocalizationAvailable(true);
        row->setupCallButton(&call);
        row->setupMessageButton(&message, QStringLiteral("Chat"));
        // The number is given twice, once with mark-up for drawing and once plain. The packages
        // are expected to carry the plain "201", so the order of these two arguments matters.
        if (longForm)
            row->setupSubscInfoLabel(QStringLiteral("Ann Smith"), QStringLiteral("<font color=red>201</font>"),
                                     QStringLiteral("201"), QStringLiteral("In the office"), &state, nullptr, 0,
                                     QStringLiteral("55"));
        else
            row->setupSubscInfoLabel(QStringLiteral("Ann Smith"), QStringLiteral("201"), QStringLiteral("201"));
        frame->show();
        // a constructor cannot return early: a row never shown is recorded as the test's failure
        QTest::qVerify(NtTry::exposed(frame.get()), "row shown", "", __FILE__, __LINE__);
    }
    // For the calls that take screen positions, such as mousePressEventFromTreeView(). QTest's own
    // presses take positions inside the widget instead.
    QPoint globalCenterOf(QWidget *w) const { return w->mapToGlobal(w->rect().center()); }
};

// A right press on a fresh row, whose single click is decided one double-click interval later:
// by the time its card comes, every row's click pressed before it has been decided too.
void waitForALaterClick()
{
    // Built after the caller's presses, so its interval starts later than theirs and ends later
    // too.
    Row marker;
    QSignalSpy card(marker.row, &SubscriberForm::LMBclickedOnItem);
    QTest::mousePress(marker.row, Qt::RightButton, Qt::NoModifier, marker.row->description()->geometry().center());
    // The 20 seconds are only a ceiling, as the macro goes on as soon as the card arrives. On a
    // timeout it records the failure and leaves this helper alone, so the calling test still runs
    // on.
    QTRY_COMPARE_WITH_TIMEOUT(card.count(), 1, 20000);
}

} // namespace

// Lets a std::function be stored in a test table's column. It has to stand outside any namespace
// and before the first addColumn<Setup>().
Q_DECLARE_METATYPE(Setup)

class tst_ContactRows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared, and this one once before the
    // others. If it fails, the tests are not run.
    void initTestCase();
    void init();

    void descriptionForms_data();
    void descriptionForms();
    void bellOfAnAvailabilityAlert();
    void linksOfTheDescription();
    void descriptionNeverScrolls();
    void infoLinks_data();
    void infoLinks();

    void layoutByButtonOrder_data();
    void layoutByButtonOrder();
    void pressOnTheTextOpensTheCardOnce();
    void rightPressOpensTheCardAfterTheInterval();
    void doubleClickIsNeverASingleClick();
    void buttonsAskForCallAndMessage();
    void callButtonInConference_data();
    void callButtonInConference();
    void messageButtonWithoutIcon();
    void ownToolTipAfterASecond();
    void destroyedWithAClickPending();
    void closedWhileAClickIsDecided();

    void showMoreAndShowAll();
    void rowMenus();
    void callCentrePackage();

    void screenshots();

private:
    // The folder is deleted together with the test object, so it lasts for the whole run.
    QTemporaryDir m_dir;
};

void tst_ContactRows::initTestCase()
{
    // Checked before the folder is handed on, because a failed temporary folder would leave the
    // run without a place of its own.
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, "NimbletalkerRowsTest");
    // The packages go through signal spies and through one queued connection, and both need the
    // type known to Qt's meta-type system.
    qRegisterMetaType<std::shared_ptr<LMBWidgetPackage>>();
}

// Runs before each test function and before each row of a test table. Several tests leave another
// button order or the conference mode switched on, and this puts both back so that the next test
// starts from order 1 without a conference.
void tst_ContactRows::init()
{
    AppGlobals::setButtonOrder(1);
    AppGlobals::setConferenceSelectionMode(false);
}

// ---- description ----

void tst_ContactRows::descriptionForms_data()
{
    // Each table row carries a function that fills the widget, because the forms are set up by
    // different methods with different arguments. The test itself only runs it and compares.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");

    // The image is held by a shared pointer so that a setup function can make it on the spot and
    // hand over its bare address for the length of one call.
    const auto image = [](const QString &state) { return std::make_shared<QImage>(callImage(state)); };
    QTest::newRow("short with a name") << Setup([](SubscribersTextWidget *w) {
        w->setupContactInfoShort(QStringLiteral("Ann"), QStringLiteral("201"));
    }) << "Ann  \n201" << "Public number";
    QTest::newRow("short with a number only") << Setup([](SubscribersTextWidget *w) {
        w->setupContactInfoShort(QString(), QStringLiteral("201"));
    }) << "201  " << "Public number";
    // With nothing to show, a dash stands in for the name, so the row is never blank.
    QTest::newRow("neither name nor number") << Setup([](SubscribersTextWidget *w) {
        w->setupHistoryInfoShort(QString(), QString());
    }) << "-   " << "Public number";
    // A count of 3 is written as "(x3)" behind the name. The next case gives a count of 1, which
    // must add nothing.
    QTest::newRow("lost calls counted") << Setup([](SubscribersTextWidget *w) {
        w->setupLostCallInfo(QStringLiteral("Ann"), QStringLiteral("201"), 3);
    }) << "Ann (x3)  201\n" << "Public number";
    QTest::newRow("one lost call is not counted") << Setup([](SubscribersTextWidget *w) {
        w->setupLostCallInfo(QStringLiteral("Ann"), QStringLiteral("201"), 1);
    }) << "Ann  201\n" << "Public number";
    // A null call image is read as a free extension, hence "Available" in the tool tip, while the
    // status text appears both in the second line and in the tool tip.
    QTest::newRow("long, free extension") << Setup([](SubscribersTextWidget *w) {
        w->setupContactInfo(QStringLiteral("Ann"), QStringLiteral("201"), QStringLiteral("at lunch"), nullptr,
                            nullptr, 0, QStringLiteral("55"));
    }) << "Ann  201\nat lunch" << "Extension<br>Status info:&nbsp;at lunch<br>Call info:&nbsp;Available";
    // The helper is captured by copy because this function runs later, when the table function and
    // its local variables are gone.
    QTest::newRow("long, ringing door phone") << Setup([image](SubscribersTextWidget *w) {
        w->setIsDoorPhone(true);
        // The temporary image lives until the end of this statement, which covers the call. The
        // empty status text leaves no "Status info" line in the tool tip, and "RING" is spelled
        // out as "Ringing".
        w->setupContactInfo(QStringLiteral("Gate"), QStringLiteral("300"), QString(), nullptr,
                            image(QStringLiteral("RING")).get(), 0, QStringLiteral("56"));
    }) << "Gate  300\n" << "Dph<br>Call info:&nbsp;Ringing";
    // The second argument decides the wording of the tool tip: 1 gives "Conference" here and 2
    // gives "Notice" in the next case.
    QTest::newRow("conference") << Setup([](SubscribersTextWidget *w) {
        w->setConference(true, 1);
        w->setupHistoryInfo(QStringLiteral("Team"), QString(), QString(), nullptr, nullptr, 0, QString());
    }) << "Team  \n" << "Conference";
    QTest::newRow("notice") << Setup([](SubscribersTextWidget *w) {
        w->setConference(true, 2);
        w->setupHistoryInfo(QStringLiteral("News"), QString(), QString(), nullptr, nullptr, 0, QString());
    }) << "News  \n" << "Notice";
    QTest::newRow("unknown state stays as it is") << Setup([image](SubscribersTextWidget *w) {
        w->setupContactInfo(QStringLiteral("Ann"), QStringLiteral("201"), QString(), nullptr,
                            image(QStringLiteral("PARKED")).get(), 0, QStringLiteral("55"));
    }) << "Ann  201\n" << "Extension<br>Call info:&nbsp;PARKED";
    // outside texts are shown as they are, never as mark-up (the info as the status reader makes it)
    QTest::newRow("mark-up in name and info") << Setup([](SubscribersTextWidget *w) {
        // The two texts arrive in different states: the name is raw and the info is already
        // escaped. Both must read literally in the row, so the name has to be escaped once and the
        // info not again. Escaping the info twice would show "&lt;img" instead of "<img".
        w->setupContactInfo(QStringLiteral("<b>Ann</b> & Co"), QStringLiteral("201"),
                            QStringLiteral("&lt;img src=x&gt; &quot;quoted&quot;"), nullptr, nullptr, 0,
                            QStringLiteral("55"));
    }) << "<b>Ann</b> & Co  201\n<img src=x> \"quoted\""
       << "Extension<br>Status info:&nbsp;&lt;img src=x&gt; &quot;quoted&quot;<br>Call info:&nbsp;Available";
}

void tst_ContactRows::descriptionForms()
{
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    SubscribersTextWidget w;
    w.resize(300, 40);
    setup(&w);
    QCOMPARE(plainText(&w), text);
    // The tool tip is read from the inner text browser, which covers the text, and not from the
    // widget around it.
    QCOMPARE(browserOf(&w)->toolTip(), toolTip);
}

void tst_ContactRows::bellOfAnAvailabilityAlert()
{
    // The alert is kept under the extension's id. It is set before the widget is filled, since the
    // bell is looked for in the text made by that call.
    AppGlobals::setStatusAlert(QStringLiteral("77"), QStringLiteral("FREE"));
    SubscribersTextWidget w;
    w.setupContactInfo(QStringLiteral("Ann"), QStringLiteral("201"), QString(), nullptr, nullptr, 0,
                       QStringLiteral("77"));
    QVERIFY(browserOf(&w)->toHtml().contains(QStringLiteral("bell_red_10x12.png")));
    // The same widget is filled again for extension "78", which has no alert. This shows that the
    // bell follows the id and does not stay behind from the last contact.
    w.setupContactInfo(QStringLiteral("Bob"), QStringLiteral("202"), QString(), nullptr, nullptr, 0,
                       QStringLiteral("78"));
    QVERIFY(!browserOf(&w)->toHtml().contains(QStringLiteral("bell_red")));
    // The alert is global and init() does not touch it, so it is taken back here before other
    // tests draw their rows.
    AppGlobals::removeStatusAlert(QStringLiteral("77"));
}

// A web link opens through the desktop, the camera asks for the row's own stream and opens
// nothing, and a link of any other scheme never becomes one.
void tst_ContactRows::linksOfTheDescription()
{
    // Made before the first click, as its list of opened addresses is compared after each one.
    UrlCatcher catcher;
    SubscribersTextWidget w;
    w.resize(420, 60);
    w.show();
    QVERIFY(NtTry::exposed(&w));
    w.setupContactInfo(QStringLiteral("Ann"), QStringLiteral("201"),
                       QStringLiteral("see www.example.com/a?b=1&c=2 javascript:alert(1) file:///etc/passwd"),
                       nullptr, nullptr, 1, QStringLiteral("55"));
    QCOMPARE(anchors(browserOf(&w)->document()),
             QStringList({QStringLiteral("camera:55"), QStringLiteral("www.example.com/a?b=1&c=2")}));

    QSignalSpy blocked(&w, &SubscribersTextWidget::blockLMBWidget);
    QSignalSpy video(&w, &SubscribersTextWidget::sendRequestForVideoStreamLink);
    QVERIFY(clickLink(browserOf(&w), QStringLiteral("www.")));
    QCOMPARE(catcher.opened, QList<QUrl>({QUrl(QStringLiteral("http://www.example.com/a?b=1&c=2"))}));
    // The spy counts one signal for each link followed: 1 after the web link and 2 after the
    // camera link.
    QCOMPARE(blocked.count(), 1);

    QVERIFY(clickLink(browserOf(&w), QStringLiteral("camera:")));
    QCOMPARE(video.count(), 1);
    QCOMPARE(video.at(0).at(0).toString(), QStringLiteral("55"));
    QCOMPARE(blocked.count(), 2);
    // Still the one web address from before, so the camera link went out as a signal and not to
    // the desktop.
    QCOMPARE(catcher.opened.size(), 1);

    // a link of another scheme handed in by whatever means is refused; no row shows one (the
    // anchors above), so no click can bring it and it goes to the handler directly
    w.on_textBrowser_anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    QCOMPARE(catcher.forbidden(), QList<QUrl>());
}

void tst_ContactRows::descriptionNeverScrolls()
{
    SubscribersTextWidget w;
    // Narrow and low on purpose: the long text below needs more lines than 23 pixels can hold, so
    // there would be something to scroll.
    w.resize(160, 23);
    w.setupContactInfo(QStringLiteral("Ann"), QStringLiteral("201"),
                       QStringLiteral("a long status text that takes many lines in a narrow row of the list"), nullptr,
                       nullptr, 0, QStringLiteral("55"));
    w.show();
    QVERIFY(NtTry::exposed(&w));
    QTextBrowser *browser = browserOf(&w);
    QWidget *viewport = browser->viewport();
    const QPoint at = viewport->rect().center();
    // One notch downwards, sent straight to the viewport, where a text browser takes its wheel
    // events.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(0, -40), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QCOMPARE(browser->verticalScrollBar()->value(), browser->verticalScrollBar()->minimum());
    // Moving the bar from code must not work either. The check holds whether the bar has no range
    // at all or jumps back to its start.
    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
    QCOMPARE(browser->verticalScrollBar()->value(), browser->verticalScrollBar()->minimum());
}

void tst_ContactRows::infoLinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // The full stop at the end is taken as part of the address, both in the target and in the
    // shown text.
    QTest::newRow("web address")
        << "see https://example.com/x." << "see <a href='https://example.com/x.' style=\"color: #3F51B5\">https://example.com/x.</a>";
    QTest::newRow("scheme in capitals")
        << "HTTP://EXAMPLE.COM" << "<a href='HTTP://EXAMPLE.COM' style=\"color: #3F51B5\">HTTP://EXAMPLE.COM</a>";
    QTest::newRow("mail") << "mailto:ann@example.com"
                          << "<a href='mailto:ann@example.com' style=\"color: #3F51B5\">mailto:ann@example.com</a>";
    // Only text that is recognised as a web or mail address becomes a link. Here the output must
    // equal the input, character for character.
    QTest::newRow("other schemes stay text") << "tel:123 javascript:x file:/etc" << "tel:123 javascript:x file:/etc";
    // The address ends at the "<" of the closing tag, and the tags around it are escaped, so they
    // show as text.
    QTest::newRow("mark-up around an address")
        << "<b>www.a.pl</b>" << "&lt;b&gt;<a href='www.a.pl' style=\"color: #3F51B5\">www.a.pl</a>&lt;/b&gt;";
    // The ampersand stays as it is in the target but is escaped in the visible text, so the two
    // copies of the address differ.
    QTest::newRow("a query with its ampersand")
        << "www.a.pl/?a=1&b=2" << "<a href='www.a.pl/?a=1&b=2' style=\"color: #3F51B5\">www.a.pl/?a=1&amp;b=2</a>";
    QTest::newRow("quote cannot enter the attribute")
        << "www.a.pl/'x" << "<a href='www.a.pl/' style=\"color: #3F51B5\">www.a.pl/</a>'x";
}

void tst_ContactRows::infoLinks()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(InfoLinks::linkify(text), html);
}

// ---- the row ----

void tst_ContactRows::layoutByButtonOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("conference");
    // the button in column 0 and in column 2 ("" for none), and which buttons are hidden
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("1: call, message") << 1 << false << "call" << "message";
    QTest::newRow("2: message, call") << 2 << false << "message" << "call";
    QTest::newRow("3: message only") << 3 << false << "message" << "";
    // Order 3 normally hides the call button. The conference mode brings it back in column 2,
    // while the message button keeps column 0.
    QTest::newRow("3 while a conference is made") << 3 << true << "message" << "call";
    QTest::newRow("4: call only") << 4 << false << "call" << "";
}

void tst_ContactRows::layoutByButtonOrder()
{
    QFETCH(int, order);
    QFETCH(bool, conference);
    QFETCH(QString, left);
    QFETCH(QString, right);
    // Both settings are made before the row is built, so that it is laid out under them from the
    // start.
    AppGlobals::setButtonOrder(order);
    AppGlobals::setConferenceSelectionMode(conference);
    Row r;
    auto *grid = qobject_cast<QGridLayout *>(r.row->findChild<QWidget *>(QStringLiteral("widget"))->layout());
    QVERIFY(grid);
    // Gives the grid column of a widget, or -1 when it is not in the grid or is hidden. A hidden
    // widget may still hold its cell, so its position alone would not tell that it is out of
    // sight.
    const auto columnOf = [grid](QWidget *w) {
        int row = 0, column = -1, rowSpan = 0, columnSpan = 0;
        const int at = grid->indexOf(w);
        if (at < 0 || w->isHidden())
            return -1;
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        return column;
    };
    QMap<QString, QWidget *> buttons{{"call", r.row->callButton()}, {"message", r.row->messageButton()}};
    QCOMPARE(columnOf(buttons.value(left)), 0);
    if (!right.isEmpty())
        QCOMPARE(columnOf(buttons.value(right)), 2);
    // Goes through both buttons and checks those that the table does not name. In order 4 that is
    // the message button, in plain order 3 the call button.
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        if (it.key() != left && it.key() != right)
            QVERIFY2(it.value()->isHidden(), qPrintable(it.key()));
    }
    // The text keeps the middle column whatever the order of the buttons.
    QCOMPARE(columnOf(r.row->description()), 1);

    // a hidden button never speaks: released on it, nothing comes
    QSignalSpy message(r.row, &SubscriberForm::buttonMessageClicked);
    QTest::mouseClick(r.row->messageButton(), Qt::LeftButton);
    const bool shown = left == QLatin1String("message") || right == QLatin1String("message");
    // In order 3 the click gives one signal, in order 4 none because the button is hidden, and in
    // order 3 with a conference none either, although the button is visible: there it does not
    // open messages.
    QCOMPARE(message.count(), shown && !conference ? 1 : 0);
}

void tst_ContactRows::pressOnTheTextOpensTheCardOnce()
{
    Row r;
    QSignalSpy card(r.row, &SubscriberForm::LMBclickedOnItem);
    QSignalSpy rmb(r.row, &SubscriberForm::RMBclickedOnItem);
    const QPoint onText = r.globalCenterOf(r.row->description());
    // This way in takes a screen position and sends the card at once, without waiting for a
    // possible double click, so the count is checked directly.
    r.row->mousePressEventFromTreeView(onText);
    QCOMPARE(card.count(), 1);
    QVERIFY(r.row->isHighlighted());
    const auto package = packageOf(card);
    // The package carries the screen position it was given, not one inside the row.
    QCOMPARE(package->getPosition(), onText);
    QCOMPARE(package->getName(), QStringLiteral("Ann Smith"));
    QCOMPARE(package->getNumber(), QStringLiteral("201"));
    QCOMPARE(package->getContactId(), QStringLiteral("12"));
    QCOMPARE(package->getItemText(), QStringLiteral("55"));
    QCOMPARE(package->getNumberKind(), QString());
    QCOMPARE(package->getHistoryType(), 0);
    QVERIFY(package->isLocalizationAvailable());

    // the row's own press of the same click, within the double-click interval, counts for nothing
    QTest::mousePress(r.row, Qt::LeftButton, Qt::NoModifier, r.row->mapFromGlobal(onText));
    QTest::mousePress(r.row, Qt::RightButton, Qt::NoModifier, r.row->mapFromGlobal(onText));
    // A press that was wrongly accepted would send its card only after the interval. Without this
    // wait the two counts below would be checked too early to notice it.
    waitForALaterClick();
    QCOMPARE(card.count(), 1);
    QCOMPARE(rmb.count(), 0);

    // on the message button the button speaks for itself; outside the row the row goes
    r.row->mousePressEventFromTreeView(r.globalCenterOf(r.row->messageButton()));
    QCOMPARE(card.count(), 1);
    // A point outside the row sends no card and hides the row.
    r.row->mousePressEventFromTreeView(r.row->mapToGlobal(QPoint(-50, -50)));
    QCOMPARE(card.count(), 1);
    QVERIFY(!r.row->isVisible());
}

void tst_ContactRows::rightPressOpensTheCardAfterTheInterval()
{
    Row r;
    QSignalSpy card(r.row, &SubscriberForm::LMBclickedOnItem);
    const QPoint at = r.row->description()->geometry().center();
    QTest::mousePress(r.row, Qt::RightButton, Qt::NoModifier, at);
    // Nothing may be sent yet, as the press could still turn out to be the start of a double
    // click.
    QCOMPARE(card.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(card.count(), 1, 20000);
    // The press came with a position inside the row, but the package must hold the matching screen
    // position.
    QCOMPARE(packageOf(card)->getPosition(), r.row->mapToGlobal(at));
    // Waits one more interval to show that the single press does not bring a second card.
    waitForALaterClick();
    QCOMPARE(card.count(), 1);
}

void tst_ContactRows::doubleClickIsNeverASingleClick()
{
    Row r;
    QSignalSpy card(r.row, &SubscriberForm::LMBclickedOnItem);
    QSignalSpy twice(r.row, &SubscriberForm::doubleClickedOnItem);
    QSignalSpy hideSearch(r.row, &SubscriberForm::hideSearchWidget);
    const QPoint at = r.row->description()->geometry().center();
    // This press starts the wait for a single click, and the double click that follows has to call
    // it off. The wait below gives a card that was not called off the time to show up.
    QTest::mousePress(r.row, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseDClick(r.row, Qt::LeftButton, Qt::NoModifier, at);
    waitForALaterClick();
    QCOMPARE(card.count(), 0);
    QCOMPARE(twice.count(), 1);
    // The row was set up with the localization available, yet the package of a double click says
    // false, unlike the one of a single click.
    QCOMPARE(packageOf(twice)->isLocalizationAvailable(), false);
    QCOMPARE(hideSearch.count(), 1);
    // out of sight at once, closed for good once the click is decided
    QVERIFY(!r.row->isVisible());

    // while a conference is put together a double click is nothing
    AppGlobals::setConferenceSelectionMode(true);
    // A second row is needed because the first has hidden itself. It is built with the conference
    // mode already on.
    Row other;
    QSignalSpy otherTwice(other.row, &SubscriberForm::doubleClickedOnItem);
    QTest::mouseDClick(other.row, Qt::LeftButton, Qt::NoModifier, other.row->description()->geometry().center());
    QCOMPARE(otherTwice.count(), 0);
}

void tst_ContactRows::buttonsAskForCallAndMessage()
{
    Row r;
    QSignalSpy call(r.row, &SubscriberForm::buttonCallClicked);
    QSignalSpy message(r.row, &SubscriberForm::buttonMessageClicked);
    QSignalSpy card(r.row, &SubscriberForm::LMBclickedOnItem);
    QTest::mouseClick(r.row->callButton(), Qt::LeftButton);
    QTest::mouseClick(r.row->messageButton(), Qt::LeftButton);
    QCOMPARE(call.count(), 1);
    QCOMPARE(message.count(), 1);
    QCOMPARE(packageOf(call)->getNumber(), QStringLiteral("201"));
    QCOMPARE(packageOf(message)->getContactId(), QStringLiteral("12"));
    // As with the double click, packages sent by the buttons do not pass on the row's available
    // localization.
    QCOMPARE(packageOf(call)->isLocalizationAvailable(), false);
    // a right release on a button opens the card
    QTest::mouseClick(r.row->callButton(), Qt::RightButton);
    QCOMPARE(card.count(), 1);
}

void tst_ContactRows::callButtonInConference_data()
{
    QTest::addColumn<QString>("itemText");
    QTest::addColumn<bool>("conference");
    QTest::addColumn<bool>("ignored");
    QTest::addColumn<int>("calls");
    // In a conference a call needs an item text that is neither empty nor "0", and the contact
    // must not be marked as ignored. Outside a conference "0" is no obstacle.
    QTest::newRow("no extension, conference") << "0" << true << false << 0;
    QTest::newRow("no extension, plain call") << "0" << false << false << 1;
    QTest::newRow("empty, conference") << "" << true << false << 0;
    QTest::newRow("extension, conference") << "201" << true << false << 1;
    QTest::newRow("already in the conference") << "201" << true << true << 0;
}

void tst_ContactRows::callButtonInConference()
{
    QFETCH(QString, itemText);
    QFETCH(bool, conference);
    QFETCH(bool, ignored);
    QFETCH(int, calls);
    AppGlobals::setConferenceSelectionMode(conference);
    Row r;
    // Replaces the "55" that the row was built with.
    r.row->setItemText(itemText);
    QImage tick(16, 16, QImage::Format_ARGB32);
    tick.fill(Qt::blue);
    r.row->setupCallButtonConferenceCheckBox(&tick, ignored);
    QSignalSpy call(r.row, &SubscriberForm::buttonCallClicked);
    QTest::mouseClick(r.row->callButton(), Qt::LeftButton);
    QCOMPARE(call.count(), calls);
    // a left press on the row itself adds it to the conference as well, and so does the message
    // button
    if (conference) {
        // While a conference is made, a left press on the row is acted on at once, so the count is
        // compared without waiting.
        QTest::mousePress(r.row, Qt::LeftButton, Qt::NoModifier, r.row->description()->geometry().center());
        // The spy keeps counting from the first click. A contact that can be added gives 1, 2 and
        // 3 after the button, the row and the message button, and one that cannot stays at 0.
        QCOMPARE(call.count(), 2 * calls);
        // A real icon, since the message button is disabled when it gets an empty one.
        QIcon message(QPixmap::fromImage(tick));
        r.row->setupMessageButton(&message);
        QSignalSpy opened(r.row, &SubscriberForm::buttonMessageClicked);
        QTest::mouseClick(r.row->messageButton(), Qt::LeftButton);
        QCOMPARE(call.count(), 3 * calls);
        QCOMPARE(opened.count(), 0);
    }
}

void tst_ContactRows::messageButtonWithoutIcon()
{
    Row r;
    QIcon none;
    r.row->setupMessageButton(&none);
    QVERIFY(!r.row->messageButton()->isEnabled());
    // The button must also give up a cursor of its own, so that it does not look clickable.
    QVERIFY(!r.row->messageButton()->testAttribute(Qt::WA_SetCursor));
    QSignalSpy message(r.row, &SubscriberForm::buttonMessageClicked);
    // Only a release is made, and it is sent directly to the button, with no press before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(r.row->messageButton(), &release);
    QCOMPARE(message.count(), 0);
}

void tst_ContactRows::ownToolTipAfterASecond()
{
    Row r;
    PushButtonOwnToolTip *button = r.row->callButton();
    const QPoint local(4, 5);
    const QPoint entry = button->mapToGlobal(local);
    QEnterEvent enter(local, local, entry);
    // Started before the enter event is sent. Started later, it could measure less than the real
    // delay and fail a correct button.
    QElapsedTimer sinceEntry;
    sinceEntry.start();
    QApplication::sendEvent(button, &enter);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 20000);
    // not before its second (a timer may end a little early, never much)
    QVERIFY2(sinceEntry.elapsed() >= PushButtonOwnToolTip::delayMs * 9 / 10, qPrintable(QString::number(sinceEntry.elapsed())));
    QCOMPARE(QToolTip::text(), QStringLiteral("Open latest events window"));
    // QToolTip does not hand out its window, so the window is looked for among the top-level
    // widgets by the class name Qt uses internally.
    QWidget *tip = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    QVERIFY(tip);
    // shown at the point of entry, not where the mouse is now
    QVERIFY2((tip->pos() - entry).manhattanLength() < 40,
             qPrintable(QStringLiteral("%1,%2").arg(tip->pos().x()).arg(tip->pos().y())));
    // The first tip must be gone before the second part, or the later wait for a visible tip would
    // be met by the old one.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    // the mouse left before the second was over: no tool tip. It goes on to the message button,
    // whose tool tip, asked for later, is the first to show.
    QApplication::sendEvent(button, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    PushButtonOwnToolTip *next = r.row->messageButton();
    QEnterEvent enterNext(local, local, next->mapToGlobal(local));
    QApplication::sendEvent(next, &enterNext);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 20000);
    QCOMPARE(QToolTip::text(), next->toolTipText());
}

// A row destroyed while its single press is still being decided still delivers it, and a
// receiver connected queued gets it once the row is gone, with a package of its own.
void tst_ContactRows::destroyedWithAClickPending()
{
    // Held by a pointer so that the test can destroy the row at a chosen moment, with its click
    // still undecided.
    auto r = std::make_unique<Row>();
    // Keeps shared copies of the packages, which therefore outlive the row. The list is declared
    // before the receiver, so the receiver and its connection go first and the function never
    // writes to a dead list.
    QList<std::shared_ptr<LMBWidgetPackage>> delivered;
    QObject receiver;
    connect(r->row, &SubscriberForm::LMBclickedOnItem, &receiver,
            [&delivered](std::shared_ptr<LMBWidgetPackage> p) { delivered << p; }, Qt::QueuedConnection);
    QTest::mousePress(r->row, Qt::RightButton, Qt::NoModifier, r->row->description()->geometry().center());
    // no waiting in the destructor (for the double click's interval): by the thread's own clock,
    // which a busy machine does not lengthen
    OwnClock clock;
    r.reset();
    // A destructor that waited for the click to be decided would take about a whole interval, so
    // half of it is the limit.
    QVERIFY2(clock.elapsed() < QApplication::doubleClickInterval() / 2, clock.describe().constData());
    // The connection is queued, so nothing can arrive before the event loop runs again, which
    // happens in the wait on the next line.
    QCOMPARE(delivered.size(), 0);
    QTRY_COMPARE(delivered.size(), 1);
    QCOMPARE(delivered.first()->getName(), QStringLiteral("Ann Smith"));
    QCOMPARE(delivered.first()->getContactId(), QStringLiteral("12"));
}

void tst_ContactRows::closedWhileAClickIsDecided()
{
    Row r;
    // Becomes null by itself when the row is deleted. From then on r.row points to nothing usable,
    // so the checks go through this pointer.
    QPointer<SubscriberForm> row = r.row;
    row->setAttribute(Qt::WA_DeleteOnClose);
    r.row->mousePressEventFromTreeView(r.globalCenterOf(r.row->description()));
    r.row->close();
    // close() hides the row at once but must not delete it on the spot, because the click handled
    // just before is still within its interval.
    QVERIFY(row);
    QVERIFY(!row->isVisible());
    // The row deletes itself later. As a child that is deleted leaves its parent, the frame does
    // not delete it a second time when the test ends.
    QTRY_VERIFY_WITH_TIMEOUT(!row, 3000);
}

// ---- the list's last row, menus, packages ----

void tst_ContactRows::showMoreAndShowAll()
{
    MoreItemForm more;
    more.resize(274, 71);
    more.show();
    QVERIFY(NtTry::exposed(&more));
    QSignalSpy load(&more, &MoreItemForm::loadMoreItems);
    // The two links sit in two separate browsers, and both lead to the same signal. Its argument
    // tells them apart: false for more items, true for all.
    QVERIFY(clickLink(more.findChild<QTextBrowser *>(QStringLiteral("textBrowser")), QStringLiteral("##LOAD__MORE")));
    QVERIFY(clickLink(more.findChild<QTextBrowser *>(QStringLiteral("textBrowser_right")),
                      QStringLiteral("##LOAD__ALL")));
    QCOMPARE(load.count(), 2);
    QCOMPARE(load.at(0).at(0).toBool(), false);
    QCOMPARE(load.at(1).at(0).toBool(), true);
}

void tst_ContactRows::rowMenus()
{
    // The actions have no parent and are declared before the menus, so the menus are destroyed
    // first and never list a dead action.
    QAction favorites(QStringLiteral("Add to &favorites"), nullptr);
    QAction edit(QStringLiteral("&Edit contact"), nullptr);
    QAction remove(QStringLiteral("Delete contact"), nullptr);
    QAction markAll(QStringLiteral("&Mark all as read"), nullptr);
    QAction addNew(QStringLiteral("Add new contact"), nullptr);
    MyRMBMenu contacts(QStringLiteral("contacts"));
    contacts.setContactActions(&favorites, &edit, &remove, &addNew);
    contacts.addContactActions();
    QCOMPARE(contacts.actions(), QList<QAction *>({&favorites, &edit, &remove, &addNew}));

    MyRMBMenu history(QStringLiteral("history"));
    history.setContactActionsWithMarkAllRead(&favorites, &edit, &remove, &markAll, &addNew);
    history.addContactActions();
    // Takes the action out of the menu's list instead of only making it invisible, so the list
    // compared below has three entries.
    history.hideDeleteContactAction(true);
    QCOMPARE(history.actions(), QList<QAction *>({&favorites, &edit, &addNew}));
    // The action for marking all as read is not among the menu's entries. It was only handed over,
    // and is reached through this getter.
    QCOMPARE(history.markAllReadAction(), &markAll);
    history.hideDeleteContactAction(false);
    // Showing the action again puts it at the end, behind "Add new contact", and not back in its
    // old third place.
    QCOMPARE(history.actions().last(), &remove);

    // a chosen call entry dials its text, and the entries go
    QSignalSpy national(&history, &MyRMBMenu::callNationalRequested);
    QAction *entry = history.callMenu()->addAction(QStringLiteral("600100200"));
    // The signal is sent by hand, so no menu has to be opened. The entries are cleared in answer
    // to it, so the entry is not used afterwards.
    emit history.callMenu()->triggered(entry);
    QCOMPARE(national.count(), 1);
    QCOMPARE(national.at(0).at(0).toString(), QStringLiteral("600100200"));
    QVERIFY(history.callMenu()->actions().isEmpty());
}

void tst_ContactRows::callCentrePackage()
{
    // In this form of the constructor the 3 is the number of tries. The history type is not given
    // and has to stay 0, which the first check makes sure of.
    const LMBWidgetPackage p(QPoint(1, 2), QStringLiteral("Caller"), QString(), QStringLiteral("600"), QString(),
                             QString(), 3, QStringLiteral("first"), QStringLiteral("last"));
    QCOMPARE(p.getHistoryType(), 0);
    QVERIFY(!p.isDoorPhone());
    QVERIFY(!p.isLocalizationAvailable());
    QCOMPARE(p.getTries(), 3);
    QCOMPARE(p.getDateFirst(), QStringLiteral("first"));
    QCOMPARE(p.getDateLast(), QStringLiteral("last"));
}

// ---- pictures ----

void tst_ContactRows::screenshots()
{
    for (int order : {1, 2, 3, 4}) {
        // The order is set inside the function, before the row is built, because init() has set it
        // to 1 only once for all these pictures.
        shotsInBothLooks(QStringLiteral("contacts-row-order%1").arg(order), [order](bool) -> QWidget * {
            AppGlobals::setButtonOrder(order);
            Row r;
            QImage ring(QStringLiteral(":/Icons/mobile/drawable-mdpi/phone_red.png"));
            ring.setText(QStringLiteral("stat"), QStringLiteral("RING"));
            // Fills the label a second time, over what the constructor wrote, to get a web link, a
            // ringing state and the camera link into one picture.
            r.row->setupSubscInfoLabel(QStringLiteral("Ann Smith"), QStringLiteral("201"), QStringLiteral("201"),
                                       QStringLiteral("In the office, see www.example.com"), &r.state, &ring, 1,
                                       QStringLiteral("55"));
            // The local row object ends here and would delete its frame. Releasing it hands the
            // frame, with the row inside, to the caller, who then owns it.
            return r.frame.release();
        });
    }
}

// Supplies main() with the QApplication that the widgets need. The moc file has to be included
// after it because the test class is declared in this source file and not in a header.
QTEST_MAIN(tst_ContactRows)
#include "tst_contactrows.moc"
