// Wiring of the messaging window and of the pop-up of a new message.

#include "nimbletalker.h"

#include "chatterlysql.h"
#include "chatterlywindow.h"
#include "filetransfermanager.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "mapviewer.h"
#include "messagingwiring.h"
#include "messageboxsms.h"
#include "notificationsilencemonitor.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"

void wireMessageStore(PBXConnect *link, PBXReader *reader, ChatterlySql *sql)
{
    const auto q = Qt::QueuedConnection;
    // what arrives is stored, what the far side read is marked read
    QObject::connect(reader, &PBXReader::parsingSMSTextMessageFinished, sql,
                     &ChatterlySql::insertToTableHistory_Messages, q);
    QObject::connect(reader, &PBXReader::parsingSMSUserDataNotifyFinished, sql,
                     &ChatterlySql::readAnyOtherMessage_MsgRead, q);
    QObject::connect(reader, &PBXReader::parsingSMSUserDataNotify2Finished, sql,
                     &ChatterlySql::readAnyOtherMessage_MsgRead, q);
    // a message the PBX did not take is marked "not sent" in its history row
    QObject::connect(link, &PBXConnect::messageNotSent, sql, &ChatterlySql::markMessageNotSent, q);
    QObject::connect(link, &PBXConnect::messageAccepted, sql, &ChatterlySql::markMessageAccepted, q);
}

void wireMessagingWithFileTransfers(ChatterlyWindow *window, FileTransferManager *files)
{
    QObject::connect(window, &ChatterlyWindow::uploadAttachedFileStart, files,
                     &FileTransferManager::uploadAttachedFileStart, Qt::QueuedConnection);
    QObject::connect(window, &ChatterlyWindow::onRetryDownloadFile, files,
                     &FileTransferManager::onRetryDownloadFileSlot, Qt::QueuedConnection);
    // how far a file has come shows in its bubble
    QObject::connect(files, &FileTransferManager::transferProgress, window, &ChatterlyWindow::onTransferProgress);
}

void wireMessagingWithMainWindow(ChatterlyWindow *window, MainWindow *mainWindow)
{
    QObject::connect(window, &ChatterlyWindow::updateHistoryModel, mainWindow,
                     &MainWindow::resetHistoryModelUpdateTimer);
    QObject::connect(window, &ChatterlyWindow::showHistoryView, mainWindow, &MainWindow::onShowHistoryView);
    QObject::connect(window, &ChatterlyWindow::someMessageHasBeenRead, mainWindow,
                     &MainWindow::changeTrayStateToIdleForAll);
    QObject::connect(window, &ChatterlyWindow::stopTrayNotification, mainWindow,
                     &MainWindow::changeTrayStateToIdleForAll);
    QObject::connect(window, &ChatterlyWindow::reactToMessageBoxClickedNewCall, mainWindow,
                     &MainWindow::onReactToMessageBoxClickedNewCall);
    // a group's panel asks the main window's lists for more participants
    QObject::connect(window, &ChatterlyWindow::addToExistingConference, mainWindow,
                     &MainWindow::onAddToExistingConference);
}

void wirePopupWithMessaging(MessageBoxSMS *popup, ChatterlyWindow *window)
{
    QObject::connect(popup, &MessageBoxSMS::mouseClicked, window, &ChatterlyWindow::reactToMessageBoxClickedParam);
}

