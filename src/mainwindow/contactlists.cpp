#include "contactlists.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "historyitemdelegate.h"
#include "historyitemrole.h"
#include "mainsortfilterwidget.h"
#include "mainwindowaccmode.h"
#include "mainwindowstore.h"
#include "modelseditor.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "userinfo.h"
#include "userwidget.h"
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QDebug>

ContactLists::ContactLists(MainWindow *window) : w(window) {}

void ContactLists::receiveUpdateModelSignal()
{
    w->bookModelTimer->stop();
    updateModel();
}

void ContactLists::receiveUpdateSortFilterWidgetSignal()
{
    w->sortFilterTimer->stop();
    w->sortFilterWidget->setupGroupComboBox();
}

void ContactLists::receiveUpdateHistoryModelSignal()
{
    w->historyModelTimer->stop();
    // the end of a full synchronisation reloads the list
    if (w->fullSyncCall || w->fullSyncMsg)
        return;
    setupHistoryModel();
}

void ContactLists::setupHistoryModel()
{
    w->historyDelegate->setSearchPattern(w->searchText);
    w->modelsEditor->setupHistoryModel(w->searchText, w->newConferenceStage, w->conferenceParts);
    w->checkUnreadInRecents();
}

void ContactLists::appendToHmodel(QList<QStandardItem *> itemList, bool showEmptyConference)
{
    QElapsedTimer timer;
    timer.start();
    w->checkUnreadInRecents();
    {
        QMutexLocker lock(&w->modelMutex);
        w->historyView->setModelChanging(true);
        w->historyModel->clear();
        if (showEmptyConference)
            itemList << ModelsEditor::makeMarkerItem(HistoryItemRole::emptyConferenceListMarker());
        itemList << ModelsEditor::makeMarkerItem(HistoryItemRole::emptyMarker());
        w->historyModel->appendColumn(itemList);
    }
    qDebug() << "MainWindow::appendToHmodel" << timer.elapsed() << "ms," << itemList.size() << "items";
    // a dialable number in the line: Return dials it, no row is chosen
    if (w->searchText.isEmpty() || w->userWidget->isCallButtonVisible())
        w->historyView->hideFocus();
    else
        w->historyView->setFocusOnFirstElement();
    // the chosen participants stay ticked in the new rows
    if (AppGlobals::isConferenceSelectionMode())
        w->refreshConferenceMarks(w->historyModel, false);
    // the rows took their presence while they were appended (the presence index)
    emit w->appendCompleted();
    w->historyView->modelRefreshed();
    w->historyView->setModelChanging(false);
}

void ContactLists::resetHistoryModelUpdateTimer()
{
    w->restartTimer(w->historyModelTimer, 100);
}

void ContactLists::resetHistoryModelUpdateTimerSearch()
{
    w->restartTimer(w->historyModelTimer, 200);
}

void ContactLists::updateHistoryModel()
{
    emit w->historyModel->layoutChanged();
}

void ContactLists::updateTreeHistoryViewGeometry()
{
    QMutexLocker lock(&w->modelMutex);
    w->historyView->setModelChanging(true);
    emit w->historyModel->layoutChanged();
    w->historyView->setModelChanging(false);
}

void ContactLists::changeThisHistoryItemUnreadToFalseInModel(QStandardItem *item)
{
    if (item && item->model() == w->historyModel)
        emit w->historyModel->itemChanged(item);
}

void ContactLists::scrollBarVisibleCheckerHistory()
{
    if (AppGlobals::isConferenceSelectionMode())
        w->refreshConferenceMarks(w->historyModel, true);
    const QScrollBar *bar = w->historyView->verticalScrollBar();
    emit w->signalOfScrollBarVisibilityHistory(bar->minimum() != bar->maximum());
}

void ContactLists::onClearMissedCalls()
{
    emit w->changeAllHistoryItemsUnreadToFalse_CallsOnly(true);
    w->clearTrayState();
}

void ContactLists::onClearMissedCallsAndUnreadMessages()
{
    emit w->changeAllHistoryItemsUnreadToFalse_CallsOnly(true);
    emit w->changeAllHistoryItemsUnreadToFalse_MsgsOnly();
    w->clearTrayState();
}

