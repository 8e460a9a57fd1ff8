/*
 * Turns one row of a conversation's model into the rich-text bubble that shows it, and works out
 * the margins that place the bubble in the row. getBubbleHtmlAndMargins has createBubble pick the
 * cell for the row's kind, then measures the finished HTML to derive the margins. Values from
 * outside are escaped or encoded as markup is built round them, and the bubble's own anchors begin
 * with "##", which tells them from links in message text. A row whose picture is still being
 * decoded shows an hourglass and waits in waitingRows; rowPictureSettled then tells that its
 * bubble has to be built again.
 */
#include "conversationmanipulation.h"

#include "attachmentblocks.h"
#include "bubbledocument.h"
#include "conversationitemrole.h"
#include "dbconnection.h"
#include "extensionnamestore.h"
#include "picturebound.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QModelIndex>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Left open inside the src attribute: tick() adds the file name, the closing quote and the end of
// the tag.
const QString kTickPrefix = QStringLiteral("<img src=\":/Icons/mobile/drawable-mdpi/");
const QString kErrorIcon = QStringLiteral("qrc:/Icons/fileTransfer/outline_error_outline_black_24.png");
// an hourglass while a picture is decoded: no file type has it as its icon
const QString kPicturePlaceholder = QStringLiteral("qrc:/Icons/mobile/drawable-mdpi/loading_1_24.png");
// Begins with the single quote that closes the href, so it fits only anchors opened with href='.
// The mail anchor in double quotes spells out its own style for that reason.
const QString kLinkStyle = QStringLiteral("' style=\"color: #3F51B5\">");

QString tick(const char *file)
{
    return kTickPrefix + QLatin1String(file) + QStringLiteral("\" alt=\"\">");
}

// an outside value on its way into a bubble's text
QString esc(const QString &value)
{
    // Leaves line breaks and runs of spaces as they are, so message text goes through
    // convertToHtml instead.
    return value.toHtmlEscaped();
}

// A value inside an attribute in double quotes. The rich-text engine reads an attribute up to its
// closing quote and decodes no entity in it, so a quote is written percent-encoded, and so is
// "%" itself; the editor decodes the bubble's own anchors (ConversationItemForm::targetOf).
QString anchorParameter(QString value)
{
    // "%" has to go first: the other way round, the "%" of a freshly written "%22" would be
    // encoded again. For example, 5%"a becomes 5%25%22a.
    return value.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('"'), QLatin1String("%22"));
}

QString fileUrl(const QString &path)
{
    // A quote left in the URL would end the src attribute it is written into.
    return QUrl::fromLocalFile(path).toString().replace(QLatin1Char('"'), QLatin1String("%22"));
}

// hours, minutes and seconds in two digits each
QString twoDigits(int v)
{
    // Zero and negative values give "00". Two is the least width, not the greatest: 100 hours are
    // written as "100".
    return v < 1 ? QStringLiteral("00") : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// the rest of an entity that a pattern took for text, since ";" belongs to its characters
int entityRestLength(const QString &text)
{
    // The characters allowed in a host name include ";" but not "&", so a match can start just
    // behind the ampersand of an entity. For "lt;example.com" this returns 3, the part to leave
    // outside the link; 0 means that the match starts with no such rest.
    for (const char *rest : {"nbsp;", "emsp;", "lt;", "gt;", "quot;"}) {
        if (text.startsWith(QLatin1String(rest)))
            return text.indexOf(QLatin1Char(';')) + 1;
    }
    return 0;
}

// Where an address found by the pattern really ends: at an entity that the conversion wrote for
// a character that no address holds (a quote, "<", ">", a run of spaces, a tab).
int addressEnd(const QString &text)
{
    // The path part of the web pattern accepts "&" and ";", so a match can run on into an entity.
    // The earliest one counts: for "example.com/a&quot;" the result is 13, the length of
    // "example.com/a". Without an entity it is the whole length.
    int end = text.size();
    for (const char *entity : {"&quot;", "&lt;", "&gt;", "&nbsp;", "&emsp;"}) {
        const int at = text.indexOf(QLatin1String(entity));
        if (at >= 0 && at < end)
            end = at;
    }
    return end;
}

} // namespace