void wireMessagingWithLink(ChatterlyWindow *window, PBXConnect *link, PBXReader *reader, ChatterlySql *sql)
{
    const auto q = Qt::QueuedConnection;
    // the link's and the login's states
    QObject::connect(reader, &PBXReader::loggedIn, window, &ChatterlyWindow::changeToConnected, q);
    QObject::connect(reader, &PBXReader::notLoggedIn, window, &ChatterlyWindow::changeToDisconnected, q);
    QObject::connect(link, &PBXConnect::linkAnswers, window, &ChatterlyWindow::changeToConnected, q);
    QObject::connect(link, &PBXConnect::disconectedWithPBX, window, &ChatterlyWindow::changeToDisconnected, q);
    QObject::connect(link, &PBXConnect::errorWhileConnectingToSocket, window,
                     &ChatterlyWindow::changeToDisconnected, q);
    QObject::connect(link, &PBXConnect::wdOKTimerTimeout, window, &ChatterlyWindow::changeToDisconnected, q);
    QObject::connect(link, &PBXConnect::connectedButNoResponse, window, &ChatterlyWindow::changeToDisconnected,
                     q);
    QObject::connect(link, &PBXConnect::wrongLoginOrPass, window, &ChatterlyWindow::changeToDisconnected, q);

    // reading on this side
    QObject::connect(sql, &ChatterlySql::messageReadOnOurSide, window, &ChatterlyWindow::clearNewMessage, q);
    QObject::connect(window, &ChatterlyWindow::someMessageHasBeenRead, sql,
                     &ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click, q);
    QObject::connect(window, &ChatterlyWindow::someMessageHasBeenReadAgain, sql,
                     &ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click, q);
    QObject::connect(window, &ChatterlyWindow::someMessageHasBeenRead_OldACQ, link,
                     &PBXConnect::sendSMS_Send_REQ_Notify, q);
    QObject::connect(window, &ChatterlyWindow::sendACKBufferedRead, link, &PBXConnect::sendACKBufferedRead);
    QObject::connect(window, &ChatterlyWindow::buttonSendMessageClicked, link, &PBXConnect::sendSMS_Send_REQ, q);
    // a group chat's "Call All": the PBX makes the group's conference
    QObject::connect(window, &ChatterlyWindow::conferenceGroupCreate, link, &PBXConnect::conferenceGroupCreate, q);
    QObject::connect(sql, &ChatterlySql::localMessageChanged, window, &ChatterlyWindow::onLocalMessageChanged, q);
    QObject::connect(sql, &ChatterlySql::messageChanged, window, &ChatterlyWindow::appendMessageChanges, q);
    QObject::connect(sql, &ChatterlySql::historyRowsRemoved, window, &ChatterlyWindow::followRemovedRows, q);
    QObject::connect(sql, &ChatterlySql::messageReadOnOtherSide, window, &ChatterlyWindow::followReadMarks, q);
    // typing notices, both ways (the conversations send at most one per 5 s, none for SMS)
    QObject::connect(window, &ChatterlyWindow::messageTextIsBeingWritten, link,
                     &PBXConnect::onMessageTextIsBeingWritten, q);
    QObject::connect(window, &ChatterlyWindow::messageTextIsBeingWrittenInConference, link,
                     &PBXConnect::onMessageTextIsBeingWrittenInConference, q);
    QObject::connect(sql, &ChatterlySql::messageIsBeingWritenOnTheOtherSide, window,
                     &ChatterlyWindow::someoneIsWritingAMessageToUs, q);
    QObject::connect(sql, &ChatterlySql::messageIsBeingWritenOnTheOtherSideInConference, window,
                     &ChatterlyWindow::someoneIsWritingAMessageToUsInConference, q);
    // receiving: the live message, and the rows the database object stored
    QObject::connect(reader, &PBXReader::parsingSMSTextMessageFinished, window,
                     &ChatterlyWindow::readMessageFromPBX, q);
    QObject::connect(sql, &ChatterlySql::newIncommingMsg, window, &ChatterlyWindow::readMessageFromPBX, q);
    // a new message announced as its package arrived reaches the window once stored
    QObject::connect(sql, &ChatterlySql::announcedMsgStored, window, &ChatterlyWindow::readMessageFromPBX, q);
    QObject::connect(sql, &ChatterlySql::incommingMsg, window, &ChatterlyWindow::readMessageFromPBXIfOpened, q);
    // a group message the PBX held for us is confirmed once it arrives
    QObject::connect(reader, &PBXReader::parsingSMSConferenceUserDataFinished, window,
                     &ChatterlyWindow::readAnyOtherMessage, q);
    // presence: the open conversations with a colleague and the group panels (after the main
    // window, which keeps the presence new tabs start from)
    QObject::connect(reader, &PBXReader::statusChanged, window, &ChatterlyWindow::readStatusItem, q);
    // names: the book's committed changes (the PBX's, and the user's own edits as they come back)
    QObject::connect(sql, &ChatterlySql::updateModel, window, &ChatterlyWindow::followBookNames, q);
    // calls: the stored entry shows in its open conversation; a missed one lets the tab blink
    QObject::connect(sql, &ChatterlySql::newCallInDb, window, &ChatterlyWindow::readCallFromPBX, q);
    QObject::connect(reader, &PBXReader::sendHistoryItemForMessageWindow, window,
                     &ChatterlyWindow::receiveHistoryPackageForParsing);
}

void Nimbletalker::wireMessagingWindow()
{
    const auto q = Qt::QueuedConnection;
    // its part of the account change; the main window calls its clean-up and restart
    connect(chatterlyWindow, &ChatterlyWindow::cleared, this, &Nimbletalker::clearOldDBReaction);
    connect(chatterlyWindow, &ChatterlyWindow::restarted, this, &Nimbletalker::componentRestarted);

    wireMessagingWithLink(chatterlyWindow, pbxConnect, pbxReader, sql);

    // the main window's Recents and attention
    wireMessagingWithMainWindow(chatterlyWindow, mainWindow);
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
    wireMessagingWithFileTransfers(chatterlyWindow, fileTransferManager);
    connect(chatterlyWindow, &ChatterlyWindow::onShowLocation, mapViewer, &MapViewer::openMapForUser);
    connect(chatterlyWindow, &ChatterlyWindow::buttonGpsClicked, this, &Nimbletalker::onButtonGpsClicked,
            Qt::QueuedConnection);
}

void Nimbletalker::wireNewMessagePopup()
{
    // a click opens the announced conversation (or Recents) and clears the tray's attention
    wirePopupWithMessaging(messageBox, chatterlyWindow);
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
