// The keys of a conversation on a real X server, where the focus is the window manager's: Ctrl+F
// opens and closes the search, the search bar's keys step through the hits with their wrap,
// Escape closes the calendar, then the search, and only then the window; Ctrl+End goes to the
// first unseen message or the last one. A message not sent offers "Send again" from its mark,
// beside the mark, and at the pointer by a right click. Screenshots of the message details, of the
// search with its calendar and of the "Send again" menu, in both looks. A group's participant rows
// are drawn in the look the window shows: white cards in the light look, dark rows in the dark one,
// their texts readable on them.

#include "../common/paintwait.h"
#include "chatterlysettings.h"
#include "chatterlytabbackground.h"
#include "conferencedatawidget.h"
#include "conversationlinksfixture.h"
#include "findinchatwidget.h"
#include "message.h"
#include "messagingtabwidget.h"
#include "mycalendarwidget.h"
#include "mytreeview.h"
#include "mytextedit.h"
#include "windowplacement.h"
#include "windowshots.h"

#include <QCursor>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

using namespace LinksFixture;

namespace {

// The colour most of the picture is painted in: a row's background.
QColor mostOf(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb most = 0;
    int count = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > count)
            most = it.key(), count = it.value();
    return QColor(most);
}

// how many pixels of the picture stand out from the colour by at least `by` in lightness
int standingOut(const QImage &picture, const QColor &from, int by)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += qAbs(QColor(picture.pixel(x, y)).lightness() - from.lightness()) >= by;
    return n;
}

} // namespace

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
    void sendAgainFromTheMark();
    void filesPanelFitsTheScreen();
    void grownWindowComesInside();

private:
    SingleMessagingWidget *open();

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QScopedPointer<ChatterlyWindow> m_window;
};

void TestConversationKeys::initTestCase()
{
    qRegisterMetaType<QSharedPointer<Message>>("QSharedPointer<Message>");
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
    if (!c || !NtTry::active(m_window.data()))
        return nullptr;
    m_window->activateWindow();
    c->getTextEdit()->setFocus();
    if (!QTest::qWaitFor([c] { return c->getTextEdit()->hasFocus(); }, NtTry::limit(5000)))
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
        QVERIFY(PaintWait::paintedAgain(m_window.data()));
        WindowShots::save(m_window.data(), QStringLiteral("conversation-search"), dark);
        QCOMPARE(WindowShots::clippedTexts(m_window.data()), QStringList());
        QTest::mouseClick(c->findChild<QPushButton *>(QStringLiteral("pushButton_calendar")), Qt::LeftButton);
        QVERIFY(PaintWait::paintedAgain(m_window.data()));
        WindowShots::save(m_window.data(), QStringLiteral("conversation-calendar"), dark);
        m_window.reset();
    }
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
}