// insertLinks relies on the group numbers of urlPattern: group 3 is the host name ending in
// letters, and it stays empty when the numeric address of four groups of digits matched instead.
// Adding a bracket in front of it would shift that number. Neither part of the pattern accepts an
// apostrophe, which lets the links be written in single quotes.
ConversationManipulation::ConversationManipulation()
    : urlPattern(QStringLiteral("((([https?:\\/\\/(www\\.)?a-zA-Z0-9\\-\\:\\;\\%\\.\\,\\_\\+\\~\\#\\=]{2,256}\\.[a-z]{2,36})|"
                                "((https?:\\/\\/)?([0-9]{1,3}\\.){3}[0-9]{1,3}))"
                                "([\\-a-zA-Z0-9\\-\\:\\;\\%\\_\\+\\.\\,\\~\\#\\?\\&\\/\\=\\(\\)\\*]*))"),
                 Qt::CaseSensitive, QRegExp::RegExp),
      mailPattern(QStringLiteral("([a-zA-Z0-9\\.\\!\\#\\$\\%\\&\\'\\*\\+\\/\\=\\?\\^\\_\\`\\{\\|\\}\\~\\-]+@"
                                 "[a-zA-Z0-9](?:[a-zA-Z0-9\\-]{0,61}[a-zA-Z0-9])?"
                                 "(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9\\-]{0,61}[a-zA-Z0-9])?)*)"),
                  Qt::CaseSensitive, QRegExp::RegExp)
{
    // Second half of pictureSource: that method notes the rows waiting for a path, and this one
    // reports them once the picture is ready or refused.
    connect(PictureBound::instance(), &PictureBound::settled, this,
            [this](const QString &path, const QSize &fit, const PictureBound::Picture &) {
                // Bubbles ask for one fit only, so a picture settled for another size says nothing
                // about the rows waiting here.
                if (fit != BubbleDocument::pictureFit())
                    return;
                // The rows are copied and taken out before the signals go out: a receiver that
                // builds the bubble again at once may enter its row under the same path, and that
                // entry must not be removed afterwards.
                const QList<QPersistentModelIndex> rows = waitingRows.values(path);
                waitingRows.remove(path);
                for (const QPersistentModelIndex &row : rows) {
                    // The index is persistent, so it follows its row when others are inserted or
                    // removed, and turns invalid when the row itself is gone.
                    if (row.isValid())
                        emit rowPictureSettled(row);
                }
            });
    QFile file(QStringLiteral(":/docs/tld-list-basic.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // An empty pattern switches the domain check in insertLinks off: host names then become
        // links whatever their ending.
        tldPattern = QRegExp(QString(), Qt::CaseSensitive, QRegExp::RegExp);
        qDebug() << "ConversationManipulation::ConversationManipulation"
                 << "ERROR: nie moge otworzyc pliku z TLD.";
        return;
    }
    QString list;
    // A line longer than the limit comes in several pieces, which the appending joins again.
    // readLine keeps the newline, and that newline becomes the "|" between two endings below.
    while (!file.atEnd())
        list += QString::fromUtf8(file.readLine(99));
    list.replace(QLatin1Char('\n'), QLatin1Char('|'));
    // An ending counts only when no further dot follows and the word stops there. With "com" and
    // "pl" listed, "example.com.pl" passes by its ".pl", not by its ".com", and "example.com."
    // does not pass at all, which is why insertLinks cuts closing full stops before the check.
    tldPattern = QRegExp(QStringLiteral("\\.(") + list + QStringLiteral(")(?!\\.)(\\$|\\s|\\b|\\?|\\/)"),
                         Qt::CaseSensitive, QRegExp::RegExp);
}

QFont ConversationManipulation::bubbleFont()
{
    QFont font(QStringLiteral("Roboto"), 11, QFont::Normal, false);
    return font;
}

// ---- text conversion ----------------------------------------------------------------------

QString ConversationManipulation::convertToHtml(QString text, bool onlyAmpersands)
{
    // The last pass over a text that already holds entities and tags: it escapes the ampersands
    // that begin none of the listed entities. "a&b" becomes "a&amp;b", while the "&lt;" of the
    // first pass stays as it is.
    if (onlyAmpersands) {
        static const QRegularExpression bare(QStringLiteral("&(?!amp|lt|gt|quot|emsp|nbsp)"));
        return text.replace(bare, QStringLiteral("&amp;"));
    }
    // The angle brackets must be replaced before the line breaks, or the "<br>" written for a
    // newline would itself be escaped and shown as text. Ampersands stay bare here; messageText
    // has them escaped in a second call.
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    text.replace(QLatin1Char('\r'), QLatin1String(" "));
    text.replace(QLatin1Char('\t'), QLatin1String("&emsp;"));
    // HTML draws a run of spaces as one. Replacing them in pairs keeps the width and still leaves
    // ordinary spaces where the line can break: three spaces become a space, "&nbsp;" and a space.
    text.replace(QLatin1String("  "), QLatin1String(" &nbsp;"));
    return text;
}

// Wraps each hit in a yellow span, ignoring case but keeping the text's own spelling. It expects
// escaped text, since escaping afterwards would turn the spans into visible characters.
QString ConversationManipulation::highlightSearchText(QString text, const QString &searchText)
{
    if (searchText.isEmpty())
        return text;
    static const QString open = QStringLiteral("<span style=\"background-color:yellow;\">");
    static const QString close = QStringLiteral("</span>");
    int from = 0;
    int at;
    while ((at = text.indexOf(searchText, from, Qt::CaseInsensitive)) != -1) {
        // The closing tag goes in first, because inserting the opening one would move the end of
        // the hit.
        text.insert(at + searchText.size(), close);
        text.insert(at, open);
        // Goes on behind the markup just written, so a search for "span" cannot hit it and loop
        // for ever. A three-letter hit at 5 continues at 5 + 39 + 3 + 7 = 54.
        from = at + open.size() + searchText.size() + close.size();
    }
    return text;
}

// Works in place on text whose special characters are already entities. Mail addresses go first;
// the web pass then has to step over the anchors they left, since the domain of a mail address
// looks like a web address too.
void ConversationManipulation::insertLinks(QString &text)
{
    // e-mail addresses
    int from = 0;
    int at;
    while ((at = mailPattern.indexIn(text, from)) != -1) {
        const QString match = mailPattern.cap(0);
        // an address holding an apostrophe is written in double quotes, which it cannot hold
        const QString address = match.trimmed();
        const QString anchor = address.contains(QLatin1Char('\''))
                                   ? QStringLiteral("<a href=\"mailto:") + address +
                                         QStringLiteral("\" style=\"color: #3F51B5\">") + match + QStringLiteral("</a>")
                                   : QStringLiteral("<a href='mailto:") + address + kLinkStyle + match +
                                         QStringLiteral("</a>");
        text.replace(at, match.size(), anchor);
        // The anchor holds the address twice, in its target and in its text, so the search goes on
        // behind it.
        from = at + anchor.size();
    }

    // web addresses
    from = 0;
    while ((at = urlPattern.indexIn(text, from)) != -1) {
        const QString match = urlPattern.cap(0);
        // Kept apart from the match because both ends may still move: length and at always
        // describe the piece of text that the anchor will replace.
        int length = urlPattern.matchedLength();
        // the domain check ignores a full stop that ends the sentence after the address
        QString checked = match;
        while (checked.endsWith(QLatin1Char('.')))
            checked.chop(1);
        // Only a bare host name needs a listed ending. Text that begins with "http" and numeric
        // addresses (group 3 empty) skip the check, and so does everything when the list could not
        // be read. Something like "end.of" stays plain text unless "of" is listed.
        if (!match.startsWith(QLatin1String("http")) && !tldPattern.isEmpty() && !urlPattern.cap(3).isEmpty() &&
            tldPattern.indexIn(checked) == -1) {
            from = at + length;
            continue;
        }
        QString address = match.trimmed();
        // For "&lt;example.com&gt;" the match is "lt;example.com&gt;", 18 characters long.
        // Dropping "lt;" moves at by 3 and leaves 15; cutting at "&gt;" leaves 11, exactly
        // "example.com". Both entities stay in the text, outside the link.
        if (const int rest = entityRestLength(address)) {
            address.remove(0, rest);
            at += rest;
            length -= rest;
        }
        if (const int end = addressEnd(address); end < address.size()) {
            length -= address.size() - end;
            address.truncate(end);
        }
        // The match lies in a mail address that the first pass has linked: either its domain,
        // right behind the "@", or its front part in the target. Jumping to the closing tag passes
        // over the target and the shown address together, so no anchor is put inside another.
        if ((at > 0 && text.at(at - 1) == QLatin1Char('@')) || address.startsWith(QLatin1String("mailto:"))) {
            from = text.indexOf(QLatin1String("</a>"), at);
            if (from == -1)
                break;
            continue;
        }
        // an address never begins with "#": such a text would pass for one of the bubble's own
        // anchors, which message text must never make
        if (address.isEmpty() || address.startsWith(QLatin1Char('#'))) {
            // At least one character is stepped over, so the loop moves on even if the cuts left
            // nothing.
            from = at + qMax(length, 1);
            continue;
        }
        const QString anchor = QStringLiteral("<a href='") + address + kLinkStyle + address + QStringLiteral("</a>");
        text.replace(at, length, anchor);
        from = at + anchor.size();
    }
}

// ---- ticks and call descriptions ------------------------------------------------------------

bool ConversationManipulation::getCallDescription(int hType, QString &description, QString &icon)
{
    switch (hType) {
    case 1:
        description = tr("Outgoing call ");
        icon = QStringLiteral("<img src=\":/Icons/mobile/mdpi - 24x24/str_gora.png\" height=\"22\" width=\"22\" alt=\"\">");
        return true;
    case 2:
        description = tr("Received call ");
        icon = QStringLiteral("<img src=\":/Icons/mobile/mdpi - 24x24/str_dol.png\" height=\"22\" width=\"22\" alt=\"\">");
        return true;
    case 3:
        description = tr("Unanswered call ");
        icon = QStringLiteral(
            "<img src=\":/Icons/mobile/mdpi - 24x24/str_nieodebr.png\" height=\"22\" width=\"22\" alt=\"\">");
        return true;
    case 71:
        description = tr("Conference call - start ");
        icon = QStringLiteral("<img src=\":/Icons/dialquin/Resources/UI/baseline_phone_in_talk_black_24dp.png\" "
                              "height=\"24\" width=\"24\" alt=\"\">");
        return true;
    case 72:
        description = tr("End of call ");
        icon = QStringLiteral("<img src=\":/Icons/dialquin/Resources/UI/baseline_call_end_black_24dp.png\" "
                              "height=\"24\" width=\"24\" alt=\"\">");
        return true;
    default:
        return false;
    }
}

QString ConversationManipulation::chooseMessageStatusIcon(int status, int report, bool unread, bool sms)
{
    // The order of the checks is the rule: read beats the delivery report, and the report beats
    // the sending status. An unread message with status 2 and report 1 gets the double gray tick,
    // not the single one.
    if (!unread)
        return tick("ic_double_blue2_tick.png");
    if (report == 1)
        return sms ? tick("ic_double_blue2_tick.png") : tick("ic_double_gray_tick.png");
    if (report == 2)
        return tick("ic_single_notick.png");
    if (report != 0)
        return QStringLiteral(" ");
    switch (status) {
    case 1:
        // still waiting for the PBX's answer
        return tick("ic_single_clock.png");
    case 2:
        return tick("ic_single_gray_tick.png");
    case 3:
    case 4:
        return tick("ic_single_notick.png");
    default:
        return QStringLiteral(" ");
    }
}

QString ConversationManipulation::chooseStatusIconForConference(int deliveryCode)
{
    // An unset role reads as 0, so a group message without a delivery code shows the mark of a
    // failed one.
    switch (deliveryCode) {
    case 0:
        return tick("ic_single_notick.png");
    case 1:
        return tick("ic_single_gray_tick.png");
    case 2:
        return tick("ic_double_gray_tick.png");
    case 3:
        return tick("ic_double_blue2_tick.png");
    case 4:
        return tick("ic_single_clock.png");
    default:
        return QStringLiteral(" ");
    }
}

bool ConversationManipulation::canSendAgain(const QModelIndex &index)
{
    // Status 4, rejected, does not qualify although it shows the same mark as 3. The message id is
    // required because the message is sent again with it, and 18 and 20 are the two kinds that
    // createBubble treats as the user's own messages with ticks.
    const int hType = index.data(HTypeRole).toInt();
    return index.isValid() && index.data(StatusRole).toInt() == 3 && !index.data(SmsIdRole).toString().isEmpty() &&
           (hType == 18 || hType == 20);
}

// ---- the bubble ---------------------------------------------------------------------------

QString ConversationManipulation::messageText(const QModelIndex &index)
{
    const QString source = index.data(TextRole).toString();
    const QString search = index.data(SearchTextRole).toString();
    // the result depends on these two alone (the patterns never change)
    const QString key = QString::number(search.size()) + QLatin1Char('|') + search + source;
    if (const QString *shown = shownTexts.object(key))
        return *shown;
    // Escaping comes first so that the tags added later survive it. Hits are marked before the
    // links are made, so no span can land inside an href. The remaining bare ampersands come last.
    QString text = convertToHtml(source, false);
    text = highlightSearchText(text, search);
    insertLinks(text);
    text = convertToHtml(text, true);
    // The cache owns the new string and may drop it at a later insertion, so callers get a copy.
    // The cost of 1 per entry makes the cache's limit a number of texts, whatever their length.
    shownTexts.insert(key, new QString(text), 1);
    return text;
}

QString ConversationManipulation::callCell(const QModelIndex &index, int hType, const QString &description,
                                           const QString &icon)
{
    QString party;
    const QString number = index.data(CNumberRole).toString();
    // The other party's number is left out where it is the conversation's own partner; conference
    // rows name it in any case.
    if (number != partnerNumber || hType == 71 || hType == 72)
        party = QStringLiteral("&nbsp;") + esc(number);
    QString duration;
    // An unanswered call has no duration to show. For the others 3725 seconds give 1 hour, 62 - 60
    // = 2 minutes and 3725 - 3720 = 5 seconds, written as (01:02:05).
    if (hType != 3) {
        const int seconds = index.data(DurationTimeRole).toInt();
        const int hours = seconds / 3600;
        const int minutes = seconds / 60 - hours * 60;
        duration = QStringLiteral("&nbsp;(") + twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) +
                   QLatin1Char(':') + twoDigits(seconds - (seconds / 60) * 60) + QLatin1Char(')');
    }
    QString play;
    // The link needs both a recording and the right to hear it. Its parameter is a number, so it
    // needs no encoding.
    if (index.data(RecordRole).toBool() && index.data(RecordAccessRole).toBool())
        play = QStringLiteral("&nbsp;") + QStringLiteral(" <a href = \"") + QStringLiteral("##PLAY_RECORD##") +
               QString::number(index.data(HIdRole).toInt()) + QStringLiteral("\">") + tr("Play") +
               QStringLiteral("</a></td>");
    return QStringLiteral("<td>") + icon + description + party + duration + play + QStringLiteral("</td>");
}

