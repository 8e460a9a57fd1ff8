// Wiring of the door cameras and the video of calls.

#include "nimbletalker.h"

#include "cameracredentials.h"
#include "chatterlyvidprocesshandler.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "videocallsprocesshandler.h"

void Nimbletalker::wireVideo()
{
    const auto q = Qt::QueuedConnection;
    // a camera link of a row, and the camera button's window of the last session
    connect(mainWindow, &MainWindow::sendRequestForVideoStreamLink, vidProcessHandler,
            &ChatterlyVidProcessHandler::setApropriateModeForIncomingLinks);
    connect(mainWindow, &MainWindow::startPreviousChatterlyVID, vidProcessHandler,
            &ChatterlyVidProcessHandler::startPreviousChatterlyVID);
    // the cameras the login allowed: the tray's camera-view entry
    connect(pbxReader, &PBXReader::cameraAvailableRead, mainWindow, &MainWindow::onCamreasAvailableSignal, q);
    // the extensions that send camera video, learnt from presence
    connect(mainWindow, &MainWindow::sendingIdExtNoPairWithVideoTransmisionAvailable, pbxReader,
            &PBXReader::addIdExtNoToVectorOfCameras, q);
    connect(vidProcessHandler, &ChatterlyVidProcessHandler::sendRequestForVideoStreamLink, pbxConnect,
            &PBXConnect::requestLinkForVideoStream, q);
    connect(pbxReader, &PBXReader::openCammeraStream, vidProcessHandler,
            &ChatterlyVidProcessHandler::startTransmissionInChatterlyVID, q);
    connect(pbxReader, &PBXReader::statusChanged, vidProcessHandler, &ChatterlyVidProcessHandler::readStatusItem, q);
    connect(pbxReader, &PBXReader::statusChanged, videoCallsHandler, &VideoCallsProcessHandler::readStatusItem, q);
    connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, vidProcessHandler,
            &ChatterlyVidProcessHandler::onResetWindowPosReq);
    connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, videoCallsHandler,
            &VideoCallsProcessHandler::resetWindowPosReq);
    connect(preferences, &PreferencesWidget::chatterlyVIDRequested, vidProcessHandler,
            &ChatterlyVidProcessHandler::startTransmissionInChatterlyVID);
    connect(preferences, &PreferencesWidget::previousChatterlyVIDRequested, vidProcessHandler,
            &ChatterlyVidProcessHandler::startPreviousChatterlyVID);
    connect(videoCallsHandler, &VideoCallsProcessHandler::sendRequestForVideoStreamLink, pbxConnect,
            &PBXConnect::requestLinkForVideoStreamToCalls, q);
    connect(pbxReader, &PBXReader::openCammeraStreamCall, videoCallsHandler,
            &VideoCallsProcessHandler::openCammeraStreamCall, q);
    connect(pbxReader, &PBXReader::closeCammeraStream, videoCallsHandler, &VideoCallsProcessHandler::closeCammeraStream,
            q);
    connect(vidProcessHandler, &ChatterlyVidProcessHandler::doDefaultStuffWithTheDoor, pbxConnect,
            &PBXConnect::sendDoorDefaultActionREQ, q);
    connect(videoCallsHandler, &VideoCallsProcessHandler::doDefaultStuffWithTheDoor, pbxConnect,
            &PBXConnect::sendDoorDefaultActionREQ, q);
    // camera passwords that an older version left in the settings file go to the secret store
    // now, not only when the door window is first opened
    CameraCredentials::instance()->moveStoredCredentials();
}

void Nimbletalker::chooseDoorOrOtherCallerAndSendToVID(const QString &idExtNo)
{
    const bool isDoor = mainWindow->isDoorNumber(idExtNo);
    qDebug() << "Nimbletalker::chooseDoorOrOtherCallerAndSendToVID" << idExtNo << "door:" << isDoor;
    videoCallsHandler->setApropriateModeForIncomingLinks(idExtNo, isDoor);
}
