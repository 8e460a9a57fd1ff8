/*
 * Plays one stream through a GStreamer playbin pipeline and hands its frames to a widget. open
 * queues the start, which waits for the framework and then builds a session; GStreamer's threads
 * only raise a flag and queue a wake-up, and takeFrame and drainBus do the work in the GUI thread.
 * The first frame makes the state Playing; an error, the end of the stream or a gap without frames
 * tears the session down. Callbacks compare the serial number to find out whether their opening is
 * still the valid one.
 */
#include "vlcmediaplayer.h"

#include "vlcinstance.h"
#include "vlcmedia.h"
#include "vlcruntime_p.h"
#include "vlcwidgetvideo.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// playbin's flags: video, audio, software volume
constexpr guint kPlayVideo = 0x1;
constexpr guint kPlayAudio = 0x2;
constexpr guint kSoftVolume = 0x10;
// rtspsrc's "protocols": interleaved in the RTSP connection
constexpr guint kRtspTcp = 0x4;

// A copy of the two options for the source-setup handler, which then does not depend on the
// VlcInstance or on the thread it is called in.
struct SourceSettings
{
    bool tcpOnly;
    int latencyMs;
};

// the mapped frame behind a QImage, released with the image's last copy
struct MappedFrame
{
    GstSample *sample;
    GstVideoFrame frame;
};

// QImage calls this when the last copy of the picture goes. The frame is unmapped while the sample
// still holds its buffer, and only then is the sample released.
void releaseFrame(void *info)
{
    auto *mapped = static_cast<MappedFrame *>(info);
    gst_video_frame_unmap(&mapped->frame);
    gst_sample_unref(mapped->sample);
    delete mapped;
}

QString text(const gchar *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// The status line of the RTSP answer that made the source give up, which the source puts into
// the error's details; a refused login without them still says so by its error code.
int rtspStatusOf(GstMessage *error, const GError *err)
{
    // The details belong to the message and are not freed here. A status found in them wins over
    // the error code, and 0 means that no RTSP status is known.
    const GstStructure *details = nullptr;
    gst_message_parse_error_details(error, &details);
    guint status = 0;
    if (details && gst_structure_get_uint(details, "rtsp-status-code", &status))
        return int(status);
    if (err && err->domain == GST_RESOURCE_ERROR && err->code == GST_RESOURCE_ERROR_NOT_AUTHORIZED)
        return 401;
    return 0;
}

} // namespace

// One pipeline for one opened media. The decoder's threads only raise the two flags below and
// post a wake-up to the GUI thread; what the pipeline has to say (frames, bus messages) is
// taken there.
struct PlayerSession
{
    GstElement *pipeline = nullptr;
    // A plain pointer: the pipeline owns the sink, so it may be used only as long as the session
    // is the current one.
    GstElement *sink = nullptr;
    std::atomic<bool> framePending{false};
    std::atomic<bool> busPending{false};
    std::atomic<bool> closed{false};
    // GUI thread only
    QPointer<VlcMediaPlayer> owner;
};
using SessionRef = std::shared_ptr<PlayerSession>;

class VlcMediaPlayer::Private
{
public:
    explicit Private(VlcMediaPlayer *player, VlcInstance *inst)
        : q(player)
        , instance(inst)
    {
        // Each frame restarts the timer, so it fires only after a whole interval without one. The
        // first frame starts it, hence it does not limit the time that opening takes.
        frameWatchdog.setSingleShot(true);
        // precise: a hung camera's last picture must be gone within the limit, not 5 % after it
        frameWatchdog.setTimerType(Qt::PreciseTimer);
        frameWatchdog.setInterval(frameTimeoutMs);
        QObject::connect(&frameWatchdog, &QTimer::timeout, q, [this] {
            if (state != Vlc::Playing)
                return;
            qWarning() << "VlcMediaPlayer : no frame for" << frameTimeoutMs << "ms from" << Vlc::loggable(location);
            fail();
        });
    }

    void setState(Vlc::State s)
    {
        if (state == s)
            return;
        state = s;
        emit q->stateChanged();
    }

    void clearPicture()
    {
        if (widget)
            widget->clearFrame();
    }

    // a report that belongs to the opening it was made for; dropped after a newer open or stop
    void post(std::function<void()> fn)
    {
        // If serial is 7 here and an open or stop makes it 8 before the event loop delivers the
        // call, fn is not run.
        const quint64 at = serial;
        QMetaObject::invokeMethod(
            q,
            [this, at, fn] {
                if (serial == at)
                    fn();
            },
            Qt::QueuedConnection);
    }

