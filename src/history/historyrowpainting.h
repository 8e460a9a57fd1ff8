#pragma once
// What the painted history row and its live widget draw alike: the unread badge, the date in the
// corner and the separator line. Both must look the same, so that the widget can sit over the
// painted row without the row seeming to change.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace HistoryRowPainting {

// the light card every row is drawn on, in either look: the row's texts have fixed dark colours
inline QColor cardColor()
{
    return QColor(Qt::white);
}
inline QColor selectedColor()
{
    return QColor(93, 205, 255);
}
inline QColor separatorColor()
{
    return QColor(240, 240, 240);
}

// The text of the badge: the count up to 9, then a bold "9" (bold is set true).
QString badgeText(int count, bool *bold);
// A red disc with the count in white; nothing for a count below 1.
void drawUnreadBadge(QPainter *painter, const QRect &disc, int count);
// The date in grey at 7 points from the rectangle's top-left; a longer text moves left so that it
// ends where the rectangle ends. Returns where the text went.
QRect drawDate(QPainter *painter, const QRect &dateRect, const QString &date);
// the date's rectangle after a text wider than it has moved it left
QRect dateTextRect(const QRect &dateRect, const QString &date, const QFont &base);
// a one-pixel line along the bottom of a row
void drawSeparator(QPainter *painter, int x, int width, int y);

} // namespace HistoryRowPainting
