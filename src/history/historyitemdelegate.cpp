/*
 * Draws the rows of the history and of contact lists, and fills the widget that stands in for a
 * row while it is edited. Painting and measuring share buildDocument(), so a row is as high as the
 * text it shows. createEntryEditor() makes a form with a shared EditorRow, fillEntry() loads both
 * from the model, and the form's clicks then become this delegate's signals according to what that
 * EditorRow or the click's package holds. The button order and the conference selection mode are
 * read from AppGlobals on each pass, so paint() and fillEntry() have to choose their icons by
 * matching rules.
 */
#include "historyitemdelegate.h"

#include "appglobals.h"
#include "historyitemform.h"
#include "historyitemrole.h"
#include "historyrowpainting.h"
#include "iconchooser.h"
#include "infolinks.h"
#include "richtext.h"
#include "pbxonoff.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <QRegExp>
#include <QFontMetricsF>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QtMath>

using namespace HistoryItemRole;

namespace {

// Long enough for the control to return to the event loop first; the handlers that use it act from
// a timer, not from inside the click.
constexpr int kActionDelayMs = 5;
constexpr int kIconWidth = 12;
// As wide as the left icon is drawn: the 26 pixel square loses 3 at its left edge and gains 1 at
// its right, 26 - 3 + 1 = 24.
constexpr int kDoorWidth = 24;

QString text(const QModelIndex &index, int role)
{
    return index.data(role).toString();
}

// Either role may carry the type, and only its start is compared, so a longer text beginning with
// "Subscriber" also counts. The check box for picking participants depends on this.
bool isSubscriber(const QModelIndex &index)
{
    return text(index, ContactsType).startsWith(QLatin1String("Subscriber"))
           || text(index, ContactType).startsWith(QLatin1String("Subscriber"));
}

// A row of the history has a kind; a row of a contact list drawn by this delegate has none and
// shows no kind picture, and its widget no button for it.
bool hasHistory(const QModelIndex &index)
{
    return index.data(HType).isValid();
}

// Read anew at each call, so a switch of the mode takes effect at the next paint or fill without
// the delegate being told.
bool pickingParticipants()
{
    return AppGlobals::isConferenceSelectionMode();
}

} // namespace

// m_current starts as an empty row, not null, because setModelData() and the slots that take no
// row dereference it even before the first editor was made.
HistoryItemDelegate::HistoryItemDelegate(QObject *parent)
    : RowItemDelegate(parent)
    , m_current(std::make_shared<EditorRow>())
{
}

HistoryItemDelegate::~HistoryItemDelegate() = default;

// ---- texts ----

QString HistoryItemDelegate::colorPattern(const QString &s, const QString &pattern)
{
    // Marks the first occurrence only, ignoring case: "Anna" searched for "nn" gives a grey "A", a
    // red "nn" and a grey "a". An empty pattern is treated as not found, since indexOf() would
    // report it at position 0.
    const int at = pattern.isEmpty() ? -1 : s.indexOf(pattern, 0, Qt::CaseInsensitive);
    if (at < 0)
        return s.toHtmlEscaped();
    const QString grey = QStringLiteral("<span style=\" color:#464646;\">%1</span>");
    const QString red = QStringLiteral("<span style=\" color:red;\">%1</span>");
    // The text is cut first and escaped afterwards, so the pattern is compared with the real
    // characters and a cut cannot fall inside an entity such as &amp;. Each arg() fills a template
    // of its own, so a "%1" within a name is not taken for a placeholder.
    return grey.arg(s.left(at).toHtmlEscaped()) + red.arg(s.mid(at, pattern.size()).toHtmlEscaped())
           + grey.arg(s.mid(at + pattern.size()).toHtmlEscaped());
}

namespace {

// the addresses of a plain text in the rows' blue; every piece escaped
QString colouredLinks(const QString &info)
{
    // The result closes and reopens the info font around each address, so it has to be placed
    // inside an open infoFontHtml() element that the caller closes, as insertInfoLine() does.
    QRegExp pattern = InfoLinks::linkPattern();
    QString html;
    int from = 0;
    int at = 0;
    while ((at = pattern.indexIn(info, from)) >= 0) {
        const QString match = pattern.cap(1);
        // An empty capture would leave the position where it was and the loop would never end, so
        // one character is copied and the search goes on behind it.
        if (match.isEmpty()) {
            html += info.mid(from, at + 1 - from).toHtmlEscaped();
            from = at + 1;
            continue;
        }
        html += info.mid(from, at - from).toHtmlEscaped();
        html += QStringLiteral("</font>") + HistoryRowPainting::numberFontHtml() + match.toHtmlEscaped()
                + QStringLiteral("</font>") + HistoryRowPainting::infoFontHtml();
        // Continues behind the captured address, not behind the whole match, so whatever the
        // pattern matched after the address is searched and copied as ordinary text.
        from = at + match.size();
    }
    return html + info.mid(from).toHtmlEscaped();
}

} // namespace

