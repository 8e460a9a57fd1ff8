/*
 * Paints, measures and opens editors for conversation rows, with the HTML taken from
 * m_manipulation. Painting and measuring both lay a bubble out with BubbleDocument::fitted at the
 * row width less kTextMargin; if the two limits differed, text would no longer match the height
 * reserved for it. The editor gets the same HTML and margins from the same builder, so it can lie
 * over the painted bubble. Separators take their own path and skip the bubble code.
 */
#include "conversationitemdelegate.h"

#include "bubbledocument.h"
#include "conversationitemform.h"
#include "conversationitemrole.h"
#include "localdates.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QLocale>
#include <QDebug>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

bool isSeparator(const QModelIndex &index)
{
    return index.data(DaySeparatorRole).toBool() || index.data(UnreadSeparatorRole).toBool();
}

// Bubbles are light in both looks: their text is drawn dark whatever the look's palette says.
QAbstractTextDocumentLayout::PaintContext bubbleContext()
{
    // A new context starts with the application's palette, so text and both link colours are
    // replaced here.
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.palette.setColor(QPalette::Link, ConversationItemDelegate::linkColour());
    context.palette.setColor(QPalette::LinkVisited, ConversationItemDelegate::linkColour());
    return context;
}

void setRenderHints(QPainter *painter)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
}

} // namespace

ConversationItemDelegate::ConversationItemDelegate(const QSqlDatabase &database, QObject *parent)
    : QStyledItemDelegate(parent)
{
    m_manipulation.setDatabase(database);
    // a row that showed a placeholder is measured and drawn again once, with its picture
    connect(&m_manipulation, &ConversationManipulation::rowPictureSettled, this,
            &ConversationItemDelegate::sizeHintChanged);
}

void ConversationItemDelegate::setPartnerNumber(const QString &number)
{
    m_manipulation.setPartnerNumber(number);
}

QString ConversationItemDelegate::createDayLabel(const QDateTime &d)
{
    // Counts calendar days, not hours: a message from 23:59 is "Yesterday" two minutes later. An
    // invalid time counts as 0 and reads "Today". For older days the year is requested only when
    // it differs from the current one.
    const qint64 n = d.isValid() ? d.date().daysTo(QDate::currentDate()) : 0;
    QString text;
    if (n == 0)
        text = tr("Today");
    else if (n == 1 || n == -1)
        text = tr("Yesterday");
    else
        text = LocalDates::dayWithWeekday(d.date(), d.date().year() != QDate::currentDate().year());
    return QStringLiteral("<font size = 2 color = gray>") + text + QStringLiteral("</font>");
}

QColor ConversationItemDelegate::bubbleColour(const QModelIndex &index)
{
    // The order decides: the current search hit wins over the kind of row, and that wins over the
    // row being an own one. The editor fills its bubble through this method too, so both stay the
    // same colour.
    if (index.data(SearchCurrentRole).toBool())
        return QColor(199, 210, 242);
    if (index.data(AttTypeRole).toInt() == 3 || index.data(HTypeMsgRole).toString().contains(QLatin1String("101")))
        return QColor(254, 232, 216);
    if (index.data(OutgoingRole).toBool())
        return QColor(231, 255, 219);
    return QColor(247, 247, 247);
}

QColor ConversationItemDelegate::linkColour()
{
    return QColor(0x3F, 0x51, 0xB5);
}

void ConversationItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // The typing row has no branch of its own here and is drawn as a bubble.
    if (isSeparator(index))
        paintSeparator(painter, option, index);
    else
        paintBubble(painter, option, index);
}

void ConversationItemDelegate::paintSeparator(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    // The view paints its rows with one painter, so the hints and translations below must be
    // undone by restore before the next row.
    painter->save();
    setRenderHints(painter);
    const auto line = BubbleDocument::laidOut(QStringLiteral("<img src=\":/Icons/ui/line_gray.png\" alt=\"\">"), -1);
    QString text;
    if (index.data(DaySeparatorRole).toBool()) {
        // the separator closing the list may hold the moment of the refresh itself
        const QVariant start = index.data(StartTimeRole);
        // The start time may be a date-time or text in kDateTimeFormat. Text that does not parse
        // gives an invalid time, which createDayLabel shows as "Today".
        text = createDayLabel(start.type() == QVariant::DateTime ? start.toDateTime()
                                                                : QDateTime::fromString(start.toString(), kDateTimeFormat));
    } else {
        //: said of a conversation with no messages yet (an adjective)
        text = QStringLiteral("<font size = 2 color = gray>") + tr("New") + QStringLiteral("</font>");
    }
    const auto label = BubbleDocument::laidOut(text, -1);

    // Leaves 2 pixels free above and 3 below: a row 30 high gives an area of 25.
    const QRect area(option.rect.left(), option.rect.top() + 2, option.rect.width(), option.rect.height() - 5);
    const qreal lineWidth = line->size().width();
    const qreal labelWidth = label->size().width();
    // Centres line, label and line as one group, whose half width is one line plus half the label.
    // With an area of 600, lines of 200 and a label of 40, x is 300 - 220 = 80, and the group of
    // 440 leaves 80 on each side.
    const int x = int(area.width() / 2 - (lineWidth + labelWidth * 0.5));
    painter->translate(area.left() + 1, area.top() + 1);
    painter->translate(x, 0);
    const QAbstractTextDocumentLayout::PaintContext context;
    line->documentLayout()->draw(painter, context);
    // Each document draws from the painter's origin, so the origin moves on by the width just
    // drawn.
    painter->translate(lineWidth, 0);
    label->documentLayout()->draw(painter, context);
    painter->translate(labelWidth, 0);
    line->documentLayout()->draw(painter, context);
    painter->restore();
}

