// The contact card in its three kinds: what it lists and in which order, which marks and rights
// it shows, what its buttons and keys ask for, its one-second block, the location and
// availability buttons, the reset on every hide, and the call-centre box it holds.

#include "ccdataformforlmb.h"
#include "contactsfixture.h"
#include "lmbwidget.h"
#include "userinfo.h"

#include "../database/testsupport.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

using namespace ContactsFixture;

namespace {

// The search goes through the whole widget tree by object name and gives null when no object of
// that name and type exists. The tests use the result at once, so a widget renamed in a form
// breaks them here, not at compile time. Asking for a base class such as QWidget also finds
// derived widgets.
template <typename T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

// QIcon has no comparison of its own, so pictures are compared as pixels. Both sides of a
// comparison must come through here, since the images are equal only when they are drawn at the
// same size.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(18, 18).toImage();
}

// the card as the main window fills it for a contact
void fillContact(LMBWidget &card)
{
    // The tests recognise these values in what the card sends out: "12" comes back from edit,
    // delete, favourite and chat, "201" from the extension, "55" from the door and as the key of
    // the availability alert. The numbers "9" and "10" order differently as strings and as
    // integers, which several tests depend on.
    card.setName(QStringLiteral("Ann Smith"));
    card.setContactId(QStringLiteral("12"));
    card.setExtNo(QStringLiteral("201"));
    card.setItemText(QStringLiteral("55"));
    card.setInfo(QStringLiteral("Room 4, see www.example.com"));
    card.setPrivate(false);
    card.setFavorite(true);
    card.addPhoneNumber(QStringLiteral("9"), QStringLiteral("Mobile"));
    card.addPhoneNumber(QStringLiteral("10"), QStringLiteral("Main"));
}

// Keeps the order in which the card hands out its buttons, so one comparison checks texts and
// sorting together.
QStringList buttonTexts(const LMBWidget &card)
{
    QStringList texts;
    for (QPushButton *b : card.numberButtons())
        texts << b->text();
    return texts;
}

} // namespace

// Each test fills a card of its own, opens it through one of the show requests and reads the
// result from the child widgets and from signal spies. The book permissions, status alerts and
// location permissions are static and outlive a card, so init() and cleanup() bring them back to a
// known state between the tests and between their data rows.
class tst_ContactCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void numbersInStringOrder();
    void numberButtonsDialByKind_data();
    void numberButtonsDialByKind();
    void copyButtons();
    void pressedMarksFollowTheHistoryType_data();
    void pressedMarksFollowTheHistoryType();
    void informationText();
    void titleIsText();
    void editingRights_data();
    void editingRights();
    void favouriteToggle();
    void actionsOfTheButtons();
    void keys();
    void blockedForASecond();
    void everyHideResets();
    void availabilityAlert();
    void locationButton();
    void callCentreKind_data();
    void callCentreKind();
    void callCentreBox_data();
    void callCentreBox();
    void staysOnScreen();
    void dragging();

    void screenshots();

private:
    QTemporaryDir m_dir;
};

void tst_ContactCard::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, "NimbletalkerCardTest");
}

// Runs before each test function and each data row. editingRights() lowers these static
// permissions, and without this reset its last row would decide which buttons later tests find
// enabled.
void tst_ContactCard::init()
{
    UserInfo::setPublicBookPermission(QStringLiteral("Full"));
    UserInfo::setPrivateBookPermission(QStringLiteral("Full"));
}

// availabilityAlert() ends with a stored "BUSY" alert for "55", and locationButton() leaves a
// permission for "201". Qt Test calls this after a failed test too, so neither reaches the next
// card filled with the same values.
void tst_ContactCard::cleanup()
{
    AppGlobals::removeStatusAlert(QStringLiteral("55"));
    AppGlobals::removeGpsPermission(QStringLiteral("201"));
}

