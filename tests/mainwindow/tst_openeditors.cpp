// A contact editor, a group editor or a contact card is open while the PBX test peer changes what
// it shows: renames it, gives it another number, removes it, sends the whole book again, or the
// link drops and comes back. Then the user presses Ok, Cancel or a number of the card, with keys
// and clicks on the program's windows as the controller makes and wires them. What the user typed
// is neither lost nor sent over the PBX's change unasked, a save of something removed is told in
// plain words and sends nothing, and the card shows what the store holds now.
#include "../common/boxcloser.h"
#include "../common/linkroundtrip.h"
#include "../common/tiedprocess.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "addcontact_addnumberwidget.h"
#include "addcontactform.h"
#include "editgroupwidget.h"
#include "historyitemrole.h"
#include "lmbwidget.h"
#include "mainsortfilterwidget.h"
#include "mainwindow.h"
#include "modelseditor.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "peersync.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kLogin = QStringLiteral("2003");
const QString kOwnId = QStringLiteral("3");
// the contacts that are no subscribers: their names and numbers are the user's to change
const QList<int> kEditable = {1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25, 26, 28, 29};

QString sweepName(int contactId)
{
    return QStringLiteral("Sweeprow%1").arg(contactId, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestOpenEditors : public QObject, ControllerFixture::LoggedInUser
{
    Q_OBJECT

    int m_nextContact = 0;
    int m_nextGroup = 0;
    // the groups of the rows, one each
    QList<int> m_groups;
    quint16 m_port = 0;

    PeerSync *sync() const { return m_modules.sync; }
    AddContactForm *editor() const { return m_controller->contactEditor(); }
    EditGroupWidget *groupEditor() const { return m_controller->groupEditor(); }
    // the changes of the book asked of the PBX (the read marks of the histories go the same way)
    QList<PeerElement> changes() const
    {
        QList<PeerElement> book;
        for (const PeerElement &change : m_peer.received(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")))
            if (change.child(QStringLiteral("Row")).value(QStringLiteral("SyncType")) == QLatin1String("Book"))
                book << change;
        return book;
    }
    QVariantList stored(const QString &sql) const { return ControllerFixture::storedRow(kLogin, sql); }
    bool bookCaughtUp() const
    {
        return ControllerFixture::synchronised(m_window, *m_modules.sync, kLogin);
    }

    template <typename T>
    static T *child(QObject *parent, const char *name)
    {
        return parent->findChild<T *>(QLatin1String(name));
    }

    // the card of the contact, opened as the user does: its name searched, Down, Alt+Enter
    bool openCard(int contactId)
    {
        auto *line = child<QLineEdit>(m_window, "lineEditFind");
        if (!line)
            return false;
        QTest::mouseClick(line, Qt::LeftButton);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, sweepName(contactId));
        QAbstractItemModel *book = m_window->contactsView()->model();
        const bool listed = QTest::qWaitFor(
            [&] {
                return !m_window->listBuilder()->isFillingContacts()
                       && ControllerFixture::entryOf(book, HistoryItemRole::Name, sweepName(contactId)).isValid();
            },
            NtTry::limit(20000));
        if (!listed)
            return false;
        QTest::keyClick(line, Qt::Key_Down);
        if (!QTest::qWaitFor(
                [&] {
                    return m_window->contactsView()->currentIndex().data(HistoryItemRole::Name).toString()
                           == sweepName(contactId);
                },
                NtTry::limit(20000)))
            return false;
        QTest::keyClick(line, Qt::Key_Return, Qt::AltModifier);
        return QTest::qWaitFor([this] { return m_window->card()->isVisible(); }, NtTry::limit(20000));
    }

    // the editor opened with the card's pencil or bin
    bool openEditor(int contactId, bool deletion)
    {
        if (!openCard(contactId))
            return false;
        QTest::mouseClick(child<QPushButton>(m_window->card(),
                                             deletion ? "pushButton_deleteFromContacts" : "pushButton_editContact"),
                          Qt::LeftButton);
        return QTest::qWaitFor([this] { return editor()->isVisible(); }, NtTry::limit(20000));
    }

    // the group editor opened from the filter bar's menu on that group: right click, then "Edit
    // group", "Delete group" or "Add new group"
    bool openGroupEditor(int groupId, const QString &item)
    {
        MainSortFilterWidget *bar = m_window->filterBar();
        auto *combo = child<QComboBox>(bar, "comboBoxChoseGroup");
        if (!combo)
            return false;
        if (!QTest::qWaitFor([&] { return combo->findData(groupId) >= 0; }, NtTry::limit(20000)))
            return false;
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        if (!QTest::qWaitFor([view] { return view->isVisible(); }, NtTry::limit(20000)))
            return false;
        const QPoint at = view->visualRect(view->model()->index(combo->findData(groupId), 0)).center();
        QContextMenuEvent press(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &press);
        QMenu *menu = bar->groupMenu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, NtTry::limit(20000)))
            return false;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == item)
                chosen = action;
        if (!chosen)
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        combo->hidePopup();
        return QTest::qWaitFor([this] { return groupEditor()->isVisible(); }, NtTry::limit(20000));
    }

    // the PBX listening again on its port after a row took it away, and the program logged in
    // and caught up
    bool peerBack()
    {
        if (m_port == 0 || m_peer.port() == m_port)
            return true;
        const int connections = m_peer.connectionCount();
        return m_peer.listen(PbxPeer::Transport::Tcp, m_port)
               && m_peer.waitForConnections(connections + 1, TiedProcess::kEventLimitMs) && bookCaughtUp();
    }

    // the user's typing: a line at the end of the contact's information
    void typeInfo(const QString &text)
    {
        auto *tabs = child<QTabWidget>(editor(), "tabWidget");
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        QTRY_COMPARE(tabs->currentIndex(), 1);
        auto *info = child<QPlainTextEdit>(editor(), "plainTextEdit");
        QTest::mouseClick(info->viewport(), Qt::LeftButton);
        QTest::keyClick(info, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(info, text);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
        QTRY_COMPARE(tabs->currentIndex(), 0);
    }
    void typeName(QLineEdit *field, const QString &name)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, name);
    }

