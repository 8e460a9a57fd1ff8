/*
 * Decides where the main window stands and keeps that place in the account's database. Rectangles
 * pass through fromStored when read and toStored when written, so the rest of the code compares
 * and moves in the coordinates of w->geometry(). placeWindow fits a wanted rectangle to a screen
 * before moving there. Moves and resizes restart a timer, and checkIfGeometryChanged then stores
 * the result and updates the reset button. Without an account's database the stored places read as
 * empty and nothing is written.
 */
#include "windowgeometry.h"
#include "ui_mainwindow.h"

#include "chatterlysettings.h"
#include "mainwindowaccmode.h"
#include <QCursor>
#include <QTimer>
#include <QDebug>

WindowGeometry::WindowGeometry(MainWindow *window, Ui::MainWindow *form)
    : w(window), ui(form), storeTimer(new QTimer(window))
{
    storeTimer->setObjectName(QStringLiteral("geometryTimer"));
    // The timer is not single-shot; checkIfGeometryChanged stops it first thing, so one quiet
    // period gives one store.
    storeTimer->setInterval(geometryDelayMs);
    storeTimer->setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(storeTimer, &QTimer::timeout, w, &MainWindow::checkIfGeometryChanged);
}

QVector<WindowGeometry::ScreenArea> WindowGeometry::desktopScreens()
{
    return WindowPlacement::desktopScreens();
}

void WindowGeometry::setScreenLayout(const ScreenLayout &layout)
{
    WindowPlacement::setScreenSource(layout);
}

QVector<WindowGeometry::ScreenArea> WindowGeometry::screens()
{
    return WindowPlacement::screens();
}

QRect WindowGeometry::builtInDefault(const QRect &available, const QSize &size)
{
    // On an area at 0,0 of 1920 x 1040, right() is 1919 and bottom() is 1039, so a 300 x 500
    // window gets x = 1919 - 310 = 1609 and y = 1039 - 510 = 529. Where the subtraction would pass
    // the left or top edge, qMax keeps the top-left corner inside the area.
    const int x = qMax(available.left(), available.right() - (size.width() + defaultGap));
    const int y = qMax(available.top(), available.bottom() - (size.height() + defaultGap));
    return QRect(QPoint(x, y), size);
}

QRect WindowGeometry::availableAreaAt(const QPoint &global) const
{
    return WindowPlacement::availableAreaAt(global);
}

QRect WindowGeometry::windowScreenArea() const
{
    return WindowPlacement::screenAreaOf(w->geometry());
}

bool WindowGeometry::isOnAnyScreen() const
{
    return !windowScreenArea().isEmpty();
}

namespace {

// places are stored in the screen's own pixels (see WindowPlacement), sizes as the program has them
QRect fromStored(const QRect &stored)
{
    // An empty rectangle means that nothing is stored; it goes through unconverted so that callers
    // can still test it with isEmpty().
    return stored.isEmpty() ? stored : QRect(WindowPlacement::fromStored(stored.topLeft()), stored.size());
}

QRect toStored(const QRect &geometry)
{
    return QRect(WindowPlacement::toStored(geometry.topLeft()), geometry.size());
}

} // namespace

QRect WindowGeometry::storedDefault() const
{
    // before an account is known there is no database to ask
    return w->hasUserDatabase() ? fromStored(w->getSettings()->getDefaultMainWindowGeometryFromDB()) : QRect();
}

void WindowGeometry::storeGeometry()
{
    if (w->hasUserDatabase())
        w->getSettings()->setWindowGeometryToDB(toStored(w->geometry()));
}

QRect WindowGeometry::defaultRect(const QRect &available) const
{
    const QRect stored = storedDefault();
    // the built-in place as the window can take it on a screen smaller than the built-in size
    return stored.isEmpty() ? WindowPlacement::fitted(builtInDefault(available), available, w->minimumSize()) : stored;
}

void WindowGeometry::updateResetPosButton(const QRect &defaultGeometry)
{
    // Place and size both count, so a difference of one pixel in either shows the button.
    ui->pushButtonResetPos->setVisible(w->geometry() != defaultGeometry);
}

