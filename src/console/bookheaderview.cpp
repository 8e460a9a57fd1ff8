/*
 * Draws a horizontal header whose section texts are cut line by line before the style paints them.
 * paintSection() fills a style option by hand and takes its text from shownText(), which gets its
 * pixel limit from textRoom(), so the painted text is the same one that callers can query.
 */
#include "bookheaderview.h"

#include <QPainter>
#include <QStyleOptionHeader>

BookHeaderView::BookHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
}

int BookHeaderView::textRoom(int logicalIndex) const
{
    // the style's margins on both sides, and the section's border
    return sectionSize(logicalIndex) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) - 4;
}

QString BookHeaderView::shownText(int logicalIndex) const
{
    if (!model())
        return QString();
    const QString heading = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    // A section narrower than its margins gives a negative room, which is raised to 0: with a
    // header margin of 4, a section of 10 pixels leaves 10 - 8 - 4 = -2.
    const int room = qMax(0, textRoom(logicalIndex));
    QStringList lines = heading.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        line = line.trimmed();
        line = fontMetrics().elidedText(line, Qt::ElideRight, room);
    }
    return lines.join(QLatin1Char('\n'));
}

void BookHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid() || !model())
        return;
    // as the header draws a section, with the heading's lines cut
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = shownText(logicalIndex);
    option.textAlignment = Qt::AlignCenter;
    option.iconAlignment = Qt::AlignVCenter;
    // The position follows the visual order, because a moved section keeps its logical index but
    // may now stand at an edge.
    const int visual = visualIndex(logicalIndex);
    if (count() == 1)
        option.position = QStyleOptionHeader::OnlyOneSection;
    else if (visual == 0)
        option.position = QStyleOptionHeader::Beginning;
    else if (visual == count() - 1)
        option.position = QStyleOptionHeader::End;
    else
        option.position = QStyleOptionHeader::Middle;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}
