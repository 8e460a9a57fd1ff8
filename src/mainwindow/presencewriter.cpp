/*
 * Merges incoming presence records into one record per extension and copies them into the rows of
 * the contact and recents lists. readStatusItem() merges, writes the user's own row at once and
 * queues the id; writeQueuedPresence() later finds the rows through the two indexes and writes
 * them in short slices. Rows that arrive later get the stored record from writePresenceToRows().
 * createIndexes() has to run before queued presence is written, because the slices ask both
 * indexes for their rows.
 */
#include "presencewriter.h"
#include "traycontroller.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "conferencebuilder.h"
#include "historyitemrole.h"
#include "mainwindowaccmode.h"
#include "mytreeview.h"
#include "presenceindex.h"
#include "userinfo.h"
#include "userwidget.h"
#include <QElapsedTimer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QDebug>

PresenceWriter::PresenceWriter(MainWindow *window) : w(window), viewsRepaintTimer(new QTimer(window))
{
    viewsRepaintTimer->setObjectName(QStringLiteral("viewsRepaintTimer"));
    viewsRepaintTimer->setInterval(1000);
    viewsRepaintTimer->setSingleShot(true);
    viewsRepaintTimer->setTimerType(Qt::CoarseTimer);
    QObject::connect(viewsRepaintTimer, &QTimer::timeout, w, &MainWindow::onRefreshViewsTimeout);
}

void PresenceWriter::createIndexes(QStandardItemModel *book, QStandardItemModel *history)
{
    // Rows get the known presence as they arrive. The indexes hear of an insertion after the
    // proxy and the views have, so a row is written when everyone knows it.
    const auto writeArrived = [this](const QList<QStandardItem *> &rows) { writePresenceToRows(rows); };
    // Slots run in the order they were connected, so the proxy and the views must be attached to
    // the models before this point. The callback holds this writer, which must outlive the last
    // insertion reported to it.
    bookIndex = new PresenceIndex(book, writeArrived, w);
    historyIndex = new PresenceIndex(history, writeArrived, w);
}

// Presence never changes the size of a row (rows are measured with both lines). The rows take
// their new values without announcing each one, which would make a long list's views look the
// row up and measure their way to it every time; the lists repaint once at the end.
PresenceWriter::QuietLists::QuietLists(MainWindow *window)
    : window(window)
    , book(window->contactsModel())
    , history(window->recentsModel())
{
}

PresenceWriter::QuietLists::~QuietLists()
{
    // update() only schedules a paint, so nested instances, as in refreshAllStatusesInModels(),
    // normally end in one repaint.
    window->contactsView()->viewport()->update();
    window->recentsView()->viewport()->update();
}

void PresenceWriter::readStatusItem(QSharedPointer<StatusItem> item)
{
    if (!item)
        return;
    readStatusItemToMap(item);
    // The own row takes just what this record carries; its other values stay from earlier records.
    if (w->ownRow()->text() == item->id) {
        writePresenceToOwnItem(*item);
    }
    // the rows follow a slice at a time, so that a burst of records never holds the window
    queuePresence(item->id);

    if (item->id != UserInfo::userId())
        return;
    if (item->state == QLatin1String("OUTOFORDER")) {
        w->trayController()->setDamaged(true);
        w->refreshTrayToolTips();
        w->userPanel()->setDamagedState(true);
    } else if (w->trayController()->isDamaged() && !item->state.isEmpty()) {
        // An empty state says nothing about the phone, so the damaged mark stays until a record
        // brings a state other than OUTOFORDER.
        w->trayController()->setDamaged(false);
        w->refreshTrayToolTips();
        w->userPanel()->setDamagedState(false);
    }
}