QString HistoryItemDelegate::infoHtml(const QString &statusHtml)
{
    // links are found in what is shown, and every piece is escaped once again on its way back
    return colouredLinks(RichText::toPlain(statusHtml));
}

void HistoryItemDelegate::insertInfoLine(QTextCursor &cursor, const QString &statusHtml, int reserve)
{
    const QTextDocument &document = *cursor.document();
    const QFont base = document.defaultFont();
    // The reserve is the width the date takes from this line. A reserve larger than the line
    // leaves a room of 0, not a negative one.
    const int room = qMax(0, HistoryRowPainting::infoLineRoom(document) - reserve);
    // Cut as plain text before the colours are added: cutting the HTML could split a tag, and its
    // length says nothing about the width. Both faces are passed because addresses are drawn in
    // another face than the rest.
    const QString shown = InfoLinks::firstLineCut(RichText::toPlain(statusHtml), room,
                                                  HistoryRowPainting::infoFace(base), HistoryRowPainting::infoLinkFace(base));
    // a line of its own, as high whatever the status holds: nothing, text, or an address in the
    // larger face
    QTextBlockFormat line;
    line.setLineHeight(QFontMetricsF(HistoryRowPainting::infoLinkFace(base)).height(), QTextBlockFormat::FixedHeight);
    QTextCharFormat face;
    face.setFont(HistoryRowPainting::infoFace(base));
    cursor.insertBlock(line, face);
    cursor.insertHtml(HistoryRowPainting::infoFontHtml() + colouredLinks(shown) + QStringLiteral("</font>"));
    // Set a second time because inserted HTML can bring a block format of its own, which would
    // undo the fixed height given to insertBlock().
    cursor.setBlockFormat(line);
}

// Only type 1 mentions silenced notifications; with any other type the flag has no effect on the
// text.
QString HistoryItemDelegate::conferenceTooltip(int type, bool silenced)
{
    QString tip;
    if (type == 1) {
        tip = tr("Conference");
        if (silenced)
            tip += QStringLiteral(" (") + tr("notifications silenced") + QLatin1Char(')');
    } else {
        tip = tr("Notice");
    }
    return tip + QStringLiteral("\n\n") + tr("Click to open latest events window");
}

// The state numbers are those of the DoorState role, which fillEntry() also uses to choose the
// icon. A state outside the four cases gets no description, just the hint about the events window.
QString HistoryItemDelegate::doorTooltip(int state)
{
    QString tip;
    switch (state) {
    case 2:
        tip = tr("Doors opened");
        break;
    case 1:
        tip = tr("Doors closed");
        break;
    case 4:
        tip = tr("Doors ALARM");
        break;
    case 0:
        tip = tr("Doors unknown state");
        break;
    default:
        break;
    }
    return tip + QStringLiteral("\n\n") + tr("Click to open latest events window");
}

// Builds up to two state lines, then a blank line and the hint. "BUSY" with the mobile on gives
// "Desktop: do not disturb", "Mobile: available", the blank line and the hint; no state and no
// mobile gives the hint alone.
QString HistoryItemDelegate::presenceTooltip(const QString &state, bool mobileOn)
{
    QString tip;
    if (!state.isEmpty()) {
        if (state == QLatin1String("AVAILABLE"))
            tip = tr("Desktop: available");
        else if (state == QLatin1String("BUSY"))
            tip = tr("Desktop: do not disturb");
        else if (state == QLatin1String("BRB"))
            tip = tr("Desktop: be right back");
        else if (state == QLatin1String("UNAVAILABLE"))
            tip = tr("Desktop: unavailable");
        else
            //: a presence state the program does not know; %1 is the PBX's own word for it
            tip = tr("Desktop: %1").arg(state.toLower());
        tip += QLatin1Char('\n');
    } else if (mobileOn) {
        // With no desktop state but the mobile on, the desktop is named as unavailable, so that
        // the mobile line does not stand without its counterpart.
        tip = tr("Desktop: unavailable") + QLatin1Char('\n');
    }
    if (mobileOn)
        tip += tr("Mobile: available") + QLatin1Char('\n');
    if (!tip.isEmpty())
        tip += QLatin1Char('\n');
    return tip + tr("Click to open latest events window");
}

