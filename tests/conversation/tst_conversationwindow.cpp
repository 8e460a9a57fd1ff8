// A conversation with every kind of bubble on a real X server with a window manager: screenshots
// in both looks, the search bar, the calendar's jump, the date header and the scroll-down button
// with its badge, the editor's context menu copying to the clipboard, and the cursor nudge that
// opens the editor of the row that scrolled under a still mouse.
#include "../common/timerpass.h"
#include "chatterlytextbrowser.h"
#include "conversationfixture.h"
#include "conversationharness.h"
#include "conversationitemform.h"
#include "ntresources.h"
#include "startup.h"
#include "windowshots.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

using namespace ConversationFixture;

namespace {

// the screen around the window and an open menu, saved as WindowShots names its pictures
void saveScreen(const QRect &area, const QString &name, bool dark)
{
    QTest::qWait(100); // the X server draws after the event loop has flushed
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                            .toImage();
    const bool scaled = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")) != QLatin1String("1");
    QDir().mkpath(WindowShots::folder());
    shot.save(WindowShots::folder() + QLatin1Char('/') + name + QLatin1Char('-') + WindowShots::lookName(dark) +
              (scaled ? QStringLiteral("-150") : QString()) + QStringLiteral(".png"));
}

double luminance(QRgb c)
{
    return (0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c)) / 255.0;
}

} // namespace

class TestConversationWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QScopedPointer<QStandardItemModel> m_model;
    QScopedPointer<ConversationHarness> m_window;

    void openWindow(bool dark)
    {
        WindowShots::applyLook(dark);
        m_model.reset(load(m_db));
        m_model->appendRow(typingRow(2));
        m_window.reset(new ConversationHarness(m_model.data(), m_db, QStringLiteral("201")));
        m_window->resize(480, 600);
        m_window->move(40, 40);
        m_window->show();
        QVERIFY(NtTry::exposed(m_window.data()));
        m_window->activateWindow();
        m_window->list->requestUpdate();
        QTRY_VERIFY(m_window->list->isOnBottom() && m_window->list->verticalScrollBar()->maximum() > 0);
        // what the list's update posted (its layout, the cursor's nudge) has run
        QVERIFY(passPostedEvents());
    }

    void closeWindow()
    {
        m_window.reset();
        m_model.reset();
    }

    int rowOf(int role, const QVariant &value) { return rowWith(m_model.data(), role, value); }

    // the editor of a row, opened by the mouse as a person opens it
    ConversationItemForm *hover(int row)
    {
        MyFastListView *list = m_window->list;
        const QModelIndex index = m_model->index(row, 0);
        list->scrollTo(index, QAbstractItemView::PositionAtCenter);
        // the scroll's measuring and what it posted have run: the row stands where it is drawn
        if (!passPostedEvents())
            return nullptr;
        const QPoint at(list->viewport()->width() / 2, list->rowViewportPosition(row) + list->rowHeight(row) / 2);
        if (!list->viewport()->rect().contains(at))
            return nullptr;
        // The pointer moves onto the row and within it until the row's editor is open under it:
        // the X server hands the moves over in their order, so the list's own nudge, sent before,
        // cannot close the editor after the last move has opened it.
        ConversationItemForm *found = nullptr;
        (void)QTest::qWaitFor([&] {
            QTest::mouseMove(list->viewport(), at);
            QTest::mouseMove(list->viewport(), at + QPoint(0, 1));
            if (!passPostedEvents() || !list->isPersistentEditorOpen(index))
                return false;
            for (auto *form : list->viewport()->findChildren<ConversationItemForm *>()) {
                if (form->isVisible() && form->geometry().contains(at))
                    found = form;
            }
            return found != nullptr;
        }, NtTry::limit(10000));
        return found;
    }

    // Opens the browser's context menu at the point, optionally saves the screen with it, picks
    // the entry (first = 1) with the keyboard and returns the menu's entries.
    QStringList contextMenu(ChatterlyTextBrowser *browser, const QPoint &at, int pick, const QString &shot = QString(),
                            bool dark = false)
    {
        QStringList entries;
        bool lockedWhileOpen = false;
        QTimer::singleShot(150, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            lockedWhileOpen = m_window->list->isLocked();
            for (QAction *a : menu->actions())
                entries << a->text();
            if (!shot.isEmpty())
                saveScreen(m_window->frameGeometry().united(menu->geometry()).adjusted(-4, -4, 4, 4), shot, dark);
            for (int i = 0; i < pick; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, pick > 0 ? Qt::Key_Return : Qt::Key_Escape);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, browser->viewport()->mapToGlobal(at));
        QApplication::sendEvent(browser->viewport(), &event);
        if (!entries.isEmpty()) {
            if (!lockedWhileOpen)
                entries << QStringLiteral("(the list was not locked)");
            if (m_window->list->isLocked())
                entries << QStringLiteral("(the list stayed locked)");
        }
        return entries;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
        QVERIFY(m_dir.isValid());
        QVERIFY(openDatabase(m_dir.path(), QStringLiteral("503"), m_db));
        QVERIFY(fillSample(m_db, m_dir.path() + QStringLiteral("/files")));
    }

    void cleanup() { closeWindow(); }

    void cleanupTestCase()
    {
        m_db = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }

    void everyBubbleInBothLooks()
    {
        for (bool dark : {false, true}) {
            openWindow(dark);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(WindowShots::clippedTexts(m_window.data()), QStringList());
            WindowShots::save(m_window.data(), QStringLiteral("conversation-bottom"), dark);

            // the bubbles keep dark text on their light colours in both looks
            const int row = rowOf(MIdRole, QStringLiteral("102"));
            m_window->list->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtCenter);
            // the rows that came into view are measured, and what the scroll posted has run
            QVERIFY(passPostedEvents());
            const QRect cell = m_window->list->visualRect(m_model->index(row, 0));
            const QImage image = m_window->list->viewport()->grab(cell).toImage();
            double darkest = 1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    darkest = qMin(darkest, luminance(image.pixel(x, y)));
            QVERIFY2(darkest < 0.3, qPrintable(QString::number(darkest)));

            m_window->list->scrollToTop();
            // what the scroll posted has run; the picture waits for the X server's drawing itself
            QVERIFY(passPostedEvents());
            WindowShots::save(m_window.data(), QStringLiteral("conversation-top"), dark);
            m_window->list->scrollTo(m_model->index(rowOf(MIdRole, QStringLiteral("110")), 0),
                                     QAbstractItemView::PositionAtTop);
            QVERIFY(passPostedEvents());
            WindowShots::save(m_window.data(), QStringLiteral("conversation-files"), dark);
            closeWindow();
        }
    }

    void searchCalendarAndScrollButton()
    {
        for (bool dark : {false, true}) {
            openWindow(dark);
            if (QTest::currentTestFailed())
                return;
            // the search marks every "hello" and starts at the newest
            auto *edit = m_window->search->findChild<QLineEdit *>(QStringLiteral("lineEdit_findText"));
            auto *counter = m_window->search->findChild<QLabel *>(QStringLiteral("label_cnt"));
            QTest::keyClicks(edit, QStringLiteral("hello"));
            const int hits = m_window->hits().size();
            QCOMPARE(hits, 5);
            QCOMPARE(counter->text(), QStringLiteral("5/5"));
            QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
            QVERIFY(m_window->search->handleKey(&up));
            QKeyEvent shiftF3(QEvent::KeyPress, Qt::Key_F3, Qt::ShiftModifier);
            QVERIFY(m_window->search->handleKey(&shiftF3));
            QCOMPARE(counter->text(), QStringLiteral("3/5"));
            QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
            QVERIFY(m_window->search->handleKey(&f3));
            QCOMPARE(counter->text(), QStringLiteral("4/5"));
            QVERIFY(m_model->index(m_window->hits().at(3), 0).data(SearchCurrentRole).toBool());
            // the jump to the hit and the marks' repaint have run before the layout is checked
            QVERIFY(passPostedEvents());
            QCOMPARE(WindowShots::clippedTexts(m_window.data()), QStringList());
            WindowShots::save(m_window.data(), QStringLiteral("conversation-search"), dark);

            // the calendar jumps to the first row of a day; a day without rows to the first row
            m_window->openCalendar();
            QTRY_VERIFY(m_window->calendar->isVisible());
            QVERIFY(passPostedEvents());
            WindowShots::save(m_window.data(), QStringLiteral("conversation-calendar"), dark);
            const QDate yesterday = QDate::currentDate().addDays(-1);
            const int separator = m_window->calendar->rowForDate(yesterday);
            QVERIFY(separator > 0);
            m_window->list->scrollToTop();
            QTRY_COMPARE(m_window->list->rowAt(0), 0);
            emit m_window->calendar->clicked(yesterday);
            QTRY_VERIFY(!m_window->calendar->isVisible());
            QTRY_VERIFY(m_window->list->rowAt(0) == separator || m_window->list->isOnBottom());
            QVERIFY(m_window->list->rowAt(0) >= separator - 1);
            m_window->list->scrollToBottom();
            QTRY_VERIFY(m_window->list->isOnBottom());
            m_window->openCalendar();
            emit m_window->calendar->clicked(QDate(2001, 1, 1));
            QTRY_COMPARE(m_window->list->rowAt(0), 0);

            // scrolled away from the bottom: the button shows with its badge and the date header
            // the day of the rows in view
            m_window->list->verticalScrollBar()->setValue(m_window->list->verticalScrollBar()->value() + 60);
            QTRY_VERIFY(m_window->scrollDown->isVisible());
            m_window->scrollDown->setUnreadNumber(150);
            m_window->scrollDown->setFunctionGoToLast(false);
            QCOMPARE(m_window->dateHeader->button()->text(),
                     TransparentButtonWidget::dateText(QDate::currentDate().addDays(-2)));
            QVERIFY(passPostedEvents());
            WindowShots::save(m_window.data(), QStringLiteral("conversation-scrolldown"), dark);
            closeWindow();
        }
    }

    void editorMenuCopies()
    {
        for (bool dark : {false, true}) {
            openWindow(dark);
            if (QTest::currentTestFailed())
                return;
            QClipboard *clipboard = QGuiApplication::clipboard();

            // the file name of a bubble: its file, as a file URL
            const int fileRow = rowOf(DirectoryRole, m_dir.path() + QStringLiteral("/files/2/offer.pdf"));
            ConversationItemForm *form = hover(fileRow);
            QVERIFY(form);
            auto *browser = form->findChild<ChatterlyTextBrowser *>();
            const QPoint onFile = anchorPoint(browser, QStringLiteral("##SAVE_FILE##"));
            QVERIFY(onFile.x() >= 0);
            clipboard->clear();
            QCOMPARE(contextMenu(browser, onFile, 1, QStringLiteral("conversation-editormenu"), dark),
                     QStringList{QStringLiteral("Copy file")});
            QTRY_COMPARE(clipboard->text(),
                         QUrl::fromLocalFile(m_dir.path() + QStringLiteral("/files/2/offer.pdf")).toString());
            if (dark)
                break;

            // an e-mail link: the address alone
            form = hover(rowOf(MIdRole, QStringLiteral("102")));
            QVERIFY(form);
            browser = form->findChild<ChatterlyTextBrowser *>();
            const QPoint onMail = anchorPoint(browser, QStringLiteral("mailto:"));
            QVERIFY(onMail.x() >= 0);
            QCOMPARE(contextMenu(browser, onMail, 1), QStringList{QStringLiteral("Copy link")});
            QTRY_COMPARE(clipboard->text(), QStringLiteral("office@example.com"));

            // no link and no selection: the bubble's text without its time, shown as selected
            form = hover(rowOf(MIdRole, QStringLiteral("101")));
            QVERIFY(form);
            browser = form->findChild<ChatterlyTextBrowser *>();
            QCOMPARE(contextMenu(browser, QPoint(8, 8), 1), QStringList{QStringLiteral("Copy text")});
            QTRY_COMPARE(clipboard->text(), QStringLiteral("Hello! Did you get the offer from example.com?"));
            QVERIFY(browser->textCursor().hasSelection());

            // with a selection: exactly the selection, even over a link
            form = hover(rowOf(MIdRole, QStringLiteral("102")));
            QVERIFY(form);
            browser = form->findChild<ChatterlyTextBrowser *>();
            browser->setTextCursor(browser->document()->find(QStringLiteral("Write to")));
            QCOMPARE(contextMenu(browser, anchorPoint(browser, QStringLiteral("mailto:")), 1),
                     QStringList{QStringLiteral("Copy text")});
            QTRY_COMPARE(clipboard->text(), QStringLiteral("Write to"));
            closeWindow();
        }
    }

    void scrollingNudgesTheCursor()
    {
        openWindow(false);
        MyFastListView *list = m_window->list;
        const QPoint inside = list->viewport()->mapToGlobal(QPoint(list->viewport()->width() / 2, 200));
        QCursor::setPos(inside);
        QTRY_COMPARE(QCursor::pos(), inside);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() - 90);
        // the cursor moved by one pixel, and the row now under it got its editor
        QTRY_VERIFY(QCursor::pos() != inside);
        QCOMPARE((QCursor::pos() - inside).manhattanLength(), 1);
        const QModelIndex under = list->indexAt(list->viewport()->mapFromGlobal(QCursor::pos()));
        QVERIFY(under.isValid());
        QTRY_VERIFY(list->isPersistentEditorOpen(under));

        // with the cursor outside the view nothing moves
        const QPoint outside = m_window->frameGeometry().topRight() + QPoint(50, 50);
        QCursor::setPos(outside);
        QTRY_COMPARE(QCursor::pos(), outside);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() - 60);
        // the nudge comes with the scroll or from what the scroll posted, and the pointer's place
        // is asked of the X server behind any move the program sent it
        QVERIFY(passPostedEvents());
        QCOMPARE(QCursor::pos(), outside);
    }

    // While the wheel turns, the rows sliding under a still mouse get no editor (opening one
    // costs more than a step); once the wheel rests the row under the mouse gets its editor, and
    // a move of the mouse opens one at any time.
    void wheelOpensTheEditorOnceItRests()
    {
        openWindow(false);
        MyFastListView *list = m_window->list;
        QWidget *viewport = list->viewport();
        const QPoint at(viewport->width() / 2, 200);
        const QPoint inside = viewport->mapToGlobal(at);
        QCursor::setPos(inside);
        QTRY_COMPARE(QCursor::pos(), inside);
        QVERIFY(passPostedEvents());
        for (int notch = 1; notch <= 4; ++notch) {
            const int before = list->verticalScrollBar()->value();
            QWheelEvent wheel(QPointF(at), QPointF(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // as the window system delivers it
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(viewport, &wheel);
            QVERIFY2(list->verticalScrollBar()->value() < before, qPrintable(QStringLiteral("notch %1").arg(notch)));
            // no nudge of the pointer was sent (the X server answers behind any move sent to it)
            // and no row holds an editor
            QCOMPARE(QCursor::pos(), inside);
            QVERIFY(!list->isPersistentEditorOpen(list->indexAt(at)));
        }
        // the wheel rests: the pointer is nudged by a pixel and the row under it opens
        QTRY_VERIFY(QCursor::pos() != inside);
        QCOMPARE((QCursor::pos() - inside).manhattanLength(), 1);
        const QModelIndex rested = list->indexAt(viewport->mapFromGlobal(QCursor::pos()));
        QVERIFY(rested.isValid());
        QTRY_VERIFY(list->isPersistentEditorOpen(rested));

        // a turn of the wheel closes it; the mouse moved onto another row opens that row's editor
        QWheelEvent wheel(QPointF(at), QPointF(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(viewport, &wheel);
        QVERIFY(!list->isPersistentEditorOpen(rested));
        const QPoint other(at.x(), 60);
        const QModelIndex moved = list->indexAt(other);
        QVERIFY(moved.isValid());
        QVERIFY(QTest::qWaitFor([&] {
            QTest::mouseMove(viewport, other);
            return passPostedEvents() && list->isPersistentEditorOpen(moved);
        }, NtTry::limit(10000)));
        closeWindow();
    }
};

QTEST_MAIN(TestConversationWindow)
#include "tst_conversationwindow.moc"
