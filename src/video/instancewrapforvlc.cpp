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

InstanceWrapForVLC::InstanceWrapForVLC(QObject *parent, MainVidWindow *window, VlcWidgetVideo *videoWidget)
    : QObject(parent)
    , window(window)
    , videoWidget(videoWidget)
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

    connect(player, &VlcMediaPlayer::end, this, &InstanceWrapForVLC::startRestartTimer);
    connect(restartTimer, &QTimer::timeout, this, &InstanceWrapForVLC::restartTransmisionInWidget);
    connect(player, &VlcMediaPlayer::error, this, &InstanceWrapForVLC::setPlayerError);
    connect(player, &VlcMediaPlayer::opening, this, &InstanceWrapForVLC::setPlayerOpening);
    connect(player, &VlcMediaPlayer::playing, this, &InstanceWrapForVLC::setPlayerActive);
    connect(player, &VlcMediaPlayer::playing, window, &MainVidWindow::moveMainWindowToLastPosDontStealFocus);
    if (auto *overlay = qobject_cast<BaseForVlcWidget *>(videoWidget->parentWidget()))
        connect(enterShortcut, &QShortcut::activated, overlay, &BaseForVlcWidget::doorButtonPressed);
    connect(openWatchdog, &QTimer::timeout, this, &InstanceWrapForVLC::setPlayerError);
}

InstanceWrapForVLC::~InstanceWrapForVLC()
{
    // the timers go with this object
    stopTimers();
    delete player;
    delete media;
    delete vlcInstance;
}

void InstanceWrapForVLC::dropMedia()
{
    delete media;
    media = nullptr;
}

void InstanceWrapForVLC::openUrl(QString url)
{
    beginTransmission(url, true);
}

void InstanceWrapForVLC::beginTransmission(const QString &newUrl, bool showWindow)
{
    if (newUrl.isEmpty())
        return;
    url = newUrl;
    player->stop();
    dropMedia();
    openWatchdog->stop();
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
    setPlayerInactive();
}

void InstanceWrapForVLC::startRestartTimer()
{
    restartTimer->stop();
    restartTimer->start();
}

void InstanceWrapForVLC::restartTransmisionInWidget()
{
    restartTimer->stop();
    const Vlc::State state = player->state();
    if (state == Vlc::Playing || state == Vlc::Opening)
        return;
    beginTransmission(url, false);
}

void InstanceWrapForVLC::setPlayerActive()
{
    stopTimers();
    active = true;
}

void InstanceWrapForVLC::setPlayerOpening()
{
    active = true;
}

void InstanceWrapForVLC::setPlayerError()
{
    qDebug() << "InstanceWrapForVLC::setPlayerError : player state" << player->state() << "url"
             << Vlc::loggable(url);
    stopTimers();
    player->stop();
    if (window->getVidMode() == VidMode::CallWindow) {
        player->stop();
        dropMedia();
        setPlayerInactive();
        return;
    }
    qDebug() << "InstanceWrapForVLC::setPlayerError : reopening in" << restartDelayMs << "ms, host"
             << QUrl(url).host();
    startRestartTimer();
}

void InstanceWrapForVLC::setPlayerInactive()
{
    stopTimers();
    active = false;
    emit playerStoped();
    const int closing = window->getClosingState();
    if (closing == MainVidWindow::Closed || closing == MainVidWindow::Closing)
        return;
    if (window->activePlayersCount() > 0)
        return;
    QMessageBoxMultiLang::warning(window, tr("No active transmissions"),
                                  tr("No active transmisions. Window will be closed."), QMessageBox::Ok,
                                  QMessageBox::NoButton);
    window->close();
}

void InstanceWrapForVLC::stopTimers()
{
    openWatchdog->stop();
    restartTimer->stop();
}