// Adding a number that is already there changes nothing: "9" keeps "Mobile" although "Work" comes
// later, so five buttons are expected from six additions. A number without a type shows the number
// alone.
void tst_ContactCard::numbersInStringOrder()
{
    LMBWidget card;
    fillContact(card);
    card.addPhoneNumber(QStringLiteral("9"), QStringLiteral("Work")); // the first type stays
    card.addPhoneNumber(QStringLiteral("700"), QStringLiteral("Office"));
    card.addPhoneNumber(QStringLiteral("800"), QStringLiteral("WorkFax"));
    card.addPhoneNumber(QStringLiteral("12&3"), QString());
    card.onShowLMBWidgetRequested();
    // Strings compare character by character, so "10" comes before "12&3", and "9" is last, after
    // "700" and "800". The ampersand is doubled because a single one in a button text would mark a
    // shortcut key. The key "WorkFax" is shown as "Work Fax".
    QCOMPARE(buttonTexts(card), QStringList({"10 - Main", "12&&3", "700 - Office", "800 - Work Fax", "9 - Mobile"}));
    // a free type shows the city, a known one its own picture
    const QList<QPushButton *> buttons = card.numberButtons();
    QCOMPARE(iconImage(buttons.at(2)->icon()),
             iconImage(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/location_city.png"))));
    QCOMPARE(iconImage(buttons.at(4)->icon()),
             iconImage(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_phone_android_black_24dp.png"))));
}

// A kind counts as international when it begins with "International", so "InternationalMobile"
// does too. The comparison minds the letter case: "international" dials as national, and so does
// an empty kind.
void tst_ContactCard::numberButtonsDialByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("international");
    QTest::newRow("subscriber row") << "" << false;
    QTest::newRow("national") << "National" << false;
    QTest::newRow("international") << "International" << true;
    QTest::newRow("international, more") << "InternationalMobile" << true;
    QTest::newRow("letter case counts") << "international" << false;
}

void tst_ContactCard::numberButtonsDialByKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, international);
    LMBWidget card;
    fillContact(card);
    card.setNumberKind(kind);
    card.onShowLMBWidgetRequested();
    QSignalSpy national(&card, &LMBWidget::callNationalRequested);
    QSignalSpy abroad(&card, &LMBWidget::callInternationalRequested);
    // The button at index 1 is "9 - Mobile", because "10 - Main" sorts before it. Exactly one of
    // the two signals may come, and it has to carry the bare number without the type shown on the
    // button.
    card.numberButtons().at(1)->click();
    QCOMPARE(abroad.count(), international ? 1 : 0);
    QCOMPARE(national.count(), international ? 0 : 1);
    QCOMPARE((international ? abroad : national).at(0).at(0).toString(), QStringLiteral("9"));
}

void tst_ContactCard::copyButtons()
{
    LMBWidget card;
    fillContact(card);
    card.onShowLMBWidgetRequested();
    // The copy buttons of the number rows are found by what they show: no text, the copy tooltip,
    // and being visible. With two numbers and an extension that gives three.
    QList<QPushButton *> copies;
    for (QPushButton *b : card.findChildren<QPushButton *>())
        if (b->isVisible() && b->text().isEmpty() && b->toolTip() == QLatin1String("Copy number to clipboard"))
            copies << b;
    QCOMPARE(copies.size(), 3); // the extension's and one per number
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(copies.last(), Qt::LeftButton);
    // The order in which findChildren() returns the buttons says nothing about the sorted numbers,
    // so either number is accepted for the last one. The clipboard was cleared before, so the text
    // can only come from this click.
    QTRY_VERIFY(QStringList({"9", "10"}).contains(QGuiApplication::clipboard()->text()));
    QTest::mouseClick(child<QPushButton>(&card, "pushButton_copyExtNo"), Qt::LeftButton);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("201"));
}

// The history type decides what is marked and the clicked number only which button: type 2 marks
// the number "9", type 1 the extension, and type 18 the chat even though "9" is a number of the
// card. Type 3 with an unlisted number marks nothing, nor does type 0, although "201" is the
// extension.
void tst_ContactCard::pressedMarksFollowTheHistoryType_data()
{
    QTest::addColumn<int>("historyType");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("extension");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("chat");
    QTest::newRow("call to a number") << 2 << "9" << false << "9 - Mobile" << false;
    QTest::newRow("call to the extension") << 1 << "201" << true << "" << false;
    QTest::newRow("call from another number") << 3 << "555" << false << "" << false;
    QTest::newRow("chat") << 18 << "9" << false << "" << true;
    QTest::newRow("no history row") << 0 << "201" << false << "" << false;
}