void WindowGeometry::placeWindow(const QRect &wanted)
{
    // wholly inside the screen that holds most of it (the window is frameless: no frame to add)
    const QRect target = WindowPlacement::fitted(wanted, WindowPlacement::availableAreaFor(wanted), w->minimumSize());
    if (target != wanted)
        qDebug() << "MainWindow::placeWindow" << wanted << "not wholly on a screen, placed at" << target;
    w->move(target.topLeft());
    w->accountFace()->moveWindow(target.x(), target.y());
    w->resize(target.size());
    if (w->geometry() == target)
        return;
    // the window manager put it elsewhere: once more when it has settled, without waiting here
    qDebug() << "MainWindow::placeWindow" << "geometry differs:" << w->geometry() << "wanted:" << target;
    // The window is the context object, so the retry is dropped if the window is destroyed within
    // the 100 ms. The lambda holds copies of the window pointer and the target and does not touch
    // this object. It runs once and does not check the outcome.
    QTimer::singleShot(100, w, [w = w, target] {
        w->move(target.topLeft());
        w->accountFace()->moveWindow(target.x(), target.y());
        w->resize(target.size());
    });
}

void WindowGeometry::moveToCorner(const QRect &available)
{
    placeWindow(builtInDefault(available, w->size()));
}

void WindowGeometry::moveMainWindowToDefaultPos()
{
    // The screen under the mouse cursor takes the window when there is no usable stored default; a
    // stored default on a screen goes to its own screen instead.
    const QRect available = availableAreaAt(QCursor::pos());
    const QRect stored = storedDefault();
    if (stored.isEmpty()) {
        // The resize comes before moveToCorner, which works out the corner from the window's
        // current size.
        w->resize(defaultWidth, defaultHeight);
        moveToCorner(available);
    } else if (WindowPlacement::screenAreaOf(stored).isEmpty()) {
        qDebug() << "MainWindow::moveMainWindowToDefaultPos" << "default place on no screen:" << stored;
        // The stored size is still good although its place is on no screen, so only the place is
        // replaced by the corner.
        w->resize(stored.size());
        moveToCorner(available);
        storeGeometry();
    } else {
        placeWindow(stored);
    }
    ui->pushButtonResetPos->hide();
}

void WindowGeometry::moveMainWindowToLastPos()
{
    ui->pushButtonResetPos->hide();
    const QRect last = w->hasUserDatabase() ? fromStored(w->getSettings()->getWindowGeometryFromDB()) : QRect();
    qDebug() << "MainWindow::moveMainWindowToLastPos" << w->frameGeometry() << "last:" << last;
    if (last.isEmpty()) {
        qDebug() << "MainWindow::moveMainWindowToLastPos" << "no stored geometry: the default place";
        moveMainWindowToDefaultPos();
        // Stored at once, so that the next call finds a last geometry and does not take this
        // branch again.
        storeGeometry();
    } else if (WindowPlacement::screenAreaOf(last).isEmpty()) {
        qDebug() << "MainWindow::moveMainWindowToLastPos" << "stored geometry on no screen:" << last;
        moveMainWindowToDefaultPos();
        storeGeometry();
    } else {
        placeWindow(last);
        // a place moved onto the screen is the place from now on
        if (w->geometry() != last)
            storeGeometry();
    }
    // Worked out after the placing, because the built-in default depends on the screen the window
    // has ended up on.
    const QRect defaultGeometry = defaultRect(windowScreenArea());
    qDebug() << "MainWindow::moveMainWindowToLastPos" << w->geometry() << "default:" << defaultGeometry;
    updateResetPosButton(defaultGeometry);
}

void WindowGeometry::checkIfGeometryChanged()
{
    storeTimer->stop();
    // In these states the geometry is not the place the user gave the normal window, and storing
    // it would overwrite the last one that was.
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
    if (!w->hasUserDatabase()) {
        qDebug() << "MainWindow::onUpdateMainWIndowDefaultPos" << "no account's database: nothing stored";
        return;
    }
    w->getSettings()->updateMainWindowDefaultPos(toStored(w->geometry()));
    // The current geometry has just become the default, so the button can go without a comparison.
    ui->pushButtonResetPos->hide();
}

void WindowGeometry::restartStoreDelay()
{
    // Each call starts the wait anew: moves at 0, 400 and 900 ms lead to one store, about a second
    // after the last. While tracking is off the call only drops a pending store.
    storeTimer->stop();
    if (tracking)
        storeTimer->start();
}

void WindowGeometry::setTracking(bool on)
{
    // Switching tracking on starts no timer; the next restartStoreDelay does.
    tracking = on;
    if (!on)
        storeTimer->stop();
}

void WindowGeometry::stop()
{
    // Leaves tracking as it is, so a later move or resize can start the delay again.
    storeTimer->stop();
}