// Gives the state and the path the cell should be drawn with, which may differ from the roles of
// the row. fileCell has to take both from here, as the state only fits the path returned with it.
int ConversationManipulation::shownFile(const QModelIndex &index, QString *path)
{
    const int state = index.data(AttStateRole).toInt();
    const QString localPath = index.data(AttLocalPathRole).toString();
    // the sender's upload went through and only the copy back failed: the file is where it was sent from
    if (state == ATT_DOWNLOAD_FAILED && index.data(OutgoingRole).toBool() && !localPath.isEmpty()
        && QFileInfo(localPath).isFile()) {
        *path = localPath;
        return ATT_AVAILABLE;
    }
    *path = index.data(DirectoryRole).toString();
    return state;
}

// Gives an image source for a local picture: its URL once decoding is done, an empty string when
// it was refused, so that the caller picks a substitute, or the hourglass while it is pending.
QString ConversationManipulation::pictureSource(const QString &path, const QModelIndex &index)
{
    const PictureBound::Picture picture = PictureBound::instance()->request(path, BubbleDocument::pictureFit());
    switch (picture.state) {
    case PictureBound::State::Ready:
        return fileUrl(path);
    case PictureBound::State::Refused:
        return QString();
    case PictureBound::State::Pending:
        break;
    }
    const QPersistentModelIndex row(index);
    // A bubble can be built several times while its picture is pending. The check enters the row
    // once per path, so it is announced once.
    if (row.isValid() && !waitingRows.contains(path, row))
        waitingRows.insert(path, row);
    return kPicturePlaceholder;
}

