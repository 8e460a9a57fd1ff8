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
    for (MyTreeView *view : {w->bookView, w->historyView}) {
        view->setHeaderHidden(true);
        view->setIndentation(0);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // the keys step from entry to entry: a header or a marker row offers nothing to Enter
        view->setPassedOver([](const QModelIndex &index) {
            return HistoryItemRole::rowType(index) != HistoryItemRole::RowType::Entry;
        });
        // the right-button menus belong to the rows, not to the view
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    setupBookView();
    setupHistoryView();

    // both delegates: the links of a row block the card, and a camera link asks for the stream
    QObject::connect(w->bookDelegate, &MyItemDelegate::blockLMBWidget, w->contactCard, &LMBWidget::blockForShowing);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::blockLMBWidget, w->contactCard,
                     &LMBWidget::blockForShowing);
    QObject::connect(w->bookDelegate, &MyItemDelegate::sendRequestForVideoStreamLink, w->contactCard,
                     &LMBWidget::blockForShowing);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::sendRequestForVideoStreamLink, w->contactCard,
            &LMBWidget::blockForShowing);
    QObject::connect(w->bookDelegate, &MyItemDelegate::sendRequestForVideoStreamLink, w,
            &MainWindow::sendRequestForVideoStreamLink);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::sendRequestForVideoStreamLink, w,
            &MainWindow::sendRequestForVideoStreamLink);
    QObject::connect(w->bookDelegate, &MyItemDelegate::sendRequestForVideoStreamLink, w,
                     &MainWindow::enableCameraButton);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::sendRequestForVideoStreamLink, w,
            &MainWindow::enableCameraButton);
    QObject::connect(w->bookDelegate, &MyItemDelegate::doDefaultStuffWithTheDoor, w,
                     &MainWindow::doDefaultStuffWithTheDoor);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::doDefaultStuffWithTheDoor, w,
            &MainWindow::doDefaultStuffWithTheDoor);
    QObject::connect(w->bookDelegate, &MyItemDelegate::showCallWidgetCtId, w, &MainWindow::showCallWidgetCtId);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::showCallWidgetCtId, w, &MainWindow::showCallWidgetCtId);
    QObject::connect(w->bookDelegate, &MyItemDelegate::LMBclickedOnItem, w, &MainWindow::onLMBonContactClicked);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::LMBclickedOnItem, w, &MainWindow::onLMBonContactClicked);
    QObject::connect(w->bookDelegate, &MyItemDelegate::buttonCallClicked, w, &MainWindow::onButtonCallContactClicked);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::buttonCallClicked, w,
                     &MainWindow::onButtonCallContactClicked);
    QObject::connect(w->bookDelegate, &MyItemDelegate::buttonMessageClicked, w,
                     &MainWindow::onButtonMessageContactClicked);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::buttonMessageClicked, w,
            &MainWindow::onButtonMessageContactClicked);
    // the card of a lost call of the call centre's queues
    QObject::connect(w->ccWidget, &ccmainwidget::LMBclickedOnItem_signal, w, &MainWindow::onLMBonCcContactClicked);
    // the call-centre view's requests leave as this window's
    QObject::connect(w->ccWidget, &ccmainwidget::changeAgentStateInCcQueue, w, &MainWindow::changeAgentStateInCcQueue);
    QObject::connect(w->ccWidget, &ccmainwidget::changeAgentPauseInCcQueue, w, &MainWindow::changeAgentPauseInCcQueue);
    QObject::connect(w->ccWidget, &ccmainwidget::getCallsToCallBack, w, &MainWindow::getCallsToCallBack);
    QObject::connect(w->ccWidget, &ccmainwidget::showCallWidgetCtId, w, &MainWindow::showCallWidgetCtId);
    QObject::connect(w->ccWidget, &ccmainwidget::showCallWidgetForUnknown, w, &MainWindow::showCallWidgetForUnknown);
    QObject::connect(w->bookDelegate, &MyItemDelegate::onHideSearchWidget, w->userWidget,
                     &UserWidget::hideSearchWidget);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::onHideSearchWidget, w->userWidget,
                     &UserWidget::hideSearchWidget);
    QObject::connect(w->bookDelegate, &MyItemDelegate::buttonConferenceAdd, w, &MainWindow::onButtonConferenceAdd);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::buttonConferenceAdd, w,
                     &MainWindow::onButtonConferenceAdd);
}

