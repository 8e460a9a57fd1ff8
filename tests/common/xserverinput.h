#pragma once
// Keys and clicks as the X server delivers them (xdotool, through XTest), not events handed to
// Qt, and where the X server has put the keyboard.

#include "tiedprocess.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace XServerInput {

// The test's event loop keeps turning while xdotool works (its "--sync" may wait many seconds
// for the pointer): the PBX test peer of the test process answers the link's watchdog from it.
inline bool xdotool(const QStringList &arguments)
{
    TiedProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted(TiedProcess::kEventLimitMs))
        return false;
    if (!tool.waitForEnd()) {
        qWarning("%s", tool.whyNotEnded());
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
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

// a press of the left button at that point of the screen, in Qt's coordinates
inline bool clickAt(const QPoint &at)
{
    // xdotool counts the X server's pixels, of which a scaled Qt pixel holds more (the test
    // servers have one screen, at 0, 0)
    const QPoint pixel = (QPointF(at) * QGuiApplication::primaryScreen()->devicePixelRatio()).toPoint();
    // "--sync" waits for the pointer to move, which it never does where it already is
    if (QCursor::pos() == at)
        return xdotool({QStringLiteral("click"), QStringLiteral("1")});
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(pixel.x()),
                    QString::number(pixel.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// a press of the left button on the middle of the widget
inline bool clickOn(QWidget *widget)
{
    return clickAt(widget->mapToGlobal(widget->rect().center()));
}

// what xdotool prints for that command, trimmed; empty when it does not answer
inline QString xdotoolSays(const QStringList &arguments)
{
    TiedProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(TiedProcess::kEventLimitMs))
        return QString();
    return QString::fromLocal8Bit(tool.readAllStandardOutput().trimmed());
}

// whether the window has the X server's keyboard focus; Qt may call a window active a moment
// before the server has moved the focus to it on a busy machine
inline bool xFocusIsOn(QWidget *window)
{
    return xdotoolSays({QStringLiteral("getwindowfocus")}).toULongLong() == window->winId();
}

// which window has the X server's keyboard focus (its title and process), for a test that waited
// in vain for the focus: a window of another process on the test's X server says that something
// else uses the server the test needs to itself
inline QString xFocusHolder()
{
    const QString id = xdotoolSays({QStringLiteral("getwindowfocus")});
    return QStringLiteral("the X focus is on window %1 \"%2\" of process %3 (the test is process %4)")
        .arg(id, xdotoolSays({QStringLiteral("getwindowname"), id}), xdotoolSays({QStringLiteral("getwindowpid"), id}))
        .arg(QCoreApplication::applicationPid());
}

} // namespace XServerInput
