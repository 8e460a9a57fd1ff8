// Wiring of the link reader: what it reads goes to the components that show or store it.

#include "nimbletalker.h"

#include "chatterlysql.h"
#include "chatterlyvidprocesshandler.h"
#include "chatterlyvoip.h"
#include "chatterlywindow.h"
#include "filetransfermanager.h"
#include "historypackage.h"
#include "linkwiring.h"
#include "loggerxml.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "mapviewer.h"
#include "messagingwiring.h"
#include "messageboxsms.h"
#include "package.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "syncpanel.h"
#include "videocallsprocesshandler.h"

void Nimbletalker::wireReader()
{
    // the link and the reader between themselves, the login's steps, and the synchronisation's
    // batches through the database object
    wireReaderWithLink(pbxConnect, pbxReader);
    wireLoginWithLink(pbxConnect, pbxReader);
    wireSyncWithLink(pbxConnect, pbxReader);
    wireSyncWithStore(pbxReader, sql, liveCallNotices);
    // the call-centre and parking lists once the permissions allow them
    wireServicesWithLink(pbxConnect, pbxReader);
    // the file server's token and the link's state: wireFileTransfersWithLink
    // a web token goes to the main window, which hands it to whoever asked for it
    connect(pbxReader, &PBXReader::onWebTokenAquired, mainWindow, &MainWindow::onWebTokenAquired,
            Qt::QueuedConnection);
    // the preferences' service, DND and watchdog reports: wirePreferencesWithLink
    // statusChanged of the main window, the messaging window and the video handlers: their own wiring
    connect(pbxReader, &PBXReader::statusChanged, this, &Nimbletalker::checkStatusChangeAlert,
            Qt::QueuedConnection);
    // in the link's thread: waits until the log holds the line (LoggerXML::take)
    connect(pbxReader, &PBXReader::writeToLogger, m_xmlLogger, &LoggerXML::take, Qt::DirectConnection);
    // the preferences' connection panel hears of the login: wireConnectionPanel
    connect(pbxReader, &PBXReader::loggedIn, mainWindow, &MainWindow::onLoggedIn, Qt::QueuedConnection);
    // the softphone's account: wireVoip
    // the messaging window's connection states: wireMessagingWindow
    connect(pbxReader, &PBXReader::voipInfoAquired, preferences, &PreferencesWidget::onVoipInfoAquired,
            Qt::QueuedConnection);
    // messages stored and marked by the database object
    wireMessageStore(pbxConnect, pbxReader, sql);
    // the pop-up announces the live message (the messaging window and the main window: their own wiring)
    connect(pbxReader, &PBXReader::parsingSMSTextMessageFinished, messageBox, &MessageBoxSMS::setContentForMessageBox,
            Qt::QueuedConnection);
    // parsingSMSConferenceUserDataFinished: the messaging window confirms a held group message
    // (wireMessagingWindow)
    // Calls module of the reader: calls, call-backs and group calls -> ChatterlyVoIP, MainWindow
    connect(pbxReader, &PBXReader::requestCameraStreamForCall, this,
            &Nimbletalker::chooseDoorOrOtherCallerAndSendToVID, Qt::QueuedConnection);
    // Status module of the reader: video streams, see wireVideo
    connect(pbxReader, &PBXReader::parsingSMSGpsUserDataFinished, mapViewer, &MapViewer::onReceivedGPSData,
            Qt::QueuedConnection);

    // a store that stops taking writes is asked again later (wireSyncWithStore); the user is told
    // once, in the main window, until it takes writes again
    connect(sql, &ChatterlySql::storeCannotBeWritten, this, [this] { mainWindow->syncPanel()->showStoreNotSaving(true); },
            Qt::QueuedConnection);
    connect(sql, &ChatterlySql::storeWritesAgain, this, [this] { mainWindow->syncPanel()->showStoreNotSaving(false); },
            Qt::QueuedConnection);
}
