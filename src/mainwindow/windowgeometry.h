#pragma once
// Where the main window stands: the screens (the desktop's, or those a test gives), the built-in
// and the stored default place, placing the window inside the usable area, and storing its
// geometry a moment after the last move or resize. It keeps the delay of that store and whether
// the window's geometry is followed at all (not while an account's database changes).

#include "mainwindow.h"
#include "windowplacement.h"

namespace Ui {
class MainWindow;
}

class WindowGeometry
{
public:
    // the built-in default size, placed this far from the right and bottom edges of the screen
    static constexpr int defaultWidth = 300;
    static constexpr int defaultHeight = 500;
    static constexpr int defaultGap = 10;
    // geometry is stored this long after the last move or resize
    static constexpr int geometryDelayMs = 1000;

    // One screen: its whole area, the part that windows may use (without panels), its scale.
    using ScreenArea = WindowPlacement::Screen;
    using ScreenLayout = WindowPlacement::ScreenSource;

    // the form's reset button shows while the window stands off its default place
    WindowGeometry(MainWindow *window, Ui::MainWindow *form);

    // the screens as the desktop has them now (the first one the primary)
    static QVector<ScreenArea> desktopScreens();
    // tests give the windows other screens than the desktop's; an empty layout restores them
    static void setScreenLayout(const ScreenLayout &layout);
    static QVector<ScreenArea> screens();
    // The default rectangle on a screen whose usable area is available: the built-in size against
    // its bottom-right corner, never above or left of the area.
    static QRect builtInDefault(const QRect &available, const QSize &size = QSize(defaultWidth, defaultHeight));
    // usable area of the screen holding the point (the first screen when none does)
    QRect availableAreaAt(const QPoint &global) const;
    // usable area of the screen holding the largest part of the window; empty when none
    QRect windowScreenArea() const;
    bool isOnAnyScreen() const;
    QRect storedDefault() const;
    void storeGeometry();
    // the stored default rectangle, or the built-in one on the given area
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