// A message the PBX did not take, as the user reaches it on a real screen: the mouse over the
// message opens its editor with the "not sent" mark; a left click on the mark opens "Send again"
// right below the mark, inside the screen, and choosing it with the keys sends the message again;
// a right click on the mark opens the same menu at the pointer, as every context menu does. The
// window is as large as the screen lets it be (a menu never stands outside the screen, so only a
// mark on the screen can have its menu beside it). Screenshots of the menu in both looks.
void TestConversationKeys::sendAgainFromTheMark()
{
    const QString smsId = QStringLiteral("S1MARKMENU");
    QVERIFY(run(m_db, QStringLiteral("INSERT INTO history (source, CName, CNumber, smsId, type, text, StartTime, "
                                     "Unread, HType, Status) VALUES (2, 'Anna Nowak', '201', '") +
                          smsId + QStringLiteral("', 'Internal', 'Please call me back before noon', '") +
                          at(0, "23:58:00") + QStringLiteral("', 1, 18, 3)")));
    for (const bool dark : {false, true}) {
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);
        SingleMessagingWidget *c = open();
        QVERIFY(c);
        QSignalSpy sent(m_window.data(), &ChatterlyWindow::buttonSendMessageClicked);
        const QRect area = m_window->screen()->availableGeometry();
        m_window->resize(m_window->size().boundedTo(area.size() - QSize(80, 100)));
        const QModelIndex row = rowWhere(c, SmsIdRole, smsId);
        QVERIFY(SingleMessagingWidget::canResend(row));
        MyFastListView *list = c->listView();
        c->onGoToLast();
        QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(row)));

        // the mouse over the message opens its editor with the mark (moved again until the editor
        // stays: the list closes its editors while it settles)
        QWindow *window = m_window->windowHandle();
        int step = 0;
        const auto hovered = [&] {
            const QPoint centre = list->viewport()->mapTo(m_window.data(), list->visualRect(row).center());
            QTest::mouseMove(window, centre + QPoint(++step % 2, 0));
            QWidget *editor = list->indexWidget(row);
            return editor ? editor->findChild<QTextBrowser *>() : nullptr;
        };
        QTextBrowser *bubble = nullptr;
        QTRY_VERIFY((bubble = hovered()));
        const QRect mark = imageOnScreen(bubble, "ic_single_notick");
        QVERIFY(mark.isValid());
        QVERIFY2(area.contains(mark), "the mark is on the screen");

        // what the open menu offers and where it stands; then it is closed, or its entry chosen
        QStringList entries;
        QRect place;
        QString shot;
        bool choose = false;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            watch.stop();
            for (QAction *a : menu->actions())
                entries << a->text();
            place = menu->geometry();
            if (!shot.isEmpty())
                WindowShots::saveWithPopup(m_window.data(), menu, shot, dark);
            if (choose) {
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        const auto describe = [&] {
            const auto text = [](const QRect &r) {
                return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            };
            return QStringLiteral("menu %1, mark %2, screen %3").arg(text(place), text(mark), text(area));
        };

        // a left click on the mark: right below it, over the mark's column, inside the screen
        shot = QStringLiteral("messaging-notsent");
        watch.start();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, m_window->mapFromGlobal(mark.center()));
        QTRY_VERIFY(place.isValid());
        QCOMPARE(entries, QStringList{QStringLiteral("Send again")});
        QVERIFY2(place.top() - mark.bottom() >= 1 && place.top() - mark.bottom() <= 2, qPrintable(describe()));
        QVERIFY2(place.left() <= mark.center().x() && mark.center().x() <= place.right(), qPrintable(describe()));
        QVERIFY2(area.contains(place), qPrintable(describe()));

        // a right click on the mark: the same menu at the pointer (moved in from the screen's
        // right edge where it would stand beyond it); chosen with the keys in one look
        entries.clear();
        place = QRect();
        shot.clear();
        choose = !dark;
        QTRY_VERIFY((bubble = hovered()));
        const QPoint pointer = mark.center();
        watch.start();
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, m_window->mapFromGlobal(pointer));
        QTRY_VERIFY(place.isValid());
        QCOMPARE(entries, QStringList{QStringLiteral("Send again")});
        QVERIFY2(place.top() == pointer.y()
                     && (place.left() == pointer.x() || (place.right() == area.right() && place.left() < pointer.x())),
                 qPrintable(describe()));
        if (choose) {
            // chosen: the message goes out again with its own id, and waits for the PBX
            QTRY_COMPARE(sent.count(), 1);
            QCOMPARE(sent.first().first().value<QSharedPointer<Message>>()->getSMSId(), smsId);
            QTRY_VERIFY(!SingleMessagingWidget::canResend(rowWhere(c, SmsIdRole, smsId)));
            QVERIFY(run(m_db, QStringLiteral("UPDATE history SET Status = 3 WHERE smsId = '") + smsId +
                                  QStringLiteral("'")));
        } else {
            QCOMPARE(sent.count(), 0);
        }
        m_window.reset();
    }
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
    QVERIFY(run(m_db, QStringLiteral("DELETE FROM history WHERE smsId = '") + smsId + QStringLiteral("'")));
}