void PresenceWriter::readStatusItemToMap(const QSharedPointer<StatusItem> &item)
{
    // The map is keyed by number, so an id that is no number is not stored. Its queued write later
    // finds no record with that id and is skipped.
    bool ok = false;
    const int key = item->id.toInt(&ok);
    if (!ok) {
        qDebug() << "MainWindow::readStatusItemToMap" << "not an extension:" << item->id;
        return;
    }
    const auto announceCamera = [this](const QString &idExtNo) {
        const QString ctId = w->getCtIdFromIdExtNo(idExtNo);
        if (ctId.isEmpty())
            qDebug() << "MainWindow::readStatusItemToMap : no extNo found for ContactId" << idExtNo;
        else
            w->searchForAllNumbersWithCtId(ctId, idExtNo);
    };
    // A reference into the map: for a new extension this creates the empty entry that reset()
    // fills below.
    QSharedPointer<StatusItem> &stored = presenceMap[key];
    if (!stored) {
        // a copy: the record the reader emitted also goes to others
        stored.reset(new StatusItem);
        stored->isRefresh = item->isRefresh;
        stored->appInfoSet = item->appInfoSet;
        stored->id = item->id;
        stored->state = item->state;
        stored->dndStat = item->dndStat;
        stored->appState = item->appState;
        stored->appInfo = item->appInfo;
        stored->appInfoTime = item->appInfoTime;
        stored->doorState = item->doorState;
        stored->camera = item->camera;
        stored->customState = item->customState;
        stored->mobile = item->mobile;
        if (item->camera == 1)
            announceCamera(item->id);
    } else {
        // An empty or NotSet value means "not carried" and leaves the stored one. With FREE and
        // DND "On" stored, a record that brings only a new state changes the state and keeps "On".
        if (!item->appInfoTime.isEmpty())
            stored->appInfoTime = item->appInfoTime;
        // The text has its own flag because an empty text is a real value here: it replaces the
        // old one.
        if (item->appInfoSet) {
            stored->appInfo = item->appInfo;
            stored->appInfoSet = true;
        }
        if (!item->dndStat.isEmpty())
            stored->dndStat = item->dndStat;
        if (!item->state.isEmpty())
            stored->state = item->state;
        if (!item->appState.isEmpty())
            stored->appState = item->appState;
        if (item->customState != StatusItem::CustomStateNotSet)
            stored->customState = item->customState;
        if (item->camera != StatusItem::CameraNotSet && AppGlobals::isCameraAvailable()) {
            stored->camera = item->camera;
            announceCamera(item->id);
        }
        if (item->isDoorStateSet())
            stored->doorState = item->doorState;
        if (item->mobile != StatusItem::MobileNotSet)
            stored->mobile = item->mobile;
    }
    // Each record restarts the second, so a burst ends in one timeout: records at 0, 0.4 and 0.9 s
    // fire it at about 1.9 s.
    viewsRepaintTimer->start(1000);
}

void PresenceWriter::writePresence(QStandardItem *row, const StatusItem &record)
{
    using namespace HistoryItemRole;
    // only what the record carries: a row keeps its other values
    QMap<int, QVariant> roles;
    if (!record.appInfoTime.isEmpty())
        roles.insert(AppInfoTime, record.appInfoTime);
    if (record.appInfoSet)
        roles.insert(AppInfo, record.appInfo);
    if (!record.state.isEmpty())
        roles.insert(PhoneState, record.state);
    if (!record.dndStat.isEmpty())
        roles.insert(DndState, record.dndStat);
    // The word CLEAR is needed because an empty state would count as not carried; in the row it
    // becomes the empty text.
    if (!record.appState.isEmpty())
        roles.insert(AppState, record.appState == QLatin1String("CLEAR") ? QString() : record.appState);
    if (record.customState != StatusItem::CustomStateNotSet)
        roles.insert(CustomState, record.customState);
    if (record.camera != StatusItem::CameraNotSet && AppGlobals::isCameraAvailable())
        roles.insert(Camera, record.camera);
    if (record.isDoorStateSet())
        roles.insert(DoorState, record.doorState);
    if (record.mobile != StatusItem::MobileNotSet)
        roles.insert(MobileOn, record.mobile);
    if (roles.isEmpty())
        return;
    if (QStandardItemModel *model = row->model()) {
        // one change announcement for all roles of the row
        model->setItemData(row->index(), roles);
        return;
    }
    // An item outside a model has no index to write through, so its roles are set one by one.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        row->setData(it.value(), it.key());
}

void PresenceWriter::writePresenceToOwnItem(const StatusItem &record)
{
    // The panel and the account face are filled from the row, so the row has to be written first.
    writePresence(w->ownRow(), record);
    w->userPanel()->setupFromStandardItem(w->ownRow());
    w->accountFace()->setupFromStandardItem(w->ownRow());
}

void PresenceWriter::writePresenceToRows(const QList<QStandardItem *> &rows)
{
    const QuietLists quiet(w);
    for (QStandardItem *row : rows) {
        const QSharedPointer<StatusItem> record = presenceMap.value(row->text().toInt());
        // toInt() gives 0 for text that is no number, and "007" gives 7, so the record counts only
        // if its id is exactly the row's text.
        if (record && record->id == row->text()) {
            writePresence(row, *record);
            refreshOpenEditor(row);
        }
    }
}

void PresenceWriter::refreshOpenEditor(QStandardItem *row)
{
    QModelIndex index = row->index();
    MyTreeView *view = nullptr;
    if (row->model() == w->contactsModel()) {
        view = w->contactsView();
        // The contacts view works on the proxy's indexes, so the source index is mapped; a row
        // that is filtered out maps to an invalid index and is left at the check below. The
        // recents view takes the model's index as it is.
        index = w->contactsProxy()->mapFromSource(index);
    } else if (row->model() == w->recentsModel()) {
        view = w->recentsView();
    }
    if (!view || !index.isValid())
        return;
    if (QWidget *editor = view->indexWidget(index))
        view->itemDelegate(index)->setEditorData(editor, index);
}

