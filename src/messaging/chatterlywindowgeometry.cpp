/*
 * Each changed() restarts a timer whose timeout runs store(), so a drag ends in one write and not
 * in hundreds. store() passes over a maximized, full-screen or minimized window, which leaves the
 * last normal geometry in the settings. restore() applies that geometry, corrects a place that is
 * off the screens or partly outside, and stores the correction at once.
 */
#include "chatterlywindowgeometry.h"

#include "chatterlysettings.h"
#include "windowplacement.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>

ChatterlyWindowGeometry::ChatterlyWindowGeometry(QWidget *window, ChatterlySettings *settings, int delayMs,
                                                 std::function<int()> infoPanelWidth)
    : QObject(window), window(window), settings(settings), infoPanelWidth(std::move(infoPanelWidth)),
      timer(new QTimer(this))
{
    timer->setInterval(delayMs);
    timer->setTimerType(Qt::VeryCoarseTimer);
    connect(timer, &QTimer::timeout, this, &ChatterlyWindowGeometry::store);
}

void ChatterlyWindowGeometry::changed()
{
    timer->stop();
    timer->start();
}

void ChatterlyWindowGeometry::stop()
{
    timer->stop();
}

void ChatterlyWindowGeometry::store()
{
    // The timer is not single-shot, so this stop is what keeps it from firing again after each
    // interval.
    timer->stop();
    if (window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    // the place in the screen's own pixels: a change of the scale factor never moves the window
    const QPoint place = WindowPlacement::toStored(window->frameGeometry().topLeft());
    // With a window 900 wide and a panel of 250, 650 is stored; otherwise the panel's width would
    // be added to the window after a restart.
    settings->setChatterlyWindowGeometryToDB(
        QRect(place.x(), place.y(), window->width() - infoPanelWidth(), window->height()));
}

void ChatterlyWindowGeometry::restore()
{
    const QRect stored = settings->getChatterlyWindowGeometryFromDB();
    // Nothing usable is stored yet, so the present place becomes the first record and the window
    // stays put.
    if (stored.isEmpty()) {
        const QRect frame = window->frameGeometry();
        settings->setChatterlyWindowGeometryToDB(QRect(WindowPlacement::toStored(frame.topLeft()), frame.size()));
        return;
    }
    const QPoint place = WindowPlacement::fromStored(stored.topLeft());
    window->resize(stored.width(), stored.height());
    window->move(place);
    if (WindowPlacement::screenAreaOf(window->frameGeometry()).isEmpty()) {
        // on no screen: near the top right of the screen under the mouse, else of the first one
        const QRect area = WindowPlacement::availableAreaAt(QCursor::pos());
        window->move(area.right() - window->width() - 300, area.top() + 100);
        WindowPlacement::keepInside(window);
        store();
    } else if (!WindowPlacement::isWhollyInside(window->frameGeometry())) {
        WindowPlacement::keepInside(window);
        store();
    }
    if (window->isVisible())
        window->activateWindow();
}
