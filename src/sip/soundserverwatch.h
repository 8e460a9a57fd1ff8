#pragma once
// The sound server's devices as it reports them (PulseAudio, or PipeWire through its PulseAudio
// interface), watched in a thread of the sound client library's own: every plug and unplug and
// every change of the default devices brings a new list, handed to the report function in that
// thread. Nothing here runs in the GUI thread, so asking the server costs a dial nothing.
//
// Without a sound server the watch waits for one (and reports an unknown list meanwhile).

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace sip {

struct SoundServerDevices
{
    struct Device
    {
        QString name;        // the server's own name ("alsa_output.usb-...")
        QString description; // what the desktop shows, and the SIP library names its device after
        bool operator==(const Device &o) const { return name == o.name && description == o.description; }
    };
    bool known = false; // false: no server, nothing to tell
    QList<Device> sinks;   // loudspeakers
    QList<Device> sources; // microphones (monitors of loudspeakers left out)
    QString defaultSink;   // names
    QString defaultSource;

    bool has(bool capture, const QString &description) const;
    // the description of the default device, empty when unknown
    QString defaultDescription(bool capture) const;
    bool operator==(const SoundServerDevices &o) const
    {
        return known == o.known && sinks == o.sinks && sources == o.sources && defaultSink == o.defaultSink
               && defaultSource == o.defaultSource;
    }
    bool operator!=(const SoundServerDevices &o) const { return !(*this == o); }
};

class SoundServerWatch
{
public:
    using Report = std::function<void(const SoundServerDevices &)>;
    explicit SoundServerWatch(Report report);
    // stops the watch's thread; no report comes afterwards
    ~SoundServerWatch();
    SoundServerWatch(const SoundServerWatch &) = delete;
    SoundServerWatch &operator=(const SoundServerWatch &) = delete;

    // false when the watch's thread cannot start
    bool start();

    // Moves the sound of this program's calls to these devices (the server's names; empty leaves
    // that direction where it is): the server itself moves a stream away from a device that
    // goes, and the SIP library cannot move a running stream of the server's devices back to
    // one that comes again. The program's own sounds (notifications, ringing) stay where they
    // play. Done in the watch's thread; returns at once.
    void moveCallStreams(const QString &sink, const QString &source);

    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace sip
