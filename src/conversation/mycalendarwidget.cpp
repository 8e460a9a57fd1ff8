/*
 * Marks the days that have a row in m_rows and reports that row for a date. paintCell colours the
 * days, and updateCursor later reads that colour back from the screen image to choose the cursor,
 * so the two must agree. The event filter watches both the calendar and its inner day table, and
 * it starts or stops the timer that hides the calendar.
 */
#include "mycalendarwidget.h"

#include <QEvent>
#include <QHeaderView>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace {
// updateCursor compares a painted pixel with exactly this colour, so the other fill must stay
// different.
const QColor kDayWithRows(199, 220, 255);
const QColor kOtherDay(237, 237, 237);
// the number of a day without rows: faded, yet readable on its grey cell
const QColor kOtherDayText(128, 128, 128);
} // namespace

MyCalendarWidget::MyCalendarWidget(QWidget *parent) : QCalendarWidget(parent)
{
    m_table = findChild<QTableView *>();
    m_hideTimer.setInterval(100);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    setAttribute(Qt::WA_Hover);
    installEventFilter(this);
    // the days' table takes the mouse moves over the days before the calendar would see them
    if (m_table) {
        // Without tracking, the table would report moves only while a button is held.
        m_table->viewport()->setMouseTracking(true);
        m_table->viewport()->installEventFilter(this);
    }
}

void MyCalendarWidget::addDateRow(const QDate &date, int row)
{
    m_rows.insert(date, row);
    updateCells();
}

int MyCalendarWidget::rowForDate(const QDate &date) const
{
    return m_rows.value(date, 0);
}

// Days of the neighbouring months are left blank. The base method is not called, so its own
// drawing of a day, such as the selection, does not appear.
void MyCalendarWidget::paintCell(QPainter *painter, const QRect &rect, const QDate &date) const
{
    if (date.month() != monthShown() || date.year() != yearShown())
        return;
    const bool withRows = m_rows.contains(date);
    const QColor fill = withRows ? kDayWithRows : kOtherDay;
    painter->save();
    painter->setBrush(fill);
    // The outline has the fill's colour, so the cell is one even area apart from its number.
    painter->setPen(fill);
    painter->drawRect(rect.adjusted(2, 2, -2, -2));
    painter->setPen(withRows ? QColor(Qt::black) : kOtherDayText);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

bool MyCalendarWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool onDays = m_table && watched == m_table->viewport();
    if (onDays && (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)) {
        m_hideTimer.stop();
        const QPoint at = event->type() == QEvent::MouseMove ? static_cast<QMouseEvent *>(event)->pos()
                                                              : static_cast<QHoverEvent *>(event)->pos();
        updateCursor(at);
    } else if (watched == this && event->type() == QEvent::HoverMove) {
        m_hideTimer.stop();
    } else if (watched == this && event->type() == QEvent::Leave) {
        // start(10) replaces the 100 ms set in the constructor. A move over the calendar within
        // that time stops the timer and keeps it open.
        m_hideTimer.start(10);
    }
    // Events are only observed here; the base class still handles them.
    return QCalendarWidget::eventFilter(watched, event);
}

// Needs m_table, which eventFilter has checked before calling.
void MyCalendarWidget::updateCursor(const QPoint &viewportPos)
{
    // The colour of the cell under the mouse tells a day with rows: the cell's own painting
    // decides, inside the 2-pixel border that it leaves.
    bool dayWithRows = false;
    const QRect cell = m_table->visualRect(m_table->indexAt(viewportPos));
    if (cell.isValid()) {
        // Five pixels in from the corner lies within the fill and away from the centred number.
        // grab() expects the calendar's coordinates, hence the mapping from the viewport.
        const QPoint probe = m_table->viewport()->mapTo(this, cell.topLeft() + QPoint(5, 5));
        const QImage pixel = grab(QRect(probe, QSize(1, 1))).toImage();
        dayWithRows = !pixel.isNull() && QColor(pixel.pixel(0, 0)) == kDayWithRows;
    }
    // The cursor is set only when the state changes, not on every mouse move.
    if (dayWithRows && !m_handCursor) {
        setCursor(Qt::PointingHandCursor);
        m_handCursor = true;
    } else if (!dayWithRows && m_handCursor) {
        setCursor(Qt::ArrowCursor);
        m_handCursor = false;
    }
}
