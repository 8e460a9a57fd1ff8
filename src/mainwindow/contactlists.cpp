/*
 * Keeps the contact list and Recents filled and up to date. Requests for a reload restart one of
 * three timers, so a burst of changes ends in one reload, and the timeouts go to slots of the
 * window. The contact list is then asked from the list builder and arrives in pages, each followed
 * by onContactsFilled, while Recents comes as one list of items that appendToHmodel swaps in. Both
 * lists use the same search text, and every contact reload reads the user's own row again first.
 */
#include "contactlists.h"
#include "traycontroller.h"
#include "syncpanel.h"
#include "conferencebuilder.h"
#include "presencewriter.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "heap.h"
#include "historyitemdelegate.h"
#include "historyitemrole.h"
#include "mainsortfilterwidget.h"
#include "mainwindowaccmode.h"
#include "mainwindowstore.h"
#include "minutetick.h"
#include "modelseditor.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "userinfo.h"
#include "userwidget.h"
#include <QElapsedTimer>
#include <QHash>
#include <QVector>
#include <QMutexLocker>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QDebug>

ContactLists::ContactLists(MainWindow *window, PresenceWriter *presenceWriter)
    : w(window), presence(presenceWriter)
{
    // The window is the parent and deletes the timers. The interval set here is just a default, as
    // restartTimer passes its own delay to start().
    const auto make = [window](const char *name, int ms) {
        auto *timer = new QTimer(window);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(ms);
        timer->setTimerType(Qt::CoarseTimer);
        return timer;
    };
    bookModelTimer = make("bookModelTimer", 1000);
    sortFilterTimer = make("sortFilterTimer", 1000);
    historyModelTimer = make("historyModelTimer", 100);
    // This class is no QObject, so the window is the receiver of the timeouts.
    QObject::connect(bookModelTimer, &QTimer::timeout, w, &MainWindow::receiveUpdateModelSignal);
    QObject::connect(sortFilterTimer, &QTimer::timeout, w, &MainWindow::receiveUpdateSortFilterWidgetSignal);
    QObject::connect(historyModelTimer, &QTimer::timeout, w, &MainWindow::receiveUpdateHistoryModelSignal);
}

// The lambda connected in startDateCheck captures this object, so the connection has to end before
// the object does. If the check was never started, disconnecting the empty connection does
// nothing.
ContactLists::~ContactLists()
{
    // the tick outlives the window
    QObject::disconnect(dateCheck);
}

void ContactLists::receiveUpdateModelSignal()
{
    // The timers repeat by default: without this stop the reload would run again after each
    // interval.
    bookModelTimer->stop();
    updateModel();
}

void ContactLists::receiveUpdateSortFilterWidgetSignal()
{
    sortFilterTimer->stop();
    w->filterBar()->setupGroupComboBox();
}

void ContactLists::receiveUpdateHistoryModelSignal()
{
    // Stopped before the test below, so a request that falls into a running synchronisation is
    // dropped, not postponed.
    historyModelTimer->stop();
    // the end of a full synchronisation reloads the list
    if (w->syncPanel()->isCallRunning() || w->syncPanel()->isMsgRunning())
        return;
    setupHistoryModel();
}

void ContactLists::setupHistoryModel()
{
    w->recentsDelegate()->setSearchPattern(searchText);
    // The builder gets the participants chosen so far along with the search text, as Recents can
    // be filled while a group is being put together.
    const ConferenceBuilder *conference = w->conferenceBuilder();
    w->listBuilder()->setupHistoryModel(searchText, conference->isChoiceShown(), conference->chosenParts());
    w->checkUnreadInRecents();
}

namespace {

// who a row of RECENTS stands for, the same in the next fill: a contact, a group conversation or a
// number; empty for the marker rows
QString recentsKey(const QModelIndex &index)
{
    using namespace HistoryItemRole;
    // A kind of 1 and a contact id of 17 give "1|17"; without a contact id the number 600 gives
    // "1|#600". The "#" keeps a phone number from matching a contact id with the same digits.
    if (!index.data(Marker).toString().isEmpty() || !index.data(ConferenceListMarker).toString().isEmpty())
        return QString();
    const QVariant id = index.data(ContactId);
    return index.data(RowKind).toString() + QLatin1Char('|')
           + (id.isNull() ? QLatin1Char('#') + index.data(PhoneNumber0).toString() : id.toString());
}

} // namespace

