#pragma once
// The program's look: the light style sheet, or in the console's dark mode the Fusion style
// with a dark palette and the dark style sheet; and the bundled Roboto as application font.
// The resources must be registered first (ntInitResources).

#include <QFont>
#include <QPalette>
#include <QString>

class AppStyle
{
public:
    // Dark palette: window #2b2b2b, fields and buttons #3c3f41, white text, navy highlight.
    static QPalette darkPalette();
    // Rule appended to the dark style sheet so tool tips match it.
    static QString toolTipRule();
    // Text of a compiled-in style sheet read as Latin-1; empty when it cannot be opened.
    static QString styleSheet(const QString& resource);
    // Applies the dark look when `dark` is set, else the light one, to the running application.
    static void apply(bool dark);
    // Registers ":/Fonts/Roboto-Regular.ttf" and makes it the 10-point application font.
    static QFont applyFont();
};
