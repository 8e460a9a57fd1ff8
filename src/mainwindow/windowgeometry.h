#pragma once
// Where the main window stands: the screens (the desktop's, or those a test gives), the built-in
// and the stored default place, placing the window inside the usable area, and storing its
// geometry a moment after the last move or resize. It keeps the delay of that store and whether
// the window's geometry is followed at all (not while an account's database changes).

#include "mainwindow.h"

namespace Ui {
class MainWindow;
}

class WindowGeometry
{
public:
    // the form's reset button shows while the window stands off its default place
    WindowGeometry(MainWindow *window, Ui::MainWindow *form);

    static QVector<MainWindow::ScreenArea> desktopScreens();
    static void setScreenLayout(const MainWindow::ScreenLayout &layout);
    static QVector<MainWindow::ScreenArea> screens();
    static QRect builtInDefault(const QRect &available,
                                const QSize &size = QSize(MainWindow::defaultWidth, MainWindow::defaultHeight));
    QRect availableAreaAt(const QPoint &global) const;
    QRect windowScreenArea() const;
    bool isOnAnyScreen() const;
    QRect storedDefault() const;
    void storeGeometry();
    QRect defaultRect(const QRect &available) const;
    void updateResetPosButton(const QRect &defaultGeometry);
    void placeWindow(const QRect &target);
    void moveToCorner(const QRect &available);
    void moveMainWindowToDefaultPos();
    void moveMainWindowToLastPos();
    void checkIfGeometryChanged();
    void onUpdateMainWIndowDefaultPos();
    // a move or resize: the geometry is stored once the window stood still for a moment
    void restartStoreDelay();
    // off while an account's database changes: nothing is stored, a pending store is dropped
    void setTracking(bool on);
    bool isTracking() const { return tracking; }
    void stop();

private:
    MainWindow *const w;
    Ui::MainWindow *const ui;
    QTimer *const storeTimer;
    bool tracking = false;
};
