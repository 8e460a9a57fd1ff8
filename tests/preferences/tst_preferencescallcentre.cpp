// The call-centre and parking pages of the real preferences window over a real user database:
// the custom agent buttons as the table holds them, composed from the lists the PBX fills, stored
// with bound statements and handed to the views at once; the parking chosen, remembered and
// announced again with each list. Screenshots of both pages in both looks.

#include "../common/timerpass.h"
#include "appglobals.h"
#include "pbxinfo.h"
#include "preferencestestsupport.h"
#include "preferenceswidget.h"
#include "startup.h"
#include "userinfo.h"
#include "windowshots.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>

#include "rowclicks.h"

using namespace PrefsTest;

namespace {

// Each test opens a new window for one login, works its child widgets as a user would, and
// compares what the widgets show, what the database row or the settings hold, and what the window
// signals. init() wipes the stored state and resets process-wide values before each test.
// openWindow() attaches the optional listener before the window reaches its database, since the
// first hand-over of the buttons comes during opening. fillLists() then plays the PBX's part,
// supplying the names and numbers from which button codes are made.
const QString kLogin = QStringLiteral("201");

// QComboBox sends activated() only for a user's choice, not for setCurrentIndex(), so it is
// emitted by hand. An index of -1, which indexOfText() gives for a missing entry, clears the
// selection.
void activate(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

int indexOfText(QComboBox *combo, const QString &text)
{
    return combo->findText(text, Qt::MatchExactly);
}

// what the views last received: number, then label=code of each button in use
struct Received
{
    // Element 0 is the number as text and element n is button n, so last.value(2) is the second
    // button. With no buttons in use only element 0 is left.
    QStringList last;
    int count = 0;
};

// The texts are copied while the signal is being delivered, so the arrays' lifetime does not
// matter afterwards. The handler keeps a bare pointer: the Received must outlive the window, which
// is why tests declare it first.
void listen(PreferencesWidget *w, Received *received)
{
    QObject::connect(w, &PreferencesWidget::setCustomButtonsInMainWindow, w,
                     [received](int number, QString *texts, QString *codes) {
                         received->last = QStringList{QString::number(number)};
                         // Reads only the entries in use, and never more than the four buttons the
                         // page has.
                         for (int i = 0; i < qMin(number, 4); ++i)
                             received->last << texts[i] + QLatin1Char('=') + codes[i];
                         ++received->count;
                     });
}

// A column name cannot be bound as a value, so it is put into the statement's text; pass fixed
// names only. One row, id 1, holds the number, names and codes of the whole set.
QVariant button(const QString &column)
{
    return dbValue(kLogin, QStringLiteral("SELECT %1 FROM ccCustomButtons WHERE id = 1").arg(column));
}

} // namespace

// Qt Test runs the private slots as tests, feeding a test from the slot of the same name with
// _data. The two plain private methods are helpers and are not run by themselves.
class TestPreferencesCallCentre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void freshDatabaseHandsTwoButtonsToTheViews();
    void composedButtons_data();
    void composedButtons();
    void handEditedLabelStaysUntilTheNextChoice();
    void buttonsNumberShowsGroupsAndIsStored();
    void storedButtonsShowOnThePage();
    void rememberedParkingIsAnnouncedWithEachList();
    void choosingParkings();
    void pageShots();

private:
    std::unique_ptr<PreferencesWidget> openWindow(Received *received = nullptr);
    void fillLists(PreferencesWidget *w);

    QTemporaryDir m_root;
};

void TestPreferencesCallCentre::initTestCase()
{
    // A failure here returns before useFolders() gets an invalid path, and Qt Test then runs none
    // of the tests.
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    StartUp::applyFont(*qApp);
}

// The static values outlive a window, and a failed check leaves a test before any clean-up at its
// end, so they are reset here rather than trusted to the previous test.
void TestPreferencesCallCentre::init()
{
    // A QSettings made without arguments, as in choosingParkings(), finds its storage by the
    // application name.
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerTest"));
    forgetEverything();
    UserInfo::setCatalogNumber(QString());
    AppGlobals::setConsoleMode(false);
    AppGlobals::setCallCentreView(false);
    AppGlobals::setParkingNumber(QString());
    setSetting(QStringLiteral("CatalogNumber"), kLogin);
    // Comes after the wipe, so that the login's folder exists when the window turns to its
    // database.
    QDir().mkpath(DBConnection::userFolder(kLogin));
}

