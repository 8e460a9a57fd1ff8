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
    // The answer names the extension it was asked for: its links belong to that door phone, not
    // to the one asked for last (a second door phone may ring before the first one's answer
    // comes), so that an area's door button opens the door whose picture it shows.
    const int named = arguments.indexOf(QStringLiteral("-forCalls")) + 1;
    if (named > 0 && named < arguments.size()) {
        const QString extNo = arguments.at(named).trimmed();
        ensureController()->setDoorIdExtNo(doorExtNos.contains(extNo) ? extNo : QString());
    }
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