    void start();
    void teardown();
    void fail();
    void finish();
    void takeFrame(const SessionRef &session);
    void drainBus(const SessionRef &session);

    static void wakeForFrame(const SessionRef &session);
    static void wakeForBus(const SessionRef &session);

    VlcMediaPlayer *q;
    VlcInstance *instance;
    QPointer<VlcWidgetVideo> widget;
    QString location;
    SessionRef current;
    Vlc::State state = Vlc::Idle;
    // Raised by open, stop, fail and finish; a callback that remembers an older value gives up.
    quint64 serial = 0;
    // Counts on over all openings of this player; open does not reset it.
    quint64 frames = 0;
    int rtspStatus = 0;
    bool firstFrame = true;
    QTimer frameWatchdog;
};

void VlcMediaPlayer::Private::wakeForFrame(const SessionRef &session)
{
    // The exchange lets only the first of several frames queue a call: three frames before the GUI
    // thread gets there give one wake-up, and takeFrame then empties the sink.
    if (session->closed.load() || session->framePending.exchange(true))
        return;
    // Posted to the application object and not to the player, which may be destroyed while a
    // decoder thread is here. The captured session keeps the flags alive until the call has run.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app,
            [session] {
                // Cleared before the pull, so that a frame arriving during takeFrame queues a new
                // wake-up instead of waiting for the next frame.
                session->framePending.store(false);
                if (VlcMediaPlayer *player = session->owner.data())
                    player->d->takeFrame(session);
            },
            Qt::QueuedConnection);
    }
}

void VlcMediaPlayer::Private::wakeForBus(const SessionRef &session)
{
    if (session->closed.load() || session->busPending.exchange(true))
        return;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app,
            [session] {
                // As with frames, the flag is cleared before the bus is read; otherwise a message
                // posted during the read could stay there unnoticed.
                session->busPending.store(false);
                if (VlcMediaPlayer *player = session->owner.data())
                    player->d->drainBus(session);
            },
            Qt::QueuedConnection);
    }
}

void VlcMediaPlayer::Private::start()
{
    const auto refuse = [this](const QString &why) {
        qWarning() << "VlcMediaPlayer::open :" << why << Vlc::loggable(location);
        fail();
    };
    QByteArray uri = location.toUtf8();
    if (!gst_uri_is_valid(uri.constData())) {
        // a plain file name is a local file
        gchar *fileUri = gst_filename_to_uri(uri.constData(), nullptr);
        uri = fileUri ? QByteArray(fileUri) : QByteArray();
        g_free(fileUri);
        if (uri.isEmpty() || !gst_uri_is_valid(uri.constData())) {
            refuse(QStringLiteral("not an address that can be opened:"));
            return;
        }
    }
    GstElement *pipeline = gst_element_factory_make("playbin", nullptr);
    GstElement *sink = gst_element_factory_make("appsink", nullptr);
    if (!pipeline || !sink) {
        if (pipeline)
            gst_object_unref(pipeline);
        if (sink)
            gst_object_unref(sink);
        refuse(QStringLiteral("the player pipeline cannot be built (plugins missing) for"));
        return;
    }

    auto session = std::make_shared<PlayerSession>();
    session->pipeline = pipeline;
    session->sink = sink;
    session->owner = q;

    // frames as 32-bit RGB, shown as soon as decoded (no waiting for the clock)
    GstCaps *caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr);
    const bool newestOnly = instance->dropLateFrames();
    // With newestOnly the sink keeps one frame and drops the older one for a newer; otherwise it
    // holds two and makes the decoder wait when both are unread. enable-last-sample is off so that
    // the sink keeps no extra reference to a frame.
    g_object_set(sink, "caps", caps, "sync", FALSE, "max-buffers", newestOnly ? 1u : 2u, "drop",
                 newestOnly ? TRUE : FALSE, "enable-last-sample", FALSE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink *, gpointer data) {
        wakeForFrame(*static_cast<SessionRef *>(data));
        return GST_FLOW_OK;
    };
    // The callbacks own a reference to the session, deleted together with them. The session holds
    // only plain pointers to pipeline and sink, so this makes no cycle that would keep them alive.
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new SessionRef(session),
                               [](gpointer data) { delete static_cast<SessionRef *>(data); });

    // Gives 0x1 without audio, and 0x1 | 0x2 | 0x10 = 0x13 with it.
    const guint flags = kPlayVideo | (instance->audioEnabled() ? (kPlayAudio | kSoftVolume) : 0u);
    // The pipeline takes over the sink here, so from now on releasing the pipeline is enough.
    g_object_set(pipeline, "uri", uri.constData(), "video-sink", sink, "flags", flags, nullptr);
    auto *settings = new SourceSettings{instance->rtspTcpOnly(), instance->networkCachingMs()};
    // playbin makes the source element itself once it knows the address, so the source can be
    // configured only from this signal.
    g_signal_connect_data(
        pipeline, "source-setup",
        G_CALLBACK(+[](GstElement *, GstElement *source, gpointer data) {
            const auto *s = static_cast<SourceSettings *>(data);
            GObjectClass *klass = G_OBJECT_GET_CLASS(source);
            // The kind of source depends on the address: a file source has neither property, and
            // setting a missing one would make GObject print a warning.
            if (s->tcpOnly && g_object_class_find_property(klass, "protocols"))
                g_object_set(source, "protocols", kRtspTcp, nullptr);
            if (g_object_class_find_property(klass, "latency"))
                g_object_set(source, "latency", static_cast<guint>(s->latencyMs), nullptr);
        }),
        settings, [](gpointer data, GClosure *) { delete static_cast<SourceSettings *>(data); },
        GConnectFlags(0));

    GstBus *bus = gst_element_get_bus(pipeline);
    // The handler runs in the thread that posts the message, so it must not touch the player; it
    // only queues the wake-up.
    gst_bus_set_sync_handler(
        bus,
        [](GstBus *, GstMessage *, gpointer data) {
            // left on the bus for the GUI thread
            wakeForBus(*static_cast<SessionRef *>(data));
            return GST_BUS_PASS;
        },
        new SessionRef(session), [](gpointer data) { delete static_cast<SessionRef *>(data); });
    gst_object_unref(bus);

    // Set before the pipeline starts, because takeFrame and drainBus ignore a session that is not
    // the current one.
    current = session;
    firstFrame = true;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // the bus says why; the session is taken down at once
        drainBus(session);
        // If the bus held the error, drainBus has already called fail and current is empty. This
        // branch covers a failure without a message, so the error is reported once either way.
        if (current == session)
            refuse(QStringLiteral("the stream could not be started:"));
    }
}

