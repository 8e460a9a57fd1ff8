/*
 * Keeps a connection to the sound server on a threaded main loop and turns its answers into device
 * lists for the report function. Once the connection is ready, the watch subscribes to changes and
 * asks for the server's defaults, its sinks and its sources; the last of the three answers hands
 * the list out. A later change starts the same round again, and a lost connection reports an
 * unknown list and sets a timer that connects anew. Other threads reach the shared state only
 * under the loop's lock, which is how calls get their streams moved.
 */
#include "soundserverwatch.h"

#include <pulse/pulseaudio.h>

#include <QByteArray>
#include <QDebug>

#include <cstring>
#include <string>

#include <unistd.h>

namespace sip {

// Compares descriptions, not the server's names, so two devices with the same description cannot
// be told apart here.
bool SoundServerDevices::has(bool capture, const QString &description) const
{
    for (const Device &device : capture ? sources : sinks) {
        if (device.description == description)
            return true;
    }
    return false;
}

// The default is known by name, so its description is looked up in the list. When the default
// source is the monitor of a loudspeaker the result is empty, because onSource leaves monitors
// out.
QString SoundServerDevices::defaultDescription(bool capture) const
{
    const QString &name = capture ? defaultSource : defaultSink;
    for (const Device &device : capture ? sources : sinks) {
        if (device.name == name)
            return device.description;
    }
    return QString();
}

namespace {

// a lost server is asked for again after this while
constexpr pa_usec_t kRetryUsec = 2 * PA_USEC_PER_SEC;

} // namespace

// Everything below runs in the thread of the library's main loop, except start and the destructor,
// which hold the loop's lock.
struct SoundServerWatch::Private
{
    Report report;
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    pa_time_event *retry = nullptr;
    SoundServerDevices building;
    // where moveCallStreams sends the call's streams
    std::string moveSink;
    // Both names are kept here because the stream lists arrive after moveCallStreams has returned.
    std::string moveSource;
    int pending = 0;    // answers still to come for the list being built
    bool again = false; // a change came while the list was built
    bool stopping = false;

    pa_mainloop_api *api() const { return pa_threaded_mainloop_get_api(loop); }

