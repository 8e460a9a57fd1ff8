// Wiring of the main window, and of the account and conference windows it opens.

#include "nimbletalker.h"

#include "changepassdialog.h"
#include "chatterlysql.h"
#include "chatterlyvidprocesshandler.h"
#include "chatterlywindow.h"
#include "linkdialer.h"
#include "livecallnotices.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "notificationsilencemonitor.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"

#include <QGuiApplication>

void Nimbletalker::wireMainWindow()
{
    // the user panel's status requests
    connect(mainWindow, &MainWindow::buttonMessageActionChosen, pbxConnect, &PBXConnect::sendUpdate_REQ_onlyAppState,
            Qt::QueuedConnection);
    connect(mainWindow, &MainWindow::changeAppInfoSignal, pbxConnect, &PBXConnect::sendUpdate_REQ_onlyAppInfo,
            Qt::QueuedConnection);
    // The main window is the program's face: a kill request and the desktop's log-off end the
    // program through its exit sequence, a number handed over brings it up for the user panel.
    connect(this, &Nimbletalker::killMeSignal, mainWindow, &MainWindow::on_pushButtonClose_clicked);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, mainWindow, &MainWindow::quitWholeApp);
    connect(this, &Nimbletalker::callToProtocolNumber, mainWindow, &MainWindow::onShowWindow);
    connect(this, &Nimbletalker::callToProtocolNumber, mainWindow, &MainWindow::callToProtocolNumber);
    // a link goes on to the dial in its turn; one that cannot be dialled is said once
    connect(linkDialer, &LinkDialer::dial, this, &Nimbletalker::callToProtocolNumber);
    connect(linkDialer, &LinkDialer::notDialled, this,
            [this](const QString &text) { showNotice(tr("Telephone link"), text); });
    connect(this, &Nimbletalker::serviceUnavailable, mainWindow, &MainWindow::onServiceUnavailable);

    connect(this, &Nimbletalker::cleanOldDBConnections, mainWindow, &MainWindow::clearOldDBConnection);
    connect(this, &Nimbletalker::resetComponents, mainWindow, &MainWindow::resetOldConnection);
    connect(mainWindow, &MainWindow::cleared, this, &Nimbletalker::clearOldDBReaction);
    connect(mainWindow, &MainWindow::restarted, this, &Nimbletalker::componentRestarted);

    // the exit sequence
    connect(mainWindow, &MainWindow::sendPrefOnCloseEvent, preferences, &PreferencesWidget::onSendPrefOnCloseEvent);
    connect(mainWindow, &MainWindow::quitChatterlyVid, vidProcessHandler, &ChatterlyVidProcessHandler::quitChatterlyVID);

    // "Mark missed calls as read" and "Mark all as read" of the RECENTS tab
    connect(mainWindow, &MainWindow::changeAllHistoryItemsUnreadToFalse_CallsOnly, sql,
            &ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_CallsOnly, Qt::QueuedConnection);
    connect(mainWindow, &MainWindow::changeAllHistoryItemsUnreadToFalse_MsgsOnly, sql,
            &ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_MsgsOnly, Qt::QueuedConnection);

    // the lists: presence, reloads after changes, silenced conversations
    const auto q = Qt::QueuedConnection;
    connect(pbxReader, &PBXReader::statusChanged, mainWindow, &MainWindow::readStatusItem, q);
    connect(sql, &ChatterlySql::updateModel, mainWindow, &MainWindow::resetModelUpdateTimer, q);
    connect(sql, &ChatterlySql::updateModel, mainWindow, &MainWindow::resetHistoryModelUpdateTimer, q);
    connect(pbxConnect, &PBXConnect::updateViews, mainWindow, &MainWindow::resetModelUpdateTimer, q);
    connect(pbxConnect, &PBXConnect::updateViews, mainWindow, &MainWindow::resetHistoryModelUpdateTimer, q);
    connect(sql, &ChatterlySql::updateHistoryModel, mainWindow, &MainWindow::resetHistoryModelUpdateTimer, q);
    connect(sql, &ChatterlySql::updateSortFilterWidget, mainWindow, &MainWindow::resetSortFilterWidgetTimer, q);
    connect(silenceMonitor, &NotificationSilenceMonitor::notificationSilenceChange, mainWindow,
            &MainWindow::onNotificationSilenceChange, q);
    // answered before the asking thread goes on
    connect(mainWindow, &MainWindow::isSilence, silenceMonitor, &NotificationSilenceMonitor::isSilenceNotification,
            Qt::DirectConnection);
    connect(mainWindow, &MainWindow::refreshAllSilenceSet, silenceMonitor,
            &NotificationSilenceMonitor::onRefreshAllSilenceSet, q);
    // the link's state in the tray's picture; a lost link ends everyone's presence here
    // the synchronisation panel: the first rows of a full synchronisation (the reader), the dates
    // and the end rows of what is stored (the database object)
    connect(pbxReader, &PBXReader::fullSyncBookStarted, mainWindow, &MainWindow::onFullSyncBookStarted, q);
    connect(pbxReader, &PBXReader::fullSyncCallStarted, mainWindow, &MainWindow::onFullSyncCallStarted, q);
    connect(pbxReader, &PBXReader::fullSyncMsgStarted, mainWindow, &MainWindow::onFullSyncMsgStarted, q);
    connect(sql, &ChatterlySql::parsingBookFinished, mainWindow, &MainWindow::onEndRowBook, q);
    // the last rows of a full round of the book come as added rows, without an end row of their own
    connect(pbxReader, &PBXReader::endRowSignal, mainWindow, &MainWindow::onEndRowBook, q);
    connect(sql, &ChatterlySql::parsingCallFinished, mainWindow, &MainWindow::onEndRowCall, q);
    connect(sql, &ChatterlySql::parsingMsgFinished, mainWindow, &MainWindow::onEndRowMsg, q);
    connect(sql, &ChatterlySql::parsingCallDate, mainWindow, &MainWindow::onParsingCallDate, q);
    connect(sql, &ChatterlySql::parsingMsgDate, mainWindow, &MainWindow::onParsingMsgDate, q);
    connect(pbxConnect, &PBXConnect::connectedToSocket, mainWindow, &MainWindow::changeIconConnected, q);
    for (auto lost : {&PBXConnect::errorWhileConnectingToSocket, &PBXConnect::wdOKTimerTimeout})
        connect(pbxConnect, lost, mainWindow, &MainWindow::changeIconDisconected, q);
    connect(pbxConnect, &PBXConnect::linkAnswers, mainWindow, &MainWindow::changeIconWDOKReceived, q);

    // attention: new messages, missed and ringing calls, and what has been read
    connect(pbxReader, &PBXReader::parsingSMSTextMessageFinished, mainWindow, &MainWindow::onNewMessageSignalReceived, q);
    connect(sql, &ChatterlySql::newIncommingMsg, mainWindow, &MainWindow::onNewMessageSignalReceived, q);
    connect(liveCallNotices, &LiveCallNotices::newIncommingMsg, mainWindow, &MainWindow::onNewMessageSignalReceived, q);
    connect(sql, &ChatterlySql::newMissedCall, mainWindow, &MainWindow::onNewCallSignalReceived, q);
    connect(liveCallNotices, &LiveCallNotices::newMissedCall, mainWindow, &MainWindow::onNewCallSignalReceived, q);
    connect(sql, &ChatterlySql::unreadCallsCleared, mainWindow, &MainWindow::changeTrayStateToIdleForCall, q);
    connect(sql, &ChatterlySql::unreadMsgsCleared, mainWindow, &MainWindow::changeTrayStateToIdleForAll, q);
    connect(pbxReader, &PBXReader::callHasBeenReadFromHandler, mainWindow, &MainWindow::readCall, q);

    // favourites and read marks go to the PBX and the database
    connect(mainWindow, &MainWindow::sendFavoriteUpdateToPBX, pbxConnect, &PBXConnect::updateContactsFavoriteStatus, q);
    connect(mainWindow, &MainWindow::sendUpdateOfGroupsFavoriteProperty, pbxConnect,
            &PBXConnect::updateGroupNamesFavoriteStatus, q);
    connect(mainWindow, &MainWindow::changeThisHistoryItemUnreadToFalse, sql,
            &ChatterlySql::onChangeThisHistoryItemUnreadToFalse, q);
    connect(mainWindow, &MainWindow::changeAllHistoryUnreadToFalse, sql,
            &ChatterlySql::onChangeAllHistoryItemsUnreadToFalse, q);
    connect(mainWindow, &MainWindow::doDefaultStuffWithTheDoor, pbxConnect, &PBXConnect::sendDoorDefaultActionREQ, q);
    // the card's location button: the map, or the question for the colleague's permission
    connect(mainWindow, &MainWindow::buttonGpsClicked, this, &Nimbletalker::onButtonGpsClicked, q);
    // a conversation's file-server token, renewed through the main window
    connect(mainWindow, &MainWindow::onRefreshFileToken, pbxConnect, &PBXConnect::onFileSvAqured, q);

    // the PBX demands a new password after the login: the main window asks the user for it, and
    // the link changes it at a fresh login
    connect(pbxReader, &PBXReader::changePassTmp, mainWindow, &MainWindow::onChangePassSignal, q);
    connect(mainWindow, &MainWindow::newPasswordSignal, pbxConnect, &PBXConnect::newPasswordSet, q);
    // ... and says so in the dialog when the link went before the PBX confirmed the change
    connect(pbxConnect, &PBXConnect::passwordChangeUnconfirmed, mainWindow->passwordDialog(),
            &ChangePassDialog::onChangeUnconfirmed, q);

    // web tokens of the recordings player and the preferences (the answers come through the reader,
    // wireReader)
    connect(mainWindow, &MainWindow::getWebToken, pbxConnect, &PBXConnect::onGetWebToken, Qt::QueuedConnection);
}

void Nimbletalker::wireAccountAndConferences()
{
    const auto q = Qt::QueuedConnection;
    // invoking and revoking an account, and the PBX's answer
    connect(mainWindow, &MainWindow::onInvokeRevokeAccount, pbxConnect, &PBXConnect::onSendAccState, q);
    connect(pbxReader, &PBXReader::serviceAccChanged, mainWindow, &MainWindow::onServiceAccChanged, q);
    // the new-conference button follows what the PBX can carry
    connect(pbxReader, &PBXReader::onCheckConferenceEnable, mainWindow, &MainWindow::onCheckConferenceEnable, q);
    // a group's panel asks the main window's lists for more participants: wireMessagingWithMainWindow
}