void VlcMediaPlayer::Private::teardown()
{
    frameWatchdog.stop();
    if (!current)
        return;
    // current is emptied first, then closed stops new wake-ups and the cleared owner makes those
    // already queued do nothing. The pipeline's reference passes to the worker, which releases it
    // after the stop.
    SessionRef session = std::exchange(current, nullptr);
    session->closed.store(true);
    session->owner = nullptr;
    GstElement *pipeline = session->pipeline;
    // stopping a network source may wait for its peer: never in the GUI thread
    Vlc::detail::workers()->start([pipeline] {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    });
}

void VlcMediaPlayer::Private::fail()
{
    teardown();
    clearPicture();
    // Invalidates what is still queued for this opening. State and signal come last, when the
    // session is gone, so a receiver may open the player again.
    ++serial;
    setState(Vlc::Error);
    emit q->error();
}

// Same steps as fail, but for a stream that ran to its end: the state becomes Ended and end() is
// emitted.
void VlcMediaPlayer::Private::finish()
{
    teardown();
    clearPicture();
    ++serial;
    setState(Vlc::Ended);
    emit q->end();
}

void VlcMediaPlayer::Private::takeFrame(const SessionRef &session)
{
    if (session != current)
        return;
    // The pull below has a timeout of 0 and returns null at once when nothing waits. With two
    // frames waiting, the first is released and the second is shown.
    GstSample *sample = nullptr;
    // the newest one when several wait
    while (GstSample *next = gst_app_sink_try_pull_sample(GST_APP_SINK(session->sink), 0)) {
        if (sample)
            gst_sample_unref(sample);
        sample = next;
    }
    if (!sample)
        return;
    GstVideoInfo info;
    GstCaps *caps = gst_sample_get_caps(sample);
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    auto *mapped = new MappedFrame{sample, {}};
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps) ||
        !gst_video_frame_map(&mapped->frame, &info, buffer, GST_MAP_READ)) {
        // No frame is mapped in this case, so releaseFrame must not be used; the holder and the
        // sample are released separately.
        delete mapped;
        gst_sample_unref(sample);
        return;
    }
    // The image uses the mapped memory without copying it, and from here releaseFrame does the
    // freeing. BGRx bytes match Format_RGB32 on a little-endian machine.
    const QImage image(static_cast<const uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&mapped->frame, 0)),
                       GST_VIDEO_FRAME_WIDTH(&mapped->frame), GST_VIDEO_FRAME_HEIGHT(&mapped->frame),
                       GST_VIDEO_FRAME_PLANE_STRIDE(&mapped->frame, 0), QImage::Format_RGB32, releaseFrame, mapped);
    ++frames;
    if (widget)
        widget->setFrame(image);
    frameWatchdog.start();
    // Playing is announced only after the widget has been given a picture, not when the pipeline
    // reports its own state.
    if (firstFrame) {
        firstFrame = false;
        setState(Vlc::Playing);
        emit q->playing();
    }
}

