// The rows of a conversation: the history's rows turned into the list's items (day and unread
// separators, one row per group message), their read marks, and the older rows above them.
#include "singlemessagingwidget.h"
#include "ui_singlemessagingwidget.h"

#include "chatterlywindow.h"
#include "conversationitemrole.h"
#include "conversationolderrows.h"
#include "conversationrowitems.h"
#include "conversationrowstore.h"
#include "conversationrowupdates.h"
#include "conversationsearch.h"
#include "dbconnection.h"
#include "extensionnamestore.h"
#include "myfastlistview.h"
#include "olderrowsreader.h"
#include "tabbarform.h"

#include <QHeaderView>
#include <QMutexLocker>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

bool isIncoming(int hType)
{
    return hType == 3 || hType == 17 || hType == 19;
}

// as ConversationRow::isOutgoing
bool isOutgoingType(int hType)
{
    return hType == 1 || hType == 18 || hType == 20;
}

QDate dayOf(const QString &startTime)
{
    return QDateTime::fromString(startTime, kTimeFormat).date();
}

} // namespace

bool SingleMessagingWidget::openDatabase()
{
    return DBConnection::openDBConnection(database, DBConnection::noUserId);
}

int SingleMessagingWidget::chooseConfirmationIconCodeForChat(int status, int report, bool unread)
{
    if (!unread)
        return Read;
    if (report == 1)
        return Delivered;
    if (report == 2)
        return Failed;
    if (report != 0)
        return NoState;
    // a message the PBX has not answered yet must not look sent
    if (status == 1)
        return Waiting;
    if (status == 2)
        return Sent;
    if (status == 3)
        return Failed;
    return NoState;
}

int SingleMessagingWidget::weakerConfirmation(int a, int b)
{
    // twice the code, the waiting state between failed and sent
    const auto rank = [](int code) { return code == Waiting ? 2 * Failed + 1 : 2 * code; };
    return rank(b) < rank(a) ? b : a;
}

int SingleMessagingWidget::findStatusAndReportAndUnreadForConferenceMsgId(const QString &conferenceMsgId,
                                                                           QSqlDatabase *db)
{
    QSqlDatabase &connection = db ? *db : database;
    if (!DBConnection::openDBConnection(connection, DBConnection::noUserId))
        return NotReadable;
    return OlderRowsReader::groupMessageState(conferenceMsgId, connection);
}

void SingleMessagingWidget::followSenderNames()
{
    if (!openDatabase())
        return;
    const ExtensionNameStore book(database, "SingleMessagingWidget::followSenderNames");
    // each sender is looked up once, however many of its messages are loaded
    QHash<QString, QString> nameOf;
    for (int r = 0; r < itemModel->rowCount(); ++r) {
        QStandardItem *item = itemModel->item(r);
        if (!item || !item->data(CNameRole).isValid() || item->data(OutgoingRole).toBool())
            continue;
        const QString number = item->text();
        auto known = nameOf.constFind(number);
        if (known == nameOf.cend()) {
            QString name;
            bool found = false;
            if (!book.nameOfExtension(number, &name, &found) || !found)
                name.clear();
            known = nameOf.insert(number, name);
        }
        if (!known->isEmpty() && *known != item->data(CNameRole).toString())
            item->setData(*known, CNameRole);
    }
}

bool SingleMessagingWidget::checkIsConfMessageOnList(const QString &msgId) const
{
    return conferenceMessageIds.contains(msgId);
}

void SingleMessagingWidget::writeLinkForReadPrevious(bool isHistory)
{
    Q_UNUSED(isHistory)
}

int SingleMessagingWidget::labelUnreadCount() const
{
    // without a label the count is what the label would show
    return tabBarForm ? tabBarForm->getUnreadCount() : unreadCount;
}

void SingleMessagingWidget::setUnreadOnLabel(int count)
{
    if (tabBarForm)
        tabBarForm->setUnreadCount(count);
}