QString ConversationManipulation::fileCell(const QModelIndex &index, bool own)
{
    QString path;
    const int state = shownFile(index, &path);
    // Without a slash the result is -1, which makes the folder empty and the name the whole path.
    // With "/a/b.pdf" the folder is "/a/", its slash kept so that the thumbnail's name can be
    // appended directly.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1);
    // Escaped before the hits are marked, for the same reason as in messageText.
    const QString name = highlightSearchText(esc(path.mid(slash + 1)), index.data(SearchTextRole).toString());
    const QString target = anchorParameter(path);
    QString cell = own ? QStringLiteral("<td align=right>") : QStringLiteral("<td align=left>");
    switch (state) {
    case ATT_AVAILABLE:
    case ATT_AVAILABLE_WITH_THUMBNAIL:
        if (index.data(SubTypeRole).toInt() == 1) {
            const QString link = QStringLiteral("##VIEW_FILE##") + target;
            // the thumbnail made at the download, else the file itself, fitted by the decoder
            QString shown = path;
            // The state alone does not prove that a thumbnail is on the disk. If neither file
            // exists, shown stays the path of the file itself.
            if (state == ATT_AVAILABLE_WITH_THUMBNAIL) {
                if (QFile::exists(folder + QLatin1String("thumbnail.png")))
                    shown = folder + QLatin1String("thumbnail.png");
                else if (QFile::exists(folder + QLatin1String("thumbnail.jpg")))
                    shown = folder + QLatin1String("thumbnail.jpg");
            }
            QString picture = pictureSource(shown, index);
            // A refused thumbnail is no reason to give up the picture, so the file itself is tried
            // next. Where the file was what got refused, the comparison saves asking for it twice.
            if (picture.isEmpty() && shown != path)
                picture = pictureSource(shown = path, index);
            if (picture.isEmpty()) {
                // not shown as a picture: the file as any other, with its size
                cell += QStringLiteral(" <img src=\"") + anchorParameter(index.data(FileIconRole).toString()) +
                        QStringLiteral("\" alt=\"obrazek\">") + QStringLiteral(" <br><a title=\"") + tr("Click to save") +
                        QStringLiteral("\" href = \"") + QStringLiteral("##SAVE_FILE##") + target + QStringLiteral("\">") +
                        name + QStringLiteral("</a>&nbsp;(") + esc(QLocale().formattedDataSize(QFileInfo(path).size())) +
                        QStringLiteral(")</td>");
                break;
            }
            // the file itself is drawn 400 wide, as its thumbnail would be
            const QString width = state == ATT_AVAILABLE && picture != kPicturePlaceholder ? QStringLiteral(" width=\"400\"") : QString();
            // The picture and the name below it open the same view. The width applies only to a
            // decoded file: the hourglass would otherwise be stretched to 400.
            cell += QStringLiteral("<a href = \"") + link + QStringLiteral("\"><img src=\"") + picture +
                    QStringLiteral("\" alt=\"obrazek\" title=\"") + tr("Click to view") + QStringLiteral("\"") + width +
                    QStringLiteral("></a>");
            cell += QStringLiteral(" <br><a title=\"") + tr("Click to view") + QStringLiteral("\" href = \"") + link +
                    QStringLiteral("\">") + name + QStringLiteral("</a>") + QStringLiteral("</td>");
        } else {
            cell += QStringLiteral(" <img src=\"") + anchorParameter(index.data(FileIconRole).toString()) +
                    QStringLiteral("\" alt=\"obrazek\">") + QStringLiteral(" <br><a title=\"") + tr("Click to save") +
                    QStringLiteral("\" href = \"") + QStringLiteral("##SAVE_FILE##") + target + QStringLiteral("\">") +
                    name + QStringLiteral("</a>") + QStringLiteral("</td>");
        }
        break;
    case ATT_FAILED:
    case ATT_FAILED_OTHER: {
        // 6 on a received file: the sender's upload failed, nothing the user can fetch again
        const QString what = own ? tr("Can't upload file: ")
                                 : state == ATT_FAILED_OTHER ? tr("The sender could not send the file: ")
                                                             : tr("Can't download file: ");
        cell += QStringLiteral(" <img src=\"") + kErrorIcon + QStringLiteral("\" alt=\"obrazek\" ><br>") + what + name;
        // Only this state of the user's own file can offer to send it again; uploadFailure adds
        // the reason and that link. The other failures show the reason alone, if there is one.
        if (own && state == ATT_FAILED)
            cell += uploadFailure(index);
        else if (!index.data(AttFailureRole).toString().isEmpty())
            cell += QStringLiteral("<br>") + esc(index.data(AttFailureRole).toString());
        cell += QStringLiteral("</td>");
        break;
    }
    case ATT_DOWNLOAD_FAILED:
        // An own file gets here too when it is no longer where it was sent from; otherwise
        // shownFile has already turned it into an available one. The link carries the path of the
        // local copy, not that of the original.
        cell += QStringLiteral(" <img src=\"") + kErrorIcon + QStringLiteral("\"alt=\"obrazek\" ><br>") +
                tr("Can't download file: ") + name + QStringLiteral(". ") +
                (index.data(AttFailureRole).toString().isEmpty()
                     ? QString()
                     : QStringLiteral("<br>") + esc(index.data(AttFailureRole).toString()) + QStringLiteral(" ")) +
                QStringLiteral("<a href = \"") +
                QStringLiteral("##RETRY_FILE##") + target + QStringLiteral("\">") + tr("Download again.") +
                QStringLiteral("</a>") + QStringLiteral("</td>");
        break;
    case ATT_TRANSFERRING:
    case ATT_UPLOAD_ANNOUNCED:
    case ATT_DOWNLOAD_RETRY:
    case ATT_UPLOAD_RETRY:
    case ATT_ANNOUNCED: {
        cell += QStringLiteral(" <img src=\"") +
                (own ? QStringLiteral("qrc:/Icons/fileTransfer/baseline_cloud_upload_black_24.png")
                     : QStringLiteral("qrc:/Icons/fileTransfer/baseline_cloud_download_black_24.png")) +
                QStringLiteral("\" alt=\"obrazek\" ><br>") + tr("Transfering file: ") + name;
        const QVariant progress = index.data(TransferProgressRole);
        // Validity is tested, not the number: a transfer at the very start shows "(0 %)", while
        // one without a known percentage shows none.
        if (progress.isValid())
            cell += QStringLiteral(" (") + QString::number(progress.toInt()) + QStringLiteral(" %)");
        cell += QStringLiteral("</td>");
        break;
    }
    default:
        break;
    }
    return cell;
}

