#include "pushbuttonowntooltip.h"

#include <QEnterEvent>
#include <QToolTip>

PushButtonOwnToolTip::PushButtonOwnToolTip(QWidget *parent)
    : QPushButton(parent)
{
    // the leave of the mouse arrives as a hover event only with hover tracking on
    setAttribute(Qt::WA_Hover);
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &PushButtonOwnToolTip::timerTooltipTimeout);
}

void PushButtonOwnToolTip::timerTooltipTimeout()
{
    if (!m_toolTipText.isEmpty())
        QToolTip::showText(m_enterPosition, m_toolTipText, this, QRect(), toolTipDuration());
}

bool PushButtonOwnToolTip::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Enter:
        m_timer.stop();
        m_enterPosition = static_cast<QEnterEvent *>(e)->globalPos();
        m_timer.start();
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_timer.stop();
        break;
    default:
        break;
    }
    return QPushButton::event(e);
}
