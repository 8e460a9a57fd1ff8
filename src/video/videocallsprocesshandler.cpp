#include "videocallsprocesshandler.h"

#include "appglobals.h"
#include "chatterlyvid.h"
#include "instancewrapforvlc.h"
#include "mainvidwindow.h"

#include <QSet>
#include <QTimer>

VideoCallsProcessHandler::VideoCallsProcessHandler(QObject *parent)
    : VidWindowOwner(true, parent)
{
}

VideoCallsProcessHandler::~VideoCallsProcessHandler()
{
    for (QTimer *timer : qAsConst(closeTimers))
        timer->stop();
}

void VideoCallsProcessHandler::openCammeraStreamCall(QStringList arguments)
{
    if (!AppGlobals::isCameraAvailable())
        return;
    // The answer names the extension it was asked for: its links belong to that door phone, not
    // to the one asked for last (a second door phone may ring before the first one's answer
    // comes), so that an area's door button opens the door whose picture it shows.
    const int named = arguments.indexOf(QStringLiteral("-forCalls")) + 1;
    const QString extNo = named > 0 && named < arguments.size() ? arguments.at(named).trimmed() : QString();
    cancelClose(extNo);
    ChatterlyVID *vid = ensureController();
    if (named > 0 && named < arguments.size())
        vid->setDoorIdExtNo(doorExtNos.contains(extNo) ? extNo : QString());

    QStringList links;
    for (const QString &arg : qAsConst(arguments)) {
        const QString link = arg.trimmed();
        if (link.startsWith(QLatin1String("rtsp:")) && !links.contains(link))
            links << link;
    }
    const bool open = vid->isVidWindowOpen();
    // a window the user closed shows no more of the calls it showed
    if (!open)
        callLinks.clear();
    const QStringList before = callLinks.value(extNo);
    if (!links.isEmpty())
        callLinks.insert(extNo, links);
    // what this extension showed before and no other call shows gives way to its new links
    QStringList replacing;
    for (const QString &url : before) {
        bool shared = false;
        for (auto it = callLinks.constBegin(); it != callLinks.constEnd() && !shared; ++it)
            shared = it.key() != extNo && it.value().contains(url);
        if (!shared)
            replacing << url;
    }
    // beside the other calls' pictures; when they do not fit, in place of them all
    if (links.isEmpty() || !open || !vid->showCallLinks(arguments, replacing))
        showLinks(arguments);
}

void VideoCallsProcessHandler::cameraAskedFor(const QString &idExtNo)
{
    // the same door phone calls again before its last call's pictures went: they stay
    cancelClose(idExtNo);
}

void VideoCallsProcessHandler::cancelClose(const QString &idExtNo)
{
    if (QTimer *timer = closeTimers.take(idExtNo)) {
        timer->stop();
        timer->deleteLater();
    }
}

void VideoCallsProcessHandler::closeCammeraStream(QString idExtNo)
{
    cancelClose(idExtNo);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(closeDelayMs);
    timer->setTimerType(Qt::CoarseTimer);
    connect(timer, &QTimer::timeout, this, [this, idExtNo] { onCloseTimerTimeout(idExtNo); });
    closeTimers.insert(idExtNo, timer);
    timer->start();
}

void VideoCallsProcessHandler::onCloseTimerTimeout(const QString &idExtNo)
{
    cancelClose(idExtNo);
    const QStringList ended = callLinks.take(idExtNo);
    if (!chatterlyVid)
        return;
    // the last call's pictures take the window with them
    if (callLinks.isEmpty()) {
        chatterlyVid->closeVidWindow();
        return;
    }
    QSet<QString> live;
    for (const QStringList &links : qAsConst(callLinks)) {
        for (const QString &url : links)
            live.insert(url);
    }
    // A call whose pictures did not fit beside the others took the window in their place: once it
    // ends, the calls that live show their pictures again.
    if (chatterlyVid->isVidWindowOpen()) {
        QSet<QString> shown;
        if (MainVidWindow *window = chatterlyVid->getWindow()) {
            for (int area = 1; area <= 4; ++area) {
                InstanceWrapForVLC *player = window->getInstance(area);
                if (player && player->isActive())
                    shown.insert(window->areaUrl(area));
            }
        }
        if (!(live - shown).isEmpty()) {
            showLiveCalls();
            return;
        }
    }
    QStringList gone;
    for (const QString &url : ended) {
        if (!live.contains(url))
            gone << url;
    }
    chatterlyVid->closeCallLinks(gone);
}

void VideoCallsProcessHandler::showLiveCalls()
{
    // in the order the extensions sort, so that the same calls come back in the same places;
    // the first takes the window, the others go beside it as long as they fit
    QStringList extNos = callLinks.keys();
    extNos.sort();
    bool first = true;
    for (const QString &extNo : qAsConst(extNos)) {
        chatterlyVid->setDoorIdExtNo(doorExtNos.contains(extNo) ? extNo : QString());
        const QStringList arguments = QStringList{QStringLiteral("-forCalls"), extNo} + callLinks.value(extNo);
        if (first)
            showLinks(arguments);
        else
            chatterlyVid->showCallLinks(arguments, QStringList());
        first = false;
    }
}

void VideoCallsProcessHandler::resetWindowPosReq()
{
    emit ensureController()->resetWindowPosReq();
}