// An unknown kind returns at once, so neither a time nor a count is added to "No data.". For a
// known kind the parts follow in a fixed order: the kind, the time in brackets, the unread mark
// and the number of unread events.
QString HistoryItemDelegate::historyTooltip(int kind, const QString &startTime, bool read, int unreadCount)
{
    QString tip;
    switch (kind) {
    case 1:
        tip = tr("Outgoing call");
        break;
    case 2:
        tip = tr("Incoming call");
        break;
    case 3:
        tip = tr("Missed call");
        break;
    case 4:
        tip = tr("Received by someone call");
        break;
    case 5:
        tip = tr("Voice Mail");
        break;
    case 17:
        tip = tr("Incoming message");
        break;
    case 18:
        tip = tr("Outgoing message");
        break;
    case 19:
        tip = tr("Incoming SMS");
        break;
    case 20:
        tip = tr("Outgoing SMS");
        break;
    case 71:
    case 72:
        tip = tr("Conference call");
        break;
    default:
        return tr("No data.");
    }
    if (!startTime.isEmpty())
        tip += QStringLiteral(" (") + startTime + QLatin1Char(')');
    // Kinds 18 and 20 are the outgoing message and the outgoing SMS; for other kinds the read flag
    // does not show in the tooltip.
    if ((kind == 18 || kind == 20) && !read)
        tip += QStringLiteral("\n  ") + tr("(not read yet)");
    if (unreadCount >= 1)
        tip += QStringLiteral("\n  ") + tr("Number of unread events: %1").arg(unreadCount);
    return tip;
}

// A message row shows its own text in place of a kind. Other rows name just the three call kinds,
// so kind 4 or 5, which historyTooltip() does describe, reads " Other" here.
QString HistoryItemDelegate::typeText(const QModelIndex &index)
{
    if (index.data(Source).toInt() == MessageRow)
        return text(index, MessageText);
    switch (index.data(HType).toInt()) {
    case 1:
        return tr(" Outgoing call");
    case 2:
        return tr(" Incoming call");
    case 3:
        return tr(" Missed call");
    default:
        return tr(" Other");
    }
}

// ---- geometry ----

QRect HistoryItemDelegate::leftIconRect() const
{
    // Like the two rectangles below, relative to the row's top left corner; paint() moves the
    // painter there before it uses them.
    return QRect(0, 0, 26, 26);
}

QRect HistoryItemDelegate::rightIconRect(int viewWidth) const
{
    // A visible scroll bar moves the icon 12 pixels to the left. In a view 300 wide it starts at
    // 300 - 31 + 2 = 271 without the bar and at 300 - 31 - 10 = 259 with it.
    const int m = isScrollBarVisible() ? 10 : -2;
    return QRect(viewWidth - 31 - m, 0, 26, 26);
}

QRect HistoryItemDelegate::textRect(int viewWidth) const
{
    // Must use the same margin as rightIconRect(). In a view 300 wide the text is 238 wide and
    // ends before x = 268, three pixels short of the icon at 271; with the scroll bar both move by
    // 12 and the gap stays.
    const int m = isScrollBarVisible() ? 10 : -2;
    return QRect(30, -2, viewWidth - 64 - m, 26);
}

// ---- painting ----

int HistoryItemDelegate::dateReserve(const QModelIndex &index, int rowWidth, int textRight, const QFont &font) const
{
    // the date stands in the row's bottom right corner in the layout with the history block
    if (AppGlobals::buttonOrder() != 3 || pickingParticipants())
        return 0;
    // A clearance of 0 means there is no date to keep away from, so the status may use its whole
    // line.
    const int clearance = HistoryRowPainting::dateClearance(text(index, StartTime), font);
    if (clearance == 0)
        return 0;
    // Counts from the same right edge as the drawn date, one pixel inside the row. With a row 300
    // wide, a clearance of 60 and text ending at 267, the date begins at 239 and the status line
    // gives up 267 - 239 = 28 pixels.
    const int dateLeft = rowWidth - 1 - clearance;
    return qMax(0, textRight - dateLeft);
}

