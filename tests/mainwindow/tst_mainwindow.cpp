// The main window offscreen over a real SQLite file: its frame, the tabs and keys, the RECENTS
// button's menu, the date rollover, hiding and the exit sequence, the account change, the
// preferences' lock on the maintenance shortcuts, and the geometry rules on screens given to it.
#include "windowgeometry.h"
#include "contactlists.h"
#include "../common/modalscript.h"
#include "../common/ownclock.h"
#include "../common/windowshots.h"
#include "ccmainwidget.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "chatterlyvidprocesshandler.h"
#include "historyitemdelegate.h"
#include "historyitemrole.h"
#include "mainwindowfixture.h"
#include "minutetick.h"
#include "messagingtabwidget.h"
#include "mytreeview.h"
#include "preferenceswidget.h"
#include "singlemessagingwidget.h"
#include "widgetbehindbuttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace MainWindowFixture;
using TestSupport::LogCapture;

Q_DECLARE_METATYPE(MainWindowFixture::Layout)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(PreferencesWidget::LockedTool)

namespace {

template <typename T = QWidget>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Records the links that the desktop would be asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "take"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void take(const QUrl &url) { opened << url; }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static std::unique_ptr<MainWindow> window(PreferencesWidget *preferences = nullptr)
    {
        return std::make_unique<MainWindow>(nullptr, preferences);
    }
    static void keyPress(QWidget *w, int key, Qt::KeyboardModifiers mods, const QString &text = QString())
    {
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &e);
    }
    // a tab key as the keyboard gives it, to whatever has the keyboard in the window: the window's
    // shortcut
    static void tabKey(QWidget *w, int key, Qt::KeyboardModifiers mods)
    {
        if (!w->isActiveWindow()) {
            w->show();
            w->activateWindow();
            QVERIFY(NtTry::active(w));
        }
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && w->isAncestorOf(focus) ? focus : w, Qt::Key(key), mods);
    }
    static QString rowOperation(const LogCapture &log)
    {
        for (const char *name : {"callSelectedContact", "openMessageWindowForSelectedContact",
                                 "openCallWidgetForSelectedContact"})
            if (log.contains(QStringLiteral("MainWindow::") + QLatin1String(name)))
                return QLatin1String(name);
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useRunFolders(m_dir);
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void cleanup()
    {
        useScreens(Layout::Desktop);
        AppGlobals::setCallCentreView(false);
        AppGlobals::setStartMinimized(false);
        AppGlobals::setConsoleMode(false);
        AppGlobals::setDoubleClickFunction(1);
        // an exit sequence ends this thread's event loops, also the modal ones of later tests:
        // a run of exec() clears that
        QApplication::setQuitOnLastWindowClosed(false);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // The form's parts that code uses, in the window's own layout; what is not offered yet is hidden.
    void frame()
    {
        User user;
        auto w = window();
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Nimbletalker"));
        for (const char *name :
             {"widget_upperBar", "pushButton_korvel", "label_appName", "pushButtonCameras", "pushButtonResetPos",
              "pushButtonPref", "pushButtonHide", "pushButtonClose", "widget_upperStuff", "pushButtonHistory",
              "pushButtonBook", "pushButtonCC", "widget_ForView", "widget_ForHistoryView", "widget_ForCcView",
              "widget_mainLowSG", "widget", "pushButton_settings", "pushButton_addNewContact", "pushButton_note",
              "pushButton_newConference", "pushButton_AddContact", "pushButton_Acc", "pushButtonDND",
              "pushButtonFWD", "widget_progress", "label_syncInfo", "stackedWidget_conference"})
            QVERIFY2(child(w.get(), name), name);
        QVERIFY(qobject_cast<WidgetBehindButtons *>(child(w.get(), "widget_upperStuff")));
        QCOMPARE(child(w.get(), "widget_ForCcView"), static_cast<QWidget *>(w->callCentreView()));

        QStackedWidget *stack = w->tabStack();
        QCOMPARE(stack->count(), 3);
        QCOMPARE(stack->widget(0), child(w.get(), "widget_ForView"));
        QCOMPARE(stack->widget(1), child(w.get(), "widget_ForHistoryView"));
        QCOMPARE(stack->widget(2), child(w.get(), "widget_ForCcView"));
        QCOMPARE(stack->currentIndex(), 1);
        QCOMPARE(w->currentTabNumber(), 1);
        QVERIFY(child(w.get(), "widget_ForView")->isAncestorOf(w->contactsView()));
        QVERIFY(child(w.get(), "widget_ForHistoryView")->isAncestorOf(w->recentsView()));

        for (const char *hidden : {"pushButtonClose", "pushButtonCameras", "pushButtonPref", "pushButtonResetPos",
                                   "pushButtonCC", "pushButton_AddContact", "widget_progress",
                                   "stackedWidget_conference"})
            QVERIFY2(!child(w.get(), hidden)->isVisibleTo(w.get()), hidden);
        QCOMPARE(child<QPushButton>(w.get(), "pushButtonBook")->text(), QString("CONTACTS"));
        QCOMPARE(child<QPushButton>(w.get(), "pushButtonHistory")->text(), QString("RECENTS"));
        QVERIFY(child<QLabel>(w.get(), "label_appName")->text().contains("Nimbletalker"));

        // an agent's window has the CC tab
        AppGlobals::setCallCentreView(true);
        auto agent = window();
        QVERIFY(child(agent.get(), "pushButtonCC")->isVisibleTo(agent.get()));
    }

    void tabs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("recents");
        QTest::addColumn<int>("callWidget");
        QTest::addColumn<int>("trayCleared");
        QTest::newRow("CONTACTS") << "pushButtonBook" << 2 << 0 << false << 1 << 0;
        QTest::newRow("RECENTS") << "pushButtonHistory" << 1 << 1 << true << 1 << 1;
        QTest::newRow("CC") << "pushButtonCC" << 3 << 2 << false << 0 << 0;
    }

    // Each tab button shows its page, marks itself and brings the window forward (CC does not).
    void tabs()
    {
        QFETCH(QString, button);
        QFETCH(int, tab);
        QFETCH(int, page);
        QFETCH(bool, recents);
        QFETCH(int, callWidget);
        QFETCH(int, trayCleared);
        User user;
        AppGlobals::setCallCentreView(true);
        auto w = window();
        if (tab == 1) // from elsewhere
            child<QPushButton>(w.get(), "pushButtonBook")->click();
        QSignalSpy shown(w.get(), &MainWindow::showCallWidget);
        QSignalSpy cleared(w.get(), &MainWindow::trayClearedSignal);
        child<QPushButton>(w.get(), qPrintable(button))->click();
        QCOMPARE(w->currentTabNumber(), tab);
        QCOMPARE(w->tabStack()->currentIndex(), page);
        QCOMPARE(w->isRecentsActive(), recents);
        QCOMPARE(shown.count(), callWidget);
        QCOMPARE(cleared.count(), trayCleared);
        QCOMPARE(w->isVisible(), tab != 3);
        for (const char *name : {"pushButtonHistory", "pushButtonBook", "pushButtonCC"}) {
            auto *b = child<QPushButton>(w.get(), name);
            QCOMPARE(b->palette().color(QPalette::ButtonText),
                     QLatin1String(name) == button ? QColor(255, 255, 255) : QColor(220, 220, 220));
        }
    }

    void ctrlTab_data()
    {
        QTest::addColumn<bool>("agent");
        QTest::addColumn<QList<int>>("keys"); // Qt key codes, each with Ctrl (Shift where Backtab)
        QTest::addColumn<QList<int>>("tabs");
        const int next = Qt::Key_Tab;
        const int back = Qt::Key_Backtab;
        QTest::newRow("no agent: CONTACTS goes back to RECENTS") << false << QList<int>{next, next, next}
                                                                 << QList<int>{2, 1, 2};
        QTest::newRow("no agent: back the same two") << false << QList<int>{back, back} << QList<int>{2, 1};
        // three tabs: only here does going back differ from going on
        QTest::newRow("agent: on through CC") << true << QList<int>{next, next, next, next} << QList<int>{2, 3, 1, 2};
        QTest::newRow("agent: back through CC") << true << QList<int>{back, back, back, back}
                                                << QList<int>{3, 2, 1, 3};
        QTest::newRow("agent: on, back, on") << true << QList<int>{next, next, back, back, back}
                                             << QList<int>{2, 3, 2, 1, 3};
        QTest::newRow("agent: Ctrl+PgDown and Ctrl+PgUp")
            << true << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp}
            << QList<int>{2, 3, 2, 1};
    }

    // Ctrl+Tab goes on through the tabs and Ctrl+Shift+Tab back, at most once per 150 ms; other
    // keys are never held up.
    void ctrlTab()
    {
        QFETCH(bool, agent);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, tabs);
        User user;
        AppGlobals::setCallCentreView(agent);
        auto w = window();
        QSignalSpy searched(w.get(), &MainWindow::searchForText);
        for (int i = 0; i < keys.size(); ++i) {
            const int key = keys.at(i);
            const Qt::KeyboardModifiers mods =
                key == Qt::Key_Backtab ? Qt::ControlModifier | Qt::ShiftModifier : Qt::KeyboardModifiers(Qt::ControlModifier);
            tabKey(w.get(), key, mods);
            // held down: the repeats within the lock change nothing
            tabKey(w.get(), key, mods);
            tabKey(w.get(), key, mods);
            QVERIFY2(w->currentTabNumber() == tabs.at(i),
                     qPrintable(QStringLiteral("key %1: tab %2, expected %3").arg(i + 1).arg(w->currentTabNumber()).arg(tabs.at(i))));
            keyPress(w.get(), Qt::Key_B, Qt::NoModifier, "b");
            // the lock over, the next Ctrl+Tab counts
            QTRY_VERIFY_WITH_TIMEOUT(!w->findChild<QTimer *>(QStringLiteral("ctrlTabTimer"))->isActive(), 20000);
        }
        QCOMPARE(searched.count(), tabs.size());
    }

    // An input method hands over a whole word at once, as those of Chinese, Japanese, Korean and
    // the Indic scripts do: the commit starts the search with all of it, whether the keyboard is
    // on the list or on the group drop-down. What is still being composed, and a commit that is
    // no search, start none.
    void inputMethodCommit_data()
    {
        QTest::addColumn<bool>("onGroups");
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("search");
        for (bool onGroups : {false, true}) {
            const char *where = onGroups ? "group drop-down" : "list";
            QTest::addRow("%s, two ideographs", where) << onGroups << "" << QStringLiteral("中文") << QStringLiteral("中文");
            QTest::addRow("%s, kana", where) << onGroups << "" << QStringLiteral("たなか") << QStringLiteral("たなか");
            QTest::addRow("%s, Hangul syllables", where) << onGroups << "" << QStringLiteral("한국") << QStringLiteral("한국");
            QTest::addRow("%s, Devanagari conjunct", where) << onGroups << "" << QStringLiteral("क्ष") << QStringLiteral("क्ष");
            QTest::addRow("%s, one letter", where) << onGroups << "" << QStringLiteral("é") << QStringLiteral("é");
            QTest::addRow("%s, still composed", where) << onGroups << "zhong" << "" << "";
            QTest::addRow("%s, words with a blank", where) << onGroups << "" << QStringLiteral("中 文") << "";
        }
    }
    void inputMethodCommit()
    {
        QFETCH(bool, onGroups);
        QFETCH(QString, preedit);
        QFETCH(QString, commit);
        QFETCH(QString, search);
        User user;
        auto w = window();
        w->show();
        w->activateWindow();
        QVERIFY(NtTry::active(w.get()));
        QTest::mouseClick(child<QPushButton>(w.get(), "pushButtonBook"), Qt::LeftButton);
        QTRY_COMPARE(w->currentTabNumber(), 2);
        if (onGroups) {
            // as Tab brings the keyboard there
            auto *groups = child<QComboBox>(w.get(), "comboBoxChoseGroup");
            QVERIFY(groups && groups->isVisible());
            groups->setFocus(Qt::TabFocusReason);
        }
        QTRY_VERIFY(QGuiApplication::focusObject());
        QObject *focus = QGuiApplication::focusObject();
        QCOMPARE(focus, onGroups ? static_cast<QObject *>(child<QComboBox>(w.get(), "comboBoxChoseGroup"))
                                 : static_cast<QObject *>(w->contactsView()));
        auto *line = child<QLineEdit>(w.get(), "lineEditFind");
        QSignalSpy searched(w.get(), &MainWindow::searchForText);
        // where the window system's input method sends its text: to the focus object
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(focus, &event);
        QCOMPARE(searched.count(), search.isEmpty() ? 0 : 1);
        QCOMPARE(line->text(), search);
        if (!search.isEmpty())
            QCOMPARE(searched.first().first().toString(), search);
    }

    // A key starts the search with what it types, as it types it, wherever it comes from on the
    // keyboard; a key with Ctrl, Alt or Meta is a shortcut and types nothing, nor does a key
    // that types nothing printable.
    void typedKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        const Qt::KeyboardModifiers none;
        QTest::newRow("digit") << int(Qt::Key_5) << none << "5" << "5";
        QTest::newRow("keypad digit") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "7" << "7";
        QTest::newRow("letter") << int(Qt::Key_M) << none << "m" << "m";
        QTest::newRow("Shift+letter") << int(Qt::Key_M) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "M" << "M";
        QTest::newRow("Polish letter") << 0x15A << none << QStringLiteral("ś") << QStringLiteral("ś");
        QTest::newRow("Polish capital") << 0x141 << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringLiteral("Ł")
                                        << QStringLiteral("Ł");
        QTest::newRow("Czech letter") << 0x10C << none << QStringLiteral("č") << QStringLiteral("č");
        QTest::newRow("German capital") << int(Qt::Key_Adiaeresis) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                        << QStringLiteral("Ä") << QStringLiteral("Ä");
        // letters of scripts beyond the Latin ones, as a keyboard of their layout types them (the
        // key of a letter is its capital's code, or the letter itself where there is no case)
        QTest::newRow("Cyrillic letter") << 0x416 << none << QStringLiteral("ж") << QStringLiteral("ж");
        QTest::newRow("Cyrillic capital") << 0x416 << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringLiteral("Ж")
                                          << QStringLiteral("Ж");
        QTest::newRow("Greek letter") << 0x39B << none << QStringLiteral("λ") << QStringLiteral("λ");
        QTest::newRow("Hebrew letter") << 0x5D0 << none << QStringLiteral("א") << QStringLiteral("א");
        QTest::newRow("Arabic letter") << 0x639 << none << QStringLiteral("ع") << QStringLiteral("ع");
        QTest::newRow("CJK ideograph") << 0x4E2D << none << QStringLiteral("中") << QStringLiteral("中");
        QTest::newRow("Devanagari letter") << 0x915 << none << QStringLiteral("क") << QStringLiteral("क");
        QTest::newRow("third level (AltGr)") << 0x142 << Qt::KeyboardModifiers(Qt::GroupSwitchModifier)
                                             << QStringLiteral("ł") << QStringLiteral("ł");
        QTest::newRow("plus") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "+" << "+";
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "+" << "+";
        QTest::newRow("star") << int(Qt::Key_Asterisk) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "*" << "*";
        QTest::newRow("hash") << int(Qt::Key_NumberSign) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "#" << "#";
        QTest::newRow("Ctrl+digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::ControlModifier) << "5" << "";
        QTest::newRow("Alt+letter") << int(Qt::Key_M) << Qt::KeyboardModifiers(Qt::AltModifier) << "m" << "";
        QTest::newRow("Meta+letter") << int(Qt::Key_M) << Qt::KeyboardModifiers(Qt::MetaModifier) << "m" << "";
        QTest::newRow("Ctrl+Shift+letter") << int(Qt::Key_M)
                                           << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                           << QStringLiteral("\r") << "";
        QTest::newRow("Ctrl+Alt+letter") << int(Qt::Key_K) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                         << "k" << "";
        QTest::newRow("blank") << int(Qt::Key_Space) << none << " " << "";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << QStringLiteral("\b") << "";
        QTest::newRow("F2") << int(Qt::Key_F2) << none << "" << "";
    }

    void typedKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(QString, text);
        QFETCH(QString, search);
        User user;
        auto w = window();
        auto *line = child<QLineEdit>(w.get(), "lineEditFind");
        QSignalSpy searched(w.get(), &MainWindow::searchForText);
        keyPress(w.get(), key, mods, text);
        QCOMPARE(searched.count(), search.isEmpty() ? 0 : 1);
        // the search line shows the key as typed, once
        QCOMPARE(line->text(), search);
    }

    void enter_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<bool>("conferenceRow");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<QString>("operation");
        QTest::newRow("call") << 1 << false << false << false << "callSelectedContact";
        QTest::newRow("call: a group row") << 1 << true << false << false << "";
        QTest::newRow("message: also a group row") << 2 << true << false << false << "openMessageWindowForSelectedContact";
        QTest::newRow("call window") << 3 << false << false << false << "openCallWidgetForSelectedContact";
        QTest::newRow("call window: a group row") << 3 << true << false << false << "";
        QTest::newRow("Ctrl+Enter") << 1 << false << true << false << "openMessageWindowForSelectedContact";
        QTest::newRow("conference being built") << 1 << false << false << true << "";
    }

    // Enter acts on the selected row by the double-click preference; Ctrl+Enter writes.
    void enter()
    {
        QFETCH(int, function);
        QFETCH(bool, conferenceRow);
        QFETCH(bool, ctrl);
        QFETCH(bool, panelOpen);
        QFETCH(QString, operation);
        User user;
        AppGlobals::setDoubleClickFunction(function);
        auto w = window();
        auto *row = new QStandardItem(QStringLiteral("row"));
        row->setData(conferenceRow ? QStringLiteral("UCONF17") : QStringLiteral("42"), HistoryItemRole::ContactId);
        w->recentsModel()->appendRow(row);
        w->recentsView()->setCurrentIndex(row->index());
        if (panelOpen)
            child(w.get(), "widget_mainLowSG")->setFixedHeight(120);
        w->show();
        QVERIFY(NtTry::exposed(w.get()));
        LogCapture log;
        keyPress(w.get(), Qt::Key_Return, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(rowOperation(log), operation);
    }

    // Enter and Ctrl+Enter act only on a row that stands for someone with a number: a header, a
    // marker row or a row with neither a contact nor a number opens no conversation and no call
    // window and calls no one, whatever Enter is set to do. The number-only row after them opens
    // its conversation, the one the keys opened.
    void enterOnRowsOfNoOne()
    {
        User user;
        ChatterlyWindow messaging;
        messaging.resetOldConnection(user.id);
        auto w = std::make_unique<MainWindow>(nullptr, nullptr, &messaging);
        QSignalSpy internal(w.get(), &MainWindow::callInternalRequestedExtNo);
        QSignalSpy national(w.get(), &MainWindow::callNationalRequested);
        QSignalSpy callWindowOfContact(w.get(), &MainWindow::showCallWidgetCtId);
        QSignalSpy callWindowOfNumber(w.get(), &MainWindow::showCallWidgetForUnknown);
        w->show();
        QVERIFY(NtTry::exposed(w.get()));
        const auto row = [&w](const QString &text, int role, const QVariant &value) {
            auto *item = new QStandardItem(text);
            if (role >= 0)
                item->setData(value, role);
            w->recentsModel()->appendRow(item);
            return item;
        };
        const QList<QStandardItem *> noOne = {
            row(QStringLiteral("Sales"), HistoryItemRole::RowKind, int(HistoryItemRole::GroupHeader)),
            row(HistoryItemRole::moreMarker(), HistoryItemRole::Marker, HistoryItemRole::moreMarker()),
            row(QStringLiteral("Anonymous"), -1, QVariant()),
        };
        for (QStandardItem *item : noOne) {
            for (int function : {1, 2, 3}) {
                AppGlobals::setDoubleClickFunction(function);
                for (Qt::KeyboardModifier mods : {Qt::NoModifier, Qt::ControlModifier}) {
                    w->recentsView()->setCurrentIndex(item->index());
                    keyPress(w.get(), Qt::Key_Return, mods);
                }
            }
        }
        QCOMPARE(messaging.tabs()->count(), 0);
        QCOMPARE(internal.count() + national.count(), 0);
        QCOMPARE(callWindowOfContact.count() + callWindowOfNumber.count(), 0);

        w->recentsView()->setCurrentIndex(row(QStringLiteral("0700111222"), HistoryItemRole::PhoneNumber0,
                                              QStringLiteral("0700111222"))->index());
        keyPress(w.get(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(messaging.tabs()->count(), 1);
        QVERIFY(messaging.conversation(QStringLiteral("U0700111222")));
    }

    // A right press on RECENTS offers to mark what is unread as read; a left press is a click.
    void recentsButtonMenu()
    {
        User user;
        auto w = window();
        auto *recents = child<QPushButton>(w.get(), "pushButtonHistory");
        QSignalSpy calls(w.get(), &MainWindow::changeAllHistoryItemsUnreadToFalse_CallsOnly);
        QSignalSpy messages(w.get(), &MainWindow::changeAllHistoryItemsUnreadToFalse_MsgsOnly);
        QSignalSpy cleared(w.get(), &MainWindow::trayClearedSignal);
        QSignalSpy clicked(recents, &QPushButton::clicked);
        for (int choice : {0, 1}) {
            QStringList offered;
            QTimer::singleShot(50, [&offered, choice] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction *action : menu->actions())
                    offered << action->text();
                menu->actions().at(choice)->trigger();
                menu->close();
            });
            QTest::mousePress(recents, Qt::RightButton);
            QCOMPARE(offered, (QStringList{"Mark missed calls as read", "Mark all as read"}));
        }
        QCOMPARE(calls.count(), 2);
        QCOMPARE(calls.at(0).at(0).toBool(), true);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(cleared.count(), 2);
        QCOMPARE(clicked.count(), 0);

        child<QPushButton>(w.get(), "pushButtonBook")->click();
        QTest::mouseClick(recents, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(w->currentTabNumber(), 1);
    }

    // A new day reloads the Recents list within the check's minute; the same day does not.
    void dateRollover()
    {
        User user;
        auto w = window();
        QSignalSpy appended(w.get(), &MainWindow::appendCompleted);
        // the check runs at the thread's minute tick (shortened here), which it shares with the
        // thread's other looks of a minute
        MinuteTick *dateTimer = MinuteTick::ofThisThread();
        QCOMPARE(dateTimer->interval(), MinuteTick::periodMs);
        const auto restore = qScopeGuard([dateTimer] { dateTimer->setInterval(MinuteTick::periodMs); });
        dateTimer->setInterval(20);
        // the window's check runs first on each tick
        QSignalSpy ticks(dateTimer, &MinuteTick::minute);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 20000);
        QCOMPARE(appended.count(), 0);

        w->contactLists()->setLastRecentsDate(QDate::currentDate().addDays(-1));
        QTRY_COMPARE(appended.count(), 1);
        QCOMPARE(w->contactLists()->lastRecentsDate(), QDate::currentDate());
        // the empty list still ends with its spacer row
        QCOMPARE(w->recentsModel()->rowCount(), 1);
        QCOMPARE(w->recentsModel()->item(0)->data(HistoryItemRole::Marker).toString(), HistoryItemRole::emptyMarker());
        ticks.clear();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 20000);
        QCOMPARE(appended.count(), 1);
    }

    // Without a tray a hidden window could not be brought back: the title bar's close button ends
    // the program as Quit does (the exit sequence, once; the window manager's close does the same,
    // see the X11 tests). The program's own close (the account face taking over) minimises, and
    // the console's hidden window closes as asked.
    void closingWithoutATray()
    {
        User user;
        auto w = window();
        w->show();
        QVERIFY(NtTry::exposed(w.get()));
        QVERIFY(!w->isTrayShown());
        QSignalSpy exitVideo(w.get(), &MainWindow::quitChatterlyVid);
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(w->isMinimized());
        QVERIFY(w->myShowFunction(false));
        QVERIFY(!w->isMinimized());
        QCOMPARE(exitVideo.count(), 0);

        child<QPushButton>(w.get(), "pushButtonHide")->click();
        QTRY_COMPARE(exitVideo.count(), 1);
        QVERIFY(w->isQuitting());
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(exitVideo.count(), 1);

        AppGlobals::setConsoleMode(true);
        auto console = window();
        QSignalSpy consoleExit(console.get(), &MainWindow::quitChatterlyVid);
        QVERIFY(console->close());
        QVERIFY(!console->myShowFunction(false) || !console->isVisible());
        QCOMPARE(consoleExit.count(), 0);
        AppGlobals::setConsoleMode(false);
    }

    void exitSequence_data()
    {
        QTest::addColumn<bool>("videoSide");
        QTest::addColumn<bool>("logOff");
        QTest::newRow("nobody answers") << false << false;
        QTest::newRow("the video side answers") << true << false;
        QTest::newRow("the desktop logs the user off") << true << true;
    }

    // The exit tells the softphone, the preferences and the video side in that order, waits for
    // the video side at most a second, then closes every window.
    void exitSequence()
    {
        QFETCH(bool, videoSide);
        QFETCH(bool, logOff);
        User user;
        auto w = window();
        w->show();
        ChatterlyVidProcessHandler video;
        QStringList order;
        connect(w.get(), &MainWindow::clearCallsOnExit, [&order] { order << "calls"; });
        connect(w.get(), &MainWindow::sendPrefOnCloseEvent, [&order] { order << "preferences"; });
        int handedOver = 0;
        int quits = 0;
        connect(w.get(), &MainWindow::quitChatterlyVid, [&](std::shared_ptr<int> clear) {
            ++quits;
            handedOver = *clear;
            order << "video";
            // a second request meanwhile (the tray's Quit again, a kill) waits for the first
            QTimer::singleShot(100, trayAction(w.get(), QStringLiteral("Quit")), &QAction::trigger);
        });
        if (videoSide)
            // the window without the controller: its hand-over to the video handler, as wireMainWindow makes it
            connect(w.get(), &MainWindow::quitChatterlyVid, &video, &ChatterlyVidProcessHandler::quitChatterlyVID);
        QAction *quit = trayAction(w.get(), QStringLiteral("Quit"));
        QVERIFY(quit);
        // the wait for the video side by the GUI thread's own clock, which a busy machine does not
        // lengthen; its least by the wall clock, which the machine cannot shorten
        OwnClock clock;
        if (logOff)
            w->quitWholeApp();
        else // the tray menu's Quit, the menu's own action (the desktop here shows no tray)
            quit->trigger();
        const qint64 elapsed = clock.elapsed();
        const qint64 wallElapsed = clock.wallElapsed();
        QCOMPARE(order, (QStringList{"calls", "preferences", "video"}));
        QCOMPARE(handedOver, 63);
        QCOMPARE(quits, 1);
        if (videoSide)
            QVERIFY2(elapsed < MainWindow::exitWaitMs / 2, clock.describe().constData());
        else
            QVERIFY2(wallElapsed >= MainWindow::exitWaitMs - 50 && elapsed < 2 * MainWindow::exitWaitMs,
                     clock.describe().constData());
        QVERIFY(w->isQuitting());
        QVERIFY(!w->isVisible());
        QVERIFY(QApplication::quitOnLastWindowClosed());
        // a close after the exit is accepted
        w->show();
        QVERIFY(w->close());
    }

    // Around a change of the account the window lets go of the database and opens the new one,
    // answers with its bit, and is shown unless the program starts minimised.
    void accountChange_data()
    {
        QTest::addColumn<bool>("startMinimised");
        QTest::newRow("shown") << false;
        QTest::newRow("start minimised") << true;
    }

    void accountChange()
    {
        QFETCH(bool, startMinimised);
        AppGlobals::setStartMinimized(startMinimised);
        auto w = window();
        QSignalSpy cleared(w.get(), &MainWindow::cleared);
        QSignalSpy restarted(w.get(), &MainWindow::restarted);
        QSignalSpy appended(w.get(), &MainWindow::appendCompleted);
        w->recentsModel()->appendRow(new QStandardItem(QStringLiteral("old")));

        LogCapture log;
        w->clearOldDBConnection(QStringLiteral("chatterlyDB"));
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(cleared.first().first().toInt(), 8);
        QCOMPARE(w->recentsModel()->rowCount(), 0);
        QVERIFY(!w->windowGeometry()->isTracking());
        QVERIFY(!log.contains("still in use"));

        User user;
        w->resetOldConnection(user.id);
        QCOMPARE(restarted.count(), 1);
        QCOMPARE(restarted.first().first().toInt(), 8);
        QCOMPARE(w->databaseUserId(), user.id);
        QVERIFY(w->windowGeometry()->isTracking());
        QCOMPARE(w->isVisible(), !startMinimised);
        // Recents are read from the new file
        QTRY_COMPARE(appended.count(), 1);
        QCOMPARE(w->recentsModel()->rowCount(), 1);
        // and the window writes into it
        w->checkIfGeometryChanged();
        QCOMPARE(user.lastGeometry(), w->geometry());
    }

    void shortcutsThroughTheLock_data()
    {
        QTest::addColumn<PreferencesWidget::LockedTool>("tool");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("preferencesOpen");
        QTest::addColumn<QString>("typed"); // the prompt's answer; empty: Cancel
        QTest::addColumn<bool>("opens");
        const auto xml = PreferencesWidget::LockedTool::XmlWindow;
        const auto logs = PreferencesWidget::LockedTool::LogsFolder;
        const auto video = PreferencesWidget::LockedTool::VideoWindow;
        QTest::newRow("XML, no lock") << xml << "Ctrl+Alt+1" << false << false << "" << true;
        QTest::newRow("logs, no lock") << logs << "Ctrl+Alt+2" << false << false << "" << true;
        QTest::newRow("video, no lock") << video << "Ctrl+Alt+K" << false << false << "" << true;
        QTest::newRow("XML, right password") << xml << "Ctrl+Alt+1" << true << false << "secret" << true;
        QTest::newRow("logs, wrong password") << logs << "Ctrl+Alt+2" << true << false << "guess" << false;
        QTest::newRow("video, cancelled") << video << "Ctrl+Alt+K" << true << false << "" << false;
        QTest::newRow("video, preferences open") << video << "Ctrl+Alt+K" << true << true << "" << true;
    }

    // The maintenance shortcuts of the window open their tool only past the preferences' lock.
    void shortcutsThroughTheLock()
    {
        QFETCH(PreferencesWidget::LockedTool, tool);
        QFETCH(QString, keys);
        QFETCH(bool, locked);
        QFETCH(bool, preferencesOpen);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        User user;
        PreferencesWidget preferences;
        child<QCheckBox>(&preferences, "checkBox_askPasswordWhenOpen")->setChecked(locked);
        child<QLineEdit>(&preferences, "lineEditPassword")->setText(QStringLiteral("secret"));
        auto w = window(&preferences);
        if (preferencesOpen)
            preferences.show();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(NtTry::active(w.get()));

        QSignalSpy xml(&preferences, &PreferencesWidget::showXMLWindow);
        QSignalSpy video(&preferences, &PreferencesWidget::chatterlyVIDRequested);
        UrlCatcher desktop;
        ModalScript script;
        if (locked && !preferencesOpen) {
            script.then(ModalScript::enter(typed, !typed.isEmpty()));
            if (typed == QLatin1String("guess"))
                script.then(ModalScript::press(QMessageBox::Ok, &script));
        }
        // the keys come back once the shortcut was handled, the lock's prompt and its error box
        // included: nothing is left open after them
        const QKeySequence sequence(keys);
        QTest::keySequence(w.get(), sequence);
        QVERIFY2(script.done(), qPrintable(script.titles().join(',')));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // and what it left to the event loop comes before a marker posted now
        bool marker = false;
        QTimer::singleShot(0, this, [&marker] { marker = true; });
        QTRY_VERIFY(marker);
        QVERIFY2(!script.titles().join(',').contains("unexpected"), qPrintable(script.titles().join(',')));
        QCOMPARE(xml.count(), opens && tool == PreferencesWidget::LockedTool::XmlWindow ? 1 : 0);
        QCOMPARE(video.count(), opens && tool == PreferencesWidget::LockedTool::VideoWindow ? 1 : 0);
        QCOMPARE(desktop.opened.size(), opens && tool == PreferencesWidget::LockedTool::LogsFolder ? 1 : 0);
        if (!desktop.opened.isEmpty())
            QCOMPARE(desktop.opened.first().toLocalFile(), DBConnection::dataFolder());
        // the lock's prompt never leaves the preferences window open behind it
        QCOMPARE(preferences.isVisible(), preferencesOpen);
    }

    void placement_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QRect>("last");
        QTest::addColumn<QRect>("defaultPlace");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<bool>("home");
        const QRect corner(969, 513, 300, 500);
        QTest::newRow("first start, panel on top") << Layout::PanelOnTop << QPoint(100, 100) << QRect() << QRect()
                                                   << corner << false;
        QTest::newRow("first start, cursor on the lower screen")
            << Layout::OneBelowAnother << QPoint(100, 1500) << QRect() << QRect() << QRect(1609, 1593, 300, 500)
            << false;
        QTest::newRow("left on the second screen") << Layout::SideBySide << QPoint(100, 100)
                                                   << QRect(1500, 200, 320, 600) << QRect()
                                                   << QRect(1500, 200, 320, 600) << true;
        QTest::newRow("left on a screen that is gone") << Layout::PanelOnTop << QPoint(100, 100)
                                                       << QRect(2000, 100, 320, 600) << QRect() << corner << false;
        QTest::newRow("first start with a chosen default")
            << Layout::PanelOnTop << QPoint(100, 100) << QRect() << QRect(100, 200, 350, 520)
            << QRect(100, 200, 350, 520) << false;
        QTest::newRow("left on the chosen default") << Layout::PanelOnTop << QPoint(100, 100)
                                                    << QRect(100, 200, 350, 520) << QRect(100, 200, 350, 520)
                                                    << QRect(100, 200, 350, 520) << false;
        // as small as the window may be, at the screen's corner
        QTest::newRow("a screen smaller than the window") << Layout::Tiny << QPoint(10, 10) << QRect() << QRect()
                                                          << QRect(0, 0, 280, 475) << false;
    }

    // Where the window opens, from what the user's database holds, on the screens it is given.
    void placement()
    {
        QFETCH(Layout, layout);
        QFETCH(QPoint, cursor);
        QFETCH(QRect, last);
        QFETCH(QRect, defaultPlace);
        QFETCH(QRect, expected);
        QFETCH(bool, home);
        User user;
        if (!last.isEmpty())
            user.storeLast(last);
        if (!defaultPlace.isEmpty())
            user.storeDefault(defaultPlace);
        useScreens(layout);
        QCursor::setPos(cursor);
        auto w = window();
        QCOMPARE(w->geometry(), expected);
        QCOMPARE(child(w.get(), "pushButtonResetPos")->isVisibleTo(w.get()), home);
        // the place it opened in is what the database holds now
        QCOMPARE(user.lastGeometry(), expected);
    }

    // Moves and resizes are stored a second after the last one, never while maximised; the home
    // button follows; the preferences choose the default and send the window back to it.
    void geometryFollowsTheUser()
    {
        User user;
        useScreens(Layout::PanelOnTop);
        QCursor::setPos(100, 100);
        auto w = window();
        const QRect corner = w->geometry();
        auto *home = child(w.get(), "pushButtonResetPos");
        w->resetOldConnection(user.id);
        QVERIFY(w->isVisible());
        auto *geometryTimer = w->findChild<QTimer *>(QStringLiteral("geometryTimer"));
        QTRY_VERIFY(!geometryTimer->isActive());

        // nothing stored while the second after the last move runs
        w->move(200, 150);
        w->move(220, 160);
        QTRY_COMPARE(w->pos(), QPoint(220, 160));
        QVERIFY(geometryTimer->isActive());
        QCOMPARE(geometryTimer->interval(), WindowGeometry::geometryDelayMs);
        QCOMPARE(user.lastGeometry(), corner);
        QTRY_COMPARE(user.lastGeometry(), QRect(220, 160, 300, 500));
        QVERIFY(home->isVisible());

        w->move(corner.topLeft());
        QTRY_COMPARE(user.lastGeometry(), corner);
        QVERIFY(!home->isVisible());

        w->move(400, 300);
        QTRY_VERIFY(home->isVisible());
        w->showMaximized();
        QTRY_VERIFY(w->isMaximized() && w->geometry().size() != QSize(300, 500));
        QTRY_VERIFY_WITH_TIMEOUT(!geometryTimer->isActive(), 20000);
        w->checkIfGeometryChanged();
        QCOMPARE(user.lastGeometry(), QRect(400, 300, 300, 500));
        w->showNormal();
        QTRY_COMPARE(w->geometry(), QRect(400, 300, 300, 500));

        // the preferences make this place the default: the button goes at once
        QTRY_VERIFY(home->isVisible());
        w->onUpdateMainWIndowDefaultPos();
        QVERIFY(!home->isVisible());
        QCOMPARE(user.defaultGeometry(), QRect(400, 300, 300, 500));
        w->move(50, 60);
        QTRY_VERIFY(home->isVisible());
        w->moveMainWindowToDefaultPos();
        QCOMPARE(w->geometry(), QRect(400, 300, 300, 500));
        QVERIFY(!home->isVisible());

        // after the account's database is let go, nothing is stored any more
        const QRect stored = user.lastGeometry();
        w->clearOldDBConnection(QStringLiteral("chatterlyDB"));
        w->move(10, 40);
        QTRY_COMPARE(w->pos(), QPoint(10, 40));
        QTRY_VERIFY_WITH_TIMEOUT(!geometryTimer->isActive(), 20000);
        QCOMPARE(user.lastGeometry(), stored);
    }

    // The preferences' buttons choose the window's current place as its default and send it back.
    void preferencesChooseTheDefaultPlace()
    {
        User user;
        useScreens(Layout::PanelOnTop);
        PreferencesWidget preferences;
        auto w = window(&preferences);
        w->resetOldConnection(user.id);
        auto *home = child(w.get(), "pushButtonResetPos");
        w->move(400, 300);
        QTRY_VERIFY(home->isVisible());
        child<QPushButton>(&preferences, "pushButton_defaultWindowPos")->click();
        QCOMPARE(user.defaultGeometry(), QRect(400, 300, 300, 500));
        QVERIFY(!home->isVisible());
        w->move(50, 60);
        QTRY_VERIFY(home->isVisible());
        child<QPushButton>(&preferences, "pushButton_8")->click();
        QCOMPARE(w->geometry(), QRect(400, 300, 300, 500));
        QVERIFY(!home->isVisible());
    }

    // The window before and after an account is connected, in both looks.
    void screenshots()
    {
        for (bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            WindowShots::applyLook(dark);
            User user;
            auto w = window();
            w->show();
            QVERIFY(NtTry::exposed(w.get()));
            WindowShots::save(w.get(), QStringLiteral("mainwindow-start"), dark);
            QVERIFY2(WindowShots::clippedTexts(w.get()).isEmpty(), qPrintable(WindowShots::clippedTexts(w.get()).join(", ")));
            w->resetOldConnection(user.id);
            child<QPushButton>(w.get(), "pushButtonBook")->click();
            QApplication::processEvents();
            WindowShots::save(w.get(), QStringLiteral("mainwindow-contacts"), dark);
            QVERIFY2(WindowShots::clippedTexts(w.get()).isEmpty(), qPrintable(WindowShots::clippedTexts(w.get()).join(", ")));
        }
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
    }

    // Conversations from the rows, the card and the search field: a contact's tab by its id, an SMS
    // tab for a number of the book (its extension before its phone numbers), a tab of its own for
    // a number outside it; each clears the attention state.
    void conversationsOpenInTheMessagingWindow()
    {
        User user;
        QSqlQuery q(user.db);
        QVERIFY(q.exec(QStringLiteral("INSERT INTO contacts (contactid, name, extno, idextno) VALUES (5, 'Anna Nowak', '205', '5')")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO contacts (contactid, name, extno, idextno) VALUES (6, 'Bert Lis', '0221234567', '6')")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (1, 5, '0221234567')")));
        ChatterlyWindow messaging;
        messaging.resetOldConnection(user.id);
        auto w = std::make_unique<MainWindow>(nullptr, nullptr, &messaging);
        QSignalSpy cleared(w.get(), &MainWindow::trayClearedSignal);

        // the Recents row's message button and the card's
        auto *delegate = w->findChild<HistoryItemDelegate *>();
        QVERIFY(delegate);
        emit delegate->buttonMessageClicked(QVariant(QStringLiteral("5")));
        QVERIFY(messaging.conversation(QStringLiteral("5")));
        QCOMPARE(cleared.count(), 1);
        emit delegate->buttonMessageClickedForUnknown(QVariant(QStringLiteral("0700111222")));
        QVERIFY(messaging.conversation(QStringLiteral("U0700111222")));
        QCOMPARE(messaging.tabs()->count(), 2);

        // an SMS to a number: an extension wins over a phone number that reads the same
        w->onOpenSendSMSforNumber(QStringLiteral("0221234567"));
        QVERIFY(messaging.conversation(QStringLiteral("6")));
        QVERIFY(messaging.conversation(QStringLiteral("6"))->getIsSmsMode());
        QCOMPARE(messaging.tabs()->currentWidget(), messaging.page(QStringLiteral("6")));
        w->onOpenSendSMSforNumber(QStringLiteral("205"));
        QCOMPARE(messaging.tabs()->currentWidget(), messaging.page(QStringLiteral("5")));
        QVERIFY(messaging.conversation(QStringLiteral("5"))->getIsSmsMode());
        w->onOpenSendSMSforNumber(QStringLiteral("0609999999"));
        QVERIFY(messaging.conversation(QStringLiteral("U0609999999")));
        QCOMPARE(messaging.tabs()->count(), 4);
        QCOMPARE(cleared.count(), 5);

        // Ctrl+Enter on a Recents row: its contact, or else its number
        QStandardItemModel *recents = w->recentsModel();
        auto *known = new QStandardItem(QStringLiteral("Anna Nowak"));
        known->setData(QStringLiteral("5"), HistoryItemRole::ContactId);
        auto *unknown = new QStandardItem(QStringLiteral("0700333444"));
        unknown->setData(QStringLiteral("0700333444"), HistoryItemRole::PhoneNumber0);
        recents->appendRow(known);
        recents->appendRow(unknown);
        auto *view = child<MyTreeView>(w.get(), "historyView");
        view->setCurrentIndex(recents->index(1, 0));
        keyPress(w.get(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(messaging.conversation(QStringLiteral("U0700333444")));
        view->setCurrentIndex(recents->index(0, 0));
        keyPress(w.get(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(messaging.tabs()->currentWidget(), messaging.page(QStringLiteral("5")));
        QCOMPARE(messaging.tabs()->count(), 5);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
