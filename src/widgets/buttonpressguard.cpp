#include "buttonpressguard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

ButtonPressGuard::ButtonPressGuard(QObject *parent)
    : QObject(parent)
{
}

void ButtonPressGuard::install()
{
    static QPointer<ButtonPressGuard> one;
    if (one || !qApp)
        return;
    one = new ButtonPressGuard(qApp);
    qApp->installEventFilter(one);
}

bool ButtonPressGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove || !watched->isWidgetType())
        return false;
    // push and tool buttons only: a check box or radio button's release is its toggle
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (!(mouse->buttons() & Qt::LeftButton) || !button->isDown() || button->rect().contains(mouse->pos()))
        return false;
    // The held press left the button: it goes up here without telling released(), and the button,
    // no longer down, lets the press go without a click. Coming back onto the button presses it
    // again as Qt does.
    button->setDown(false);
    button->update();
    return true;
}