// Replaces all rows of Recents. The order matters: the places on screen are noted while the old
// rows still exist, then the rows are swapped, the place is found again, and focus and participant
// marks are set on the new rows.
void ContactLists::appendToHmodel(QList<QStandardItem *> itemList, bool showEmptyConference)
{
    QElapsedTimer timer;
    timer.start();
    w->checkUnreadInRecents();
    // A list scrolled to older partners stays there when the list is filled again (a call or a
    // message came): the first partner on screen that has not moved up to the newest starts where
    // it did.
    MyTreeView *view = w->recentsView();
    // One partner as seen before the swap: its key, its row in the old model and its top edge in
    // viewport pixels. Indexes can't be kept instead, since clearing the model makes them invalid.
    struct OnScreen
    {
        QString key;
        int row;
        int at;
    };
    QVector<OnScreen> onScreen;
    // A list standing at its very top notes nothing and so goes on showing the newest partners
    // after the fill.
    if (view->verticalScrollBar()->value() > 0) {
        for (QModelIndex row = view->indexAt(QPoint(0, 0)); row.isValid(); row = view->indexBelow(row)) {
            // This is negative for a first row that is partly scrolled out above the edge.
            const int at = view->visualRect(row).top();
            if (at >= view->viewport()->height())
                break;
            const QString key = recentsKey(row);
            if (!key.isEmpty())
                onScreen.append({key, row.row(), at});
        }
    }
    {
        // The lock covers the swap alone. The mutex is not recursive and the two geometry methods
        // take it as well, so it must be free again before the signals further down are emitted.
        QMutexLocker lock(&modelMutex);
        // The flag stays up beyond the lock, until the place, the focus and the marks are settled
        // at the end.
        w->recentsView()->setModelChanging(true);
        // This deletes the old items, so a pointer to a row of Recents must not be kept across a
        // fill.
        w->recentsModel()->clear();
        if (showEmptyConference)
            itemList << ModelsEditor::makeMarkerItem(HistoryItemRole::emptyConferenceListMarker());
        // This marker closes every fill, so the model has at least one row even when no partner
        // was found.
        itemList << ModelsEditor::makeMarkerItem(HistoryItemRole::emptyMarker());
        // The model owns the items from here on; the list still holds their pointers and is used
        // below for its size alone.
        w->recentsModel()->appendColumn(itemList);
    }
    if (!onScreen.isEmpty()) {
        // The marker rows share the empty key, which is never looked up because onScreen holds no
        // empty keys.
        QHash<QString, int> rows;
        for (int row = 0; row < w->recentsModel()->rowCount(); ++row)
            rows.insert(recentsKey(w->recentsModel()->index(row, 0)), row);
        // a partner with a new event went up to the newest; the others keep their order
        const OnScreen *anchor = nullptr;
        // Say A, B and C stood at rows 5, 6 and 7. If a message moves A to row 0, B is still at 6
        // and becomes the anchor. If B moves instead, A slides down to 6, which is not above its
        // old 5, and A is the anchor.
        for (const OnScreen &shown : qAsConst(onScreen)) {
            const int row = rows.value(shown.key, -1);
            if (row >= shown.row) {
                anchor = &shown;
                break;
            }
            // A fallback for when every partner still present has moved up, for instance because
            // rows above were removed. It holds the first one found until a later partner meets
            // the test above.
            if (row >= 0 && !anchor)
                anchor = &shown;
        }
        if (anchor) {
            const QModelIndex index = w->recentsModel()->index(rows.value(anchor->key), 0);
            // This brings the row near the top first, so that what remains is a small correction
            // to its old offset.
            view->scrollTo(index, QAbstractItemView::PositionAtTop);
            QScrollBar *bar = view->verticalScrollBar();
            if (view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel) {
                // With an old offset of -12 and the row now at 0, the bar moves on by 12 and the
                // row is cut off at the top as before.
                bar->setValue(bar->value() + view->visualRect(index).top() - anchor->at);
            } else {
                // a row at a time: the rows above it come back on screen
                while (bar->value() > bar->minimum() && view->visualRect(index).top() < anchor->at)
                    bar->setValue(bar->value() - 1);
            }
        }
    }
    qDebug() << "MainWindow::appendToHmodel" << timer.elapsed() << "ms," << itemList.size() << "items";
    // what the run read and built on its way is free now
    if (itemList.size() >= Heap::bigLoadRows)
        Heap::releaseFreeMemoryLater();
    // a dialable number in the line: Return dials it, no row is chosen
    if (searchText.isEmpty() || w->userPanel()->isCallButtonVisible())
        w->recentsView()->hideFocus();
    else
        w->recentsView()->setFocusOnFirstElement();
    // the chosen participants stay ticked in the new rows
    if (AppGlobals::isConferenceSelectionMode())
        w->refreshConferenceMarks(w->recentsModel(), false);
    // the rows took their presence while they were appended (the presence index)
    emit w->appendCompleted();
    w->recentsView()->modelRefreshed();
    w->recentsView()->setModelChanging(false);
}

