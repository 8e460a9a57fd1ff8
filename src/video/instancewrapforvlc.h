#pragma once
// Plays one camera or door-phone stream in one area of the video window and keeps it alive:
// an opening that does not play within 10000 ms, a player error and the end of a stream each
// reopen the same address 4000 ms later, except that in the call window an error ends the
// area for good. A camera that refuses the user name or password is not asked again (a camera
// may lock the account after a few wrong logins) until the area is opened anew, as with a
// changed password, or the user presses "Try again". The area says in words over its picture
// why it shows nothing and when a lost stream is back. When the last active area of an open
// window stops, the user is told and the window closes. GUI thread only.

#include <QObject>
#include <QString>

class BaseForVlcWidget;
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
    // how long the area says that a lost stream is back
    static constexpr int backNoticeMs = 4000;
    // the RTSP status of a refused login
    static constexpr int unauthorizedStatus = 401;

    InstanceWrapForVLC(QObject *parent, MainVidWindow *window, VlcWidgetVideo *videoWidget);
    ~InstanceWrapForVLC() override;

    // the option list of every area's player, in order; the last is the "-vlcArgs=" text
    static QStringList playerOptions();

    VlcMediaPlayer *getPlayer() const { return player; }
    bool isActive() const { return active; }
    QString currentUrl() const { return url; }
    // the camera refused the login: no new attempt until a new opening or the user's retry
    bool isLoginRefused() const { return loginRefused; }
    // tests wait for reopenings instead of seconds
    void setRestartDelay(int ms);

public slots:
    void openUrl(QString url);
    void closeTransmission();
    void startRestartTimer();

signals:
    void playerStoped();

private slots:
    void restartTransmisionInWidget();
    void retryAfterRefusal();
    void setPlayerEnded();
    void setPlayerActive();
    void setPlayerInactive();
    void setPlayerError();
    void setPlayerOpening();
    void stopTimers();

private:
    void beginTransmission(const QString &url, bool showWindow);
    void dropMedia();
    void showNotice(const QString &text, bool offerRetry = false, int hideAfterMs = 0);
    void hideNotice();

    VlcInstance *vlcInstance;
    VlcMedia *media = nullptr;
    VlcMediaPlayer *player;
    MainVidWindow *window;
    VlcWidgetVideo *videoWidget;
    BaseForVlcWidget *overlay;
    QShortcut *enterShortcut;
    QTimer *openWatchdog;
    QTimer *restartTimer;
    QString url;
    bool active = false;
    bool loginRefused = false;
    // the stream gave a picture since the last error or end; a stream that had one and fails is lost
    bool showingPicture = false;
    bool streamLost = false;
};