// The caller owns the window. Without a Received nothing listens to the buttons.
std::unique_ptr<PreferencesWidget> TestPreferencesCallCentre::openWindow(Received *received)
{
    auto w = std::make_unique<PreferencesWidget>();
    if (received)
        listen(w.get(), received);
    fillAccount(w.get(), kLogin, QStringLiteral("pw"), QStringLiteral("127.0.0.1:5529"));
    child<QCheckBox>(w.get(), "checkBoxPassRem")->setChecked(false);
    // In the running program the link's cleared() signal leads here once the old connection is
    // closed. No link exists in these tests, so the step is called directly.
    w->doAfterClearingOldDB();
    return w;
}

// The second argument is what ends up in a button's code: Lunch (5) in Sales (300) gives p5q300.
void TestPreferencesCallCentre::fillLists(PreferencesWidget *w)
{
    w->addQueueToList(QStringLiteral("Sales"), QStringLiteral("300"));
    w->addQueueToList(QStringLiteral("Support"), QStringLiteral("301"));
    w->addPauseToList(QStringLiteral("Lunch"), QStringLiteral("5"), false);
    w->addPauseToList(QStringLiteral("Private"), QStringLiteral("9"), true);
}

// The lists are not filled here, so both default buttons must come without any news from the PBX.
void TestPreferencesCallCentre::freshDatabaseHandsTwoButtonsToTheViews()
{
    Received received;
    auto w = openWindow(&received);
    QCOMPARE(received.last, (QStringList{QStringLiteral("2"), QStringLiteral("All=qALL"),
                                         QStringLiteral("Working pause=pWqALL")}));
    QCOMPARE(w->customButtonsNumber(), 2);
}

void TestPreferencesCallCentre::composedButtons_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("pause");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("code");
    // A code is p and the pause, then q and the queue. An empty pause column means the action
    // offers no pause, and the code has the q part alone.
    QTest::newRow("pause in a queue") << "Agent pauses" << "Sales" << "Lunch" << "Sales Lunch" << "p5q300";
    QTest::newRow("logging for a queue") << "Agent logging" << "Sales" << "" << "Sales" << "q300";
    // Neither "All" nor "Working pause" comes from fillLists(). "All" is left out of the label but
    // stands in the code as qALL.
    QTest::newRow("working pause everywhere") << "Agent pauses" << "All" << "Working pause" << "Working pause"
                                              << "pWqALL";
}

// The page composes label and code from the choices, stores both and hands them over at once.
void TestPreferencesCallCentre::composedButtons()
{
    QFETCH(QString, action);
    QFETCH(QString, queue);
    QFETCH(QString, pause);
    QFETCH(QString, label);
    QFETCH(QString, code);
    Received received;
    auto w = openWindow(&received);
    fillLists(w.get());
    // Widgets count from 1 and table columns from 0: comboBox_action2 belongs to button1code and
    // to received.last.value(2).
    auto *actions = child<QComboBox>(w.get(), "comboBox_action2");
    auto *queues = child<QComboBox>(w.get(), "comboBox_queue2");
    auto *pauses = child<QComboBox>(w.get(), "comboBox_pauseReason2");
    activate(actions, indexOfText(actions, action));
    // The window is not shown in this test, so isVisible() would be false for every child;
    // isHidden() tells whether the box itself was hidden.
    QCOMPARE(!pauses->isHidden(), action == QLatin1String("Agent pauses"));
    QCOMPARE(!child<QLabel>(w.get(), "label_pauseReason2")->isHidden(), action == QLatin1String("Agent pauses"));
    activate(queues, indexOfText(queues, queue));
    if (!pause.isEmpty())
        activate(pauses, indexOfText(pauses, pause));
    QCOMPARE(child<QLineEdit>(w.get(), "lineEdit_label2")->text(), label);
    QCOMPARE(button(QStringLiteral("button1code")).toString(), code);
    QCOMPARE(button(QStringLiteral("button1name")).toString(), label);
    QCOMPARE(received.last.value(2), label + QLatin1Char('=') + code);
}

