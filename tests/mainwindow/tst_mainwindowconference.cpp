// The main window's services around other people: an invoked account (the account-only face,
// the account dialog, the PBX's account state) and conferences built from CONTACTS and RECENTS
// (the panel's two pages, ticking with its limit, extending a group, the hand-over to the
// messaging window), offscreen over a real SQLite file, with screenshots in both looks.
#include "traycontroller.h"
#include "conferencebuilder.h"
#include "../common/boxcloser.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "../history/historyfixture.h"
#include "chatterlywindow.h"
#include "historyitemdelegate.h"
#include "historyitemform.h"
#include "conferencedatawidget.h"
#include "conferencepartrole.h"
#include "statusitem.h"
#include "historyitemrole.h"
#include "mainwindowaccmode.h"
#include "mainwindowfixture.h"
#include "messagingtabwidget.h"
#include "messagingwiring.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "pbxinfo.h"
#include "pushbuttonowntooltip.h"
#include "serviceitem.h"
#include "singlemessagingwidget.h"
#include "subscriberform.h"
#include "subscriberstextwidget.h"
#include "useraccountdialog.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTest>

#include <memory>

using namespace MainWindowFixture;
using namespace HistoryFixture;
using namespace HistoryItemRole;

namespace {

void collect(QStandardItem *parent, QList<QStandardItem *> &rows)
{
    for (int r = 0; r < parent->rowCount(); ++r) {
        rows << parent->child(r);
        collect(parent->child(r), rows);
    }
}

// the rows of a list showing extension id (contacts) or number (Recents)
QList<QStandardItem *> rowsOf(QStandardItemModel *model, const QString &idOrNumber)
{
    QList<QStandardItem *> all;
    collect(model->invisibleRootItem(), all);
    QList<QStandardItem *> rows;
    for (QStandardItem *row : all)
        if (row->text() == idOrNumber || row->data(CNumber).toString() == idOrNumber)
            rows << row;
    return rows;
}

// whether every row of the participant is ticked (or none is)
bool ticked(QStandardItemModel *model, const QString &idOrNumber, bool expected)
{
    const QList<QStandardItem *> rows = rowsOf(model, idOrNumber);
    if (rows.isEmpty())
        return false;
    for (QStandardItem *row : rows)
        if (row->data(ConferenceSelected).toBool() != expected)
            return false;
    return true;
}

QString minutesAgo(int minutes)
{
    return QDateTime::currentDateTime().addSecs(-60 * minutes).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void release(QWidget *target, int key)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// where a click lands on a row's widget: its text, its check box (the call button's place while
// participants are picked) or its message button
enum class Spot { Text, Check, Message };

// the entry row of a list showing extension id (contacts) or number (Recents), as the view has it
QModelIndex rowIndex(MyTreeView *view, const QString &idOrNumber)
{
    QAbstractItemModel *model = view->model();
    const int role = qobject_cast<HistoryItemDelegate *>(view->itemDelegate()) ? int(CNumber) : int(Qt::DisplayRole);
    for (const QModelIndex &index :
         model->match(model->index(0, 0), role, idOrNumber, -1, Qt::MatchExactly | Qt::MatchRecursive)) {
        if (index.data(RowKind).toInt() != GroupHeader)
            return index;
    }
    return QModelIndex();
}

// The mouse onto a row, as a person moves it: the row gets its live widget.
QWidget *hover(MyTreeView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    // to the view under the mouse (offscreen, other windows may lie over the same spot)
    const QPoint at = view->visualRect(index).center();
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QWidget *form = nullptr;
    // the caller checks the form it gets
    (void)QTest::qWaitFor(
        [&] {
            form = view->indexWidget(index);
            return form && form->isVisible();
        },
        NtTry::limit(5000));
    return form;
}

// A left click on a spot of a row, delivered to the widget under the mouse there. False when the
// row or the spot is not there to be clicked.
bool clickRow(MyTreeView *view, const QString &idOrNumber, Spot spot)
{
    const QModelIndex index = rowIndex(view, idOrNumber);
    QWidget *form = index.isValid() ? hover(view, index) : nullptr;
    QWidget *part = nullptr;
    if (auto *contact = qobject_cast<SubscriberForm *>(form))
        part = spot == Spot::Text ? static_cast<QWidget *>(contact->description())
                                  : spot == Spot::Check ? contact->callButton() : contact->messageButton();
    else if (auto *entry = qobject_cast<HistoryItemForm *>(form))
        part = spot == Spot::Text ? static_cast<QWidget *>(entry->description())
                                  : spot == Spot::Check ? entry->callButton() : entry->messageButton();
    if (!part || !part->isVisible() || !part->isEnabled())
        return false;
    // the widget of the row under that spot (other windows may lie over it offscreen)
    const QPoint centre = part->rect().center();
    QWidget *target = part->childAt(centre) ? part->childAt(centre) : part;
    const QPoint global = part->mapToGlobal(centre);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(global));
    return true;
}

// Whether the row shows a ticked check box where the layout puts it, read from the pixels of the
// list: the box is filled red when ticked and only framed red when not.
bool markShown(MyTreeView *view, const QModelIndex &index, bool picked)
{
    view->scrollTo(index);
    const QRect row = view->visualRect(index);
    QRect cell;
    const int order = AppGlobals::buttonOrder();
    if (auto *contacts = qobject_cast<MyItemDelegate *>(view->itemDelegate()))
        cell = order == 1 || order == 4 ? contacts->stateRect() : contacts->buttonRect(view->viewport()->width());
    else if (auto *recents = qobject_cast<HistoryItemDelegate *>(view->itemDelegate()))
        cell = order == 1 || order == 4 ? recents->leftIconRect() : recents->rightIconRect(view->viewport()->width());
    const QImage shot = view->viewport()->grab(cell.translated(row.topLeft())).toImage();
    const auto red = [&shot](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return c.red() > 150 && c.green() < 110 && c.blue() < 110;
    };
    // the red box, then how much of its inside is red
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (red(x, y))
                box |= QRect(x, y, 1, 1);
    if (box.width() < 6 || box.height() < 6)
        return false;
    const QRect inside = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
    int filled = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            filled += red(x, y) ? 1 : 0;
    const bool ticked = filled * 3 > inside.width() * inside.height();
    return ticked == picked;
}

QSharedPointer<ServiceItem> accountState(const QString &onOff, const QString &number, bool refresh)
{
    QSharedPointer<ServiceItem> item(new ServiceItem);
    item->accOnOff = onOff;
    item->accNumber = number;
    item->isRefresh_EV = refresh;
    return item;
}

} // namespace

