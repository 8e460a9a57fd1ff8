// The program's objects as the controller makes and wires them, logged in to the PBX test peer,
// on a real X server with a window manager, used with the keyboard alone: every key is the X
// server's own (xdotool). The first key of a search, typed after a tab click or a group pick, in
// any script and with "+"; a typed number dialled at the PBX as typed; Down and Ctrl+Enter on a
// search's result, and nothing on no result; the call window opened with Enter, used and closed
// with the keyboard, and a call that comes in, which never takes the keyboard but is reached with
// it; the status menu chosen with keys; and where the keyboard is on every stop of the main window,
// in both looks, with screenshots. Every control of the main window reached and used by keys alone:
// the tabs by Ctrl+Tab wherever the keyboard is, the settings opened from the bottom bar and closed
// with Escape, DND turned on and off, a conversation's message box left with Tab. The call window
// keeps the place it was moved to. A contact's card opened with Alt+Enter, the call window moved
// with Alt and the arrow keys, and the conversation's send-mode button marked when it has the
// keyboard.
#include "../common/boxcloser.h"
#include "../common/paintwait.h"
#include "../common/runselsewhere.h"
#include "../common/textcontrast.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "../common/xserverinput.h"
#include "../pbx/peerfixture.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "chatterlywindow.h"
#include "controllerfixture.h"
#include "historyitemrole.h"
#include "keymapextras.h"
#include "lmbwidget.h"
#include "mainsortfilterwidget.h"
#include "contactlists.h"
#include "mainwindow.h"
#include "messagingtabwidget.h"
#include "modelseditor.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "chatterlysettings.h"
#include "mytextedit.h"
#include "peerservice.h"
#include "peersync.h"
#include "preferenceswidget.h"
#include "singlemessagingwidget.h"
#include "userwidget.h"
#include "tabswitcher.h"
#include "windowplacement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace XServerInput;

namespace {

// the first entry row of a list whose name is that text
QModelIndex rowNamed(const QAbstractItemModel *model, const QString &name)
{
    return ControllerFixture::entryOf(model, HistoryItemRole::Name, name);
}

bool holdsEntries(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (HistoryItemRole::rowType(index) == HistoryItemRole::RowType::Entry || holdsEntries(model, index))
            return true;
    }
    return false;
}

