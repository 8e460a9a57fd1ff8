// What the user has in front counts as read, on a real X server with a window manager, with the
// program's objects as the controller makes and wires them against the PBX test peer: a reply that
// arrives in the conversation open in the active messaging window is read at once (the tab counts
// nothing, the PBX gets the read report); one that arrives while another tab is in front is counted
// until the user brings its tab to the front; one that arrives while another window is active is
// counted until the user comes back to the messaging window; no "New" bar stands above a reply read
// as it arrives. A tab brought to the front on its "New" bar, above more unread messages than the
// list shows, is read once the user clicks into its list, or into its message box.
#include "../common/xserverinput.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conversationitemrole.h"
#include "mainwindow.h"
#include "messagingtabwidget.h"
#include "myfastlistview.h"
#include "mytextedit.h"
#include "nimbletalker.h"
#include "peersms.h"
#include "peersync.h"
#include "singlemessagingwidget.h"
#include "tabbarform.h"
#include "traycontroller.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");

bool showsText(const SingleMessagingWidget *conversation, const QString &text)
{
    const QStandardItemModel *model = conversation->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r)->data(TextRole).toString().contains(text))
            return true;
    return false;
}

// whether the list shows a "New" bar
bool showsNewBar(const SingleMessagingWidget *conversation)
{
    const QStandardItemModel *model = conversation->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r)->data(UnreadSeparatorRole).toInt() == 1 && !conversation->listView()->isRowHidden(r))
            return true;
    return false;
}

bool shows(const QIcon &icon, const char *path)
{
    return icon.pixmap(24, 24).toImage() == QIcon(QLatin1String(path)).pixmap(24, 24).toImage();
}
// the tray's rest pictures, plain and with the mark of something unread
const char *const kTrayPlain = ":/Icons/dialquin/Resources/appstreegreen1.png";
const char *const kTrayMarked = ":/Icons/dialquin/Resources/appstreegreen1_reddot.png";
const char *const kTrayMail = ":/Icons/dialquin/Resources/mail3.png";
const QString kUnreadTip = QStringLiteral("You have new things to view.");

} // namespace

class TestReadInFront : public QObject, private ControllerFixture::LoggedInUser
{
    Q_OBJECT

    int m_next = 0;

