#pragma once
// The three ways a person uses a push button, through the X server: a click (press and let go on
// it), the Space key on it, and a press that is dragged off the button before the button is let
// go, which is how a person takes back a press and must do nothing. One checker runs a table of
// buttons through the three ways: each row brings its button on the screen the user's way, says
// what the button changes, and puts back what it did.

#include "trylimits.h"
#include "xserverinput.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace ButtonWays {

enum class Way { Click, Space, DragOff };

inline const char *wayName(Way way)
{
    switch (way) {
    case Way::Click:
        return "click";
    case Way::Space:
        return "Space";
    case Way::DragOff:
        return "press dragged off";
    }
    return "?";
}

struct Row {
    // shows the button the way a user gets to it and returns it (null: it could not be reached)
    std::function<QAbstractButton *()> open;
    // what the button changes, read before and after
    std::function<QVariant()> state;
    // puts back what the button did (may be empty); runs after every way that acted
    std::function<void()> undo;
    // waits until whatever the button would have set off has come back (a request's round trip
    // to the PBX); nothing when the button acts at once
    std::function<bool()> settle;
};

// a point of the screen off the button, beside it in its window where there is room
inline QPoint offTheButton(const QAbstractButton *button)
{
    const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int gap = 30;
    if (place.top() - gap >= screen.top())
        return QPoint(place.center().x(), place.top() - gap);
    return QPoint(place.center().x(), place.bottom() + gap);
}

// The left button pressed on the button, the pointer moved off it with the button held, and let
// go there, in one run of xdotool. Waits until the program has seen the release.
inline bool pressDragOff(QAbstractButton *button, QString *why)
{
    QSignalSpy pressed(button, &QAbstractButton::pressed);
    QSignalSpy released(button, &QAbstractButton::released);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    const QPoint on = button->mapToGlobal(button->rect().center());
    const QPoint off = offTheButton(button);
    QString cover;
    (void)QTest::qWaitFor([&] { return (cover = XServerInput::coverOf(button, on)).isEmpty(); },
                          TiedProcess::kEventLimitMs);
    if (!cover.isEmpty()) {
        *why = QStringLiteral("no press made: ") + cover;
        return false;
    }
    // a press near the last click within the double-click time would be taken for a double click
    XServerInput::LastClick &last = XServerInput::lastClick();
    const QStyleHints *hints = QGuiApplication::styleHints();
    if (last.since.isValid() && (on - last.at).manhattanLength() <= hints->mouseDoubleClickDistance()) {
        const qint64 left = hints->mouseDoubleClickInterval() + 100 - last.since.elapsed();
        if (left > 0)
            QTest::qWait(int(left));
    }
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint onPixel = (QPointF(on) * ratio).toPoint();
    const QPoint offPixel = (QPointF(off) * ratio).toPoint();
    // moved off in steps, as a hand drags: the button is told of the pointer's moves while held
    const QPoint halfway = (onPixel + offPixel) / 2;
    const QStringList script{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(onPixel.x()),
                             QString::number(onPixel.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
                             QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("mousemove"),
                             QString::number(halfway.x()), QString::number(halfway.y()), QStringLiteral("sleep"),
                             QStringLiteral("0.1"), QStringLiteral("mousemove"), QString::number(offPixel.x()),
                             QString::number(offPixel.y()), QStringLiteral("sleep"), QStringLiteral("0.1"),
                             QStringLiteral("mouseup"), QStringLiteral("1")};
    const bool ran = XServerInput::xdotool(script);
    last.at = off;
    last.since.start();
    if (!ran) {
        *why = QStringLiteral("xdotool failed");
        return false;
    }
    // the button was pressed, and the program has seen the pointer's button let go
    if (!QTest::qWaitFor([&] { return pressed.count() >= 1; }, NtTry::limit(20000))) {
        *why = QStringLiteral("the button never saw the press");
        return false;
    }
    if (!QTest::qWaitFor([&] { return QGuiApplication::mouseButtons() == Qt::NoButton && !button->isDown(); },
                         NtTry::limit(20000))) {
        *why = QStringLiteral("the program never saw the button let go");
        return false;
    }
    // the press taken back tells neither a release (on which the program's buttons act) nor a click
    if (released.count() != 0 || clicked.count() != 0) {
        *why = QStringLiteral("the press dragged off told %1 releases and %2 clicks").arg(released.count()).arg(clicked.count());
        return false;
    }
    return true;
}

// Space on the button, which has the keyboard in its window
inline bool pressSpace(QAbstractButton *button, QString *why)
{
    QWidget *window = button->window();
    // an open pop-up menu holds the keyboard while its window stays where it was
    const bool popup = QApplication::activePopupWidget() == window;
    if (!popup && (!window->isActiveWindow() || !XServerInput::xFocusIsOn(window))) {
        XServerInput::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                               QString::number(window->winId())});
        if (!QTest::qWaitFor([window] { return window->isActiveWindow() && XServerInput::xFocusIsOn(window); },
                             NtTry::limit(20000))) {
            *why = XServerInput::xFocusHolder(window);
            return false;
        }
    }
    // the keyboard put on the button as Tab puts it
    button->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([button] { return button->hasFocus(); }, NtTry::limit(20000))) {
        *why = QStringLiteral("the button never took the keyboard (focus policy %1)").arg(int(button->focusPolicy()));
        return false;
    }
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    if (!XServerInput::pressKey(QStringLiteral("space"))) {
        *why = QStringLiteral("xdotool failed");
        return false;
    }
    if (!QTest::qWaitFor([&] { return clicked.count() >= 1; }, NtTry::limit(20000))) {
        *why = QStringLiteral("Space never clicked the button");
        return false;
    }
    return true;
}

// One row used one way: a click and Space must change what the row reads, a press dragged off
// must leave it as it was. Empty when the row did as it should; else what went wrong.
inline QString check(const Row &row, Way way)
{
    QAbstractButton *button = row.open();
    if (!button)
        return QStringLiteral("the button was not reached");
    if (!QTest::qWaitFor([button] { return button->isVisible() && button->isEnabled(); }, NtTry::limit(20000)))
        return QStringLiteral("%1 never showed enabled").arg(button->objectName());
    const QVariant before = row.state();
    QString why;
    switch (way) {
    case Way::Click:
        if (!XServerInput::clickOn(button))
            return QStringLiteral("the click on %1 was not made").arg(button->objectName());
        break;
    case Way::Space:
        if (!pressSpace(button, &why))
            return why;
        break;
    case Way::DragOff:
        if (!pressDragOff(button, &why))
            return why;
        break;
    }
    if (way == Way::DragOff) {
        if (row.settle && !row.settle())
            return QStringLiteral("the round trip after the press never came back");
        const QVariant after = row.state();
        if (after != before)
            return QStringLiteral("a press dragged off %1 acted: %2 became %3")
                .arg(button->objectName(), before.toString(), after.toString());
        return QString();
    }
    QVariant after;
    if (!QTest::qWaitFor([&] { return (after = row.state()) != before; }, NtTry::limit(20000)))
        return QStringLiteral("the %1 on %2 did nothing: %3 stayed").arg(QLatin1String(wayName(way)),
                                                                          button->objectName(), before.toString());
    if (row.undo)
        row.undo();
    return QString();
}

} // namespace ButtonWays