void ContactLists::onDateTimerTimeout()
{
    const QDate today = QDate::currentDate();
    if (w->lastDate.daysTo(today) == 0)
        return;
    qDebug() << "MainWindow::onDateTimerTimeout" << "zmiana daty:" << w->lastDate << "->" << today;
    setupHistoryModel();
    w->lastDate = today;
}

void ContactLists::setupModel()
{
    loadOwnItem();
}

void ContactLists::loadOwnItem()
{
    if (!w->store->isOpen())
        return;
    w->store->catalogNumber(&w->catalogNumber);
    // the extension is bound: a catalogue number out of range looks for extension "0"
    const int extension = w->catalogNumber >= 1 && w->catalogNumber <= 100000 ? w->catalogNumber : 0;
    MainWindowStore::OwnRow own;
    bool found = false;
    if (!w->store->ownRow(extension, &own, &found))
        return;
    if (found) {
        using namespace HistoryItemRole;
        w->ownItem->setData(own.idExtNo, Qt::DisplayRole);
        w->ownItem->setData(own.name, Name);
        w->ownItem->setData(own.extNo, ExtNo);
        w->ownItem->setData(own.favorite, Favorite);
        w->ownItem->setData(own.contactId, ContactId);
        w->ownItem->setData(3, RowKind);
        w->ownItem->setData(own.phoneNo, PhoneNumber0);
        if (!AppGlobals::isAccOnlyMode()) {
            w->ownToolTip = own.name + QStringLiteral(" (") + own.extNo + QLatin1Char(')');
            if (w->trayIcon)
                w->trayIcon->setToolTip(w->ownToolTip);
        }
    }
    // presence that came before the book (a first synchronisation) belongs to the own row too
    if (!w->ownItem->text().isEmpty()) {
        if (const QSharedPointer<StatusItem> record = w->presence().value(w->ownItem->text().toInt()))
            w->writePresence(w->ownItem, *record);
    }
    // with an invoked account the names are the account's
    if (UserInfo::serviceAccount().isEmpty() || !AppGlobals::isAccOnlyMode())
        w->createConferenceNames(w->ownItem->data(HistoryItemRole::Name).toString());
    w->checkUnreadInRecents();
    w->userWidget->setupFromStandardItem(w->ownItem);
    w->accModeWindow->setupFromStandardItem(w->ownItem);
}

void ContactLists::clearOwnItem()
{
    using namespace HistoryItemRole;
    w->ownItem->setData(QString(), Qt::DisplayRole);
    for (int role : {int(Name), int(ExtNo), int(Favorite), int(ContactId), int(AppInfo), int(AppInfoTime),
                     int(PhoneState), int(DndState), int(AppState)})
        w->ownItem->setData(QString(), role);
    w->ownItem->setData(3, RowKind);
    w->ownItem->setData(0, CustomState);
    w->userWidget->setupFromStandardItem(w->ownItem);
    w->accModeWindow->setupFromStandardItem(w->ownItem);
}