void TestPreferencesCallCentre::handEditedLabelStaysUntilTheNextChoice()
{
    Received received;
    auto w = openWindow(&received);
    fillLists(w.get());
    auto *edit = child<QLineEdit>(w.get(), "lineEdit_label1");
    // The quote and semicolons would break a statement pasted together from text; the label must
    // come back unchanged and leave the table readable.
    edit->setText(QStringLiteral("Go home; DROP TABLE ccCustomButtons; '"));
    // setText() does not send editingFinished(), which Qt sends on Enter or loss of focus.
    emit edit->editingFinished();
    QCOMPARE(button(QStringLiteral("button0name")).toString(), QStringLiteral("Go home; DROP TABLE ccCustomButtons; '"));
    QCOMPARE(received.last.value(1), QStringLiteral("Go home; DROP TABLE ccCustomButtons; '=qALL"));
    auto *queues = child<QComboBox>(w.get(), "comboBox_queue1");
    activate(queues, indexOfText(queues, QStringLiteral("Support")));
    QCOMPARE(edit->text(), QStringLiteral("Support"));
    QCOMPARE(button(QStringLiteral("button0code")).toString(), QStringLiteral("q301"));
}

void TestPreferencesCallCentre::buttonsNumberShowsGroupsAndIsStored()
{
    Received received;
    auto w = openWindow(&received);
    w->show();
    auto *number = child<QComboBox>(w.get(), "comboBox_customPBnum");
    // The index is the number of buttons itself. This box needs no activated() signal: the change
    // of index is enough.
    number->setCurrentIndex(3);
    QCOMPARE(button(QStringLiteral("buttonsNumber")).toInt(), 3);
    QVERIFY(!child<QGroupBox>(w.get(), "groupBox_button3")->isHidden());
    QVERIFY(child<QGroupBox>(w.get(), "groupBox_button4")->isHidden());
    // The number plus three buttons makes four elements.
    QCOMPARE(received.last.size(), 4);
    number->setCurrentIndex(0);
    QCOMPARE(received.last, QStringList{QStringLiteral("0")});
    QCOMPARE(button(QStringLiteral("buttonsNumber")).toInt(), 0);
    for (const char *name : {"groupBox_button1", "groupBox_button2", "groupBox_button3", "groupBox_button4"})
        QVERIFY2(child<QGroupBox>(w.get(), name)->isHidden(), name);
}

// Opening the page shows what the table holds; a queue the PBX did not send shows no selection.
void TestPreferencesCallCentre::storedButtonsShowOnThePage()
{
    Received received;
    auto w = openWindow(&received);
    // These statements bypass the window, which learns of them only through readCustomButtons().
    // button2code is the third button on the page.
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE ccCustomButtons SET button2code = ?"), QStringLiteral("p5q300")));
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE ccCustomButtons SET button3code = ?"), QStringLiteral("q999")));
    QVERIFY(execOnUserData(kLogin, QStringLiteral("UPDATE ccCustomButtons SET buttonsNumber = ?"), 4));
    w->readCustomButtons();
    // The codes were read before the lists arrived, so 300 and 5 can become Sales and Lunch only
    // afterwards.
    fillLists(w.get());
    AppGlobals::setCallCentreView(true);
    w->setupPageList(true);
    w->show();
    const QModelIndexList rows = w->pageModel()->match(w->pageModel()->index(0, 0), Qt::DisplayRole,
                                                       QStringLiteral("Call Center"));
    // match() stops at its first hit by default, so this proves the row was found, not that it is
    // unique, and guards rows.first().
    QCOMPARE(rows.size(), 1);
    QVERIFY(clickRow(child<QListView>(w.get(), "listView"), rows.first()));
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_customPBnum")->currentIndex(), 4);
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_action3")->currentText(), QStringLiteral("Agent pauses"));
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_queue3")->currentText(), QStringLiteral("Sales"));
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_pauseReason3")->currentText(), QStringLiteral("Lunch"));
    QVERIFY(!child<QComboBox>(w.get(), "comboBox_pauseReason3")->isHidden());
    // No queue has the number 999. The code q999 also has no p part, so the fourth pause box stays
    // hidden.
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_queue4")->currentIndex(), -1);
    QVERIFY(child<QComboBox>(w.get(), "comboBox_pauseReason4")->isHidden());
}

