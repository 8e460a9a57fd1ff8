/*
 * Emits RMBclicked for right presses seen by an event filter on the button, which owns this object
 * and deletes it.
 */
#include "crightclickenabler.h"

#include <QAbstractButton>
#include <QMouseEvent>

CRightClickEnabler::CRightClickEnabler(QAbstractButton *button) : QObject(button)
{
    button->installEventFilter(this);
}

bool CRightClickEnabler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        emit RMBclicked();
    return QObject::eventFilter(watched, event);
}
