/*
 * Sorts an argument list into links and other arguments and passes both to VidInstance, which
 * drives the window. A start without links falls back on the stored ones, but first waits for the
 * secret store to supply their logins; the restored signal then runs the same start again. The
 * lists in storedArgs, links and otherArgs belong to one request and are cleared once it has been
 * handled, so that the next request does not inherit its streams.
 */
#include "chatterlyvid.h"

#include "cameracredentials.h"
#include "mainvidwindow.h"
#include "qmessageboxmultilang.h"
#include "screennumber.h"
#include "vidinstance.h"
#include "vidmode.h"
#include "widgetnotviewed.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSettings>

// The members are declared in this order because the window takes the three objects before it and
// VidInstance shares two of them. Only VidInstance has this object as parent; the destructor
// releases the others.
ChatterlyVID::ChatterlyVID(QObject *parent, bool forCalls)
    : QObject(parent)
    , notViewed(new WidgetNotViewed)
    , vidMode(new VidMode(forCalls))
    , screenNumber(new ScreenNumber)
    , window(new MainVidWindow(notViewed, vidMode, screenNumber))
    , vidInstance(new VidInstance(this, vidMode, screenNumber))
{
    vidInstance->setWindow(window);
    connect(window, &MainVidWindow::doDefaultStuffWithTheDoor, this, &ChatterlyVID::doDefaultStuffWithTheDoor);
    connect(this, &ChatterlyVID::resetWindowPosReq, window, &MainVidWindow::onResetWindowPosReq);
}

QVariantMap ChatterlyVID::storedLinks()
{
    // addresses of an older version that still hold credentials hand them over first
    CameraCredentials::instance()->moveStoredCredentials();
    QSettings settings;
    settings.beginGroup(window->settingsGroup());
    const QVariantMap stored = settings.value(QStringLiteral("listOfUrls")).toMap();
    QVariantMap addresses;
    // Logins are stripped here even while the move to the store is still pending, so callers see
    // bare addresses in either case. Two entries that differ only in their login become one.
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        addresses.insert(CameraCredentials::withoutCredentials(it.key()), it.value());
    return addresses;
}

bool ChatterlyVID::waitForCredentials()
{
    // the stored cameras' credentials are asked for once a run, when their links are first needed
    CameraCredentials *credentials = CameraCredentials::instance();
    // Addresses already known or asked for are skipped, so when the start comes back after the
    // answers this asks nothing new and the start goes on.
    credentials->restore(storedLinks().keys());
    if (!credentials->isRestoring())
        return false;
    // Several starts during one wait share a single connection; the one that follows uses the
    // latest storedArgs.
    if (!waitingForCredentials) {
        waitingForCredentials = true;
        // The lambda has to disconnect itself, yet the handle exists only after connect returns; a
        // heap copy lets it reach the handle later.
        auto *once = new QMetaObject::Connection;
        *once = connect(credentials, &CameraCredentials::restored, this, [this, once] {
            disconnect(*once);
            delete once;
            // Reset before the start, so that this start can wait again if it must.
            waitingForCredentials = false;
            startChatterlyVID();
        });
    }
    return true;
}

ChatterlyVID::~ChatterlyVID()
{
    window->close();
    // the window goes with its invisible owner
    delete notViewed;
    // Deleted after the window, which was given pointers to both.
    delete vidMode;
    delete screenNumber;
}

bool ChatterlyVID::isVidWindowOpen()
{
    if (!window)
        return windowOpen;
    const int state = window->getClosingState();
    // A window on its way out counts as closed, so new streams are not sent to it.
    windowOpen = state != MainVidWindow::Closed && state != MainVidWindow::Closing;
    return windowOpen;
}

void ChatterlyVID::setDoorIdExtNo(const QString &idExtNo)
{
    vidMode->setDoorIdExtNo(idExtNo);
}

void ChatterlyVID::clearStoredArgs()
{
    storedArgs.clear();
    links.clear();
    otherArgs.clear();
}

void ChatterlyVID::readForCallsArgs(const QStringList &list)
{
    // The argument can only switch to the call window; its absence leaves the mode as it was.
    for (const QString &arg : list) {
        if (arg.startsWith(QLatin1String("-forCalls")))
            vidMode->setMode(VidMode::CallWindow);
    }
}

