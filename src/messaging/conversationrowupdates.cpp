#include "conversationrowupdates.h"

#include "conversationitemrole.h"
#include "conversationrow.h"
#include "conversationrowitems.h"
#include "conversationrowstore.h"
#include "myfastlistview.h"
#include "olderrowsreader.h"
#include "pastedpictures.h"
#include "singlemessagingwidget.h"

#include <QDebug>
#include <QMutexLocker>
#include <QStandardItemModel>

ConversationRowUpdates::ConversationRowUpdates(SingleMessagingWidget &widget) : w(widget)
{
}

void ConversationRowUpdates::messageChanged(const QString &id, bool isConferenceMessage, bool includeAllOlderMid)
{
    QMutexLocker locker(&w.modelMutex);
    // the message, or the older ones it marks read, may be among the older rows still on their way
    if (!w.fullyLoaded)
        w.olderRowsOutdated = true;
    if (w.itemModel->rowCount() == 0) {
        qDebug() << "ConversationRowUpdates::messageChanged no rows for the message" << id;
        return;
    }
    const int roleOfId = isConferenceMessage ? ConferenceMsgIdRole : MIdRole;
    int row = findRow(roleOfId, id);
    // shown from the row written when it was sent, before the PBX's record gave it its MId
    if (row < 0 && !isConferenceMessage)
        row = findRow(SmsIdRole, smsIdOfMessage(id));
    if (row < 0)
        return;
    QStandardItem *item = w.itemModel->item(row);
    if (!isConferenceMessage)
        item->setData(id, MIdRole);
    qint64 m = 0;
    if (isConferenceMessage) {
        item->setData(w.findStatusAndReportAndUnreadForConferenceMsgId(id), ConferenceStatusRole);
        w.groupStatesSetMeanwhile.insert(id);
        m = item->data(MIdRole).toLongLong();
    } else {
        m = id.toLongLong();
        if (!w.openDatabase()) {
            qWarning() << "ConversationRowUpdates::messageChanged the w.database is closed";
        } else {
            const ConversationRowStore::MessageState state = ConversationRowStore::messageState(w.database, id);
            if (state.found) {
                item->setData(state.unread, UnreadRole);
                item->setData(state.report, ReportRole);
                item->setData(state.status, StatusRole);
            }
        }
    }
    if (isConferenceMessage) {
        // A member who read this message has read the member's copies of the user's earlier ones
        // too (the store reads them up to it, whether the PBX reported this one or all up to it):
        // those show what the store holds of all their copies now. One read of the whole group,
        // however many rows are scrolled in: one statement per row held up the window.
        restateGroupRowsAbove(row);
    }
    if (includeAllOlderMid && !isConferenceMessage) {
        // The store has read the older messages up to it as well, those it holds of the number
        // the PBX named (a chat's read leaves the SMS to the colleague's phone, and the user's
        // messages the PBX never took, as they were): the rows above show what the store holds
        // now, read at once.
        restateRowsAbove(row, m);
    } else if (includeAllOlderMid) {
        // the member's earlier messages of the group are read too (the user's own ones were
        // restated above), up to the first one already read
        for (int i = row - 1; i >= 0; --i) {
            QStandardItem *above = w.itemModel->item(i);
            if (above->data(OutgoingRole).toBool())
                continue;
            const QString mid = above->data(MIdRole).toString();
            if (mid.isEmpty() || mid.toLongLong() >= m)
                continue;
            if (!above->data(UnreadRole).toBool())
                break;
            above->setData(false, UnreadRole);
        }
    }
    w.list->requestUpdate();
}

void ConversationRowUpdates::restateRowsAbove(int row, qint64 upToMId)
{
    qint64 from = upToMId;
    for (int i = row - 1; i >= 0; --i) {
        bool ok = false;
        const qint64 mId = w.itemModel->item(i)->data(MIdRole).toLongLong(&ok);
        if (ok && mId > 0)
            from = qMin(from, mId);
    }
    QHash<QString, ConversationRowStore::MessageState> states;
    if (from >= upToMId || !w.openDatabase() || !ConversationRowStore::messageStates(w.database, from, upToMId, states))
        return;
    for (int i = row - 1; i >= 0; --i) {
        QStandardItem *above = w.itemModel->item(i);
        // a group message's row stands for all its copies (restateGroupRows)
        if (above->data(SourceRole).toInt() == 1 || !above->data(ConferenceMsgIdRole).toString().isEmpty())
            continue;
        const auto state = states.constFind(above->data(MIdRole).toString());
        if (state == states.cend())
            continue;
        above->setData(state->unread, UnreadRole);
        above->setData(state->report, ReportRole);
        above->setData(state->status, StatusRole);
    }
}

void ConversationRowUpdates::readMarksChanged()
{
    QMutexLocker locker(&w.modelMutex);
    if (!w.fullyLoaded)
        w.olderRowsOutdated = true;
    const int rows = w.itemModel->rowCount();
    qint64 newest = 0;
    QString conferenceId;
    for (int i = 0; i < rows; ++i) {
        const QStandardItem *item = w.itemModel->item(i);
        if (conferenceId.isEmpty())
            conferenceId = item->data(ConferenceIdRole).toString();
        if (item->data(SourceRole).toInt() != 1)
            newest = qMax(newest, item->data(MIdRole).toLongLong());
    }
    if (newest > 0)
        restateRowsAbove(rows, newest + 1);
    if (!conferenceId.isEmpty())
        restateGroupRows(conferenceId, rows);
    w.list->requestUpdate();
}

