#include "windowgeometry.h"
#include "ui_mainwindow.h"

#include "chatterlysettings.h"
#include "mainwindowaccmode.h"
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QDebug>

namespace {

MainWindow::ScreenLayout &screenLayoutOverride()
{
    static MainWindow::ScreenLayout layout;
    return layout;
}

} // namespace

WindowGeometry::WindowGeometry(MainWindow *window) : w(window) {}

QVector<MainWindow::ScreenArea> WindowGeometry::desktopScreens()
{
    QVector<MainWindow::ScreenArea> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens << MainWindow::ScreenArea{primary->geometry(), primary->availableGeometry()};
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens << MainWindow::ScreenArea{screen->geometry(), screen->availableGeometry()};
    }
    return screens;
}

void WindowGeometry::setScreenLayout(const MainWindow::ScreenLayout &layout)
{
    screenLayoutOverride() = layout;
}

QVector<MainWindow::ScreenArea> WindowGeometry::screens()
{
    return screenLayoutOverride() ? screenLayoutOverride()() : desktopScreens();
}

QRect WindowGeometry::builtInDefault(const QRect &available, const QSize &size)
{
    const int x = qMax(available.left(), available.right() - (size.width() + MainWindow::defaultGap));
    const int y = qMax(available.top(), available.bottom() - (size.height() + MainWindow::defaultGap));
    return QRect(QPoint(x, y), size);
}

QRect WindowGeometry::availableAreaAt(const QPoint &global) const
{
    const QVector<MainWindow::ScreenArea> all = screens();
    for (const MainWindow::ScreenArea &screen : all) {
        if (screen.geometry.contains(global))
            return screen.available;
    }
    return all.isEmpty() ? QRect() : all.first().available;
}

QRect WindowGeometry::windowScreenArea() const
{
    const QRect window = w->geometry();
    QRect best;
    int bestArea = 0;
    for (const MainWindow::ScreenArea &screen : screens()) {
        const QRect common = screen.geometry.intersected(window);
        const int area = common.isEmpty() ? 0 : common.width() * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen.available;
        }
    }
    return best;
}

bool WindowGeometry::isOnAnyScreen() const
{
    return !windowScreenArea().isEmpty();
}

QRect WindowGeometry::storedDefault() const
{
    // before an account is known there is no database to ask
    return w->db.isOpen() ? w->settings->getDefaultMainWindowGeometryFromDB() : QRect();
}

void WindowGeometry::storeGeometry()
{
    if (w->db.isOpen())
        w->settings->setWindowGeometryToDB(w->geometry());
}

QRect WindowGeometry::defaultRect(const QRect &available) const
{
    const QRect stored = storedDefault();
    return stored.isEmpty() ? builtInDefault(available) : stored;
}

void WindowGeometry::updateResetPosButton(const QRect &defaultGeometry)
{
    w->ui->pushButtonResetPos->setVisible(w->geometry() != defaultGeometry);
}

void WindowGeometry::placeWindow(const QRect &target)
{
    w->move(target.topLeft());
    w->accModeWindow->moveWindow(target.x(), target.y());
    w->resize(target.size());
    if (w->geometry() == target)
        return;
    // the window manager put it elsewhere: once more when it has settled, without waiting here
    qDebug() << "MainWindow::placeWindow" << "geometry differs:" << w->geometry() << "wanted:" << target;
    QTimer::singleShot(100, w, [w = w, target] {
        w->move(target.topLeft());
        w->accModeWindow->moveWindow(target.x(), target.y());
        w->resize(target.size());
    });
}

void WindowGeometry::moveToCorner(const QRect &available)
{
    const QRect corner = builtInDefault(available, w->size());
    w->move(corner.topLeft());
    w->accModeWindow->moveWindow(corner.x(), corner.y());
}

void WindowGeometry::moveMainWindowToDefaultPos()
{
    const QRect available = availableAreaAt(QCursor::pos());
    const QRect stored = storedDefault();
    if (stored.isEmpty()) {
        w->resize(w->defaultWidth, w->defaultHeight);
        moveToCorner(available);
    } else {
        placeWindow(stored);
    }
    if (!isOnAnyScreen()) {
        qDebug() << "MainWindow::moveMainWindowToDefaultPos" << "window on no screen:" << w->geometry();
        moveToCorner(available);
        storeGeometry();
    }
    w->ui->pushButtonResetPos->hide();
}

void WindowGeometry::moveMainWindowToLastPos()
{
    w->ui->pushButtonResetPos->hide();
    const QRect last = w->db.isOpen() ? w->settings->getWindowGeometryFromDB() : QRect();
    qDebug() << "MainWindow::moveMainWindowToLastPos" << w->frameGeometry() << "last:" << last;
    if (last.isEmpty()) {
        qDebug() << "MainWindow::moveMainWindowToLastPos" << "no stored geometry: the default place";
        moveMainWindowToDefaultPos();
        storeGeometry();
    } else {
        placeWindow(last);
        if (!isOnAnyScreen()) {
            qDebug() << "MainWindow::moveMainWindowToLastPos" << "stored geometry on no screen:" << last;
            moveMainWindowToDefaultPos();
            storeGeometry();
        }
    }
    const QRect defaultGeometry = defaultRect(windowScreenArea());
    qDebug() << "MainWindow::moveMainWindowToLastPos" << w->geometry() << "default:" << defaultGeometry;
    updateResetPosButton(defaultGeometry);
}

void WindowGeometry::checkIfGeometryChanged()
{
    w->geometryTimer->stop();
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    qDebug() << "MainWindow::checkIfGeometryChanged" << w->windowState() << w->geometry();
    storeGeometry();
    const QRect defaultGeometry = defaultRect(windowScreenArea());
    qDebug() << "MainWindow::checkIfGeometryChanged" << w->geometry() << "default:" << defaultGeometry;
    updateResetPosButton(defaultGeometry);
}

void WindowGeometry::onUpdateMainWIndowDefaultPos()
{
    if (!w->db.isOpen()) {
        qDebug() << "MainWindow::onUpdateMainWIndowDefaultPos" << "no account's database: nothing stored";
        return;
    }
    w->settings->updateMainWindowDefaultPos(w->geometry());
    w->ui->pushButtonResetPos->hide();
}

void WindowGeometry::restartStoreDelay()
{
    w->geometryTimer->stop();
    if (w->geometryTracking)
        w->geometryTimer->start();
}
