// Wiring of the messaging window and of the pop-up of a new message.

#include "nimbletalker.h"

#include "chatterlysql.h"
#include "chatterlywindow.h"
#include "filetransfermanager.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "mapviewer.h"
#include "messageboxsms.h"
#include "notificationsilencemonitor.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"

void Nimbletalker::wireMessagingWindow()
{
    const auto q = Qt::QueuedConnection;
    // its part of the account change; the main window calls its clean-up and restart
    connect(chatterlyWindow, &ChatterlyWindow::cleared, this, &Nimbletalker::clearOldDBReaction);
    connect(chatterlyWindow, &ChatterlyWindow::restarted, this, &Nimbletalker::componentRestarted);

    // the link's and the login's states
    connect(pbxReader, &PBXReader::loggedIn, chatterlyWindow, &ChatterlyWindow::changeToConnected, q);
    connect(pbxReader, &PBXReader::notLoggedIn, chatterlyWindow, &ChatterlyWindow::changeToDisconnected, q);
    connect(pbxReader, &PBXReader::wdOKSignalRead, chatterlyWindow, &ChatterlyWindow::changeToConnected, q);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, chatterlyWindow, &ChatterlyWindow::changeToDisconnected, q);
    connect(pbxConnect, &PBXConnect::errorWhileConnectingToSocket, chatterlyWindow,
            &ChatterlyWindow::changeToDisconnected, q);
    connect(pbxConnect, &PBXConnect::wdOKTimerTimeout, chatterlyWindow, &ChatterlyWindow::changeToDisconnected, q);
    connect(pbxConnect, &PBXConnect::connectedButNoResponse, chatterlyWindow, &ChatterlyWindow::changeToDisconnected,
            q);
    connect(pbxConnect, &PBXConnect::wrongLoginOrPass, chatterlyWindow, &ChatterlyWindow::changeToDisconnected, q);

    // reading on this side
    connect(sql, &ChatterlySql::messageReadOnOurSide, chatterlyWindow, &ChatterlyWindow::clearNewMessage, q);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenRead, sql,
            &ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click, q);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenReadAgain, sql,
            &ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click, q);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenRead_OldACQ, pbxConnect,
            &PBXConnect::sendSMS_Send_REQ_Notify, q);
    connect(chatterlyWindow, &ChatterlyWindow::sendACKBufferedRead, pbxConnect, &PBXConnect::sendACKBufferedRead);
    connect(chatterlyWindow, &ChatterlyWindow::buttonSendMessageClicked, pbxConnect, &PBXConnect::sendSMS_Send_REQ, q);
    // a group chat's "Call All": the PBX makes the group's conference
    connect(chatterlyWindow, &ChatterlyWindow::conferenceGroupCreate, pbxConnect, &PBXConnect::conferenceGroupCreate, q);
    connect(sql, &ChatterlySql::localMessageChanged, chatterlyWindow, &ChatterlyWindow::onLocalMessageChanged, q);
    connect(sql, &ChatterlySql::messageChanged, chatterlyWindow, &ChatterlyWindow::appendMessageChanges, q);
    // typing notices, both ways (the conversations send at most one per 5 s, none for SMS)
    connect(chatterlyWindow, &ChatterlyWindow::messageTextIsBeingWritten, pbxConnect,
            &PBXConnect::onMessageTextIsBeingWritten, q);
    connect(chatterlyWindow, &ChatterlyWindow::messageTextIsBeingWrittenInConference, pbxConnect,
            &PBXConnect::onMessageTextIsBeingWrittenInConference, q);
    connect(sql, &ChatterlySql::messageIsBeingWritenOnTheOtherSide, chatterlyWindow,
            &ChatterlyWindow::someoneIsWritingAMessageToUs, q);
    connect(sql, &ChatterlySql::messageIsBeingWritenOnTheOtherSideInConference, chatterlyWindow,
            &ChatterlyWindow::someoneIsWritingAMessageToUsInConference, q);
    // receiving: the live message, and the rows the database object stored
    connect(pbxReader, &PBXReader::parsingSMSTextMessageFinished, chatterlyWindow,
            &ChatterlyWindow::readMessageFromPBX, q);
    connect(sql, &ChatterlySql::newIncommingMsg, chatterlyWindow, &ChatterlyWindow::readMessageFromPBX, q);
    connect(sql, &ChatterlySql::incommingMsg, chatterlyWindow, &ChatterlyWindow::readMessageFromPBXIfOpened, q);
    // a group message the PBX held for us is confirmed once it arrives
    connect(pbxReader, &PBXReader::parsingSMSConferenceUserDataFinished, chatterlyWindow,
            &ChatterlyWindow::readAnyOtherMessage, q);
    // presence: the open conversations with a colleague and the group panels (after the main
    // window, which keeps the presence new tabs start from)
    connect(pbxReader, &PBXReader::statusChanged, chatterlyWindow, &ChatterlyWindow::readStatusItem, q);
    // calls: the stored entry shows in its open conversation; a missed one lets the tab blink
    connect(sql, &ChatterlySql::newCallInDb, chatterlyWindow, &ChatterlyWindow::readCallFromPBX, q);
    connect(pbxReader, &PBXReader::sendHistoryItemForMessageWindow, chatterlyWindow,
            &ChatterlyWindow::receiveHistoryPackageForParsing);

    // the main window's Recents and attention
    connect(chatterlyWindow, &ChatterlyWindow::updateHistoryModel, mainWindow, &MainWindow::resetHistoryModelUpdateTimer);
    connect(chatterlyWindow, &ChatterlyWindow::showHistoryView, mainWindow, &MainWindow::onShowHistoryView);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenRead, mainWindow,
            &MainWindow::changeTrayStateToIdleForAll);
    connect(chatterlyWindow, &ChatterlyWindow::stopTrayNotification, mainWindow,
            &MainWindow::changeTrayStateToIdleForAll);
    connect(chatterlyWindow, &ChatterlyWindow::reactToMessageBoxClickedNewCall, mainWindow,
            &MainWindow::onReactToMessageBoxClickedNewCall);
    // a conversation read in the window takes the pop-up away
    connect(chatterlyWindow, &ChatterlyWindow::stopTrayNotification, messageBox, &MessageBoxSMS::resetWindowAndHide);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenRead, messageBox,
            &MessageBoxSMS::resetWindowAndHide);

    // silenced group conversations; the question is answered before emit returns
    connect(chatterlyWindow, &ChatterlyWindow::isSilence, silenceMonitor,
            &NotificationSilenceMonitor::isSilenceNotification, Qt::DirectConnection);
    connect(chatterlyWindow, &ChatterlyWindow::setNotificationSilence, silenceMonitor,
            &NotificationSilenceMonitor::onSetNotificationSilence);
    connect(chatterlyWindow, &ChatterlyWindow::refreshMySilenceSet, silenceMonitor,
            &NotificationSilenceMonitor::onRefreshSilenceSet);
    connect(silenceMonitor, &NotificationSilenceMonitor::notificationSilenceChange, chatterlyWindow,
            &ChatterlyWindow::onNotificationSilenceChange, q);

    // new messages reach the preferences' sound relays
    connect(chatterlyWindow, &ChatterlyWindow::newMessageFromExistingContactArrived, preferences,
            &PreferencesWidget::newMessageFromExistingContactArrived);
    connect(chatterlyWindow, &ChatterlyWindow::newMessageFromNewContactArrived, preferences,
            &PreferencesWidget::newMessageFromNewContactArrived);
    // files of conversations go to the transfers; a location to the map; the header's location
    // button asks here as the main window's does
    connect(chatterlyWindow, &ChatterlyWindow::uploadAttachedFileStart, fileTransferManager,
            &FileTransferManager::uploadAttachedFileStart, Qt::QueuedConnection);
    connect(chatterlyWindow, &ChatterlyWindow::onRetryDownloadFile, fileTransferManager,
            &FileTransferManager::onRetryDownloadFileSlot, Qt::QueuedConnection);
    // how far a file has come shows in its bubble
    connect(fileTransferManager, &FileTransferManager::transferProgress, chatterlyWindow,
            &ChatterlyWindow::onTransferProgress);
    connect(chatterlyWindow, &ChatterlyWindow::onShowLocation, mapViewer, &MapViewer::openMapForUser);
    connect(chatterlyWindow, &ChatterlyWindow::buttonGpsClicked, this, &Nimbletalker::onButtonGpsClicked,
            Qt::QueuedConnection);
}

void Nimbletalker::wireNewMessagePopup()
{
    // a click opens the announced conversation (or Recents) and clears the tray's attention
    connect(messageBox, &MessageBoxSMS::mouseClicked, chatterlyWindow, &ChatterlyWindow::reactToMessageBoxClickedParam);
    connect(messageBox, &MessageBoxSMS::mouseClicked, mainWindow, &MainWindow::changeTrayStateToIdleForAllParam);
    // its close button marks the conversation read
    connect(messageBox, &MessageBoxSMS::messageOrCallHasBeenReadOnBubble, sql,
            &ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click, Qt::QueuedConnection);
    // silenced group conversations; the question is answered before emit returns
    connect(messageBox, &MessageBoxSMS::isSilence, silenceMonitor, &NotificationSilenceMonitor::isSilenceNotification,
            Qt::DirectConnection);
    // a click on the tray icon takes it away
    connect(mainWindow, &MainWindow::resetMessageBoxWindow, messageBox, &MessageBoxSMS::resetWindowAndHide);
}