void ListViews::setupBookView()
{
    w->bookView->setItemDelegate(w->bookDelegate);
    w->bookView->setModel(w->bookProxyModel);
    QObject::connect(w->bookView, &MyTreeView::mousePressEvent_LMB, w->bookDelegate,
                     &MyItemDelegate::mousePressEvent_LMB);
    // the event lives while the signal is delivered
    QObject::connect(w->bookView, &MyTreeView::mouseDoubleClickEventLMB, w->bookDelegate,
                     &MyItemDelegate::mouseDoubleClickEventLMB, Qt::DirectConnection);
    QObject::connect(w->bookView, &MyTreeView::myTreeViewSelectedCleared, w->bookDelegate,
                     &MyItemDelegate::clearSelectedItem);
    QObject::connect(w->bookView, &MyTreeView::getCurrentIndexFromDelegate, w->bookDelegate,
            [w = w](QModelIndex *idx) { *idx = w->bookDelegate->editorIndex(); }, Qt::DirectConnection);
    QObject::connect(w->bookView, &MyTreeView::scrollBarIsVisible, w, &MainWindow::scrollBarVisibleChecker);
    QObject::connect(w, &MainWindow::signalOfScrollBarVisibility, w->bookDelegate,
                     &MyItemDelegate::setScrollBarVisible);
    QObject::connect(w->bookDelegate, &MyItemDelegate::loadMoreItems, w->modelsEditor, &ModelsEditor::onLoadMoreItems);
    // Group headers arrive with their contacts and open as they arrive: the whole list stays
    // expanded without laying out tens of thousands of rows again after every fill.
    QObject::connect(w->bookProxyModel, &QAbstractItemModel::rowsInserted, w,
            [w = w](const QModelIndex &parent, int first, int last) {
                if (parent.isValid())
                    return;
                for (int row = first; row <= last; ++row) {
                    const QModelIndex index = w->bookProxyModel->index(row, 0);
                    if (w->bookProxyModel->hasChildren(index))
                        w->bookView->expand(index);
                }
            });
    w->bookView->expandAll();
}

void ListViews::setupHistoryView()
{
    w->historyView->setItemDelegate(w->historyDelegate);
    w->historyView->setModel(w->historyModel);
    QObject::connect(w->historyView, &MyTreeView::mousePressEvent_LMB, w->historyDelegate,
                     &HistoryItemDelegate::mousePressEvent_LMB);
    QObject::connect(w->historyView, &MyTreeView::mouseDoubleClickEventLMB, w->historyDelegate,
            &HistoryItemDelegate::mouseDoubleClickEventLMB, Qt::DirectConnection);
    QObject::connect(w->historyView, &MyTreeView::myTreeViewSelectedCleared, w->historyDelegate,
            &HistoryItemDelegate::clearSelectedItem);
    QObject::connect(w->historyView, &MyTreeView::getCurrentIndexFromDelegate, w->historyDelegate,
            [w = w](QModelIndex *idx) { *idx = w->historyDelegate->getSelectedItem(); }, Qt::DirectConnection);
    QObject::connect(w->historyView, &MyTreeView::scrollBarIsVisible, w, &MainWindow::scrollBarVisibleCheckerHistory);
    QObject::connect(w, &MainWindow::signalOfScrollBarVisibilityHistory, w->historyDelegate,
            &HistoryItemDelegate::setScrollBarVisible);

    // the Recents rows' clicks and buttons; unread rows open their conversation
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::LMBclickedOnItem, w,
                     &MainWindow::changeTrayStateToIdleForCall);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::LMBclickedOnUnknownItem, w,
            &MainWindow::onLMBonContactClickedForUnknown);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::buttonCallClickedForUnknown, w,
            &MainWindow::callNationalRequested);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::buttonMessageClickedForUnknown, w,
            &MainWindow::onButtonMessageContactClickedForUnknown);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::changeThisHistoryItemUnreadToFalse, w,
            &MainWindow::changeThisHistoryItemUnreadToFalse);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::callItemChangedOnModel, w,
            &MainWindow::changeThisHistoryItemUnreadToFalseInModel);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::showCallWidgetForUnknown, w,
            &MainWindow::showCallWidgetForUnknown);
    QObject::connect(w->historyDelegate, &HistoryItemDelegate::showCallWidgetForUnknownInternational, w,
            &MainWindow::showCallWidgetForUnknownInternational);
    w->historyView->expandAll();
}