void HistoryItemDelegate::buildDocument(QTextDocument &document, const QModelIndex &index, int textWidth,
                                        int infoReserve) const
{
    // measured as painted: the name cut to its line and the status to its own, so that the row
    // is as high as what it shows
    document.setTextWidth(textWidth);
    QTextCursor cursor(&document);
    const QString pattern = searchPattern();
    const QString display = index.data(Qt::DisplayRole).toString();
    const QString plainExt = text(index, ExtNo);
    // CNumber comes first and PhoneNumber0 stands in when it is empty. sizeHint() and fillEntry()
    // use the same fallback; if one of them changed alone, the height or the widget would no
    // longer fit the painted text.
    const QString plainNumber = text(index, CNumber).isEmpty() ? text(index, PhoneNumber0) : text(index, CNumber);
    const QString ext = colorPattern(plainExt, pattern);
    const QString number = colorPattern(plainNumber, pattern);
    const bool group = isGroupConversation(index);
    QString name = text(index, Name);
    const bool bold = index.data(UnreadCount).toInt() > 0;

    const bool bell = AppGlobals::statusAlert(display);
    QString first = QStringLiteral("<font style=\"font-size:15px; color: #464646\">");
    if (bell)
        first += HistoryRowPainting::bellHtml();
    if (bold)
        first += QStringLiteral("<b>");
    // The width of everything behind the name has to be known before the name is shortened, so the
    // conditions in this block must match those under which the pictures are inserted further
    // down.
    if (!name.isEmpty()) {
        // what follows the name on its line: the extension, the phone's state, the camera
        int pictures = 0;
        // The phone's state picture is added to the text in layout 3 only, because there the two
        // side icons show presence and history, leaving no place for the phone.
        if (!plainExt.isEmpty() && AppGlobals::buttonOrder() == 3 && !group)
            pictures += kIconWidth;
        if (!plainExt.isEmpty() && index.data(Camera).toInt() == 1)
            pictures += HistoryRowPainting::cameraLinkWidth();
        const int rest = HistoryRowPainting::firstLineRest(document.defaultFont(), group ? QString() : plainExt,
                                                           pictures, bell);
        // Shortened before the search pattern is marked, so the ellipsis cannot cut through a tag.
        // A match in the part that was cut off is therefore not marked.
        name = HistoryRowPainting::elidedName(name, document, bold, rest);
        first += colorPattern(name, pattern);
    } else {
        // Without a name the extension takes its place, and without an extension the number does.
        // That is why the number gets a second line below only when there is a name.
        first += plainExt.isEmpty() ? number : ext;
    }
    if (bold)
        first += QStringLiteral("</b>");
    first += QStringLiteral("</font>");
    cursor.insertHtml(first);

    // The picture may be missing for a state, either as a null pointer or as an empty image; two
    // spaces then separate the name from what follows.
    const QImage *custom = icons()->choseCustomStateImageForSubscriber(index.data(CustomState).toInt());
    if (custom && !custom->isNull())
        cursor.insertImage(custom->scaledToWidth(kIconWidth, Qt::SmoothTransformation));
    else
        cursor.insertText(QStringLiteral("  "));

    if (!plainExt.isEmpty()) {
        // For a group the extension is left out but the font element is still written, which shows
        // nothing.
        cursor.insertHtml(HistoryRowPainting::numberFontHtml() + (group ? QString() : QStringLiteral("&nbsp;") + ext)
                          + QStringLiteral("</font>"));
        if (AppGlobals::buttonOrder() == 3 && !group) {
            // Do not disturb takes precedence over the state the phone reports; fillEntry()
            // applies the same rule to the widget's label.
            const QString state = PbxOnOff::isOn(text(index, DndState)) ? QStringLiteral("DND")
                                                                                : text(index, PhoneState);
            const QImage *phone = icons()->chosePhoneStateImageForSubscriber(state);
            if (phone && !phone->isNull())
                cursor.insertImage(phone->scaledToWidth(kIconWidth, Qt::SmoothTransformation));
        }
        if (index.data(Camera).toInt() == 1)
            HistoryRowPainting::insertCameraLink(document, cursor, display);
        // Added even when the status is empty. Its height is fixed, so the reserve changes how
        // much of the status is shown but not how high the document becomes.
        insertInfoLine(cursor, text(index, AppInfo), infoReserve);
    } else if (!name.isEmpty() && !plainNumber.isEmpty()) {
        cursor.insertHtml(QStringLiteral("<br>") + HistoryRowPainting::numberFontHtml() + QStringLiteral("&nbsp;") + number
                          + QStringLiteral("</font>"));
    }
}

// Gives the document of a row laid out as paint() does it. The text area and the date reserve have
// to stay in step with the call at the end of paint(), or positions in this document would not
// match those on the screen.
void HistoryItemDelegate::rowDocument(QTextDocument &document, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const QRect textArea = textRect(viewWidth(option));
    buildDocument(document, index, textArea.width(),
                  dateReserve(index, option.rect.width(), textArea.right(), option.font));
}