void ContactLists::resetHistoryModelUpdateTimer()
{
    restartTimer(historyModelTimer, 100);
}

void ContactLists::resetHistoryModelUpdateTimerSearch()
{
    // The same timer as for other changes of Recents, so the latest request decides the delay.
    restartTimer(historyModelTimer, 200);
}

void ContactLists::updateHistoryModel()
{
    // The views lay out the rows they already have; nothing is read again.
    emit w->recentsModel()->layoutChanged();
}

void ContactLists::updateTreeHistoryViewGeometry()
{
    // Unlike updateHistoryModel this takes the lock, so calling it while modelMutex is held on the
    // same thread would deadlock.
    QMutexLocker lock(&modelMutex);
    w->recentsView()->setModelChanging(true);
    emit w->recentsModel()->layoutChanged();
    w->recentsView()->setModelChanging(false);
}

void ContactLists::changeThisHistoryItemUnreadToFalseInModel(QStandardItem *item)
{
    // The item must still be alive, because the test reads its model. An item that is null or
    // belongs to another model is ignored.
    if (item && item->model() == w->recentsModel())
        emit w->recentsModel()->itemChanged(item);
}

void ContactLists::scrollBarVisibleCheckerHistory()
{
    // Rows that came since the last look get their participant marks here.
    if (AppGlobals::isConferenceSelectionMode())
        w->refreshConferenceMarks(w->recentsModel(), true);
    // A range of 0 to 0 means that all rows fit and no bar is needed; 0 to 340 means there is
    // something to scroll.
    const QScrollBar *bar = w->recentsView()->verticalScrollBar();
    emit w->signalOfScrollBarVisibilityHistory(bar->minimum() != bar->maximum());
}

void ContactLists::onClearMissedCalls()
{
    emit w->changeAllHistoryItemsUnreadToFalse_CallsOnly(true);
    w->changeTrayStateToIdleForAll();
}

void ContactLists::onClearMissedCallsAndUnreadMessages()
{
    emit w->changeAllHistoryItemsUnreadToFalse_CallsOnly(true);
    emit w->changeAllHistoryItemsUnreadToFalse_MsgsOnly();
    w->changeTrayStateToIdleForAll();
}

void ContactLists::onDateTimerTimeout()
{
    // Any difference counts, so a clock set back by a day gives -1 and also refills Recents. While
    // lastDate is unset, daysTo() gives 0 and nothing happens.
    const QDate today = QDate::currentDate();
    if (lastDate.daysTo(today) == 0)
        return;
    qDebug() << "MainWindow::onDateTimerTimeout" << "zmiana daty:" << lastDate << "->" << today;
    setupHistoryModel();
    lastDate = today;
}

void ContactLists::setupModel()
{
    loadOwnItem();
}

void ContactLists::loadOwnItem()
{
    // With the store closed the own row and the panels stay as they are.
    if (!w->windowStore()->isOpen())
        return;
    w->windowStore()->catalogNumber(&catalogNumber);
    // the extension is bound: a catalogue number out of range looks for extension "0"
    const int extension = catalogNumber >= 1 && catalogNumber <= 100000 ? catalogNumber : 0;
    MainWindowStore::OwnRow own;
    bool found = false;
    // A failed read leaves here with nothing changed. A read that works but finds no row goes on,
    // and the panels are then set from what the own row already holds.
    if (!w->windowStore()->ownRow(extension, &own, &found))
        return;
    if (found) {
        using namespace HistoryItemRole;
        w->ownRow()->setData(own.idExtNo, Qt::DisplayRole);
        w->ownRow()->setData(own.name, Name);
        w->ownRow()->setData(own.extNo, ExtNo);
        w->ownRow()->setData(own.favorite, Favorite);
        w->ownRow()->setData(own.contactId, ContactId);
        w->ownRow()->setData(3, RowKind);
        w->ownRow()->setData(own.phoneNo, PhoneNumber0);
        if (!AppGlobals::isAccOnlyMode()) {
            TrayController *tray = w->trayController();
            // For example "Reception (204)". The text is kept in the tray controller even while
            // there is no icon to show it.
            tray->setOwnToolTipText(own.name + QStringLiteral(" (") + own.extNo + QLatin1Char(')'));
            if (tray->mainIcon())
                tray->mainIcon()->setToolTip(tray->ownToolTipText());
        }
    }
    // presence that came before the book (a first synchronisation) belongs to the own row too
    if (!w->ownRow()->text().isEmpty()) {
        // The row's text is its idExtNo, used here as a number. A null record leaves the row's
        // presence alone.
        if (const QSharedPointer<StatusItem> record = presence->records().value(w->ownRow()->text().toInt()))
            presence->writePresence(w->ownRow(), *record);
    }
    // with an invoked account the names are the account's
    if (UserInfo::serviceAccount().isEmpty() || !AppGlobals::isAccOnlyMode())
        w->createConferenceNames(w->ownRow()->data(HistoryItemRole::Name).toString());
    w->checkUnreadInRecents();
    // These come last because they read the finished row, with its data and presence already
    // written.
    w->userPanel()->setupFromStandardItem(w->ownRow());
    w->accountFace()->setupFromStandardItem(w->ownRow());
}