QString ConversationManipulation::uploadFailure(const QModelIndex &index)
{
    QString text;
    const QString reason = index.data(AttFailureRole).toString();
    if (!reason.isEmpty())
        text += QStringLiteral("<br>") + esc(reason);
    const QString localPath = index.data(AttLocalPathRole).toString();
    // The link appears only while the file is still there to be sent. Reason and link share one
    // line: the break stands before whichever comes first, and a space parts them when both are
    // shown.
    if (!localPath.isEmpty() && QFileInfo(localPath).isFile())
        text += (reason.isEmpty() ? QStringLiteral("<br>") : QStringLiteral(" ")) + QStringLiteral("<a href = \"") +
                QStringLiteral("##SEND_FILE_AGAIN##") + anchorParameter(localPath) + QStringLiteral("\">") +
                tr("Send again.") + QStringLiteral("</a>");
    return text;
}

QString ConversationManipulation::groupEventCell(const QModelIndex &index)
{
    const QString event = index.data(AttNameRole).toString();
    QString text;
    // The prefix decides the kind of event, and whatever has none of the three counts as leaving.
    // For ADD and DEL the whole text is passed on, since findNamesForConferenceParts takes the
    // prefix off itself.
    if (event.startsWith(QLatin1String("ADD"))) {
        text = tr("Added to the conference: ") + QStringLiteral("<br>") + findNamesForConferenceParts(event);
    } else if (event.startsWith(QLatin1String("CHNAME"))) {
        text = tr("Changed the name o this conference: ") + esc(QString(event).remove(QLatin1String("CHNAME")).trimmed());
    } else if (event.startsWith(QLatin1String("DEL"))) {
        text = tr("Removed from the conference: ") + QStringLiteral("<br>") + findNamesForConferenceParts(event);
    } else {
        text = tr("Left the conference.");
    }
    return QStringLiteral("<td><ntkrsearchtxt>") + text + QStringLiteral("</ntkrsearchtxt></td>");
}