void ContactLists::updateModel()
{
    if (w->restoreGroupOnReload) {
        // the filter bar chooses its stored entry again and reports it: that reloads
        w->restoreGroupOnReload = false;
        w->sortFilterWidget->restoreGroupIndex();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    // The old rows go at once and the new ones arrive a page at a time from the builder: the
    // view refuses presses only for the swap itself.
    w->bookView->setModelChanging(true);
    w->modelsEditor->clearContactModel(w->bookModel);
    loadOwnItem();
    w->bookDelegate->setSearchPattern(w->searchText);
    w->bookFillPending = true;
    w->modelsEditor->setContactsFromAllQueryToModel(w->bookModel, w->groupId, w->groupName, w->searchText,
                                                    ModelsEditor::NewFill);
    w->bookView->setModelChanging(false);
    qDebug() << "MainWindow::updateModel" << timer.elapsed() << "ms to ask for" << w->groupId << w->groupName
             << w->searchText;
}

void ContactLists::onContactsFilled(bool more)
{
    Q_UNUSED(more)
    doAfterUpdateModel();
    if (!w->bookFillPending)
        return;
    w->bookFillPending = false;
    // a dialable number in the line: Return dials it, no row is chosen
    if (w->searchText.isEmpty() || w->userWidget->isCallButtonVisible())
        w->bookView->hideFocus();
    else
        w->bookView->setFocusOnFirstElement();
}

void ContactLists::doAfterUpdateModel()
{
    // the groups opened as their rows came
    w->bookView->updateGeometry();
    scrollBarVisibleChecker();
    w->updateGeometry();
}

void ContactLists::resetModelUpdateTimer()
{
    w->restartTimer(w->bookModelTimer, 1000);
}

void ContactLists::resetModelUpdateTimerSearch()
{
    w->restartTimer(w->bookModelTimer, 200);
}

void ContactLists::resetSortFilterWidgetTimer()
{
    w->restartTimer(w->sortFilterTimer, 1000);
}

void ContactLists::updateFilterModelInMainSortFilterWidget()
{
    w->sortFilterWidget->setupGroupComboBox();
}

void ContactLists::updateModelFromCombo(QVariant &comboGroupId, QString &comboGroupName)
{
    w->groupId = comboGroupId.toInt();
    w->groupName = w->groupId != 0 ? QString() : comboGroupName;
    w->restartTimer(w->bookModelTimer, 200);
}

void ContactLists::updateModelFromSearch(QString searchStr)
{
    if (!searchStr.isEmpty()) {
        // "%" never reaches the filter: a search for 50% looks for 50
        w->searchText = searchStr.remove(QLatin1Char('%'));
        if (w->viewStack->currentIndex() < 1) {
            qDebug() << "Search book " << w->searchText;
            w->restartTimer(w->bookModelTimer, 200);
        } else {
            qDebug() << "Search history " << w->searchText;
            w->restartTimer(w->historyModelTimer, 200);
        }
    } else if (!w->searchText.isEmpty()) {
        w->searchText.clear();
        w->restartTimer(w->bookModelTimer, 200);
        w->restartTimer(w->historyModelTimer, 200);
    }
}

void ContactLists::updateTreeViewGeometry()
{
    QMutexLocker lock(&w->modelMutex);
    w->bookView->setModelChanging(true);
    emit w->bookModel->layoutChanged();
    w->bookView->expandAll();
    w->bookView->setModelChanging(false);
}

void ContactLists::changeSubscribersButtonOrder()
{
    w->userWidget->updateGeometry();
    emit w->bookProxyModel->layoutChanged();
    w->bookView->expandAll();
}

void ContactLists::scrollBarVisibleChecker()
{
    if (AppGlobals::isConferenceSelectionMode())
        w->refreshConferenceMarks(w->bookModel, false);
    const QScrollBar *bar = w->bookView->verticalScrollBar();
    emit w->signalOfScrollBarVisibility(bar->minimum() != bar->maximum());
}

void ContactLists::setFocusToTreeView()
{
    MyTreeView *view = w->viewStack->currentIndex() < 1 ? w->bookView : w->historyView;
    view->setFocus(Qt::OtherFocusReason);
    if (view->model())
        view->setCurrentIndex(view->model()->index(0, 0));
}

QString ContactLists::getCtIdFromExtNo(const QString &extNo)
{
    return w->store->contactIdOfExtNo(extNo);
}

QString ContactLists::getCtIdFromIdExtNo(const QString &idExtNo)
{
    return w->store->contactIdOfIdExtNo(idExtNo);
}

QString ContactLists::getCtIdFromPhoneNo(const QString &number)
{
    return w->store->contactIdOfPhoneNo(number);
}

QString ContactLists::getIdExtNoFromExtNo(const QString &extNo)
{
    return w->store->idExtNoOfExtNo(extNo);
}

void ContactLists::searchForAllNumbersWithCtId(const QString &ctId, const QString &idExtNo)
{
    const QString extNo = w->store->extNoOfContact(ctId);
    if (extNo.isEmpty()) {
        qDebug() << "MainWindow::searchForAllNumbersWithCtId : no extNo found";
        return;
    }
    emit w->sendingIdExtNoPairWithVideoTransmisionAvailable(extNo, idExtNo);
}

void ContactLists::reloadBookRestoringGroup()
{
    w->restoreGroupOnReload = true;
    w->restartTimer(w->bookModelTimer, 200);
}