void ConversationItemDelegate::paintBubble(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    const QColor colour = bubbleColour(index);
    painter->save();
    setRenderHints(painter);
    QMargins outer, inner;
    // Besides returning the HTML, this fills both margins: outer places the bubble in the row,
    // inner places the text.
    const QString html = m_manipulation.getBubbleHtmlAndMargins(index, option.rect.width(), 1, outer, inner);
    // the layout that placed the bubble: at its natural width, or wrapped at the row's limit
    const auto doc = BubbleDocument::fitted(html, option.rect.width() - ConversationManipulation::kTextMargin);

    // The 2 pixels above and 5 below are the 7 that sizeHint adds to the text height. A text 40
    // high gets a row of 47 and a bubble of 40. Change these numbers together.
    const QRect bubble = option.rect.marginsRemoved(QMargins(outer.left(), 2, outer.right(), 5));
    const QBrush brush(colour);
    painter->setPen(QPen(brush, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QPainterPath path;
    path.addRoundedRect(bubble, 5, 5, Qt::AbsoluteSize);
    painter->fillPath(path, brush);
    painter->drawPath(path);

    painter->translate(option.rect.left() + inner.left(), option.rect.top() + inner.top());
    // Built at the first bubble and kept, which works because its text and link colours do not
    // depend on the look.
    static const QAbstractTextDocumentLayout::PaintContext context = bubbleContext();
    doc->documentLayout()->draw(painter, context);
    painter->restore();
}

QSize ConversationItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The height of a bubble depends on the width the view passes in, so a resized view needs new
    // hints. Separators and the typing row have fixed heights and build no document.
    const int w = option.rect.width();
    if (isSeparator(index))
        return QSize(w - 35, 30);
    if (index.data(WritingRowRole).toBool())
        return QSize(w - 35, 40);
    // a bubble that fits is as high at its natural width as at the row's limit
    const int height =
        int(BubbleDocument::fitted(m_manipulation.createBubble(index), w - ConversationManipulation::kTextMargin)
                ->size()
                .height());
    if (height >= 150)
        qDebug() << "ConversationItemDelegate::sizeHint"
                 << "Kontrola rozmiaru dymku:" << w << height;
    return QSize(w, height + 7);
}

QWidget *ConversationItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    auto *form = new ConversationItemForm(parent);
    form->setOption(option);
    form->setAutoFillBackground(true);
    QMargins outer, inner;
    // Only the margins are wanted here; the text follows in setEditorData. They are computed for
    // the same row width as in paintBubble.
    m_manipulation.getBubbleHtmlAndMargins(index, option.rect.width(), 2, outer, inner);
    form->setMargins(outer, inner);
    // The Qt interface makes this method const, while forwarding the form's signals needs a
    // non-const receiver.
    auto *self = const_cast<ConversationItemDelegate *>(this);
    connect(form, &ConversationItemForm::edytorAnchorClicked, self, &ConversationItemDelegate::edytorAnchorClicked);
    connect(form, &ConversationItemForm::selectedText, self, &ConversationItemDelegate::selectedText);
    connect(form, &ConversationItemForm::editorClicked, self, &ConversationItemDelegate::editorClicked);
    // Direct, so the lock has been passed on before the emitting code in the editor continues.
    connect(form, &ConversationItemForm::setLockEditors, self, &ConversationItemDelegate::setLockEditors,
            Qt::DirectConnection);
    return form;
}

void ConversationItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // An editor of another class gives null and is left as it is.
    auto *form = qobject_cast<ConversationItemForm *>(editor);
    if (!form)
        return;
    // The form needs its row to paint the bubble and to resolve anchors. Separators and the typing
    // row have no text to select, so their browser is hidden.
    form->setIndex(index);
    if (isSeparator(index) || index.data(WritingRowRole).toBool())
        form->setBrowserHidden();
    else
        form->setText(m_manipulation.createBubble(index));
}
