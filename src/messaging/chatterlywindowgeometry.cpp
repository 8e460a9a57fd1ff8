#include "chatterlywindowgeometry.h"

#include "chatterlysettings.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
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
    timer->stop();
    if (window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    const QRect frame = window->frameGeometry();
    settings->setChatterlyWindowGeometryToDB(
        QRect(frame.x(), frame.y(), window->width() - infoPanelWidth(), window->height()));
}

void ChatterlyWindowGeometry::restore()
{
    const QRect stored = settings->getChatterlyWindowGeometryFromDB();
    if (stored.isEmpty()) {
        settings->setChatterlyWindowGeometryToDB(window->frameGeometry());
        return;
    }
    window->resize(stored.width(), stored.height());
    window->move(stored.x(), stored.y());
    if (!QGuiApplication::screenAt(QRect(stored.topLeft(), window->size()).center())) {
        // on no screen: near the top right of the screen under the mouse, else of the first one
        QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
        window->move(area.right() - window->width() - 300, area.top() + 100);
        settings->setChatterlyWindowGeometryToDB(window->frameGeometry());
    }
    if (window->isVisible())
        window->activateWindow();
}