QString ConversationManipulation::locationCell(const QModelIndex &index, bool own)
{
    QString period;
    // An unset period reads as 0 and is shown as an unknown time.
    switch (index.data(GpsPeriodRole).toInt()) {
    case 1:
        period = tr("once");
        break;
    case 2:
        period = tr("one hour");
        break;
    case 3:
        period = tr("one day");
        break;
    case 4:
        period = tr("until further notice");
        break;
    default:
        period = tr("unknown time");
        break;
    }
    QString cell = own ? QStringLiteral("<td align=right>") : QStringLiteral("<td align=left>");
    const auto image = [](const char *icon) {
        return QStringLiteral("<img src=\"") + QLatin1String(icon) + QStringLiteral("\" alt=\"obrazek\">");
    };
    switch (index.data(GpsEventRole).toInt()) {
    case 1:
        cell += image("qrc:/Icons/localization/outline_ask_24.png");
        //: %1 is how long: once, one hour, one day, until further notice
        cell += tr("Request to share location for: %1").arg(period);
        if (!own)
            cell += QStringLiteral("<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") +
                    tr("(You can share your location only from Nimbletalker.mobile version.)");
        break;
    case 3:
        cell += image("qrc:/Icons/localization/outline_where_to_vote_black_24dp.png");
        //: %1 is how long: once, one hour, one day, until further notice
        cell += tr("Location shared for: %1").arg(period);
        break;
    case 4:
        cell += image("qrc:/Icons/localization/outline_location_off_black_24dp.png") +
                tr("Location tracking permission request denied.");
        break;
    case 9:
        cell += image("qrc:/Icons/localization/outline_location_off_black_24dp.png") +
                tr("Location tracking permission cancelled.");
        break;
    case 7: {
        const QString map = index.data(DirectoryRole).toString();
        // The pin icon stands in both for a missing map and for a refused one. A map still being
        // decoded gives the hourglass, and the row is announced later as with files.
        QString picture = map.isEmpty() ? QString() : pictureSource(map, index);
        if (picture.isEmpty())
            picture = QStringLiteral("qrc:/Icons/localization/outline_location_on_black_24dp.png");
        const QString lineBreak = map.isEmpty() ? QString() : QStringLiteral("<br>");
        const QString time = esc(index.data(StartTimeRole).toString());
        // Latitude, longitude and time form one parameter with commas between them. The time is
        // encoded here but HTML-escaped for the visible text, because an attribute and the text
        // follow different rules.
        cell += QStringLiteral("<a href = \"") + QStringLiteral("##VIEW_LOCATION##") +
                anchorParameter(index.data(GpsLatitudeRole).toString()) + QLatin1Char(',') +
                anchorParameter(index.data(GpsLongitudeRole).toString()) + QLatin1Char(',') +
                anchorParameter(index.data(StartTimeRole).toString()) + QStringLiteral("\">") +
                QStringLiteral("<img src=\"") + picture + QStringLiteral("\" alt=\"obrazek\">") + lineBreak +
                tr("Location from %1").arg(time) + QStringLiteral("</a>");
        break;
    }
    default:
        break;
    }
    return cell + QStringLiteral("</td>");
}

