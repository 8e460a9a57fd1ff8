/*
 * Decides whether a request goes to a window already open or to a controller made on demand by
 * ensureController. The destructor closes the window if a controller was ever made.
 */
#include "chatterlyvidprocesshandler.h"

#include "appglobals.h"
#include "chatterlyvid.h"
#include "mainvidwindow.h"

#include <QDebug>

ChatterlyVidProcessHandler::ChatterlyVidProcessHandler(QObject *parent)
    : VidWindowOwner(false, parent)
{
}

ChatterlyVidProcessHandler::~ChatterlyVidProcessHandler()
{
    if (chatterlyVid)
        chatterlyVid->closeVidWindow();
}

void ChatterlyVidProcessHandler::controllerMade(ChatterlyVID *vid)
{
    connect(this, &ChatterlyVidProcessHandler::resetWindowPosReq, vid, &ChatterlyVID::resetWindowPosReq);
}

void ChatterlyVidProcessHandler::startPreviousChatterlyVID()
{
    if (!AppGlobals::isCameraAvailable())
        return;
    if (chatterlyVid && chatterlyVid->isVidWindowOpen()) {
        chatterlyVid->handleArgs();
        return;
    }
    ensureController()->startChatterlyVID();
}

void ChatterlyVidProcessHandler::startTransmissionInChatterlyVID(QStringList args)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    showLinks(args);
}

void ChatterlyVidProcessHandler::quitChatterlyVID(std::shared_ptr<int> clear)
{
    // Without a controller nobody else would set the caller's value, so it is zeroed here.
    if (chatterlyVid)
        chatterlyVid->quitVidWindow(std::move(clear));
    else if (clear)
        *clear = 0;
}

void ChatterlyVidProcessHandler::onResetWindowPosReq()
{
    // The controller must exist before the signal goes out: controllerMade makes the connection,
    // and an earlier signal would reach no one.
    ensureController();
    emit resetWindowPosReq();
}
