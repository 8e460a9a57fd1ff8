#pragma once
// The one rule for where the program's top-level windows stand. A window opens wholly inside the
// available area (the screen less its panels) of one screen: a place that is not wholly on a
// screen moves inside the screen that holds most of it (the screen under the mouse when none
// does), and a window larger than that area shrinks to it as far as its minimum size lets it.
// Places are stored in the screen's own pixels, so that a change of the scale factor never moves a
// window: at 150 % a place stored at 100 % is the same spot of the same screen.
//
// The rule holds once the window has its final size and frame: the windows that restore a stored
// place apply it when they restore it, and every window of the program gets it again after it is
// shown and once more when the window manager has put its frame around it, however late that is.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

#include <functional>

class QWidget;

class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // One screen: its whole area, the part windows may use, and its scale factor.
    struct Screen
    {
        QRect geometry;
        QRect available;
        qreal ratio = 1.0;
    };
    using ScreenSource = std::function<QVector<Screen>()>;

    // the screens as the desktop has them now, the primary one first
    static QVector<Screen> desktopScreens();
    // tests give the windows other screens than the desktop's; an empty source restores them
    static void setScreenSource(const ScreenSource &source);
    static QVector<Screen> screens();

    // available area of the screen holding the point; the first screen's when none does
    static QRect availableAreaAt(const QPoint &global);
    // available area of the screen holding the largest part of the rectangle; empty when none does
    static QRect screenAreaOf(const QRect &frame);
    // screenAreaOf, or the available area under the mouse for a rectangle on no screen
    static QRect availableAreaFor(const QRect &frame);
    // whether the rectangle lies wholly inside the available area of one screen
    static bool isWhollyInside(const QRect &frame);
    // The rectangle moved (and first shrunk, not below minimum) so that it lies inside the area;
    // one larger than the area even at its minimum keeps the area's top-left corner.
    static QRect fitted(const QRect &frame, const QRect &area, const QSize &minimum = QSize());

    // Where a popup of the given size opened from a control (a mark, a button) stands: below the
    // control with their left edges in line, above it where the screen ends below, and moved in
    // from the screen's sides; all inside the available area of the screen holding the control.
    static QPoint popupBeside(const QRect &control, const QSize &popup);

    // a place in the program's pixels as stored (the screen's own pixels), and back
    static QPoint toStored(const QPoint &logical);
    static QPoint fromStored(const QPoint &stored);

    // what the window manager's frame adds around the window (nothing before it has drawn one),
    // as the manager announces it, also for a frame drawn around a window that did not move
    static QMargins frameMargins(const QWidget *window);
    // the window with that frame, where the window stands now
    static QRect frameRect(const QWidget *window);
    // The frame the window has or, before the window manager has framed it, the frame of another
    // framed window of the program (the same manager draws the same frame); nothing for a window
    // that asks for none.
    static QMargins expectedFrameMargins(const QWidget *window);
    // Moves a window with its frame inside the available area of its screen, shrinking it where
    // it must; a maximised, full-screen or minimised window stays as it is.
    static void keepInside(QWidget *window);
    // Puts a window with its frame in the middle of the area, then keeps it inside.
    static void centre(QWidget *window, const QRect &area);

    // Applies keepInside to every top-level window of the application after each show and while
    // the window manager settles it (frame drawn, size grown to the layout's minimum), and later
    // whenever its layout grows it to a larger minimum. Menus and tool tips place themselves.
    // Installed once; later calls do nothing.
    static void watchWindows();
    // the same for one window, for a window that must hold the rule wherever it is made
    static void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowPlacement(QObject *parent);
    static WindowPlacement *instance();
    void schedule(QWidget *window);
};
