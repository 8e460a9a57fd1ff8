#include "widgetbehindbuttons.h"

#include <QPainter>
#include <QStackedWidget>

namespace {
const QColor kMarkColour(QStringLiteral("#FF4081"));
}

void WidgetBehindButtons::init(QStackedWidget* stack, bool* firstFlag, bool* secondFlag)
{
    m_stack = stack;
    if (firstFlag)
        m_firstFlag = firstFlag;
    if (secondFlag)
        m_secondFlag = secondFlag;
    m_buttons = 2;
}

void WidgetBehindButtons::setCcTabVisible(bool visible)
{
    m_threeButtons = visible;
    m_buttons = visible ? 3 : 2;
}

QRect WidgetBehindButtons::barRect(int page, int w, int h, bool threeButtons)
{
    // the first button of the row shows page 1, the second page 0, the third page 2
    int first = 0, last = -1;
    if (threeButtons) {
        switch (page) {
        case 1:
            first = 1;
            last = w - 2 * (w / 3) - 2;
            break;
        case 0:
            first = w / 3 + 2;
            last = w - w / 3 - 2;
            break;
        case 2:
            first = 2 * (w / 3) + 2;
            last = w;
            break;
        default:
            return QRect();
        }
    } else if (page <= 0) {
        first = w / 2 + 2;
        last = w;
    } else {
        first = 1;
        last = w - w / 2 - 2;
    }
    return QRect(QPoint(first, h - 3), QPoint(last, h + 1));
}

void WidgetBehindButtons::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen = p.pen();
    pen.setColor(kMarkColour);
    pen.setWidth(1);
    p.setPen(pen);
    p.setBrush(QBrush(kMarkColour, Qt::SolidPattern));

    const int w = width(), h = height();
    const int segment = w / m_buttons;
    if (m_stack) {
        const QRect bar = barRect(m_stack->currentIndex(), w, h, m_threeButtons);
        if (!bar.isEmpty())
            p.fillRect(bar, p.brush());
    }
    if (m_firstFlag && *m_firstFlag)
        p.drawEllipse(QRect(segment - 12, h - 21, 7, 7));
    if (m_threeButtons && m_secondFlag && *m_secondFlag)
        p.drawEllipse(QRect(3 * segment - 12, h - 21, 7, 7));
}
