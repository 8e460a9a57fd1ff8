#include "wrappedtextfit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace WrappedTextFit {

namespace {

// the widths the labels get come from the layouts, outer ones first
void activateLayouts(QWidget *window)
{
    if (window->layout())
        window->layout()->activate();
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->layout() && w->isVisibleTo(window))
            w->layout()->activate();
}

} // namespace

void grow(QWidget *window)
{
    if (!window->layout())
        return;
    activateLayouts(window);
    // a layout squeezed into the window's height takes the lines from a text first, or pushes it
    // past the part that holds it (a tab's page): its lines are its minimum
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->wordWrap() || label->text().isEmpty() || !label->isVisibleTo(window))
            continue;
        const int need = label->heightForWidth(label->width());
        if (need > label->minimumHeight())
            label->setMinimumHeight(need);
    }
    // each level of nested layouts learns of a minimum that grew in a request of its own: through
    // all of them before the window's layout is asked
    for (int level = 0; level < 6; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    activateLayouts(window);
    const int needed = window->layout()->totalMinimumSize().height();
    if (needed <= window->height())
        return;
    if (window->minimumHeight() == window->maximumHeight())
        window->setFixedHeight(needed);
    else
        window->resize(window->width(), needed);
}

} // namespace WrappedTextFit