// contacts of the peer's book renamed for the searches (ids of contacts that are no subscribers,
// so that each has a phone number of its own)
const struct
{
    int id;
    const char *name;
} kNamed[] = {{1, "Calvin Brown"}, {2, "Łukasz Nowak"}, {4, "Čermák Jan"}, {5, "Ärger Anna"}};

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestKeyboardX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerService *m_service = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;

    QLineEdit *line() const { return m_window->findChild<QLineEdit *>(QStringLiteral("lineEditFind")); }
    QPushButton *button(const char *name) const { return m_window->findChild<QPushButton *>(QLatin1String(name)); }
    QComboBox *groups() const { return m_window->filterBar()->findChild<QComboBox *>(QStringLiteral("comboBoxChoseGroup")); }
    CallWidget *callWindow() const { return m_controller->softphone()->callWidget(); }
    int dials() const { return m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")).size(); }
    QString lastDialled() const
    {
        return m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")).last().value(QStringLiteral("Number"));
    }
    MyTreeView *shownList() const
    {
        return m_window->currentTabNumber() == 2 ? m_window->contactsView() : m_window->recentsView();
    }

    // what the program has at that point of the screen, and what could have taken a click meant
    // for it: a pop-up, a modal window, another window of the program over it
    static QString whatIsAt(const QPoint &at)
    {
        QStringList said;
        QWidget *under = QApplication::widgetAt(at);
        said << QStringLiteral("at %1,%2: %3 %4 in %5")
                    .arg(at.x())
                    .arg(at.y())
                    .arg(under ? QLatin1String(under->metaObject()->className()) : QStringLiteral("nothing"),
                         under ? under->objectName() : QString(),
                         under ? QLatin1String(under->window()->metaObject()->className()) : QString());
        if (QWidget *popup = QApplication::activePopupWidget())
            said << QStringLiteral("pop-up %1").arg(QLatin1String(popup->metaObject()->className()));
        if (QWidget *modal = QApplication::activeModalWidget())
            said << QStringLiteral("modal %1").arg(QLatin1String(modal->metaObject()->className()));
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->frameGeometry().contains(at))
                said << QStringLiteral("window %1 \"%2\"").arg(QLatin1String(top->metaObject()->className()),
                                                                top->windowTitle());
        }
        return said.join(QLatin1String("; "));
    }

    // a tab button clicked by the X server, once the window has taken the click; a loaded
    // machine may take its time to hand the program the X server's click, as it does its keys
    void clickTab(const char *name, int tab)
    {
        QPushButton *tabButton = button(name);
        QSignalSpy clicked(tabButton, &QPushButton::clicked);
        const QPoint at = tabButton->mapToGlobal(tabButton->rect().center());
        QElapsedTimer took;
        took.start();
        QVERIFY(clickOn(tabButton));
        QTRY_VERIFY2_WITH_TIMEOUT(clicked.count() == 1, qPrintable(whatIsAt(at)), 20000);
        if (took.elapsed() > 5000)
            qWarning("TestKeyboardX11::clickTab the click took %lld ms", took.elapsed());
        QCOMPARE(m_window->currentTabNumber(), tab);
    }

    // the main window in front with the keyboard, no search open
    void fromTheStart()
    {
        // Qt's word alone is not enough: a window of the program that closed (the call window,
        // which the window manager does not manage, above all) may leave the X server's focus
        // elsewhere while Qt still counts the main window active, and the keys go where X has it.
        // An activation that did not bring the keyboard is followed by a click on the window's
        // search line through the X server, as a person clicks a window that did not come
        // forward, until the limit of one event; a click makes Qt ask for the window's activation
        // itself, where the window manager may count it active already and do nothing more (once
        // the X focus stood on the main window for a minute while Qt counted no window active).
        // What it took is said when the activation alone was not enough.
        const auto keyboardHere = [this] { return m_window->isActiveWindow() && xFocusIsOn(m_window); };
        if (!keyboardHere()) {
            QElapsedTimer waited;
            waited.start();
            int asked = 0;
            while (!keyboardHere() && waited.elapsed() < TiedProcess::kEventLimitMs) {
                if (asked == 0) {
                    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                     QString::number(m_window->winId())}));
                } else {
                    qWarning("the main window has not the keyboard after %d tries: %s", asked,
                             qPrintable(xFocusHolder(m_window)));
                    QVERIFY(clickOn(line()));
                }
                ++asked;
                (void)QTest::qWaitFor(keyboardHere, 15000);
            }
            QVERIFY2(keyboardHere(), qPrintable(xFocusHolder(m_window)));
            if (asked > 1)
                qWarning("the main window came forward after %d tries: %s", asked,
                         qPrintable(xFocusHolder(m_window)));
        }
        if (!line()->text().isEmpty() || line()->hasFocus()) {
            if (!line()->hasFocus())
                QVERIFY(clickOn(line()));
            QTRY_VERIFY(line()->hasFocus());
            QVERIFY(pressKey(QStringLiteral("Escape")));
            QTRY_COMPARE(line()->text(), QString());
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_window->userPanel()->currentSearchState(), UserWidget::SearchIdle, 10000);
        QTRY_COMPARE(m_window->contactLists()->currentSearchText(), QString());
    }

    // Tab pressed until the keyboard is on that control
    void tabTo(QWidget *control)
    {
        for (int presses = 0; QApplication::focusWidget() != control && presses < 20; ++presses) {
            QWidget *was = QApplication::focusWidget();
            QVERIFY(pressKey(QStringLiteral("Tab")));
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != was, 20000);
        }
        QCOMPARE(QApplication::focusWidget(), control);
    }

    // the call window opened with Enter on a contact (Enter set to open it), with the keyboard
    void openCallWindowByEnter()
    {
        AppGlobals::setDoubleClickFunction(3);
        fromTheStart();
        chooseResult(QStringLiteral("Calvin"), QStringLiteral("Calvin Brown"));
        // the softphone takes one dial a second: the guard of the dial before has run out
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        QVERIFY(pressKey(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(callWindow()->isVisible() && callWindow()->isActiveWindow(), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(xFocusIsOn(callWindow()), qPrintable(xFocusHolder(callWindow())), 20000);
    }

    // typed into whatever has the keyboard; once the list shown holds an entry of that name, Down
    // makes it the row shown as chosen
    void chooseResult(const QString &text, const QString &name)
    {
        QVERIFY(typeText(text));
        QTRY_COMPARE(line()->text(), text);
        // the rows of the whole text, not those of a part of it still shown: a later fill would
        // take the chosen row away again
        QTRY_COMPARE_WITH_TIMEOUT(m_window->contactLists()->currentSearchText(), text, 20000);
        ModelsEditor *lists = m_window->listBuilder();
        QTRY_VERIFY_WITH_TIMEOUT(!lists->isFillingContacts() && !lists->isFillingHistory()
                                     && rowNamed(shownList()->model(), name).isValid(),
                                 20000);
        QVERIFY(pressKey(QStringLiteral("Down")));
        QTRY_COMPARE(shownList()->currentIndex().data(HistoryItemRole::Name).toString(), name);
        QVERIFY(shownList()->selectionModel()->isSelected(shownList()->currentIndex()));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(KeymapExtras::bind({QStringLiteral("Lstroke"), QStringLiteral("Ccaron"), QStringLiteral("aacute"),
                                    QStringLiteral("Adiaeresis"), QStringLiteral("Cyrillic_zhe"),
                                    QStringLiteral("Cyrillic_ZHE"), QStringLiteral("Cyrillic_u"),
                                    QStringLiteral("Cyrillic_ka"), QStringLiteral("Greek_lambda"),
                                    QStringLiteral("Greek_alpha"), QStringLiteral("hebrew_shin"),
                                    QStringLiteral("hebrew_lamed"), QStringLiteral("Arabic_ain"),
                                    QStringLiteral("Arabic_lam"), QStringLiteral("U4E2D"), QStringLiteral("U6587"),
                                    QStringLiteral("U0915"), QStringLiteral("U092E"), QStringLiteral("dead_acute")}));
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_modules = PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201"));
        QVERIFY(m_modules.login);
        m_service = new PeerService(&m_peer);
        m_modules.sync->generate(30, 2, 6, 6);
        for (const auto &named : kNamed)
            m_modules.sync->renameContact(named.id, QString::fromUtf8(named.name));
        // the program's own boxes on the way (no secret store here) are answered
        m_boxes = std::make_unique<BoxCloser>();
        AppGlobals::setDoubleClickFunction(1);
        m_window = ControllerFixture::startLoggedIn(m_controller, ControllerFixture::accountFile(m_dir, m_peer.port()));
        QVERIFY(m_window);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isVisible(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(holdsEntries(m_window->recentsModel()), 30000);
        QVERIFY(ControllerFixture::synchronised(m_window, *m_modules.sync, QStringLiteral("201")));
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    void init() { NT_SKIP_WHEN_RUN_ELSEWHERE(); }

    void cleanup()
    {
        AppGlobals::setDoubleClickFunction(1);
        if (m_controller && callWindow()->isVisible())
            callWindow()->close();
    }

    // Whatever has the keyboard after a click on RECENTS or after a pick in the CONTACTS group
    // drop-down, the search line shows what was typed, first key included: capitals, letters of
    // other scripts (Latin, Cyrillic, Greek, Hebrew, Arabic, CJK, Devanagari), "+", and a letter
    // made with a dead key (the keys pressed are given where the text is not simply typed). The
    // picked group stays.
    void typingStartsTheSearch_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("typed");
        for (const char *start : {"RECENTS", "group pick"}) {
            for (const char *typed : {"cal", "Cal", "Łukasz", "Čermák", "Ärger", "+48600111222", "жук", "Жук", "λα",
                                      "של", "عل", "中文", "कम"})
                QTest::addRow("%s, %s", start, typed)
                    << QString::fromLatin1(start) << QStringList() << QString::fromUtf8(typed);
            QTest::addRow("%s, dead key", start)
                << QString::fromLatin1(start) << QStringList({"dead_acute", "e", "l"}) << QStringLiteral("él");
        }
    }
    void typingStartsTheSearch()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);
        fromTheStart();
        QString picked;
        if (start == QLatin1String("RECENTS")) {
            clickTab("pushButtonHistory", 1);
        } else {
            clickTab("pushButtonBook", 2);
            QComboBox *combo = groups();
            QVERIFY(clickOn(combo));
            QAbstractItemView *popup = combo->view();
            QTRY_VERIFY(popup->isVisible());
            const int row = m_window->filterBar()->fixedIndex(MainSortFilterWidget::AllContacts);
            const QRect entry = popup->visualRect(combo->model()->index(row, 0));
            const QPoint at = popup->viewport()->mapToGlobal(entry.center());
            QVERIFY(clickAt(at));
            QTRY_VERIFY(!popup->isVisible());
            QCOMPARE(combo->currentIndex(), row);
            // the pick leaves the keyboard with the drop-down
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(combo));
            picked = combo->currentText();
        }
        if (keys.isEmpty()) {
            QVERIFY(typeText(typed));
        } else {
            for (const QString &key : qAsConst(keys))
                QVERIFY(pressKey(key));
        }
        QTRY_COMPARE(line()->text(), typed);
        QTRY_COMPARE(m_window->contactLists()->currentSearchText(), typed);
        if (!picked.isEmpty())
            QCOMPARE(groups()->currentText(), picked);
    }

    // An international number typed after a click on RECENTS, its "+" from the main keys or from
    // the keypad, reaches the PBX with its "+" when Enter dials it.
    void enterDialsTheTypedNumber_data()
    {
        QTest::addColumn<QString>("plusKey");
        QTest::newRow("+ of the main keys") << QStringLiteral("plus");
        QTest::newRow("+ of the keypad") << QStringLiteral("KP_Add");
    }
    void enterDialsTheTypedNumber()
    {
        QFETCH(QString, plusKey);
        fromTheStart();
        clickTab("pushButtonHistory", 1);
        QVERIFY(pressKey(plusKey));
        QVERIFY(typeText(QStringLiteral("48600111222")));
        QTRY_COMPARE(line()->text(), QStringLiteral("+48600111222"));
        // the softphone takes one dial a second: the row before dialled; its guard has run out
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        const int before = dials();
        QVERIFY(pressKey(QStringLiteral("Return")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs, before + 1));
        QCOMPARE(lastDialled(), QStringLiteral("+48600111222"));
        QTRY_COMPARE(line()->text(), QString());
    }

    // From a search with one result, Down and Ctrl+Enter open that contact's conversation. A
    // search without a result leaves nothing chosen: Down, Ctrl+Enter and Enter open and call
    // nothing, as the next search's conversation and the next dial show.
    void downAndCtrlEnterWrite()
    {
        ChatterlyWindow *messaging = m_controller->messagingWindow();
        fromTheStart();
        clickTab("pushButtonHistory", 1);
        chooseResult(QStringLiteral("Čermák"), QStringLiteral("Čermák Jan"));
        const QString contactId = shownList()->currentIndex().data(HistoryItemRole::ContactId).toString();
        QVERIFY(!contactId.isEmpty());
        QVERIFY(pressKey(QStringLiteral("ctrl+Return")));
        QTRY_VERIFY_WITH_TIMEOUT(messaging->conversation(contactId) && messaging->isActiveWindow(), 20000);
        const int tabs = messaging->tabs()->count();

        fromTheStart();
        QVERIFY(typeText(QStringLiteral("qqxz")));
        QTRY_COMPARE(m_window->contactLists()->currentSearchText(), QStringLiteral("qqxz"));
        QTRY_VERIFY_WITH_TIMEOUT(!holdsEntries(shownList()->model()), 20000);
        const int dialled = dials();
        for (const char *keys : {"Down", "ctrl+Return", "Return"})
            QVERIFY(pressKey(QLatin1String(keys)));

        fromTheStart();
        chooseResult(QStringLiteral("Calvin"), QStringLiteral("Calvin Brown"));
        const QString calvin = shownList()->currentIndex().data(HistoryItemRole::ContactId).toString();
        QVERIFY(pressKey(QStringLiteral("ctrl+Return")));
        QTRY_VERIFY_WITH_TIMEOUT(messaging->conversation(calvin) && messaging->isActiveWindow(), 20000);
        QCOMPARE(messaging->tabs()->count(), tabs + 1);

        fromTheStart();
        QVERIFY(typeText(QStringLiteral("600111333")));
        QTRY_COMPARE(line()->text(), QStringLiteral("600111333"));
        // the softphone takes one dial a second: the guard of the dial before has run out
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        QVERIFY(pressKey(QStringLiteral("Return")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs, dialled + 1));
        QCOMPARE(dials(), dialled + 1);
        QCOMPARE(lastDialled(), QStringLiteral("600111333"));
    }

    // With Enter set to open the call window, Down and Enter on a search's result open it with
    // the keyboard on its call button: Enter there dials the contact, Escape closes the window and the
    // keyboard is back in the main window.
    void callWindowWithTheKeyboard()
    {
        AppGlobals::setDoubleClickFunction(3);
        fromTheStart();
        chooseResult(QStringLiteral("Calvin"), QStringLiteral("Calvin Brown"));
        const QString number = shownList()->currentIndex().data(HistoryItemRole::PhoneNumber0).toString();
        QVERIFY(!number.isEmpty());
        // the softphone takes one dial a second: the guard of the dial before has run out
        QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
        QVERIFY(pressKey(QStringLiteral("Return")));
        CallWidget *call = callWindow();
        QTRY_VERIFY_WITH_TIMEOUT(call->isVisible() && call->isActiveWindow(), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(xFocusIsOn(call), qPrintable(xFocusHolder(call)), 20000);
        QCOMPARE(QApplication::focusWidget(), call->findChild<QWidget *>(QStringLiteral("pushButton_call")));
        WindowShots::save(call, QStringLiteral("callwindow-keyboard"), false);

        const int before = dials();
        QVERIFY(pressKey(QStringLiteral("Return")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs, before + 1));
        QCOMPARE(lastDialled(), number);

        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY(!call->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(m_window->isActiveWindow() && xFocusIsOn(m_window), qPrintable(xFocusHolder(m_window)),
                                  20000);
    }

    // A call that comes in shows the call window without taking the keyboard: typing goes on in
    // the search line. The call status strip's button, reached with Tab and pressed with Space,
    // brings the window with the keyboard; Escape gives it back.
    void incomingCallLeavesTheKeyboard()
    {
        fromTheStart();
        QVERIFY(typeText(QStringLiteral("an")));
        QTRY_COMPARE(line()->text(), QStringLiteral("an"));
        const auto sendCall = [this](const QString &state) {
            m_peer.sendDocument(QStringLiteral("Calls"),
                                QStringLiteral("<Change_EV><Src_Id>u7001</Src_Id><Dst_Id>u7001</Dst_Id>"
                                               "<CallsState>%1</CallsState><CR>9001</CR>"
                                               "<Calling><Number>203</Number><Comment>Bert Kowal</Comment></Calling>"
                                               "<Called><Number>201</Number></Called></Change_EV>")
                                    .arg(state));
        };
        sendCall(QStringLiteral("NewCall_ST"));
        CallWidget *call = callWindow();
        QTRY_VERIFY_WITH_TIMEOUT(call->isVisible(), 20000);
        QVERIFY(NtTry::exposed(call));
        // a key typed after the window came still reaches the search
        QVERIFY(typeText(QStringLiteral("n")));
        QTRY_COMPARE(line()->text(), QStringLiteral("ann"));
        QVERIFY(!call->isActiveWindow());
        QVERIFY(xFocusIsOn(m_window));

        QWidget *strip = m_window->findChild<QWidget *>(QStringLiteral("pushButton_showCallWidget"));
        QVERIFY(strip);
        QTRY_VERIFY(strip->isVisible());
        tabTo(strip);
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_VERIFY2_WITH_TIMEOUT(call->isActiveWindow() && xFocusIsOn(call), qPrintable(xFocusHolder(call)), 20000);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY(!call->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(m_window->isActiveWindow() && xFocusIsOn(m_window), qPrintable(xFocusHolder(m_window)),
                                  20000);
        sendCall(QStringLiteral("Release_ST"));
    }

    // The status menu opened from its button with Space takes its entry's letter: "b" chooses
    // "Be right back", which the PBX is told.
    void statusChosenWithKeys()
    {
        fromTheStart();
        auto *status = m_window->userPanel()->findChild<QPushButton *>(QStringLiteral("statusButton"));
        tabTo(status);
        const int updates = m_peer.received(QStringLiteral("Status"), QStringLiteral("Update_REQ")).size();
        // the menu runs a loop of its own until it is closed: its letter is pressed from there
        QTimer chooser;
        chooser.setInterval(50);
        bool pressed = false;
        connect(&chooser, &QTimer::timeout, this, [&] {
            if (status->menu()->isVisible()) {
                chooser.stop();
                pressed = pressKey(QStringLiteral("b"));
            }
        });
        chooser.start();
        QVERIFY(pressKey(QStringLiteral("space")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Status"), QStringLiteral("Update_REQ"), TiedProcess::kEventLimitMs, updates + 1));
        QCOMPARE(m_peer.received(QStringLiteral("Status"), QStringLiteral("Update_REQ")).last().value(QStringLiteral("AppState")),
                 QStringLiteral("BRB"));
        QVERIFY(pressed);
        QTRY_VERIFY(!status->menu()->isVisible());
    }

    // Tab goes round the main window; every control it stops at shows, in both looks, that it
    // has the keyboard (a change of contrast 3 and more on enough of its pixels). A picture of
    // the window at each stop.
    void focusMarksOfTheMainWindow_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void focusMarksOfTheMainWindow()
    {
        QFETCH(bool, dark);
        WindowShots::applyLook(dark);
        // a new look polishes and lays out every window again, which a loaded machine takes its
        // time for: the click comes once the window has painted in it
        QVERIFY(PaintWait::paintedAgain(m_window));
        fromTheStart();
        clickTab("pushButtonHistory", 1);
        QSet<QWidget *> stops;
        QStringList names;
        for (int presses = 0; presses < 30; ++presses) {
            QWidget *was = QApplication::focusWidget();
            const QImage before = m_window->grab().toImage();
            QVERIFY(pressKey(QStringLiteral("Tab")));
            // a loaded machine may take its time to hand the program the X server's key
            QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() != was,
                                      qPrintable(QStringLiteral("stops %1; the window %2 the keyboard")
                                                     .arg(names.join(QLatin1String(", ")),
                                                          xFocusIsOn(m_window) ? QStringLiteral("has")
                                                                               : QStringLiteral("lacks"))),
                                      20000);
            QWidget *now = QApplication::focusWidget();
            QVERIFY(m_window->isAncestorOf(now));
            if (stops.contains(now))
                break;
            stops << now;
            names << now->objectName();
            const QImage after = m_window->grab().toImage();
            const QRect area = QRect(now->mapTo(m_window, QPoint(0, 0)), now->size()).adjusted(-3, -3, 3, 3);
            const int marked = TextContrast::markedPixels(before, after, area);
            QVERIFY2(marked >= 20, qPrintable(QStringLiteral("%1 (%2): %3 pixels marked")
                                                  .arg(now->objectName(), QLatin1String(now->metaObject()->className()))
                                                  .arg(marked)));
            WindowShots::save(m_window, QStringLiteral("mainwindow-focus-%1-%2").arg(names.size()).arg(now->objectName()),
                              dark);
        }
        for (const char *name : {"lineEditFind", "statusButton", "searchButton", "historyView"})
            QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(QLatin1String(", "))));
        WindowShots::applyLook(false);
    }
    // From the search line and from the list: Ctrl+Tab and Ctrl+PgDown go to the next tab,
    // Ctrl+Shift+Tab and Ctrl+PgUp back; the tab shown and its button's look follow.
    void tabsSwitchWhereverTheKeyboardIs()
    {
        fromTheStart();
        clickTab("pushButtonHistory", 1);
        const auto pressFor = [this](const char *keys, int tab) {
            QVERIFY(pressKey(QLatin1String(keys)));
            QTRY_COMPARE_WITH_TIMEOUT(m_window->currentTabNumber(), tab, 20000);
            QCOMPARE(m_window->tabStack()->currentIndex(), tab == 1 ? 1 : 0);
            // the lock against a held key runs out before the next one
            QVERIFY(passTimersOf(TabSwitcher::ctrlTabLockMs));
        };
        // the keyboard in the list of the tab shown
        QTRY_VERIFY(shownList()->hasFocus());
        pressFor("ctrl+Tab", 2);
        pressFor("ctrl+shift+Tab", 1);
        pressFor("ctrl+Next", 2);
        pressFor("ctrl+Prior", 1);
        // the keyboard in the search line, a search under way
        QVERIFY(typeText(QStringLiteral("Cal")));
        QTRY_COMPARE(line()->text(), QStringLiteral("Cal"));
        QVERIFY(line()->hasFocus());
        pressFor("ctrl+Tab", 2);
        QCOMPARE(line()->text(), QStringLiteral("Cal"));
        pressFor("ctrl+shift+Tab", 1);
        QVERIFY(line()->hasFocus());
    }

    // Keys alone, from the main window: Tab reaches the tab buttons and the bottom bar's
    // buttons; Space on CONTACTS and RECENTS switches the tab; Space on the gear opens the
    // settings, Escape closes them; DND is turned on and off (at the PBX) through the DND button
    // and its settings page; Ctrl+Enter on a search result opens the conversation, whose message
    // box Tab leaves without typing a tab.
    void mainWindowByKeysAlone()
    {
        fromTheStart();
        clickTab("pushButtonHistory", 1);
        PreferencesWidget *settings = m_controller->preferencesWindow();

        tabTo(button("pushButtonBook"));
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_COMPARE(m_window->currentTabNumber(), 2);
        tabTo(button("pushButtonHistory"));
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_COMPARE(m_window->currentTabNumber(), 1);

        tabTo(button("pushButton_settings"));
        QVERIFY(pressKey(QStringLiteral("space")));
        QTRY_VERIFY2_WITH_TIMEOUT(settings->isVisible() && settings->isActiveWindow() && xFocusIsOn(settings),
                                  qPrintable(xFocusHolder(settings)), 20000);
        WindowShots::save(settings, QStringLiteral("settings-by-keys"), false);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!settings->isVisible(), 20000);

        // DND on, then off: the button opens its page, Space ticks the box, Escape closes and
        // the PBX is told
        for (const bool on : {true, false}) {
            fromTheStart();
            tabTo(button("pushButtonDND"));
            QVERIFY(pressKey(QStringLiteral("space")));
            QTRY_VERIFY2_WITH_TIMEOUT(settings->isVisible() && xFocusIsOn(settings), qPrintable(xFocusHolder(settings)), 20000);
            auto *dnd = settings->findChild<QCheckBox *>(QStringLiteral("checkBox_dnd"));
            QVERIFY(dnd && dnd->isVisible());
            for (int presses = 0; QApplication::focusWidget() != dnd && presses < 40; ++presses) {
                QWidget *was = QApplication::focusWidget();
                QVERIFY(pressKey(QStringLiteral("Tab")));
                QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != was, 20000);
            }
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dnd));
            QVERIFY(pressKey(QStringLiteral("space")));
            QTRY_COMPARE(dnd->isChecked(), on);
            const int sets = m_peer.received(QStringLiteral("Service"), QStringLiteral("Set_REQ")).size();
            QVERIFY(pressKey(QStringLiteral("Escape")));
            QTRY_VERIFY_WITH_TIMEOUT(!settings->isVisible(), 20000);
            QVERIFY(m_peer.waitForRequest(QStringLiteral("Service"), QStringLiteral("Set_REQ"), TiedProcess::kEventLimitMs, sets + 1));
            QTRY_COMPARE_WITH_TIMEOUT(m_service->dnd(), on, 20000);
        }

        // a conversation by keys; Tab leaves its message box, Ctrl+Tab types nothing either
        ChatterlyWindow *messaging = m_controller->messagingWindow();
        fromTheStart();
        chooseResult(QStringLiteral("Calvin"), QStringLiteral("Calvin Brown"));
        const QString calvin = shownList()->currentIndex().data(HistoryItemRole::ContactId).toString();
        QVERIFY(pressKey(QStringLiteral("ctrl+Return")));
        QTRY_VERIFY_WITH_TIMEOUT(messaging->conversation(calvin) && messaging->isActiveWindow(), 20000);
        MyTextEdit *box = messaging->conversation(calvin)->getTextEdit();
        QTRY_VERIFY2_WITH_TIMEOUT(box->hasFocus() && xFocusIsOn(messaging), qPrintable(xFocusHolder(messaging)), 20000);
        QVERIFY(typeText(QStringLiteral("hello")));
        QTRY_COMPARE(box->toPlainText(), QStringLiteral("hello"));
        QVERIFY(pressKey(QStringLiteral("ctrl+Tab")));
        QVERIFY(pressKey(QStringLiteral("Tab")));
        QTRY_VERIFY_WITH_TIMEOUT(!box->hasFocus(), 20000);
        QVERIFY(messaging->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(box->toPlainText(), QStringLiteral("hello"));
        box->clear();
    }

    // The call window opened with Enter on a contact stands beside the main window; moved with
    // the mouse to the screen's far corner, closed and opened again, it stands where it was left,
    // a place the program's own settings keep.
    void callWindowKeepsItsPlace()
    {
        AppGlobals::setDoubleClickFunction(3);
        CallWidget *call = callWindow();
        const auto openByEnter = [this, call] {
            fromTheStart();
            chooseResult(QStringLiteral("Calvin"), QStringLiteral("Calvin Brown"));
            // the softphone takes one dial a second: the guard of the dial before has run out
            QVERIFY(passTimersOf(ChatterlyVoIP::DebounceMs));
            QVERIFY(pressKey(QStringLiteral("Return")));
            QTRY_VERIFY_WITH_TIMEOUT(call->isVisible() && call->isActiveWindow(), 20000);
        };
        openByEnter();
        const QRect screen = call->screen()->availableGeometry();
        const QRect first = call->frameGeometry();
        QVERIFY2(screen.contains(first), qPrintable(text(first)));
        QVERIFY2(!first.intersects(m_window->frameGeometry()),
                 qPrintable(text(first) + QStringLiteral(" over ") + text(m_window->frameGeometry())));

        // dragged by its title to the screen's bottom right corner
        QWidget *title = call->findChild<QWidget *>(QStringLiteral("label_windowTitle"));
        QVERIFY(title);
        const QPoint grip = title->mapToGlobal(title->rect().center());
        const QPoint offset = grip - call->pos();
        const QPoint target(screen.right() - call->width() - 10, screen.bottom() - call->height() - 10);
        const qreal ratio = call->screen()->devicePixelRatio();
        const auto pixel = [ratio](const QPoint &p) {
            const QPoint x = (QPointF(p) * ratio).toPoint();
            return QStringList{QString::number(x.x()), QString::number(x.y())};
        };
        QVERIFY(xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + pixel(grip)
                        + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}));
        QVERIFY(xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")}
                        + pixel((grip + target + offset) / 2)));
        QVERIFY(xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + pixel(target + offset)));
        QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT((call->pos() - target).manhattanLength() <= 2, 20000);
        const QPoint moved = call->pos();
        // kept by the main window's settings, in the screen's own pixels
        ChatterlySettings *settings = m_window->getSettings();
        QTRY_COMPARE_WITH_TIMEOUT(WindowPlacement::fromStored(settings->getCallWidgetGeometryFromDB().topLeft()), moved,
                                  30000);

        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY(!call->isVisible());
        openByEnter();
        QCOMPARE(call->pos(), moved);
        WindowShots::save(call, QStringLiteral("callwindow-kept-place"), false);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY(!call->isVisible());
    }

    // Alt+Enter on a contact chosen in the list (the keyboard still in the search line) opens the
    // contact's card as a press of the row does: beside the main window, with the keyboard;
    // Escape closes it. The same from the list itself in RECENTS.
    void cardByKeys()
    {
        LMBWidget *card = m_window->card();
        for (const char *tab : {"pushButtonBook", "pushButtonHistory"}) {
            fromTheStart();
            clickTab(tab, QLatin1String(tab) == QLatin1String("pushButtonBook") ? 2 : 1);
            chooseResult(QStringLiteral("Calvin"), QStringLiteral("Calvin Brown"));
            const QString calvin = shownList()->currentIndex().data(HistoryItemRole::ContactId).toString();
            QVERIFY(!calvin.isEmpty());
            if (QLatin1String(tab) == QLatin1String("pushButtonHistory")) {
                shownList()->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY(shownList()->hasFocus());
            }
            // the key goes to the window that has the X focus: the main window, where the row is
            QTRY_VERIFY2_WITH_TIMEOUT(m_window->isActiveWindow() && xFocusIsOn(m_window), qPrintable(xFocusHolder(m_window)),
                                      20000);
            QVERIFY(pressKey(QStringLiteral("alt+Return")));
            QTRY_VERIFY2_WITH_TIMEOUT(card->isVisible() && card->isActiveWindow() && xFocusIsOn(card),
                                      qPrintable(QStringLiteral("card %1, %2; %3")
                                                     .arg(card->isVisible() ? "shown" : "not shown",
                                                          card->isActiveWindow() ? "active" : "not active",
                                                          xFocusHolder(card))),
                                      20000);
            QCOMPARE(m_window->currentContact().toString(), calvin);
            QVERIFY(card->screen()->availableGeometry().contains(card->frameGeometry()));
            WindowShots::save(card, QStringLiteral("card-by-keys-%1").arg(QLatin1String(tab)), false);
            QVERIFY(pressKey(QStringLiteral("Escape")));
            QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), 20000);
        }
    }

    // The call window, outside the window manager, moves with Alt and the arrow keys a step at a
    // time, the keyboard staying on its button; it stops at the screen's edge. Its title says so.
    void callWindowMovesByKeys()
    {
        openCallWindowByEnter();
        CallWidget *call = callWindow();
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(call->isAncestorOf(focused));
        auto *title = call->findChild<QWidget *>(QStringLiteral("widget_title"));
        QVERIFY(title && title->toolTip().contains(QStringLiteral("Alt")));
        const QRect area = call->screen()->availableGeometry();
        const auto clamped = [&area, call](const QPoint &p) {
            return QPoint(qBound(area.left(), p.x(), area.right() + 1 - call->width()),
                          qBound(area.top(), p.y(), area.bottom() + 1 - call->height()));
        };
        const int step = CallWidget::keyMoveStep;
        for (const auto &press : {qMakePair(QStringLiteral("alt+Left"), QPoint(-step, 0)),
                                  qMakePair(QStringLiteral("alt+Down"), QPoint(0, step)),
                                  qMakePair(QStringLiteral("alt+Right"), QPoint(step, 0)),
                                  qMakePair(QStringLiteral("alt+Up"), QPoint(0, -step))}) {
            const QPoint from = call->pos();
            QVERIFY(pressKey(press.first));
            QTRY_COMPARE_WITH_TIMEOUT(call->pos(), clamped(from + press.second), 20000);
            QCOMPARE(QApplication::focusWidget(), focused);
        }
        // up to the top of the screen, and no further
        const int presses = (call->y() - area.top()) / step + 2;
        for (int i = 0; i < presses; ++i)
            QVERIFY(pressKey(QStringLiteral("alt+Up")));
        QTRY_COMPARE_WITH_TIMEOUT(call->y(), area.top(), 20000);
        const QPoint atTop = call->pos();
        // a press after the last shows that the ones before it were all taken
        QVERIFY(pressKey(QStringLiteral("alt+Down")));
        QTRY_COMPARE_WITH_TIMEOUT(call->pos(), clamped(atTop + QPoint(0, step)), 20000);
        QVERIFY(area.contains(call->frameGeometry()));
        WindowShots::save(call, QStringLiteral("callwindow-moved-by-keys"), false);
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY(!call->isVisible());
    }

    // In a conversation opened by keys, Tab reaches the send-mode button, which shows that it has
    // the keyboard in both looks (a change of contrast on enough of its pixels), without changing
    // its size.
    void sendModeButtonShowsTheKeyboard_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sendModeButtonShowsTheKeyboard()
    {
        QFETCH(bool, dark);
        WindowShots::applyLook(dark);
        QVERIFY(PaintWait::paintedAgain(m_window));
        ChatterlyWindow *messaging = m_controller->messagingWindow();
        fromTheStart();
        chooseResult(QStringLiteral("Calvin"), QStringLiteral("Calvin Brown"));
        const QString calvin = shownList()->currentIndex().data(HistoryItemRole::ContactId).toString();
        QVERIFY(pressKey(QStringLiteral("ctrl+Return")));
        QTRY_VERIFY2_WITH_TIMEOUT(messaging->conversation(calvin) && messaging->isActiveWindow() && xFocusIsOn(messaging),
                                  qPrintable(xFocusHolder(messaging)), 20000);
        auto *send = messaging->conversation(calvin)->findChild<QWidget *>(QStringLiteral("pushButtonSend"));
        QVERIFY(send && send->isVisible());
        const QSize size = send->size();
        int marked = -1;
        QStringList stops;
        for (int presses = 0; presses < 20 && QApplication::focusWidget() != send; ++presses) {
            QWidget *was = QApplication::focusWidget();
            const QImage before = messaging->grab().toImage();
            QVERIFY(pressKey(QStringLiteral("Tab")));
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != was, 20000);
            stops << QApplication::focusWidget()->objectName();
            if (QApplication::focusWidget() == send) {
                // the mark is drawn once the look has polished the button for its new state
                QTRY_VERIFY2_WITH_TIMEOUT(
                    (marked = TextContrast::markedPixels(before, messaging->grab().toImage(),
                                                         QRect(send->mapTo(messaging, QPoint(0, 0)), send->size())
                                                             .adjusted(-3, -3, 3, 3))) >= 20,
                    qPrintable(QStringLiteral("%1 pixels marked").arg(marked)), 10000);
            }
        }
        QVERIFY2(QApplication::focusWidget() == send, qPrintable(stops.join(QStringLiteral(", "))));
        QCOMPARE(send->size(), size);
        WindowShots::save(messaging, QStringLiteral("conversation-send-mode-focus"), dark);
        messaging->close();
        WindowShots::applyLook(false);
    }
};

QTEST_MAIN(TestKeyboardX11)
#include "tst_keyboardx11.moc"