void ContactLists::clearOwnItem()
{
    using namespace HistoryItemRole;
    w->ownRow()->setData(QString(), Qt::DisplayRole);
    // The presence roles are emptied together with the name and numbers, so the state of the
    // former user is not shown for the next one.
    for (int role : {int(Name), int(ExtNo), int(Favorite), int(ContactId), int(AppInfo), int(AppInfoTime),
                     int(PhoneState), int(DndState), int(AppState)})
        w->ownRow()->setData(QString(), role);
    w->ownRow()->setData(3, RowKind);
    w->ownRow()->setData(0, CustomState);
    w->userPanel()->setupFromStandardItem(w->ownRow());
    w->accountFace()->setupFromStandardItem(w->ownRow());
}

void ContactLists::updateModel()
{
    // A run that finds the flag set loads nothing itself. The flag is lowered before the filter
    // bar is called, otherwise the reload that follows would end here again.
    if (restoreGroupOnReload) {
        // the filter bar chooses its stored entry again and reports it: that reloads
        restoreGroupOnReload = false;
        w->filterBar()->restoreGroupIndex();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    // The old rows go at once and the new ones arrive a page at a time from the builder: the
    // view refuses presses only for the swap itself.
    w->contactsView()->setModelChanging(true);
    // The own row is not affected by this; it is kept by the window and read again on the next
    // line.
    w->listBuilder()->clearContactModel(w->contactsModel());
    loadOwnItem();
    w->contactsDelegate()->setSearchPattern(searchText);
    // Raised before the request, so that even a page delivered during the call would find it.
    bookFillPending = true;
    w->listBuilder()->setContactsFromAllQueryToModel(w->contactsModel(), groupId, groupName, searchText,
                                                    ModelsEditor::NewFill);
    w->contactsView()->setModelChanging(false);
    qDebug() << "MainWindow::updateModel" << timer.elapsed() << "ms to ask for" << groupId << groupName
             << searchText;
}

void ContactLists::onContactsFilled(bool more)
{
    Q_UNUSED(more)
    doAfterUpdateModel();
    // Only the first page after updateModel sets the focus; later pages leave alone whatever row
    // the user has chosen meanwhile.
    if (!bookFillPending)
        return;
    bookFillPending = false;
    // a dialable number in the line: Return dials it, no row is chosen
    if (searchText.isEmpty() || w->userPanel()->isCallButtonVisible())
        w->contactsView()->hideFocus();
    else
        w->contactsView()->setFocusOnFirstElement();
}

void ContactLists::doAfterUpdateModel()
{
    // the groups opened as their rows came
    w->contactsView()->updateGeometry();
    // During participant selection this also puts the marks on the rows that have just arrived.
    scrollBarVisibleChecker();
    w->updateGeometry();
}

void ContactLists::resetModelUpdateTimer()
{
    restartTimer(bookModelTimer, 1000);
}

void ContactLists::resetModelUpdateTimerSearch()
{
    restartTimer(bookModelTimer, 200);
}

void ContactLists::resetSortFilterWidgetTimer()
{
    restartTimer(sortFilterTimer, 1000);
}

void ContactLists::updateFilterModelInMainSortFilterWidget()
{
    w->filterBar()->setupGroupComboBox();
}

void ContactLists::updateModelFromCombo(QVariant &comboGroupId, QString &comboGroupName)
{
    // The name counts only without an id: id 7 with "Sales" filters by 7 and an empty name, id 0
    // with "Sales" filters by the name. A value that is no number becomes 0 too.
    groupId = comboGroupId.toInt();
    groupName = groupId != 0 ? QString() : comboGroupName;
    restartTimer(bookModelTimer, 200);
}

void ContactLists::updateModelFromSearch(QString searchStr)
{
    // A new text reloads the list on screen alone. Clearing it reloads both, since either may
    // still show filtered rows, and an empty text after an empty one does nothing.
    if (!searchStr.isEmpty()) {
        // "%" never reaches the filter: a search for 50% looks for 50
        searchText = searchStr.remove(QLatin1Char('%'));
        if (w->tabStack()->currentIndex() < 1) {
            qDebug() << "Search book " << searchText;
            restartTimer(bookModelTimer, 200);
        } else {
            qDebug() << "Search history " << searchText;
            restartTimer(historyModelTimer, 200);
        }
    } else if (!searchText.isEmpty()) {
        searchText.clear();
        restartTimer(bookModelTimer, 200);
        restartTimer(historyModelTimer, 200);
    }
}

void ContactLists::updateTreeViewGeometry()
{
    QMutexLocker lock(&modelMutex);
    w->contactsView()->setModelChanging(true);
    emit w->contactsModel()->layoutChanged();
    w->contactsView()->expandAll();
    w->contactsView()->setModelChanging(false);
}

void ContactLists::changeSubscribersButtonOrder()
{
    w->userPanel()->updateGeometry();
    // The signal comes from the proxy, which is the model the contact view shows;
    // updateTreeViewGeometry emits it on contactsModel instead.
    emit w->contactsProxy()->layoutChanged();
    w->contactsView()->expandAll();
}

void ContactLists::scrollBarVisibleChecker()
{
    if (AppGlobals::isConferenceSelectionMode())
        w->refreshConferenceMarks(w->contactsModel(), false);
    const QScrollBar *bar = w->contactsView()->verticalScrollBar();
    emit w->signalOfScrollBarVisibility(bar->minimum() != bar->maximum());
}

void ContactLists::setFocusToTreeView()
{
    MyTreeView *view = w->tabStack()->currentIndex() < 1 ? w->contactsView() : w->recentsView();
    view->setFocus(Qt::OtherFocusReason);
    // In an empty model index(0, 0) is invalid, which leaves the view without a current row.
    if (view->model())
        view->setCurrentIndex(view->model()->index(0, 0));
}

QString ContactLists::getCtIdFromExtNo(const QString &extNo)
{
    // This and the next three look-ups ask the store on every call; nothing is cached here.
    return w->windowStore()->contactIdOfExtNo(extNo);
}

QString ContactLists::getCtIdFromIdExtNo(const QString &idExtNo)
{
    return w->windowStore()->contactIdOfIdExtNo(idExtNo);
}

QString ContactLists::getCtIdFromPhoneNo(const QString &number)
{
    return w->windowStore()->contactIdOfPhoneNo(number);
}

QString ContactLists::getIdExtNoFromExtNo(const QString &extNo)
{
    return w->windowStore()->idExtNoOfExtNo(extNo);
}

void ContactLists::searchForAllNumbersWithCtId(const QString &ctId, const QString &idExtNo)
{
    const QString extNo = w->windowStore()->extNoOfContact(ctId);
    // Without an extension there is no pair to pass on, so the receivers hear nothing.
    if (extNo.isEmpty()) {
        qDebug() << "MainWindow::searchForAllNumbersWithCtId : no extNo found";
        return;
    }
    emit w->sendingIdExtNoPairWithVideoTransmisionAvailable(extNo, idExtNo);
}

void ContactLists::reloadBookRestoringGroup()
{
    // The flag takes effect in updateModel. A contact reload already waiting on this timer is
    // replaced and becomes the restoring one.
    restoreGroupOnReload = true;
    restartTimer(bookModelTimer, 200);
}

void ContactLists::startDateCheck()
{
    // Noted before the first tick can compare with it. A second call only renews the day, as the
    // connection is made once.
    lastDate = QDate::currentDate();
    // at the window's minute tick, beside the thread's other looks of a minute
    if (!dateCheck)
        dateCheck = QObject::connect(MinuteTick::ofThisThread(), &MinuteTick::minute, w, [this] { onDateTimerTimeout(); });
}

void ContactLists::stopTimers()
{
    // Reloads still waiting are dropped. The date check is no timer of this class and goes on
    // until the destructor.
    for (QTimer *timer : {bookModelTimer, sortFilterTimer, historyModelTimer})
        timer->stop();
}

void ContactLists::restartTimer(QTimer *timer, int ms)
{
    // Each request starts the wait afresh: with a delay of 200 ms, requests at 0, 150 and 300 ms
    // give one reload at about 500 ms.
    if (timer->isActive())
        timer->stop();
    timer->start(ms);
}
