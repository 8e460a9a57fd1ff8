/*
 * Draws the rows of a contact list as small HTML documents. cellHtml builds the content of a cell
 * from the model, and paint, sizeHint and the form laid over a cell all use it, so they agree on
 * the text and its line breaks as long as they also share the column widths. Calls and further
 * information are links whose markers and encoded payloads are put together here, and the form's
 * signals hand them back to the delegate.
 */
#include "bookcontactsitemdelegate.h"

#include "appglobals.h"
#include "hlmb_bookitemform.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QAbstractItemView>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

namespace {

// Sets up the caller's document and returns its address; nothing is allocated, so there is nothing
// to delete. The images go in before setHtml so that the img tags find them, and the width and
// wrap mode must be those used for measuring, or rows get the wrong height.
QTextDocument *newDocument(QTextDocument &doc, const QString &html, int width, QTextOption::WrapMode wrap)
{
    BookContactsItemDelegate::addRowImages(&doc);
    doc.setDefaultFont(BookContactsItemDelegate::rowFont());
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(wrap);
    doc.setDefaultTextOption(option);
    doc.setTextWidth(width);
    doc.setHtml(html);
    return &doc;
}

} // namespace

BookContactsItemDelegate::BookContactsItemDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    shareImage.load(AppGlobals::isDarkMode() ? AppGlobals::themeIconFolder() + QStringLiteral("share.png")
                                             : QStringLiteral(":/Icons/dialquin/ChoseGroupBox/share.png"));
}

// Other columns are ignored. The widths decide on wrapping and cut words, so row heights worked
// out before a change no longer fit.
void BookContactsItemDelegate::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < 4)
        columnWidths[column] = width;
}

QFont BookContactsItemDelegate::rowFont()
{
    return QFont(QStringLiteral("Roboto"), 11);
}

// The files are read once, on the first call, but resources belong to one document, so each new
// document needs this call. An image is loaded from ":/..." and registered as "qrc:/...", and the
// src in the HTML must match the second form exactly.
void BookContactsItemDelegate::addRowImages(QTextDocument *doc)
{
    static const char *const paths[] = {
        "/Icons/mobile/drawable-hdpi/add_contact_box_2.png",
        "/Icons/32x32/PNG/32x32-29.png",
        "/Icons/mobile/drawable-mdpi/ic_add_box_black_24dp.png",
        "/Icons/darkMode/ic_add_box_24dp.png",
    };
    static const QList<QImage> images = [] {
        QList<QImage> loaded;
        for (const char *path : paths)
            loaded << QImage(QLatin1Char(':') + QLatin1String(path));
        return loaded;
    }();
    for (int i = 0; i < images.size(); ++i)
        doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:") + QLatin1String(paths[i])),
                         images.at(i));
}

