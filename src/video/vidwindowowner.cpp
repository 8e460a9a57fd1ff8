/*
 * Makes the window controller on first need and links it with the outside: links and camera
 * requests go through ensureController, which creates it, while door states are dropped as long as
 * none exists.
 */
#include "vidwindowowner.h"

#include "appglobals.h"
#include "chatterlyvid.h"
#include "statusitem.h"

VidWindowOwner::VidWindowOwner(bool forCalls, QObject *parent)
    : QObject(parent)
    , m_forCalls(forCalls)
{
}

ChatterlyVID *VidWindowOwner::ensureController()
{
    if (chatterlyVid)
        return chatterlyVid;
    chatterlyVid = new ChatterlyVID(this, m_forCalls);
    connect(chatterlyVid, &ChatterlyVID::doDefaultStuffWithTheDoor, this, &VidWindowOwner::doDefaultStuffWithTheDoor);
    connect(this, &VidWindowOwner::doorStateChanged, chatterlyVid, &ChatterlyVID::onDoorStateChanged);
    // The member is set by now, so an override that calls ensureController gets this controller
    // and does not make a second one.
    controllerMade(chatterlyVid);
    return chatterlyVid;
}

void VidWindowOwner::showLinks(const QStringList &links)
{
    if (!chatterlyVid) {
        ensureController()->startChatterlyVID(links);
    } else if (chatterlyVid->isVidWindowOpen()) {
        chatterlyVid->handleArgs(links);
    } else {
        chatterlyVid->startChatterlyVID(links);
    }
}

void VidWindowOwner::setApropriateModeForIncomingLinks(QString idExtNo, bool isForDoors)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    // Label and door set are updated before the request is sent, so that an answer finds them in
    // place, even one given during the emit.
    ensureController()->setDoorIdExtNo(isForDoors ? idExtNo : QString());
    if (isForDoors)
        doorExtNos.insert(idExtNo);
    else
        doorExtNos.remove(idExtNo);
    cameraAskedFor(idExtNo);
    emit sendRequestForVideoStreamLink(idExtNo);
}

void VidWindowOwner::readStatusItem(QSharedPointer<StatusItem> statItem)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    if (chatterlyVid && statItem && statItem->isDoorStateSet())
        emit doorStateChanged(statItem);
}
