#pragma once
// The player of one video area: opens a media, decodes its video and hands the newest frame to
// its video widget. Reports arrive as signals in the player's (GUI) thread, never from the
// decoder's threads, and every call is safe from a slot of those signals.
//
// open() starts playing at once: opening() follows, then playing() with the first frame. A
// stream that fails, cannot be built or delivers no frame for frameTimeoutMs while playing
// gives error(); a stream that ends gives end(). Either clears the picture, so a dead stream
// never stays on screen as a still frame. After error(), rtspStatus() holds the status the
// camera's RTSP server answered with when that was the cause (401: user name or password
// refused), so the owner can tell a refused login from a camera it cannot reach.

#include "vlc.h"

#include <QObject>
#include <memory>

class VlcInstance;
class VlcMedia;
class VlcWidgetVideo;

class VlcMediaPlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr int frameTimeoutMs = 5000;

    explicit VlcMediaPlayer(VlcInstance *instance);
    ~VlcMediaPlayer() override;

    void setVideoWidget(VlcWidgetVideo *widget);
    VlcWidgetVideo *videoWidget() const;

    void open(VlcMedia *media);
    // stops output and clears the picture; safe when nothing plays
    void stop();
    Vlc::State state() const;
    // the RTSP status of the camera's answer that caused the last error(); 0 when the error had
    // none (no connection, no answer, a broken stream) or after a new open()
    int rtspStatus() const;

    // frames taken from the decoder so far (for the benchmark and diagnostics)
    quint64 frameCount() const;

signals:
    void opening();
    void playing();
    void error();
    void end();
    void stateChanged();

private:
    class Private;
    std::unique_ptr<Private> d;
};
