// The keys of a conversation on a real X server, where the focus is the window manager's: Ctrl+F
// opens and closes the search, the search bar's keys step through the hits with their wrap,
// Escape closes the calendar, then the search, and only then the window; Ctrl+End goes to the
// first unseen message or the last one. Screenshots of the message details and of the search
// with its calendar, in both looks.

#include "conversationlinksfixture.h"
#include "findinchatwidget.h"
#include "messagingtabwidget.h"
#include "mycalendarwidget.h"
#include "mytextedit.h"
#include "windowshots.h"

#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>

using namespace LinksFixture;

class TestConversationKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void searchKeys();
    void escapeClosesOneThingAtATime();
    void ctrlEndGoesToTheUnseenOrTheLast();
    void screenshots();

private:
    SingleMessagingWidget *open();

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QScopedPointer<ChatterlyWindow> m_window;
};

void TestConversationKeys::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(prepare(m_dir.path(), m_db));
}

void TestConversationKeys::cleanup()
{
    QToolTip::hideText();
    m_window.reset();
}

SingleMessagingWidget *TestConversationKeys::open()
{
    m_window.reset(new ChatterlyWindow);
    m_window->move(20, 20);
    SingleMessagingWidget *c = openAnna(m_window.data());
    if (!c || !QTest::qWaitForWindowActive(m_window.data()))
        return nullptr;
    m_window->activateWindow();
    c->getTextEdit()->setFocus();
    if (!QTest::qWaitFor([c] { return c->getTextEdit()->hasFocus(); }, 5000))
        return nullptr;
    return c;
}

void TestConversationKeys::searchKeys()
{
    SingleMessagingWidget *c = open();
    QVERIFY(c);
    auto *bar = c->findChild<QWidget *>(QStringLiteral("widget_search"));
    auto *find = c->findChild<FindInChatWidget *>(QStringLiteral("widget_find"));
    auto *text = find->findChild<QLineEdit *>(QStringLiteral("lineEdit_findText"));
    auto *counter = find->findChild<QLabel *>(QStringLiteral("label_cnt"));

    // Ctrl+F in the editor: the bar, with the focus in its text
    QTest::keyClick(c->getTextEdit(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QTRY_VERIFY(text->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("offer"));
    QCOMPARE(text->text(), QStringLiteral("offer"));
    QCOMPARE(counter->text(), QStringLiteral("1/2"));
    const QModelIndex first = c->listView()->currentIndex();

    // Down and F3 forwards, Up and Shift+F3 backwards, round at both ends
    const QList<QPair<int, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_F3, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_F3, Qt::ShiftModifier}};
    const QStringList counts = {QStringLiteral("2/2"), QStringLiteral("1/2"), QStringLiteral("2/2"), QStringLiteral("1/2")};
    for (int i = 0; i < keys.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(keys.at(i).first), keys.at(i).second);
        QCOMPARE(counter->text(), counts.at(i));
    }
    QCOMPARE(c->listView()->currentIndex(), first);
    QVERIFY(text->hasFocus());

    // Ctrl+F again closes it: the marks go, the editor has the focus
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!bar->isVisible());
    QCOMPARE(first.data(SearchTextRole).toString(), QString());
    QTRY_VERIFY(c->getTextEdit()->hasFocus());
    QVERIFY(m_window->isVisible());
}

void TestConversationKeys::escapeClosesOneThingAtATime()
{
    SingleMessagingWidget *c = open();
    QVERIFY(c);
    auto *bar = c->findChild<QWidget *>(QStringLiteral("widget_search"));
    auto *calendar = c->findChild<MyCalendarWidget *>(QStringLiteral("calendarWidget"));
    QTest::keyClick(c->getTextEdit(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QTest::mouseClick(c->findChild<QPushButton *>(QStringLiteral("pushButton_calendar")), Qt::LeftButton);
    QVERIFY(calendar->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!calendar->isVisible());
    QVERIFY(bar->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(m_window->isVisible());
    QTRY_VERIFY(c->getTextEdit()->hasFocus());
    // with nothing open Escape closes the window
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isVisible());
}

void TestConversationKeys::ctrlEndGoesToTheUnseenOrTheLast()
{
    SingleMessagingWidget *c = open();
    QVERIFY(c);
    QStandardItem *separator = c->unreadSeparator();
    QVERIFY(separator);
    MyFastListView *list = c->listView();
    list->scrollToTop();
    QTest::keyClick(c->getTextEdit(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(list->currentIndex(), separator->index());
    QVERIFY(list->visualRect(separator->index()).intersects(list->viewport()->rect()));

    // once the unseen messages are seen: the last one
    c->onSomeButtonPressed();
    list->scrollToTop();
    QTRY_VERIFY(!list->isOnBottom());
    QTest::keyClick(c->getTextEdit(), Qt::Key_End, Qt::ControlModifier);
    QTRY_VERIFY(list->isOnBottom());
    QVERIFY(c->getTextEdit()->hasFocus());
}

void TestConversationKeys::screenshots()
{
    for (const bool dark : {false, true}) {
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);
        SingleMessagingWidget *c = open();
        QVERIFY(c);

        // the details of a group message, at the mouse over its bubble
        m_window->createNewMessagingTabFromContactList(QStringLiteral("UCONF77"));
        SingleMessagingWidget *group = m_window->conversation(QStringLiteral("UCONF77"));
        QVERIFY(group);
        QTRY_VERIFY(group->isFullyLoaded());
        m_window->resize(900, 640);
        const QModelIndex message = rowWhere(group, ConferenceMsgIdRole, QStringLiteral("G900"));
        QVERIFY(message.isValid());
        ConversationItemForm *form = hover(group, message);
        QVERIFY(form);
        QCursor::setPos(form->mapToGlobal(QPoint(form->width() - 60, form->height() / 2)));
        QVERIFY(clickOwnLink(group, message, QStringLiteral("##DATE_DETAILS##")));
        QTRY_VERIFY(!shownTip().isEmpty());
        WindowShots::save(m_window.data(), QStringLiteral("conversation-details"), dark);
        QToolTip::hideText();

        // Anna's conversation searched, and the calendar of its days
        m_window->tabs()->setCurrentWidget(m_window->page(QStringLiteral("1")));
        c->onOpenSerachWidget();
        QTest::keyClicks(c->findChild<QLineEdit *>(QStringLiteral("lineEdit_findText")), QStringLiteral("hello"));
        QTest::qWait(200); // paint settles before the screenshot
        WindowShots::save(m_window.data(), QStringLiteral("conversation-search"), dark);
        QCOMPARE(WindowShots::clippedTexts(m_window.data()), QStringList());
        QTest::mouseClick(c->findChild<QPushButton *>(QStringLiteral("pushButton_calendar")), Qt::LeftButton);
        QTest::qWait(100); // paint settles before the screenshot
        WindowShots::save(m_window.data(), QStringLiteral("conversation-calendar"), dark);
        m_window.reset();
    }
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
}

QTEST_MAIN(TestConversationKeys)
#include "tst_conversationkeys.moc"