void PresenceWriter::queuePresence(const QString &id)
{
    // The set answers whether an id is waiting, the list keeps the order. Three quick records for
    // "17" give one entry, and its write takes the record as merged by then.
    if (!presenceQueued.contains(id)) {
        presenceQueued.insert(id);
        presenceQueue << id;
    }
    if (!presenceWriteScheduled) {
        presenceWriteScheduled = true;
        QTimer::singleShot(0, w, [this] { writeQueuedPresence(); });
    }
}

// Writes the merged presence of the queued extensions into their rows of both lists for a few
// milliseconds, then lets the event loop run before the next slice. A list whose rows are being
// replaced is left alone: its new rows take their presence as they arrive.
void PresenceWriter::writeQueuedPresence()
{
    // Cleared before the work, so that an id queued while this slice runs can schedule the next
    // one; the check at the end then avoids a second timer.
    presenceWriteScheduled = false;
    const QuietLists quiet(w);
    constexpr qint64 sliceNs = 4 * 1000 * 1000;
    QElapsedTimer slice;
    slice.start();
    int written = 0;
    // The 4 ms are checked between extensions only: one that is begun gets all its rows, so a
    // slice may run somewhat longer.
    while (written < presenceQueue.size() && slice.nsecsElapsed() < sliceNs) {
        const QString id = presenceQueue.at(written++);
        // Taken out before its rows are written, so that a newer record for the same extension can
        // be queued again.
        presenceQueued.remove(id);
        const QSharedPointer<StatusItem> record = presenceMap.value(id.toInt());
        if (!record || record->id != id)
            continue;
        if (!w->contactsView()->isModelChanging()) {
            for (QStandardItem *row : bookIndex->rows(id)) {
                writePresence(row, *record);
                refreshOpenEditor(row);
            }
        }
        if (!w->recentsView()->isModelChanging()) {
            for (QStandardItem *row : historyIndex->rows(id)) {
                writePresence(row, *record);
                refreshOpenEditor(row);
            }
        }
    }
    // The finished ids leave in one step: of 500 queued with 120 done, 380 wait for the next
    // slice.
    presenceQueue.erase(presenceQueue.begin(), presenceQueue.begin() + written);
    if (!presenceQueue.isEmpty() && !presenceWriteScheduled) {
        presenceWriteScheduled = true;
        QTimer::singleShot(0, w, [this] { writeQueuedPresence(); });
    }
}

void PresenceWriter::refreshAllStatusesInModels(bool ignoreHmodelChanging, bool ignoreBmodelChanging)
{
    const QuietLists quiet(w);
    // A true flag writes the list even while its model is changing. Rows without a stored record
    // keep what they show.
    if (ignoreBmodelChanging || !w->contactsView()->isModelChanging()) {
        for (const QString &id : bookIndex->ids())
            writePresenceToRows(bookIndex->rows(id));
    }
    if (ignoreHmodelChanging || !w->recentsView()->isModelChanging()) {
        for (const QString &id : historyIndex->ids())
            writePresenceToRows(historyIndex->rows(id));
    }
}

void PresenceWriter::changeAllStatusUnavailable()
{
    // nobody's presence is known any more: free, no application state, DND off, no mobile
    for (const QSharedPointer<StatusItem> &record : qAsConst(presenceMap)) {
        // CLEAR, FREE and Off are written out because writePresence() skips empty values and the
        // rows would keep the old presence.
        record->appState = QStringLiteral("CLEAR");
        record->state = QStringLiteral("FREE");
        record->customState = StatusItem::CustomStateNotSet;
        record->camera = StatusItem::CameraNotSet;
        record->doorState = StatusItem::DoorNotSet;
        record->mobile = 0;
        record->dndStat = QStringLiteral("Off");
        if (w->ownRow()->text() == record->id)
            writePresenceToOwnItem(*record);
        queuePresence(record->id);
    }
    w->resize(w->size());
}

// The prefix is stripped and put back, so the id may come with or without it. Only top-level rows
// are searched, and every match is changed.
void PresenceWriter::onNotificationSilenceChange(QString cid, bool isSilence)
{
    // exactly that group conversation: "17" is not "170"
    const QString conference = HistoryItemRole::conferencePrefix() + cid.remove(HistoryItemRole::conferencePrefix());
    QStandardItem *root = w->recentsModel()->invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        QStandardItem *item = root->child(row);
        if (item && item->data(HistoryItemRole::ContactId).toString() == conference)
            item->setData(isSilence, HistoryItemRole::Silenced);
    }
}

void PresenceWriter::onRefreshStatusUserOnDesktop(QString idExtNo)
{
    // An extension that has sent no record yet gives a null pointer, and then no signal goes out.
    const QSharedPointer<StatusItem> record = presenceMap.value(idExtNo.toInt());
    if (record)
        emit w->sendStatusToDesktop(record);
}

void PresenceWriter::forgetPresence()
{
    // The three go together: an id left in the set but not in the list would never be queued
    // again, as queuePresence() would take it for waiting. A write already scheduled just finds an
    // empty queue. The rows keep their last values.
    presenceMap.clear();
    presenceQueue.clear();
    presenceQueued.clear();
}
