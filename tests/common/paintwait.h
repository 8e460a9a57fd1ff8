#pragma once
// A picture of a window taken once it has painted what it stands as, not after a guessed time.

#include "tiedprocess.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QDebug>

namespace PaintWait {

// Waits until the window, shown, has painted once more after everything posted to it so far (its
// layout, the updates its last changes asked for): a picture taken then shows it as it stands.
// A busy machine may hold the paint long; a paint that never comes fails at the suite's limit of
// one event.
inline bool paintedAgain(QWidget *window, int timeoutMs = TiedProcess::kEventLimitMs)
{
    QWidget *top = window->window();
    if (!NtTry::exposed(top, timeoutMs))
        return false;
    // The paint of any widget inside the window counts: a window whose children cover it wholly
    // with their own backgrounds gets no paint of its own.
    struct PaintWatch : QObject
    {
        QWidget *top = nullptr;
        bool painted = false;
        int updateRequests = 0, otherPaints = 0, exposes = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType()) {
                auto *widget = static_cast<QWidget *>(watched);
                const bool ours = widget == top || top->isAncestorOf(widget);
                painted = painted || ours;
                otherPaints += ours ? 0 : 1;
            } else if (event->type() == QEvent::UpdateRequest && watched == top) {
                ++updateRequests;
            } else if (event->type() == QEvent::Expose) {
                ++exposes;
            }
            return false;
        }
    } watch;
    watch.top = top;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::instance()->installEventFilter(&watch);
    // Every shown widget of the window asks for a paint, not the window alone: the window's own
    // update paints nothing where opaque children cover it (Qt takes what they cover off its
    // dirty region), and a window they cover wholly would then wait in vain once the paints its
    // last changes asked for had come before the watch.
    top->update();
    for (QWidget *inside : top->findChildren<QWidget *>()) {
        if (inside->window() == top)
            inside->update();
    }
    const bool painted = QTest::qWaitFor([&watch] { return watch.painted; }, timeoutMs);
    QCoreApplication::instance()->removeEventFilter(&watch);
    if (!painted) {
        QWindow *handle = top->windowHandle();
        qWarning().nospace() << "PaintWait: " << top << " did not paint: visible " << top->isVisible()
                             << ", mapped " << top->testAttribute(Qt::WA_Mapped) << ", exposed "
                             << (handle && handle->isExposed()) << ", minimised " << top->isMinimized()
                             << ", updates " << top->updatesEnabled() << ", geometry " << top->geometry()
                             << ", update requests " << watch.updateRequests << ", other paints "
                             << watch.otherPaints << ", exposes " << watch.exposes;
    }
    return painted;
}

} // namespace PaintWait