void SingleMessagingWidget::markRead()
{
    if (window)
        window->on_tabWidget_currentTabClicked();
}

void SingleMessagingWidget::refreshConversation(const QVector<ConversationRow> &rows, bool append)
{
    applyRows(rows, append && !isNewConversation ? Mode::Append : Mode::Full);
}

void SingleMessagingWidget::restateOlderRows(QVector<ConversationRow> &rows, QHash<QString, int> &groupStates)
{
    if (!openDatabase())
        return;
    for (ConversationRow &r : rows) {
        if (!r.conferenceId.isEmpty()) {
            groupStates.insert(r.conferenceMsgId, findStatusAndReportAndUnreadForConferenceMsgId(r.conferenceMsgId));
        } else if (r.source != 1 && (!r.mId.isEmpty() || !r.smsId.isEmpty())) {
            // an own row stored when it was sent is known by its message id until the PBX's record joins it
            const ConversationRowStore::MessageState state =
                r.mId.isEmpty() ? ConversationRowStore::ownMessageState(database, r.smsId)
                                : ConversationRowStore::messageState(database, r.mId);
            if (state.found) {
                r.mId = state.mId;
                r.unread = state.unread ? 1 : 0;
                r.report = state.report;
                r.status = state.status;
            }
        }
    }
}

