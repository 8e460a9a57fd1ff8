#include "searchkeys.h"

#include <QKeyEvent>

QString SearchKeys::searchText(const QKeyEvent *event)
{
    // AltGr (the third level of a layout) reaches Qt without Ctrl or Alt on X11, so the letters
    // typed with it still count
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QString();
    const QString text = event->text();
    if (text.isEmpty())
        return QString();
    // a blank would start a search for everything; control characters are keys like Enter
    for (const uint c : text.toUcs4())
        if (!QChar::isPrint(c) || QChar::isSpace(c))
            return QString();
    return text;
}