// Spacers, notices, "more" rows and headers are finished early; the remaining rows get the card,
// the badge, the side icons of the current layout and finally the text. Each return after save()
// needs its own restore(), or the shifted and recoloured painter would carry over to the next row.
void HistoryItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const RowType type = rowType(index);
    if (type == RowType::Spacer)
        return;

    // The option comes in as const, and initStyleOption() has to fill in the index's own values
    // such as the font, so the work is done on a copy.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    painter->save();

    if (type == RowType::EmptyConferenceList) {
        painter->setPen(opt.palette.color(QPalette::Text));
        painter->drawText(opt.rect.adjusted(1, 0, 0, 0), Qt::AlignCenter,
                          tr("You are not a participant of any conference"));
        painter->restore();
        return;
    }

    if (type == RowType::More) {
        // the contact lists that share this delegate continue with "Show more" and "Show all"
        HistoryRowPainting::drawMoreRow(painter, opt.rect);
        painter->restore();
        return;
    }

    if (type == RowType::Header) {
        HistoryRowPainting::drawGroupHeader(painter, opt, index.data(Qt::DisplayRole).toString());
        painter->restore();
        return;
    }

    // The row's text comes from the document built at the end, so the plain display text is
    // emptied before the option is passed on.
    opt.text.clear();
    paintCard(painter, opt, index);
    // the date is measured in this face for the room the status line leaves it
    painter->setFont(opt.font);

    const int width = viewWidth(opt);
    const QRect left = leftIconRect();
    const QRect right = rightIconRect(width);
    const bool group = isGroupConversation(index);
    const bool silenced = index.data(Silenced).toBool();
    const bool door = isDoor(index);
    const bool hasExt = !text(index, ExtNo).isEmpty();
    const bool mobile = index.data(MobileOn).toInt() == 1;
    const bool picking = pickingParticipants();
    const int order = AppGlobals::buttonOrder();

    // From here on coordinates count from the row's corner. That is why the icon rectangles start
    // at 0 and the date is placed by the row's width and height instead of its position in the
    // view.
    painter->translate(opt.rect.topLeft());

    const int unread = index.data(UnreadCount).toInt();
    // The badge overlaps the corner of the right icon: with the icon at x = 271 it covers 263 to
    // 272. It is hidden during picking, when the check box may stand there.
    if (!picking && unread > 0)
        HistoryRowPainting::drawUnreadBadge(painter, QRect(right.x() - 8, right.y() + 12, 10, 10), unread);

    // a group conversation has no phone: its picture stands where a phone's state would
    const auto phoneImage = [&] {
        if (group)
            return icons()->choseMessageImageForConference(index.data(ConferenceType).toInt(), silenced);
        return icons()->chosePhoneStateImageForSubscriber(text(index, PhoneState));
    };
    const auto messageImage = [&](const QString &state) { return icons()->choseMessageImageForSubscriber(state, mobile); };
    const auto doorImage = [&] {
        const QImage *image = icons()->typeImage(index.data(DoorState).toInt());
        return image->scaledToWidth(kDoorWidth, Qt::SmoothTransformation);
    };
    // the door, else the desktop state, else what gives the row its kind
    const auto presence = [&](QImage *otherwise) -> QImage {
        if (door)
            return doorImage();
        if (!text(index, AppState).isEmpty())
            return *messageImage(text(index, AppState));
        return *otherwise;
    };
    // The adjustments turn the 26 pixel squares into a picture of 24 by 24 on the left and 22 by
    // 22 on the right; drawImage() scales the image to that size.
    const auto drawLeft = [&](const QImage &image) { painter->drawImage(left.adjusted(3, 3, 1, 1), image); };
    const auto drawRight = [&](const QImage &image) { painter->drawImage(right.adjusted(1, 4, -3, 0), image); };
    // While participants are picked the check box stands where the row's widget has its call
    // button, in every layout: whether the person is picked shows on every row.
    const QImage *check = !group && hasExt && isSubscriber(index)
                              ? icons()->flagImage(index.data(ConferenceSelected).toBool())
                              : icons()->selectModeImage();
    const auto drawCheck = [&](const QRect &place) { painter->drawImage(place.adjusted(4, 3, -6, -7), *check); };

    // Layout 1 has the phone on the left and presence on the right, layout 2 the reverse, layout 3
    // presence and history, layout 4 the phone alone. Any other value draws no side icon, but the
    // text is still painted.
    switch (order) {
    case 1:
        if (picking)
            drawCheck(left);
        else
            drawLeft(hasExt ? *phoneImage() : *icons()->landlineImage());
        drawRight(hasExt ? presence(icons()->contactKindImage(text(index, ContactType), mobile))
                         : *icons()->defaultStateImage());
        break;
    case 2:
        drawLeft(hasExt ? presence(icons()->contactKindImage(text(index, ContactType), mobile))
                        : *icons()->defaultStateImage());
        if (picking)
            drawCheck(right);
        else
            drawRight(hasExt ? *phoneImage() : *icons()->landlineImage());
        break;
    case 3: {
        // A group without a desktop state gets its conference picture here. It is tested before
        // presence(), which would otherwise fall back to the picture for an empty subscriber
        // state.
        if (!hasExt)
            drawLeft(*icons()->defaultStateImage());
        else if (group && !door && text(index, AppState).isEmpty())
            drawLeft(*icons()->choseMessageImageForConference(index.data(ConferenceType).toInt(), silenced));
        else
            drawLeft(presence(messageImage(QString())));
        if (picking) {
            drawCheck(right);
        } else {
            if (index.data(RowKind).toInt() != SuggestedEntry && hasHistory(index)) {
                // Only an outgoing message, kind 18 in a message row, can appear as read; all
                // other rows pass false and get the plain picture of their kind.
                const bool read = index.data(Source).toInt() == MessageRow && index.data(HType).toInt() == 18
                                  && !index.data(Unread).toBool();
                // The picture sits 4 pixels higher than the right icon of the other layouts, as
                // the date takes the bottom corner in this one.
                painter->drawImage(right.adjusted(1, 0, -3, -4),
                                   *icons()->choseHistoryTypeImage(index.data(HType).toInt(), read));
            }
            // Drawn outside the condition above, so suggested entries and rows without a kind also
            // get their date when they have a start time.
            HistoryRowPainting::drawDate(painter, HistoryRowPainting::rowDateRect(opt.rect.width() - 1, opt.rect.height()),
                                         text(index, StartTime));
        }
        break;
    }
    case 4:
        if (picking)
            drawCheck(left);
        else
            drawLeft(hasExt ? *phoneImage() : *icons()->landlineImage());
        break;
    default:
        break;
    }

    const QRect textArea = textRect(width);
    QTextDocument document;
    buildDocument(document, index, textArea.width(), dateReserve(index, opt.rect.width(), textArea.right(), opt.font));
    paintTexts(painter, opt, textArea, document);
    painter->restore();
}

