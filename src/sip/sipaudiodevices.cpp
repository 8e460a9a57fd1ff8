#include "sipcore_p.h"

#include <QDebug>

namespace sip {

namespace {

using Capability = linphone::AudioDevice::Capabilities;

bool can(const std::shared_ptr<linphone::AudioDevice> &device, bool capture)
{
    return device->hasCapability(capture ? Capability::CapabilityRecord : Capability::CapabilityPlay);
}

// The sound system's default: the ALSA device "default", which on a desktop leads to the sound
// server's default (PulseAudio or PipeWire) and so follows the user's choice there; without it
// the first device that can do the job.
std::shared_ptr<linphone::AudioDevice> defaultDevice(const std::list<std::shared_ptr<linphone::AudioDevice>> &devices,
                                                     bool capture)
{
    std::shared_ptr<linphone::AudioDevice> first;
    for (const auto &device : devices) {
        if (!can(device, capture))
            continue;
        if (device->getDriverName() == "ALSA" && device->getDeviceName() == "default")
            return device;
        if (!first)
            first = device;
    }
    return first;
}

std::shared_ptr<linphone::AudioDevice> byId(const std::list<std::shared_ptr<linphone::AudioDevice>> &devices,
                                            const QString &id)
{
    for (const auto &device : devices) {
        if (qs(device->getId()) == id)
            return device;
    }
    return nullptr;
}

// The library keeps a device of the sound server in its list until it is asked again: what the
// server itself reports decides whether the device is there. Devices of other sound systems
// (ALSA's own) count as there while the library lists them.
bool onServer(bool serverNewer, const SoundServerDevices &server, const std::shared_ptr<linphone::AudioDevice> &device)
{
    if (!serverNewer || !server.known || device->getDriverName() != "PulseAudio")
        return true;
    const QString name = qs(device->getDeviceName());
    return server.has(true, name) || server.has(false, name);
}

} // namespace

void AudioDevices::rebuild()
{
    auto &core = m_endpoint->d->core;
    m_entries.clear();
    ++m_generation;
    if (!core)
        return;
    const auto devices = core->getExtendedAudioDevices();

    Entry standard;
    standard.info.name = QStringLiteral("Default");
    standard.info.isDefault = true;
    if (auto in = defaultDevice(devices, true)) {
        standard.info.inputCount = 1;
        standard.info.driver = qs(in->getDriverName());
    }
    if (auto out = defaultDevice(devices, false)) {
        standard.info.outputCount = 1;
        if (standard.info.driver.isEmpty())
            standard.info.driver = qs(out->getDriverName());
    }
    m_entries << standard;

    QHash<QString, int> names;
    for (const auto &device : devices)
        ++names[qs(device->getDeviceName())];
    for (const auto &device : devices) {
        if (!onServer(m_serverNewer, m_server, device))
            continue;
        Entry entry;
        entry.id = qs(device->getId());
        entry.info.driver = qs(device->getDriverName());
        entry.info.name = qs(device->getDeviceName());
        // two sound systems may list one device under the same name
        if (names.value(entry.info.name) > 1)
            entry.info.name += QStringLiteral(" (%1)").arg(entry.info.driver);
        entry.info.inputCount = can(device, true) ? 1 : 0;
        entry.info.outputCount = can(device, false) ? 1 : 0;
        m_entries << entry;
    }

    // the chosen devices keep their place by id; a vanished one leaves the choice at -1
    auto indexOf = [this](const QString &id) {
        if (id.isEmpty())
            return int(DefaultDevice);
        for (int i = 1; i < m_entries.size(); ++i) {
            if (m_entries.at(i).id == id)
                return i;
        }
        return -1;
    };
    m_capture = indexOf(m_captureId);
    m_playback = indexOf(m_playbackId);
}

void AudioDevices::reloadFromSystem(const char *title)
{
    auto &core = m_endpoint->d->core;
    if (!core)
        throw Error(Error::AudioNotInitialised, QLatin1String(title), audioErrorText(Error::AudioNotInitialised));
    ++m_systemListings;
    qDebug() << title << "asks the sound systems for their devices";
    core->reloadSoundDevices();
    // the library's list is the newest word until the server reports again
    m_serverNewer = false;
}

bool AudioDevices::setServerDevices(const SoundServerDevices &now)
{
    if (now == m_server && m_serverNewer)
        return false;
    m_server = now;
    m_serverNewer = true;
    QStringList before;
    for (const Entry &entry : qAsConst(m_entries))
        before << entry.id + QLatin1Char('/') + entry.info.name;
    const int generation = m_generation;
    const int capture = m_capture;
    const int playback = m_playback;
    rebuild();
    QStringList after;
    for (const Entry &entry : qAsConst(m_entries))
        after << entry.id + QLatin1Char('/') + entry.info.name;
    // the same list: its indexes stay valid
    if (after == before && m_capture == capture && m_playback == playback)
        m_generation = generation;
    applyToCore();
    return true;
}

QString AudioDevices::serverDefaultName(bool capture) const { return m_server.defaultDescription(capture); }

void AudioDevices::refreshDevs()
{
    reloadFromSystem("sip::AudioDevices::refreshDevs");
    rebuild();
}

bool AudioDevices::refreshIfChanged()
{
    reloadFromSystem("sip::AudioDevices::refreshIfChanged");
    auto &core = m_endpoint->d->core;
    QStringList now;
    for (const auto &device : core->getExtendedAudioDevices())
        now << qs(device->getId());
    QStringList listed;
    for (int i = 1; i < m_entries.size(); ++i)
        listed << m_entries.at(i).id;
    // the choices follow the devices there now either way (a vanished one gives way to the default)
    applyToCore();
    if (now == listed)
        return false;
    rebuild();
    return true;
}

bool AudioDevices::choiceMissing(bool capture) const
{
    auto &core = m_endpoint->d->core;
    const QString &id = capture ? m_captureId : m_playbackId;
    if (!core || m_endpoint->d->fileAudio || id.isEmpty())
        return false;
    auto device = byId(core->getExtendedAudioDevices(), id);
    return !device || !onServer(m_serverNewer, m_server, device);
}

int AudioDevices::getDevCount() const { return m_entries.size(); }

AudioDevInfo AudioDevices::getDevInfo(int index) const
{
    if (index < 0 || index >= m_entries.size())
        throw Error(Error::AudioDeviceMissing, QStringLiteral("sip::AudioDevices::getDevInfo"),
                    audioErrorText(Error::AudioDeviceMissing));
    return m_entries.at(index).info;
}

void AudioDevices::setCaptureDev(int index)
{
    const QString title = QStringLiteral("sip::AudioDevices::setCaptureDev");
    if (index < 0 || index >= m_entries.size())
        throw Error(Error::AudioDeviceMissing, title, audioErrorText(Error::AudioDeviceMissing));
    if (m_entries.at(index).info.inputCount == 0)
        throw Error(Error::AudioInvalidDevice, title, audioErrorText(Error::AudioInvalidDevice));
    m_capture = index;
    m_captureId = m_entries.at(index).id;
    applyToCore();
}

void AudioDevices::setPlaybackDev(int index)
{
    const QString title = QStringLiteral("sip::AudioDevices::setPlaybackDev");
    if (index < 0 || index >= m_entries.size())
        throw Error(Error::AudioDeviceMissing, title, audioErrorText(Error::AudioDeviceMissing));
    if (m_entries.at(index).info.outputCount == 0)
        throw Error(Error::AudioInvalidDevice, title, audioErrorText(Error::AudioInvalidDevice));
    m_playback = index;
    m_playbackId = m_entries.at(index).id;
    applyToCore();
}

int AudioDevices::getCaptureDev() const { return m_capture; }
int AudioDevices::getPlaybackDev() const { return m_playback; }

QString AudioDevices::resolvedId(bool capture) const
{
    auto &core = m_endpoint->d->core;
    if (!core)
        return QString();
    const auto devices = core->getExtendedAudioDevices();
    const QString &id = capture ? m_captureId : m_playbackId;
    auto device = id.isEmpty() ? nullptr : byId(devices, id);
    // a chosen device that is gone: the default one serves until it is back
    if (!device || !onServer(m_serverNewer, m_server, device))
        device = defaultDevice(devices, capture);
    return device && can(device, capture) ? qs(device->getId()) : QString();
}

void AudioDevices::applyToCore()
{
    auto &core = m_endpoint->d->core;
    if (!core || m_endpoint->d->fileAudio)
        return;
    const auto devices = core->getExtendedAudioDevices();
    auto in = byId(devices, resolvedId(true));
    auto out = byId(devices, resolvedId(false));
    if (in)
        core->setDefaultInputAudioDevice(in);
    if (out)
        core->setDefaultOutputAudioDevice(out);
    const auto calls = core->getCalls();
    for (const auto &call : calls) {
        if (in && call->getInputAudioDevice() && call->getInputAudioDevice()->getId() != in->getId())
            call->setInputAudioDevice(in);
        if (out && call->getOutputAudioDevice() && call->getOutputAudioDevice()->getId() != out->getId())
            call->setOutputAudioDevice(out);
    }
    // The library cannot move a running stream between the sound server's devices (it only
    // notes that the stream would have to start again), and the server has moved the call's
    // streams away from a device that went: the server moves them to where they belong now.
    if (!calls.empty() && m_server.known && m_endpoint->d->soundWatch)
        m_endpoint->d->soundWatch->moveCallStreams(serverNameOf(out, false), serverNameOf(in, true));
}

QString AudioDevices::serverNameOf(const std::shared_ptr<linphone::AudioDevice> &device, bool capture) const
{
    if (!device)
        return QString();
    const QString name = qs(device->getDeviceName());
    // the sound system's default device leads to the server's default one
    if (device->getDriverName() == "ALSA")
        return name == QLatin1String("default") ? (capture ? m_server.defaultSource : m_server.defaultSink) : QString();
    if (device->getDriverName() != "PulseAudio")
        return QString();
    for (const SoundServerDevices::Device &known : capture ? m_server.sources : m_server.sinks) {
        if (known.description == name)
            return known.name;
    }
    return QString();
}

void AudioDevices::checkDevicesUsable() const
{
    const QString title = QStringLiteral("sip::AudioDevices::checkDevicesUsable");
    auto &core = m_endpoint->d->core;
    if (!core)
        throw Error(Error::AudioNotInitialised, title, audioErrorText(Error::AudioNotInitialised));
    if (m_endpoint->d->fileAudio)
        return;
    const auto devices = core->getExtendedAudioDevices();
    for (bool capture : {true, false}) {
        const QString &id = capture ? m_captureId : m_playbackId;
        auto device = id.isEmpty() ? nullptr : byId(devices, id);
        // no choice, or a chosen device that is gone: the default one serves
        if (!device || !onServer(m_serverNewer, m_server, device)) {
            if (!defaultDevice(devices, capture))
                throw Error(Error::AudioNoDevice, title, audioErrorText(Error::AudioNoDevice));
            continue;
        }
        if (!can(device, capture))
            throw Error(Error::AudioInvalidDevice, title,
                        audioErrorText(Error::AudioInvalidDevice) + QStringLiteral(": ") + id);
    }
}

} // namespace sip