    void connect()
    {
        context = pa_context_new(api(), "softphone device watch");
        if (!context)
            return;
        pa_context_set_state_callback(context, &Private::onState, this);
        // NOFAIL: a server that is not there yet is waited for
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFAIL, nullptr) < 0)
            qWarning() << "sip::SoundServerWatch" << "cannot reach the sound server:" << pa_strerror(pa_context_errno(context));
    }

    void dropContext()
    {
        if (!context)
            return;
        // The callbacks go first: disconnecting changes the context's state, and onState would
        // take that for a lost server, report it and set a retry.
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    static void onState(pa_context *c, void *userdata)
    {
        auto *d = static_cast<Private *>(userdata);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY: {
            // Each reconnection makes a new context, so the callback and the subscription have to
            // be set up again every time it becomes ready.
            pa_context_set_subscribe_callback(c, &Private::onEvent, d);
            const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE
                                                     | PA_SUBSCRIPTION_MASK_SERVER);
            if (pa_operation *op = pa_context_subscribe(c, mask, nullptr, nullptr))
                pa_operation_unref(op);
            d->query();
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            if (d->stopping || d->retry)
                break;
            qInfo() << "sip::SoundServerWatch" << "the sound server went away; asked again in a moment";
            // Answers of the lost connection no longer count. If pending stayed above 0, the query
            // after the reconnection would only set again and never ask the server.
            d->pending = 0;
            d->again = false;
            d->report(SoundServerDevices());
            // A failed context cannot be connected again, so a new one is needed. The timer makes
            // it later, outside this context's own callback; it is created without a time and then
            // set to now plus 2 seconds.
            d->retry = d->api()->time_new(d->api(), nullptr, &Private::onRetry, d);
            if (d->retry) {
                timeval when;
                pa_timeval_add(pa_gettimeofday(&when), kRetryUsec);
                d->api()->time_restart(d->retry, &when);
            }
            break;
        default:
            break;
        }
    }

    static void onRetry(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *userdata)
    {
        auto *d = static_cast<Private *>(userdata);
        api->time_free(event);
        // Cleared before connecting, because onState sets no new timer while retry is set, and the
        // new connection may fail as well.
        d->retry = nullptr;
        d->dropContext();
        d->connect();
    }

    static void onEvent(pa_context *, pa_subscription_event_type_t type, uint32_t, void *userdata)
    {
        auto *d = static_cast<Private *>(userdata);
        const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        // devices come and go, the default devices change; a device's own changes (its volume
        // above all, many a second while a slider moves) change nothing here
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER || kind != PA_SUBSCRIPTION_EVENT_CHANGE)
            d->query();
    }

    void query()
    {
        // Only one list is built at a time. Five changes during a round set the same flag, so they
        // cost one more round, not five.
        if (pending > 0) {
            again = true;
            return;
        }
        building = SoundServerDevices();
        building.known = true;
        // Set to the full count before any answer is counted, so a request refused at once takes
        // its share off like an answer that came.
        pending = 3;
        for (pa_operation *op : {pa_context_get_server_info(context, &Private::onServer, this),
                                 pa_context_get_sink_info_list(context, &Private::onSink, this),
                                 pa_context_get_source_info_list(context, &Private::onSource, this)}) {
            if (op)
                pa_operation_unref(op);
            else
                answered(); // refused at once: the list goes without it
        }
    }

    void answered()
    {
        // Counts 3, 2, 1, 0 in whatever order the answers come, and only the last goes on to the
        // report. The test for 0 keeps a stray answer from taking the count below zero.
        if (pending == 0 || --pending > 0)
            return;
        report(building);
        if (again) {
            again = false;
            query();
        }
    }

    static void onServer(pa_context *, const pa_server_info *info, void *userdata)
    {
        auto *d = static_cast<Private *>(userdata);
        // Without info the request failed: the default names stay empty, but the answer still
        // counts, or the list would never be handed out.
        if (info) {
            d->building.defaultSink = QString::fromUtf8(info->default_sink_name);
            d->building.defaultSource = QString::fromUtf8(info->default_source_name);
        }
        d->answered();
    }

    static void onSink(pa_context *, const pa_sink_info *info, int eol, void *userdata)
    {
        auto *d = static_cast<Private *>(userdata);
        // Called once for each sink and once more at the end or on an error. Only that last call
        // counts as the answer; after an error the sinks received so far stay in the list.
        if (eol != 0 || !info) {
            d->answered();
            return;
        }
        d->building.sinks << SoundServerDevices::Device{QString::fromUtf8(info->name),
                                                        QString::fromUtf8(info->description)};
    }

    static void onSource(pa_context *, const pa_source_info *info, int eol, void *userdata)
    {
        auto *d = static_cast<Private *>(userdata);
        if (eol != 0 || !info) {
            d->answered();
            return;
        }
        // Returns without counting an answer, since the call that ends the list is still to come.
        if (info->monitor_of_sink != PA_INVALID_INDEX)
            return;
        d->building.sources << SoundServerDevices::Device{QString::fromUtf8(info->name),
                                                          QString::fromUtf8(info->description)};
    }
};