// A group's tab shows its participants beside the conversation, and the files panel, opened with
// its button, takes the conversation's place: the window with both lies wholly inside the screen,
// also at 150 % on a 1280-pixel screen and when the group's tab widens a window that a session
// at 100 % left at the screen's right edge. Screenshots of the panel in both looks.
void TestConversationKeys::filesPanelFitsTheScreen()
{
    Row r = textRow(990, 18, QStringLiteral("The release notes are in the files"), at(0, "09:00:00"));
    r.conferenceId = QStringLiteral("42"), r.conferenceMsgId = QStringLiteral("G990");
    r.name = QStringLiteral("Anna Nowak"), r.conferenceParts = QStringLiteral("l301;201;305"), r.conferenceType = 1;
    QVERIFY(insert(m_db, r));
    QVERIFY(run(m_db, QStringLiteral("UPDATE history SET conferenceName = 'Release team' WHERE MId = 990")));
    // the program keeps its windows inside the screen from its start on
    WindowPlacement::watchWindows();
    const auto text = [](const QRect &place) {
        return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    };
    for (const bool dark : {false, true}) {
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);
        // 700 pixels wide with its right edge 20 pixels from the screen's, in the screen's pixels
        ChatterlySettings(&m_db).setChatterlyWindowGeometryToDB(QRect(560, 100, 700, 600));
        m_window.reset(new ChatterlyWindow);
        ChatterlyWindow *w = m_window.data();
        w->resetOldConnection(QStringLiteral("301"));
        w->changeToConnected();
        w->show();
        QVERIFY(NtTry::exposed(w));
        w->createNewMessagingTabFromContactList(QStringLiteral("UCONF42"));
        ChatterlyTabBackground *page = w->page(QStringLiteral("UCONF42"));
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        auto *panel = page->findChild<ConferenceDataWidget *>();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        const QRect area = w->screen()->availableGeometry();
        const auto where = [&] {
            const QMargins edges = WindowPlacement::frameMargins(w);
            return QStringLiteral("frame %1 (at least %2 wide) on %3")
                .arg(text(w->frameGeometry()))
                .arg(w->minimumSizeHint().width() + edges.left() + edges.right())
                .arg(text(area));
        };
        QTRY_VERIFY2(area.contains(w->frameGeometry()), qPrintable(where()));
        QCOMPARE(WindowShots::clippedTexts(w), QStringList());
        WindowShots::save(w, QStringLiteral("messaging-grouppanel"), dark);

        // every participant's row as it is painted: its background follows the look, its texts
        // stand out from it
        MyTreeView *list = panel->view();
        QTRY_VERIFY(list->model()->rowCount() >= 3);
        for (int row = 0; row < 3; ++row) {
            const QRect place = list->visualRect(list->model()->index(row, 0));
            QVERIFY(!place.isEmpty());
            const QImage painted = list->viewport()->grab(place).toImage();
            const QColor back = mostOf(painted);
            const QString said = QStringLiteral("row %1 on %2").arg(row).arg(back.name());
            if (dark)
                QVERIFY2(back.lightness() < 80, qPrintable(said));
            else
                QCOMPARE(back, QColor(Qt::white));
            QVERIFY2(standingOut(painted, back, 110) >= 40, qPrintable(said));
        }

        auto *files = page->findChild<QPushButton *>(QStringLiteral("pushButton_browser"));
        QVERIFY(files && files->isVisible());
        QTest::mouseClick(files, Qt::LeftButton);
        QTRY_VERIFY(page->isBrowserShown());
        QTRY_VERIFY2(area.contains(w->frameGeometry()), qPrintable(where()));
        const QMargins edges = WindowPlacement::frameMargins(w);
        QVERIFY2(w->minimumSizeHint().width() + edges.left() + edges.right() <= area.width(), qPrintable(where()));
        QVERIFY2(w->minimumSizeHint().height() + edges.top() + edges.bottom() <= area.height(), qPrintable(where()));
        QCOMPARE(WindowShots::clippedTexts(w), QStringList());
        WindowShots::save(w, QStringLiteral("messaging-groupfiles"), dark);
        m_window.reset();
    }
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
    QVERIFY(run(m_db, QStringLiteral("DELETE FROM history WHERE MId = 990")));
}

