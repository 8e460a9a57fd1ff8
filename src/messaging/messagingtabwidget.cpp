/*
 * Puts its own tab bar in place, announces mouse presses before the normal handling, and draws the
 * styled background beneath the tabs.
 */
#include "messagingtabwidget.h"

#include "chatterlytabbar.h"

#include <QPainter>
#include <QStyleOption>

MessagingTabWidget::MessagingTabWidget(QWidget *parent) : QTabWidget(parent), bar(new ChatterlyTabBar(this))
{
    setTabBar(bar);
}

void MessagingTabWidget::mousePressEvent(QMouseEvent *event)
{
    emit mouseClicked();
    QTabWidget::mousePressEvent(event);
}

void MessagingTabWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // The painter must end before the base class opens its own on the same widget.
    painter.end();
    QTabWidget::paintEvent(event);
}
