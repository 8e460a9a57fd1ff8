#include "myfastlistview.h"

#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

MyFastListView::MyFastListView(QWidget *parent, QAbstractItemDelegate *delegate) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // editors are opened by hovering only
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setItemDelegateForColumn(0, delegate);
    setAttribute(Qt::WA_MouseTracking);
    viewport()->setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(10);
    setFrameStyle(0);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);

    connect(this, &MyFastListView::updateSignal, this, &MyFastListView::updateSocket, Qt::QueuedConnection);
    // a row whose bubble changed its size by itself (a picture decoded): measured again
    connect(delegate, &QAbstractItemDelegate::sizeHintChanged, this, [this](const QModelIndex &index) {
        if (!index.isValid() || index.model() != model())
            return;
        resizeRowToContents(index.row());
        // the bubble under the mouse shows the row's text as it was when it opened
        if (QWidget *editor = indexWidget(index))
            itemDelegateForColumn(0)->setEditorData(editor, index);
        viewport()->update();
        requestUpdate();
    });
    // Opening a bubble's editor costs more than a step of the wheel: while the wheel turns only a
    // move of the mouse opens one, and the row under a still mouse gets its editor once the
    // wheel has rested a moment.
    m_wheelRest.setSingleShot(true);
    m_wheelRest.setInterval(150);
    connect(&m_wheelRest, &QTimer::timeout, this, &MyFastListView::nudgeCursor);
    // Laying out a bubble's text is the most of what a row costs when it first comes into view:
    // the rows the view moves towards are laid out beforehand, between the steps of the wheel or
    // the bar, in slices short enough not to hold the next step back.
    m_ahead.setSingleShot(true);
    m_ahead.setInterval(0);
    connect(&m_ahead, &QTimer::timeout, this, &MyFastListView::layOutAhead);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &MyFastListView::onActionTriggered);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, &MyFastListView::onValueChanged);
    connect(verticalScrollBar(), &QAbstractSlider::rangeChanged, this, &MyFastListView::onRangeChanged);
}

MyFastListView::~MyFastListView()
{
    // the table's own teardown moves the bar after this view's members are gone
    verticalScrollBar()->disconnect(this);
}

void MyFastListView::onSetLockEditors(bool lock)
{
    m_locked = lock;
}

void MyFastListView::closeAllEditors(const QModelIndex &except)
{
    if (m_locked && !except.isValid())
        return;
    if (!model()) {
        qDebug() << "MyFastListView::closeAllEditors"
                 << " model null - ratuje sytuacje ";
        return;
    }
    // Editors are opened only by hovering (mouseMoveEvent), so the rows that may hold one are
    // known: no need to visit every row of a long conversation on each scroll step.
    for (auto it = m_openEditors.begin(); it != m_openEditors.end();) {
        if (except.isValid() && it->isValid() && it->row() == except.row()) {
            ++it;
            continue;
        }
        if (it->isValid())
            closePersistentEditor(*it);
        it = m_openEditors.erase(it);
    }
}

void MyFastListView::requestUpdate()
{
    emit updateSignal();
}

void MyFastListView::resizeVisibleRowsToContents()
{
    if (!model() || model()->rowCount() == 0)
        return;
    // measured at the width the rows have now, also while the view waits behind another tab
    const QRect area = viewport()->rect();
    // The column of rows just put in has the header's default width until the header stretches
    // it over the view, a moment later: rows measured before would all be measured again.
    if (model()->columnCount() == 1 && horizontalHeader()->stretchLastSection() && columnWidth(0) != area.width())
        setColumnWidth(0, area.width());
    const int last = model()->rowCount() - 1;
    int top = rowAt(area.top());
    int bottom = rowAt(area.top() + area.height() - 1);
    if (top < 0) {
        // The view looks past the end of rows that have just become shorter (its range is
        // brought up to date after this): the last rows are the ones it will show. Only as many
        // of them as fill the view are measured, not every row above.
        int filled = 0;
        for (int row = last; row >= 0 && filled < area.height(); --row) {
            resizeRowToContents(row);
            filled += rowHeight(row);
        }
        return;
    }
    if (bottom < 0)
        bottom = last; // the rows end inside the view
    for (int row = bottom; row >= top; --row)
        resizeRowToContents(row);
}

void MyFastListView::measureAndFollow()
{
    // Measuring the rows in view changes what is in view, and where the bottom is: the scroll
    // range is brought up to date at once (the table would do it only on its next timer) and the
    // rows that came into view are measured in turn, until nothing moves.
    for (int pass = 0; pass < 8; ++pass) {
        const int length = verticalHeader()->length();
        const int value = verticalScrollBar()->value();
        resizeVisibleRowsToContents();
        updateGeometries();
        if (m_onBottom)
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        if (verticalHeader()->length() == length && verticalScrollBar()->value() == value)
            break;
    }
}

void MyFastListView::scrollToNewest()
{
    m_onBottom = true;
    measureAndFollow();
}

void MyFastListView::keepRowAt(int row, int y)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    int filled = 0;
    for (int r = row - 1; r >= 0 && filled < y; --r) {
        if (isRowHidden(r))
            continue;
        resizeRowToContents(r);
        filled += rowHeight(r);
    }
    updateGeometries();
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(row) - y);
}

