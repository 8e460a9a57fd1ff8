/*
 * Keeps the newest picture of a player and draws it on request of Qt. setFrame() only stores the
 * image and asks for a repaint, and paintEvent() draws it later; Qt merges pending updates, so
 * several frames may be received for one painted.
 */
#include "vlcwidgetvideo.h"

#include "vlcmediaplayer.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

VlcWidgetVideo::VlcWidgetVideo(QWidget *parent)
    : QWidget(parent)
{
    // the frames cover the widget, but the idle look (style sheet) needs its background
    setAttribute(Qt::WA_StyledBackground, true);
}

VlcWidgetVideo::~VlcWidgetVideo()
{
    // The player may be gone already (the QPointer is null then) or may serve another widget,
    // which must keep its link.
    if (m_player && m_player->videoWidget() == this)
        m_player->setVideoWidget(nullptr);
}

void VlcWidgetVideo::setMediaPlayer(VlcMediaPlayer *player)
{
    m_player = player;
    // Without this check, a call that comes from the player with its link already set would be
    // sent back to it.
    if (player && player->videoWidget() != this)
        player->setVideoWidget(this);
}

void VlcWidgetVideo::setFrame(const QImage &frame)
{
    if (frame.isNull()) {
        clearFrame();
        return;
    }
    m_frame = frame;
    ++m_received;
    m_newFrame = true;
    update();
}

void VlcWidgetVideo::clearFrame()
{
    if (m_frame.isNull())
        return;
    m_frame = QImage();
    // A frame dropped before its paint must not count as painted.
    m_newFrame = false;
    update();
}

void VlcWidgetVideo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_frame.isNull()) {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        return;
    }
    const QRect all = rect();
    QSize size = m_frame.size();
    // A 1920x1080 frame in an 800x600 widget becomes 800x450, drawn from y = 75 with black above
    // and below.
    size.scale(all.size(), Qt::KeepAspectRatio);
    const QRect target(all.x() + (all.width() - size.width()) / 2, all.y() + (all.height() - size.height()) / 2,
                       size.width(), size.height());
    painter.fillRect(all, Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, m_frame);
    // Repaints of the same frame, after a resize for instance, neither count nor signal again.
    if (m_newFrame) {
        m_newFrame = false;
        ++m_painted;
        emit framePainted();
    }
}