namespace {

// A stream of this process that carries a call: the SIP library's own streams on the server's
// devices, or the stream of the sound system's default device, which reaches the server through
// ALSA. Qt's streams (the notification sounds and the ringing) are left alone.
bool isCallStream(const pa_proplist *properties)
{
    const char *pid = pa_proplist_gets(properties, PA_PROP_APPLICATION_PROCESS_ID);
    if (!pid || QByteArray(pid) != QByteArray::number(qint64(::getpid())))
        return false;
    const char *name = pa_proplist_gets(properties, PA_PROP_MEDIA_NAME);
    // A stream without a name counts as a call's. The 14 characters compared are the whole of the
    // prefix, so whatever follows it in the name does not matter.
    return !name || std::strncmp(name, "QtmPulseStream", 14) != 0;
}

void onSinkInput(pa_context *c, const pa_sink_input_info *info, int eol, void *userdata)
{
    const auto *d = static_cast<const SoundServerWatch::Private *>(userdata);
    if (eol != 0 || !info || !isCallStream(info->proplist))
        return;
    if (pa_operation *op = pa_context_move_sink_input_by_name(c, info->index, d->moveSink.c_str(), nullptr, nullptr))
        pa_operation_unref(op);
}

void onSourceOutput(pa_context *c, const pa_source_output_info *info, int eol, void *userdata)
{
    const auto *d = static_cast<const SoundServerWatch::Private *>(userdata);
    if (eol != 0 || !info || !isCallStream(info->proplist))
        return;
    if (pa_operation *op = pa_context_move_source_output_by_name(c, info->index, d->moveSource.c_str(), nullptr, nullptr))
        pa_operation_unref(op);
}

} // namespace

// Takes the loop's lock, which the loop's own thread must not do, so the report function may not
// call this directly. While the connection is not ready the request is dropped, not kept for
// later.
void SoundServerWatch::moveCallStreams(const QString &sink, const QString &source)
{
    if (!d->loop)
        return;
    pa_threaded_mainloop_lock(d->loop);
    if (d->context && pa_context_get_state(d->context) == PA_CONTEXT_READY) {
        d->moveSink = sink.toStdString();
        d->moveSource = source.toStdString();
        // a stream already on its device stays as it is: the server moves nothing then
        if (!sink.isEmpty()) {
            if (pa_operation *op = pa_context_get_sink_input_info_list(d->context, &onSinkInput, d.get()))
                pa_operation_unref(op);
        }
        if (!source.isEmpty()) {
            if (pa_operation *op = pa_context_get_source_output_info_list(d->context, &onSourceOutput, d.get()))
                pa_operation_unref(op);
        }
    }
    pa_threaded_mainloop_unlock(d->loop);
}

SoundServerWatch::SoundServerWatch(Report report) : d(new Private)
{
    d->report = std::move(report);
}

SoundServerWatch::~SoundServerWatch()
{
    if (!d->loop)
        return;
    pa_threaded_mainloop_lock(d->loop);
    d->stopping = true;
    if (d->retry) {
        d->api()->time_free(d->retry);
        d->retry = nullptr;
    }
    // The context uses the loop, so it is released before the loop is freed.
    d->dropContext();
    pa_threaded_mainloop_unlock(d->loop);
    // Stopping waits for the thread to end, and the thread needs the lock for that, so the lock
    // must be given back first.
    pa_threaded_mainloop_stop(d->loop);
    pa_threaded_mainloop_free(d->loop);
    d->loop = nullptr;
}

// True means that the thread runs, not that a server was found. A second call changes nothing.
bool SoundServerWatch::start()
{
    if (d->loop)
        return true;
    d->loop = pa_threaded_mainloop_new();
    if (!d->loop)
        return false;
    // Held until the thread has been started, so the loop does not handle the connection's events
    // while it is still being set up here.
    pa_threaded_mainloop_lock(d->loop);
    d->connect();
    const bool running = pa_threaded_mainloop_start(d->loop) == 0;
    pa_threaded_mainloop_unlock(d->loop);
    if (!running) {
        pa_threaded_mainloop_lock(d->loop);
        d->dropContext();
        pa_threaded_mainloop_unlock(d->loop);
        pa_threaded_mainloop_free(d->loop);
        // Back to null, so that moveCallStreams and the destructor see a watch that was not
        // started, and start can be tried again.
        d->loop = nullptr;
    }
    return running;
}

} // namespace sip
