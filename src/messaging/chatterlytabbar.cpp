/*
 * Sets the bar's look once, at construction, so the scroll buttons keep the colour MessagingLook
 * gave then.
 */
#include "chatterlytabbar.h"

#include "messaginglook.h"

ChatterlyTabBar::ChatterlyTabBar(QWidget *parent) : QTabBar(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    QFont bold = font();
    bold.setWeight(75);
    setFont(bold);
    setStyleSheet(QStringLiteral("QTabBar QToolButton{background-color:%1}").arg(MessagingLook::c(MessagingLook::colours().scroller)));
}