void tst_ContactCard::pressedMarksFollowTheHistoryType()
{
    QFETCH(int, historyType);
    QFETCH(QString, clicked);
    QFETCH(bool, extension);
    QFETCH(QString, number);
    QFETCH(bool, chat);
    LMBWidget card;
    // a card on which the extension was pressed is shown first: nothing of it may stay
    fillContact(card);
    card.setHistoryType(1);
    card.setNumber(QStringLiteral("201"));
    card.onShowLMBWidgetRequested();
    card.hide();

    fillContact(card);
    card.setHistoryType(historyType);
    card.setNumber(clicked);
    card.onShowLMBWidgetRequested();
    QCOMPARE(child<QPushButton>(&card, "pushButton_extNo")->isDown(), extension);
    QCOMPARE(child<QPushButton>(&card, "pushButton_chat")->isDown(), chat);
    // The pressed number buttons are collected and compared as a whole list, so a second mark left
    // over from the first showing fails the test as surely as a missing one.
    QStringList down;
    for (QPushButton *b : card.numberButtons())
        if (b->isDown())
            down << b->text();
    QCOMPARE(down, number.isEmpty() ? QStringList() : QStringList({number}));
}

void tst_ContactCard::informationText()
{
    UrlCatcher catcher;
    LMBWidget card;
    fillContact(card);
    // The doubled backslashes put a backslash and a letter into the text, not a real line break or
    // tab. The card turns these two-character marks into <br> and &#9;, escapes the angle brackets
    // and the ampersand, and makes a link of the www address only; the javascript text stays plain
    // text.
    card.setInfo(QStringLiteral("line one\\nline <two> & www.example.com \\tend javascript:alert(1)"));
    card.onShowLMBWidgetRequested();
    auto *label = child<QLabel>(&card, "label_information");
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(),
             QStringLiteral("<html><head/><body><p><span style=\" color:#4459c3;\">line one<br>line &lt;two&gt; &amp; "
                            "<a href='www.example.com' style=\"color: #3F51B5\">www.example.com</a> &#9;end "
                            "javascript:alert(1)</span></p></body></html>"));
    emit label->linkActivated(QStringLiteral("www.example.com"));
    emit label->linkActivated(QStringLiteral("javascript:alert(1)"));
    QCOMPARE(catcher.opened, QList<QUrl>({QUrl(QStringLiteral("http://www.example.com"))}));
    card.hide();

    // a text without escapes stays as it is inside its colour
    fillContact(card);
    card.setInfo(QStringLiteral("plain"));
    card.onShowLMBWidgetRequested();
    QVERIFY(label->text().contains(QStringLiteral("<span style=\" color:#4459c3;\">plain</span>")));
    card.hide();
    fillContact(card);
    card.setInfo(QString());
    card.onShowLMBWidgetRequested();
    QVERIFY(!label->isVisible());
}

// The title label shows rich text, so a name has to be escaped before it is put into the markup.
// Otherwise the name used here would appear in italics and lose its visible tags.
void tst_ContactCard::titleIsText()
{
    LMBWidget card;
    fillContact(card);
    card.setName(QStringLiteral("<i>Ann</i> & Bob"));
    card.onShowLMBWidgetRequested();
    auto *title = child<QLabel>(&card, "label_ctName");
    QVERIFY(title->text().contains(QStringLiteral("&lt;i&gt;Ann&lt;/i&gt; &amp; Bob")));
}