    ChatterlyWindow *chat() const { return m_controller->messagingWindow(); }
    static QString extensionOf(const QString &id) { return QString::number(2000 + id.toInt()); }
    // the read reports the PBX got so far
    int readReports() const
    {
        int count = 0;
        for (const PeerElement &r : m_peer.received(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")))
            count += r.has(QStringLiteral("Row/HistoryMsg"));
        return count;
    }
    // the contact id of a colleague, once the contacts list shows the colleague (the list is
    // loaded again after a conversation was read, and is empty for a moment then)
    QString listed(const QString &id) const
    {
        QString contact;
        if (!QTest::qWaitFor([&] { return !(contact = contactIdOf(id)).isEmpty(); }, NtTry::limit(30000)))
            return QString();
        return contact;
    }
    // the conversation opened as from the contacts list and read down to its last message
    ChatterlyTabBackground *openRead(const QString &key)
    {
        chat()->createNewMessagingTabFromContactList(key);
        ChatterlyTabBackground *page = chat()->page(key);
        if (!page)
            return nullptr;
        chat()->tabs()->setCurrentWidget(page);
        chat()->on_tabWidget_currentTabClicked();
        return page;
    }
    // A click through the X server on the page's tab, once the bar's layout has settled, and then
    // the page in front. The presses the bar received are kept, so that a click that brought no
    // page to the front says where it landed and what the bar showed there.
    bool clickTab(ChatterlyTabBackground *page)
    {
        QTabWidget *tabs = chat()->tabs();
        QTabBar *bar = tabs->tabBar();
        PressLog presses(bar);
        if (!XServerInput::clickOnTab(bar, tabs->indexOf(page)))
            return false;
        if (QTest::qWaitFor([&] { return tabs->currentWidget() == page; }, TiedProcess::kEventLimitMs))
            return true;
        const QRect place = bar->tabRect(tabs->indexOf(page));
        qWarning("the click on tab %d of %d (now at %d,%d %dx%d) left tab %d in front; the bar got %s",
                 tabs->indexOf(page), bar->count(), place.x(), place.y(), place.width(), place.height(),
                 tabs->currentIndex(), qPrintable(presses.seen()));
        return false;
    }
    // what the program was pressed and released at while a tab bar waited for a click: a place in
    // the bar (the tab there then) as each of its widgets on the way saw it, or the widget outside it
    class PressLog : public QObject
    {
    public:
        explicit PressLog(QTabBar *bar) : m_bar(bar) { qApp->installEventFilter(this); }
        ~PressLog() override { qApp->removeEventFilter(this); }
        QString seen() const { return m_seen.isEmpty() ? QStringLiteral("no press") : m_seen.join(QStringLiteral(", ")); }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (!widget || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
                return false;
            const QString what = event->type() == QEvent::MouseButtonPress ? QStringLiteral("a press")
                                                                            : QStringLiteral("a release");
            const QPoint at = static_cast<QMouseEvent *>(event)->pos();
            if (widget == m_bar || m_bar->isAncestorOf(widget)) {
                const QPoint inBar = widget->mapTo(m_bar, at);
                m_seen << QStringLiteral("%1 at %2,%3 on tab %4 (%5 in front, seen by %6)")
                              .arg(what).arg(inBar.x()).arg(inBar.y()).arg(m_bar->tabAt(inBar))
                              .arg(m_bar->currentIndex()).arg(QLatin1String(widget->metaObject()->className()));
            } else {
                m_seen << QStringLiteral("%1 on %2 outside the bar").arg(what, QLatin1String(widget->metaObject()->className()));
            }
            return false;
        }

    private:
        QTabBar *m_bar;
        QStringList m_seen;
    };
    // the messaging window in front, as the window manager makes it
    bool bringChatToFront()
    {
        chat()->showNormal();
        chat()->raise();
        chat()->activateWindow();
        return NtTry::active(chat());
    }

private slots:
    void initTestCase()
    {
        // no call history: its missed calls are unread and would keep the tray's mark on
        const QString failed = start(kLogin, kOwnId, {60, 3, 0, 20}, 12,
                                     [this](const QString &id) { return !contactIdOf(id).isEmpty(); });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_window->show();
        QVERIFY(NtTry::exposed(m_window));
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // The tray marks a message that arrives unread behind another tab: its rest picture carries the
    // mark (the icon shows it between the blink's mail pictures) and its tool tip says there are new
    // things to view. The user clicks the tab and reads it: the blink ends on the plain picture and
    // the tool tip says no more.
    void trayMarksAnUnreadMessageUntilRead()
    {
        QVERIFY(m_next + 1 < m_colleagues.size());
        const QString senderId = m_colleagues.at(m_next++);
        const QString otherId = m_colleagues.at(m_next++);
        const QString sender = listed(senderId);
        TrayController *tray = m_window->trayController();
        QSystemTrayIcon *icon = tray->mainIcon();
        QVERIFY(icon);
        // nothing unread yet: the plain picture at rest
        QTRY_VERIFY_WITH_TIMEOUT(!icon->toolTip().contains(kUnreadTip), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(shows(tray->restIcon(), kTrayPlain), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(shows(icon->icon(), kTrayPlain), 30000);

        ChatterlyTabBackground *page = openRead(sender);
        QVERIFY(page);
        QVERIFY(openRead(listed(otherId)));
        QVERIFY(bringChatToFront());
        m_sms->receiveChat(extensionOf(senderId), QStringLiteral("Lunch at one?"));
        TabBarForm *label = page->getTabBarForm();
        QTRY_COMPARE_WITH_TIMEOUT(label->getUnreadCount(), 1, 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(icon->toolTip().contains(kUnreadTip), qPrintable(icon->toolTip()), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(shows(tray->restIcon(), kTrayMarked), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(shows(icon->icon(), kTrayMarked), 30000);

        const int counted = readReports();
        QVERIFY(clickTab(page));
        QTRY_VERIFY_WITH_TIMEOUT(readReports() > counted, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(label->getUnreadCount(), 0, 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(!icon->toolTip().contains(kUnreadTip), qPrintable(icon->toolTip()), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(shows(tray->restIcon(), kTrayPlain), 30000);
        // the blink of the new message ends with the message read, on the plain picture
        QTRY_VERIFY_WITH_TIMEOUT(!tray->blinkTimer()->isActive(), 30000);
        QVERIFY(shows(icon->icon(), kTrayPlain));
        QVERIFY(!shows(icon->icon(), kTrayMail));
    }

    // The user reads the conversation in the active window: the reply is read as it arrives.
    // Then another tab is in front: the next reply is counted, and read once the user clicks its tab.
    void replyInTheTabInFront()
    {
        QVERIFY(m_next + 1 < m_colleagues.size());
        const QString senderId = m_colleagues.at(m_next++);
        const QString otherId = m_colleagues.at(m_next++);
        const QString sender = listed(senderId);
        const QString other = listed(otherId);
        ChatterlyTabBackground *page = openRead(sender);
        QVERIFY(page);
        QVERIFY(bringChatToFront());
        SingleMessagingWidget *conversation = chat()->conversation(sender);
        QTRY_VERIFY(conversation->getIsOnBottom());
        TabBarForm *label = page->getTabBarForm();
        QTRY_VERIFY_WITH_TIMEOUT(!chat()->hasUnreadForTab(sender), 20000);

        const int before = readReports();
        m_sms->receiveChat(extensionOf(senderId), QStringLiteral("Seen it?"));
        QTRY_VERIFY_WITH_TIMEOUT(showsText(conversation, QStringLiteral("Seen it?")), 30000);
        // the PBX hears that it was read, after which nothing is counted or blinks
        QTRY_VERIFY_WITH_TIMEOUT(readReports() > before, 30000);
        QCOMPARE(label->getUnreadCount(), 0);
        QCOMPARE(page->tabState(), ChatterlyTabBackground::IDLE);
        QVERIFY(!chat()->isNewMessageBlinking());
        QTRY_VERIFY_WITH_TIMEOUT(!chat()->hasUnreadForTab(sender), 20000);
        // read as it came: no "New" bar above it
        QVERIFY(!showsNewBar(conversation));

        // another tab in front: the reply counts until the user brings its tab to the front
        QVERIFY(openRead(other));
        QCOMPARE(chat()->tabs()->currentWidget(), chat()->page(other));
        m_sms->receiveChat(extensionOf(senderId), QStringLiteral("Still there?"));
        QTRY_VERIFY_WITH_TIMEOUT(showsText(conversation, QStringLiteral("Still there?")), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(label->getUnreadCount(), 1, 20000);
        QCOMPARE(page->tabState(), ChatterlyTabBackground::NEWMESSAGE);
        const int counted = readReports();
        QTabBar *bar = chat()->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(chat()->tabs()->indexOf(page)).center());
        QTRY_COMPARE(chat()->tabs()->currentWidget(), static_cast<QWidget *>(page));
        QTRY_VERIFY_WITH_TIMEOUT(readReports() > counted, 30000);
        QCOMPARE(label->getUnreadCount(), 0);
        QCOMPARE(page->tabState(), ChatterlyTabBackground::IDLE);
        QTRY_VERIFY_WITH_TIMEOUT(!chat()->hasUnreadForTab(sender), 20000);
    }

    // The conversation is the current tab, but the user works in the main window: the reply is
    // counted, and read once the user comes back to the messaging window.
    void replyWhileAnotherWindowIsActive()
    {
        QVERIFY(m_next < m_colleagues.size());
        const QString senderId = m_colleagues.at(m_next++);
        const QString sender = listed(senderId);
        ChatterlyTabBackground *page = openRead(sender);
        QVERIFY(page);
        QVERIFY(bringChatToFront());
        SingleMessagingWidget *conversation = chat()->conversation(sender);
        QTRY_VERIFY(conversation->getIsOnBottom());
        QTRY_VERIFY_WITH_TIMEOUT(!chat()->hasUnreadForTab(sender), 20000);
        m_window->raise();
        m_window->activateWindow();
        QVERIFY(NtTry::active(m_window));
        QTRY_VERIFY(!chat()->isActiveWindow());

        m_sms->receiveChat(extensionOf(senderId), QStringLiteral("Back at your desk?"));
        QTRY_VERIFY_WITH_TIMEOUT(showsText(conversation, QStringLiteral("Back at your desk?")), 30000);
        TabBarForm *label = page->getTabBarForm();
        QTRY_COMPARE_WITH_TIMEOUT(label->getUnreadCount(), 1, 20000);
        const int counted = readReports();
        QVERIFY(bringChatToFront());
        QTRY_VERIFY_WITH_TIMEOUT(readReports() > counted, 30000);
        QCOMPARE(label->getUnreadCount(), 0);
        QCOMPARE(page->tabState(), ChatterlyTabBackground::IDLE);
    }

    // Messages arrive while another tab is in front, more than the list shows: the user brings
    // their tab to the front, where the list stands on the "New" bar above them and nothing is
    // read yet; a click into the list reads them (the tab's count falls, the PBX is told). The
    // same again with a click into the message box.
    void clickIntoTheTabReadsIt_data()
    {
        QTest::addColumn<QString>("into");
        QTest::newRow("list") << QStringLiteral("list");
        QTest::newRow("message") << QStringLiteral("message");
        QTest::newRow("message box") << QStringLiteral("message box");
    }
    void clickIntoTheTabReadsIt()
    {
        QFETCH(QString, into);
        QVERIFY(m_next + 1 < m_colleagues.size());
        const QString senderId = m_colleagues.at(m_next++);
        const QString otherId = m_colleagues.at(m_next++);
        const QString sender = listed(senderId);
        ChatterlyTabBackground *page = openRead(sender);
        QVERIFY(page);
        QVERIFY(bringChatToFront());
        SingleMessagingWidget *conversation = chat()->conversation(sender);
        QTRY_VERIFY(conversation->getIsOnBottom());
        QTRY_VERIFY_WITH_TIMEOUT(!chat()->hasUnreadForTab(sender), 20000);
        QVERIFY(openRead(listed(otherId)));
        QVERIFY(bringChatToFront());

        // each message several lines long, so that together they are taller than the list
        const int count = 6;
        const QString line = QStringLiteral("The delivery for the warehouse comes at noon, please be there. ");
        for (int i = 1; i <= count; ++i)
            m_sms->receiveChat(extensionOf(senderId), QStringLiteral("Note %1: ").arg(i) + line.repeated(6));
        TabBarForm *label = page->getTabBarForm();
        QTRY_COMPARE_WITH_TIMEOUT(label->getUnreadCount(), count, 30000);
        QVERIFY(showsText(conversation, QStringLiteral("Note %1: ").arg(count)));
        // the list behind the other tab settles on its "New" bar once its new rows are measured
        QTRY_VERIFY2_WITH_TIMEOUT(!conversation->getIsOnBottom(),
                                  "the unread messages fit the list: the case needs more of them", 30000);

        QVERIFY(clickTab(page));
        // the list stands on the "New" bar, its last rows out of sight: the tab's click read nothing
        QVERIFY(showsNewBar(conversation));
        QVERIFY(!conversation->getIsOnBottom());
        QCOMPARE(label->getUnreadCount(), count);

        const int counted = readReports();
        // the "New" bar at the top of the list, and the first unread message right below it
        MyFastListView *list = conversation->listView();
        const QModelIndex newBar = list->indexAt(QPoint(4, 4));
        QCOMPARE(newBar.data(UnreadSeparatorRole).toInt(), 1);
        const QModelIndex first = newBar.siblingAtRow(newBar.row() + 1);
        QVERIFY(first.data(TextRole).toString().startsWith(QStringLiteral("Note 1: ")));
        if (into == QLatin1String("message box"))
            QVERIFY(XServerInput::clickOn(conversation->getTextEdit()));
        else
            QVERIFY(XServerInput::clickOnSettled(
                list->viewport(),
                [&](QPoint *at) {
                    const QRect row = list->visualRect(into == QLatin1String("message") ? first : newBar);
                    *at = list->viewport()->mapToGlobal(row.center());
                    return list->viewport()->rect().contains(row.center());
                },
                into));
        QTRY_VERIFY_WITH_TIMEOUT(readReports() > counted, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(label->getUnreadCount(), 0, 20000);
        QCOMPARE(page->tabState(), ChatterlyTabBackground::IDLE);
        QTRY_VERIFY_WITH_TIMEOUT(!chat()->hasUnreadForTab(sender), 20000);
    }
};

QTEST_MAIN(TestReadInFront)
#include "tst_readinfront.moc"
