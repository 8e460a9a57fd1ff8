/*
 * Gives the contact view and the Recents view their settings, delegates and models, and wires the
 * signals of their delegates and of the call-centre view to the window, the card and the user
 * panel. setUpViews is the way in: it sets what both views share, lets the two setup methods do
 * what is special to each list, then makes the connections common to both. It is meant to run
 * once, as a second run would make the connections again and deliver each signal twice. Nothing is
 * kept here but the pointer to the window.
 */
#include "listviews.h"
#include "ui_mainwindow.h"

#include "ccmainwidget.h"
#include "historyitemdelegate.h"
#include "historyitemrole.h"
#include "lmbwidget.h"
#include "modelseditor.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "userwidget.h"
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QDebug>

ListViews::ListViews(MainWindow *window) : w(window) {}

void ListViews::setUpViews()
{
    for (MyTreeView *view : {w->contactsView(), w->recentsView()}) {
        view->setHeaderHidden(true);
        // Without indentation the contacts start at the same left edge as their group headers.
        view->setIndentation(0);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // The views never open an editor on their own, whether by a key or a double click.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // the keys step from entry to entry: a header or a marker row offers nothing to Enter
        view->setPassedOver([](const QModelIndex &index) {
            // True means the row is stepped over, so the keys stop at entries alone.
            return HistoryItemRole::rowType(index) != HistoryItemRole::RowType::Entry;
        });
        // the right-button menus belong to the rows, not to the view
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    // These run before the connections below, so a slot connected in them is called ahead of one
    // connected here to the same signal.
    setupBookView();
    setupHistoryView();

    // both delegates: the links of a row block the card, and a camera link asks for the stream
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::blockLMBWidget, w->card(), &LMBWidget::blockForShowing);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::blockLMBWidget, w->card(),
                     &LMBWidget::blockForShowing);
    // A camera link has several receivers, called in the order of connection: the card is blocked
    // first, then the request goes to the window, and enableCameraButton comes last.
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::sendRequestForVideoStreamLink, w->card(),
                     &LMBWidget::blockForShowing);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::sendRequestForVideoStreamLink, w->card(),
            &LMBWidget::blockForShowing);
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::sendRequestForVideoStreamLink, w,
            &MainWindow::sendRequestForVideoStreamLink);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::sendRequestForVideoStreamLink, w,
            &MainWindow::sendRequestForVideoStreamLink);
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::sendRequestForVideoStreamLink, w,
                     &MainWindow::enableCameraButton);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::sendRequestForVideoStreamLink, w,
            &MainWindow::enableCameraButton);
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::doDefaultStuffWithTheDoor, w,
                     &MainWindow::doDefaultStuffWithTheDoor);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::doDefaultStuffWithTheDoor, w,
            &MainWindow::doDefaultStuffWithTheDoor);
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::showCallWidgetCtId, w, &MainWindow::showCallWidgetCtId);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::showCallWidgetCtId, w, &MainWindow::showCallWidgetCtId);
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::LMBclickedOnItem, w, &MainWindow::onLMBonContactClicked);
    // In Recents the same click is already connected to changeTrayStateToIdleForCall by
    // setupHistoryView, so the tray is dealt with before this slot runs.
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::LMBclickedOnItem, w, &MainWindow::onLMBonContactClicked);
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::buttonCallClicked, w, &MainWindow::onButtonCallContactClicked);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::buttonCallClicked, w,
                     &MainWindow::onButtonCallContactClicked);
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::buttonMessageClicked, w,
                     &MainWindow::onButtonMessageContactClicked);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::buttonMessageClicked, w,
            &MainWindow::onButtonMessageContactClicked);
    // the card of a lost call of the call centre's queues
    QObject::connect(w->callCentreView(), &ccmainwidget::LMBclickedOnItem_signal, w, &MainWindow::onLMBonCcContactClicked);
    // the call-centre view's requests leave as this window's
    QObject::connect(w->callCentreView(), &ccmainwidget::changeAgentStateInCcQueue, w, &MainWindow::changeAgentStateInCcQueue);
    QObject::connect(w->callCentreView(), &ccmainwidget::changeAgentPauseInCcQueue, w, &MainWindow::changeAgentPauseInCcQueue);
    QObject::connect(w->callCentreView(), &ccmainwidget::getCallsToCallBack, w, &MainWindow::getCallsToCallBack);
    // The rows of both lists lead to the same window member, so a change to its arguments concerns
    // three senders.
    QObject::connect(w->callCentreView(), &ccmainwidget::showCallWidgetCtId, w, &MainWindow::showCallWidgetCtId);
    QObject::connect(w->callCentreView(), &ccmainwidget::showCallWidgetForUnknown, w, &MainWindow::showCallWidgetForUnknown);
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::onHideSearchWidget, w->userPanel(),
                     &UserWidget::hideSearchWidget);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::onHideSearchWidget, w->userPanel(),
                     &UserWidget::hideSearchWidget);
    // Participants can be picked in either list; both delegates report to one method, which keeps
    // a single choice for the two.
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::buttonConferenceAdd, w, &MainWindow::onButtonConferenceAdd);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::buttonConferenceAdd, w,
                     &MainWindow::onButtonConferenceAdd);
}

