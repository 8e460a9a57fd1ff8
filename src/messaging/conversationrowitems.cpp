/*
 * Sorts the values of a history row into the roles of a new list item: a set shared by calls and
 * messages, then a set for one of the two, then a group set when the row has a conference id. A
 * row is either dropped before anything is allocated or returned as an item without a parent,
 * which the caller has to take over along with the file entries. A file's item and its panel entry
 * are tied together by a generated key that both carry.
 */
#include "conversationrowitems.h"

#include "conversationitemrole.h"
#include "conversationrow.h"
#include "messagetext.h"
#include "singlemessagingwidget.h"

#include <QStandardItem>
#include <QUuid>

ConversationRowItems::ConversationRowItems(SingleMessagingWidget &widget) : w(widget)
{
}

QStandardItem *ConversationRowItems::fileEntry(const QString &fileKey, const QString &directory, int subType,
                                               const QString &date, const QString &sender)
{
    auto *entry = new QStandardItem;
    entry->setData(fileKey, SharedFileKeyRole);
    entry->setData(directory, SharedFilePathRole);
    entry->setData(subType, SharedFileSubTypeRole);
    entry->setData(date, SharedFileDateRole);
    entry->setData(sender, SharedFileSenderRole);
    return entry;
}

void ConversationRowItems::setOwnFile(QStandardItem *item, const QString &localPath, const QString &failure)
{
    // An empty string is stored as an invalid QVariant, so a later call with empty arguments
    // clears a path or failure set earlier.
    item->setData(localPath.isEmpty() ? QVariant() : QVariant(localPath), AttLocalPathRole);
    item->setData(failure.isEmpty() ? QVariant() : QVariant(failure), AttFailureRole);
}

QStandardItem *ConversationRowItems::build(const ConversationRow &r, QList<QStandardItem *> &fileEntries,
                                          bool &dropped)
{
    dropped = false;
    // a kind of call row the conversation has no picture for (a call taken by someone else, a
    // voicemail) would be an empty bubble with a read tick: only the history lists it
    static const QList<int> shownCalls = {1, 2, 3, 71, 72};
    // The list is tested for source 1 only: a call row with hType 17 is dropped, a message row
    // with hType 17 goes on.
    if (r.source == 1 && !shownCalls.contains(r.hType)) {
        dropped = true;
        return nullptr;
    }
    // An attId of 1 means no attachment; any other value, 0 included, counts as one.
    const bool hasAttachment = r.attId != 1;
    if (r.source != 1 && hasAttachment && r.attType == 3 && r.conferenceType == 3 && !w.isConferenceOwner) {
        dropped = true;
        return nullptr;
    }
    auto *item = new QStandardItem(r.cNumber);
    item->setData(r.idX, IdXRole);
    item->setData(r.source, SourceRole);
    item->setData(r.startTime, StartTimeRole);
    item->setData(r.hType, HTypeRole);
    static const QList<int> directed = {1, 2, 3, 17, 18, 19, 20};
    // For other kinds, such as 71, the role stays unset, which toBool() reads as not outgoing.
    if (directed.contains(r.hType))
        item->setData(r.isOutgoing(), OutgoingRole);
    if (r.source == 1) {
        item->setData(r.durationTime, DurationTimeRole);
        item->setData(r.record != 0, RecordRole);
        item->setData(r.hId, HIdRole);
        item->setData(w.isRecordingAccessAllowed(), RecordAccessRole);
        item->setData(r.cNumber, CNumberRole);
    } else {
        item->setData(r.text.trimmed(), TextRole);
        item->setData(r.mId, MIdRole);
        item->setData(hasAttachment, HasAttachmentRole);
        item->setData(r.unread > 0, UnreadRole);
        item->setData(r.report, ReportRole);
        item->setData(r.status, StatusRole);
        item->setData(r.smsId, SmsIdRole);
        item->setData(r.hTypeMsg, HTypeMsgRole);
        if (hasAttachment) {
            item->setData(r.attType, AttTypeRole);
            if (r.attType == 2) {
                item->setData(r.subType, GpsPeriodRole);
                item->setData(r.attState, GpsEventRole);
                item->setData(r.attName, GpsLatitudeRole);
                item->setData(r.attNameLong, GpsLongitudeRole);
                // Emitted for each location row built; a directly connected slot runs before the
                // caller has the item.
                emit w.refershLoactionPermission(w.contactId, w.contactExtNo);
            } else if (r.attType == 1 || r.attType == 4) {
                item->setData(r.attState, AttStateRole);
                // The key is new on each build, so it identifies the file only as long as this
                // item lives. ConversationRowUpdates::fileChanged reads it back from the item to
                // make an entry for the same file.
                const QString fileKey = QUuid::createUuid().toString();
                const QString sender = r.isOutgoing() ? SingleMessagingWidget::tr("Me") : r.cName;
                item->setData(fileKey, SharedFileKeyRole);
                item->setData(sender, SharedFileSenderRole);
                // In other states the file gets no entry yet; fileChanged sends one when the state
                // becomes 2 or 7.
                if (r.attState == 2 || r.attState == 7)
                    fileEntries << fileEntry(fileKey, r.directory, r.subType, r.startTime, sender);
                if (r.isOutgoing())
                    setOwnFile(item, r.attLocalPath, r.attFailure);
                else if (!r.attFailure.isEmpty())
                    item->setData(r.attFailure, AttFailureRole); // why its download failed
            }
            item->setData(r.subType, SubTypeRole);
            item->setData(r.directory, DirectoryRole);
            if (r.subType != 1)
                item->setData(MessageText::fileTypeIconUrl(ConversationRow::fileNameOf(r.directory)), FileIconRole);
        }
    }
    // Without a group these roles stay unset, and ConversationRowUpdates relies on that: an empty
    // ConferenceMsgIdRole lets restateRowsAbove treat the row as a single message.
    if (!r.conferenceId.isEmpty()) {
        item->setData(r.conferenceId, ConferenceIdRole);
        item->setData(r.conferenceMsgId, ConferenceMsgIdRole);
        item->setData(r.conferenceParts, ConferencePartsRole);
        item->setData(r.attName, AttNameRole);
        item->setData(r.cName, CNameRole);
    }
    return item;
}
