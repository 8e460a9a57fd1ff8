#include "wrappedtextfit.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace WrappedTextFit {

int missingHeight(QWidget *window)
{
    // the widths the labels get come from the layouts, outer ones first
    if (window->layout())
        window->layout()->activate();
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->layout() && w->isVisibleTo(window))
            w->layout()->activate();
    int missing = 0;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->wordWrap() || label->text().isEmpty() || !label->isVisibleTo(window))
            continue;
        missing += qMax(0, label->heightForWidth(label->width()) - label->height());
    }
    return missing;
}

void grow(QWidget *window)
{
    const int missing = missingHeight(window);
    if (missing <= 0)
        return;
    // the lines a text needs at its width are what the layout may not take from it: a list
    // beside it that grows with the window would otherwise take the height meant for the text
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->wordWrap() && !label->text().isEmpty() && label->isVisibleTo(window))
            label->setMinimumHeight(qMax(label->minimumHeight(), label->heightForWidth(label->width())));
    }
    const int height = window->height() + missing;
    if (window->minimumHeight() == window->maximumHeight())
        window->setFixedHeight(height);
    else
        window->resize(window->width(), height);
}

} // namespace WrappedTextFit
