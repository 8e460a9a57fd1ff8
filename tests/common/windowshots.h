#pragma once
// Screenshots of real windows for a person to look at, in both looks, and the check that no text
// of a window is cut off by its layout. Pictures land in <build>/screenshots as
// "<name>-light.png" / "<name>-dark.png", with "-150" added when the test runs at 150 % scale.

#include "buildpaths.h"
#include "startup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace WindowShots {

inline QString folder()
{
    return BuildPaths::binaryDir() + QStringLiteral("/screenshots");
}

// the light look is the standard one; the dark look is the console's dark mode
inline void applyLook(bool dark)
{
    static const QPalette standard = QApplication::palette();
    static const QString standardStyle = QApplication::style()->objectName();
    if (!dark) {
        QApplication::setStyle(QStyleFactory::create(standardStyle));
        QApplication::setPalette(standard);
    }
    StartUp::applyStyle(*qApp, dark, dark);
}

inline QString lookName(bool dark)
{
    return dark ? QStringLiteral("dark") : QStringLiteral("light");
}

// saves a picture as "<name>-<look>[-150].png" in the folder
inline QString store(const QImage &shot, const QString &name, bool dark)
{
    const bool scaled = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")) != QLatin1String("1");
    QDir().mkpath(folder());
    const QString file = folder() + QLatin1Char('/') + name + QLatin1Char('-') + lookName(dark) +
                         (scaled ? QStringLiteral("-150") : QString()) + QStringLiteral(".png");
    shot.save(file);
    return file;
}

// grabs the window as the screen shows it (with its frame under a window manager) and saves it
inline QString save(QWidget *window, const QString &name, bool dark)
{
    QWidget *top = window->window();
    QApplication::processEvents();
    QImage shot;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && top->windowHandle()) {
        QTest::qWait(100); // the X server draws after the event loop has flushed
        const QRect g = top->frameGeometry();
        shot = top->screen()->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage();
    } else {
        shot = top->grab().toImage();
    }
    return store(shot, name, dark);
}

// the window with a popup that is open over it (a menu), drawn where the popup shows; with no
// screen to grab (offscreen) both are drawn into one picture
inline QString saveWithPopup(QWidget *window, QWidget *popup, const QString &name, bool dark)
{
    QWidget *top = window->window();
    QApplication::processEvents();
    const QRect area = top->frameGeometry().united(popup->frameGeometry());
    if (QGuiApplication::platformName() == QLatin1String("xcb") && top->windowHandle()) {
        QTest::qWait(100); // the X server draws after the event loop has flushed
        return store(top->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(), name,
                     dark);
    }
    const qreal ratio = top->devicePixelRatioF();
    QImage shot(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    painter.drawPixmap(top->geometry().topLeft() - area.topLeft(), top->grab());
    painter.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
    painter.end();
    return store(shot, name, dark);
}

// Texts that the layout shows smaller than they need: a label or button narrower or lower than
// its own minimum (for a wrapping label: lower than its text needs at its width). Returns
// "objectName: text" for each, empty when every visible text fits.
inline QStringList clippedTexts(QWidget *window)
{
    // nested layouts settle one level per pass: let a text that just changed (or a new look) reach
    // every level before measuring
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    QStringList found;
    // At a fractional scale a size in logical pixels can come out one pixel short of what was
    // asked (the window manager works in device pixels): that is rounding, not a cut text.
    const qreal ratio = window->devicePixelRatioF();
    const int slack = qFuzzyCompare(ratio, qreal(qRound(ratio))) ? 0 : 1;
    const auto describe = [](QWidget *w, const QString &text) {
        return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) +
               QStringLiteral(": ") + text.left(60);
    };
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        if (label->wordWrap() ? label->height() + slack < label->heightForWidth(label->width())
                              : (label->width() + slack < label->minimumSizeHint().width() ||
                                 label->height() + slack < label->minimumSizeHint().height()))
            found << describe(label, label->text());
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        // a tool button that shows its icon only draws no text to cut
        if (auto *tool = qobject_cast<QToolButton *>(button)) {
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                continue;
        }
        int need = 0;
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
            // one whose text breaks onto further lines needs its longest word's width and the
            // height of its lines at the width it has
            if (button->hasHeightForWidth()) {
                if (button->width() + slack < button->minimumSizeHint().width() ||
                    button->height() + slack < button->heightForWidth(button->width()))
                    found << describe(button, button->text());
                continue;
            }
            need = button->sizeHint().width();
        } else {
            // a push or tool button's hint carries generous margins: only its text and icon count
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            const int textWidth = button->fontMetrics().horizontalAdvance(text);
            // a tool button with its text under the icon needs the wider of the two
            const auto *tool = qobject_cast<QToolButton *>(button);
            if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
                need = qMax(textWidth, button->iconSize().width()) + 4;
            else
                need = textWidth + (button->icon().isNull() ? 0 : button->iconSize().width() + 4) + 4;
        }
        if (button->width() + slack < need || button->height() + slack < button->fontMetrics().height())
            found << describe(button, button->text());
    }
    return found;
}

// The window in the light look and in the dark one (the light one again afterwards); the texts
// cut off in either, each as "<name>-<look>: <what clippedTexts names>".
inline QStringList saveInBothLooks(QWidget *window, const QString &name)
{
    QStringList clipped;
    for (bool dark : {false, true}) {
        applyLook(dark);
        save(window, name, dark);
        for (const QString &text : clippedTexts(window))
            clipped << name + QLatin1Char('-') + lookName(dark) + QStringLiteral(": ") + text;
    }
    applyLook(false);
    return clipped;
}

} // namespace WindowShots