// Builds a table: the sender's name where needed, then a row with the content cell and the time
// with its mark, then a thin row at the bottom. The content cell comes from exactly one of the
// branches below.
QString ConversationManipulation::createBubble(const QModelIndex &index)
{
    const int hType = index.data(HTypeRole).toInt();
    const bool writing = index.data(WritingRowRole).toBool();
    const QString conferenceId = index.data(ConferenceIdRole).toString();
    const bool notice = index.data(HTypeMsgRole).toString().contains(QLatin1String("101"));

    bool own = false;
    bool ticks = false;
    bool sms = false;
    // own sets the cell's alignment and who counts as the sender of a file, ticks whether a mark
    // is shown, and sms the label and the choice of the delivered mark.
    switch (hType) {
    case 1:
        own = true;
        break;
    case 2:
    case 3:
    case 17:
    case 71:
    case 72:
        break;
    case 18:
        own = ticks = true;
        break;
    case 19:
        sms = true;
        break;
    case 20:
        own = ticks = sms = true;
        break;
    default:
        // An unknown kind still gets a bubble with a mark, and is logged. The typing row has no
        // history kind and lands here as well; it is not logged, and it loses the mark below.
        ticks = true;
        if (!writing)
            qDebug() << "nie znam HType!!" << hType << index.data(TextRole).toString();
        break;
    }
    if (writing)
        ticks = false;

    QString description, icon;
    const bool callRow = getCallDescription(hType, description, icon);
    const bool hasAttachment = index.data(HasAttachmentRole).toBool();
    // Without an attachment the type is forced to 0, so a type left in the role cannot select a
    // file, location or group event cell.
    const int attType = hasAttachment ? index.data(AttTypeRole).toInt() : 0;
    if (own && (attType == 1 || attType == 4)) {
        // the message that announced a file reached the PBX long before the file reached its
        // server: the mark says delivered only once the file is stored there (its own copy
        // fetched back, or fetched back in vain); until then the cell shows the transfer or its failure
        const int state = index.data(AttStateRole).toInt();
        // Tests the state of the row itself, not the one from shownFile. Both agree on a failed
        // copy back: the upload had succeeded, so the mark stays.
        if (state != ATT_AVAILABLE && state != ATT_AVAILABLE_WITH_THUMBNAIL && state != ATT_DOWNLOAD_FAILED)
            ticks = false;
    }

    QString html = QStringLiteral("<table cellpadding=\"0\" >");
    // The name is needed only where several people write: on messages received in a group, not on
    // the user's own and not on calls.
    if (!conferenceId.isEmpty() && !own && !callRow)
        html += QStringLiteral("<tr><td><p style=\" font-size:10pt; font-weight: bold;\"><font color = gray>") +
                esc(index.data(CNameRole).toString()) + QStringLiteral("</font></p></td><td></td></tr>");
    html += QStringLiteral("<tr>");
    // The order settles rows that fit several kinds: an availability notice wins over a call, a
    // call over an attachment, and an attachment over the typing row. Plain text is what remains.
    if (notice) {
        html += QStringLiteral("<td><img src=\":/Icons/mobile/drawable-mdpi/bell_red.png\"> <ntkrsearchtxt>") +
                messageText(index) + QStringLiteral("</ntkrsearchtxt></td>");
    } else if (callRow) {
        html += callCell(index, hType, description, icon);
    } else if (attType == 1 || attType == 4) {
        html += fileCell(index, own);
    } else if (attType == 3) {
        html += groupEventCell(index);
    } else if (attType == 2) {
        html += locationCell(index, own);
    } else if (writing) {
        const int dots = index.data(WritingDotsRole).toInt();
        // Dots and blanks add up to three steps, so the row keeps about the same width while it is
        // animated: step 1 writes one dot before the icon and two pairs of blanks behind it.
        html += QStringLiteral("<td>&nbsp;&nbsp;") + QStringLiteral(". ").repeated(qMax(0, dots)) +
                QStringLiteral("<img src='qrc:/Icons/edit_20px.png' alt=\"writing...\" >") +
                QStringLiteral("&nbsp;&nbsp;").repeated(qMax(0, 3 - dots)) + QStringLiteral("</td>");
    } else {
        html += QStringLiteral("<td><ntkrsearchtxt>") + messageText(index) + QStringLiteral("</ntkrsearchtxt></td>");
    }

    // From "2024-05-06 14:05:09" the first 11 characters go with the date, and the last 3 with the
    // seconds, leaving "14:05". An empty time stays empty.
    QString time = index.data(StartTimeRole).toString().mid(11);
    time.chop(3);
    // Spans two rows, the content and the thin row added at the end of the table, which lets the
    // time sit at the bottom edge of the bubble.
    html += QStringLiteral("<td style=\"vertical-align: bottom; font-size:12px;\" align=right nowrap rowspan=2><pre>");
    if (sms)
        html += QStringLiteral("<font color = gray>SMS</font><br>");
    html += QStringLiteral("<font style=\"font-size:13px; color: gray\">&nbsp;&nbsp;") + esc(time) +
            QStringLiteral("</font>");
    if (ticks) {
        // The mark of a message that did not go is what the user reaches for to send it again:
        // it has no details to show, the PBX never saw it.
        const bool sendAgain = conferenceId.isEmpty() && canSendAgain(index);
        // Neither target carries a parameter, so whoever handles the click has to work from the
        // row. In a group the mark leads to the details even when the message failed.
        html += (sendAgain ? QStringLiteral("&nbsp;<a href=\"##SEND_AGAIN##\">")
                           : QStringLiteral("&nbsp;<a href=\"##DATE_DETAILS##\">")) +
                (conferenceId.isEmpty()
                     ? chooseMessageStatusIcon(index.data(StatusRole).toInt(), index.data(ReportRole).toInt(),
                                               index.data(UnreadRole).toBool(), sms)
                     : chooseStatusIconForConference(index.data(ConferenceStatusRole).toInt())) +
                QStringLiteral("</a>");
    }
    html += QStringLiteral("</pre></td></tr>");
    html += QStringLiteral("  <tr><td style=\"font-size:1px;\"></td></tr>") + QStringLiteral("</table>");
    return html;
}