// Rows with little text get a fixed height, which spares building a document. Only an extension
// with a status, or a name with a number and no extension, is measured. The order of the tests
// matters: a row with neither name nor extension is 38 high even when it has no number, which the
// later test would make 30.
QSize HistoryItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (rowType(index) == RowType::More)
        return QSize(30, 35);
    const bool nameEmpty = text(index, Name).isEmpty();
    const bool extEmpty = text(index, ExtNo).isEmpty();
    const bool numberEmpty = text(index, CNumber).isEmpty() && text(index, PhoneNumber0).isEmpty();
    if (nameEmpty && extEmpty)
        return QSize(30, 38);
    if (!extEmpty && text(index, AppInfo).isEmpty())
        return QSize(30, 38);
    if (extEmpty && numberEmpty)
        return QSize(30, 30);
    const int width = viewWidth(option);
    QTextDocument document;
    // No date reserve is worked out here: the status line is equally high whatever its room, so
    // the height agrees with the painted row.
    buildDocument(document, index, textRect(width).width());
    return QSize(width, qCeil(document.size().height()));
}

// ---- editors ----

QWidget *HistoryItemDelegate::createEntryEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const
{
    // Qt declares this function const, while the connections need a delegate whose signals can be
    // emitted.
    auto *self = const_cast<HistoryItemDelegate *>(this);
    // Holds what a click needs to know about the row. The connections below share it, so it
    // outlives the form and a later editor for another row does not change it.
    auto row = std::make_shared<EditorRow>();
    row->contactId = index.data(ContactId);
    row->firstNumber = text(index, PhoneNumber0);
    row->name = text(index, Name);
    row->displayText = index.data(Qt::DisplayRole).toString();
    // The slots that receive no row work with this one, so they refer to the editor made last.
    m_current = row;
    m_editorIndex = index;

    auto *form = new HistoryItemForm(parent);
    form->setItemText(row->contactId.toString());
    form->setHighlighted(isSelectedRow(index));
    form->setAutoFillBackground(true);
    m_rows.insert(form, row);
    // By the time destroyed() arrives the form's own part is already gone, so the pointer serves
    // as a key and is not dereferenced. Without the removal a later form at the same address could
    // find this old row.
    connect(form, &QObject::destroyed, self, [self](QObject *gone) { self->m_rows.remove(gone); });

    // queued: a click that the form still delivers while it is being destroyed is acted on after
    // it is gone, for the row it was made for
    connect(
        form, &HistoryItemForm::LMBclickedOnItem, self,
        [self, row](std::shared_ptr<LMBWidgetPackage> package) { self->actOnClick(*row, package); },
        Qt::QueuedConnection);
    // both buttons open the row's conversation (or add it to the conference being made)
    connect(form, &HistoryItemForm::buttonCallClicked, self, &HistoryItemDelegate::onButtonMessageClicked_pckg,
            Qt::DirectConnection);
    // The door flag is read when the request comes, not when the connection is made, because
    // fillEntry() sets it only afterwards.
    connect(form, &HistoryItemForm::sendRequestForVideoStreamLink, self,
            [self, row](const QString &idExtNo) { emit self->sendRequestForVideoStreamLink(idExtNo, row->door); });
    connectRow(form);
    return form;
}

void HistoryItemDelegate::setEntryData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *form = qobject_cast<HistoryItemForm *>(editor))
        fillEntry(form, index);
}

