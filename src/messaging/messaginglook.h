#pragma once
// The colours of the messaging window's own style sheets in the two looks: the light look of the
// standard mode, and the dark look laid over the dark palette, where the light backgrounds would
// put white text on white.

#include "appglobals.h"
#include "lookwatch.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QToolButton>
#include <QVariant>

namespace MessagingLook {

struct Colours {
    const char *window;   // frames, the selected tab
    const char *page;     // conversation pages, lists, editors
    const char *tab;      // tabs not selected
    const char *border;
    const char *hover;    // rows under the mouse
    const char *scroller; // scroll buttons of the tab bar
    const char *blink;    // the text of a tab lit by its blink: red, lighter on the dark tabs
};

inline Colours colours()
{
    if (AppGlobals::isDarkMode())
        return {"#2b2b2b", "#323232", "#3c3f41", "#5a5d60", "#45494b", "#45494b", "#ff8a8a"};
    return {"#fbfbfb", "white", "#e8e8e8", "#C4C4C3", "#f5f5f5", "#d9d9d9", "red"};
}

inline QString c(const char *colour)
{
    return QString::fromLatin1(colour);
}

// In the dark look a black or dark grey outline icon is drawn light grey; coloured icons stay as
// they are.
inline QIcon forLook(const QIcon &icon, const QSize &size = QSize(24, 24))
{
    if (!AppGlobals::isDarkMode() || icon.isNull())
        return icon;
    QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    qint64 opaque = 0;
    qint64 light = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 128)
                continue;
            ++opaque;
            const QRgb p = line[x];
            if (qMax(qMax(qRed(p), qGreen(p)), qBlue(p)) > 140 ||
                qMax(qMax(qRed(p), qGreen(p)), qBlue(p)) - qMin(qMin(qRed(p), qGreen(p)), qBlue(p)) > 40)
                ++light;
        }
    }
    if (opaque == 0 || light * 4 > opaque)
        return icon;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), QColor(0xd0, 0xd0, 0xd0));
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

// a part that draws its own buttons for the look (one with its own light surface) is left to it
inline bool insideOtherRoot(const QWidget *root, const QWidget *button)
{
    for (const QWidget *w = button->parentWidget(); w && w != root; w = w->parentWidget())
        if (w->property("lookRoot").toBool())
            return true;
    return false;
}

// every button under root with a dark outline icon, drawn for the look; the drop-down part of
// tool buttons with a menu gets a plain arrow of the look. The buttons inside lightSurface (a
// part that keeps a light surface in both looks) keep their dark icons. A button keeps the icon
// it was given, so that a later look draws from it rather than from the last look's copy.
inline void applyLook(QWidget *root, const QWidget *lightSurface = nullptr)
{
    static const char *const kGiven = "lookGivenIcon";
    static const char *const kDrawn = "lookDrawnIcon";
    static const char *const kArrow = "lookArrowSheet";
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (lightSurface && lightSurface->isAncestorOf(button))
            continue;
        if (insideOtherRoot(root, button))
            continue;
        // an icon set since the last look is the one to draw from
        if (button->property(kDrawn).toLongLong() != button->icon().cacheKey() || button->icon().isNull())
            button->setProperty(kGiven, button->icon());
        const QIcon given = button->property(kGiven).value<QIcon>();
        if (!given.isNull()) {
            button->setIcon(forLook(given, button->iconSize()));
            button->setProperty(kDrawn, button->icon().cacheKey());
        }
        auto *tool = qobject_cast<QToolButton *>(button);
        if (tool && tool->popupMode() == QToolButton::MenuButtonPopup &&
            (tool->styleSheet().isEmpty() || tool->property(kArrow).toBool())) {
            // flat, with the look's focus mark on its border (which is there, unseen, without the
            // keyboard, so that the mark does not change the button's size)
            const bool dark = AppGlobals::isDarkMode();
            tool->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 4px; "
                                               "background: transparent; padding-right: 14px; } "
                                               "QToolButton:focus { border-color: %2; } "
                                               "QToolButton::menu-button { border: none; width: 14px; background: transparent; } "
                                               "QToolButton::menu-arrow { image: url(%1); }")
                                    .arg(dark ? QStringLiteral(":/Icons/darkMode/down_arrow.png")
                                              : QStringLiteral(":/Icons/ui/down_arrow.png"),
                                         dark ? QStringLiteral("#a9b6ff") : QStringLiteral("#4459c3")));
            tool->setProperty(kArrow, true);
        }
    }
}

// applyLook now and again whenever the program's look turns
inline void followLook(QWidget *root, const QWidget *lightSurface = nullptr)
{
    root->setProperty("lookRoot", true);
    LookWatch::follow(root, [root, lightSurface] { applyLook(root, lightSurface); });
}

} // namespace MessagingLook
