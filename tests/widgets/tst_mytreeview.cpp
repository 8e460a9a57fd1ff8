// The list view with hover row widgets, driven with synthetic mouse and key events over a real
// model and a delegate whose row widgets can be counted: which row has its widget, what a press
// reports, what typed keys do, which rows the keys pass over, when the selection goes, and when
// the scroll bar is reported.
#include "../common/modalscript.h"
#include "../common/timerpass.h"
#include "clicktimers.h"
#include "mytreeview.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Row widgets as the lists' delegates make them: a plain widget over the row.
class RowWidgets : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *row = new QLabel(index.data().toString(), parent);
        row->setAutoFillBackground(true);
        return row;
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(100, 20); }
};

struct Fixture
{
    explicit Fixture(int rows = 5)
    {
        for (int i = 0; i < rows; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(i)));
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.resize(200, 200);
        view.show();
        QVERIFY(NtTry::exposed(&view));
    }
    QPoint rowPoint(int row) const { return view.visualRect(model.index(row, 0)).center(); }
    // rows that have their row widget open
    QList<int> openRows() const
    {
        QList<int> rows;
        for (int row = 0; row < model.rowCount(); ++row)
            if (view.isPersistentEditorOpen(model.index(row, 0)))
                rows << row;
        return rows;
    }
    void move(const QPoint &pos)
    {
        QMouseEvent e(QEvent::MouseMove, pos, view.viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &e);
    }
    void press(const QPoint &pos, Qt::MouseButton button = Qt::RightButton)
    {
        QTest::mousePress(view.viewport(), button, Qt::NoModifier, pos);
        QTest::mouseRelease(view.viewport(), button, Qt::NoModifier, pos);
    }

    QStandardItemModel model;
    RowWidgets delegate;
    MyTreeView view;
};

} // namespace

class TestMyTreeView : public QObject
{
    Q_OBJECT

private slots:
    void hoverOpensTheRowWidgetUnderTheMouse()
    {
        Fixture f;
        f.move(f.rowPoint(1));
        QCOMPARE(f.openRows(), QList<int>{1});
        f.move(f.rowPoint(3));
        QCOMPARE(f.openRows(), QList<int>{3});
        QCOMPARE(f.view.previousIndex().row(), 3);

        // while conference participants are chosen, no row gets a widget
        f.view.closeActiveEditor();
        f.view.setConferenceMode(true);
        f.move(f.rowPoint(2));
        QCOMPARE(f.openRows(), QList<int>{});

        // nor while the owner rebuilds the model
        f.view.setConferenceMode(false);
        f.view.setModelChanging(true);
        f.move(f.rowPoint(4));
        QCOMPARE(f.openRows(), QList<int>{});
        f.view.setModelChanging(false);
        f.move(f.rowPoint(4));
        QCOMPARE(f.openRows(), QList<int>{4});
    }

    void rightPresses_data()
    {
        QTest::addColumn<QList<int>>("rows"); // -1: below the rows
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("doubles");
        QTest::addColumn<int>("widgetRow"); // the row that has its widget after the presses; -1 none
        QTest::newRow("twice on one row") << QList<int>{2, 2} << 1 << 1 << 2;
        QTest::newRow("on two rows") << QList<int>{1, 3} << 2 << 0 << 3;
        QTest::newRow("below the rows") << QList<int>{-1} << 1 << 0 << -1;
    }