class TestMainWindowConference : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Favourites (the list's first view): contact ids 1 to 6 show the extension ids 501 to 506;
    // extension 20 sits beside 201 so that a mark by "contains" would show.
    static void fillBook(User &user, int others = 0)
    {
        contact(user.db, 1, "Ann Smith", "201", {"48221000201"}, 1);
        contact(user.db, 2, "Bert Kowalski", "202", {"48221000202"}, 1);
        contact(user.db, 3, "Celina Nowak", "203", {"48221000203"}, 1);
        contact(user.db, 4, "Dariusz Lis", "204", {"48221000204"}, 1);
        contact(user.db, 5, "Twenty", "20", {}, 1);
        contact(user.db, 6, "Me Myself", user.id, {"48221000999"});
        history(user.db, minutesAgo(3), 1, 3, "201", 1, "Ann Smith");
        history(user.db, minutesAgo(8), 2, 17, "202", 1, QString(), "See you at three");
        history(user.db, minutesAgo(20), 1, 1, "20", 0, "Twenty");
        // a call with the user's own number
        history(user.db, minutesAgo(40), 1, 1, user.id, 0, "Me Myself");
        // more colleagues, shown as 600, 601, ...
        for (int n = 0; n < others; ++n)
            contact(user.db, 100 + n, QStringLiteral("Colleague %1").arg(n), QString::number(3000 + n), {}, 1);
        QSqlQuery query(user.db);
        QVERIFY(query.exec(QStringLiteral("UPDATE user_data SET catalogNumber = %1 WHERE id = 1").arg(user.id)));
    }

    struct Shown
    {
        std::unique_ptr<User> user;
        std::unique_ptr<ChatterlyWindow> messaging;
        std::unique_ptr<MainWindow> window;
        ~Shown()
        {
            window.reset();
            messaging.reset();
        }
    };

    static std::unique_ptr<Shown> shown(int others = 0)
    {
        auto s = std::make_unique<Shown>();
        s->user = std::make_unique<User>();
        fillBook(*s->user, others);
        s->messaging = std::make_unique<ChatterlyWindow>();
        s->window = std::make_unique<MainWindow>(nullptr, nullptr, s->messaging.get());
        s->window->resize(320, 560);
        wireMessagingWithMainWindow(s->messaging.get(), s->window.get());
        s->window->resetOldConnection(s->user->id);
        // the lists load before the window is first shown, as after the program's start: no
        // click reaches a window that is not shown yet, the tray's Contacts does
        if (QAction *contacts = trayAction(s->window.get(), QStringLiteral("Contacts")))
            contacts->trigger();
        else
            qWarning("the tray's menu has no Contacts");
        MainWindow *w = s->window.get();
        const bool loaded = QTest::qWaitFor([w] {
            return !rowsOf(w->contactsModel(), QStringLiteral("501")).isEmpty()
                   && !rowsOf(w->recentsModel(), QStringLiteral("501")).isEmpty();
        }, NtTry::limit(10000));
        if (!loaded) {
            QList<QStandardItem *> all;
            collect(w->contactsModel()->invisibleRootItem(), all);
            QStringList texts;
            for (auto *r : all) texts << r->text();
            qWarning() << "the lists did not load" << texts << w->recentsModel()->rowCount();
        }
        return s;
    }

    static QWidget *child(QWidget *parent, const char *name)
    {
        return parent->findChild<QWidget *>(QLatin1String(name));
    }
    static QLineEdit *edit(QWidget *parent, const char *name) { return parent->findChild<QLineEdit *>(QLatin1String(name)); }
    static QPushButton *button(QWidget *parent, const char *name)
    {
        return parent->findChild<QPushButton *>(QLatin1String(name));
    }
    // a click on a button the user sees and may press
    static bool press(QWidget *window, const char *name)
    {
        QPushButton *b = button(window, name);
        if (!b || !b->isVisible() || !b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }
    static QStackedWidget *pages(MainWindow *w)
    {
        return w->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_conference"));
    }

    // A new conference with its participants being chosen, as the user starts one in the shown
    // window: the people button, then "New conference".
    static void startConference(MainWindow *w)
    {
        w->onCheckConferenceEnable();
        w->show();
        QVERIFY(NtTry::exposed(w));
        // each step rebuilds Recents: a click lands on the rows of the list that follows
        QSignalSpy rebuilt(w, &MainWindow::appendCompleted);
        QTest::mouseClick(button(w, "pushButton_newConference"), Qt::LeftButton);
        QTRY_VERIFY(rebuilt.count() > 0 && !w->recentsView()->isModelChanging());
        QTRY_VERIFY(button(w, "pushButton_createNewConference")->isVisible());
        rebuilt.clear();
        QTest::mouseClick(button(w, "pushButton_createNewConference"), Qt::LeftButton);
        QVERIFY(AppGlobals::isConferenceSelectionMode());
        QTRY_VERIFY(rebuilt.count() > 0 && !w->recentsView()->isModelChanging());
    }
    // extending a group starts on the selection page: the window only needs to be there
    static void showForPicking(MainWindow *w)
    {
        w->show();
        QVERIFY(NtTry::exposed(w));
    }
    // the group conversation the messaging window opened
    static SingleMessagingWidget *newGroup(ChatterlyWindow *messaging)
    {
        for (int i = 0; i < messaging->tabs()->count(); ++i) {
            const QString key = messaging->keyOfPage(messaging->tabs()->widget(i));
            if (key.startsWith(QLatin1String("UCONF")))
                return messaging->conversation(key);
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useRunFolders(m_dir);
        QApplication::setQuitOnLastWindowClosed(false);
        PBXInfo::setXmlVersion(QStringLiteral("3.9"));
    }

    void cleanup()
    {
        AppGlobals::setAccOnlyMode(false);
        AppGlobals::setConferenceSelectionMode(false);
        AppGlobals::setButtonOrder(3);
        UserInfo::setServiceAccount(QString());
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
    }

    // The compact face: Return moves from the number to the PIN, Return in the PIN invokes and
    // closes; a missing number keeps the window and its texts; nothing can be typed offline.
    void accountFaceKeys()
    {
        auto s = shown();
        MainWindowAccMode *face = s->window->accountFace();
        QSignalSpy relayed(s->window.get(), &MainWindow::onInvokeRevokeAccount);
        QLineEdit *number = edit(face, "lineEdit_number");
        QLineEdit *pin = edit(face, "lineEdit_pin");
        QVERIFY(!number->isEnabled());
        QVERIFY(!button(face, "pushButton_invokeRevoke")->isEnabled());
        s->window->onLoggedIn();
        QVERIFY(number->isEnabled() && pin->isEnabled());
        face->show();
        QVERIFY(NtTry::exposed(face));
        face->activateWindow();

        face->setFocusOnNumber();
        QTRY_VERIFY(number->hasFocus());
        release(number, Qt::Key_Return);
        QTRY_VERIFY(pin->hasFocus());
        pin->setText(QStringLiteral("1234"));
        {
            BoxCloser boxes;
            release(pin, Qt::Key_Enter);
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("Both, number and pin are required.")});
        }
        QVERIFY(face->isVisible());
        QCOMPARE(pin->text(), QStringLiteral("1234"));
        QCOMPARE(relayed.count(), 0);

        number->setText(QStringLiteral("250"));
        face->activateWindow();
        pin->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(pin->hasFocus());
        release(pin, Qt::Key_Return);
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.at(0), (QVariantList{"On", "250", "1234"}));
        QVERIFY(!face->isVisible());
        QVERIFY(number->text().isEmpty() && pin->text().isEmpty());

        s->window->disconnectedWithPBX();
        QVERIFY(!number->isEnabled());
        QVERIFY(face->findChild<QLabel *>(QStringLiteral("label_appState"))->text().contains("Disconnected with PBX"));
    }

    // The dialog: invokes with both texts, revokes an invoked account with two empty texts even
    // though its input rows are hidden, and starts empty after a cancelled invoke.
    void accountDialog()
    {
        auto s = shown();
        MainWindow *w = s->window.get();
        UserAccountDialog *dialog = w->accountWindow();
        QSignalSpy relayed(w, &MainWindow::onInvokeRevokeAccount);
        w->onLoggedIn();
        w->show();
        QTest::mouseClick(button(w, "pushButton_Acc"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isInvokeMode());
        QCOMPARE(dialog->parentWidget(), w);
        edit(dialog, "lineEdit_number")->setText(QStringLiteral("250"));
        {
            BoxCloser boxes;
            button(dialog, "pushButton_invokeRevoke")->click();
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("Both, number and pin are required.")});
        }
        edit(dialog, "lineEdit_pin")->setText(QStringLiteral("99"));
        button(dialog, "pushButton_invokeRevoke")->click();
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.at(0), (QVariantList{"On", "250", "99"}));
        QVERIFY(dialog->isVisible());
        button(dialog, "pushButton_cancel")->click();
        QVERIFY(!dialog->isVisible());
        QTest::mouseClick(button(w, "pushButton_Acc"), Qt::LeftButton);
        QVERIFY(edit(dialog, "lineEdit_number")->text().isEmpty());
        QVERIFY(edit(dialog, "lineEdit_pin")->text().isEmpty());

        // the PBX confirms: the dialog closes; opened again it offers to revoke
        w->onServiceAccChanged(accountState(QStringLiteral("On"), QStringLiteral("250"), false));
        QVERIFY(!dialog->isVisible());
        QTest::mouseClick(button(w, "pushButton_Acc"), Qt::LeftButton);
        QVERIFY(!dialog->isInvokeMode());
        QVERIFY(!child(dialog, "frame_acc")->isVisible());
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("label_Info"))->text().contains(QLatin1String("250")));
        QCOMPARE(button(dialog, "pushButton_invokeRevoke")->text(), QStringLiteral("Revoke"));
        button(dialog, "pushButton_invokeRevoke")->click();
        QCOMPARE(relayed.at(1), (QVariantList{"Off", "", ""}));
        dialog->close();
    }

    // The PBX's account state in the ACC button, the user panel and, in the account-only mode,
    // the tray's tool tip and the face shown; the account's name is looked up bound.
    void serviceAccount_data()
    {
        QTest::addColumn<bool>("accOnly");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("trayTip");
        QTest::newRow("full window") << false << "201" << QString();
        QTest::newRow("account-only") << true << "201" << "Ann Smith (201)";
        QTest::newRow("account-only, unknown number") << true << "201' OR '1'='1" << " (201' OR '1'='1)";
    }
    void serviceAccount()
    {
        QFETCH(bool, accOnly);
        QFETCH(QString, number);
        QFETCH(QString, trayTip);
        AppGlobals::setAccOnlyMode(accOnly);
        auto s = shown();
        MainWindow *w = s->window.get();
        QPushButton *acc = button(w, "pushButton_Acc");
        QCOMPARE(acc->isVisibleTo(w), !accOnly);
        QCOMPARE(acc->toolTip(), QStringLiteral("Invoke account"));

        w->onServiceAccChanged(accountState(QStringLiteral("On"), number, true));
        QCOMPARE(UserInfo::serviceAccount(), number);
        QCOMPARE(acc->toolTip(), QStringLiteral("Account invoked ok number: %1\nClick to revoke.").arg(number));
        if (accOnly) {
            QCOMPARE(w->trayController()->mainIcon()->toolTip(), trayTip);
            QVERIFY(w->isVisible());
            QVERIFY(!w->accountFace()->isVisible());
        }
        w->onServiceAccChanged(accountState(QStringLiteral("Off"), QString(), false));
        QVERIFY(UserInfo::serviceAccount().isEmpty());
        QCOMPARE(acc->toolTip(), QStringLiteral("Invoke account"));
        if (accOnly) {
            QCOMPARE(w->trayController()->mainIcon()->toolTip(), QStringLiteral("No account invoked"));
            // closed: to the tray, or to the task bar when there is no tray
            QVERIFY(!w->isVisible() || w->isMinimized());
            QVERIFY(w->accountFace()->isVisible());
            w->accountFace()->close();
        }
    }

    // In the account-only mode without an account every way of bringing the program up (the
    // face choice, the hot key, the tray) shows the compact face; it moves with the window.
    void accountOnlyFace()
    {
        AppGlobals::setAccOnlyMode(true);
        auto s = shown();
        MainWindow *w = s->window.get();
        MainWindowAccMode *face = w->accountFace();
        QVERIFY(face->isVisible());
        face->hide();
        QVERIFY(!w->myShowFunction(true));
        QVERIFY(!face->isVisible());
        QVERIFY(!w->myShowFunction(false));
        QVERIFY(face->isVisible());
        QVERIFY(!w->isVisible() || w->isMinimized());
        QCOMPARE(face->size(), QSize(MainWindowAccMode::fixedWidth, MainWindowAccMode::fixedHeight));

        face->hide();
        w->onHotkeysActivated();
        QVERIFY(face->isVisible());
        face->hide();
        w->trayIconActivated(QSystemTrayIcon::Trigger);
        QVERIFY(face->isVisible());

        w->moveMainWindowToDefaultPos();
        QCOMPARE(face->pos(), w->pos());

        // the mode switched off in the preferences: the full window again
        AppGlobals::setAccOnlyMode(false);
        w->setupAccWork(false);
        QVERIFY(w->isVisible());
        QVERIFY(!face->isVisible());
        QVERIFY(button(w, "pushButton_Acc")->isVisibleTo(w));
    }

    // The panel: the button only from protocol 3.9, the choice page, the selection page with the
    // user's own entry, and the second press that closes it.
    void conferencePanel()
    {
        auto s = shown();
        MainWindow *w = s->window.get();
        QPushButton *newConference = button(w, "pushButton_newConference");
        PBXInfo::setXmlVersion(QStringLiteral("3.8"));
        w->onCheckConferenceEnable();
        QVERIFY(!newConference->isVisibleTo(w));
        PBXInfo::setXmlVersion(QStringLiteral("3.9"));
        w->onCheckConferenceEnable();
        QVERIFY(newConference->isVisibleTo(w));
        w->show();
        QVERIFY(NtTry::exposed(w));

        QVERIFY(press(w, "pushButton_newConference"));
        QVERIFY(w->conferenceBuilder()->isConferencePanelOpen());
        QVERIFY(w->conferenceBuilder()->isChoiceShown());
        QCOMPARE(pages(w)->currentIndex(), 0);
        QVERIFY(!AppGlobals::isConferenceSelectionMode());
        QTRY_VERIFY(button(w, "pushButton_nowNotice")->isVisible());
        QVERIFY(press(w, "pushButton_nowNotice"));
        QCOMPARE(pages(w)->currentIndex(), 1);
        QCOMPARE(w->conferenceBuilder()->newConferenceType(), 3);
        QVERIFY(!w->conferenceBuilder()->isChoiceShown());
        QVERIFY(AppGlobals::isConferenceSelectionMode());
        QCOMPARE(w->conferenceBuilder()->chosenParts(), QStringList{QLatin1Char('l') + s->user->id});
        QCOMPARE(edit(w, "lineEdit_conferenceName")->placeholderText(), QStringLiteral("Notice Me M."));
        QVERIFY(ticked(w->contactsModel(), QStringLiteral("501"), false));

        QVERIFY(press(w, "pushButton_newConference"));
        QVERIFY(!w->conferenceBuilder()->isConferencePanelOpen());
        QVERIFY(!AppGlobals::isConferenceSelectionMode());
        QVERIFY(w->conferenceBuilder()->chosenParts().isEmpty());
    }

    void peopleButtonShowsThePanel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("300 x 500") << QSize(300, 500);
        QTest::newRow("320 x 540") << QSize(320, 540);
        QTest::newRow("smallest") << QSize(0, 0);
    }

    // A click on the shown window's people button opens the panel, whole and inside the window,
    // whatever size the window has; a second click closes it.
    void peopleButtonShowsThePanel()
    {
        QFETCH(QSize, size);
        auto s = shown();
        MainWindow *w = s->window.get();
        w->onCheckConferenceEnable();
        w->resize(size.expandedTo(w->minimumSizeHint()));
        QVERIFY(NtTry::exposed(w));
        QPushButton *people = button(w, "pushButton_newConference");
        QVERIFY(people->isVisible());
        QTest::mouseClick(people, Qt::LeftButton);
        QVERIFY(w->conferenceBuilder()->isConferencePanelOpen());
        QStackedWidget *panel = pages(w);
        QTRY_VERIFY(panel->isVisible());
        for (QWidget *part : {static_cast<QWidget *>(button(w, "pushButton_createNewConference")),
                              static_cast<QWidget *>(button(w, "pushButton_nowNotice"))}) {
            QTRY_VERIFY(part->isVisible());
            const QRect inWindow(part->mapTo(w, QPoint(0, 0)), part->size());
            QVERIFY2(w->rect().contains(inWindow), qPrintable(part->objectName()));
            QVERIFY2(part->height() >= part->minimumSizeHint().height(), qPrintable(part->objectName()));
        }
        QTest::mouseClick(button(w, "pushButton_createNewConference"), Qt::LeftButton);
        QLineEdit *name = edit(w, "lineEdit_conferenceName");
        QTRY_VERIFY(name->isVisible());
        QVERIFY(name->height() >= name->minimumSizeHint().height());
        QVERIFY(w->rect().contains(QRect(name->mapTo(w, QPoint(0, 0)), name->size())));
        QVERIFY(button(w, "pushButton_conferenceOk")->isVisible());
        WindowShots::save(w, QStringLiteral("mainwindow-people-panel-%1x%2").arg(w->width()).arg(w->height()), false);
        QCOMPARE(WindowShots::clippedTexts(w), QStringList());
        QTest::mouseClick(people, Qt::LeftButton);
        QVERIFY(!w->conferenceBuilder()->isConferencePanelOpen());
        QTRY_VERIFY(!panel->isVisible());
    }

    // Clicks on rows tick exactly the participant's rows in both lists and a second click takes it
    // back; the user's own row does nothing; the 60th entry (the user's own included) is taken,
    // the 61st refused with a warning.
    void ticking()
    {
        auto s = shown(58);
        MainWindow *w = s->window.get();
        MyTreeView *contacts = w->contactsView();
        MyTreeView *recents = w->recentsView();
        startConference(w);
        QVERIFY(clickRow(recents, QStringLiteral("20"), Spot::Text));
        QTRY_VERIFY(ticked(w->contactsModel(), QStringLiteral("505"), true));
        QVERIFY(ticked(w->recentsModel(), QStringLiteral("20"), true));
        QVERIFY(ticked(w->contactsModel(), QStringLiteral("501"), false));
        QVERIFY(ticked(w->recentsModel(), QStringLiteral("201"), false));
        QVERIFY(clickRow(recents, QStringLiteral("201"), Spot::Check));
        QTRY_VERIFY(ticked(w->contactsModel(), QStringLiteral("501"), true));
        QVERIFY(ticked(w->recentsModel(), QStringLiteral("201"), true));
        QTest::mouseClick(button(w, "pushButtonBook"), Qt::LeftButton);
        QVERIFY(clickRow(contacts, QStringLiteral("505"), Spot::Check));
        QTRY_VERIFY(ticked(w->contactsModel(), QStringLiteral("505"), false));
        QVERIFY(ticked(w->recentsModel(), QStringLiteral("20"), false));
        // the user's own number, then a colleague's: only the colleague joins
        QTest::mouseClick(button(w, "pushButtonHistory"), Qt::LeftButton);
        QVERIFY(clickRow(recents, s->user->id, Spot::Text));
        QTest::mouseClick(button(w, "pushButtonBook"), Qt::LeftButton);
        QVERIFY(clickRow(contacts, QStringLiteral("503"), Spot::Text));
        const ConferenceBuilder *conference = w->conferenceBuilder();
        QTRY_COMPARE(conference->chosenParts(), (QStringList{QLatin1Char('l') + s->user->id, "201", "203"}));

        for (int n = 0; conference->chosenParts().size() < ConferenceBuilder::maxConferenceEntries && n < 58; ++n)
            QVERIFY2(clickRow(contacts, QString::number(600 + n), Spot::Text), qPrintable(QString::number(600 + n)));
        QCOMPARE(w->conferenceBuilder()->chosenParts().size(), 60);
        {
            BoxCloser boxes;
            QVERIFY(clickRow(contacts, QStringLiteral("502"), Spot::Check));
            QTRY_COMPARE(boxes.texts,
                         QStringList{QStringLiteral("The maximum number of conference participants has been reached.")});
        }
        QCOMPARE(w->conferenceBuilder()->chosenParts().size(), 60);
        QVERIFY(ticked(w->contactsModel(), QStringLiteral("502"), false));
        // taking one back makes room again
        QVERIFY(clickRow(contacts, QStringLiteral("501"), Spot::Text));
        QVERIFY(clickRow(contacts, QStringLiteral("502"), Spot::Text));
        QTRY_VERIFY(ticked(w->contactsModel(), QStringLiteral("502"), true));
        QTest::mouseClick(button(w, "pushButton_newConference"), Qt::LeftButton);
        QVERIFY(ticked(w->contactsModel(), QStringLiteral("502"), false));
    }

    void pickingInEveryLayout_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("phone left, app right") << 1;
        QTest::newRow("app left, phone right") << 2;
        QTest::newRow("app only (the default)") << 3;
        QTest::newRow("phone only") << 4;
    }

    // In every layout of the rows, clicks on a row's text and on its pictures pick and unpick its
    // person; every row shows in its pixels whether its person is picked; the group is made with
    // exactly the people picked.
    void pickingInEveryLayout()
    {
        QFETCH(int, order);
        AppGlobals::setButtonOrder(order);
        auto s = shown();
        MainWindow *w = s->window.get();
        MyTreeView *contacts = w->contactsView();
        MyTreeView *recents = w->recentsView();
        startConference(w);
        // the message button where the layout has one, else the row's text
        const Spot message = order == 4 ? Spot::Text : Spot::Message;
        const auto marks = [&](MyTreeView *view, const QString &row, bool picked) {
            // the mouse away, so that every row shows as drawn
            QTest::mouseMove(w, QPoint(w->width() / 2, 2));
            return markShown(view, rowIndex(view, row), picked);
        };

        QVERIFY(clickRow(recents, QStringLiteral("201"), Spot::Text));
        QVERIFY(clickRow(recents, QStringLiteral("202"), Spot::Check));
        QTRY_VERIFY(ticked(w->recentsModel(), QStringLiteral("202"), true));
        QVERIFY(clickRow(recents, QStringLiteral("201"), message));
        QTRY_VERIFY(ticked(w->recentsModel(), QStringLiteral("201"), false));
        QTRY_VERIFY(marks(recents, QStringLiteral("202"), true));
        QVERIFY(marks(recents, QStringLiteral("201"), false));
        QVERIFY(marks(recents, QStringLiteral("20"), false));
        if (order == 3)
            WindowShots::save(w, QStringLiteral("mainwindow-picking-recents"), false);

        QTest::mouseClick(button(w, "pushButtonBook"), Qt::LeftButton);
        QVERIFY(clickRow(contacts, QStringLiteral("501"), Spot::Check));
        QVERIFY(clickRow(contacts, QStringLiteral("503"), message));
        QVERIFY(clickRow(contacts, QStringLiteral("504"), Spot::Text));
        QVERIFY(clickRow(contacts, QStringLiteral("504"), Spot::Check));
        QTRY_COMPARE(w->conferenceBuilder()->chosenParts(),
                     (QStringList{QLatin1Char('l') + s->user->id, "202", "201", "203"}));
        for (const char *row : {"501", "502", "503"})
            QVERIFY2(marks(contacts, QLatin1String(row), true), row);
        for (const char *row : {"504", "505"})
            QVERIFY2(marks(contacts, QLatin1String(row), false), row);
        WindowShots::save(w, QStringLiteral("mainwindow-picking-contacts-%1").arg(order), false);

        QTest::mouseClick(button(w, "pushButton_conferenceOk"), Qt::LeftButton);
        SingleMessagingWidget *group = newGroup(s->messaging.get());
        QVERIFY(group);
        QCOMPARE(group->getConferenceParts(), QStringLiteral("l%1;202;201;203;").arg(s->user->id));
    }

    // Confirming: without participants the question keeps the panel; with them the messaging
    // window opens the group under the offered name, the user's own entry first.
    void confirming()
    {
        auto s = shown();
        MainWindow *w = s->window.get();
        startConference(w);
        {
            BoxCloser boxes;
            QVERIFY(press(w, "pushButton_conferenceOk"));
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("You have to add at least one part to the conference.")});
        }
        QVERIFY(w->conferenceBuilder()->isConferencePanelOpen());
        QVERIFY(clickRow(w->recentsView(), QStringLiteral("201"), Spot::Text));
        QVERIFY(clickRow(w->recentsView(), QStringLiteral("202"), Spot::Text));
        QTRY_COMPARE(w->conferenceBuilder()->chosenParts().size(), 3);
        QVERIFY(press(w, "pushButton_conferenceOk"));
        QVERIFY(!w->conferenceBuilder()->isConferencePanelOpen());
        QVERIFY(!AppGlobals::isConferenceSelectionMode());
        QVERIFY(w->conferenceBuilder()->chosenParts().isEmpty());
        SingleMessagingWidget *group = newGroup(s->messaging.get());
        QVERIFY(group);
        QCOMPARE(group->getConferenceParts(), QStringLiteral("l%1;201;202;").arg(s->user->id));
        QCOMPARE(group->getContactName(), QStringLiteral("Conf. Me M."));
        QCOMPARE(group->getConferenceType(), 1);
        QVERIFY(group->getIsNewConversation());
    }

    // The group panel of a new conference shows the presence the main window knows of its
    // participants; a participant without presence is left as it is.
    void participantsPresence()
    {
        auto s = shown();
        MainWindow *w = s->window.get();
        auto busy = QSharedPointer<StatusItem>::create();
        busy->id = QStringLiteral("501");
        busy->state = QStringLiteral("BUSY");
        busy->appState = QStringLiteral("AWAY");
        busy->dndStat = QStringLiteral("On");
        w->readStatusItem(busy);
        startConference(w);
        QVERIFY(clickRow(w->recentsView(), QStringLiteral("201"), Spot::Check));
        QVERIFY(clickRow(w->recentsView(), QStringLiteral("202"), Spot::Check));
        QTRY_COMPARE(w->conferenceBuilder()->chosenParts().size(), 3);
        QVERIFY(press(w, "pushButton_conferenceOk"));
        ConferenceDataWidget *panel = nullptr;
        for (int i = 0; i < s->messaging->tabs()->count() && !panel; ++i) {
            const QString key = s->messaging->keyOfPage(s->messaging->tabs()->widget(i));
            if (key.startsWith(QLatin1String("UCONF")))
                panel = s->messaging->groupPanel(key);
        }
        QVERIFY(panel);
        const auto roleOf = [panel](const QString &number, int role) {
            const QAbstractItemModel *m = panel->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data(Qt::DisplayRole).toString().contains(number)
                    || m->index(r, 0).data(PartNumberRole).toString() == number)
                    return m->index(r, 0).data(role).toString();
            return QStringLiteral("<no row>");
        };
        QTRY_COMPARE(roleOf(QStringLiteral("201"), PartPhoneStateRole), QStringLiteral("BUSY"));
        QCOMPARE(roleOf(QStringLiteral("201"), PartAppStateRole), QStringLiteral("AWAY"));
        QCOMPARE(roleOf(QStringLiteral("201"), PartDndStateRole), QStringLiteral("On"));
        QCOMPARE(roleOf(QStringLiteral("202"), PartPhoneStateRole), QString());
    }

    // Extending a group from its panel: its members come preselected and locked, the name field
    // holds the group's name, and the picked numbers join the group; a second request meanwhile
    // is ignored.
    void extending()
    {
        auto s = shown();
        MainWindow *w = s->window.get();
        s->messaging->newConferenceBegin(QStringLiteral("Team"),
                                         {QLatin1Char('l') + s->user->id, QStringLiteral("201")},
                                         tATTACHMENT_CONFERENCE_TYPE(1));
        const QString key = s->messaging->keyOfPage(s->messaging->tabs()->currentWidget());
        SingleMessagingWidget *group = s->messaging->conversation(key);
        QVERIFY(group);
        s->messaging->onConferenceAddClicked(key);
        QVERIFY(w->conferenceBuilder()->isConferencePanelOpen());
        QCOMPARE(pages(w)->currentIndex(), 1);
        QCOMPARE(edit(w, "lineEdit_conferenceName")->text(), QStringLiteral("Team"));
        QVERIFY(!edit(w, "lineEdit_conferenceName")->isEnabled());
        QCOMPARE(w->conferenceBuilder()->lockedParts(), (QStringList{s->user->id, "201"}));
        QVERIFY(ticked(w->contactsModel(), QStringLiteral("501"), true));
        showForPicking(w);
        QTest::mouseClick(button(w, "pushButtonBook"), Qt::LeftButton);
        QVERIFY(clickRow(w->contactsView(), QStringLiteral("501"), Spot::Check));
        w->onAddToExistingConference(QStringLiteral("UCONFother"), QStringLiteral("Other"), QStringLiteral("l1;2;"));
        QCOMPARE(w->conferenceBuilder()->extendedConference(), key);

        QVERIFY(clickRow(w->contactsView(), QStringLiteral("503"), Spot::Text));
        QTRY_COMPARE(w->conferenceBuilder()->chosenParts(), (QStringList{s->user->id, "201", "203"}));
        QVERIFY(ticked(w->contactsModel(), QStringLiteral("501"), true));
        QVERIFY(press(w, "pushButton_conferenceOk"));
        QCOMPARE(group->getConferenceParts(), QStringLiteral("l%1;201;203;").arg(s->user->id));
        QVERIFY(w->conferenceBuilder()->extendedConference().isEmpty());
        QVERIFY(!w->conferenceBuilder()->isConferencePanelOpen());
        // the picking is over: the group can be extended again
        QSignalSpy asked(s->messaging.get(), &ChatterlyWindow::addToExistingConference);
        s->messaging->onConferenceAddClicked(key);
        QCOMPARE(asked.count(), 1);
        w->conferenceCancel();
    }

    // Parts of an announced group arrive with owner marks and an empty piece; only new numbers
    // are announced, to every participant but the owner.
    void extendingParts()
    {
        auto s = shown();
        MainWindow *w = s->window.get();
        w->onAddToExistingConference(QStringLiteral("UCONF77"), QStringLiteral("Old team"),
                                     QStringLiteral("l201;L202;;203;"));
        QCOMPARE(w->conferenceBuilder()->chosenParts(), (QStringList{"201", "202", "203"}));
        QCOMPARE(w->conferenceBuilder()->lockedParts(), w->conferenceBuilder()->chosenParts());
        for (const char *id : {"501", "502", "503"})
            QVERIFY2(ticked(w->contactsModel(), QLatin1String(id), true), id);
        showForPicking(w);
        QTest::mouseClick(button(w, "pushButtonBook"), Qt::LeftButton);
        QVERIFY(clickRow(w->contactsView(), QStringLiteral("502"), Spot::Check));
        QVERIFY(clickRow(w->contactsView(), QStringLiteral("504"), Spot::Check));
        QTRY_COMPARE(w->conferenceBuilder()->chosenParts(), (QStringList{"201", "202", "203", "204"}));
        QVERIFY(ticked(w->contactsModel(), QStringLiteral("502"), true));
        w->conferenceCancel();
        QVERIFY(w->conferenceBuilder()->lockedParts().isEmpty());
        QVERIFY(ticked(w->contactsModel(), QStringLiteral("501"), false));
    }

    void defaultNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("conference");
        QTest::addColumn<QString>("notice");
        QTest::newRow("two words") << "Ann Smith" << "Conf. Ann S." << "Notice Ann S.";
        QTest::newRow("three words") << "Ann Maria Smith" << "Conf. Ann M." << "Notice Ann M.";
        QTest::newRow("one word") << "Reception" << "Conf. Reception" << "Notice Reception";
        QTest::newRow("no name") << "" << "Conf." << "Notice";
    }
    void defaultNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, conference);
        QFETCH(QString, notice);
        MainWindow w(nullptr, nullptr);
        w.createConferenceNames(name);
        QCOMPARE(w.conferenceBuilder()->defaultConferenceName(), conference);
        QCOMPARE(w.conferenceBuilder()->defaultNoticeName(), notice);
    }

    // The CONTACTS check-box mode: the add button becomes "Add to conference", the list takes
    // several rows, and back.
    void contactsConferenceMode()
    {
        auto s = shown();
        MainWindow *w = s->window.get();
        QPushButton *add = button(w, "pushButton_AddContact");
        w->setConferenceMode(true);
        QVERIFY(w->conferenceBuilder()->isContactsConferenceMode());
        QCOMPARE(add->text(), QStringLiteral("Add to conference"));
        QCOMPARE(add->size(), QSize(130, 22));
        QCOMPARE(add->property("conference").toBool(), true);
        QCOMPARE(w->contactsView()->selectionMode(), QAbstractItemView::MultiSelection);
        w->setConferenceMode(false);
        QCOMPARE(add->text(), QStringLiteral("Add"));
        QCOMPARE(add->size(), QSize(36, 22));
        QCOMPARE(w->contactsView()->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // The account face and dialog, and both conference pages, in both looks.
    void screenshots()
    {
        for (bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            WindowShots::applyLook(dark);
            auto s = shown();
            MainWindow *w = s->window.get();
            w->onLoggedIn();
            MainWindowAccMode *face = w->accountFace();
            face->show();
            QVERIFY(NtTry::exposed(face));
            WindowShots::save(face, QStringLiteral("account-face"), dark);
            QCOMPARE(WindowShots::clippedTexts(face), QStringList());
            face->hide();

            w->show();
            QVERIFY(NtTry::exposed(w));
            UserAccountDialog *dialog = w->accountWindow();
            QTest::mouseClick(button(w, "pushButton_Acc"), Qt::LeftButton);
            QVERIFY(NtTry::exposed(dialog));
            WindowShots::save(dialog, QStringLiteral("account-dialog-invoke"), dark);
            QCOMPARE(WindowShots::clippedTexts(dialog), QStringList());
            dialog->close();
            w->onServiceAccChanged(accountState(QStringLiteral("On"), QStringLiteral("201"), true));
            QTest::mouseClick(button(w, "pushButton_Acc"), Qt::LeftButton);
            QVERIFY(NtTry::exposed(dialog));
            WindowShots::save(dialog, QStringLiteral("account-dialog-revoke"), dark);
            QCOMPARE(WindowShots::clippedTexts(dialog), QStringList());
            dialog->close();

            QVERIFY(press(w, "pushButton_newConference"));
            // the choice's layout has run; the picture waits for the X server's drawing itself
            QVERIFY(passPostedEvents());
            WindowShots::save(w, QStringLiteral("mainwindow-conference-choice"), dark);
            QCOMPARE(WindowShots::clippedTexts(w), QStringList());
            QSignalSpy rebuilt(w, &MainWindow::appendCompleted);
            QTRY_VERIFY(button(w, "pushButton_createNewConference")->isVisible());
            QVERIFY(press(w, "pushButton_createNewConference"));
            QTRY_VERIFY(rebuilt.count() > 0 && !w->recentsView()->isModelChanging());
            QVERIFY(clickRow(w->recentsView(), QStringLiteral("201"), Spot::Text));
            QTRY_VERIFY(ticked(w->recentsModel(), QStringLiteral("201"), true));
            QTest::mouseMove(w, QPoint(w->width() / 2, 2));
            WindowShots::save(w, QStringLiteral("mainwindow-conference-participants"), dark);
            QCOMPARE(WindowShots::clippedTexts(w), QStringList());
            QVERIFY(press(w, "pushButtonBook"));
            QVERIFY(passPostedEvents());
            WindowShots::save(w, QStringLiteral("mainwindow-conference-participants-contacts"), dark);
            w->conferenceCancel();
        }
    }
};

QTEST_MAIN(TestMainWindowConference)
#include "tst_mainwindowconference.moc"
