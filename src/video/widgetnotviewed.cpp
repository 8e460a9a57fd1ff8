/*
 * Hides the widget through a queued call, once the show event has been dealt with.
 */
#include "widgetnotviewed.h"

WidgetNotViewed::WidgetNotViewed(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("VIDbackWidget"));
}

void WidgetNotViewed::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}
