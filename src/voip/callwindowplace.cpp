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

void CallWindowPlace::restore(QWidget *window, ChatterlySettings *settings)
{
    if (!settings) {
        qDebug() << "CallWindowPlace::restore"
                 << "ERROR. settings = null !! nie moge wczytac pozycji okna";
        return;
    }
    const QRect stored = settings->getCallWidgetGeometryFromDB();
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const int rightX = available.x() + available.width() - (window->width() + 20);
    if (stored.isEmpty()) {
        window->move(rightX, available.y() + 20);
        return;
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
}

void CallWindowPlace::reset(QWidget *window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window->move(available.x() + available.width() - (window->width() + 20), available.y() + 20);
}
