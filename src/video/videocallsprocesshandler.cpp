#include "videocallsprocesshandler.h"

#include "appglobals.h"
#include "chatterlyvid.h"
#include "statusitem.h"

#include <QTimer>

VideoCallsProcessHandler::VideoCallsProcessHandler(QObject *parent)
    : QObject(parent)
    , closeTimer(new QTimer(this))
{
    closeTimer->setInterval(closeDelayMs);
    closeTimer->setTimerType(Qt::CoarseTimer);
    connect(closeTimer, &QTimer::timeout, this, &VideoCallsProcessHandler::onCloseTimerTimeout);
}

VideoCallsProcessHandler::~VideoCallsProcessHandler()
{
    closeTimer->stop();
}

void VideoCallsProcessHandler::createChatterlyVID()
{
    chatterlyVid = new ChatterlyVID(this, true);
    connect(chatterlyVid, &ChatterlyVID::doDefaultStuffWithTheDoor, this,
            &VideoCallsProcessHandler::doDefaultStuffWithTheDoor);
    connect(this, &VideoCallsProcessHandler::doorStateChanged, chatterlyVid, &ChatterlyVID::onDoorStateChanged);
}

void VideoCallsProcessHandler::openCammeraStreamCall(QStringList arguments)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    closeTimer->stop();
    if (!chatterlyVid) {
        createChatterlyVID();
        chatterlyVid->startChatterlyVID(arguments);
    } else if (chatterlyVid->isVidWindowOpen()) {
        chatterlyVid->handleArgs(arguments);
    } else {
        chatterlyVid->startChatterlyVID(arguments);
    }
}

void VideoCallsProcessHandler::closeCammeraStream()
{
    closeTimer->stop();
    closeTimer->start();
}

void VideoCallsProcessHandler::onCloseTimerTimeout()
{
    closeTimer->stop();
    if (chatterlyVid)
        chatterlyVid->closeVidWindow();
}

void VideoCallsProcessHandler::setApropriateModeForIncomingLinks(QString idExtNo, bool isForDoors)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    if (!chatterlyVid)
        createChatterlyVID();
    chatterlyVid->setDoorIdExtNo(isForDoors ? idExtNo : QString());
    emit sendRequestForVideoStreamLink(idExtNo);
}

void VideoCallsProcessHandler::readStatusItem(QSharedPointer<StatusItem> statItem)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    if (chatterlyVid && statItem && statItem->isDoorStateSet())
        emit doorStateChanged(statItem);
}

void VideoCallsProcessHandler::resetWindowPosReq()
{
    if (!chatterlyVid)
        createChatterlyVID();
    emit chatterlyVid->resetWindowPosReq();
}