// Rights that do not allow editing come in several spellings here: "No", "Only read" and the short
// "Onl". The bar disappears only when neither book can be edited. With one editable book it stays,
// and the book the contact belongs to decides whether its buttons can be used. Without a contact
// id only "add" is offered.
void tst_ContactCard::editingRights_data()
{
    QTest::addColumn<QString>("publicBook");
    QTest::addColumn<QString>("privateBook");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QString>("contactId");
    QTest::addColumn<QString>("extNo");
    // shown buttons of the bar ("" when the bar is hidden), and whether edit and delete may be used
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("editable");
    QTest::newRow("both books read-only") << "No" << "Only read" << false << "12" << "" << "" << false;
    QTest::newRow("no contact") << "Full" << "Full" << false << "" << "" << "add" << true;
    QTest::newRow("contact") << "Full" << "Full" << false << "12" << "" << "favorite edit delete" << true;
    QTest::newRow("public book read-only, public contact") << "No" << "Full" << false << "12" << ""
                                                           << "favorite edit delete" << false;
    QTest::newRow("public book read-only, private contact") << "No" << "Full" << true << "12" << ""
                                                            << "favorite edit delete" << true;
    QTest::newRow("private book read-only, private contact") << "Full" << "Onl" << true << "12" << ""
                                                             << "favorite edit delete" << false;
    QTest::newRow("subscriber follows the public book") << "Onl" << "Full" << false << "12" << "201"
                                                        << "favorite edit delete" << false;
}

void tst_ContactCard::editingRights()
{
    QFETCH(QString, publicBook);
    QFETCH(QString, privateBook);
    QFETCH(bool, isPrivate);
    QFETCH(QString, contactId);
    QFETCH(QString, extNo);
    QFETCH(QString, shown);
    QFETCH(bool, editable);
    UserInfo::setPublicBookPermission(publicBook);
    UserInfo::setPrivateBookPermission(privateBook);
    LMBWidget card;
    // The filled card is the base, and the three setters after it replace the contact id, the
    // extension number and the private flag with those of the row.
    fillContact(card);
    card.setContactId(contactId);
    card.setExtNo(extNo);
    card.setPrivate(isPrivate);
    card.onShowLMBWidgetRequested();
    QStringList visible;
    const QMap<QString, const char *> bar{{"favorite", "pushButton_favoriteChange"},
                                          {"edit", "pushButton_editContact"},
                                          {"add", "pushButton_addToContacts"},
                                          {"delete", "pushButton_deleteFromContacts"}};
    // The buttons are asked in this fixed order, so the "shown" column has to name them in the
    // same one: favorite, edit, add, delete.
    for (const char *name : {"pushButton_favoriteChange", "pushButton_editContact", "pushButton_addToContacts",
                             "pushButton_deleteFromContacts"})
        if (child<QPushButton>(&card, name)->isVisible())
            visible << bar.key(name);
    QCOMPARE(visible.join(' '), shown);
    QCOMPARE(child<QWidget>(&card, "widget_editButtons")->isVisible(), !shown.isEmpty());
    // The edit button stands for the right to edit. The check is left out for rows with a hidden
    // bar and for the row without a contact, where only "add" is visible.
    if (!shown.isEmpty() && !contactId.isEmpty())
        QCOMPARE(child<QPushButton>(&card, "pushButton_editContact")->isEnabled(), editable);
}

// fillContact() makes the contact a favourite, so the star first offers the removal. One click
// sends the contact id and turns the tooltip round at once: only the spy is connected, so the card
// does not wait for an answer.
void tst_ContactCard::favouriteToggle()
{
    LMBWidget card;
    fillContact(card);
    card.onShowLMBWidgetRequested();
    auto *star = child<QPushButton>(&card, "pushButton_favoriteChange");
    QCOMPARE(star->toolTip(), QStringLiteral("Remove from favorites"));
    QSignalSpy favourite(&card, &LMBWidget::favoriteChangeRequest);
    star->click();
    QCOMPARE(favourite.count(), 1);
    QCOMPARE(favourite.at(0).at(0).toString(), QStringLiteral("12"));
    QCOMPARE(star->toolTip(), QStringLiteral("Add to favorites"));
}

