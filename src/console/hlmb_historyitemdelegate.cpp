/*
 * Turns one cell of the call history into a small html text and uses that same text for painting,
 * measuring and filling the hover editor, so the three agree on content. cellHtml() picks the
 * markup by column from the model's data and roles; paint() draws it, sizeHint() counts its lines
 * and setEditorData() passes it to the form. The column widths and fold flags, set from outside
 * through the setters, steer all three, so a change to them needs a repaint and new row heights.
 * Signals of an editor are passed on by the delegate, so a listener connects once to the delegate.
 */
#include "hlmb_historyitemdelegate.h"

#include "appglobals.h"
#include "bookcontactsitemdelegate.h"
#include "hlmb_historyitemform.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

namespace {

// The codes match those in typeText(); 72 is the conference. An unknown code gives an empty path.
QString typeIcon(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral(":/Icons/dialquin/History/out.ico");
    case 2:
        return QStringLiteral(":/Icons/dialquin/History/in.ico");
    case 3:
        return QStringLiteral(":/Icons/dialquin/History/inx.ico");
    case 4:
        return QStringLiteral(":/Icons/dialquin/History/ino.ico");
    case 5:
        return QStringLiteral(":/Icons/dialquin/History/vmail.ico");
    case 72:
        // the black picture disappears on the dark look
        return AppGlobals::isDarkMode() ? QStringLiteral(":/Icons/darkMode/ic_group_24dp.png")
                                        : QStringLiteral(":/Icons/mobile/drawable-xhdpi/ic_group_black_24dp.png");
    default:
        return QString();
    }
}

// Width hints by column, 0 to 6, read by sizeHint(); the information column has none of its own.
const int kWidths[] = {30, 220, 150, 170, 80, 30, 0};
// what a cell's document puts around its text (its margin on both sides), and a little air
constexpr int kCellFrame = 2 * 4 + 2;
// an icon of a cell (the direction, the play link) with the document's margins
constexpr int kIconCell = 26;

} // namespace

HLMB_HistoryItemDelegate::HLMB_HistoryItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QString HLMB_HistoryItemDelegate::typeText(int type)
{
    // An empty result for an unknown code makes helpEvent() fall back to the base class instead of
    // showing an empty tip.
    switch (type) {
    case 1:
        return tr("Outgoing call");
    case 2:
        return tr("Incoming call");
    case 3:
        return tr("Missed call");
    case 4:
        return tr("Call answered by someone else");
    case 5:
        return tr("Voice mail");
    case 72:
        return tr("Conference");
    default:
        return QString();
    }
}

QString HLMB_HistoryItemDelegate::startText(const QString &stored)
{
    // Tried with seconds first, then without, since fromString() wants the whole text to fit the
    // format. cellHtml() relies on an unreadable text coming back unchanged.
    QDateTime when = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid())
        when = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!when.isValid())
        return stored;
    return QLocale().toString(when, QLocale::ShortFormat);
}

int HLMB_HistoryItemDelegate::contentWidth(int column, bool twoLines)
{
    // Measured in the font that paint() sets on its document; another font here would make columns
    // too narrow or too wide for their text.
    const QFontMetrics metrics(BookContactsItemDelegate::rowFont());
    switch (column) {
    case 0:
    case 5:
        return kIconCell;
    case 3: {
        // two-digit days, months and hours, and the afternoon where a language counts to twelve
        const QDateTime widest(QDate(2000, 12, 28), QTime(23, 58, 58));
        if (!twoLines)
            return metrics.horizontalAdvance(QLocale().toString(widest, QLocale::ShortFormat)) + kCellFrame;
        // Date and time stand on separate lines, so the wider of the two decides, not their sum.
        return qMax(metrics.horizontalAdvance(QLocale().toString(widest.date(), QLocale::ShortFormat)),
                    metrics.horizontalAdvance(QLocale().toString(widest.time(), QLocale::ShortFormat)))
               + kCellFrame;
    }
    case 4:
        // 359999 seconds read "99:59:59", the longest duration with two-digit hours.
        return metrics.horizontalAdvance(durationText(359999)) + kCellFrame;
    default:
        return 0;
    }
}

// With a number 70 pixels wide and a blank of 3, the link makes it 16 + 70 + 3 + 18 + 10 = 117,
// and without the link it is 96. The 16 and 18 must follow the picture sizes in the html.
int HLMB_HistoryItemDelegate::numberWidth(const QString &number, bool withAddLink)
{
    const QFontMetrics metrics(BookContactsItemDelegate::rowFont());
    // the call icon, the number, a blank and the add link's picture (sizes of the cell's html)
    return 16 + metrics.horizontalAdvance(number) + (withAddLink ? metrics.horizontalAdvance(QLatin1Char(' ')) + 18 : 0)
           + kCellFrame;
}

