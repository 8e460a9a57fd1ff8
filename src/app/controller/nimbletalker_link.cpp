// Wiring of the link to the PBX: what its state and its errors change in the other components.

#include "nimbletalker.h"

#include "chatterlysql.h"
#include "chatterlywindow.h"
#include "filetransfermanager.h"
#include "loggerxml.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "preferenceswiring.h"

void Nimbletalker::wireLink()
{
    connect(pbxConnect, &PBXConnect::wdOKTimerTimeout, this, &Nimbletalker::wdOKTimerTimedOut,
            Qt::QueuedConnection);
    // in the link's thread: waits until the log holds the line (LoggerXML::take)
    connect(pbxConnect, &PBXConnect::writeToLogger, m_xmlLogger, &LoggerXML::take, Qt::DirectConnection);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, this, &Nimbletalker::disconnectedWithPBX,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, mainWindow, &MainWindow::disconnectedWithPBX,
            Qt::QueuedConnection);
    // the file transfers: wireFileTransfersWithLink
    // the connection page's state panel follows the link and the login
    wireConnectionPanel(preferences, pbxConnect, pbxReader);
    // ChatterlyWindow, MainWindow: the link's connection states
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, this, &Nimbletalker::cleanModulesAfterDisconnect,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::errorWhileConnectingToSocket, this,
            &Nimbletalker::cleanModulesAfterDisconnect, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::wdOKTimerTimeout, this, &Nimbletalker::cleanModulesAfterDisconnect,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::cleared, this, &Nimbletalker::clearOldDBReaction, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::restarted, this, &Nimbletalker::componentRestarted, Qt::QueuedConnection);
    // the database object's part of the handshake reaches the controller the same way
    connect(sql, &ChatterlySql::cleared, this, &Nimbletalker::clearOldDBReaction, Qt::QueuedConnection);
    connect(sql, &ChatterlySql::restarted, this, &Nimbletalker::componentRestarted, Qt::QueuedConnection);
}
