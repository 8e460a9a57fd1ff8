#pragma once
// Keys and clicks as the X server delivers them (xdotool, through XTest), not events handed to
// Qt, and where the X server has put the keyboard.

#include "tiedprocess.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QStyleHints>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace XServerInput {

// The test's event loop keeps turning while xdotool works (its "--sync" may wait many seconds
// for the pointer): the PBX test peer of the test process answers the link's watchdog from it.
inline bool xdotool(const QStringList &arguments)
{
    SpawnedTool tool;
    if (!tool.run(QStringLiteral("xdotool"), arguments)) {
        qWarning("%s", tool.whyNotEnded());
        return false;
    }
    return tool.succeeded();
}

// a key by its X name ("Return", "ctrl+Return", "KP_Add")
inline bool pressKey(const QString &key)
{
    return xdotool({QStringLiteral("key"), key});
}

inline bool typeText(const QString &text)
{
    return xdotool({QStringLiteral("type"), text});
}

// Where and when the last click through the X server was, for every helper that clicks (a single
// click and a double one alike), so that each click knows the one before.
struct LastClick {
    QPoint at;
    QElapsedTimer since; // started after its last press
};

inline LastClick &lastClick()
{
    static LastClick last;
    return last;
}

// `presses` clicks of the button at that point of the screen, in Qt's coordinates, in one run of
// xdotool (its own short pause between them). A press near the last click and within the
// double-click time would be taken with that one for a double click: such a click waits out that
// time first, as a person's next click comes.
inline bool clicksAt(const QPoint &at, int button, int presses)
{
    LastClick &last = lastClick();
    const QStyleHints *hints = QGuiApplication::styleHints();
    if (last.since.isValid() && (at - last.at).manhattanLength() <= hints->mouseDoubleClickDistance()) {
        const qint64 left = hints->mouseDoubleClickInterval() + 100 - last.since.elapsed();
        if (left > 0)
            QTest::qWait(int(left));
    }
    // xdotool counts the X server's pixels, of which a scaled Qt pixel holds more (the test
    // servers have one screen, at 0, 0)
    const QPoint pixel = (QPointF(at) * QGuiApplication::primaryScreen()->devicePixelRatio()).toPoint();
    QStringList click{QStringLiteral("click")};
    if (presses > 1)
        click << QStringLiteral("--repeat") << QString::number(presses);
    click << QString::number(button);
    // "--sync" waits for the pointer to move, which it never does where it already is
    const bool clicked = QCursor::pos() == at
        ? xdotool(click)
        : xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(pixel.x()),
                              QString::number(pixel.y())}
                  + click);
    last.at = at;
    last.since.start();
    return clicked;
}

// A click of the button (1 the left, 3 the right) at that point of the screen, in Qt's
// coordinates. A press near the one before and within the double-click time is a double click,
// not a second click (a tab bar takes it for a double click on the tab and does not choose it):
// such a click waits out that time first. The tests' clicks through the X server come here, so
// that each knows the one before.
inline bool clickAt(const QPoint &at, int button = 1)
{
    return clicksAt(at, button, 1);
}

// A double click of the button there: two presses within the double-click time, after any click
// near the place has had its time (else its first press would be that click's second). A click
// there right after it waits in turn.
inline bool doubleClickAt(const QPoint &at, int button = 1)
{
    return clicksAt(at, button, 2);
}

// Empty when a press at that point of the screen would reach the widget (or one inside it);
// else what is there instead. Qt asks the X server for the window on top at the point.
inline QString coverOf(QWidget *target, const QPoint &at)
{
    QWidget *hit = QApplication::widgetAt(at);
    if (hit == target || (hit && target->isAncestorOf(hit)))
        return QString();
    const auto describe = [](QWidget *w) {
        const QRect place(w->mapToGlobal(QPoint(0, 0)), w->size());
        return QStringLiteral("%1 (%2) of window %3 at %4,%5 %6x%7")
            .arg(w->objectName(), QLatin1String(w->metaObject()->className()), w->window()->objectName())
            .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    };
    return QStringLiteral("%1 is at %2,%3 instead of %4")
        .arg(hit ? describe(hit) : QStringLiteral("no window of the test"))
        .arg(at.x()).arg(at.y())
        .arg(describe(target));
}

// A press of the left button at that point of the widget (its middle when none is given),
// through the X server, once the widget is the one on top there: a window that is still being
// placed, or another over it (a pop-up, the preferences that a failed login opens), would take
// the click. Waits the limit of one event for that, and says what covered it when it never was.
inline bool clickOn(QWidget *target, const QPoint &at)
{
    QString cover;
    (void)QTest::qWaitFor([&] { return (cover = coverOf(target, at)).isEmpty(); }, TiedProcess::kEventLimitMs);
    if (!cover.isEmpty()) {
        qWarning("a click on %s not made: %s", qPrintable(target->objectName()), qPrintable(cover));
        return false;
    }
    return clickAt(at);
}

