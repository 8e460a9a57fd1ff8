#include "callwindowplace.h"

#include "chatterlysettings.h"
#include "windowplacement.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CallWindowPlace::save(QWidget *window, ChatterlySettings *settings)
{
    // the console's part moves with the console; only the free window has a place of its own
    if (!window->isWindow())
        return;
    if (!settings) {
        qDebug() << "CallWindowPlace::save"
                 << "ERROR. settings = null !! nie moge wczytac pozycji okna";
        return;
    }
    // the place in the screen's own pixels: a change of the scale factor never moves the window
    const QRect place = window->geometry();
    settings->setCallWidgetGeometryToDB(QRect(WindowPlacement::toStored(place.topLeft()), place.size()));
}

bool CallWindowPlace::restore(QWidget *window, ChatterlySettings *settings, const QWidget *anchor, bool showing)
{
    // the console's part has its place in the console's layout: a stored or screen place would
    // put it beside its column, where nothing of it shows until the layout happens to run again
    if (!window->isWindow())
        return true;
    if (!settings)
        qDebug() << "CallWindowPlace::restore"
                 << "ERROR. settings = null !! nie moge wczytac pozycji okna";
    const QRect stored = settings ? settings->getCallWidgetGeometryFromDB() : QRect();
    if (stored.isEmpty() && anchor) {
        if (!showing)
            return false;
        window->move(besideAnchor(window->frameGeometry().size(), anchor));
        return true;
    }
    if (!settings)
        return false;
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect available = screen->availableGeometry();
    const int rightX = available.x() + available.width() - (window->width() + 20);
    if (stored.isEmpty()) {
        window->move(rightX, available.y() + 20);
        return true;
    }
    window->move(WindowPlacement::fromStored(stored.topLeft()));
    if (WindowPlacement::screenAreaOf(window->frameGeometry()).isEmpty()) {
        window->move(rightX, available.y() + window->height() + 20);
        WindowPlacement::keepInside(window);
        save(window, settings);
    } else if (!WindowPlacement::isWhollyInside(window->frameGeometry())) {
        // partly off its screen: wholly on it
        WindowPlacement::keepInside(window);
        save(window, settings);
    }
    return true;
}

QPoint CallWindowPlace::besideAnchor(const QSize &size, const QWidget *anchor)
{
    constexpr int gap = 8;
    const QRect frame = anchor->frameGeometry();
    const QRect area = WindowPlacement::availableAreaFor(frame);
    const QRect left(QPoint(frame.left() - gap - size.width(), frame.top()), size);
    const QRect right(QPoint(frame.right() + 1 + gap, frame.top()), size);
    for (const QRect &place : {left, right}) {
        if (area.contains(QRect(place.left(), area.top(), place.width(), 1)))
            return WindowPlacement::fitted(place, area).topLeft();
    }
    // no room on either side: on the side with more of it, over the edge of the anchor
    const bool leftWider = frame.left() - area.left() >= area.right() - frame.right();
    return WindowPlacement::fitted(leftWider ? left : right, area).topLeft();
}

void CallWindowPlace::reset(QWidget *window)
{
    if (!window->isWindow())
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window->move(available.x() + available.width() - (window->width() + 20), available.y() + 20);
}
