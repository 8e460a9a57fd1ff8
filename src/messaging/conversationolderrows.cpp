#include "conversationolderrows.h"

#include "conversationitemrole.h"
#include "conversationrowitems.h"
#include "dbconnection.h"
#include "heap.h"
#include "myfastlistview.h"
#include "olderrowsreader.h"
#include "singlemessagingwidget.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>
#include <QtConcurrent>

ConversationOlderRows::ConversationOlderRows(SingleMessagingWidget &widget) : w(widget)
{
}

void ConversationOlderRows::startGroupStates()
{
    const QStringList ids = w.conferenceMessageIds;
    // what an earlier reading left to put on the rows is out of date
    w.pendingGroupStates.clear();
    w.groupStatesDone = 0;
    w.groupStatesSetMeanwhile.clear();
    w.statusWatcher.setFuture(QtConcurrent::run([ids]() {
        QVector<QPair<QString, int>> states;
        QSqlDatabase db;
        if (!DBConnection::openDBConnection(db)) {
            qWarning() << "SingleMessagingWidget::addStatusToConference the database is closed";
            return states;
        }
        states.reserve(ids.size());
        for (int i = ids.size() - 1; i >= 0; --i)
            states.append({ids.at(i), OlderRowsReader::groupMessageState(ids.at(i), db)});
        OlderRowsReader::releaseTaskConnection(db);
        return states;
    }));
}

void ConversationOlderRows::applyGroupStates(const QVector<QPair<QString, int>> &states)
{
    w.pendingGroupStates = states;
    w.groupStatesDone = 0;
    applyNextGroupStates();
}

void ConversationOlderRows::applyNextGroupStates()
{
    // the newest rows (those in sight) first, a slice per turn of the event loop, so that a long
    // group conversation keeps the window answering while its ticks are put on
    QElapsedTimer slice;
    slice.start();
    while (w.groupStatesDone < w.pendingGroupStates.size()) {
        const QPair<QString, int> &state = w.pendingGroupStates.at(w.groupStatesDone++);
        QStandardItem *item = w.conferenceRows.value(state.first);
        // only a row that still stands for that message, and has not heard of it since
        if (item && item->data(ConferenceMsgIdRole).toString() == state.first &&
            !w.groupStatesSetMeanwhile.contains(state.first))
            item->setData(state.second, ConferenceStatusRole);
        if ((w.groupStatesDone & 7) == 0 && slice.elapsed() >= w.groupStateSliceMs)
            break;
    }
    w.list->requestUpdate();
    if (w.groupStatesDone < w.pendingGroupStates.size()) {
        QTimer::singleShot(0, &w, [this] { applyNextGroupStates(); });
    } else {
        w.pendingGroupStates.clear();
        w.groupStatesDone = 0;
        w.groupStatesSetMeanwhile.clear();
    }
}

void ConversationOlderRows::chunkRead(int run, const QVector<ConversationRow> &rows,
                                      const QHash<QString, int> &states, bool last)
{
    if (run != w.olderRun || w.fullyLoaded)
        return;
    w.pendingOlder.enqueue({rows, states});
    w.lastOlderQueued = last;
    if (!w.olderApplyScheduled) {
        w.olderApplyScheduled = true;
        // one chunk per turn of the event loop, after what the user does
        QTimer::singleShot(0, &w, [this] { applyNextChunk(); });
    }
}

void ConversationOlderRows::applyNextChunk()
{
    w.olderApplyScheduled = false;
    if (w.pendingOlder.isEmpty() || w.fullyLoaded)
        return;
    auto chunk = w.pendingOlder.dequeue();
    // a slice of the chunk per turn, the newest first (it joins the rows already shown): a turn
    // stays short enough for the scrolling and typing in between
    if (chunk.first.size() > w.olderSliceRows) {
        const int keep = chunk.first.size() - w.olderSliceRows;
        w.pendingOlder.prepend({chunk.first.mid(0, keep), chunk.second});
        chunk.first = chunk.first.mid(keep);
    }
    w.applyRows(chunk.first, SingleMessagingWidget::Mode::Prepend, chunk.second);
    if (!w.pendingOlder.isEmpty()) {
        w.olderApplyScheduled = true;
        QTimer::singleShot(0, &w, [this] { applyNextChunk(); });
    } else if (w.lastOlderQueued) {
        w.fullyLoaded = true;
        w.olderRowsOutdated = false;
        sendAllFileEntries();
        // the chunks read and laid out on their way are free now
        if (w.items.size() >= Heap::bigLoadRows)
            Heap::releaseFreeMemoryLater();
        emit w.olderRowsAdded(0);
    }
}

void ConversationOlderRows::sendAllFileEntries(bool evenNone)
{
    QList<QStandardItem *> entries;
    for (QStandardItem *item : qAsConst(w.items)) {
        const int attType = item->data(AttTypeRole).toInt();
        const int state = item->data(AttStateRole).toInt();
        if ((attType == 1 || attType == 4) && (state == 2 || state == 7))
            entries << ConversationRowItems::fileEntry(
                item->data(SharedFileKeyRole).toString(), item->data(DirectoryRole).toString(),
                item->data(SubTypeRole).toInt(), item->data(StartTimeRole).toString(),
                item->data(SharedFileSenderRole).toString());
    }
    if (!entries.isEmpty() || evenNone)
        emit w.sendFileListToBrowser(entries, false);
}