void ChatterlyVID::loadSettings()
{
    QSettings settings;
    settings.beginGroup(window->settingsGroup());
    screenNumber->setIsFourScreensForced(settings.value(QStringLiteral("isFourScreensForced"), false).toBool());
    window->refreshLockIcon();
    settings.endGroup();
    QVariantMap stored;
    {
        const QVariantMap addresses = storedLinks();
        for (auto it = addresses.constBegin(); it != addresses.constEnd(); ++it)
            stored.insert(CameraCredentials::instance()->withCredentials(it.key()), it.value());
    }
    // Links already given take precedence. With four screens forced, one given link and three
    // different stored ones make four; without that setting the stored ones are left out.
    if (links.isEmpty()) {
        links = stored;
    } else if (screenNumber->getIsFourScreensForced() && links.size() < 4) {
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
            if (!it.key().isEmpty())
                links.insert(it.key(), it.value());
        }
    }
}

// Returns true when streams were handed on and also when the start is merely waiting for the
// secret store, so true does not prove that a picture is coming. False means the window was
// closed.
bool ChatterlyVID::startChatterlyVID(QStringList list)
{
    storedArgs = list;
    if (!storedArgs.isEmpty()) {
        VidInstance::sortArguments(storedArgs, vidMode->getDoorIdExtNo(), &links, &otherArgs);
        readForCallsArgs(otherArgs);
    }
    if (links.isEmpty()) {
        if (waitForCredentials())
            return true;
        loadSettings();
    }
    if (!links.isEmpty()) {
        vidInstance->handleArgsNotLinks(otherArgs);
        vidInstance->handleArgsLinks(links);
        clearStoredArgs();
        windowOpen = true;
        return true;
    }
    if (!vidMode->isCallWindow()) {
        QMessageBoxMultiLang::warning(window, tr("No active transmissions"),
                                      tr("No active transmisions. Closing the window."), QMessageBox::Ok,
                                      QMessageBox::NoButton);
    }
    // Events still queued get their turn before the count below decides whether to close.
    QCoreApplication::processEvents();
    // links that came while the box was up have opened the window meanwhile: it stays
    if (window->activePlayersCount() > 0)
        return isVidWindowOpen();
    window->close();
    windowOpen = false;
    return false;
}

// Entry for a start without a new list, also used after the wait for logins: storedArgs still
// holds the request, since it is cleared only once links have been handled.
void ChatterlyVID::startChatterlyVID()
{
    if (startChatterlyVID(storedArgs)) {
        window->show();
        window->raise();
        window->activateWindow();
    } else {
        window->close();
    }
}

void ChatterlyVID::handleArgs(QStringList args)
{
    // An empty list means the stored streams: they are loaded anew and go straight to the areas,
    // without the wait that startChatterlyVID has.
    if (!args.isEmpty()) {
        vidInstance->handleArgs(args);
    } else {
        loadSettings();
        vidInstance->handleArgsLinks(links);
    }
    clearStoredArgs();
}

void ChatterlyVID::handleArgs()
{
    vidInstance->handleArgs(QStringList());
    clearStoredArgs();
    window->show();
    window->raise();
    window->activateWindow();
}

bool ChatterlyVID::showCallLinks(const QStringList &args, const QStringList &replacing)
{
    // Sorted into local lists, so a refusal leaves the controller's own lists untouched; the other
    // arguments are applied only once the links have found their places.
    QVariantMap found;
    QStringList others;
    VidInstance::sortArguments(args, vidMode->getDoorIdExtNo(), &found, &others);
    if (!vidInstance->placeBesideOthers(found, replacing))
        return false;
    vidInstance->handleArgsNotLinks(others);
    clearStoredArgs();
    return true;
}

void ChatterlyVID::closeCallLinks(const QStringList &urls)
{
    if (!vidInstance->stopLinks(urls))
        closeVidWindow();
}

void ChatterlyVID::onDoorStateChanged(QSharedPointer<StatusItem> statItem)
{
    window->onDoorStateChanged(statItem);
}

void ChatterlyVID::closeVidWindow()
{
    if (!window)
        return;
    clearStoredArgs();
    // Pending events run before and after the closing, but user input is held back so that no
    // click lands in a window being closed.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window->hide();
    window->close();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ChatterlyVID::quitVidWindow(std::shared_ptr<int> clear)
{
    window->quitVidWindow(std::move(clear));
}
