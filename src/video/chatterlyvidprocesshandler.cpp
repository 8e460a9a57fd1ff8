#include "chatterlyvidprocesshandler.h"

#include "appglobals.h"
#include "chatterlyvid.h"
#include "mainvidwindow.h"
#include "statusitem.h"

#include <QDebug>

ChatterlyVidProcessHandler::ChatterlyVidProcessHandler(QObject *parent)
    : QObject(parent)
{
}

ChatterlyVidProcessHandler::~ChatterlyVidProcessHandler()
{
    if (chatterlyVid)
        chatterlyVid->closeVidWindow();
}

void ChatterlyVidProcessHandler::createChatterlyVID()
{
    chatterlyVid = new ChatterlyVID(this, false);
    connect(chatterlyVid, &ChatterlyVID::doDefaultStuffWithTheDoor, this,
            &ChatterlyVidProcessHandler::doDefaultStuffWithTheDoor);
    connect(this, &ChatterlyVidProcessHandler::doorStateChanged, chatterlyVid, &ChatterlyVID::onDoorStateChanged);
    connect(this, &ChatterlyVidProcessHandler::resetWindowPosReq, chatterlyVid, &ChatterlyVID::resetWindowPosReq);
}

void ChatterlyVidProcessHandler::startPreviousChatterlyVID()
{
    if (!AppGlobals::isCameraAvailable())
        return;
    if (chatterlyVid && chatterlyVid->isVidWindowOpen()) {
        chatterlyVid->handleArgs();
        return;
    }
    if (!chatterlyVid)
        createChatterlyVID();
    chatterlyVid->startChatterlyVID();
}

void ChatterlyVidProcessHandler::startTransmissionInChatterlyVID(QStringList args)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    if (!chatterlyVid) {
        createChatterlyVID();
        chatterlyVid->startChatterlyVID(args);
    } else if (chatterlyVid->isVidWindowOpen()) {
        chatterlyVid->handleArgs(args);
    } else {
        chatterlyVid->startChatterlyVID(args);
    }
}

void ChatterlyVidProcessHandler::setApropriateModeForIncomingLinks(QString idExtNo, bool isForDoors)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    if (!chatterlyVid)
        createChatterlyVID();
    chatterlyVid->setDoorIdExtNo(isForDoors ? idExtNo : QString());
    emit sendRequestForVideoStreamLink(idExtNo);
}

void ChatterlyVidProcessHandler::readStatusItem(QSharedPointer<StatusItem> statItem)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    if (chatterlyVid && statItem && statItem->isDoorStateSet())
        emit doorStateChanged(statItem);
}

void ChatterlyVidProcessHandler::quitChatterlyVID(std::shared_ptr<int> clear)
{
    if (chatterlyVid)
        chatterlyVid->quitVidWindow(std::move(clear));
    else if (clear)
        *clear = 0;
}

void ChatterlyVidProcessHandler::onResetWindowPosReq()
{
    if (!chatterlyVid)
        createChatterlyVID();
    emit resetWindowPosReq();
}