void SingleMessagingWidget::applyRows(const QVector<ConversationRow> &given, Mode mode,
                                      const QHash<QString, int> &givenGroupStates)
{
    QVector<ConversationRow> restated;
    QHash<QString, int> restatedGroups;
    if (mode == Mode::Prepend && olderRowsOutdated) {
        restated = given;
        restatedGroups = givenGroupStates;
        restateOlderRows(restated, restatedGroups);
    }
    const QVector<ConversationRow> &rows = mode == Mode::Prepend && olderRowsOutdated ? restated : given;
    const QHash<QString, int> &groupStates =
        mode == Mode::Prepend && olderRowsOutdated ? restatedGroups : givenGroupStates;

    QMutexLocker locker(&modelMutex);
    QList<QStandardItem *> fileEntries;
    QList<QStandardItem *> newItems;

    if (mode == Mode::Full)
        clearRows();
    QList<QStandardItem *> &target = mode == Mode::Full ? items : newItems;

    // the older rows of a prepended chunk have days of their own; the shown rows are below them
    QDate chunkDay;
    const int readFrom = lastIdX;
    int incoming = 0;
    // what arrives in the conversation the user has in front, at its end, is read as it comes:
    // no "New" bar above it
    const bool readAsItComes = mode == Mode::Append && window && window->showsAtItsEnd(this);
    for (const ConversationRow &r : rows) {
        if (mode != Mode::Prepend) {
            if (r.idX <= readFrom)
                continue;
            // the older rows leave it alone: a row newer than they are may still be on its way
            lastIdX = qMax(lastIdX, r.idX);
        }
        // stored while the older rows are read, but older than the newest page: it comes both
        // with what arrived and with the older rows
        if (shownIdX.contains(r.idX))
            continue;
        if (mode == Mode::Prepend && !r.conferenceId.isEmpty() && conferenceMessageIds.contains(r.conferenceMsgId))
            continue;

        const QDate day = dayOf(r.startTime);
        QStandardItem *daySeparator = nullptr;
        if (mode == Mode::Prepend ? day != chunkDay : day != lastDate.date()) {
            daySeparator = new QStandardItem;
            daySeparator->setData(1, DaySeparatorRole);
            daySeparator->setData(r.startTime, StartTimeRole);
        }
        if (mode == Mode::Append && unreadSeparatorShown && unreadCount == 0)
            onSomeButtonPressed();
        QStandardItem *unreadSeparatorNew = nullptr;
        if (mode != Mode::Prepend && !unreadSeparatorShown && !readAsItComes && r.unread > 0 && isIncoming(r.hType)) {
            unreadSeparatorNew = new QStandardItem;
            unreadSeparatorNew->setData(1, UnreadSeparatorRole);
            unreadSeparatorNew->setData(r.startTime, StartTimeRole);
            unreadSeparatorNew->setData(0, UnreadCountRole);
        }

        bool dropped = false;
        QStandardItem *item = ConversationRowItems(*this).build(r, fileEntries, dropped);
        if (item && !r.conferenceId.isEmpty() && !placeGroupRow(item, r.conferenceMsgId, mode, groupStates)) {
            delete item;
            item = nullptr;
            dropped = true;
        }
        if (dropped) {
            delete daySeparator;
            delete unreadSeparatorNew;
            continue;
        }
        if (isIncoming(r.hType))
            ++incoming;

        if (daySeparator) {
            target << daySeparator;
            if (mode == Mode::Prepend)
                chunkDay = day;
            else
                lastDate = QDateTime::fromString(r.startTime, kTimeFormat);
        }
        if (unreadSeparatorNew) {
            target << unreadSeparatorNew;
            unreadSeparatorItem = unreadSeparatorNew;
            unreadSeparatorShown = true;
        }
        if (mode != Mode::Prepend && unreadSeparatorShown) {
            if (!r.isOutgoing()) {
                ++unreadCount;
                unreadSeparatorItem->setData(unreadCount, UnreadCountRole);
                setUnreadOnLabel(unreadCount);
            } else if (labelUnreadCount() == 0) {
                // a reply while nothing is counted unread: the separator has done its work
                if (unreadSeparatorItem && !unreadSeparatorItem->model()) {
                    target.removeOne(unreadSeparatorItem);
                    delete unreadSeparatorItem;
                    unreadSeparatorItem = nullptr;
                }
                onSomeButtonPressed();
            }
        }
        shownIdX.insert(r.idX);
        target << item;
    }

    if (mode == Mode::Prepend) {
        locker.unlock();
        // the panel gets every file at once when the last chunk is in
        qDeleteAll(fileEntries);
        if (!newItems.isEmpty())
            insertOlderItems(newItems, chunkDay);
        return;
    }

    if (!rows.isEmpty())
        isNewConversation = false;
    if (mode == Mode::Append && rows.isEmpty())
        return;

    // a day's bar stands above that day's first row, never alone: today's comes with today's first row
    if (mode == Mode::Append)
        appendItems(newItems, incoming);
    else
        showAllItems();

    if (unreadSeparatorShown && unreadSeparatorItem && list->isOnBottom()) {
        showUnreadSeparatorAtTop();
        // The new rows get their heights once the event loop is free, and a list at its end
        // follows them there: only then can it stand on the bar with the unread rows below it,
        // however many came at once (also behind another tab).
        if (mode == Mode::Append)
            QMetaObject::invokeMethod(
                this, [this] {
                    if (list->isOnBottom())
                        showUnreadSeparatorAtTop();
                },
                Qt::QueuedConnection);
    }
    locker.unlock();
    if (mode == Mode::Full && list->isOnBottom() && !rereading)
        markRead();
    if (!fileEntries.isEmpty())
        emit sendFileListToBrowser(fileEntries, mode == Mode::Append);
}

void SingleMessagingWidget::showUnreadSeparatorAtTop()
{
    if (!unreadSeparatorItem || !unreadSeparatorItem->model())
        return;
    const QModelIndex index = unreadSeparatorItem->index();
    list->scrollTo(index, QAbstractItemView::PositionAtTop);
    list->setCurrentIndex(index);
}

