/*
 * Paints the chosen-tab bar and the dots by dividing the strip's width into equal slots, one per
 * queue. It keeps only a pointer to the queue table and reads lostCount at each paint, so whoever
 * changes the table has to call update().
 */
#include "widgetbehindbuttonscc.h"

#include <QDebug>
#include <QPainter>

void WidgetBehindButtonsCc::setButtonsOnWidget(const QHash<int, tCcQueue> *queues, int count)
{
    m_queues = queues;
    m_count = count;
    qDebug() << "SET buttonsOnWidget" << count;
    update();
}

void WidgetBehindButtonsCc::setSelectedButton(int selected)
{
    m_selected = selected;
    update();
}

// For a strip of 300 by 30 with three tabs and the second chosen (selected 1), a slot is 100 wide
// and the bar runs from x 102 to 198, starting at y 25. Its lower edge lies below the strip and is
// clipped. No tabs give an empty rectangle.
QRect WidgetBehindButtonsCc::barRect(const QRect &strip, int count, int selected)
{
    if (count < 1)
        return QRect();
    const int slot = strip.width() / count;
    return QRect(strip.bottomLeft(), strip.bottomRight())
        .adjusted(slot * selected + 2, -4, -(slot * (count - selected - 1)) - 1, 4);
}

// Puts the dot near the right end of the tab's slot: with width 300, three tabs and key 1 it
// starts at x 188. A count of zero takes the full width as one slot, which avoids a division by
// zero.
QRect WidgetBehindButtonsCc::dotRect(int width, int count, int key)
{
    const int slot = count > 0 ? width / count : width;
    return QRect(slot * (key + 1) - 12, 5, 7, 7);
}

void WidgetBehindButtonsCc::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent(QStringLiteral("#FF4081"));
    painter.setPen(QPen(accent, 1));
    painter.setBrush(QBrush(accent, Qt::SolidPattern));
    if (m_count > 0)
        painter.drawRect(barRect(rect(), m_count, m_selected));
    if (!m_queues)
        return;
    for (auto it = m_queues->cbegin(); it != m_queues->cend(); ++it) {
        if (it->lostCount != 0)
            painter.drawEllipse(dotRect(width(), m_count, it.key()));
    }
}