// Used by paint() alone: 0 leaves the document without a text width, so its lines end only at a
// <br>.
int HLMB_HistoryItemDelegate::wrapWidth(int column) const
{
    if (column == 6)
        return infoColumnWidth;
    if (column == 1)
        return nameColumnWidth;
    if (column == 2)
        return numberColumnWidth;
    return 0;
}

QString HLMB_HistoryItemDelegate::durationText(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    // The field width 2 is a minimum, so 3725 gives "01:02:05" and 360000 gives "100:00:00" uncut.
    // Negative input has become zero above.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Plain model texts are escaped before they go into the markup; a new column must do the same, or
// a "<" in a name would be read as a tag.
QString HLMB_HistoryItemDelegate::cellHtml(const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    switch (index.column()) {
    case 0:
        return QStringLiteral("<img src=\"") + typeIcon(text.toInt()) + QStringLiteral("\" width=\"16\" height=\"16\">");
    case 1:
        return text.toHtmlEscaped();
    case 3: {
        const QString shown = startText(text);
        // Read from the duration's own column, which stays in the model even while the view hides
        // it.
        const QString duration = durationInStart
                                     ? QStringLiteral("<br>") + durationText(index.siblingAtColumn(4).data().toLongLong())
                                     : QString();
        // startText() hands back a text it cannot read, so equality here means there is no date
        // and time to split.
        if (!startOnTwoLines || shown == text)
            return shown.toHtmlEscaped() + duration;
        // Cutting to 16 characters drops the seconds: "2024-03-05 14:07:33" becomes "2024-03-05
        // 14:07", so one format reads both stored forms.
        const QDateTime when = QDateTime::fromString(text.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
        return QLocale().toString(when.date(), QLocale::ShortFormat).toHtmlEscaped() + QStringLiteral("<br>")
               + QLocale().toString(when.time(), QLocale::ShortFormat).toHtmlEscaped() + duration;
    }
    case 2: {
        // the name stays plain text above its number's links
        QString html = nameInNumber ? index.siblingAtColumn(1).data().toString().toHtmlEscaped() : QString();
        // A conference gets neither call nor add link: the cell holds the folded name, or nothing
        // when names have their own column.
        if (index.data(HTypeRole).toInt() == 72)
            return html;
        if (nameInNumber)
            html += QStringLiteral("<br>");
        // An ordinary blank lets the line break before the add link when the column has a wrap
        // width; the non-breaking one keeps the link beside the number.
        html += BookContactsItemDelegate::numberIconHtml()
                       + BookContactsItemDelegate::callLinkHtml(QStringLiteral("##EXTERNAL##"), text,
                                                                index.data(NameRole).toString())
                       + (numberColumnWidth > 0 ? QStringLiteral(" ") : QStringLiteral("&nbsp;"));
        // A missing role reads as false, so such a number is offered for adding. The
        // "##ADD_TO_BOOK##" prefix has to stay equal to the one HLMB_HistoryItemForm looks for
        // when a link is clicked.
        if (!index.data(InBookRole).toBool())
            html += QStringLiteral("<a href=\"##ADD_TO_BOOK##") + BookContactsItemDelegate::linkPayload(text)
                    + QStringLiteral("\"><img title='' src='")
                    + (AppGlobals::isDarkMode() ? QStringLiteral("qrc:/Icons/darkMode/ic_add_box_24dp.png")
                                                : QStringLiteral("qrc:/Icons/mobile/drawable-mdpi/ic_add_box_black_24dp.png"))
                    + QStringLiteral("' width='18' height='18' alt='add'></a>");
        return html;
    }
    case 4:
        return durationText(text.toLongLong());
    case 5: {
        // Empty, zero or non-numeric text means no recording, and the cell stays blank.
        if (text.toInt() == 0)
            return QString();
        // The link carries the call's id from HIdRole; the cell's own text only tells whether
        // there is something to play.
        return QStringLiteral("<a href=\"##PLAY_RECORD##")
               + BookContactsItemDelegate::linkPayload(index.data(HIdRole).toString())
               + QStringLiteral("\"><img src=\":/Icons/recPlayer/play_red.png\" width=\"16\" height=\"16\"></a>");
    }
    case 6:
        return BookContactsItemDelegate::infoHtml(text);
    default:
        return QString();
    }
}

// Builds a fresh document for each cell. The base class's paint() is not called, so this method
// draws no selection or focus frame.
void HLMB_HistoryItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    painter->save();
    QTextDocument doc;
    BookContactsItemDelegate::addRowImages(&doc);
    doc.setDefaultFont(BookContactsItemDelegate::rowFont());
    if (index.column() == 1 || (index.column() == 2 && nameInNumber)) {
        // measured so by sizeHint(): a name longer than its line breaks inside, not past the cell
        QTextOption wrap = doc.defaultTextOption();
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(wrap);
    }
    if (wrapWidth(index.column()) > 0)
        doc.setTextWidth(wrapWidth(index.column()));
    doc.setHtml(cellHtml(index));
    // The layout draws from its own origin, so the painter is moved to the cell first; the clip is
    // then given in cell coordinates and keeps long text out of the neighbours. restore() undoes
    // both for the next cell.
    painter->translate(option.rect.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
    QAbstractTextDocumentLayout::PaintContext context;
    // Default text takes its colour from this palette, so it follows the view's look.
    context.palette = option.palette;
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

// Heights count 22 pixels a line with a least height of 26 for names and numbers: one line gives
// 26, two 44, three 66. Wrap widths must be set before rows are measured.
QSize HLMB_HistoryItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int column = index.column();
    const int width = column >= 0 && column < 7 ? kWidths[column] : 0;
    if (column == 1 && nameColumnWidth > 0) {
        // a name on one line keeps the row's usual height
        const int lines = BookContactsItemDelegate::lineCount(cellHtml(index), nameColumnWidth,
                                                              QTextOption::WrapAtWordBoundaryOrAnywhere);
        return QSize(width, qMax(26, lines * 22));
    }
    // Taken from the flags, not the html: two lines for the start plus one for the duration make
    // 66, either alone 44. The condition ensures at least two lines, so no minimum is needed.
    if (column == 3 && (startOnTwoLines || durationInStart))
        return QSize(width, ((startOnTwoLines ? 2 : 1) + (durationInStart ? 1 : 0)) * 22);
    if (column == 2 && numberColumnWidth > 0) {
        const int lines = BookContactsItemDelegate::lineCount(
            cellHtml(index), numberColumnWidth,
            nameInNumber ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
        return QSize(width, qMax(26, lines * 22));
    }
    if (column != 6)
        return QSize(width, 26);
    // No minimum applies here: a single line gives 22.
    return QSize(width, BookContactsItemDelegate::lineCount(cellHtml(index), infoColumnWidth, QTextOption::WrapAtWordBoundaryOrAnywhere) * 22);
}

bool HLMB_HistoryItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                         const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Other help events go to the base class untouched.
    if (!event || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // the direction shows as an icon only: its kind in words under the pointer; the duration
    // folded under a start has no title of its own above it
    QString tip;
    if (index.column() == 0)
        tip = typeText(index.data().toInt());
    else if (index.column() == 3 && durationInStart)
        tip = tr("Start time: %1").arg(startText(index.data().toString())) + QLatin1Char('\n')
              + tr("Duration: %1").arg(durationText(index.siblingAtColumn(4).data().toLongLong()));
    if (!tip.isEmpty()) {
        // With the cell's rectangle given, the tip disappears once the pointer leaves that cell.
        QToolTip::showText(event->globalPos(), tip, view, view ? view->visualRect(index) : QRect());
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Only the columns whose cells can hold links get an editor; a null result opens none elsewhere.
// The form belongs to the parent passed in.
QWidget *HLMB_HistoryItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const
{
    const int column = index.column();
    if (column != 2 && column != 5 && column != 6)
        return nullptr;
    auto *form = new HLMB_HistoryItemForm(parent);
    // Signal to signal: the delegate re-emits what the form reports, so the short-lived editors
    // need no other connections.
    connect(form, &HLMB_HistoryItemForm::callNumberRequested, this, &HLMB_HistoryItemDelegate::callNumberRequested);
    connect(form, &HLMB_HistoryItemForm::playRec, this, &HLMB_HistoryItemDelegate::playRec);
    connect(form, &HLMB_HistoryItemForm::showMoreInfo, this, &HLMB_HistoryItemDelegate::showMoreInfo);
    connect(form, &HLMB_HistoryItemForm::addNumberToBook, this, &HLMB_HistoryItemDelegate::addNumberToBook);
    return form;
}

void HLMB_HistoryItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *form = qobject_cast<HLMB_HistoryItemForm *>(editor);
    if (!form)
        return;
    switch (index.column()) {
    case 2:
        form->setItemHtml(cellHtml(index), false);
        break;
    // This cell is just a picture with a link, so text selection is switched off.
    case 5:
        form->setItemHtml(cellHtml(index), true);
        break;
    case 6:
        // The width goes first because setItemHtml() is what applies it.
        form->setWidth(infoColumnWidth);
        form->setItemHtml(cellHtml(index), false);
        break;
    default:
        break;
    }
}
