/*
 * Runs one VLC player for one video area and keeps its stream alive. Each opening goes through
 * beginTransmission, which arms a watchdog; playing disarms it, while an end, an error or the
 * time-out leads to a notice and, after the restart delay, to another opening. A refused login
 * breaks that circle until the user retries or a new address arrives, and in the call window a
 * failed stream is given up at once. The flags loginRefused, showingPicture and streamLost carry
 * what happened from one attempt to the next and choose the notice.
 */
#include "instancewrapforvlc.h"

#include "appglobals.h"
#include "baseforvlcwidget.h"
#include "mainvidwindow.h"
#include "qmessageboxmultilang.h"
#include "vidmode.h"
#include "vlcinstance.h"
#include "vlcmedia.h"
#include "vlcmediaplayer.h"
#include "vlcwidgetvideo.h"

#include <QDebug>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

#include <utility>

// Sound is off, RTSP runs over TCP and the user's own VLC configuration is ignored, so it cannot
// alter these choices. The network cache of 900 ms rides out short gaps at the price of a picture
// almost a second late.
QStringList InstanceWrapForVLC::playerOptions()
{
    return {QStringLiteral("--intf=dummy"),
            QStringLiteral("--no-media-library"),
            QStringLiteral("--no-stats"),
            QStringLiteral("--no-osd"),
            QStringLiteral("--no-loop"),
            QStringLiteral("--no-audio"),
            QStringLiteral("--rtsp-tcp"),
            QStringLiteral("--ignore-config"),
            QStringLiteral("--no-video-title-show"),
            QStringLiteral("--drop-late-frames"),
            QStringLiteral("--no-sout-audio"),
            QStringLiteral("--sout-udp-caching=20"),
            QStringLiteral("--sout-rtp-proto={dccp,sctp,tcp,udp,udplite}"),
            QStringLiteral("--verbose=2"),
            QStringLiteral("--network-caching=900"),
            AppGlobals::vlcArgs()};
}

// The overlay is null when the video widget's parent is of another type; notices are then dropped
// and the door and retry connections are not made.
InstanceWrapForVLC::InstanceWrapForVLC(QObject *parent, MainVidWindow *window, VlcWidgetVideo *videoWidget)
    : QObject(parent)
    , window(window)
    , videoWidget(videoWidget)
    , overlay(qobject_cast<BaseForVlcWidget *>(videoWidget->parentWidget()))
{
    enterShortcut = new QShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), videoWidget);
    enterShortcut->setContext(Qt::WindowShortcut);
    // The area's overlay binds the same key while its door button shows: two bindings of one key
    // in one window cancel each other out, so this one stays off and the overlay's serves.
    enterShortcut->setEnabled(false);
    openWatchdog = new QTimer(this);
    restartTimer = new QTimer(this);
    const QStringList args = playerOptions();
    vlcInstance = new VlcInstance(args, this);
    QStringList shown;
    for (const QString &arg : args)
        shown << Vlc::loggable(arg);
    qDebug() << "VLCinstance args:" << shown;
    player = new VlcMediaPlayer(vlcInstance);
    player->setVideoWidget(videoWidget);

    openWatchdog->setInterval(firstWatchdogMs);
    openWatchdog->setTimerType(Qt::CoarseTimer);
    restartTimer->setInterval(restartDelayMs);
    restartTimer->setTimerType(Qt::CoarseTimer);

    // An end triggers both slots: one schedules the reopening, the other chooses the notice.
    connect(player, &VlcMediaPlayer::end, this, &InstanceWrapForVLC::startRestartTimer);
    connect(player, &VlcMediaPlayer::end, this, &InstanceWrapForVLC::setPlayerEnded);
    connect(restartTimer, &QTimer::timeout, this, &InstanceWrapForVLC::restartTransmisionInWidget);
    connect(player, &VlcMediaPlayer::error, this, &InstanceWrapForVLC::setPlayerError);
    connect(player, &VlcMediaPlayer::opening, this, &InstanceWrapForVLC::setPlayerOpening);
    connect(player, &VlcMediaPlayer::playing, this, &InstanceWrapForVLC::setPlayerActive);
    connect(player, &VlcMediaPlayer::playing, window, &MainVidWindow::moveMainWindowToLastPosDontStealFocus);
    if (overlay) {
        connect(enterShortcut, &QShortcut::activated, overlay, &BaseForVlcWidget::doorButtonPressed);
        connect(overlay, &BaseForVlcWidget::retryRequested, this, &InstanceWrapForVLC::retryAfterRefusal);
    }
    // A camera that never answers may give no error signal, so the time-out takes the same path as
    // an error.
    connect(openWatchdog, &QTimer::timeout, this, &InstanceWrapForVLC::setPlayerError);
}

InstanceWrapForVLC::~InstanceWrapForVLC()
{
    // the timers go with this object
    stopTimers();
    // The player goes before the media it plays, and both before the instance they were made from;
    // deleting the instance here keeps it from waiting for its parent's cleanup.
    delete player;
    delete media;
    delete vlcInstance;
}

void InstanceWrapForVLC::dropMedia()
{
    delete media;
    media = nullptr;
}

void InstanceWrapForVLC::setRestartDelay(int ms)
{
    // If a restart is already pending, its wait begins again with the new length.
    restartTimer->setInterval(ms);
}

void InstanceWrapForVLC::showNotice(const QString &text, bool offerRetry, int hideAfterMs)
{
    if (overlay)
        overlay->showNotice(text, offerRetry, hideAfterMs);
}

void InstanceWrapForVLC::hideNotice()
{
    if (overlay)
        overlay->hideNotice();
}

