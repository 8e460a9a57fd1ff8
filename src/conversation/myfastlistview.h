#pragma once
// The scrolling list of one conversation: one column of rows of different heights, scrolled pixel
// by pixel. Only the rows in view are measured; a view at the bottom stays there while rows
// arrive; exactly one editor (the bubble under the mouse) is open in normal use.

#include <QMutex>
#include <QPersistentModelIndex>
#include <QTableView>
#include <QTimer>

class QAbstractItemDelegate;

class MyFastListView : public QTableView
{
    Q_OBJECT
public:
    MyFastListView(QWidget *parent, QAbstractItemDelegate *delegate);
    ~MyFastListView() override;

    void closeAllEditors(const QModelIndex &except);
    // re-layout of the rows in view once the event loop is free
    void requestUpdate();
    void resizeVisibleRowsToContents();
    // to the newest row, measured, and following the rows that come after it
    void scrollToNewest();
    // Rows came or went above or around row: the view is moved so that row's top stands y pixels
    // below the view's top. The rows that then come into view above it are measured first (once
    // measured later they would push it down), and the scroll range follows the rows at once (a
    // value beyond the old range would stop at its end).
    void keepRowAt(int row, int y);

    bool isOnBottom() const { return m_onBottom; }
    bool isLocked() const { return m_locked; }
    QModelIndex hoveredIndex() const { return m_hoveredIndex; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void scrollOnBottom(bool onBottom, bool wasOnBottomBefore);
    void updateSignal();

public slots:
    void onSetLockEditors(bool lock);
    void updateSocket();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onActionTriggered(int action);
    void onValueChanged(int value);
    void onRangeChanged(int minimum, int maximum);
    void nudgeCursor();
    // the bubbles of the rows the view moves towards laid out while the event loop is free, a
    // slice at a time
    void layOutAhead();
    // the rows in view measured, and the view kept at the bottom when it was there
    void measureAndFollow();

    bool m_onBottom = true;
    QPersistentModelIndex m_hoveredIndex;
    bool m_locked = false;
    bool m_updating = false;
    bool m_nudgeUp = false;
    QMutex m_mutex;
    // runs while the wheel turns: the row under a still mouse gets its editor once it rests
    QTimer m_wheelRest;
    // the rows beyond the view in the direction it last moved: the next one to lay out, the step
    // (1 down, -1 up) and the row where laying out ahead stops
    QTimer m_ahead;
    int m_aheadRow = -1;
    int m_aheadStep = 1;
    int m_aheadEnd = -1;
    int m_lastValue = 0;
    // rows whose editor this view opened and has not closed yet
    QList<QPersistentModelIndex> m_openEditors;
};