// A click on a place that the layout may still move (a window the window manager is placing, a
// tab bar laying out or scrolling its tabs): `place` says where, in the screen's coordinates, and
// whether the place can be clicked; the click waits until it gives the same point at two looks in
// a row (one pass of the event loop apart), and says where it last was when it never settled.
inline bool clickOnSettled(QWidget *target, const std::function<bool(QPoint *)> &place, const QString &what)
{
    QPoint last(-1, -1);
    bool clickable = false;
    const auto settled = [&] {
        QPoint now;
        clickable = place(&now);
        const bool same = now == last;
        last = now;
        return same && clickable;
    };
    if (!QTest::qWaitFor(settled, TiedProcess::kEventLimitMs)) {
        qWarning("a click on %s not made: its place never settled (last at %d,%d, %s)", qPrintable(what), last.x(),
                 last.y(), clickable ? "clickable" : "not clickable");
        return false;
    }
    return clickOn(target, last);
}

inline bool clickOn(QWidget *widget)
{
    return clickOnSettled(
        widget,
        [widget](QPoint *at) {
            *at = widget->mapToGlobal(widget->rect().center());
            return widget->isVisible();
        },
        widget->objectName());
}

// A click on a tab of the bar, once the bar shows it where it stays: its middle inside the bar
// and under no scroll button (a bar with more tabs than room scrolls them as the current tab
// changes).
inline bool clickOnTab(QTabBar *bar, int index)
{
    return clickOnSettled(
        bar,
        [bar, index](QPoint *at) {
            const QPoint middle = bar->tabRect(index).center();
            *at = bar->mapToGlobal(middle);
            const QWidget *over = bar->childAt(middle);
            const bool scrollButton = over && qobject_cast<const QToolButton *>(over) && over->parentWidget() == bar;
            return index >= 0 && index < bar->count() && bar->isVisible() && bar->rect().contains(middle)
                   && !scrollButton;
        },
        QStringLiteral("tab %1 of %2 (\"%3\")").arg(index).arg(bar->count()).arg(bar->tabText(index)));
}

// what xdotool prints for that command, trimmed; empty when it does not answer
inline QString xdotoolSays(const QStringList &arguments)
{
    SpawnedTool tool;
    if (!tool.run(QStringLiteral("xdotool"), arguments, SpawnedTool::Events::Wait))
        return QString();
    return QString::fromLocal8Bit(tool.standardOutput().trimmed());
}

// whether the window has the X server's keyboard focus; Qt may call a window active a moment
// before the server has moved the focus to it on a busy machine
inline bool xFocusIsOn(QWidget *window)
{
    return xdotoolSays({QStringLiteral("getwindowfocus")}).toULongLong() == window->winId();
}

// which window has the X server's keyboard focus (its title and process), for a test that waited
// in vain for the focus: a window of another process on the test's X server says that something
// else uses the server the test needs to itself. With the window waited for, also where Qt has
// the keyboard: a window that holds the X focus while Qt counts another one active (or none) is
// told apart from one the focus never reached.
inline QString xFocusHolder(QWidget *expected = nullptr)
{
    const QString id = xdotoolSays({QStringLiteral("getwindowfocus")});
    QString said = QStringLiteral("the X focus is on window %1 \"%2\" of process %3 (the test is process %4)")
                       .arg(id, xdotoolSays({QStringLiteral("getwindowname"), id}),
                            xdotoolSays({QStringLiteral("getwindowpid"), id}))
                       .arg(QCoreApplication::applicationPid());
    if (!expected)
        return said;
    const auto describe = [](const QWidget *w) {
        return w ? QStringLiteral("%1 \"%2\" (window %3%4)")
                       .arg(QLatin1String(w->metaObject()->className()), w->windowTitle())
                       .arg(w->internalWinId())
                       .arg(w->isVisible() ? QString() : QStringLiteral(", hidden"))
                 : QStringLiteral("none");
    };
    QWindow *focusWindow = QGuiApplication::focusWindow();
    said += QStringLiteral("; waited for %1; Qt's active window %2, its focus window %3")
                .arg(describe(expected), describe(QApplication::activeWindow()),
                     focusWindow ? QString::number(focusWindow->winId()) : QStringLiteral("none"));
    if (QWidget *modal = QApplication::activeModalWidget())
        said += QStringLiteral(", a modal %1").arg(describe(modal));
    if (QWidget *popup = QApplication::activePopupWidget())
        said += QStringLiteral(", a pop-up %1").arg(describe(popup));
    return said;
}

} // namespace XServerInput