    // Presses of the right button open the row's widget and are reported; a second one on the
    // same row within the double-click interval is a double press.
    void rightPresses()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, presses);
        QFETCH(int, doubles);
        QFETCH(int, widgetRow);
        Fixture f;
        QSignalSpy pressed(&f.view, &MyTreeView::mousePressEvent_LMB);
        QSignalSpy doubled(&f.view, &MyTreeView::mouseDoubleClickEventLMB);
        for (int row : rows)
            f.press(row < 0 ? QPoint(50, 190) : f.rowPoint(row));
        QCOMPARE(pressed.count(), presses);
        QCOMPARE(doubled.count(), doubles);
        if (widgetRow >= 0) {
            QVERIFY(f.openRows().contains(widgetRow));
            QCOMPARE(f.view.previousIndex().row(), widgetRow);
        } else {
            QCOMPARE(f.openRows(), QList<int>{});
            QVERIFY(!f.view.previousIndex().isValid());
        }
        if (rows.last() < 0) {
            QCOMPARE(pressed.first().first().toPoint(), f.view.viewport()->mapToGlobal(QPoint(50, 190)));
        }
        // a handled press starts the three minutes after which the selection goes
        QVERIFY(f.view.selectionTimer()->isActive());
        QCOMPARE(f.view.selectionTimer()->interval(), MyTreeView::hideFocusMs);
    }

    void pressesAfterTheDoubleClickIntervalAreSingle()
    {
        Fixture f;
        QSignalSpy pressed(&f.view, &MyTreeView::mousePressEvent_LMB);
        QSignalSpy doubled(&f.view, &MyTreeView::mouseDoubleClickEventLMB);
        f.press(f.rowPoint(2));
        // the user's pace past the double click: the pending click's timer has run, however late
        // the event loop came to it
        QVERIFY(passTimersOf(QApplication::doubleClickInterval()));
        f.press(f.rowPoint(2));
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(doubled.count(), 0);
    }

    // The left button reaches the row widgets themselves; on the view it is only selection.
    void leftPressIsNotReported()
    {
        Fixture f;
        QSignalSpy pressed(&f.view, &MyTreeView::mousePressEvent_LMB);
        f.press(f.rowPoint(1), Qt::LeftButton);
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(f.view.currentIndex().row(), 1);
    }

    void pressDuringARebuildIsRefused()
    {
        Fixture f;
        QSignalSpy pressed(&f.view, &MyTreeView::mousePressEvent_LMB);
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        f.view.setModelChanging(true);
        f.press(f.rowPoint(1));
        QTRY_VERIFY(script.done());
        QCOMPARE(script.titles(), QStringList{"Syncronisation in progress"});
        QCOMPARE(script.texts(), QStringList{"The application was unable to comply.<br>Try again."});
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(f.openRows(), QList<int>{});
    }

    void keys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("timerRuns");
        QTest::addColumn<int>("currentRow");
        // the selection timer was started by a press on row 1 before each key; a letter searches
        // as typed
        QTest::newRow("letter") << Qt::Key_K << true << "k" << true << 1;
        QTest::newRow("digit") << Qt::Key_7 << true << "7" << true << 1;
        QTest::newRow("Return without selection") << Qt::Key_Return << false << "" << false << 1;
        QTest::newRow("Return with selection") << Qt::Key_Return << true << "" << true << 1;
        QTest::newRow("Down") << Qt::Key_Down << true << "" << true << 2;
        QTest::newRow("Escape") << Qt::Key_Escape << true << "" << true << 1;
    }

    // Typed characters go to the search line and leave the selection timer alone; other keys
    // stop it, and start it again unless Return finds nothing selected.
    void keys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(bool, selected);
        QFETCH(QString, search);
        QFETCH(bool, timerRuns);
        QFETCH(int, currentRow);
        Fixture f;
        f.press(f.rowPoint(1), Qt::LeftButton);
        QVERIFY(f.view.selectionTimer()->isActive());
        if (!selected)
            f.view.selectionModel()->clearSelection();
        connect(&f.view, &MyTreeView::getCurrentIndexFromDelegate, &f.view,
                [&f](QModelIndex *idx) { *idx = f.model.index(1, 0); }, Qt::DirectConnection);
        f.view.openPersistentEditor(f.model.index(1, 0));
        QSignalSpy searched(&f.view, &MyTreeView::searchForText);
        QTest::keyClick(&f.view, key);
        QCOMPARE(searched.count(), search.isEmpty() ? 0 : 1);
        if (!search.isEmpty())
            QCOMPARE(searched.first().first().toString(), search);
        QCOMPARE(f.view.selectionTimer()->isActive(), timerRuns);
        if (timerRuns)
            QCOMPARE(f.view.selectionTimer()->remainingTime() > MyTreeView::hideFocusMs - 5000, true);
        QCOMPARE(f.view.currentIndex().row(), currentRow);
        // Up and Down close the row widget the delegate names
        QCOMPARE(f.view.isPersistentEditorOpen(f.model.index(1, 0)), key != Qt::Key_Down);
    }

    // The keys that move the current row pass over the rows the owner names (headers, markers) in
    // their direction; at the list's end the nearest row to act on stays current, and a list of
    // such rows only has no current row. The first row chosen for a search is one to act on too.
    void keysPassOverRows_data()
    {
        QTest::addColumn<int>("from"); // -1: no current row
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("to");
        // rows 0, 3, 4 and 7 are passed over
        QTest::newRow("Down into the list") << -1 << Qt::Key_Down << 1;
        QTest::newRow("Down over two") << 2 << Qt::Key_Down << 5;
        QTest::newRow("Up over two") << 5 << Qt::Key_Up << 2;
        QTest::newRow("Up at the top") << 1 << Qt::Key_Up << 1;
        QTest::newRow("Down at the bottom") << 6 << Qt::Key_Down << 6;
        QTest::newRow("Home") << 5 << Qt::Key_Home << 1;
        QTest::newRow("End") << 1 << Qt::Key_End << 6;
    }
    void keysPassOverRows()
    {
        QFETCH(int, from);
        QFETCH(Qt::Key, key);
        QFETCH(int, to);
        Fixture f(8);
        const QList<int> passed = {0, 3, 4, 7};
        f.view.setPassedOver([&passed](const QModelIndex &index) { return passed.contains(index.row()); });
        f.view.setSelectionMode(QAbstractItemView::SingleSelection);
        f.view.setCurrentIndex(from >= 0 ? f.model.index(from, 0) : QModelIndex());
        QTest::keyClick(&f.view, key);
        QCOMPARE(f.view.currentIndex().row(), to);
        QVERIFY(f.view.selectionModel()->isSelected(f.view.currentIndex()));

        f.view.setCurrentIndex(QModelIndex());
        f.view.setFocusOnFirstElement();
        QCOMPARE(f.view.currentIndex().row(), 1);
    }

    // The view taking the keyboard makes no row current when there is none to act on.
    void nothingToActOn()
    {
        Fixture f(3);
        f.view.setPassedOver([](const QModelIndex &) { return true; });
        f.view.setCurrentIndex(QModelIndex());
        f.view.clearFocus();
        f.view.setFocus(Qt::TabFocusReason);
        QVERIFY(!f.view.currentIndex().isValid());
        QTest::keyClick(&f.view, Qt::Key_Down);
        QVERIFY(!f.view.currentIndex().isValid());
        f.view.setFocusOnFirstElement();
        QVERIFY(!f.view.currentIndex().isValid());
    }

    // The selection goes when the timer ends; during a rebuild it is tried every two seconds,
    // and a key after such a retry gives the full three minutes again.
    void selectionGoesWhenIdle()
    {
        Fixture f;
        QSignalSpy cleared(&f.view, &MyTreeView::myTreeViewSelectedCleared);
        f.press(f.rowPoint(2), Qt::LeftButton);
        QVERIFY(f.view.currentIndex().isValid());

        f.view.setModelChanging(true);
        f.view.onHideFocusTimerTimeout();
        QCOMPARE(cleared.count(), 0);
        QVERIFY(f.view.currentIndex().isValid());
        QVERIFY(f.view.selectionTimer()->isActive());
        QCOMPARE(f.view.selectionTimer()->interval(), MyTreeView::hideFocusRetryMs);

        f.view.setModelChanging(false);
        f.view.onHideFocusTimerTimeout();
        QCOMPARE(cleared.count(), 1);
        QVERIFY(!f.view.currentIndex().isValid());
        QVERIFY(f.view.selectionModel()->selectedIndexes().isEmpty());
        QVERIFY(!f.view.selectionTimer()->isActive());

        f.view.setCurrentIndex(f.model.index(0, 0));
        QTest::keyClick(&f.view, Qt::Key_Down);
        QCOMPARE(f.view.selectionTimer()->interval(), MyTreeView::hideFocusMs);
    }

    // After a rebuild the row under the mouse gets its widget back.
    void rebuildBringsBackTheRowWidget()
    {
        Fixture f;
        const QPoint inside = f.rowPoint(1);
        QCursor::setPos(f.view.viewport()->mapToGlobal(inside));
        f.move(inside);
        QCOMPARE(f.openRows(), QList<int>{1});
        f.view.setModelChanging(true);
        f.model.clear();
        for (int i = 0; i < 3; ++i)
            f.model.appendRow(new QStandardItem(QStringLiteral("new %1").arg(i)));
        f.view.setModelChanging(false);
        QCOMPARE(f.openRows(), QList<int>{});
        f.view.modelRefreshed();
        QCOMPARE(f.openRows(), QList<int>{1});
    }

    // The scroll bar's coming and going is reported once per change.
    void scrollBarReportedOncePerChange()
    {
        Fixture f(30);
        f.view.resize(200, 800);
        QVERIFY(passPostedEvents());
        QVERIFY(!f.view.verticalScrollBar()->isVisible());
        QSignalSpy reported(&f.view, &MyTreeView::scrollBarIsVisible);
        f.view.resize(200, 150);
        QTRY_VERIFY(f.view.verticalScrollBar()->isVisible());
        QTRY_COMPARE(reported.count(), 1);
        f.view.resize(210, 140);
        // the view's layout after the resize has run
        QVERIFY(passPostedEvents());
        QCOMPARE(reported.count(), 1);
        // rows going away hide it: reported too
        f.model.removeRows(3, 27);
        QTRY_VERIFY(!f.view.verticalScrollBar()->isVisible());
        QTRY_COMPARE(reported.count(), 2);
        QCOMPARE(f.view.verticalScrollBar()->sizeHint(), QSize(12, 52));
    }

    // the timing the book's and Recents' rows share: a single click counts once its interval has
    // passed without a second press; a second press (or a double click) takes it back
    void clickTimersTellSingleFromDoubleClicks_data()
    {
        QTest::addColumn<bool>("secondPress");
        QTest::addColumn<int>("singleClicks");
        QTest::newRow("single click") << false << 1;
        QTest::newRow("double click") << true << 0;
    }

    void clickTimersTellSingleFromDoubleClicks()
    {
        QFETCH(bool, secondPress);
        QFETCH(int, singleClicks);
        ClickTimers clicks(100);
        int single = 0;
        int cooldownsOver = 0;
        clicks.onSingleClick([&single] { ++single; });
        clicks.onCooldownOver([&cooldownsOver] { ++cooldownsOver; });
        clicks.touch();
        clicks.startClick();
        QVERIFY(clicks.isClickPending());
        if (secondPress) {
            clicks.cancelClick();
            QVERIFY(!clicks.isClickPending());
        }
        // the cool-down started after the press ends after the pending click would have
        clicks.startCooldown();
        QVERIFY(clicks.isCoolingDown());
        QTRY_COMPARE_WITH_TIMEOUT(cooldownsOver, 1, 10000);
        QCOMPARE(single, singleClicks);
        QVERIFY(!clicks.isClickPending());
        // a touched row is deciding while its wait for a left-alone click runs; left alone, that
        // wait ends by itself, and stopping everything ends it at once
        clicks.touch();
        QVERIFY(clicks.isDeciding());
        QTRY_VERIFY_WITH_TIMEOUT(!clicks.isDeciding(), 10000);
        clicks.touch();
        clicks.stopAll();
        QVERIFY(!clicks.isDeciding());
    }
};

QTEST_MAIN(TestMyTreeView)
#include "tst_mytreeview.moc"
