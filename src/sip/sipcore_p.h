#pragma once
// Inside of the SIP layer: the only place that sees the library's own headers.

#include "sipaccount.h"
#include "sipaudiodevices.h"
#include "sipcall.h"
#include "sipendpoint.h"
#include "siplogwriter.h"
#include "soundserverwatch.h"

#include <linphone++/linphone.hh>

#include <QHash>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>

#include <map>
#include <memory>
#include <mutex>

namespace sip {

class CoreEvents;
class LogEvents;

struct CallPrivate
{
    Endpoint *endpoint = nullptr;
    std::shared_ptr<linphone::Call> call;
    int id = -1;
    bool incoming = false;
    bool disconnected = false;
    bool released = false;        // handed to the endpoint for deletion
    InvState reportedState = InvStateNull;
    MediaStatus reportedMedia = MediaStatusNone;
    bool micMuted = false;
    bool speakerMuted = false;
    std::shared_ptr<linphone::Player> player;
    std::shared_ptr<linphone::PlayerListener> playerEvents;
    QString playerFile;
    int lastStatusCode = 0;
    QString lastReason;
    bool challenged = false;
    bool wasConfirmed = false;
    bool earlyMedia = false;  // its audio runs before the answer (183 with SDP)
    bool endedHere = false; // this side asked the library to end the call
    CallEnd end = EndNone;
};

struct EndpointPrivate
{
    explicit EndpointPrivate(Endpoint *q) : q(q), devices(q) {}
    static EndpointPrivate *of(Endpoint *endpoint) { return endpoint ? endpoint->d.get() : nullptr; }

    Endpoint *q;
    enum State { Null, Created, Initialised, Started } state = Null;
    EpConfig config;
    QString dataFolder;
    std::shared_ptr<linphone::Core> core;
    std::shared_ptr<CoreEvents> coreEvents;
    std::shared_ptr<LogEvents> logEvents;
    QTimer iterateTimer;
    // when the last call left the core: its closing messages are still under way a while
    QElapsedTimer sinceLastCall;
    AudioDevices devices;
    int udpTransport = -1; // ids handed out by transportCreate
    int tcpTransport = -1;
    bool fileAudio = false;
    bool placingCall = false; // inside the library's invite: its first states are the new call's
    bool destroying = false;  // libDestroy ends the calls: no callbacks any more
    // what the library was last told of the network, and the local address towards the SIP
    // server at that time
    bool networkReachable = true;
    QString networkLocalAddress;

    Account *account = nullptr;          // the default account
    QList<Account *> accounts;
    int nextCallId = 0;
    std::map<linphone::Call *, Call *> calls;          // calls with an object
    QHash<int, std::shared_ptr<linphone::Call>> pendingIncoming; // id handed to onIncomingCall
    QList<Call *> releasedCalls;
    // the sound server's device events (not in files mode)
    std::unique_ptr<SoundServerWatch> soundWatch;

    // helpers
    void applyEchoSettings();
    void applyCodecDefaults();
    void dispatchState(const std::shared_ptr<linphone::Call> &call, linphone::Call::State state,
                       const std::string &message);
    void noteEnd(CallPrivate *p, const std::shared_ptr<linphone::Call> &call, linphone::Call::State state,
                 const std::string &message);
    void onIncoming(const std::shared_ptr<linphone::Call> &call);
    void onAuthRequested(const std::shared_ptr<linphone::AuthInfo> &info);
    bool isServerHost(const QString &host) const;
    void detach(Call *call);
    void deleteReleased();
    void setMediaBindAddress(const QString &address);
    // the sound server's new list of devices, in the GUI thread
    void takeServerDevices(const SoundServerDevices &now);
    // the timer's pace: quick while a call is being set up or runs, slow when nothing happens
    void adjustIterateRate();
    Call *objectOf(linphone::Call *call) const;
};

// The library's address of a URI, or null when the text is no SIP URI.
std::shared_ptr<linphone::Address> parseAddress(const QString &uri);
QString qs(const std::string &s);
InvState invStateOf(linphone::Call::State state);
QString stateTextOf(InvState state);
// the local address this host uses to reach the given one (no packet is sent); empty if none
QString localAddressTowards(const QHostAddress &peer, int port);
std::string ss(const QString &s);

} // namespace sip