private slots:
    void initTestCase()
    {
        // (the contacts' names are set before the program first reads the book)
        const QString failure = start(kLogin, kOwnId, {30, 3, 4, 4}, 3, [](const QString &) { return true; });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        for (int id : kEditable)
            sync()->renameContact(id, sweepName(id));
        for (int g = 0; g < 8; ++g)
            m_groups << sync()->addGroup(QStringLiteral("Sweep group %1").arg(g), true);
        sync()->announceChange(PeerSync::Book);
        QVERIFY(bookCaughtUp());
        m_window->show();
        QVERIFY(NtTry::exposed(m_window));
        QTest::mouseClick(child<QPushButton>(m_window, "pushButtonBook"), Qt::LeftButton);
        QTRY_COMPARE(m_window->tabStack()->currentIndex(), 0);
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // One checker over (view, change on the PBX, what the user does then).
    void changeWhileOpen_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("action");
        // part of the box the user is shown, empty for none
        QTest::addColumn<QString>("told");
        // requests that reach the PBX after the user's action
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("stillOpen");

        const QString changed = QStringLiteral("was changed on the PBX while you were editing it");
        const QString gone = QStringLiteral("is no longer in the phone book");
        QTest::newRow("editor, renamed, Ok twice") << "editor" << "renamed" << "ok twice" << changed << 1 << false;
        QTest::newRow("editor, renumbered, Ok twice") << "editor" << "renumbered" << "ok twice" << changed << 1 << false;
        QTest::newRow("editor, removed, Ok") << "editor" << "removed" << "ok" << gone << 0 << true;
        QTest::newRow("editor, removed, Cancel") << "editor" << "removed" << "cancel" << "" << 0 << false;
        QTest::newRow("editor, whole book again, Ok") << "editor" << "book again" << "ok" << "" << 1 << false;
        QTest::newRow("editor, link again, Ok") << "editor" << "link again" << "ok" << "" << 1 << false;
        // the PBX refuses the save, or the link drops before the PBX answers it: the form comes
        // back with what the user typed
        const QString refusedEdit = QStringLiteral("The PBX did not accept the changes to the contact. What you typed "
                                                   "is in the contact form again.");
        const QString refusedNew =
            QStringLiteral("The PBX did not accept the new contact. What you typed is in the contact form again.");
        const QString lost = QStringLiteral("The connection to the PBX was lost before it confirmed");
        QTest::newRow("editor, save refused, Ok") << "editor" << "refused" << "ok" << refusedEdit << 1 << true;
        QTest::newRow("new contact, save refused, Ok") << "new contact" << "refused" << "ok" << refusedNew << 1 << true;
        QTest::newRow("editor, link drops before the answer, Ok")
            << "editor" << "link drops before the answer" << "ok" << lost << 1 << true;
        QTest::newRow("new contact, link drops before the answer, Ok")
            << "new contact" << "link drops before the answer" << "ok" << lost << 1 << true;
        // the link is down when the user saves: nothing can go, and the user hears so at once
        const QString down =
            QStringLiteral("There is no connection to the PBX: the change to the phone book was not sent.");
        QTest::newRow("editor, link down, Ok")
            << "editor" << "link down" << "ok" << down + QStringLiteral(" What you typed is in the contact form again.")
            << 0 << true;
        QTest::newRow("group editor, link down, Ok")
            << "group editor" << "link down" << "ok" << down + QStringLiteral(" What you typed is in the group editor again.")
            << 0 << true;
        QTest::newRow("deletion, link drops before the answer, Ok")
            << "deletion" << "link drops before the answer" << "ok"
            << QStringLiteral("before it confirmed the deletion of the contact") << 1 << false;
        QTest::newRow("deletion, removed, Ok") << "deletion" << "removed" << "ok" << gone << 0 << false;
        QTest::newRow("deletion, renamed, Ok") << "deletion" << "renamed" << "ok" << "" << 1 << false;
        QTest::newRow("card, renumbered, number") << "card" << "renumbered" << "number" << "" << 0 << true;
        QTest::newRow("card, removed, nothing left") << "card" << "removed" << "none" << "" << 0 << false;
        QTest::newRow("group editor, renamed, Ok twice")
            << "group editor" << "renamed" << "ok twice" << QStringLiteral("This group ") + changed << 1 << false;
        QTest::newRow("group editor, removed, Ok")
            << "group editor" << "removed" << "ok" << QStringLiteral("This group ") + gone << 0 << true;
        QTest::newRow("group deletion, removed, Ok")
            << "group deletion" << "removed" << "ok" << QStringLiteral("This group ") + gone << 0 << false;
        // the same for the group editor: a refused or unanswered save of a new group or a rename
        // opens the editor again with the name and the star the user gave
        const QString groupAgain = QStringLiteral(" What you typed is in the group editor again");
        QTest::newRow("group editor, save refused, Ok")
            << "group editor" << "refused" << "ok"
            << QStringLiteral("The PBX did not accept the changes to the group.") + groupAgain << 1 << true;
        QTest::newRow("new group, save refused, Ok")
            << "new group" << "refused" << "ok" << QStringLiteral("The PBX did not accept the new group.") + groupAgain
            << 1 << true;
        QTest::newRow("group editor, link drops before the answer, Ok")
            << "group editor" << "link drops before the answer" << "ok"
            << QStringLiteral("before it confirmed the changes to the group: they may or may not have been made.")
                   + groupAgain
            << 1 << true;
        QTest::newRow("new group, link drops before the answer, Ok")
            << "new group" << "link drops before the answer" << "ok"
            << QStringLiteral("before it confirmed the new group: it may or may not have been added.") + groupAgain << 1
            << true;
    }

    void changeWhileOpen()
    {
        QFETCH(QString, view);
        QFETCH(QString, change);
        QFETCH(QString, action);
        QFETCH(QString, told);
        QFETCH(int, sent);
        QFETCH(bool, stillOpen);

        // (a row that failed with the PBX away leaves it away)
        QVERIFY(peerBack());
        // (a new group is opened from the menu of a group of the list)
        const bool newGroup = view == QLatin1String("new group");
        const bool group = view.startsWith(QLatin1String("group")) || newGroup;
        // a contact of the book for each row that opens one; a new contact's number of its own
        const bool fresh = view == QLatin1String("new contact");
        QVERIFY(group || fresh || m_nextContact < kEditable.size());
        const int contact = group ? 0 : fresh ? 900 + m_nextContact++ : kEditable.at(m_nextContact++);
        int groupId = 0;
        if (group) {
            QVERIFY(m_nextGroup < m_groups.size());
            groupId = m_groups.at(m_nextGroup);
            const QString groupName = QStringLiteral("Sweep group %1").arg(m_nextGroup++);
            QCOMPARE(stored(QStringLiteral("SELECT name FROM group_names WHERE id = %1").arg(groupId)),
                     QVariantList({groupName}));
        }
        const QString newNumber = QStringLiteral("+48619%1").arg(contact, 6, 10, QLatin1Char('0'));
        const QString typed = QStringLiteral(" - typed by the user");
        const QString userName = QStringLiteral("Typed %1").arg(contact);
        // the user's name of the group, where the row's save is not to be taken
        const bool groupTyped = group
                                && (change == QLatin1String("refused") || change == QLatin1String("link down")
                                    || change == QLatin1String("link drops before the answer"));
        const QString groupName = QStringLiteral("Typed group %1").arg(groupId);

        // the view, and the user's typing in it
        if (view == QLatin1String("editor") || view == QLatin1String("deletion")) {
            QVERIFY(openEditor(contact, view == QLatin1String("deletion")));
            if (view == QLatin1String("editor")) {
                if (change == QLatin1String("renumbered"))
                    typeName(child<QLineEdit>(editor(), "lineEditContactsName"), userName);
                else
                    typeInfo(typed);
            }
        } else if (view == QLatin1String("new contact")) {
            QTest::mouseClick(child<QPushButton>(m_window, "pushButton_AddContact"), Qt::LeftButton);
            QTRY_VERIFY(editor()->isVisible());
            QCOMPARE(editor()->mode(), int(AddContactForm::NewMode));
            typeName(child<QLineEdit>(editor(), "lineEditContactsName"), userName);
            auto *number = child<QLineEdit>(editor()->shownRows().first(), "lineEditNumber");
            QTest::mouseClick(number, Qt::LeftButton);
            QTest::keyClicks(number, newNumber);
        } else if (view == QLatin1String("card")) {
            QVERIFY(openCard(contact));
        } else {
            QVERIFY(openGroupEditor(groupId, view == QLatin1String("group deletion") ? QStringLiteral("Delete g&roup")
                                             : newGroup                             ? QStringLiteral("Add &new group")
                                                                                    : QStringLiteral("&Edit group")));
            if (groupTyped)
                typeName(child<QLineEdit>(groupEditor(), "lineEdit"), groupName);
            if (view != QLatin1String("group deletion"))
                QTest::mouseClick(child<QCheckBox>(groupEditor(), "checkBoxFavorite"), Qt::LeftButton);
        }

        // the change on the PBX, stored by the synchronisation
        const QString renamed = QStringLiteral("Renamed on PBX %1").arg(contact);
        if (change == QLatin1String("renamed")) {
            if (group)
                sync()->renameGroup(groupId, renamed);
            else
                sync()->renameContact(contact, renamed);
            sync()->announceChange(PeerSync::Book);
        } else if (change == QLatin1String("renumbered")) {
            sync()->renumberContact(contact, newNumber);
            sync()->announceChange(PeerSync::Book);
        } else if (change == QLatin1String("removed")) {
            if (group)
                sync()->deleteGroup(groupId);
            else
                sync()->deleteContact(contact);
            sync()->announceChange(PeerSync::Book);
        } else if (change == QLatin1String("book again")) {
            // (every data set's markers are forgotten: each comes whole again)
            sync()->forgetMarkers();
            sync()->announceChange(PeerSync::Book);
            sync()->announceChange(PeerSync::HistoryCall);
            sync()->announceChange(PeerSync::HistoryMsg);
        } else if (change == QLatin1String("link down")) {
            // and stays down until the user has saved
            QSignalSpy gone(m_controller->link(), &PBXConnect::awaitedAnswersGone);
            m_port = m_peer.port();
            m_peer.close();
            QVERIFY(gone.count() > 0 || gone.wait(NtTry::limit(60000)));
        } else if (change == QLatin1String("link again")) {
            const int connections = m_peer.connectionCount();
            m_peer.dropClients();
            QVERIFY(m_peer.waitForConnections(connections + 1, TiedProcess::kEventLimitMs));
        }
        if (change != QLatin1String("link down"))
            QVERIFY(bookCaughtUp());
        const QString table = group ? QStringLiteral("group_names WHERE id = %1").arg(groupId)
                                    : QStringLiteral("contacts WHERE contactid = %1").arg(contact);
        if (change == QLatin1String("removed"))
            QTRY_VERIFY_WITH_TIMEOUT(stored(QStringLiteral("SELECT count(*) FROM ") + table).value(0).toInt() == 0,
                                     20000);
        if (change == QLatin1String("renamed"))
            QTRY_COMPARE_WITH_TIMEOUT(stored(QStringLiteral("SELECT name FROM ") + table), QVariantList({renamed}),
                                      20000);

        // the user's action
        const int before = changes().size();
        const int boxes = m_boxes->texts.size();
        QSignalSpy dialled(m_window, &MainWindow::callNationalRequested);
        QWidget *open = group ? static_cast<QWidget *>(groupEditor()) : editor();
        QPushButton *ok = group ? child<QPushButton>(groupEditor(), "pushButtonOk") : child<QPushButton>(editor(), "pushButton_5");
        QPushButton *cancel =
            group ? child<QPushButton>(groupEditor(), "pushButtonCancel") : child<QPushButton>(editor(), "pushButton_4");
        // the changes of the book the PBX holds unanswered, and the peer's own answer to them
        const PbxPeer::Handler answer = m_peer.handler(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"));
        const bool hold = change == QLatin1String("link drops before the answer");
        if (change == QLatin1String("refused"))
            sync()->refuseChanges(1);
        if (hold)
            m_peer.setHandler(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"),
                              [answer](PbxPeerSession *session, const PeerElement &request) {
                                  if (request.value(QStringLiteral("Row/SyncType")) != QLatin1String("Book"))
                                      answer(session, request);
                              });
        if (action == QLatin1String("ok") || action == QLatin1String("ok twice")) {
            QTest::mouseClick(ok, Qt::LeftButton);
            if (hold) {
                QTRY_VERIFY_WITH_TIMEOUT(changes().size() > before, TiedProcess::kEventLimitMs);
                QVERIFY(!open->isVisible());
                const int connections = m_peer.connectionCount();
                m_peer.dropClients();
                m_peer.setHandler(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"), answer);
                QVERIFY(m_peer.waitForConnections(connections + 1, TiedProcess::kEventLimitMs));
            }
        } else if (action == QLatin1String("cancel")) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else if (action == QLatin1String("number")) {
            // the card follows the store: the number it lists now is the one dialled
            QTRY_VERIFY_WITH_TIMEOUT(m_window->card()->isVisible() && m_window->card()->numbers().contains(newNumber),
                                     20000);
            open = m_window->card();
            QPushButton *number = nullptr;
            for (QPushButton *button : m_window->card()->numberButtons())
                if (button->text().startsWith(newNumber))
                    number = button;
            QVERIFY(number);
            QTest::mouseClick(number, Qt::LeftButton);
            QTRY_COMPARE(dialled.count(), 1);
            QCOMPARE(dialled.first().first().toString(), newNumber);
        } else if (action == QLatin1String("none")) {
            open = m_window->card();
            // a card of a contact that is no more closes
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->card()->isVisible(), 20000);
        }
        // what the user is told, in the box that comes of the action
        if (told.isEmpty()) {
            QCOMPARE(m_boxes->texts.mid(boxes), QStringList());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(m_boxes->texts.size() >= boxes + 1, 20000);
            QVERIFY2(m_boxes->texts.size() == boxes + 1, qPrintable(m_boxes->texts.mid(boxes).join(QLatin1String(" | "))));
            QVERIFY2(m_boxes->texts.last().contains(told), qPrintable(m_boxes->texts.last()));
        }
        if (change == QLatin1String("link down"))
            QVERIFY(peerBack());
        if (action == QLatin1String("ok twice")) {
            // nothing went with the first Ok; the form shows the PBX's change beside the user's
            QVERIFY(linkRoundTrip(m_controller->link(), m_peer));
            QCOMPARE(changes().size(), before);
            QVERIFY(open->isVisible());
            if (group) {
                QCOMPARE(child<QLineEdit>(groupEditor(), "lineEdit")->text(), renamed);
                QVERIFY(child<QCheckBox>(groupEditor(), "checkBoxFavorite")->isChecked());
            } else if (change == QLatin1String("renamed")) {
                QCOMPARE(child<QLineEdit>(editor(), "lineEditContactsName")->text(), renamed);
                QVERIFY(child<QPlainTextEdit>(editor(), "plainTextEdit")->toPlainText().endsWith(typed));
            } else {
                QCOMPARE(child<QLineEdit>(editor(), "lineEditContactsName")->text(), userName);
                QStringList shown;
                for (addContact_addNumberWidget *row : editor()->shownRows())
                    shown << row->getNumber();
                QVERIFY2(shown.contains(newNumber), qPrintable(shown.join(QLatin1Char(' '))));
            }
            QTest::mouseClick(ok, Qt::LeftButton);
            QCOMPARE(m_boxes->texts.size(), boxes + 1);
        }
        if (sent > 0)
            QTRY_VERIFY_WITH_TIMEOUT(changes().size() >= before + sent, TiedProcess::kEventLimitMs);
        // and no more than that
        QVERIFY(linkRoundTrip(m_controller->link(), m_peer));
        const QList<PeerElement> after = changes().mid(before);
        QCOMPARE(after.size(), sent);
        QTRY_COMPARE(open->isVisible(), stillOpen);

        // what went is the user's change on top of the PBX's
        if (sent > 0 && action == QLatin1String("ok twice")) {
            const PeerElement row = after.first().child(QStringLiteral("Row"));
            const PeerElement object = row.child(group ? QStringLiteral("Group") : QStringLiteral("Contact"));
            QCOMPARE(row.value(QStringLiteral("RowType")), QStringLiteral("Update"));
            if (group) {
                QCOMPARE(object.value(QStringLiteral("Name")), renamed);
                QCOMPARE(object.value(QStringLiteral("Favourite")), QStringLiteral("1"));
            } else if (change == QLatin1String("renamed")) {
                QCOMPARE(object.value(QStringLiteral("Name")), renamed);
                QVERIFY(object.value(QStringLiteral("Info")).endsWith(typed));
            } else {
                QCOMPARE(object.value(QStringLiteral("Name")), userName);
                QStringList numbers;
                for (const PeerElement &phone : object.children)
                    if (phone.name == QLatin1String("Phone"))
                        numbers << phone.value(QStringLiteral("Number"));
                QVERIFY2(numbers.contains(newNumber), qPrintable(numbers.join(QLatin1Char(' '))));
            }
        }
        if (view == QLatin1String("editor") && action == QLatin1String("ok") && sent > 0)
            QVERIFY(after.first().child(QStringLiteral("Row")).child(QStringLiteral("Contact"))
                        .value(QStringLiteral("Info")).endsWith(typed));
        // the user's typing is still there, or there again
        if (stillOpen && view == QLatin1String("editor")) {
            QCOMPARE(editor()->mode(), int(AddContactForm::EditMode));
            QVERIFY(child<QPlainTextEdit>(editor(), "plainTextEdit")->toPlainText().endsWith(typed));
        }
        if (stillOpen && view == QLatin1String("new contact")) {
            QCOMPARE(editor()->mode(), int(AddContactForm::NewMode));
            QCOMPARE(child<QLineEdit>(editor(), "lineEditContactsName")->text(), userName);
            QCOMPARE(editor()->shownRows().size(), 1);
            QCOMPARE(editor()->shownRows().first()->getNumber(), newNumber);
            // and nothing of it was made: the store holds no such contact
            QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM contacts WHERE name = '%1'").arg(userName)),
                     QVariantList({0}));
        }
        if (stillOpen && groupTyped) {
            QCOMPARE(groupEditor()->mode(), int(newGroup ? EditGroupWidget::AddMode : EditGroupWidget::EditMode));
            QCOMPARE(child<QLineEdit>(groupEditor(), "lineEdit")->text(), groupName);
            QVERIFY(child<QCheckBox>(groupEditor(), "checkBoxFavorite")->isChecked());
            // and nothing of it was made
            QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM group_names WHERE name = '%1'").arg(groupName)),
                     QVariantList({0}));
        }
        if (hold)
            QVERIFY(bookCaughtUp());

        // the next row starts with every view closed
        if (editor()->isVisible())
            QTest::mouseClick(child<QPushButton>(editor(), "pushButton_4"), Qt::LeftButton);
        if (groupEditor()->isVisible())
            QTest::mouseClick(child<QPushButton>(groupEditor(), "pushButtonCancel"), Qt::LeftButton);
        m_window->card()->hide();
        QTRY_VERIFY(!editor()->isVisible() && !groupEditor()->isVisible());
        QVERIFY(bookCaughtUp());
    }
};

QTEST_MAIN(TestOpenEditors)
#include "tst_openeditors.moc"