// The signals differ in what identifies the contact: the extension call carries the extension
// number, the door the item text "55", and chat, edit and delete the contact id. The chat signal
// is expected twice over the six clicks.
void tst_ContactCard::actionsOfTheButtons()
{
    LMBWidget card;
    fillContact(card);
    card.setIsDoorPhone(true);
    card.setNumberKind(QStringLiteral("International"));
    card.onShowLMBWidgetRequested();
    QSignalSpy extension(&card, &LMBWidget::callInternalRequestedExtNo);
    QSignalSpy chat(&card, &LMBWidget::openChatterlyRequested);
    QSignalSpy door(&card, &LMBWidget::doDefaultStuffWithTheDoor);
    QSignalSpy edit(&card, &LMBWidget::editContactRequest);
    QSignalSpy remove(&card, &LMBWidget::deleteContactRequest);
    child<QPushButton>(&card, "pushButton_extNo")->click();
    child<QPushButton>(&card, "pushButton_chat")->click();
    child<QPushButton>(&card, "pushButton")->click();
    child<QPushButton>(&card, "pushButton_doorOpen")->click();
    child<QPushButton>(&card, "pushButton_editContact")->click();
    child<QPushButton>(&card, "pushButton_deleteFromContacts")->click();
    QCOMPARE(extension.at(0).at(0).toString(), QStringLiteral("201"));
    QCOMPARE(chat.count(), 2);
    QCOMPARE(chat.at(0).at(0).toString(), QStringLiteral("12"));
    QCOMPARE(door.at(0).at(0).toString(), QStringLiteral("55"));
    QCOMPARE(edit.at(0).at(0).toString(), QStringLiteral("12"));
    QCOMPARE(remove.at(0).at(0).toString(), QStringLiteral("12"));
    card.hide();

    // a number without contact: chat by its number, and "add" hands the number and its kind on
    card.setName(QStringLiteral("600 100 200"));
    card.setNumberKind(QStringLiteral("International"));
    card.addPhoneNumber(QStringLiteral("48600100200"), QStringLiteral("Main"));
    card.onShowLMBWidgetRequestedUnknown();
    QVERIFY(!child<QPushButton>(&card, "pushButton_availAlert")->isVisible());
    QSignalSpy unknownChat(&card, &LMBWidget::openChatterlyRequestedForUnknown);
    QSignalSpy add(&card, &LMBWidget::addContactRequest);
    child<QPushButton>(&card, "pushButton_chat")->click();
    child<QPushButton>(&card, "pushButton_addToContacts")->click();
    QCOMPARE(unknownChat.at(0).at(0).toString(), QStringLiteral("48600100200"));
    // The request hands on the number, the name and the number kind in this order. Name and number
    // differ on purpose of the check: the name has blanks, the number has the country code, so
    // swapped arguments would be noticed.
    QCOMPARE(add.at(0), QList<QVariant>({"48600100200", "600 100 200", "International"}));
}

// Return dials the extension while the card has one. Without it Return dials the first number in
// string order, so "66" is called although "77" was added before it. Escape and Left both close
// the card. The spies stay connected over both showings, so an extension count still at 1 shows
// that the second Return did not use the old extension.
void tst_ContactCard::keys()
{
    LMBWidget card;
    fillContact(card);
    card.onShowLMBWidgetRequested();
    QSignalSpy extension(&card, &LMBWidget::callInternalRequestedExtNo);
    QSignalSpy national(&card, &LMBWidget::callNationalRequested);
    QTest::keyClick(&card, Qt::Key_Return);
    QCOMPARE(extension.count(), 1);
    QTest::keyClick(&card, Qt::Key_Escape);
    QVERIFY(!card.isVisible());

    card.setName(QStringLiteral("Bob"));
    card.addPhoneNumber(QStringLiteral("77"), QStringLiteral("Home"));
    card.addPhoneNumber(QStringLiteral("66"), QStringLiteral("Home"));
    card.onShowLMBWidgetRequested();
    QTest::keyClick(&card, Qt::Key_Return);
    QCOMPARE(extension.count(), 1);
    QCOMPARE(national.count(), 1);
    QCOMPARE(national.at(0).at(0).toString(), QStringLiteral("66"));
    QTest::keyClick(&card, Qt::Key_Left);
    QVERIFY(!card.isVisible());
}

// The block is set before the card is filled, and the refused show must leave a log line and no
// numbers behind. The card has to be filled again once the block has ended, since the first fill
// is lost. The wait allows half a second beyond blockMs for a late timer.
void tst_ContactCard::blockedForASecond()
{
    TestSupport::LogCapture log;
    LMBWidget card;
    card.blockForShowing();
    fillContact(card);
    card.onShowLMBWidgetRequested();
    QVERIFY(!card.isVisible());
    QVERIFY(log.contains(QStringLiteral("LMBWidget::showEvent blocked for showing")));
    // the fill of the refused show is gone too
    QVERIFY(card.numbers().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!card.isBlocked(), LMBWidget::blockMs + 500);
    fillContact(card);
    card.onShowLMBWidgetRequested();
    QVERIFY(card.isVisible());
}

