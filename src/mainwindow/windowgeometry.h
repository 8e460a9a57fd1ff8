#pragma once
// Where the main window stands: the screens (the desktop's, or those a test gives), the built-in
// and the stored default place, placing the window inside the usable area, and storing its
// geometry a moment after the last move or resize. It works on the main window's members.

#include "mainwindow.h"

class WindowGeometry
{
public:
    explicit WindowGeometry(MainWindow *window);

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

private:
    MainWindow *const w;
};