void SingleMessagingWidget::clearRows()
{
    // the reading of older rows of an earlier refresh stops here
    ++olderRun;
    olderReader->cancel();
    pendingOlder.clear();
    fullyLoaded = true;
    lastOlderQueued = false;
    items.clear();
    itemModel->clear();
    writingRowItem = nullptr;
    searchBar->forgetRows();
    lastIdX = -1;
    shownIdX.clear();
    olderRowsOutdated = false;
    groupStatesSetMeanwhile.clear();
    conferenceMessageIds.clear();
    conferenceRows.clear();
    isNewConversation = true;
    lastDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    unreadSeparatorShown = false;
    scrolledAway = false;
    unreadSeparatorItem = nullptr;
    unreadCount = 0;
    setUnreadOnLabel(0);
}

// A group message is one row, however many recipients' rows it has: false for a further one.
bool SingleMessagingWidget::placeGroupRow(QStandardItem *item, const QString &id, Mode mode,
                                          const QHash<QString, int> &groupStates)
{
    if (mode == Mode::Append && conferenceMessageIds.contains(id)) {
        // a further recipient's row of a group message already shown
        if (QStandardItem *shown = conferenceRows.value(id)) {
            shown->setData(findStatusAndReportAndUnreadForConferenceMsgId(id), ConferenceStatusRole);
            groupStatesSetMeanwhile.insert(id);
        }
        return false;
    }
    conferenceMessageIds << id;
    conferenceRows.insert(id, item);
    if (mode == Mode::Append)
        item->setData(findStatusAndReportAndUnreadForConferenceMsgId(id), ConferenceStatusRole);
    else if (mode == Mode::Prepend)
        item->setData(groupStates.value(id, NotReadable), ConferenceStatusRole);
    return true;
}

// Older rows above the shown ones, with the view kept where the user looks.
void SingleMessagingWidget::insertOlderItems(const QList<QStandardItem *> &newItems, const QDate &chunkDay)
{
    const bool wasOnBottom = list->isOnBottom();
    // the shown rows began with a separator of the chunk's last day: it now stands inside
    QStandardItem *first = itemModel->rowCount() > 0 ? itemModel->item(0) : nullptr;
    const bool joinDays = first && first->data(DaySeparatorRole).toInt() == 1 &&
                          dayOf(first->data(StartTimeRole).toString()) == chunkDay;
    // the first row in sight (not the bar that goes) keeps its place on the screen
    int anchor = -1;
    int anchorY = 0;
    if (!wasOnBottom) {
        const int rows = itemModel->rowCount();
        anchor = qMax(0, list->rowAt(0));
        if (joinDays && anchor == 0)
            anchor = 1;
        while (anchor < rows && list->isRowHidden(anchor))
            ++anchor;
        if (anchor < rows)
            anchorY = list->rowViewportPosition(anchor);
        else
            anchor = -1;
    }
    itemModel->invisibleRootItem()->insertRows(0, newItems);
    int added = newItems.size();
    if (joinDays) {
        items.removeOne(first);
        itemModel->removeRow(newItems.size());
        --added;
    }
    items = newItems + items;
    if (anchor >= 0)
        list->keepRowAt(anchor + added, anchorY);
    searchBar->rowsPrepended(added);
    list->requestUpdate();
    emit olderRowsAdded(newItems.size());
}

void SingleMessagingWidget::appendItems(const QList<QStandardItem *> &newItems, int incoming)
{
    const QModelIndex top = list->indexAt(QPoint(0, 0));
    if (!list->isOnBottom() && incoming > 0 &&
        !(unreadSeparatorItem && top.isValid() && top.row() == unreadSeparatorItem->row()))
        ui->widget_unseenMsg->show();
    for (QStandardItem *item : qAsConst(newItems))
        itemModel->appendRow(item);
    if (writingRowItem) {
        // the typing row moves below the new rows once they are laid out
        QTimer::singleShot(100, this, [this] { setWritingRowVisible(false); });
        QTimer::singleShot(100, this, [this] { setWritingRowVisible(!writers.isEmpty()); });
    }
    items += newItems;
    searchBar->refresh();
    list->requestUpdate();
}

