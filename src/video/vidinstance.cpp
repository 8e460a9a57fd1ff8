/*
 * Places stream links into the four areas of a video window. A list of arguments is split into
 * links and the rest; the links sit in a map keyed by address, so they are placed in address order
 * and a repeated address counts once. handleArgsLinks fills from area 1 on or, with four areas
 * locked, only the free ones, while placeBesideOthers and stopLinks touch part of the window and
 * tell by their result whether they acted. Links are placed only once setWindow has given a
 * window.
 */
#include "vidinstance.h"

#include "instancewrapforvlc.h"
#include "mainvidwindow.h"
#include "qmessageboxmultilang.h"
#include "screennumber.h"
#include "vidmode.h"
#include "vlc.h"

#include <QDebug>
#include <QHash>

VidInstance::VidInstance(QObject *parent, VidMode *vidMode, ScreenNumber *screenNumber)
    : QObject(parent)
    , screenNumber(screenNumber)
    , vidMode(vidMode)
{
}

void VidInstance::sortArguments(const QStringList &args, const QString &idExtNo, QVariantMap *links,
                                QStringList *others)
{
    for (const QString &arg : args) {
        const QString trimmed = arg.trimmed();
        if (trimmed.startsWith(QLatin1String("rtsp:")))
            links->insert(trimmed, idExtNo);
        else
            others->append(trimmed);
    }
}

QList<int> VidInstance::freeAreas() const
{
    QList<int> free;
    for (int area = 1; area <= 4; ++area) {
        // Without a window the player counts as missing, so all four areas come out as free.
        InstanceWrapForVLC *player = window ? window->getInstance(area) : nullptr;
        if (!player || !player->isActive())
            free << area;
    }
    return free;
}

void VidInstance::handleArgs(QStringList args)
{
    if (args.isEmpty())
        return;
    QVariantMap links;
    QStringList others;
    // The links are labelled with the door extension as it stands now, so it has to be set before
    // the arguments are handed over.
    sortArguments(args, vidMode->getDoorIdExtNo(), &links, &others);
    handleArgsNotLinks(others);
    handleArgsLinks(links);
}

void VidInstance::handleArgsNotLinks(QStringList argsNotLinks)
{
    for (const QString &arg : argsNotLinks)
        qDebug() << "VidInstance::handleArgsNotLinks :" << Vlc::loggable(arg);
}

void VidInstance::handleArgsLinks(QVariantMap mapOfArgsLinks)
{
    if (!window)
        return;
    // A list without links only brings the window to the front; layout and areas stay as they are.
    if (mapOfArgsLinks.isEmpty()) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    const bool forced = screenNumber->getIsFourScreensForced();
    if (!forced) {
        // More links than areas fill all four, the last ones in address order again from area 1:
        // a layout kept at one or two areas would hide areas that go on playing.
        screenNumber->checkHowManyScreensYouNeed(qMin(mapOfArgsLinks.size(), 4));
        window->stopUnnesessaryWidgets(mapOfArgsLinks.size());
        window->moveMainWindowToLastPos(false);
        // Five links go to areas 1, 2, 3, 4 and then 1 again, because openUrlInWindow wraps after
        // 4.
        nextArea = 1;
    } else if (screenNumber->getScreenNumber() != 4) {
        screenNumber->checkHowManyScreensYouNeed(4);
        window->moveMainWindowToLastPos(false);
    }
    // Read once before the loop: each link takes its area off this list, so two links of one call
    // cannot get the same area, whether or not the first one's player is active yet.
    QList<int> free = freeAreas();
    for (auto it = mapOfArgsLinks.constBegin(); it != mapOfArgsLinks.constEnd(); ++it) {
        if (!forced) {
            openUrlInWindow(it.key(), it.value().toString());
        } else if (!free.isEmpty()) {
            nextArea = free.takeFirst();
            openUrlInWindow(it.key(), it.value().toString());
        } else {
            QMessageBoxMultiLang::warning(window, tr("All fields active"),
                                          tr("All fields with transmissions are active. Close one or more to add new."),
                                          QMessageBox::Ok, QMessageBox::NoButton);
        }
    }
}

bool VidInstance::placeBesideOthers(const QVariantMap &links, const QStringList &replacing)
{
    if (!window || links.isEmpty() || screenNumber->getIsFourScreensForced())
        return false;
    QList<int> own;
    QList<int> free;
    QHash<QString, int> playing;
    int others = 0;
    for (int area = 1; area <= 4; ++area) {
        InstanceWrapForVLC *player = window->getInstance(area);
        const QString url = window->areaUrl(area);
        // The order of the tests matters: an address that is both wanted and to be replaced counts
        // as playing and stays. A second area with the same wanted address falls through to the
        // tests below.
        if (!player || !player->isActive())
            free << area;
        else if (links.contains(url) && !playing.contains(url))
            playing.insert(url, area);
        else if (replacing.contains(url))
            own << area;
        else
            ++others;
    }
    // Links that play already are part of links.size() and not of others. Two other streams and
    // two links give 4 and fit; three and two give 5, refused before anything has changed.
    const int total = others + links.size();
    if (total > 4)
        return false;
    screenNumber->checkHowManyScreensYouNeed(total);
    window->moveMainWindowToLastPos(false);
    QList<int> places = own + free;
    for (auto it = links.constBegin(); it != links.constEnd(); ++it) {
        const QString label = it.value().toString();
        // Areas count from 1, so the 0 that value() gives for a missing key means the link does
        // not play yet. places cannot run out, since total is at most 4.
        const int area = playing.value(it.key());
        if (area == 0)
            window->openInArea(places.takeFirst(), it.key(), label);
        else if (window->areaIdExtNo(area) != label)
            window->openInArea(area, it.key(), label);
    }
    // what the replaced links played and no new link took
    for (int area : qAsConst(places)) {
        if (own.contains(area))
            window->stopWidget(area);
    }
    return true;
}

bool VidInstance::stopLinks(const QStringList &urls)
{
    if (!window)
        return false;
    QList<int> stop;
    int remaining = 0;
    for (int area = 1; area <= 4; ++area) {
        InstanceWrapForVLC *player = window->getInstance(area);
        if (!player || !player->isActive())
            continue;
        if (urls.contains(window->areaUrl(area)))
            stop << area;
        else
            ++remaining;
    }
    if (remaining == 0)
        return false;
    for (int area : qAsConst(stop))
        window->stopWidget(area);
    return true;
}

int VidInstance::openUrlInWindow(QString url, QString idExtNo)
{
    if (url.isEmpty() || !window)
        return nextArea - 1;
    // After area 4 nextArea stands at 5, and the next link goes to area 1.
    if (nextArea < 1 || nextArea > 4)
        nextArea = 1;
    window->openInArea(nextArea, url, idExtNo);
    const int used = nextArea;
    ++nextArea;
    return used;
}