// A window the user has moved stays where the user put it, even partly beyond the screen's edge;
// when its layout later grows it to a larger minimum (a group's tab, with its participants beside
// the conversation, opened in a narrow window), it is placed wholly inside the screen again.
void TestConversationKeys::grownWindowComesInside()
{
    Row r = textRow(991, 18, QStringLiteral("The agenda is in the files"), at(0, "09:30:00"));
    r.conferenceId = QStringLiteral("43"), r.conferenceMsgId = QStringLiteral("G991");
    r.name = QStringLiteral("Anna Nowak"), r.conferenceParts = QStringLiteral("l301;201;305"), r.conferenceType = 1;
    QVERIFY(insert(m_db, r));
    QVERIFY(run(m_db, QStringLiteral("UPDATE history SET conferenceName = 'Board' WHERE MId = 991")));
    WindowPlacement::watchWindows();
    const auto text = [](const QRect &place) {
        return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    };
    // narrower than a group's tab needs, in the screen's pixels
    ChatterlySettings(&m_db).setChatterlyWindowGeometryToDB(QRect(100, 100, 360, 560));
    m_window.reset(new ChatterlyWindow);
    ChatterlyWindow *w = m_window.data();
    w->resetOldConnection(QStringLiteral("301"));
    w->changeToConnected();
    w->show();
    QVERIFY(NtTry::exposed(w));
    const QRect area = w->screen()->availableGeometry();

    // The user drags the window beyond the screen's right edge, a pixel further each time the
    // window system has put it there. While the window manager settles a new window the program
    // brings it back inside; the window has settled once three drags in a row stayed beyond the
    // edge with no move of the program's in between.
    struct Moves : QObject
    {
        QWidget *window = nullptr;
        QRect area;
        int beyondInARow = 0;
        int pending = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::Move)
                return false;
            if (window->frameGeometry().right() > area.right()) {
                ++beyondInARow;
                pending = 0;
            } else {
                beyondInARow = 0;
            }
            return false;
        }
    } moves;
    moves.window = w;
    moves.area = area;
    int drag = 60;
    const auto dragBeyond = [&] {
        moves.pending = 1;
        w->move(area.right() - w->frameGeometry().width() + ++drag, w->frameGeometry().y());
    };
    w->installEventFilter(&moves);
    dragBeyond();
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
            if (moves.beyondInARow >= 3)
                return true;
            if (moves.pending == 0 || w->frameGeometry().right() <= area.right())
                dragBeyond();
            return false;
        }(),
        qPrintable(QStringLiteral("frame %1 on %2").arg(text(w->frameGeometry()), text(area))), 20000);
    w->removeEventFilter(&moves);

    const int before = w->width();
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF43"));
    ChatterlyTabBackground *page = w->page(QStringLiteral("UCONF43"));
    QVERIFY(page);
    auto *panel = page->findChild<ConferenceDataWidget *>();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QTRY_VERIFY2(w->width() > before, "the group's tab did not widen the window");
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(w->frameGeometry()),
                              qPrintable(QStringLiteral("frame %1 on %2").arg(text(w->frameGeometry()), text(area))),
                              20000);
    m_window.reset();
    QVERIFY(run(m_db, QStringLiteral("DELETE FROM history WHERE MId = 991")));
}

QTEST_MAIN(TestConversationKeys)
#include "tst_conversationkeys.moc"