void SingleMessagingWidget::showAllItems()
{
    itemModel->appendColumn(items);
    list->requestUpdate();
    if (!conferenceMessageIds.isEmpty())
        olderRows->startGroupStates();
    if (!writers.isEmpty())
        refreshWritingRow();
}

bool SingleMessagingWidget::groupStatesPending() const
{
    return statusWatcher.isRunning() || groupStatesDone < pendingGroupStates.size();
}

void SingleMessagingWidget::startReadingOlderRows(const QString &statement, const QVariantList &binds)
{
    fullyLoaded = false;
    lastOlderQueued = false;
    pendingOlder.clear();
    olderStatement = statement;
    olderBinds = binds;
    olderRun = olderReader->start(statement, binds, olderChunkRows);
}

void SingleMessagingWidget::dropRowsNotStored(const QHash<int, QString> &pbxIds, const QSet<QString> &groupMessageIds)
{
    QMutexLocker locker(&modelMutex);
    const int rowCount = itemModel->rowCount();
    const auto isHistoryRow = [](const QStandardItem *item) { return item && item->data(IdXRole).isValid(); };
    // the rows that go: history rows the store no longer holds (a group message while none of
    // its recipients' rows is left; a row whose idX a later row took), then the bars that stand
    // over nothing any more
    QVector<bool> gone(rowCount, false);
    bool anyGone = false;
    for (int r = 0; r < rowCount; ++r) {
        const QStandardItem *item = itemModel->item(r);
        if (!isHistoryRow(item))
            continue;
        const QString groupMessageId = item->data(ConferenceMsgIdRole).toString();
        if (!groupMessageId.isEmpty()) {
            gone[r] = !groupMessageIds.contains(groupMessageId);
        } else {
            const auto stored = pbxIds.constFind(item->data(IdXRole).toInt());
            const bool call = item->data(SourceRole).toInt() == 1;
            const QString shownId = call ? QString::number(item->data(HIdRole).toInt()) : item->data(MIdRole).toString();
            gone[r] = stored == pbxIds.cend() ||
                      (!shownId.isEmpty() && shownId != QLatin1String("0") && !stored->isEmpty() && *stored != shownId);
        }
        anyGone = anyGone || gone.at(r);
    }
    if (anyGone) {
        // a day's bar over no row of its day, the "New" bar over no row at all
        bool rowBelow = false;
        bool dayRowBelow = false;
        for (int r = rowCount - 1; r >= 0; --r) {
            const QStandardItem *item = itemModel->item(r);
            if (isHistoryRow(item)) {
                if (!gone.at(r))
                    rowBelow = dayRowBelow = true;
            } else if (item->data(DaySeparatorRole).toInt() == 1) {
                gone[r] = !dayRowBelow;
                dayRowBelow = false;
            } else if (item->data(UnreadSeparatorRole).toInt() == 1) {
                gone[r] = !rowBelow;
            }
        }
    }

    // the view keeps the first row in sight that stays where it stands on the screen
    int anchor = -1;
    int anchorY = 0;
    if (anyGone && !list->isOnBottom()) {
        const int top = qMax(0, list->rowAt(0));
        for (int r = top; r < rowCount && anchor < 0; ++r) {
            if (!gone.at(r) && !list->isRowHidden(r))
                anchor = r;
        }
        for (int r = top - 1; r >= 0 && anchor < 0; --r) {
            if (!gone.at(r) && !list->isRowHidden(r))
                anchor = r;
        }
        if (anchor >= 0)
            anchorY = list->rowViewportPosition(anchor);
    }

    bool filesGone = false;
    int removedAbove = 0;
    for (int r = rowCount - 1; anyGone && r >= 0; --r) {
        if (!gone.at(r))
            continue;
        QStandardItem *item = itemModel->item(r);
        if (isHistoryRow(item)) {
            shownIdX.remove(item->data(IdXRole).toInt());
            const QString groupMessageId = item->data(ConferenceMsgIdRole).toString();
            if (!groupMessageId.isEmpty()) {
                conferenceRows.remove(groupMessageId);
                conferenceMessageIds.removeAll(groupMessageId);
            }
            if (!item->data(SharedFileKeyRole).toString().isEmpty())
                filesGone = true;
        }
        if (item == unreadSeparatorItem) {
            unreadSeparatorItem = nullptr;
            unreadSeparatorShown = false;
        }
        if (anchor >= 0 && r < anchor)
            ++removedAbove;
        items.removeOne(item);
        itemModel->removeRow(r);
    }
    if (anyGone) {
        // the rows newer than the newest one left are read as new (the store may give a later
        // row the idX of one gone), and a message of today that comes next has its day's bar
        // when the last one went
        lastIdX = -1;
        lastDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        bool lastRowSeen = false;
        for (int r = itemModel->rowCount() - 1; r >= 0; --r) {
            const QStandardItem *item = itemModel->item(r);
            if (!isHistoryRow(item))
                continue;
            lastIdX = qMax(lastIdX, item->data(IdXRole).toInt());
            if (!lastRowSeen)
                lastDate = QDateTime::fromString(item->data(StartTimeRole).toString(), kTimeFormat);
            lastRowSeen = true;
        }
    }
    // what follows moves the list, which may mark the conversation read (the read marks take
    // the model's lock again)
    locker.unlock();
    if (anyGone) {
        if (anchor >= 0)
            list->keepRowAt(anchor - removedAbove, anchorY);
        searchBar->refresh();
        list->requestUpdate();
    }
    // The "New" bar counts the unread messages below it, as the store does: a message gone
    // from there, or one of some time ago that came late below it and has been read, no
    // longer counts. With nothing left to read it goes.
    if (unreadSeparatorItem && unreadSeparatorItem->model()) {
        int unread = 0;
        for (int r = unreadSeparatorItem->row() + 1; r < itemModel->rowCount(); ++r) {
            const QStandardItem *item = itemModel->item(r);
            if (isHistoryRow(item) && item->data(UnreadRole).toBool() && !isOutgoingType(item->data(HTypeRole).toInt()))
                ++unread;
        }
        unreadCount = unread;
        if (unreadCount == 0) {
            onSomeButtonPressed();
        } else {
            unreadSeparatorItem->setData(unreadCount, UnreadCountRole);
            setUnreadOnLabel(unreadCount);
        }
    } else if (anyGone && !unreadSeparatorShown && unreadCount > 0) {
        // the bar went with every row below it
        unreadCount = 0;
        setUnreadOnLabel(0);
    }

    // what is on its way was read before, and may hold the rows gone or miss rows the deletion
    // moved: the older rows are read again, those shown already are kept as they are
    if (!fullyLoaded && !olderStatement.isEmpty()) {
        pendingOlder.clear();
        lastOlderQueued = false;
        olderRun = olderReader->start(olderStatement, olderBinds, olderChunkRows);
    } else if (filesGone && fullyLoaded) {
        olderRows->sendAllFileEntries(true);
    }
}

void SingleMessagingWidget::appendMessageChanges(const QString &id, bool isConferenceMessage, bool includeAllOlderMid)
{
    rowUpdates->messageChanged(id, isConferenceMessage, includeAllOlderMid);
}

void SingleMessagingWidget::followReadMarks()
{
    rowUpdates->readMarksChanged();
}

void SingleMessagingWidget::refreshOwnMessage(const QString &smsId, const QString &groupMessageId)
{
    rowUpdates->ownMessageChanged(smsId, groupMessageId);
}

void SingleMessagingWidget::appendFileChanges(const QString &mId, int attType, int attState, int subType,
                                              const QString &directory, const QString &localPath,
                                              const QString &failure)
{
    rowUpdates->fileChanged(mId, attType, attState, subType, directory, localPath, failure);
}

void SingleMessagingWidget::appendMapChanges(const QString &mId, const QString &directory)
{
    rowUpdates->mapChanged(mId, directory);
}