// One card serves one contact after another, so whatever a caller does not set must not come from
// the contact before. The second fill sets just a name and a number; the extension, the door
// button and the information of the first one would show up here if hiding had kept them.
void tst_ContactCard::everyHideResets()
{
    LMBWidget card;
    fillContact(card);
    card.setIsDoorPhone(true);
    card.onShowLMBWidgetRequested();
    QCOMPARE(card.numberButtons().size(), 2);
    card.hide();
    QVERIFY(card.numbers().isEmpty());
    QVERIFY(child<QLabel>(&card, "label_ctName")->text().isEmpty());
    QVERIFY(child<QLabel>(&card, "label_information")->text().isEmpty());
    QCOMPARE(card.height(), 100);

    // the next fill shows only what it set
    card.setName(QStringLiteral("Bob"));
    card.addPhoneNumber(QStringLiteral("66"), QStringLiteral("Home"));
    card.onShowLMBWidgetRequested();
    QCOMPARE(buttonTexts(card), QStringList({"66 - Home"}));
    QVERIFY(!child<QPushButton>(&card, "pushButton_extNo")->isVisible());
    QVERIFY(!child<QPushButton>(&card, "pushButton_doorOpen")->isVisible());
    QVERIFY(!child<QLabel>(&card, "label_information")->isVisible());
}