void ConversationRowUpdates::restateGroupRowsAbove(int row)
{
    restateGroupRows(w.itemModel->item(row)->data(ConferenceIdRole).toString(), row);
}

void ConversationRowUpdates::restateGroupRows(const QString &conferenceId, int row)
{
    QHash<QString, int> states;
    if (conferenceId.isEmpty() || !w.openDatabase() || !OlderRowsReader::groupMessageStates(conferenceId, w.database, states))
        return;
    for (int i = row - 1; i >= 0; --i) {
        QStandardItem *above = w.itemModel->item(i);
        const QString groupMessageId = above->data(ConferenceMsgIdRole).toString();
        if (groupMessageId.isEmpty() || !above->data(OutgoingRole).toBool())
            continue;
        const auto state = states.constFind(groupMessageId);
        if (state == states.cend())
            continue;
        above->setData(*state, ConferenceStatusRole);
        w.groupStatesSetMeanwhile.insert(groupMessageId);
    }
}

int ConversationRowUpdates::findRow(int role, const QString &value) const
{
    if (value.isEmpty())
        return -1;
    for (int i = w.itemModel->rowCount() - 1; i >= 0; --i) {
        if (w.itemModel->item(i)->data(role).toString() == value)
            return i;
    }
    return -1;
}

QString ConversationRowUpdates::smsIdOfMessage(const QString &mId)
{
    if (!w.openDatabase())
        return QString();
    return ConversationRowStore::smsIdOfMessage(w.database, mId);
}

void ConversationRowUpdates::ownMessageChanged(const QString &smsId, const QString &groupMessageId)
{
    QMutexLocker locker(&w.modelMutex);
    if (!w.fullyLoaded)
        w.olderRowsOutdated = true;
    if (!groupMessageId.isEmpty()) {
        const int row = findRow(ConferenceMsgIdRole, groupMessageId);
        if (row >= 0) {
            w.itemModel->item(row)->setData(w.findStatusAndReportAndUnreadForConferenceMsgId(groupMessageId),
                                          ConferenceStatusRole);
            w.groupStatesSetMeanwhile.insert(groupMessageId);
        }
        w.list->requestUpdate();
        return;
    }
    const int row = findRow(SmsIdRole, smsId);
    if (row < 0 || !w.openDatabase())
        return;
    // the PBX's record when there is one
    const ConversationRowStore::MessageState state = ConversationRowStore::ownMessageState(w.database, smsId);
    if (!state.found)
        return;
    QStandardItem *item = w.itemModel->item(row);
    item->setData(state.mId, MIdRole);
    item->setData(state.unread, UnreadRole);
    item->setData(state.report, ReportRole);
    item->setData(state.status, StatusRole);
    w.list->requestUpdate();
}

void ConversationRowUpdates::fileChanged(const QString &mId, int attType, int attState, int subType,
                                              const QString &directory, const QString &localPath,
                                              const QString &failure)
{
    if (w.itemModel->rowCount() == 0) {
        qDebug() << "ConversationRowUpdates::fileChanged no rows for the message" << mId;
        return;
    }
    QStandardItem *item = nullptr;
    for (int i = 0; i < w.itemModel->rowCount() && !item; ++i) {
        if (w.itemModel->item(i)->data(MIdRole).toString() == mId)
            item = w.itemModel->item(i);
    }
    if (!item)
        return;
    QStandardItem *entry = nullptr;
    item->setData(attType, AttTypeRole);
    if (attType == 4 || attType == 1) {
        item->setData(attState, AttStateRole);
        if (item->data(OutgoingRole).toBool())
            ConversationRowItems::setOwnFile(item, localPath, failure);
        else
            item->setData(failure.isEmpty() ? QVariant() : QVariant(failure), AttFailureRole);
        if (attState == 2 || attState == 7) {
            const int hType = item->data(HTypeRole).toInt();
            const bool outgoing = hType == 1 || hType == 18 || hType == 20;
            entry = ConversationRowItems::fileEntry(item->data(SharedFileKeyRole).toString(), directory, subType,
                              item->data(StartTimeRole).toString(),
                              outgoing ? SingleMessagingWidget::tr("Me") : item->data(SharedFileSenderRole).toString());
        }
    }
    item->setData(subType, SubTypeRole);
    item->setData(directory, DirectoryRole);
    if (subType != 1)
        item->setData(w.fileTypeIconUrl(ConversationRow::fileNameOf(directory)), FileIconRole);
    w.list->viewport()->repaint();
    w.list->requestUpdate();
    if (entry) {
        emit w.sendFileListToBrowser({entry}, true);
        // a pasted picture that the server now keeps is no longer needed
        if (w.openDatabase())
            PastedPictures::removeFinished(w.database);
    }
}

void ConversationRowUpdates::mapChanged(const QString &mId, const QString &directory)
{
    if (w.itemModel->rowCount() == 0) {
        qDebug() << "ConversationRowUpdates::mapChanged no rows for the message" << mId;
        return;
    }
    for (int i = 0; i < w.itemModel->rowCount(); ++i) {
        QStandardItem *item = w.itemModel->item(i);
        if (item->data(MIdRole).toString() == mId) {
            item->setData(directory, DirectoryRole);
            w.list->viewport()->repaint();
            w.list->requestUpdate();
            return;
        }
    }
}
