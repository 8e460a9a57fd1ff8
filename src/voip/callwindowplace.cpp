#include "callwindowplace.h"

#include "chatterlysettings.h"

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
    settings->setCallWidgetGeometryToDB(window->geometry());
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
    window->move(stored.x(), stored.y());
    // reachable means its title row can still be taken with the mouse on some screen
    const QPoint grip(window->x() + window->width() / 2, window->y() + 10);
    bool onScreen = false;
    for (QScreen *s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().contains(grip);
    if (!onScreen) {
        window->move(rightX, available.y() + window->height() + 20);
        settings->setCallWidgetGeometryToDB(window->geometry());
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