void ListViews::setupBookView()
{
    // A view does not take ownership of its delegate, so the delegate has to live as long as the
    // view uses it.
    w->contactsView()->setItemDelegate(w->contactsDelegate());
    // The view shows the proxy, not contactsModel itself. Indexes passed to or taken from this
    // view are therefore proxy indexes.
    w->contactsView()->setModel(w->contactsProxy());
    QObject::connect(w->contactsView(), &MyTreeView::mousePressEvent_LMB, w->contactsDelegate(),
                     &MyItemDelegate::mousePressEvent_LMB);
    // the event lives while the signal is delivered
    QObject::connect(w->contactsView(), &MyTreeView::mouseDoubleClickEventLMB, w->contactsDelegate(),
                     &MyItemDelegate::mouseDoubleClickEventLMB, Qt::DirectConnection);
    QObject::connect(w->contactsView(), &MyTreeView::myTreeViewSelectedCleared, w->contactsDelegate(),
                     &MyItemDelegate::clearSelectedItem);
    // The signal carries a pointer for the answer, and the sender reads it as soon as the emit
    // returns, so the connection must be direct. The lambda copies the window pointer and does not
    // depend on this object.
    QObject::connect(w->contactsView(), &MyTreeView::getCurrentIndexFromDelegate, w->contactsDelegate(),
            [w = w](QModelIndex *idx) { *idx = w->contactsDelegate()->editorIndex(); }, Qt::DirectConnection);
    QObject::connect(w->contactsView(), &MyTreeView::scrollBarIsVisible, w, &MainWindow::scrollBarVisibleChecker);
    // The delegate learns of the scroll bar by a detour: the view tells the window, and
    // ContactLists::scrollBarVisibleChecker reads the bar's range and emits this signal with the
    // result.
    QObject::connect(w, &MainWindow::signalOfScrollBarVisibility, w->contactsDelegate(),
                     &MyItemDelegate::setScrollBarVisible);
    // Requests for further pages go straight from the delegate to the list builder, without
    // passing through the window.
    QObject::connect(w->contactsDelegate(), &MyItemDelegate::loadMoreItems, w->listBuilder(), &ModelsEditor::onLoadMoreItems);
    // Group headers arrive with their contacts and open as they arrive: the whole list stays
    // expanded without laying out tens of thousands of rows again after every fill.
    QObject::connect(w->contactsProxy(), &QAbstractItemModel::rowsInserted, w,
            [w = w](const QModelIndex &parent, int first, int last) {
                // Contacts added under an existing header need nothing here; only rows of the top
                // level can be headers.
                if (parent.isValid())
                    return;
                // Both ends are included: first 3 and last 5 means the rows 3, 4 and 5.
                for (int row = first; row <= last; ++row) {
                    const QModelIndex index = w->contactsProxy()->index(row, 0);
                    // A top-level row without children has nothing to open and is skipped.
                    if (w->contactsProxy()->hasChildren(index))
                        w->contactsView()->expand(index);
                }
            });
    // This opens what is there now; groups that come later are opened by the lambda above.
    w->contactsView()->expandAll();
}

void ListViews::setupHistoryView()
{
    w->recentsView()->setItemDelegate(w->recentsDelegate());
    // Recents has no proxy in between, so an index of recentsModel is valid for the view as well.
    // ContactLists::appendToHmodel relies on this when it scrolls to a row and measures it.
    w->recentsView()->setModel(w->recentsModel());
    QObject::connect(w->recentsView(), &MyTreeView::mousePressEvent_LMB, w->recentsDelegate(),
                     &HistoryItemDelegate::mousePressEvent_LMB);
    // Direct for the same reason as in the contact view: the event may not be used after delivery.
    QObject::connect(w->recentsView(), &MyTreeView::mouseDoubleClickEventLMB, w->recentsDelegate(),
            &HistoryItemDelegate::mouseDoubleClickEventLMB, Qt::DirectConnection);
    QObject::connect(w->recentsView(), &MyTreeView::myTreeViewSelectedCleared, w->recentsDelegate(),
            &HistoryItemDelegate::clearSelectedItem);
    // The answer is written through the pointer as for the contact list, but here it is the
    // delegate's selected item, not its editor index.
    QObject::connect(w->recentsView(), &MyTreeView::getCurrentIndexFromDelegate, w->recentsDelegate(),
            [w = w](QModelIndex *idx) { *idx = w->recentsDelegate()->getSelectedItem(); }, Qt::DirectConnection);
    // The way back to the delegate is the same as for contacts, through
    // scrollBarVisibleCheckerHistory and a signal of its own, so the two lists never mix up their
    // bars.
    QObject::connect(w->recentsView(), &MyTreeView::scrollBarIsVisible, w, &MainWindow::scrollBarVisibleCheckerHistory);
    QObject::connect(w, &MainWindow::signalOfScrollBarVisibilityHistory, w->recentsDelegate(),
            &HistoryItemDelegate::setScrollBarVisible);

    // the Recents rows' clicks and buttons; unread rows open their conversation
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::LMBclickedOnItem, w,
                     &MainWindow::changeTrayStateToIdleForCall);
    // The signals for unknown rows lead to other window methods than the contact clicks and
    // buttons connected in setUpViews.
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::LMBclickedOnUnknownItem, w,
            &MainWindow::onLMBonContactClickedForUnknown);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::buttonCallClickedForUnknown, w,
            &MainWindow::callNationalRequested);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::buttonMessageClickedForUnknown, w,
            &MainWindow::onButtonMessageContactClickedForUnknown);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::changeThisHistoryItemUnreadToFalse, w,
            &MainWindow::changeThisHistoryItemUnreadToFalse);
    // The ContactLists method of this name makes the model report the item as changed, so that the
    // view draws the row again without a refill.
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::callItemChangedOnModel, w,
            &MainWindow::changeThisHistoryItemUnreadToFalseInModel);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::showCallWidgetForUnknown, w,
            &MainWindow::showCallWidgetForUnknown);
    QObject::connect(w->recentsDelegate(), &HistoryItemDelegate::showCallWidgetForUnknownInternational, w,
            &MainWindow::showCallWidgetForUnknownInternational);
    w->recentsView()->expandAll();
}
