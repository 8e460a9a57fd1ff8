#pragma once
// Plays one camera or door-phone stream in one area of the video window and keeps it alive:
// an opening that does not play within 10000 ms, a player error and the end of a stream each
// reopen the same address 4000 ms later, except that in the call window an error ends the
// area for good. When the last active area of an open window stops, the user is told and the
// window closes. GUI thread only.

#include <QObject>
#include <QString>

class MainVidWindow;
class QShortcut;
class QTimer;
class VlcInstance;
class VlcMedia;
class VlcMediaPlayer;
class VlcWidgetVideo;

class InstanceWrapForVLC : public QObject
{
    Q_OBJECT
public:
    static constexpr int openTimeoutMs = 10000;
    static constexpr int firstWatchdogMs = 8000;
    static constexpr int restartDelayMs = 4000;

    InstanceWrapForVLC(QObject *parent, MainVidWindow *window, VlcWidgetVideo *videoWidget);
    ~InstanceWrapForVLC() override;

    // the option list of every area's player, in order; the last is the "-vlcArgs=" text
    static QStringList playerOptions();

    VlcMediaPlayer *getPlayer() const { return player; }
    bool isActive() const { return active; }
    QString currentUrl() const { return url; }

public slots:
    void openUrl(QString url);
    void closeTransmission();
    void startRestartTimer();

signals:
    void playerStoped();

private slots:
    void restartTransmisionInWidget();
    void setPlayerActive();
    void setPlayerInactive();
    void setPlayerError();
    void setPlayerOpening();
    void stopTimers();

private:
    void beginTransmission(const QString &url, bool showWindow);
    void dropMedia();

    VlcInstance *vlcInstance;
    VlcMedia *media = nullptr;
    VlcMediaPlayer *player;
    MainVidWindow *window;
    VlcWidgetVideo *videoWidget;
    QShortcut *enterShortcut;
    QTimer *openWatchdog;
    QTimer *restartTimer;
    QString url;
    bool active = false;
};
