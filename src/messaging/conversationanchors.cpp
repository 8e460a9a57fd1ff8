/*
 * An anchor is checked by working out again, from the data of its row, what the row could offer,
 * and comparing that with the anchor's parameter. The kind of row, the attachment's type and its
 * state decide which actions are possible at all. The details tip takes another path and reads its
 * dates from the database through ConversationRowStore. Its parameter has the two forms that the
 * check for DATE_DETAILS accepts: "CONF##" with a group message's id, or the plain id of a single
 * message.
 */
#include "conversationanchors.h"

#include "attachmentblocks.h"
#include "conversationitemrole.h"
#include "conversationmanipulation.h"
#include "conversationrowstore.h"
#include "singlemessagingwidget.h"

#include <QDebug>
#include <QModelIndex>
#include <QSqlDatabase>
#include <QVariant>

namespace {

const QString kGroupPrefix = QStringLiteral("UCONF");

bool coordinateIn(const QString &text, double limit)
{
    // Text that is not a number fails through ok. "nan" does parse, but then fails both
    // comparisons, so it is refused as well.
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && v >= -limit && v <= limit;
}

} // namespace

bool ConversationAnchors::belongsToRow(const QModelIndex &row, tEDITOR_ANCHOR_TYPE type, const QString &param)
{
    if (!row.isValid() || param.isEmpty())
        return false;
    const bool message = row.data(SourceRole).toInt() != 1;
    const bool attachment = message && row.data(HasAttachmentRole).toBool();
    // The type stays 0 for calls and for messages without an attachment, so the file and location
    // cases below refuse them without a test of their own.
    const int attType = attachment ? row.data(AttTypeRole).toInt() : 0;
    switch (type) {
    case VIEW_FILE:
    case SAVE_FILE:
    case RETRY_FILE: {
        QString shown;
        const int state = ConversationManipulation::shownFile(row, &shown);
        if ((attType != 1 && attType != 4) || shown != param)
            return false;
        // A stored image can be viewed and any other stored file saved, never both. Retry needs a
        // failed download and makes no difference between the two.
        const bool stored = state == ATT_AVAILABLE || state == ATT_AVAILABLE_WITH_THUMBNAIL;
        const bool image = row.data(SubTypeRole).toInt() == 1;
        if (type == VIEW_FILE)
            return stored && image;
        if (type == SAVE_FILE)
            return stored && !image;
        return state == ATT_DOWNLOAD_FAILED;
    }
    case SEND_FILE_AGAIN:
        return (attType == 1 || attType == 4) && row.data(OutgoingRole).toBool()
               && row.data(AttStateRole).toInt() == ATT_FAILED && row.data(AttLocalPathRole).toString() == param;
    case SEND_AGAIN:
        return row.data(ConferenceIdRole).toString().isEmpty() && ConversationManipulation::canSendAgain(row) &&
               row.data(SmsIdRole).toString() == param;
    case PLAY_RECORD:
        return !message && row.data(RecordRole).toBool() && row.data(RecordAccessRole).toBool() &&
               row.data(HIdRole).toString() == param;
    case CALL_CONFERENCE: {
        // The row may hold the group with its prefix while the parameter has the bare id:
        // "UCONF12" matches "12".
        QString group = row.data(ConferenceIdRole).toString();
        if (group.startsWith(kGroupPrefix))
            group.remove(0, kGroupPrefix.size());
        return group == param;
    }
    case DATE_DETAILS: {
        if (!message)
            return false;
        if (!row.data(ConferenceIdRole).toString().isEmpty())
            return param == QStringLiteral("CONF##") + row.data(ConferenceMsgIdRole).toString();
        return param == row.data(MIdRole).toString();
    }
    case VIEW_LOCATION: {
        const QStringList parts = param.split(QLatin1Char(','));
        if (parts.size() < 3) {
            qDebug() << "SingleMessagingWidget::onEdytorAnchorClicked a location needs three parts:" << param;
            return false;
        }
        // Latitude, longitude and start time are compared as text, so "52.10" does not match a row
        // that holds "52.1". The range test then looks at the row's own values, since a match
        // alone would let a latitude of 95 through.
        const QString latitude = row.data(GpsLatitudeRole).toString();
        const QString longitude = row.data(GpsLongitudeRole).toString();
        return attType == 2 && row.data(GpsEventRole).toInt() == 7 && parts.size() == 3 && parts.at(0) == latitude &&
               parts.at(1) == longitude && parts.at(2) == row.data(StartTimeRole).toString() &&
               coordinateIn(latitude, 90) && coordinateIn(longitude, 180);
    }
    case OPEN_LINK:
        // the link is the message's own text; what may be opened is the link opener's to say
        return message;
    }
    return false;
}

QString ConversationAnchors::messageDetails(QSqlDatabase &database, const QString &param)
{
    const QString displayed = SingleMessagingWidget::tr("Displayed");
    if (param.startsWith(QLatin1String("CONF##"))) {
        // each recipient's row with the name of its contact, when the book has one
        QVector<ConversationRowStore::RecipientDetails> recipients;
        // mid(6) drops the six characters of "CONF##". If the rows cannot be read, the tip is an
        // empty string.
        if (!ConversationRowStore::recipientDetails(database, param.mid(6), recipients))
            return QString();
        QString rows;
        for (const ConversationRowStore::RecipientDetails &recipient : qAsConst(recipients)) {
            const QString who = recipient.name.isEmpty() ? recipient.number : recipient.name;
            const QString &date = recipient.displayedDate;
            QString state;
            // A date shows when the message was displayed. Without one, the unread mark decides
            // between "Not displayed" and a bare "Displayed", which covers a recipient who has
            // read it at an unknown time.
            if (!date.isEmpty())
                state = displayed + QStringLiteral(": ") + date + QLatin1Char('\n');
            else if (recipient.unread)
                state = SingleMessagingWidget::tr("Not displayed");
            else
                state = QLatin1Char(' ') + displayed + QLatin1Char('.');
            // Names and states go into rich text, so they are escaped; a "<" in a contact's name
            // would otherwise be taken for markup. The tip of a single message below is built as
            // plain text with line breaks and is not escaped.
            rows += QStringLiteral("<tr><td>") + who.toHtmlEscaped() + QStringLiteral("&emsp;</td><td>") +
                    state.toHtmlEscaped() + QStringLiteral("</td></tr>");
        }
        return QStringLiteral("<style>p { margin: 0 0 0 0 }</style><p style='white-space:pre'>") +
               SingleMessagingWidget::tr("Message details:").toHtmlEscaped() + QStringLiteral("<table>") + rows +
               QStringLiteral("</table></p>");
    }
    const ConversationRowStore::MessageDates dates = ConversationRowStore::messageDates(database, param);
    const QString &sent = dates.sent;
    const QString &date = dates.displayedDate;
    const bool unread = dates.unread;
    QString tip = SingleMessagingWidget::tr("Message details:") + QStringLiteral("\n ") +
                  SingleMessagingWidget::tr("Sent:") + QLatin1Char(' ') + sent + QLatin1Char('\n');
    if (!date.isEmpty())
        tip += QLatin1Char(' ') + displayed + QStringLiteral(": ") + date;
    else if (unread)
        tip += QLatin1Char(' ') + SingleMessagingWidget::tr("Not displayed");
    else
        tip += QLatin1Char(' ') + displayed + QLatin1Char('.');
    return tip;
}
