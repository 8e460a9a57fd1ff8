#include "videocallsprocesshandler.h"

#include "appglobals.h"
#include "chatterlyvid.h"

#include <QTimer>

VideoCallsProcessHandler::VideoCallsProcessHandler(QObject *parent)
    : VidWindowOwner(true, parent)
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

void VideoCallsProcessHandler::openCammeraStreamCall(QStringList arguments)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    closeTimer->stop();
    showLinks(arguments);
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

void VideoCallsProcessHandler::resetWindowPosReq()
{
    emit ensureController()->resetWindowPosReq();
}