// Loads the form and refreshes the unread, door and display values of its EditorRow; the contact
// and number stay as createEntryEditor() took them. The first large branch serves rows with an
// extension, the second those with just a number, which have neither presence nor a door.
void HistoryItemDelegate::fillEntry(HistoryItemForm *form, const QModelIndex &index) const
{
    m_editorIndex = index;
    std::shared_ptr<EditorRow> row = m_rows.value(form);
    if (!row)
        row = std::make_shared<EditorRow>(); // a form this delegate did not make
    const bool picking = pickingParticipants();
    const QString name = text(index, Name);
    const QString plainExt = text(index, ExtNo);
    const QString ext = colorPattern(plainExt, searchPattern());
    const QString plainNumber = text(index, CNumber).isEmpty() ? text(index, PhoneNumber0) : text(index, CNumber);
    const QString number = colorPattern(plainNumber, searchPattern());
    const QString cType = text(index, CType);
    const bool group = isGroupConversation(index);
    const bool silenced = index.data(Silenced).toBool();
    const int conferenceType = index.data(ConferenceType).toInt();

    if (!picking)
        form->hideCallButton(index.data(Suggested).toBool());
    const int kind = index.data(HType).toInt();
    form->setHistoryType(kind);
    const bool read = !index.data(Unread).toBool();
    const QVariant unreadValue = index.data(UnreadCount);
    const int unread = unreadValue.isValid() ? unreadValue.toInt() : 0;
    form->setUnreadCount(unread);
    // A model without an unread count leaves the flag as it was; only a real value decides whether
    // a click opens the conversation.
    if (unreadValue.isValid())
        row->unread = unread > 0;
    row->displayText = index.data(Qt::DisplayRole).toString();
    form->setIdExtNo(row->displayText);
    form->setConference(group, conferenceType);

    const QString type = typeText(index);
    const QString tooltip = historyTooltip(kind, text(index, StartTime), read, unread);
    const int order = AppGlobals::buttonOrder();
    QImage *historyImage = icons()->choseHistoryTypeImage(kind, read);

    if (!plainExt.isEmpty()) {
        // while participants are picked the call button is the check box, in every layout
        if (picking) {
            // Must agree with the check picture in paint(), or the row would change its look when
            // the widget replaces the painted one.
            if (group || !isSubscriber(index)) {
                form->setupCallButtonConferenceCheckBox(icons()->selectModeImage(), true);
            } else {
                const bool selected = index.data(ConferenceSelected).toBool();
                form->setConferenceCheckBox(selected);
                form->setupCallButtonConferenceCheckBox(icons()->flagImage(selected), false);
            }
        } else if (order != 3) {
            form->setupCallButton(group ? icons()->choseMessageImageForConference(conferenceType, silenced)
                                        : icons()->chosePhoneStateImageForSubscriber(text(index, PhoneState)),
                                  tooltip);
        } else if (index.data(RowKind).toInt() != SuggestedEntry) {
            if (hasHistory(index))
                form->setupCallButton(historyImage, tooltip);
            else
                form->hideCallButton(true);
        }

        // Kept in the shared row as well as in the form, because the request for a video link has
        // to say whether it concerns a door.
        row->door = isDoor(index);
        if (row->door) {
            const int state = index.data(DoorState).toInt();
            form->setupMessageButton(icons()->doorIcon(state), doorTooltip(state));
        } else {
            const bool mobile = index.data(MobileOn).toInt() == 1;
            form->setMobileOn(mobile);
            const QString state = text(index, AppState);
            // A group that does report a desktop state is treated like a subscriber, as presence()
            // does in paint().
            if (state.isEmpty() && group) {
                QIcon icon(QPixmap::fromImage(*icons()->choseMessageImageForConference(conferenceType, silenced)));
                form->setupMessageButton(&icon, conferenceTooltip(conferenceType, silenced));
            } else {
                form->setupMessageButton(icons()->choseMessageIconForSubscriberWdg(state, mobile),
                                         presenceTooltip(state, mobile));
            }
        }
        form->setIsDoorPhone(row->door);
        const QString phoneState = PbxOnOff::isOn(text(index, DndState)) ? QStringLiteral("DND")
                                                                                 : text(index, PhoneState);
        // The extension is passed twice: once with the search marks for showing, left empty for a
        // group, and once plain.
        form->setupSubscInfoLabel(name, group ? QString() : ext, plainExt, cType, text(index, AppInfo),
                                  icons()->choseCustomStateImageForSubscriber(index.data(CustomState).toInt()),
                                  icons()->chosePhoneStateImageForSubscriber(phoneState), type, historyImage,
                                  text(index, StartTime), index.data(Camera).toUInt(), row->displayText);
    } else {
        // Without an extension nobody can be picked, so the button shows the neutral picture and
        // no selection is read from the model.
        if (picking)
            form->setupCallButtonConferenceCheckBox(icons()->selectModeImage(), true);
        else if (order != 3)
            form->setupCallButton(icons()->landlineImage(), tooltip);
        else if (hasHistory(index))
            form->setupCallButton(historyImage, tooltip);
        else
            form->hideCallButton(true);
        // With an empty state and no mobile the tooltip consists of the hint alone.
        form->setupMessageButton(icons()->defaultIcon(), presenceTooltip(QString(), false));
        form->setupSubscInfoLabel(name, number, plainNumber, cType, type, historyImage, text(index, StartTime));
    }
}

