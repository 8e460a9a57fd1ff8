/*
 * Lays a live text browser over a painted bubble, so that its text can be selected and copied and
 * its anchors clicked. A click runs through targetOf, anchorAction and wellFormed, and
 * edytorAnchorClicked is emitted only when all of them accept the target. The index set by
 * setIndex is shared by the painting, the anchors and the click signals; without a valid one the
 * bubble is not painted and anchors that take their parameter from the row are refused. The
 * margins from setMargins put browser and bubble where the delegate drew them.
 */
#include "conversationitemform.h"
#include "ui_conversationitemform.h"

#include "bubbledocument.h"
#include "clipboardhelpers.h"
#include "conversationitemdelegate.h"
#include "conversationitemrole.h"
#include "conversationmanipulation.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

namespace {

// Ties the start of an anchor's target to its action. The first match in the table wins; no prefix
// listed is the beginning of another, so a new entry should keep to that or stand before the
// shorter one.
struct Anchor {
    const char *prefix;
    tEDITOR_ANCHOR_TYPE type;
};
// in the order in which targets are tested
const Anchor kAnchors[] = {
    {"##SAVE_FILE##", SAVE_FILE},         {"##RETRY_FILE##", RETRY_FILE},
    {"##PLAY_RECORD##", PLAY_RECORD},     {"##VIEW_FILE##", VIEW_FILE},
    {"##CALL_CONFERENCE##", CALL_CONFERENCE}, {"##DATE_DETAILS##", DATE_DETAILS},
    {"##VIEW_LOCATION##", VIEW_LOCATION},     {"##SEND_FILE_AGAIN##", SEND_FILE_AGAIN},
    {"##SEND_AGAIN##", SEND_AGAIN},
};

bool inRange(const QString &text, double limit)
{
    // Both limits are included: 90 passes for a limit of 90, 90.5 does not. Text that is no number
    // fails through ok, and "nan" fails both comparisons.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v >= -limit && v <= limit;
}

// the parameter has the shape its action needs
bool wellFormed(tEDITOR_ANCHOR_TYPE type, const QString &param)
{
    switch (type) {
    case VIEW_FILE:
    case SAVE_FILE:
    case RETRY_FILE:
    case SEND_FILE_AGAIN:
        // A relative path would depend on the current directory of the process, so only absolute
        // ones pass.
        return !param.isEmpty() && QDir::isAbsolutePath(param) && !param.contains(QLatin1Char('\0'));
    case PLAY_RECORD: {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        return digits.match(param).hasMatch();
    }
    case VIEW_LOCATION: {
        // Expects two coordinates and a time, such as "10.5,20.25,2024-03-05 14:07:00". The count
        // is tested first, so that the three parts can be read by position.
        const QStringList parts = param.split(QLatin1Char(','));
        return parts.size() == 3 && inRange(parts.at(0), 90) && inRange(parts.at(1), 180) &&
               QDateTime::fromString(parts.at(2), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid();
    }
    case CALL_CONFERENCE:
    case DATE_DETAILS:
        // "CONF##" alone is what anchorAction builds for a conference row without a message id, so
        // it counts as empty.
        return !param.isEmpty() && param != QLatin1String("CONF##");
    case SEND_AGAIN:
        return !param.isEmpty();
    case OPEN_LINK:
        // a target that looks like one of the program's anchors is never opened as a link
        return !param.isEmpty() && !param.startsWith(QLatin1String("##"));
    }
    return false;
}

} // namespace

ConversationItemForm::ConversationItemForm(QWidget *parent) : QWidget(parent), ui(new Ui::ConversationItemForm)
{
    // Creates the browser and the layout used below and connects on_textBrowser_anchorClicked by
    // its name; renaming that slot would silently break the clicks.
    ui->setupUi(this);
    setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0)"));
    ui->textBrowser->setFrameShape(QFrame::NoFrame);
    // the editor has the bubble's own size: the text never needs scrolling
    ui->textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->textBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bubble colours are light in both looks: the text stays dark, and the look's own frame
    // and field colours of text views stay off the bubble.
    ui->textBrowser->setStyleSheet(QStringLiteral(
        "QTextBrowser{ margin-top: -2px; margin-right: -2px; margin-left: -2px; margin-bottom: -2px;"
        " border: none; padding: 0px; color: black; }"));
    QPalette palette = ui->textBrowser->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Link, ConversationItemDelegate::linkColour());
    palette.setColor(QPalette::LinkVisited, ConversationItemDelegate::linkColour());
    ui->textBrowser->setPalette(palette);
    // Font and style sheet come before any setText, because a document's default style sheet
    // applies only to HTML inserted after it was set.
    ui->textBrowser->document()->setDefaultFont(ConversationManipulation::bubbleFont());
    ui->textBrowser->document()->setDefaultStyleSheet(BubbleDocument::styleSheet());

    connect(ui->textBrowser, &ChatterlyTextBrowser::setLockEditors, this, &ConversationItemForm::setLockEditors,
            Qt::DirectConnection);
    connect(ui->textBrowser, &ChatterlyTextBrowser::copyToClipboard, this, &ConversationItemForm::onCopyToClipboard);
    connect(ui->textBrowser, &ChatterlyTextBrowser::selectedText, this, &ConversationItemForm::selectedText);
    connect(ui->textBrowser, &ChatterlyTextBrowser::mousePressOnEditorsBrowser, this,
            &ConversationItemForm::onMousePressOnEditorsBrowser);
}

