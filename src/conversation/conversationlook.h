#pragma once
// What the small conversation widgets change in the dark look: dark pictures (black icons, a
// dark blue number) would vanish on the dark window colour, so they take their light twins.
// Decided by the palette the look gives the widget's kind, which is what the user sees; not by
// the widget's own palette, which its style sheet may have changed.

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace ConversationLook {

inline bool isDark(const QWidget *w)
{
    return QApplication::palette(w).color(QPalette::Window).lightness() < 128;
}

// the numbers' blue on the dark look's colours
inline QString darkNumberColor()
{
    return QStringLiteral("#8ab4ff");
}

// the light-look picture, or its twin of the dark look's folder
inline QString icon(const QWidget *w, const QString &lightPath, const QString &darkName)
{
    return isDark(w) ? QStringLiteral(":/Icons/darkMode/") + darkName : lightPath;
}

} // namespace ConversationLook
