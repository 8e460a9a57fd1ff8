#pragma once
// The sound devices the softphone can use, in one list as the original device manager had it:
// each entry has input channels (a microphone), output channels (a loudspeaker) or both.
// Index 0 is the sound system's default device (it follows the desktop's choice); the others
// are the devices the sound system reports, under their full names.
//
// A chosen index that does not exist is refused with status 450002. A chosen device that
// vanished gives way to the default device for the next calls, and comes back into use once the
// sound system reports it again (the choice is kept by the device's id); a device that cannot do
// what it was chosen for makes the next call fail with 420004..420008, so that the softphone
// shows its audio error box.
//
// Which devices are there comes from the sound server's own events (SoundServerWatch, outside
// the GUI thread): the SIP library's list is asked for only when the user wants the lists
// (refreshDevs), never before a call. A device of the server that the library's list lacks is
// left out of the list until then; one that went is left out at once.

#include "siperror.h"
#include "soundserverwatch.h"

#include <QList>
#include <QString>

#include <memory>

namespace linphone {
class AudioDevice;
}

namespace sip {

class Endpoint;

struct AudioDevInfo
{
    QString name;
    QString driver;          // "ALSA", "PulseAudio"
    unsigned inputCount = 0; // 1 for a device that records
    unsigned outputCount = 0;
    bool isDefault = false;  // index 0
};

class AudioDevices
{
public:
    static constexpr int DefaultDevice = 0;

    // asks the sound system again (devices come and go)
    void refreshDevs();
    // Asks the sound system again; the list (and so every index) changes only when the
    // devices did. True when they did.
    bool refreshIfChanged();
    // moves on whenever the list is made anew: indexes of an older list may name other devices
    int generation() const { return m_generation; }
    // the device chosen for this direction is not there: the default device serves meanwhile
    bool choiceMissing(bool capture) const;
    // the sound server's name of its default device for this direction, empty when unknown
    QString serverDefaultName(bool capture) const;
    // how often the sound systems were asked for their devices through the SIP library (each
    // time a few tens of milliseconds to seconds in the calling thread)
    int systemListings() const { return m_systemListings; }
    int getDevCount() const;
    AudioDevInfo getDevInfo(int index) const; // throws 450002 for an index out of range

    // choices take effect for calls that start afterwards and for the running ones
    void setCaptureDev(int index);  // throws 450002 / 420004
    void setPlaybackDev(int index); // throws 450002 / 420004
    int getCaptureDev() const;
    int getPlaybackDev() const;

    // throws when the chosen devices are no longer usable (see above)
    void checkDevicesUsable() const;

private:
    friend class Endpoint;
    friend struct EndpointPrivate;
    explicit AudioDevices(Endpoint *endpoint) : m_endpoint(endpoint) {}
    void reloadFromSystem(const char *title); // the library asks the sound systems again
    void rebuild();     // the list from the library's current devices
    // the sound server's report; true when it changed anything (the list, or the default devices)
    bool setServerDevices(const SoundServerDevices &now);
    void applyToCore(); // the choices for new and running calls
    QString resolvedId(bool capture) const; // the library's id of the chosen device, empty: none
    // the sound server's name of a device of the library, empty when the server does not have it
    QString serverNameOf(const std::shared_ptr<linphone::AudioDevice> &device, bool capture) const;

    struct Entry
    {
        AudioDevInfo info;
        QString id; // the library's device id; empty for the default entry
    };
    Endpoint *m_endpoint;
    QList<Entry> m_entries;
    int m_capture = DefaultDevice;
    int m_playback = DefaultDevice;
    QString m_captureId;  // the device chosen, remembered by id so that a refresh keeps it
    QString m_playbackId;
    int m_generation = 0;
    int m_systemListings = 0;
    SoundServerDevices m_server;
    // the server's report came after the library last asked the sound systems: it decides
    bool m_serverNewer = false;
};

} // namespace sip
