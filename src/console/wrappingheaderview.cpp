/*
 * Measures, wraps and paints the titles of a horizontal table header. The widths start from
 * inset(), the space the style keeps around a label, and add text measured in titleFont().
 * titleLines() does the wrapping; the section heights, the painting and the test for a whole title
 * all go through it, so a title is drawn in the same lines it was measured in. Titles and icons
 * are read from the model at each call, so a changed title needs no update here.
 */
#include "wrappingheaderview.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QIcon>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionHeader>
#include <QToolTip>

namespace {

// a measured word must not meet the border where the style draws it
constexpr int kSlack = 2;

} // namespace

WrappingHeaderView::WrappingHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setDefaultAlignment(Qt::AlignCenter);
}

void WrappingHeaderView::setTitleFont(const QFont &font)
{
    m_titleFont = font;
    m_hasTitleFont = true;
    // The font decides the height that sizeHint() returns, so the layout has to ask for it again.
    updateGeometry();
}

QFont WrappingHeaderView::titleFont() const
{
    // resolve() fills whatever m_titleFont leaves unset from the header's own font: a title font
    // with only bold set keeps the header's family and size.
    return m_hasTitleFont ? m_titleFont.resolve(font()) : font();
}

QString WrappingHeaderView::title(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
}

QSize WrappingHeaderView::inset(int logicalIndex) const
{
    // the label's place in a section of a known size, as the style draws it
    QStyleOptionHeader option;
    // The style is asked where it puts the label in a 1000 by 1000 section, and what is missing
    // from 1000 is the inset. A label 992 wide gives 8, and with kSlack 10.
    initStyleOption(&option);
    option.section = logicalIndex;
    option.text = title(logicalIndex);
    option.rect = QRect(0, 0, 1000, 1000);
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    return QSize(qMax(0, 1000 - label.width()) + kSlack, qMax(0, 1000 - label.height()) + kSlack);
}

QStringList WrappingHeaderView::titleLines(int logicalIndex, int width) const
{
    const QFontMetrics metrics(titleFont());
    // the label's own width: the slack is for the section's sizes only
    const int room = qMax(1, width - inset(logicalIndex).width() + kSlack);
    QStringList lines;
    QString line;
    // Words are gathered greedily, and line breaks in the model's title count as plain spaces.
    // With room for 60 pixels, words of 40 and 30 go on two lines.
    for (const QString &word : title(logicalIndex).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(longer) <= room) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        // elidedText() returns a word that fits unchanged, so only a word wider than the whole
        // line is cut.
        line = metrics.elidedText(word, Qt::ElideRight, room);
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QIcon WrappingHeaderView::icon(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DecorationRole).value<QIcon>() : QIcon();
}

int WrappingHeaderView::oneLineWidth(int logicalIndex) const
{
    return oneLineWidth(logicalIndex, title(logicalIndex));
}

int WrappingHeaderView::oneLineWidth(int logicalIndex, const QString &text) const
{
    if (text.isEmpty())
        return inset(logicalIndex).width();
    return inset(logicalIndex).width() + QFontMetrics(titleFont()).horizontalAdvance(text);
}

int WrappingHeaderView::leastWidth(int logicalIndex) const
{
    return leastWidth(logicalIndex, title(logicalIndex));
}

int WrappingHeaderView::leastWidth(int logicalIndex, const QString &text) const
{
    // Tested before the icon: a section without a title gets the bare inset even if it has an
    // icon.
    if (text.isEmpty())
        return inset(logicalIndex).width();
    if (!icon(logicalIndex).isNull())
        return inset(logicalIndex).width() + style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const QFontMetrics metrics(titleFont());
    return inset(logicalIndex).width() + metrics.horizontalAdvance(text.left(1) + QChar(0x2026));
}

int WrappingHeaderView::widestWord(const QString &text) const
{
    const QFontMetrics metrics(titleFont());
    int widest = 0;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest;
}

int WrappingHeaderView::wholeWidth(int logicalIndex, const QString &text) const
{
    // as sectionSizeHint() bounds the contents' width
    return qBound(minimumSectionSize(), inset(logicalIndex).width() + (text.isEmpty() ? 0 : widestWord(text)),
                  maximumSectionSize());
}

QSize WrappingHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const QString text = title(logicalIndex);
    const QSize around = inset(logicalIndex);
    const QFontMetrics metrics(titleFont());
    if (text.isEmpty())
        return QSize(around.width(), around.height() + metrics.height());
    const int width = around.width() + widestWord(text);
    // The width asked for is that of the widest word, but the lines are counted at the section's
    // present width. A hidden or not yet sized section reports 0 and is counted at the wanted
    // width instead.
    const int now = logicalIndex < count() && sectionSize(logicalIndex) > 0 ? sectionSize(logicalIndex) : width;
    const int lines = qMax(1, int(titleLines(logicalIndex, now).size()));
    return QSize(width, around.height() + lines * metrics.lineSpacing());
}

QSize WrappingHeaderView::sizeHint() const
{
    // the base keeps its hint from the first measure; the titles' lines change with the widths
    QSize hint = QHeaderView::sizeHint();
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isSectionHidden(i))
            height = qMax(height, sectionSizeFromContents(i).height());
    }
    // With no visible section the height stays 0 and the base's hint stands.
    if (height > 0)
        hint.setHeight(height);
    return hint;
}

void WrappingHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.textAlignment = defaultAlignment();
    const QIcon picture = icon(logicalIndex);
    if (!picture.isNull() && !titleIsWhole(logicalIndex)) {
        option.icon = picture;
        option.iconAlignment = Qt::AlignCenter;
    } else {
        option.text = titleLines(logicalIndex, rect.width()).join(QLatin1Char('\n'));
    }
    // The style draws a section's edges by its place on screen, so the visual index counts here,
    // not the logical one.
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
    // The style may leave another pen in the painter; the caller gets its own back.
    const QPen pen = painter->pen();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->setPen(pen);
}

bool WrappingHeaderView::titleIsWhole(int logicalIndex) const
{
    const QString text = title(logicalIndex);
    const QString shown = titleLines(logicalIndex, sectionSize(logicalIndex)).join(QLatin1Char(' '));
    // Both sides have single spaces between words, so wrapping makes no difference, while a cut
    // word differs by its "…".
    return shown == text.simplified();
}

bool WrappingHeaderView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int section = logicalIndexAt(help->pos());
        // logicalIndexAt() gives -1 beyond the last section. Returning true keeps the base from
        // handling the event too; for a title shown whole the base answers with the model's own
        // tool tip.
        if (section >= 0 && !titleIsWhole(section)) {
            QToolTip::showText(help->globalPos(), title(section), this);
            return true;
        }
    }
    return QHeaderView::viewportEvent(event);
}