void MyFastListView::updateSocket()
{
    // a second run can only start from inside the first (events processed while an editor
    // closes); it has nothing to add
    if (!m_mutex.tryLock())
        return;
    m_updating = true;
    closeAllEditors(QModelIndex());
    measureAndFollow();
    m_updating = false;
    nudgeCursor();
    if (!m_onBottom) {
        // passes through onValueChanged at the current position
        const int value = verticalScrollBar()->value();
        verticalScrollBar()->setValue(value + 1);
        verticalScrollBar()->setValue(value);
    }
    viewport()->update();
    m_mutex.unlock();
}

void MyFastListView::onActionTriggered(int action)
{
    if (action == QAbstractSlider::SliderMove)
        closeAllEditors(QModelIndex());
}

void MyFastListView::onValueChanged(int value)
{
    const bool wasOnBottom = m_onBottom;
    m_onBottom = value >= verticalScrollBar()->maximum();
    emit scrollOnBottom(m_onBottom, wasOnBottom);
    closeAllEditors(QModelIndex());
    if (!m_updating) {
        // the rows scrolled into view get their heights; a row that grows moves the range
        m_updating = true;
        resizeVisibleRowsToContents();
        updateGeometries();
        m_updating = false;
    }
    nudgeCursor();
    // twice as many rows as are in view, beyond the view in the direction of the move; the rows
    // laid out for the step before are not measured again
    const int step = value < m_lastValue ? -1 : 1;
    m_lastValue = value;
    const QRect area = viewport()->rect();
    const int top = rowAt(area.top());
    const int bottom = rowAt(area.bottom());
    // (the headers take a new model before the view does)
    if (top < 0 || bottom < 0 || !model())
        return;
    const int edge = step < 0 ? top : bottom;
    const int rows = model()->rowCount();
    m_aheadEnd = qBound(-1, edge + step * 2 * (bottom - top + 1), rows);
    const bool goingOn = step == m_aheadStep && (m_aheadRow - edge) * step > 0;
    if (!goingOn)
        m_aheadRow = edge + step;
    m_aheadStep = step;
    if ((m_aheadEnd - m_aheadRow) * step > 0)
        m_ahead.start();
}

void MyFastListView::layOutAhead()
{
    if (!model())
        return;
    // a slice of a few milliseconds: the layouts are kept (BubbleDocument), so measuring and
    // painting the rows when they come into view find them ready
    QElapsedTimer slice;
    slice.start();
    const int rows = model()->rowCount();
    while ((m_aheadEnd - m_aheadRow) * m_aheadStep > 0 && m_aheadRow >= 0 && m_aheadRow < rows) {
        if (slice.elapsed() >= 4) {
            m_ahead.start();
            return;
        }
        if (!isRowHidden(m_aheadRow))
            sizeHintForRow(m_aheadRow);
        m_aheadRow += m_aheadStep;
    }
}

void MyFastListView::onRangeChanged(int minimum, int maximum)
{
    Q_UNUSED(minimum)
    if (m_onBottom)
        verticalScrollBar()->setValue(maximum);
}

void MyFastListView::nudgeCursor()
{
    // the row that moved under a still mouse gets its editor with the next mouse move
    if (verticalScrollBar()->isSliderDown() || m_wheelRest.isActive())
        return;
    const QPoint at = QCursor::pos();
    if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(at))
        return;
    QCursor::setPos(at.x(), at.y() + (m_nudgeUp ? 1 : -1));
    m_nudgeUp = !m_nudgeUp;
}

void MyFastListView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_updating)
        return;
    const QModelIndex index = indexAt(event->pos());
    // moving within the row whose editor is open keeps that editor (and its selection)
    if (index.isValid() && !(index == m_hoveredIndex && isPersistentEditorOpen(index))) {
        closeAllEditors(QModelIndex());
        openPersistentEditor(index);
        m_openEditors.append(QPersistentModelIndex(index));
        m_hoveredIndex = index;
    }
    QAbstractItemView::mouseMoveEvent(event);
}

void MyFastListView::leaveEvent(QEvent *event)
{
    if (!m_locked) {
        if (m_hoveredIndex.isValid())
            closePersistentEditor(m_hoveredIndex);
        m_hoveredIndex = QPersistentModelIndex();
        updateGeometry();
    }
    QTableView::leaveEvent(event);
}

void MyFastListView::wheelEvent(QWheelEvent *event)
{
    m_locked = false;
    closeAllEditors(QModelIndex());
    m_wheelRest.start();
    const QPoint angle = event->angleDelta();
    const bool vertical = angle.y() != 0 || angle.x() == 0;
    const int delta = vertical ? angle.y() : angle.x();
    // whole notches, rounded away from zero: a touchpad's small delta still moves one notch
    const int steps = delta > 0 ? (delta + 119) / 120 : (delta - 119) / 120;
    QScrollBar *bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    bar->setValue(bar->value() - steps * 30);
    event->accept();
}

void MyFastListView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // rows that came while it was hidden were measured at another width, or not at all
    emit updateSignal();
}

void MyFastListView::resizeEvent(QResizeEvent *event)
{
    m_locked = false;
    if (model())
        emit model()->layoutChanged();
    emit updateSignal();
    QTableView::resizeEvent(event);
}

void MyFastListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    nudgeCursor();
}
