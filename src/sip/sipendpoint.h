#pragma once
// The SIP library of the softphone: one per process, living in the GUI thread. It starts the
// library with a UDP and a TCP transport on free ports, offers only G.711 (mu-law and A-law,
// with telephone events for DTMF), routes the library's log into the program's log, and drives
// the library from a timer in the GUI thread, so every callback of the account and the calls
// arrives there: every 5 ms while a call is being set up or runs, slowly otherwise. Each call
// keeps its own audio on the devices; a second call never holds the first.
//
// The library never registers, publishes, subscribes or pings: the softphone reaches the PBX
// only through the calls it places, and an INVITE is answered only when it comes from an
// address of the configured SIP server (403 otherwise). The digest credential of the account
// answers challenges only for requests that go to that server.

#include "sipconfig.h"
#include "siperror.h"

#include <QObject>

#include <memory>

namespace sip {

class Account;
class AudioDevices;
class Call;
struct EndpointPrivate;

class Endpoint : public QObject
{
    Q_OBJECT
public:
    explicit Endpoint(QObject *parent = nullptr);
    ~Endpoint() override; // ends every live call and shuts the library down

    // the endpoint of this process, or null
    static Endpoint *instance();

    // Start-up in the order of the original API; each throws sip::Error when it fails.
    void libCreate();
    void libInit(const EpConfig &config);
    int transportCreate(TransportType type, const TransportConfig &config); // the transport's id
    void libStart();
    // ends every live call (waiting a moment for the far ends) and stops the library
    void libDestroy();

    bool isStarted() const;
    QString libVersion() const;
    // the port a transport listens on (0 while not started or when it is down)
    int transportPort(int transportId) const;
    bool transportsUp() const;

    QList<CodecInfo> codecEnum() const;
    // priority 0 disables the codec, anything above enables it; unknown ids throw
    void codecSetPriority(const QString &codecId, unsigned priority);

    AudioDevices &audDevManager();
    const MediaConfig &mediaConfig() const;

    // A SIP URI whose user part is set through the library's own setters, so that characters
    // such as "#" are escaped; empty when user or server do not make a URI.
    QString sipUri(const QString &user, const QString &server) const;

    // The machine's network changed, or its reachability. What the SIP side uses (being
    // reachable at all, the local address towards the SIP server) is looked at: when it changed,
    // the library is told, so that it opens its transports on the new addresses and mends the
    // running calls (a re-INVITE from the new address) instead of waiting for their timeouts.
    // Unreachable: the calls wait for the network's return. True when the library was told.
    bool networkChanged(bool reachable);

    // calls the library still holds (answered, ringing or ending)
    int liveCallCount() const;
    void hangupAllCalls();

    // For tests: WAV files in place of the sound devices; the play file is the microphone
    // (looped), the record file the loudspeaker. Applies to endpoints initialised afterwards;
    // empty names give the devices back.
    static void setFileAudioForTests(const QString &playWav, const QString &recordWav);

signals:
    // The sound server's devices changed (a device came or went, or another is the default):
    // the list of audDevManager() follows, and so do the devices of new and running calls.
    void audioDevicesChanged();

private:
    friend class Account;
    friend class Call;
    friend class AudioDevices;
    friend struct EndpointPrivate;
    std::unique_ptr<EndpointPrivate> d;
};

} // namespace sip