// The bell is a switch over the alert stored under the item text "55": the first click stores
// "FREE", the second removes it. Each click also asks for a repaint of the lists, which makes two.
// An alert set from elsewhere, here "BUSY", is picked up at the next showing.
void tst_ContactCard::availabilityAlert()
{
    LMBWidget card;
    fillContact(card);
    card.onShowLMBWidgetRequested();
    auto *bell = child<QPushButton>(&card, "pushButton_availAlert");
    QVERIFY(bell->isVisible());
    const QImage grey = iconImage(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/baseline_notifications_gray_18dp.png")));
    const QImage red = iconImage(QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/bell_red.png")));
    QCOMPARE(iconImage(bell->icon()), grey);
    QSignalSpy repaint(&card, &LMBWidget::repaintLists);
    QTest::mouseClick(bell, Qt::LeftButton);
    QString stored;
    QVERIFY(AppGlobals::statusAlert(QStringLiteral("55"), &stored));
    QCOMPARE(stored, QStringLiteral("FREE"));
    QCOMPARE(iconImage(bell->icon()), red);
    QTest::mouseClick(bell, Qt::LeftButton);
    QVERIFY(!AppGlobals::statusAlert(QStringLiteral("55")));
    QCOMPARE(iconImage(bell->icon()), grey);
    QCOMPARE(repaint.count(), 2);

    // an alert stored before shows the red bell; a contact without extension id has none
    AppGlobals::setStatusAlert(QStringLiteral("55"), QStringLiteral("BUSY"));
    card.hide();
    fillContact(card);
    card.onShowLMBWidgetRequested();
    QCOMPARE(iconImage(bell->icon()), red);
    card.hide();
    fillContact(card);
    card.setItemText(QString());
    card.onShowLMBWidgetRequested();
    QVERIFY(!bell->isVisible());
}

// After the permission is stored nothing is called on the open card; it has to notice the change
// by itself, hence the wait of locationCheckMs and a margin. The last fill does not make the
// location available, so a button still visible there would mean the flag had survived the hide.
void tst_ContactCard::locationButton()
{
    LMBWidget card;
    fillContact(card);
    card.setLocalizationAvailable(true);
    card.onShowLMBWidgetRequested();
    auto *location = child<QPushButton>(&card, "pushButton_localization");
    QVERIFY(location->isVisible());
    QCOMPARE(location->text(), QStringLiteral("Ask for location"));
    // a permission granted while the card is open shows within about a second
    AppGlobals::setGpsPermission(QStringLiteral("201"), 4, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                 QStringLiteral("52.2"), QStringLiteral("21.0"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(location->text(), QStringLiteral("Show on map"), LMBWidget::locationCheckMs + 700);
    QSignalSpy gps(&card, &LMBWidget::buttonGpsClicked);
    QTest::mouseClick(location, Qt::LeftButton);
    QCOMPARE(gps.at(0), QList<QVariant>({"201", "Ann Smith"}));
    card.hide();
    fillContact(card);
    card.onShowLMBWidgetRequested();
    QVERIFY(!location->isVisible());
}

// The title column is the middle part of the label's markup. With a name it closes the first span
// after "Caller" and opens a smaller one for the number; without a name the number takes the
// name's place in the large span.
void tst_ContactCard::callCentreKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("without a name") << "" << "600100200";
    QTest::newRow("with a name") << "Caller"
                                 << "Caller</span><br><span style=\" font-size:9pt; color:#FFFFFF;\">600100200";
}

// A call-centre card gets its number from setNumber() alone, with no number buttons added. Both
// the call and the call-back request must carry that number, and asking for a call-back also
// closes the card.
void tst_ContactCard::callCentreKind()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    LMBWidget card;
    card.setName(name);
    card.setNumber(QStringLiteral("600100200"));
    card.setCcTries(3);
    card.setCcDateFirst(QStringLiteral("2026-01-01 08:00:00"));
    card.setCcDateLast(QStringLiteral("2026-01-01 09:00:00"));
    card.onShowLMBWidgetRequestedForCc();
    QCOMPARE(card.kind(), int(LMBWidget::CallCentreKind));
    QCOMPARE(child<QLabel>(&card, "label_ctName")->text(),
             QStringLiteral("<html><head/><body><p><span style=\" font-size:11pt; color:#FFFFFF;\">") + title
                 + QStringLiteral("</span></p></body></html>"));
    QVERIFY(!child<QWidget>(&card, "widget_info")->isVisible());
    QVERIFY(child<QWidget>(&card, "widget_forCcData")->isVisible());
    QVERIFY(child<QPushButton>(&card, "pushButton_setCallAsCallBack")->isVisible());
    QCOMPARE(child<QGroupBox>(&card, "groupBox_history")->title(), QStringLiteral("Call attempts:  3"));

    QSignalSpy national(&card, &LMBWidget::callNationalRequested);
    QSignalSpy callBack(&card, &LMBWidget::setCallAsCallBack);
    QTest::mouseClick(child<QPushButton>(&card, "pushButton_call"), Qt::LeftButton);
    QCOMPARE(national.at(0).at(0).toString(), QStringLiteral("600100200"));
    QTest::mouseClick(child<QPushButton>(&card, "pushButton_setCallAsCallBack"), Qt::LeftButton);
    QCOMPARE(callBack.at(0).at(0).toString(), QStringLiteral("600100200"));
    QVERIFY(!card.isVisible());
}

// Exactly one attempt hides the last date and its caption. With 0 attempts they stay visible, so
// the rule is "equal to one" and not "fewer than two".
void tst_ContactCard::callCentreBox_data()
{
    QTest::addColumn<int>("tries");
    QTest::addColumn<bool>("lastShown");
    QTest::newRow("once") << 1 << false;
    QTest::newRow("never counted") << 0 << true;
    QTest::newRow("twice") << 2 << true;
}

void tst_ContactCard::callCentreBox()
{
    QFETCH(int, tries);
    QFETCH(bool, lastShown);
    QWidget owner;
    owner.setFocusPolicy(Qt::StrongFocus);
    // The box belongs to the owner, which deletes it at the end of the test. It is made before the
    // owner is shown, so it becomes visible with it and the visibility checks below mean
    // something.
    auto *box = new ccDataFormForLMB(&owner);
    owner.show();
    owner.activateWindow();
    QVERIFY(NtTry::active(&owner));
    owner.setFocus();
    QVERIFY(owner.hasFocus());
    // A date with tags in it has to appear as it is written, which is why both the text and the
    // plain format of the label are checked. At the end the owner must still have the focus:
    // clicking the call button does not take it away.
    box->setCcCallData(tries, QStringLiteral("<b>first</b>"), QStringLiteral("last"));
    QCOMPARE(child<QGroupBox>(box, "groupBox_history")->title(), QStringLiteral("Call attempts:  %1").arg(tries));
    QCOMPARE(child<QLabel>(box, "label_dateFirst")->text(), QStringLiteral("<b>first</b>"));
    QCOMPARE(child<QLabel>(box, "label_dateFirst")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(box, "label_dateLast")->isVisible(), lastShown);
    QCOMPARE(child<QLabel>(box, "label_last")->isVisible(), lastShown);
    QSignalSpy call(box, &ccDataFormForLMB::callCC);
    QTest::mouseClick(child<QPushButton>(box, "pushButton_call"), Qt::LeftButton);
    QCOMPARE(call.count(), 1);
    QVERIFY(owner.hasFocus());
}

// The card is put 50 pixels above the lower edge, too low for its height, and has to move itself
// up. With a lower edge at 1079 it starts at 1029 and may reach down to 1030 at most, which leaves
// the 49 pixels checked here.
void tst_ContactCard::staysOnScreen()
{
    LMBWidget card;
    fillContact(card);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // the main window places the card at the click (its lists' test); here the card's own guard
    card.move(available.left() + 100, available.bottom() - 50);
    card.onShowLMBWidgetRequested();
    QVERIFY2(card.geometry().bottom() <= available.bottom() - 49,
             qPrintable(QStringLiteral("%1 > %2").arg(card.geometry().bottom()).arg(available.bottom())));
}

void tst_ContactCard::dragging()
{
    LMBWidget card;
    fillContact(card);
    card.move(100, 100);
    card.onShowLMBWidgetRequested();
    const QPoint start = card.pos();
    const QPoint grip(150, 20);
    QTest::mousePress(&card, Qt::LeftButton, Qt::NoModifier, grip);
    // A move event names no button of its own; the held left button is in the set of pressed
    // buttons, and that is what makes it a drag. Local and global position both go 30 to the right
    // and 40 down from the grip, and the card must follow by just that much.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(30, 40)), QPointF(card.mapToGlobal(grip) + QPoint(30, 40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&card, &move);
    QCOMPARE(card.pos(), start + QPoint(30, 40));
}

void tst_ContactCard::screenshots()
{
    // Each call makes a new card and returns it open; nothing here deletes it. History type 2 with
    // the number "10" makes the picture show "10 - Main" as pressed.
    shotsInBothLooks(QStringLiteral("contacts-card-contact"), [](bool) -> QWidget * {
        auto *card = new LMBWidget;
        fillContact(*card);
        card->setIsDoorPhone(true);
        card->setLocalizationAvailable(true);
        card->addPhoneNumber(QStringLiteral("+48 600 100 200"), QStringLiteral("MobilePhone"));
        card->addPhoneNumber(QStringLiteral("700"), QStringLiteral("Reception desk"));
        card->setHistoryType(2);
        card->setNumber(QStringLiteral("10"));
        card->move(200, 100);
        card->onShowLMBWidgetRequested();
        return card;
    });
    shotsInBothLooks(QStringLiteral("contacts-card-number"), [](bool) -> QWidget * {
        auto *card = new LMBWidget;
        card->setName(QStringLiteral("600 100 200"));
        card->addPhoneNumber(QStringLiteral("600100200"), QStringLiteral("Main"));
        card->move(200, 100);
        card->onShowLMBWidgetRequestedUnknown();
        return card;
    });
    shotsInBothLooks(QStringLiteral("contacts-card-callcentre"), [](bool) -> QWidget * {
        auto *card = new LMBWidget;
        card->setName(QStringLiteral("Caller"));
        card->setNumber(QStringLiteral("600100200"));
        card->setCcTries(3);
        card->setCcDateFirst(QStringLiteral("2026-01-01 08:00:00"));
        card->setCcDateLast(QStringLiteral("2026-01-01 09:14:00"));
        card->move(200, 100);
        card->onShowLMBWidgetRequestedForCc();
        return card;
    });
}

// The test class is declared in this source file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(tst_ContactCard)
#include "tst_contactcard.moc"