// The form offers nothing to store, so the model stays untouched when an editor closes; the log
// line compares the index with the editor made last.
void HistoryItemDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &index) const
{
    qDebug() << "HistoryItemDelegate::setModelData" << index.data(Qt::DisplayRole).toString()
             << text(index, PhoneNumber0) << " <-equals-> " << m_current->displayText << m_current->firstNumber;
}

// ---- actions ----

void HistoryItemDelegate::actOnClick(const EditorRow &row, const std::shared_ptr<LMBWidgetPackage> &package)
{
    qDebug() << "HistoryItemDelegate::onLMBclickedOnItem door=" << package->isDoorPhone();
    // The unread test comes first and always returns, so an unread row never reaches the card
    // signals below, even when it has neither contact nor number and nothing is emitted.
    if (row.unread) {
        // unread events are read in the conversation, not on the card
        if (!row.contactId.toString().isEmpty()) {
            emit buttonMessageClicked(row.contactId);
        } else if (!row.firstNumber.isEmpty()) {
            qDebug() << "HistoryItemDelegate::onLMBclickedOnItem emit buttonMessageClickedForUnknown";
            emit buttonMessageClickedForUnknown(row.firstNumber);
        }
        return;
    }
    // An unknown caller is reported only with a number, since there is no contact by which the row
    // could be identified instead.
    if (row.contactId.isNull()) {
        if (!row.firstNumber.isEmpty()) {
            qDebug() << "HistoryItemDelegate::onLMBclickedOnItem emit LMBclickedOnUnknownItem";
            emit LMBclickedOnUnknownItem(package);
        }
        return;
    }
    qDebug() << "HistoryItemDelegate::onLMBclickedOnItem emit LMBclickedOnItem";
    emit LMBclickedOnItem(package);
}

// Acts on the editor made last, while the connection in createEntryEditor() passes the row of its
// own form.
void HistoryItemDelegate::onLMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package)
{
    actOnClick(*m_current, package);
}

void HistoryItemDelegate::onButtonCallClicked_pckg(std::shared_ptr<LMBWidgetPackage> package)
{
    // A known contact without a number is ignored, whereas an unknown one is passed on whatever
    // its number holds.
    if (!package->getContactId().isEmpty()) {
        if (!package->getNumber().isEmpty())
            emit buttonCallClicked(package->getNumber());
    } else {
        emit buttonCallClickedForUnknown(package->getNumber());
    }
}

void HistoryItemDelegate::onButtonMessageClicked_pckg(std::shared_ptr<LMBWidgetPackage> package)
{
    // after the row's own click handler has returned
    QTimer::singleShot(kActionDelayMs, Qt::PreciseTimer, this, [this, package] {
        if (pickingParticipants())
            emit buttonConferenceAdd(package->getNumber(), package->getItemText());
        else if (!package->getContactId().isEmpty())
            emit buttonMessageClicked(package->getContactId());
        else
            emit buttonMessageClickedForUnknown(package->getNumber());
    });
}

void HistoryItemDelegate::onMouseDoubleClicked_pckg(std::shared_ptr<LMBWidgetPackage> package)
{
    // Group conversations are recognised by the prefix of their contact id, and the second
    // argument is false for them.
    QTimer::singleShot(kActionDelayMs, Qt::PreciseTimer, this, [this, package] {
        // a group conversation is never called
        actOnDoubleClick(package, !package->getContactId().startsWith(conferencePrefix()));
    });
}

void HistoryItemDelegate::openCallWindow(const std::shared_ptr<LMBWidgetPackage> &package)
{
    // The contact id takes precedence over the number. Only without one does the number kind
    // matter, and there its start decides, so any kind beginning with "International" goes to the
    // international window.
    const QString contactId = package->getContactId();
    if (!contactId.isEmpty())
        emit showCallWidgetCtId(contactId, false);
    else if (package->getNumberKind().startsWith(QLatin1String("International")))
        emit showCallWidgetForUnknownInternational(package->getNumber(), package->getName());
    else
        emit showCallWidgetForUnknown(package->getNumber(), package->getName());
}

void HistoryItemDelegate::onSendRequestForVideoStreamLink(QString idExtNo)
{
    // Takes the door flag from the editor made last, unlike the form's own connection, which uses
    // the flag of its row.
    emit sendRequestForVideoStreamLink(idExtNo, m_current->door);
}
