// The layout faults a person sees in any window, whatever the window: two shown widgets of one
// parent over each other, a widget sticking out of its parent where nothing scrolls, a text cut
// (wider or lower than its box without being elided), a control outside its window or the screen,
// content cut at the side or scrolled sideways, and a window larger than the screen's free room.
// One checker for every window and every state of it; tests sweep it over their windows.
#pragma once

#include "windowshots.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <functional>

namespace LayoutChecks {

inline QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// what the event loop still owes the layouts: every pending layout request and the timers of none
// time that move widgets, handled level by level
inline void settle()
{
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    // what the last turn of the loop brought (an answer that showed or hid a widget) asks for its
    // layout only now: laid out too, before anything is measured
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// What of a shown widget is drawn, in its parent's coordinates: a widget without shown children
// whole, unless it is a bare widget or frame that paints nothing (a spacer, a room kept free for
// what its parent paints); a widget with shown children where they are drawn, and whole where it
// paints a background of its own (unless only what stands on that background is asked for).
inline QList<QRect> drawnParts(const QWidget *w, bool withBackground = true)
{
    const auto *frame = qobject_cast<const QFrame *>(w);
    const bool plain = w->metaObject() == &QWidget::staticMetaObject ||
                       (w->metaObject() == &QFrame::staticMetaObject && frame->frameShape() == QFrame::NoFrame);
    const bool background = w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground);
    const bool bare = plain && !background && w->styleSheet().isEmpty();
    QList<QRect> parts;
    bool children = false;
    for (QObject *o : w->children()) {
        auto *c = qobject_cast<QWidget *>(o);
        if (!c || c->isWindow() || !c->isVisible() || c->geometry().isEmpty())
            continue;
        children = true;
        for (const QRect &r : drawnParts(c))
            parts << r.translated(w->pos()).intersected(w->geometry());
    }
    if (!children)
        return bare ? parts : QList<QRect>{w->geometry()};
    if (withBackground && !bare && background)
        parts = {w->geometry()};
    return parts;
}

// a widget its parent's layout does not place: the program lays it by hand where it is meant to be
inline bool placedByHand(const QWidget *w)
{
    const QLayout *layout = w->parentWidget() ? w->parentWidget()->layout() : nullptr;
    return !layout || layout->indexOf(const_cast<QWidget *>(w)) < 0;
}

// every two shown widgets of one parent beside each other where both draw, each inside its parent
// unless the parent is a scroll area's viewport (it scrolls there) or the widget is one of Qt's
// own parts (placed by Qt, not by the program's layouts), all the way down
inline QStringList overlapsAndOverhangs(QWidget *top)
{
    QStringList faults;
    // Two widgets lie over each other where both draw. A widget laid by hand over a sibling's
    // background (a pencil on a panel, beside the text painted there) is meant to be there: it
    // must only keep clear of what stands on that background. Where both are placed by hand, as
    // where both are placed by a layout, nothing of either may lie on the other.
    const auto drawnOver = [](const QWidget *a, const QWidget *b) {
        if (!a->geometry().intersects(b->geometry()))
            return false;
        const bool aByHand = placedByHand(a);
        const bool bByHand = placedByHand(b);
        const QList<QRect> bParts = drawnParts(b, !(aByHand && !bByHand));
        for (const QRect &pa : drawnParts(a, !(bByHand && !aByHand)))
            for (const QRect &pb : bParts)
                if (pa.intersects(pb))
                    return true;
        return false;
    };
    const std::function<void(QWidget *)> walk = [&faults, &walk, &drawnOver](QWidget *parent) {
        QList<QWidget *> shown;
        for (QObject *o : parent->children()) {
            auto *c = qobject_cast<QWidget *>(o);
            if (c && !c->isWindow() && c->isVisible() && !c->geometry().isEmpty())
                shown << c;
        }
        const bool scrolls = qobject_cast<QAbstractScrollArea *>(parent->parentWidget()) &&
                             static_cast<QAbstractScrollArea *>(parent->parentWidget())->viewport() == parent;
        for (int i = 0; i < shown.size(); ++i) {
            if (!scrolls && !shown[i]->objectName().startsWith(QLatin1String("qt_")) &&
                !parent->rect().contains(shown[i]->geometry()))
                faults << QStringLiteral("%1 sticks out of %2: %3 in %4")
                              .arg(shown[i]->objectName(), parent->objectName(), rectText(shown[i]->geometry()),
                                   rectText(parent->rect()));
            for (int j = i + 1; j < shown.size(); ++j)
                if (drawnOver(shown[i], shown[j]))
                    faults << QStringLiteral("%1 %2 over %3 %4 in %5")
                                  .arg(shown[i]->objectName(), rectText(shown[i]->geometry()), shown[j]->objectName(),
                                       rectText(shown[j]->geometry()), parent->objectName());
            walk(shown[i]);
        }
    };
    walk(top);
    return faults;
}

// The faults a person sees in a part of a window, whatever the part: two shown widgets of one
// parent over each other or one sticking out of its parent where nothing scrolls, a text cut, a
// control outside the window or the screen, a list that scrolls sideways (a strip built to scroll
// only sideways aside). Empty where none.
inline QStringList layoutFaults(QWidget *part)
{
    settle();
    QStringList faults = overlapsAndOverhangs(part);
    faults << WindowShots::clippedTexts(part);
    QWidget *window = part->window();
    const QRect inWindow = onScreen(window);
    const QRect screen = window->screen() ? window->screen()->geometry() : inWindow;
    for (QWidget *w : part->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus)
            continue;
        const QRect seen = w->visibleRegion().boundingRect();
        if (seen.isEmpty())
            continue;
        const QRect r(w->mapToGlobal(seen.topLeft()), seen.size());
        if (!inWindow.contains(r) || !screen.contains(r))
            faults << QStringLiteral("%1 %2 outside the window %3").arg(w->objectName(), rectText(r), rectText(inWindow));
    }
    // a button lower than its text and icon need shows them cut
    for (QAbstractButton *b : part->findChildren<QAbstractButton *>())
        if (b->isVisible() && !b->text().isEmpty() && b->height() < b->sizeHint().height())
            faults << QStringLiteral("%1 \"%2\" %3 high, needs %4")
                          .arg(b->objectName(), b->text())
                          .arg(b->height())
                          .arg(b->sizeHint().height());
    for (QAbstractScrollArea *area : part->findChildren<QAbstractScrollArea *>()) {
        // content wider than the sight that cannot be scrolled to is cut
        auto *scroll = qobject_cast<QScrollArea *>(area);
        if (area->isVisible() && scroll && scroll->widget() && scroll->widget()->width() > area->viewport()->width() &&
            !area->horizontalScrollBar()->isVisible())
            faults << QStringLiteral("%1 cut at the side: %2 wide in %3")
                          .arg(area->objectName())
                          .arg(scroll->widget()->width())
                          .arg(area->viewport()->width());
        // a strip that never scrolls up and down (a row of cards) is built to scroll sideways
        if (area->isVisible() && area->horizontalScrollBar()->isVisible() &&
            area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            faults << QStringLiteral("%1 (%2 in %3) scrolls sideways: %4 wide in %5")
                          .arg(area->objectName(), QLatin1String(area->metaObject()->className()),
                               area->parentWidget() ? area->parentWidget()->objectName() : QString())
                          .arg(area->horizontalScrollBar()->maximum() + area->viewport()->width())
                          .arg(area->viewport()->width());
    }
    return faults;
}

// The faults of a whole top-level window as it shows: those of its parts, and the window (with
// the frame the window manager gives it) inside the screen's free room. The window manager places
// a window after it shows, later on a busy machine: a window outside is given as long as any other
// event to come in. Empty where none.
inline QStringList windowFaults(QWidget *window)
{
    QStringList faults = layoutFaults(window);
    const auto inside = [window] {
        return window->screen() && window->screen()->availableGeometry().contains(window->frameGeometry());
    };
    if (!QTest::qWaitFor(inside, NtTry::limit(5000)))
        faults << QStringLiteral("the window %1 is not inside the screen's %2")
                      .arg(rectText(window->frameGeometry()),
                           window->screen() ? rectText(window->screen()->availableGeometry()) : QStringLiteral("none"));
    return faults;
}

} // namespace LayoutChecks
