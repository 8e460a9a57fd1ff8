#include "windowplacement.h"

#include <QCursor>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtMath>

namespace {

// how long after a show the window manager may still frame, move or grow a window
constexpr qint64 kSettleMs = 2000;

WindowPlacement::ScreenSource &screenSource()
{
    static WindowPlacement::ScreenSource source;
    return source;
}

int overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

// a screen's rectangle in its own pixels: the same top-left, the size times its scale
QRect nativeRect(const WindowPlacement::Screen &screen)
{
    return QRect(screen.geometry.topLeft(), screen.geometry.size() * screen.ratio);
}

// the screen whose rectangle (as rectOf gives it) holds the point, else the nearest one
const WindowPlacement::Screen *screenFor(const QVector<WindowPlacement::Screen> &all, const QPoint &point,
                                         QRect (*rectOf)(const WindowPlacement::Screen &))
{
    const WindowPlacement::Screen *nearest = nullptr;
    qint64 best = -1;
    for (const WindowPlacement::Screen &screen : all) {
        const QRect rect = rectOf(screen);
        if (rect.contains(point))
            return &screen;
        const qint64 dx = qMax(0, qMax(rect.left() - point.x(), point.x() - rect.right()));
        const qint64 dy = qMax(0, qMax(rect.top() - point.y(), point.y() - rect.bottom()));
        if (best < 0 || dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = &screen;
        }
    }
    return nearest;
}

QRect logicalRect(const WindowPlacement::Screen &screen)
{
    return screen.geometry;
}

struct Watcher
{
    QHash<const QObject *, qint64> settleUntil;
    QHash<const QObject *, bool> queued;
    // whether the window had a frame at its last look: the window manager's frame may come long
    // after the show on a busy desktop, and the window settles anew from then
    QHash<const QObject *, bool> framed;
};

bool hasFrame(const QWidget *window)
{
    return !WindowPlacement::frameMargins(window).isNull();
}

Watcher &watcher()
{
    static Watcher state;
    return state;
}

// whether the resize is the layout growing the window to a larger minimum (a panel opened inside
// it), which no user's drag does: the window may then reach beyond the screen
bool grewToItsMinimum(const QWidget *window, const QEvent *event)
{
    if (event->type() != QEvent::Resize)
        return false;
    const auto *resize = static_cast<const QResizeEvent *>(event);
    const QSize now = resize->size();
    const QSize before = resize->oldSize();
    const QSize minimum = window->minimumSize();
    return (now.width() > before.width() && now.width() == minimum.width())
           || (now.height() > before.height() && now.height() == minimum.height());
}

// Puts the window's frame, as frameMargins tells it, at the corner. A window's position in Qt is
// that of its frame, but measured by the frame Qt last took from the window system, which may be
// older than the one the manager announced since.
void moveFrameTo(QWidget *window, const QPoint &corner)
{
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        // not shown yet: Qt puts the frame there once the window has one
        window->move(corner);
        return;
    }
    const QMargins margins = WindowPlacement::frameMargins(window);
    const QPoint inner = corner + QPoint(margins.left(), margins.top());
    window->move(inner - (window->geometry().topLeft() - window->pos()));
}

} // namespace

WindowPlacement::WindowPlacement(QObject *parent) : QObject(parent) {}

QVector<WindowPlacement::Screen> WindowPlacement::desktopScreens()
{
    const auto entry = [](const QScreen *screen) {
        QRect available = screen->availableGeometry();
        // at a fractional scale the area in the program's pixels is rounded: its last row and
        // column may lie partly beyond the screen's own pixels
        const qreal ratio = screen->devicePixelRatio();
        if (!qFuzzyCompare(ratio, qreal(qRound(ratio))))
            available.adjust(0, 0, -1, -1);
        return Screen{screen->geometry(), available, ratio};
    };
    QVector<Screen> all;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        all << entry(primary);
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            all << entry(screen);
    }
    return all;
}

void WindowPlacement::setScreenSource(const ScreenSource &source)
{
    screenSource() = source;
}

QVector<WindowPlacement::Screen> WindowPlacement::screens()
{
    return screenSource() ? screenSource()() : desktopScreens();
}

QRect WindowPlacement::availableAreaAt(const QPoint &global)
{
    const QVector<Screen> all = screens();
    for (const Screen &screen : all) {
        if (screen.geometry.contains(global))
            return screen.available;
    }
    return all.isEmpty() ? QRect() : all.first().available;
}

QRect WindowPlacement::screenAreaOf(const QRect &frame)
{
    QRect best;
    int bestArea = 0;
    for (const Screen &screen : screens()) {
        const int area = overlap(screen.geometry, frame);
        if (area > bestArea) {
            bestArea = area;
            best = screen.available;
        }
    }
    return best;
}

QRect WindowPlacement::availableAreaFor(const QRect &frame)
{
    const QRect area = screenAreaOf(frame);
    return area.isEmpty() ? availableAreaAt(QCursor::pos()) : area;
}

bool WindowPlacement::isWhollyInside(const QRect &frame)
{
    for (const Screen &screen : screens()) {
        if (screen.available.contains(frame))
            return true;
    }
    return false;
}

QRect WindowPlacement::fitted(const QRect &frame, const QRect &area, const QSize &minimum)
{
    if (area.isEmpty())
        return frame;
    const QSize size = frame.size().boundedTo(area.size()).expandedTo(minimum);
    const int x = qMax(area.left(), qMin(frame.left(), area.left() + area.width() - size.width()));
    const int y = qMax(area.top(), qMin(frame.top(), area.top() + area.height() - size.height()));
    return QRect(QPoint(x, y), size);
}