ConversationItemForm::~ConversationItemForm()
{
    // the conversation's selected text goes with the editor; the signal is direct, so it
    // arrives before the editor is gone and without running the event loop here
    emit selectedText(QString());
    delete ui;
}

void ConversationItemForm::setText(const QString &html)
{
    // insertHtml adds at the cursor, so without clearing, a second call would join the new text to
    // the old.
    ui->textBrowser->clear();
    ui->textBrowser->textCursor().insertHtml(html);
    m_html = html;
}

void ConversationItemForm::setIndex(const QModelIndex &index)
{
    m_index = index;
}

void ConversationItemForm::setOption(const QStyleOptionViewItem &option)
{
    m_option = option;
}

void ConversationItemForm::setMargins(const QMargins &outer, const QMargins &inner)
{
    // The inner margins become the layout's, which moves the browser to where the delegate draws
    // the text. The outer ones wait for paintEvent.
    layout()->setContentsMargins(inner);
    m_outer = outer;
}

void ConversationItemForm::setBrowserHidden()
{
    ui->textBrowser->hide();
}

bool ConversationItemForm::anchorAction(const QString &target, const QModelIndex &index, tEDITOR_ANCHOR_TYPE &type,
                                        QString &param)
{
    // Anything without a known prefix is treated as a link. Type and param are written even when
    // the result is false, so callers may use them only after true.
    type = OPEN_LINK;
    param.clear();
    bool found = false;
    for (const Anchor &anchor : kAnchors) {
        const QLatin1String prefix(anchor.prefix);
        if (!target.startsWith(prefix))
            continue;
        found = true;
        type = anchor.type;
        // These two take their parameter from the row and ignore the rest of the target, so they
        // need a valid index.
        if (type == CALL_CONFERENCE || type == DATE_DETAILS) {
            if (!index.isValid())
                return false;
            // For a call, an id "UCONF12" becomes "12". For date details, a row without a
            // conference id gives its MIdRole value, and a conference row gives "CONF##" followed
            // by its conference message id.
            const QString conferenceId = index.data(ConferenceIdRole).toString();
            if (type == CALL_CONFERENCE)
                param = QString(conferenceId).remove(QLatin1String("UCONF"));
            else
                param = conferenceId.isEmpty() ? index.data(MIdRole).toString()
                                               : QStringLiteral("CONF##") + index.data(ConferenceMsgIdRole).toString();
        } else if (type == SEND_AGAIN) {
            // the message is the row's own, whatever the target says
            if (!index.isValid())
                return false;
            param = index.data(SmsIdRole).toString();
        } else {
            // The parameter is whatever follows the prefix: "##PLAY_RECORD##45" gives "45".
            param = target.mid(prefix.size());
        }
        if (type == PLAY_RECORD)
            qDebug() << "wywoluje okienko pobierania nagrania dla historyID=" << param;
        break;
    }
    if (!found) {
        // A link may still hold HTML entities: "a?x=1&amp;y=2" has to become "a?x=1&y=2" before it
        // is opened.
        param = target;
        if (param.contains(QLatin1String("&amp;")) || param.contains(QLatin1String("&lt;")) ||
            param.contains(QLatin1String("&gt;")))
            param.replace(QLatin1String("&amp;"), QLatin1String("&"))
                .replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"));
        // Trimmed before the check, so that a link of blanks counts as empty and blanks before
        // "##" do not hide it from wellFormed.
        param = param.trimmed();
    }
    // Every parameter passes here, whether it came from the target or from the row.
    if (!wellFormed(type, param)) {
        qDebug() << "ConversationItemForm::on_textBrowser_anchorClicked"
                 << "ignoring an anchor with a malformed parameter:" << type << param;
        return false;
    }
    return true;
}

