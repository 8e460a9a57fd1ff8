#pragma once
// The output widget of one video area. It paints the newest frame of its player, scaled into
// the widget with its aspect kept, on black; without a frame it draws what its style sheet
// gives it (the video window's areas show the camera logo there). Frames are plain images, so
// the widget shows video on any platform (offscreen and X alike) and other widgets can lie on
// top of it. GUI thread only.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "vlcmediaplayer.h"

class VlcWidgetVideo : public QWidget
{
    Q_OBJECT
public:
    explicit VlcWidgetVideo(QWidget *parent = nullptr);
    ~VlcWidgetVideo() override;

    // the player whose frames this widget shows
    void setMediaPlayer(VlcMediaPlayer *player);
    VlcMediaPlayer *mediaPlayer() const { return m_player; }

    bool hasFrame() const { return !m_frame.isNull(); }
    QImage currentFrame() const { return m_frame; }
    // frames handed to the widget so far, and those it has painted
    quint64 framesReceived() const { return m_received; }
    quint64 framesPainted() const { return m_painted; }

public slots:
    // the player's hand-over; a null image clears the picture
    void setFrame(const QImage &frame);
    void clearFrame();

signals:
    void framePainted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<VlcMediaPlayer> m_player;
    QImage m_frame;
    quint64 m_received = 0;
    quint64 m_painted = 0;
    bool m_newFrame = false;
};