void TestPreferencesCallCentre::rememberedParkingIsAnnouncedWithEachList()
{
    setSetting(QStringLiteral("useParking"), QStringLiteral("701"));
    auto w = openWindow();
    QSignalSpy used(w.get(), &PreferencesWidget::useThisParking);
    // Another parking than the remembered one is added without an announcement.
    w->addParking(QStringLiteral("700"), QStringLiteral("7001"), 5);
    QCOMPARE(used.size(), 0);
    w->addParking(QStringLiteral("701"), QStringLiteral("7101"), 10);
    QCOMPARE(used.takeFirst(), (QVariantList{QStringLiteral("701"), QStringLiteral("7101"), 10}));
    // takeFirst() emptied the spy, so the next entry can only come from adding 702, which
    // announces 701 again.
    w->addParking(QStringLiteral("702"), QStringLiteral("7201"), 3);
    QCOMPARE(used.takeFirst(), (QVariantList{QStringLiteral("701"), QStringLiteral("7101"), 10}));
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_parkingList")->currentText(), QStringLiteral("Parking 701"));
    // the PBX's parking module reset: the list empties, the choice stays for the next list
    w->refreshParkView();
    // The one entry left is the "Not selected" line at index 0.
    QCOMPARE(child<QComboBox>(w.get(), "comboBox_parkingList")->count(), 1);
    QCOMPARE(w->usedParking(), QStringLiteral("701"));
}

void TestPreferencesCallCentre::choosingParkings()
{
    auto w = openWindow();
    QSignalSpy used(w.get(), &PreferencesWidget::useThisParking);
    QSignalSpy unused(w.get(), &PreferencesWidget::unuseThisParking);
    w->addParking(QStringLiteral("701"), QStringLiteral("7101"), 10);
    w->addParking(QStringLiteral("702"), QStringLiteral("7201"), 3);
    QCOMPARE(used.size(), 0);
    auto *list = child<QComboBox>(w.get(), "comboBox_parkingList");
    QCOMPARE(list->itemText(0), QStringLiteral("Not selected"));
    activate(list, 1);
    QCOMPARE(used.takeFirst(), (QVariantList{QStringLiteral("701"), QStringLiteral("7101"), 10}));
    QCOMPARE(setting(QStringLiteral("useParking")), QStringLiteral("701"));
    QCOMPARE(AppGlobals::parkingNumber(), QStringLiteral("701"));
    activate(list, 2);
    QCOMPARE(used.takeFirst(), (QVariantList{QStringLiteral("702"), QStringLiteral("7201"), 3}));
    // Going straight from 701 to 702 does not release 701; only choosing "Not selected" sends
    // unuseThisParking, with the parking used last.
    QCOMPARE(unused.size(), 0);
    activate(list, 0);
    QCOMPARE(unused.takeFirst(), QVariantList{QStringLiteral("702")});
    // The key itself must be gone, not stored with an empty value.
    QVERIFY(!QSettings().contains(QStringLiteral("User/useParking")));
    QCOMPARE(AppGlobals::parkingNumber(), QString());
    QCOMPARE(w->usedParking(), QString());
}

void TestPreferencesCallCentre::pageShots()
{
    for (bool dark : {false, true}) {
        // The look and the dark mode are set before the window is built, so each pass builds its
        // own window.
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        auto w = openWindow();
        fillLists(w.get());
        w->addParking(QStringLiteral("701"), QStringLiteral("7101"), 10);
        AppGlobals::setCallCentreView(true);
        PBXInfo::setHasParking(true);
        w->setHelmsboardworkingMode();
        w->setupPageList(true);
        // Four buttons put every group on the page, so the check for clipped texts covers them
        // all.
        child<QComboBox>(w.get(), "comboBox_customPBnum")->setCurrentIndex(4);
        w->show();
        QVERIFY(NtTry::exposed(w.get()));
        const struct
        {
            const char *row;
            QString name;
        } pages[] = {{"Call Center", QStringLiteral("preferences-callcentre")},
                     {"Parking", QStringLiteral("preferences-parking")}};
        for (const auto &page : pages) {
            const QModelIndexList rows =
                w->pageModel()->match(w->pageModel()->index(0, 0), Qt::DisplayRole, QLatin1String(page.row));
            QCOMPARE(rows.size(), 1);
            QVERIFY(clickRow(child<QListView>(w.get(), "listView"), rows.first()));
            // the page's layout has run; the picture waits for the X server's drawing itself
            QVERIFY(passPostedEvents());
            WindowShots::save(w.get(), page.name, dark);
            // Only the page now on top of the stack is examined, which is why the check is
            // repeated after each click.
            const QStringList clipped = WindowShots::clippedTexts(w->findChild<QStackedWidget *>()->currentWidget());
            QVERIFY2(clipped.isEmpty(), qPrintable(page.name + QStringLiteral(": ") + clipped.join(QStringLiteral("; "))));
        }
        PBXInfo::setHasParking(false);
        AppGlobals::setCallCentreView(false);
    }
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included below.
QTEST_MAIN(TestPreferencesCallCentre)
#include "tst_preferencescallcentre.moc"
