#include "historyrowpainting.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kBadgePoints = 8;
constexpr int kDatePoints = 7;
constexpr int kBoldWeight = 75;

} // namespace

QString HistoryRowPainting::badgeText(int count, bool *bold)
{
    *bold = count > 9;
    return count > 9 ? QStringLiteral("9") : QString::number(count);
}

void HistoryRowPainting::drawUnreadBadge(QPainter *painter, const QRect &disc, int count)
{
    if (count < 1)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::red);
    painter->setBrush(Qt::red);
    painter->drawEllipse(disc);
    bool bold = false;
    const QString text = badgeText(count, &bold);
    QFont font = painter->font();
    font.setPointSize(kBadgePoints);
    font.setWeight(bold ? kBoldWeight : QFont::Normal);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(disc, Qt::AlignCenter | Qt::TextDontClip, text);
    painter->restore();
}

QRect HistoryRowPainting::dateTextRect(const QRect &dateRect, const QString &date, const QFont &base)
{
    QFont font = base;
    font.setPointSize(kDatePoints);
    const int width = QFontMetrics(font).horizontalAdvance(date);
    QRect rect = dateRect;
    if (width > rect.width())
        rect.setLeft(rect.left() - (width - rect.width()));
    return rect;
}

QRect HistoryRowPainting::drawDate(QPainter *painter, const QRect &dateRect, const QString &date)
{
    const QRect rect = dateTextRect(dateRect, date, painter->font());
    if (date.isEmpty())
        return rect;
    painter->save();
    QFont font = painter->font();
    font.setPointSize(kDatePoints);
    painter->setFont(font);
    painter->setPen(QColor(120, 120, 120));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, date);
    painter->restore();
    return rect;
}

void HistoryRowPainting::drawSeparator(QPainter *painter, int x, int width, int y)
{
    painter->save();
    painter->setPen(QPen(separatorColor(), 1));
    painter->drawLine(x, y, x + width, y);
    painter->restore();
}