QPoint WindowPlacement::popupBeside(const QRect &control, const QSize &popup)
{
    const QRect area = availableAreaAt(control.center());
    QPoint at(control.left(), control.bottom() + 1);
    if (area.isEmpty())
        return at;
    if (at.y() + popup.height() - 1 > area.bottom() && control.top() - popup.height() >= area.top())
        at.setY(control.top() - popup.height());
    return fitted(QRect(at, popup), area).topLeft();
}

QPoint WindowPlacement::toStored(const QPoint &logical)
{
    const QVector<Screen> all = screens();
    const Screen *screen = screenFor(all, logical, logicalRect);
    if (!screen)
        return logical;
    const QPoint origin = screen->geometry.topLeft();
    return origin + QPoint(qRound((logical.x() - origin.x()) * screen->ratio),
                           qRound((logical.y() - origin.y()) * screen->ratio));
}

QPoint WindowPlacement::fromStored(const QPoint &stored)
{
    const QVector<Screen> all = screens();
    const Screen *screen = screenFor(all, stored, nativeRect);
    if (!screen || screen->ratio <= 0)
        return stored;
    const QPoint origin = screen->geometry.topLeft();
    return origin + QPoint(qRound((stored.x() - origin.x()) / screen->ratio),
                           qRound((stored.y() - origin.y()) / screen->ratio));
}

QMargins WindowPlacement::frameMargins(const QWidget *window)
{
    // The widget's frameGeometry() takes the frame from the window system only when the window
    // moves or changes size: a frame the window manager puts around a window that stays where it
    // is (a window placed before the manager got to it) would never be seen there. The native
    // window reads it anew whenever the manager announces a frame.
    if (window->isWindow() && window->windowHandle() && window->testAttribute(Qt::WA_WState_Created))
        return window->windowHandle()->frameMargins();
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

QRect WindowPlacement::frameRect(const QWidget *window)
{
    return window->geometry().marginsAdded(frameMargins(window));
}

QMargins WindowPlacement::expectedFrameMargins(const QWidget *window)
{
    const QMargins own = frameMargins(window);
    if (!own.isNull() || !window || (window->windowFlags() & Qt::FramelessWindowHint))
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        const Qt::WindowType kind = other->windowType();
        if (other != window && other->isVisible() && (kind == Qt::Window || kind == Qt::Dialog)
            && !(other->windowFlags() & Qt::FramelessWindowHint) && !frameMargins(other).isNull())
            return frameMargins(other);
    }
    return own;
}

void WindowPlacement::keepInside(QWidget *window)
{
    if (!window || !window->isWindow()
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QRect frame = frameRect(window);
    const QRect area = availableAreaFor(frame);
    if (area.isEmpty() || area.contains(frame))
        return;
    const QMargins margins = frameMargins(window);
    const QSize edges(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect target = fitted(frame, area, window->minimumSize() + edges);
    if (target.size() != frame.size())
        window->resize(target.size() - edges);
    if (target.topLeft() != frame.topLeft())
        moveFrameTo(window, target.topLeft());
}

void WindowPlacement::centre(QWidget *window, const QRect &area)
{
    if (!window || area.isEmpty())
        return;
    const QRect frame = frameRect(window);
    moveFrameTo(window, QPoint(area.left() + (area.width() - frame.width()) / 2,
                               area.top() + (area.height() - frame.height()) / 2));
    keepInside(window);
}

WindowPlacement *WindowPlacement::instance()
{
    static QPointer<WindowPlacement> one;
    if (!one && qApp)
        one = new WindowPlacement(qApp);
    return one;
}

void WindowPlacement::watchWindows()
{
    static bool installed = false;
    if (installed || !instance())
        return;
    installed = true;
    qApp->installEventFilter(instance());
}

void WindowPlacement::watch(QWidget *window)
{
    if (window && instance())
        window->installEventFilter(instance());
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // a window framed without moving (its frame grown around it) is seen framed at its next paint
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    const Qt::WindowType kind = window->windowType();
    if (kind == Qt::Popup || kind == Qt::ToolTip || kind == Qt::Desktop)
        return false;
    Watcher &state = watcher();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (type == QEvent::Show) {
        if (!state.settleUntil.contains(window))
            connect(window, &QObject::destroyed, this, [](QObject *gone) {
                watcher().settleUntil.remove(gone);
                watcher().queued.remove(gone);
                watcher().framed.remove(gone);
            });
        state.settleUntil.insert(window, now + kSettleMs);
        state.framed.insert(window, hasFrame(window));
    } else if (!window->isVisible()) {
        return false;
    } else if (!state.framed.value(window, true) && hasFrame(window)) {
        // framed only now: the frame's room is taken from the window's, which may no longer fit
        state.framed.insert(window, true);
        state.settleUntil.insert(window, now + kSettleMs);
    } else if (type == QEvent::Paint) {
        return false;
    } else if (state.settleUntil.value(window, 0) < now && !grewToItsMinimum(window, event)) {
        // the user moves and sizes a settled window as the user likes
        return false;
    }
    schedule(window);
    return false;
}

void WindowPlacement::schedule(QWidget *window)
{
    Watcher &state = watcher();
    if (state.queued.value(window, false))
        return;
    state.queued.insert(window, true);
    // after the window's own show handling (a dialog centres itself over its parent then)
    QTimer::singleShot(0, window, [window] {
        watcher().queued.insert(window, false);
        if (window->isVisible())
            keepInside(window);
    });
}