// Encodes everything but letters, digits and - . _ ~, so a quote cannot end the href and a #
// cannot be taken for part of a marker such as ##NAME##. "+48 12" becomes "%2B48%2012". The result
// is plain ASCII, hence fromLatin1.
QString BookContactsItemDelegate::linkPayload(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString BookContactsItemDelegate::numberIconHtml()
{
    if (AppGlobals::isStaticConferenceEditMode())
        return QStringLiteral("<img title='' src='qrc:/Icons/mobile/drawable-hdpi/add_contact_box_2.png' width='16' "
                              "height='16' alt='add'>");
    return QStringLiteral("<img title='' src='qrc:/Icons/32x32/PNG/32x32-29.png' width='16' height='16' alt='call'>");
}

// Shows the first line and, if there are more, a link that carries the whole text. "Sales\nFloor
// 2" gives "Sales (...)" with the payload "Sales%0AFloor%202". Words are cut before escaping,
// since cutting afterwards could split an entity like &amp;. A width of 0 or less leaves the line
// uncut.
QString BookContactsItemDelegate::infoHtml(const QString &info, int width)
{
    if (info.isEmpty())
        return QString();
    const QStringList parts = info.split(QLatin1Char('\n'));
    QString html = (width > 0 ? nameText(parts.first(), width) : parts.first()).toHtmlEscaped() + QLatin1Char(' ');
    if (parts.size() > 1)
        html += QStringLiteral("<a href=\"##MORE_INFO##") + linkPayload(info) + QStringLiteral("\">(...)</a>");
    return html;
}

// The number and the name are encoded in the href but HTML-escaped in the visible text. The marker
// goes in unchanged, so it must not contain characters special to HTML.
QString BookContactsItemDelegate::callLinkHtml(const QString &marker, const QString &number, const QString &name)
{
    return QStringLiteral("<a href=\"") + marker + linkPayload(number) + QStringLiteral("##NAME##") + linkPayload(name)
           + QStringLiteral("\">") + number.toHtmlEscaped() + QStringLiteral("</a>");
}

// Lays the entries out by hand, because wrapMode lets this column break only where the HTML says
// so. Only the first entry can be an internal number; it gets another marker, so that the click is
// told apart.
QString BookContactsItemDelegate::numbersHtml(const QModelIndex &index) const
{
    const int n = index.data(EntryCountRole).toInt();
    const bool internal = index.data(HasInternalRole).toBool();
    const QString name = index.data(NameRole).toString();
    const QFontMetrics metrics(rowFont());
    const QString icon = numberIconHtml();
    QString html;
    int s = 0;
    for (int i = 0; i < n; ++i) {
        const QStringList entry = index.data(FirstEntryRole + i).toStringList();
        const QString label = entry.value(0);
        // value() gives an empty string for an entry with too few parts, where at() would fail.
        const QString number = entry.value(1);
        const QString marker = i == 0 && internal ? QStringLiteral("##INTERNAL##") : QStringLiteral("##EXTERNAL##");
        const int v = metrics.horizontalAdvance(label + QStringLiteral(": ") + number);
        // an entry wider than a narrow column shows its number on a line of its own, whole
        const QString between = columnWidths[3] < v + 26 && !label.isEmpty() ? QStringLiteral(":<br>")
                                                                             : QStringLiteral(": ");
        const QString item = label.toHtmlEscaped() + between + icon + callLinkHtml(marker, number, name);
        // Emitted while the view measures or paints, as this method runs for both. A slot
        // connected directly therefore runs in the middle of that work.
        emit const_cast<BookContactsItemDelegate *>(this)->setNumbersColumnWidthMin(v + 34);
        widestNumber = qMax(widestNumber, metrics.horizontalAdvance(number) + 34);
        // s is the width already used on the current line. In a column of 300 two entries with v =
        // 120 do not share a line: the first leaves s at 144, and 120 + 144 + 40 = 304 is more
        // than 300. In a column of 310 they do, with a gap between them.
        if (columnWidths[3] < v + s + 40) {
            html += QStringLiteral("<br>");
            s = 0;
        } else if (s != 0) {
            html += QStringLiteral("&nbsp; &nbsp;");
            s += 16;
        }
        html += item;
        s += v + 24;
    }
    return html;
}

QString BookContactsItemDelegate::cellHtml(const QModelIndex &index) const
{
    switch (index.column()) {
    case 1:
        return nameText(index.data(Qt::DisplayRole).toString(), columnWidths[1]).toHtmlEscaped();
    case 2:
        return infoHtml(index.data(Qt::DisplayRole).toString(), columnWidths[2]);
    case 3:
        return numbersHtml(index);
    default:
        return QString();
    }
}

QTextOption::WrapMode BookContactsItemDelegate::wrapMode(int column)
{
    // the numbers break where their cell says, names and the information only between words
    if (column == 3)
        return QTextOption::ManualWrap;
    return column == 1 || column == 2 ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// Cuts single words that are wider than a line, since word wrapping cannot break them; the other
// words stay whole and may wrap. With the default margin of 4 a width of 100 leaves 90 for a word.
// Splitting and joining at the same space returns a name without long words unchanged, which
// cutToolTip relies on.
QString BookContactsItemDelegate::nameText(const QString &name, int width)
{
    // what a line of the cell holds: the column less the document's margins on both sides
    const int room = width - 2 * int(QTextDocument().documentMargin()) - 2;
    const QFontMetrics metrics(rowFont());
    QStringList words = name.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (metrics.horizontalAdvance(word) > room)
            word = metrics.elidedText(word, Qt::ElideRight, qMax(0, room));
    }
    return words.join(QLatin1Char(' '));
}

// Finds out whether something was cut by comparing the text with what nameText makes of it; an
// empty result means no tool tip is needed. For the information only the first line is compared,
// as only that is shown, but the tip gives the full text.
QString BookContactsItemDelegate::cutToolTip(const QModelIndex &index) const
{
    const int column = index.column();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (column == 1)
        return nameText(text, columnWidths[1]) != text ? text : QString();
    if (column == 2) {
        const QString first = text.section(QLatin1Char('\n'), 0, 0);
        return nameText(first, columnWidths[2]) != first ? text : QString();
    }
    return QString();
}

int BookContactsItemDelegate::lineCount(const QString &html, int width, QTextOption::WrapMode wrap)
{
    QTextDocument doc;
    newDocument(doc, html, width, wrap);
    doc.size(); // lays the text out
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

void BookContactsItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    painter->save();
    if (editMode && (option.state & QStyle::State_Selected))
        painter->fillRect(option.rect, AppGlobals::isDarkMode() ? option.palette.highlight().color()
                                                                : QColor(230, 243, 255));
    const int column = index.column();
    if (column == 0) {
        // toInt() also gives 0 for missing or non-numeric data, so such rows get the image too.
        if (index.data(Qt::DisplayRole).toInt() == 0)
            painter->drawImage(QRect(option.rect.x() + (option.rect.width() - 16) / 2,
                                     option.rect.y() + (option.rect.height() - 16) / 2, 16, 16),
                               shareImage);
    } else if (column < 4) {
        QTextDocument doc;
        newDocument(doc, cellHtml(index), columnWidths[column], wrapMode(column));
        // After the move the document draws from (0, 0), and the clip is given in the same moved
        // coordinates. The clip keeps long text out of the neighbouring cells, and restore()
        // undoes both for the next cell.
        painter->translate(option.rect.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = option.palette;
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        doc.documentLayout()->draw(painter, context);
    }
    painter->restore();
}

QSize BookContactsItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int column = index.column();
    if (column == 0)
        return QSize(columnWidths[0], 28);
    if (column >= 4)
        return QSize(0, 28);
    const int lines = lineCount(cellHtml(index), columnWidths[column], wrapMode(column));
    // Counts the lines of the same HTML that paint draws. Two lines of numbers give 2 * 22 + 6 =
    // 50, two lines of a name 2 * 19 + 6 = 44.
    return QSize(columnWidths[column], lines * (column == 3 ? 22 : 19) + 6);
}

bool BookContactsItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    // a name or an information cut short shows whole in its tool tip
    if (event && event->type() == QEvent::ToolTip && (index.column() == 1 || index.column() == 2)) {
        const QString whole = cutToolTip(index);
        if (!whole.isEmpty()) {
            QToolTip::showText(event->globalPos(), whole, view, option.rect);
            return true;
        }
        // Nothing is cut here, so a tip left from another cell is taken away. Returning true keeps
        // the base class from showing one of its own.
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Painted links cannot be clicked, so a live form is laid over the information or number cell and
// its signals lead to the delegate. There is none in edit mode, nor for other columns.
QWidget *BookContactsItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const
{
    if (editMode || index.column() < 2 || index.column() > 3)
        return nullptr;
    auto *form = new Hlmb_bookItemForm(parent);
    connect(form, &Hlmb_bookItemForm::callInternalRequestedExtNo, this,
            &BookContactsItemDelegate::onCallInternalRequestedExtNo);
    connect(form, &Hlmb_bookItemForm::callNationalRequested, this, &BookContactsItemDelegate::onCallNationalRequested);
    connect(form, &Hlmb_bookItemForm::showMoreInfo, this, &BookContactsItemDelegate::showMoreInfo);
    return form;
}

void BookContactsItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *form = qobject_cast<Hlmb_bookItemForm *>(editor);
    const int column = index.column();
    // The conditions of createEditor are tested again, since edit mode may have been switched on
    // while a form was open. The cast gives null for any other editor.
    if (!form || editMode || column < 2 || column > 3)
        return;
    // Width and HTML are those of the painted cell, so the form covers the text with the same
    // text.
    form->setWidth(columnWidths[column]);
    form->setItemHtml(cellHtml(index), column == 3, false);
    // the form lies over the cell: a cut information shows whole in the form's tool tip
    form->setToolTip(cutToolTip(index));
}