QString ConversationManipulation::findNamesForConferenceParts(QString text)
{
    // An added list may end in "NAME:" and a name, which must go before the numbers are split:
    // "ADD101;l102NAME:Team" leaves "101;l102". The dot matches newlines too, so a name of several
    // lines goes completely.
    if (text.startsWith(QLatin1String("ADD"))) {
        text.remove(QLatin1String("ADD"));
        static const QRegularExpression nameTail(QStringLiteral("NAME:.*$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        text.remove(nameTail);
    } else if (text.startsWith(QLatin1String("DEL"))) {
        text.remove(QLatin1String("DEL"));
    }
    // Without the database there are no names to look up, so the bare list of numbers is shown,
    // escaped.
    if (!DBConnection::openDBConnection(database))
        return esc(text);

    QString lines;
    const ExtensionNameStore names(database, "ConversationManipulation::findNamesForConferenceParts");
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        // A ";" at the end or a doubled one yields an empty part, which is no number.
        if (part.isEmpty())
            continue;
        QString number = part.trimmed();
        // the group's owner is marked by a leading "l"
        if (number.startsWith(QLatin1Char('l')) || number.startsWith(QLatin1Char('L')))
            number.remove(0, 1);
        QString name;
        bool found = false;
        // A lookup that fails leaves out this one participant; the others are still listed.
        if (!names.nameOfExtension(number, &name, &found))
            continue;
        lines += QStringLiteral("* ") + esc(name) + QStringLiteral(" (") + esc(number) + QStringLiteral(")<br>");
    }
    return lines;
}

QString ConversationManipulation::getBubbleHtmlAndMargins(const QModelIndex &index, int w, int mode,
                                                          QMargins &outer, QMargins &inner)
{
    QString html;
    // Separators have no bubble: the HTML stays empty and the margins let them use the full width
    // of the row.
    if (index.data(DaySeparatorRole).toBool() || index.data(UnreadSeparatorRole).toBool()) {
        outer.setLeft(0);
        outer.setRight(0);
    } else {
        html = createBubble(index);
        // The margins depend on the width the text really takes once laid out, so the HTML has to
        // be complete before they can be computed.
        const int t = int(BubbleDocument::fitted(html, w - kTextMargin)->size().width());
        if (index.data(OutgoingRole).toBool()) {
            // Sets an own bubble against the right edge. With w = 500 and t = 200 the left margin
            // is 288 and the right one 10, leaving 202: the text and one pixel on each side. Other
            // rows mirror this. The side follows OutgoingRole, while createBubble takes the
            // alignment inside from the history kind, so the two have to agree.
            outer.setLeft(w - t - 12);
            outer.setRight(10);
        } else {
            outer.setLeft(10);
            outer.setRight(w - t - 12);
        }
    }
    outer.setTop(2);
    outer.setBottom(5);
    // Shifts the inner edge against the outer one by e + 1: 1 further in by default, level with it
    // in mode 2, and 1 outside it in mode 1. An outer left margin of 10 gives 11, 10 and 9. By
    // default this leaves exactly t for the text.
    const int e = mode == 2 ? -1 : mode == 1 ? -2 : 0;
    inner = QMargins(outer.left() + e + 1, outer.top() + e + 1, outer.right() + e + 1, outer.bottom() + e + 1);
    return html;
}