void InstanceWrapForVLC::openUrl(QString url)
{
    if (url.isEmpty())
        return;
    // a new opening (also the same camera with a new password) starts with a clean slate
    loginRefused = false;
    showingPicture = false;
    streamLost = false;
    hideNotice();
    beginTransmission(url, true);
}

void InstanceWrapForVLC::retryAfterRefusal()
{
    // The first press clears the flag, so a second one does nothing until the camera refuses
    // again.
    if (!loginRefused || url.isEmpty())
        return;
    qDebug() << "InstanceWrapForVLC::retryAfterRefusal : the user tries the camera's login again, host"
             << QUrl(url).host();
    loginRefused = false;
    hideNotice();
    beginTransmission(url, false);
}

void InstanceWrapForVLC::beginTransmission(const QString &newUrl, bool showWindow)
{
    if (newUrl.isEmpty())
        return;
    url = newUrl;
    // The old stream must stop before its media is deleted, as the player is still using it.
    player->stop();
    dropMedia();
    openWatchdog->stop();
    // Passing a time also replaces the interval set in the constructor; the count begins anew with
    // each attempt.
    openWatchdog->start(openTimeoutMs);
    media = new VlcMedia(url, vlcInstance);
    active = true;
    player->open(media);
    if (showWindow) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void InstanceWrapForVLC::closeTransmission()
{
    player->stop();
    dropMedia();
    // Cleared before setPlayerInactive, which may open a message box and close the window.
    loginRefused = false;
    showingPicture = false;
    streamLost = false;
    hideNotice();
    setPlayerInactive();
}

void InstanceWrapForVLC::startRestartTimer()
{
    // A further end during the wait starts the delay over, so only one reopening follows.
    restartTimer->stop();
    restartTimer->start();
}

void InstanceWrapForVLC::restartTransmisionInWidget()
{
    restartTimer->stop();
    // Both conditions are checked when the delay is over, not when it began: the login may have
    // been refused or the stream may have recovered meanwhile.
    if (loginRefused)
        return;
    const Vlc::State state = player->state();
    if (state == Vlc::Playing || state == Vlc::Opening)
        return;
    beginTransmission(url, false);
}

void InstanceWrapForVLC::setPlayerActive()
{
    // Ends the watchdog as well as a pending restart, either of which would interrupt the running
    // picture.
    stopTimers();
    active = true;
    loginRefused = false;
    // Only a stream that was lost is announced as back; a first picture just removes the notice.
    // The flag is therefore read before it is reset.
    if (streamLost)
        showNotice(tr("Camera stream is back"), false, backNoticeMs);
    else
        hideNotice();
    streamLost = false;
    showingPicture = true;
}

void InstanceWrapForVLC::setPlayerEnded()
{
    // An end before any picture is no loss, so the notice already shown stays.
    if (showingPicture) {
        streamLost = true;
        showNotice(tr("Camera stream lost, trying again"));
    }
    showingPicture = false;
}

void InstanceWrapForVLC::setPlayerOpening()
{
    active = true;
}

void InstanceWrapForVLC::setPlayerError()
{
    // the watchdog's time-out carries no status: the camera did not answer
    const int status = player->state() == Vlc::Error ? player->rtspStatus() : 0;
    qDebug() << "InstanceWrapForVLC::setPlayerError : player state" << player->state() << "RTSP status" << status
             << "url" << Vlc::loggable(url);
    stopTimers();
    player->stop();
    // A call is not worth repeated attempts: the area is released without a notice, and the window
    // may close with it.
    if (window->getVidMode() == VidMode::CallWindow) {
        player->stop();
        dropMedia();
        setPlayerInactive();
        return;
    }
    // Takes the old value and clears it in one step. After a loss the first error says "lost"; a
    // failed reopening then finds false and says "not reachable", while streamLost stays true, so
    // a later success still reports the stream as back.
    const bool wasShowing = std::exchange(showingPicture, false);
    if (status == unauthorizedStatus) {
        // Another wrong login every few seconds could lock the camera's account: ask again only
        // when the user says so or the area gets a new address (a new password).
        loginRefused = true;
        streamLost = false;
        qWarning() << "InstanceWrapForVLC::setPlayerError : the camera refused the user name or password, host"
                   << QUrl(url).host() << "; not asked again until the user retries";
        showNotice(tr("The camera refused the user name or password"), true);
        // Leaving here skips startRestartTimer, and the timers were stopped above, so nothing
        // reopens by itself.
        return;
    }
    if (wasShowing) {
        streamLost = true;
        showNotice(tr("Camera stream lost, trying again"));
    } else {
        showNotice(tr("Camera not reachable, trying again"));
    }
    qDebug() << "InstanceWrapForVLC::setPlayerError : reopening in" << restartTimer->interval() << "ms, host"
             << QUrl(url).host();
    startRestartTimer();
}

void InstanceWrapForVLC::setPlayerInactive()
{
    stopTimers();
    active = false;
    // Emitted before the checks below, so listeners hear of the stop even when the window is
    // already closing.
    emit playerStoped();
    const int closing = window->getClosingState();
    if (closing == MainVidWindow::Closed || closing == MainVidWindow::Closing)
        return;
    // Other areas still playing keep the window open; the message is for the last one to stop.
    if (window->activePlayersCount() > 0)
        return;
    QMessageBoxMultiLang::warning(window, tr("No active transmissions"),
                                  tr("No active transmisions. Window will be closed."), QMessageBox::Ok,
                                  QMessageBox::NoButton);
    // while the box was up a camera may have been asked for or a door phone rung: its picture stays
    if (window->activePlayersCount() > 0)
        return;
    window->close();
}

void InstanceWrapForVLC::stopTimers()
{
    openWatchdog->stop();
    restartTimer->stop();
}