void VlcMediaPlayer::Private::drainBus(const SessionRef &session)
{
    // This reference to the bus keeps it valid when fail or finish gives the pipeline away inside
    // the loop.
    GstBus *bus = gst_element_get_bus(session->pipeline);
    // fail and finish empty current, which ends the loop: of two errors on the bus only the first
    // is reported.
    while (session == current) {
        GstMessage *message = gst_bus_pop(bus);
        if (!message)
            break;
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR: {
            GError *err = nullptr;
            gchar *debug = nullptr;
            gst_message_parse_error(message, &err, &debug);
            // Set before fail, so that a receiver of error() can already read it through
            // rtspStatus().
            rtspStatus = rtspStatusOf(message, err);
            qWarning().noquote() << "VlcMediaPlayer : stream error:" << Vlc::loggable(text(err ? err->message : nullptr))
                                 << "|" << Vlc::loggable(text(debug)) << "| RTSP status" << rtspStatus << "|"
                                 << Vlc::loggable(location);
            g_clear_error(&err);
            g_free(debug);
            fail();
            break;
        }
        case GST_MESSAGE_WARNING: {
            GError *err = nullptr;
            gst_message_parse_warning(message, &err, nullptr);
            qDebug().noquote() << "VlcMediaPlayer : stream warning:" << Vlc::loggable(text(err ? err->message : nullptr));
            g_clear_error(&err);
            break;
        }
        case GST_MESSAGE_EOS:
            qDebug().noquote() << "VlcMediaPlayer : end of stream" << Vlc::loggable(location);
            finish();
            break;
        default:
            break;
        }
        gst_message_unref(message);
    }
    gst_object_unref(bus);
}

VlcMediaPlayer::VlcMediaPlayer(VlcInstance *instance)
    : QObject(instance)
    , d(new Private(this, instance))
{
}

VlcMediaPlayer::~VlcMediaPlayer()
{
    // Takes the pipeline down without any signal; wake-ups still queued find no owner.
    d->teardown();
}

void VlcMediaPlayer::setVideoWidget(VlcWidgetVideo *widget)
{
    if (d->widget == widget)
        return;
    if (d->widget)
        d->widget->clearFrame();
    // Stored before the widget is told, so that a call back from it with the same widget returns
    // at the first test.
    d->widget = widget;
    if (widget && widget->mediaPlayer() != this)
        widget->setMediaPlayer(this);
}

VlcWidgetVideo *VlcMediaPlayer::videoWidget() const
{
    return d->widget;
}

void VlcMediaPlayer::open(VlcMedia *media)
{
    // The old stream and its picture go first, and the new serial then cuts off whatever was
    // queued for them. A null media ends here with the state Idle.
    d->teardown();
    d->clearPicture();
    ++d->serial;
    d->rtspStatus = 0;
    if (!media) {
        d->setState(Vlc::Idle);
        return;
    }
    d->location = media->currentLocation();
    d->setState(Vlc::Opening);
    qDebug().noquote() << "VlcMediaPlayer::open" << Vlc::loggable(d->location);
    // Queued, so open returns to its caller before opening() is emitted and before any pipeline is
    // built.
    d->post([this] {
        const quint64 at = d->serial;
        emit opening();
        // A receiver of opening() may have called open or stop, and then this opening is no longer
        // wanted.
        if (d->serial != at)
            return;
        Vlc::detail::whenInitialised(this, [this, at](bool started) {
            // The framework may need a while to start, so the serial is compared again before a
            // pipeline is built.
            if (d->serial != at)
                return;
            if (!started) {
                qWarning() << "VlcMediaPlayer::open : no media framework, nothing can play";
                d->fail();
                return;
            }
            d->start();
        });
    });
}

void VlcMediaPlayer::stop()
{
    d->teardown();
    d->clearPicture();
    ++d->serial;
    // A player that never opened anything stays Idle; any other state, Error and Ended included,
    // becomes Stopped.
    if (d->state != Vlc::Idle)
        d->setState(Vlc::Stopped);
}

Vlc::State VlcMediaPlayer::state() const
{
    return d->state;
}

int VlcMediaPlayer::rtspStatus() const
{
    // Stays readable after the failure and after a stop; the next open sets it back to 0.
    return d->rtspStatus;
}

quint64 VlcMediaPlayer::frameCount() const
{
    return d->frames;
}