QString ConversationItemForm::targetOf(const QUrl &url)
{
    // Only the program's own anchors are fully decoded, since their parameters may be paths:
    // "a%20b.png" becomes "a b.png". Ordinary links keep their percent codes, because turning
    // "%26" into "&" would change a query.
    const QString text = url.toString();
    if (!text.startsWith(QLatin1String("##")))
        return text;
    return QUrl::fromPercentEncoding(url.toEncoded());
}

QRect ConversationItemForm::anchorRect(const QString &prefix) const
{
    const ChatterlyTextBrowser *browser = ui->textBrowser;
    // A hidden browser shows no anchor, so the result is the same empty rectangle as for a prefix
    // that is not found.
    if (browser->isHidden())
        return QRect();
    // Searches the text block by block and fragment by fragment, and returns the first anchor that
    // matches.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().anchorHref().startsWith(prefix))
                continue;
            // from the cursor before the anchor's first character to the one after its last, on
            // the anchor's line
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.position());
            const QRect first = browser->cursorRect(cursor);
            cursor.setPosition(fragment.position() + fragment.length());
            const QRect last = browser->cursorRect(cursor);
            // The larger of the two left edges is taken, so that an anchor wrapped onto a new
            // line, where the last cursor may stand further left, does not give a negative width.
            const QRect local(QPoint(first.left(), qMin(first.top(), last.top())),
                              QPoint(qMax(first.left(), last.left()), qMax(first.bottom(), last.bottom())));
            // cursorRect works in viewport coordinates. Only the corner is mapped to the screen;
            // the size stays as it is.
            return QRect(browser->viewport()->mapToGlobal(local.topLeft()), local.size());
        }
    }
    return QRect();
}

void ConversationItemForm::on_textBrowser_anchorClicked(const QUrl &url)
{
    qDebug() << "ConversationItemForm::on_textBrowser_anchorClicked"
             << " arg:" << url;
    tEDITOR_ANCHOR_TYPE type;
    QString param;
    if (anchorAction(targetOf(url), m_index, type, param))
        emit edytorAnchorClicked(type, param, m_index);
}

void ConversationItemForm::onCopyToClipboard(QString s, bool isFile)
{
    // With isFile set, s goes to the file helper instead of being copied as text.
    if (isFile)
        copyFileToClipboard(s);
    else
        copyTextToClipboard(s);
}

void ConversationItemForm::onMousePressOnEditorsBrowser()
{
    // A press on the text reports this row, while mousePressEvent reports an invalid index.
    emit editorClicked(m_index);
}

void ConversationItemForm::onMouseClicked()
{
    qDebug() << "ON mouse clicked";
}

void ConversationItemForm::mousePressEvent(QMouseEvent *event)
{
    // A left press that arrives here first releases the editor lock and then reports that no row
    // is chosen.
    if (event->button() == Qt::LeftButton) {
        emit setLockEditors(false);
        emit editorClicked(QModelIndex());
    }
    QWidget::mousePressEvent(event);
}

void ConversationItemForm::paintEvent(QPaintEvent *event)
{
    // The bubble is drawn once per editor. Setting a style sheet can itself cause another paint,
    // and m_painted keeps that from repeating without end.
    Q_UNUSED(event)
    if (m_painted || !m_index.isValid() || m_index.data(DaySeparatorRole).toBool() ||
        m_index.data(UnreadSeparatorRole).toBool() || m_index.data(WritingRowRole).toBool())
        return;
    QPainter painter(this);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const QColor colour = ConversationItemDelegate::bubbleColour(m_index);
    const QBrush brush(colour);
    const QPen pen(brush, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QRect area = rect().marginsRemoved(m_outer);
    // Replaces the transparent background from the constructor with the bubble's colour, written
    // as hex: 231, 255, 219 becomes "#e7ffdb".
    setStyleSheet(QStringLiteral("background-color: ") + colour.name() + QLatin1Char(';'));
    QPainterPath path;
    path.addRoundedRect(area, 5, 5);
    painter.setPen(pen);
    painter.fillPath(path, brush);
    painter.drawPath(path);
    // Wraps the text at the browser's real width, which is known only once the layout has placed
    // it.
    ui->textBrowser->document()->setTextWidth(ui->textBrowser->width());
    painter.restore();
    m_painted = true;
}
