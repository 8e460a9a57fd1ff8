#include "sipcore_p.h"

#include "sipackguard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sip {

QString qs(const std::string &s) { return QString::fromStdString(s); }
std::string ss(const QString &s) { return s.toStdString(); }

std::shared_ptr<linphone::Address> parseAddress(const QString &uri)
{
    QString text = uri.trimmed();
    // a Contact value: "<sip:...>;params"
    if (text.startsWith(QLatin1Char('<'))) {
        const int end = text.indexOf(QLatin1Char('>'));
        if (end < 0)
            return nullptr;
        text = text.mid(1, end - 1);
    }
    if (!text.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive))
        return nullptr;
    auto address = linphone::Factory::get()->createAddress(ss(text));
    if (!address || address->getDomain().empty())
        return nullptr;
    return address;
}

// the local address the host uses to reach the given one (no packet is sent)
QString localAddressTowards(const QHostAddress &peer, int port)
{
    if (peer.protocol() != QAbstractSocket::IPv4Protocol)
        return QString();
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return QString();
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(port > 0 ? port : 5060));
    to.sin_addr.s_addr = htonl(peer.toIPv4Address());
    QString local;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0) {
        sockaddr_in me{};
        socklen_t len = sizeof me;
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&me), &len) == 0)
            local = QHostAddress(ntohl(me.sin_addr.s_addr)).toString();
    }
    ::close(fd);
    return local;
}


InvState invStateOf(linphone::Call::State state)
{
    using S = linphone::Call::State;
    switch (state) {
    case S::Idle: return InvStateNull;
    case S::IncomingReceived:
    case S::PushIncomingReceived: return InvStateIncoming;
    case S::OutgoingInit:
    case S::OutgoingProgress: return InvStateCalling;
    case S::OutgoingRinging:
    case S::OutgoingEarlyMedia:
    case S::IncomingEarlyMedia:
    case S::EarlyUpdatedByRemote:
    case S::EarlyUpdating: return InvStateEarly;
    case S::Error:
    case S::End:
    case S::Released: return InvStateDisconnected;
    default: return InvStateConfirmed;
    }
}

QString stateTextOf(InvState state)
{
    static const char *const texts[] = {"NULL", "CALLING", "INCOMING", "EARLY", "CONNECTING",
                                        "CONFIRMED", "DISCONNCTD"};
    return QString::fromLatin1(texts[state]);
}

namespace {

Endpoint *s_instance = nullptr;

// The library's log service object stays for the whole process: its media threads may log at
// any time, and a log call after the last reference to the object is gone aborts the process.
std::shared_ptr<linphone::LoggingService> logService()
{
    static const auto *service = new std::shared_ptr<linphone::LoggingService>(linphone::LoggingService::get());
    return *service;
}

struct FileAudio
{
    QString play;
    QString record;
};

FileAudio &fileAudio()
{
    static FileAudio files;
    return files;
}

// Library levels as the original API numbered them: 1 error ... 5 debug.
int levelOf(linphone::LogLevel level)
{
    switch (level) {
    case linphone::LogLevel::Fatal:
    case linphone::LogLevel::Error: return 1;
    case linphone::LogLevel::Warning: return 2;
    case linphone::LogLevel::Message: return 3;
    case linphone::LogLevel::Trace: return 4;
    case linphone::LogLevel::Debug: return 5;
    }
    return 3;
}

unsigned maskFor(unsigned level)
{
    unsigned mask = unsigned(linphone::LogLevel::Fatal);
    if (level >= 1)
        mask |= unsigned(linphone::LogLevel::Error);
    if (level >= 2)
        mask |= unsigned(linphone::LogLevel::Warning);
    if (level >= 3)
        mask |= unsigned(linphone::LogLevel::Message);
    if (level >= 4)
        mask |= unsigned(linphone::LogLevel::Trace);
    if (level >= 5)
        mask |= unsigned(linphone::LogLevel::Debug);
    return mask;
}

// the transport peer of an INVITE: the "received" parameter that the library adds to the top
// Via when the packet came from elsewhere than the Via says, else the Via's own host
QString sourceOf(const std::shared_ptr<linphone::Call> &call)
{
    auto params = call->getRemoteParams();
    if (!params)
        return QString();
    QString via = qs(params->getCustomHeader("Via")).trimmed();
    const int comma = via.indexOf(QLatin1Char(','));
    if (comma >= 0)
        via.truncate(comma);
    const QStringList parts = via.split(QLatin1Char(';'));
    for (int i = 1; i < parts.size(); ++i) {
        const QString param = parts.at(i).trimmed();
        if (param.startsWith(QLatin1String("received="), Qt::CaseInsensitive))
            return param.mid(9).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    }
    // "SIP/2.0/UDP host:port"
    QString sentBy = parts.value(0).section(QLatin1Char(' '), 1).trimmed();
    if (sentBy.startsWith(QLatin1Char('[')))
        return sentBy.mid(1, sentBy.indexOf(QLatin1Char(']')) - 1);
    return sentBy.section(QLatin1Char(':'), 0, 0);
}



} // namespace

// Log lines of the library, from any of its threads.
class LogEvents : public linphone::LoggingServiceListener
{
public:
    void configure(const LogConfig &config)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_writer = config.writer;
        m_level = config.level;
        m_messages = config.msgLogging != 0;
    }
    void detach()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_writer = nullptr;
        m_level = 0;
    }
    void onLogMessageWritten(const std::shared_ptr<linphone::LoggingService> &, const std::string &,
                             linphone::LogLevel level, const std::string &message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        LogEntry entry;
        entry.level = levelOf(level);
        if (unsigned(entry.level) > m_level)
            return;
        entry.msg = maskCredentials(qs(message));
        // without message logging a packet line keeps only its first line
        if (!m_messages && entry.msg.contains(QLatin1Char('\n'))
            && entry.msg.contains(QLatin1String("message "))) {
            entry.msg.truncate(entry.msg.indexOf(QLatin1Char('\n')));
        }
        entry.threadId = long(::syscall(SYS_gettid));
        char name[32] = {0};
        if (pthread_getname_np(pthread_self(), name, sizeof name) == 0)
            entry.threadName = QString::fromLocal8Bit(name);
        if (m_writer)
            m_writer->write(entry);
        else
            qDebug().noquote() << "PJSIP:" << entry.msg;
    }

private:
    std::mutex m_mutex;
    LogWriter *m_writer = nullptr;
    unsigned m_level = 0;
    bool m_messages = true;
};

namespace {

// One listener for the process, added to the library's log service once and never taken off, as
// the service itself is kept. The service hands each line to its listeners over a list it does not
// guard, from whichever thread logs: the media threads, and any thread that uses the sound library
// (the media library routes the sound library's error messages into the log), such as the list of
// sound devices being read while the program ends. A listener taken off while another thread logs
// crashed the process on its way out. The running endpoint configures it and detaches it at its
// end (one endpoint runs at a time); detached, it drops what comes.
std::shared_ptr<LogEvents> logEvents()
{
    static const auto *events = [] {
        auto *kept = new std::shared_ptr<LogEvents>(std::make_shared<LogEvents>());
        logService()->addListener(*kept);
        return kept;
    }();
    return *events;
}

} // namespace

// Events of the core; the core calls them from iterate(), so in the GUI thread.
class CoreEvents : public linphone::CoreListener
{
public:
    explicit CoreEvents(EndpointPrivate *d) : d(d) {}
    EndpointPrivate *d;

    void onCallStateChanged(const std::shared_ptr<linphone::Core> &,
                            const std::shared_ptr<linphone::Call> &call, linphone::Call::State state,
                            const std::string &message) override
    {
        d->dispatchState(call, state, message);
    }
    void onDtmfReceived(const std::shared_ptr<linphone::Core> &, const std::shared_ptr<linphone::Call> &call,
                        int dtmf) override
    {
        if (Call *object = d->objectOf(call.get())) {
            OnDtmfDigitParam prm;
            prm.digit = QString(QChar(dtmf));
            object->onDtmfDigit(prm);
        }
    }
    void onTransferStateChanged(const std::shared_ptr<linphone::Core> &,
                                const std::shared_ptr<linphone::Call> &transfered,
                                linphone::Call::State state) override
    {
        Call *object = d->objectOf(transfered.get());
        if (!object)
            return;
        using S = linphone::Call::State;
        OnCallTransferStatusParam prm;
        switch (state) {
        case S::OutgoingInit:
        case S::OutgoingProgress: prm.statusCode = 100; break;
        case S::OutgoingRinging:
        case S::OutgoingEarlyMedia: prm.statusCode = 180; break;
        case S::Connected:
        case S::StreamsRunning: prm.statusCode = 200; prm.finalNotify = true; break;
        case S::Error: prm.statusCode = 500; prm.finalNotify = true; break;
        default: return;
        }
        object->onCallTransferStatus(prm);
    }
    void onAuthenticationRequested(const std::shared_ptr<linphone::Core> &,
                                   const std::shared_ptr<linphone::AuthInfo> &info,
                                   linphone::AuthMethod method) override
    {
        if (method == linphone::AuthMethod::HttpDigest)
            d->onAuthRequested(info);
    }
};

Call *EndpointPrivate::objectOf(linphone::Call *call) const
{
    auto it = calls.find(call);
    return it == calls.end() ? nullptr : it->second;
}

bool EndpointPrivate::isServerHost(const QString &host) const
{
    if (!account || host.isEmpty())
        return false;
    if (host.compare(account->serverHost(), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    if (address.isNull())
        return false;
    for (const QHostAddress &server : account->serverAddresses()) {
        if (server.isEqual(address, QHostAddress::TolerantConversion))
            return true;
    }
    return false;
}

void EndpointPrivate::onIncoming(const std::shared_ptr<linphone::Call> &call)
{
    const QString remote = qs(call->getRemoteAddress()->asStringUriOnly());
    const QString source = sourceOf(call);
    if (!account) {
        qWarning().noquote() << "sip::Endpoint::onIncoming: INVITE from" << source << remote
                             << "refused with 403: no SIP account yet";
        call->decline(linphone::Reason::Forbidden);
        return;
    }
    if (!isServerHost(source)) {
        qWarning().noquote() << "sip::Endpoint::onIncoming: INVITE from" << source << remote
                             << "refused with 403: it does not come from the SIP server"
                             << account->serverHost()
                             << "(the SIP server setting of the VoIP page in the preferences)";
        call->decline(linphone::Reason::Forbidden);
        return;
    }
    const int id = nextCallId++ & 0x7fffffff;
    pendingIncoming.insert(id, call);
    OnIncomingCallParam prm;
    prm.callId = id;
    prm.remoteUri = remote;
    Account *receiver = account;
    receiver->onIncomingCall(prm);
    if (pendingIncoming.remove(id)) {
        qWarning().noquote() << "sip::Endpoint::onIncoming: nobody took the call from" << remote
                             << "- refused with 486";
        call->decline(linphone::Reason::Busy);
    }
}

void EndpointPrivate::onAuthRequested(const std::shared_ptr<linphone::AuthInfo> &info)
{
    const QString realm = qs(info->getRealm());
    if (!account) {
        qWarning().noquote() << "sip::Endpoint::onAuthRequested: challenge of realm" << realm
                             << "without an account";
        return;
    }
    // The challenged request goes to the far end of one of the calls: the SIP server when the
    // call was placed there and was not redirected, or the Contact the server gave the call.
    QStringList elsewhere;
    for (const auto &call : core->getCalls()) {
        const auto contact = parseAddress(qs(call->getRemoteContact()));
        if (contact && !isServerHost(qs(contact->getDomain())))
            elsewhere << qs(contact->getDomain());
        if (call->getDir() == linphone::Call::Dir::Outgoing
            && !isServerHost(qs(call->getRemoteAddress()->getDomain())))
            elsewhere << qs(call->getRemoteAddress()->getDomain());
    }
    if (!elsewhere.isEmpty()) {
        qWarning().noquote() << "sip::Endpoint::onAuthRequested: digest challenge of realm" << realm
                             << "for a request to" << elsewhere.join(QLatin1String(", "))
                             << "- no credential sent: it is only for the SIP server"
                             << account->serverHost();
        for (const auto &call : core->getCalls()) {
            const auto contact = parseAddress(qs(call->getRemoteContact()));
            if (!contact || isServerHost(qs(contact->getDomain())))
                continue;
            if (Call *object = objectOf(call.get()))
                object->d->endedHere = true;
            call->terminate();
        }
        return;
    }
    for (const AuthCredInfo &cred : account->config().sipConfig.authCreds) {
        if (cred.scheme.compare(QLatin1String("digest"), Qt::CaseInsensitive) != 0)
            continue;
        if (cred.realm != QLatin1String("*") && cred.realm != realm)
            continue;
        auto answer = linphone::Factory::get()->createAuthInfo(
            ss(cred.username), std::string(), cred.dataType == 0 ? ss(cred.data) : std::string(),
            cred.dataType == 1 ? ss(cred.data) : std::string(), info->getRealm(), info->getDomain());
        // the calls still waiting for their answer are the ones challenged: a refusal that
        // follows is a refusal of the credential
        for (const auto &entry : calls) {
            if (!entry.second->d->wasConfirmed && !entry.second->d->incoming)
                entry.second->d->challenged = true;
        }
        // the library answers the waiting request at once; the credential is not kept, so that
        // a later challenge comes back here to be checked again
        core->addAuthInfo(answer);
        core->removeAuthInfo(answer);
        return;
    }
    qWarning().noquote() << "sip::Endpoint::onAuthRequested: no credential for realm" << realm;
}

void EndpointPrivate::detach(Call *object)
{
    CallPrivate *p = object->d.get();
    if (p->player) {
        p->player->removeListener(p->playerEvents);
        p->player->close();
        p->player.reset();
    }
    if (p->call)
        calls.erase(p->call.get());
    p->call.reset();
    p->id = -1;
    p->disconnected = true;
}

void EndpointPrivate::deleteReleased()
{
    const QList<Call *> done = releasedCalls;
    for (Call *call : done) {
        if (!call->d->call || call->d->disconnected) {
            releasedCalls.removeOne(call);
            delete call;
        }
    }
}

// How the call ended, from the library's report of its first end state. No SIP response ended a
// hang-up of either side: its status stays 0.
void EndpointPrivate::noteEnd(CallPrivate *p, const std::shared_ptr<linphone::Call> &call,
                              linphone::Call::State state, const std::string &message)
{
    const auto info = call->getErrorInfo();
    const int code = info ? info->getProtocolCode() : 0;
    const linphone::Reason reason = info ? info->getReason() : linphone::Reason::None;
    if (code != 0) {
        p->lastStatusCode = code;
        p->lastReason = qs(info->getPhrase());
    }
    if (p->endedHere) {
        p->end = EndHere;
    } else if (reason == linphone::Reason::IOError) {
        // a server gone before the answer, or the media of a running call lost ("Media lost")
        if (code == 0) {
            p->lastStatusCode = 503;
            p->lastReason = QStringLiteral("the SIP server cannot be reached");
        }
        p->end = EndConnectionLost;
    } else if (reason == linphone::Reason::NoResponse) {
        if (code == 0) {
            p->lastStatusCode = 408;
            p->lastReason = QStringLiteral("no answer from the SIP server");
        }
        p->end = EndNoResponse;
    } else if (code >= 300) {
        p->end = EndRefused;
    } else if (state == linphone::Call::State::Error && !p->wasConfirmed && !p->incoming) {
        // The library reports the server's 487 (it ended the INVITE before any answer, as when
        // the caller hung up meanwhile) as an error without a status of its own.
        p->lastStatusCode = 487;
        p->lastReason = message.empty() ? QStringLiteral("Request Terminated") : qs(message);
        p->end = EndRefused;
    } else {
        p->end = EndByRemote;
    }
}

void EndpointPrivate::dispatchState(const std::shared_ptr<linphone::Call> &call,
                                    linphone::Call::State state, const std::string &message)
{
    using S = linphone::Call::State;
    if (destroying) {
        if (Call *object = objectOf(call.get()); object && state == S::Released)
            detach(object);
        return;
    }
    if (state == S::IncomingReceived) {
        onIncoming(call);
        return;
    }
    Call *object = objectOf(call.get());
    if (!object) {
        // a call the softphone did not place (the library follows a REFER by itself)
        if (state == S::OutgoingInit && !placingCall) {
            qWarning().noquote() << "sip::Endpoint: ends a call the softphone did not place, to"
                                 << qs(call->getRemoteAddress()->asStringUriOnly());
            call->terminate();
        }
        return;
    }
    CallPrivate *p = object->d.get();
    if (state == S::Connected || state == S::StreamsRunning)
        p->wasConfirmed = true;
    if (state == S::Error || state == S::End || state == S::Released) {
        if (p->end == EndNone)
            noteEnd(p, call, state, message);
        if (p->player) {
            p->player->removeListener(p->playerEvents);
            p->player->close();
            p->player.reset();
        }
    }

    const InvState inv = invStateOf(state);
    MediaStatus media = p->reportedMedia;
    // the answer's streams replace those of the early audio: told again, as a new stream
    bool newStreams = false;
    if (state == S::OutgoingEarlyMedia || state == S::IncomingEarlyMedia) {
        p->earlyMedia = true;
        media = MediaStatusActive;
    } else if (state == S::StreamsRunning) {
        newStreams = p->earlyMedia;
        p->earlyMedia = false;
        media = MediaStatusActive;
    } else if (state == S::Paused) {
        media = MediaStatusLocalHold;
    } else if (state == S::PausedByRemote) {
        media = MediaStatusRemoteHold;
    } else if (inv == InvStateDisconnected) {
        media = MediaStatusNone;
    }

    if (state == S::StreamsRunning || state == S::OutgoingEarlyMedia || state == S::IncomingEarlyMedia) {
        // the chosen mute states hold for every new stream of the call
        call->setMicrophoneMuted(p->micMuted);
        call->setSpeakerMuted(p->speakerMuted);
    }
    if (inv == InvStateDisconnected)
        p->disconnected = true;

    if (inv != p->reportedState && p->reportedState != InvStateDisconnected) {
        p->reportedState = inv;
        OnCallStateParam prm;
        object->onCallState(prm);
        if (objectOf(call.get()) != object)
            return; // the callback deleted the object
    }
    if (media != p->reportedMedia || newStreams) {
        p->reportedMedia = media;
        if (media != MediaStatusNone) {
            OnCallMediaStateParam prm;
            object->onCallMediaState(prm);
            if (objectOf(call.get()) != object)
                return;
        }
    }
    if (state == S::Released) {
        detach(object);
        if (p->released)
            QMetaObject::invokeMethod(q, [this] { deleteReleased(); }, Qt::QueuedConnection);
    }
}

void EndpointPrivate::takeServerDevices(const SoundServerDevices &now)
{
    if (!core || state != Started)
        return;
    if (!devices.setServerDevices(now))
        return;
    QStringList sinks;
    for (const SoundServerDevices::Device &device : now.sinks)
        sinks << device.description;
    QStringList sources;
    for (const SoundServerDevices::Device &device : now.sources)
        sources << device.description;
    qDebug().noquote() << "sip::Endpoint: the sound server's devices:" << (now.known ? "" : "(no server)")
                       << "loudspeakers" << sinks.join(QLatin1String(", ")) << "- microphones"
                       << sources.join(QLatin1String(", ")) << "- default" << now.defaultDescription(false) << "/"
                       << now.defaultDescription(true);
    emit q->audioDevicesChanged();
}

void EndpointPrivate::applyEchoSettings()
{
    const MediaConfig &media = config.medConfig;
    unsigned tail = media.ecTailLen ? media.ecTailLen : 200;
    if (media.ecOptions == EchoWebRtc) {
        qInfo().noquote() << "sip::Endpoint::libInit: the WebRTC echo canceller is not available here;"
                          << "Speex runs with a tail of" << tail << "ms";
    }
    core->setEchoCancellerFilterName("MSSpeexEC");
    core->getConfig()->setInt("sound", "ec_tail_len", int(tail));
    core->enableEchoCancellation(true);
}

void EndpointPrivate::applyCodecDefaults()
{
    for (const auto &pt : core->getAudioPayloadTypes()) {
        const std::string mime = pt->getMimeType();
        pt->enable((mime == "PCMU" || mime == "PCMA") && pt->getClockRate() == 8000);
    }
}

void EndpointPrivate::setMediaBindAddress(const QString &address)
{
    if (!core || address.isEmpty())
        return;
    core->getConfig()->setString("rtp", "bind_address", ss(address));
}

namespace {

// A call's answers and acknowledgements wait for the next turn of the core: with calls the core
// turns often enough to answer within a few milliseconds; without one an INVITE of the SIP
// server may wait up to half a second (the interval after which it sends it again), so that a
// program with an account left alone wakes no more than twice a second; with no account and no
// call there is nothing to wait for, and the core does not turn at all (an account or a call
// starts it again).
constexpr int kCallIterateMs = 5;
constexpr int kAccountIterateMs = 500;
constexpr int kIdleIterateMs = 1000;
// A call leaves the core as soon as it is ended here, but its last messages are still under way:
// the server's 200 OK that crossed the CANCEL (to be acknowledged at once, before the server
// repeats it and before the BYE goes), the answers to the CANCEL and the BYE (unanswered, the
// BYE is sent again after half a second). The core keeps the call's pace for eight times the
// first retransmission interval after the last call.
constexpr qint64 kSettleMs = 4000;

} // namespace

void EndpointPrivate::adjustIterateRate()
{
    if (state != Started || !core)
        return;
    int interval = 0;
    if (placingCall || core->getCallsNb() > 0 || !calls.empty()) {
        interval = kCallIterateMs;
        sinceLastCall.start();
    } else if (sinceLastCall.isValid() && !sinceLastCall.hasExpired(kSettleMs)) {
        interval = kCallIterateMs;
    } else {
        sinceLastCall.invalidate();
        if (account)
            interval = kAccountIterateMs;
    }
    if (interval == 0) {
        iterateTimer.stop();
        return;
    }
    // without a call a coarse timer may share its wake-up with the program's other timers
    const Qt::TimerType type = interval == kCallIterateMs ? Qt::PreciseTimer : Qt::CoarseTimer;
    if (iterateTimer.interval() == interval && iterateTimer.timerType() == type && iterateTimer.isActive())
        return;
    iterateTimer.stop();
    iterateTimer.setTimerType(type);
    iterateTimer.start(interval);
}

Endpoint::Endpoint(QObject *parent) : QObject(parent), d(new EndpointPrivate(this))
{
    d->iterateTimer.setTimerType(Qt::PreciseTimer);
    d->iterateTimer.setInterval(kIdleIterateMs);
    connect(&d->iterateTimer, &QTimer::timeout, this, [this] {
        if (!d->core)
            return;
        d->core->iterate();
        d->adjustIterateRate();
    });
}

Endpoint::~Endpoint()
{
    libDestroy();
}

Endpoint *Endpoint::instance() { return s_instance; }

void Endpoint::setFileAudioForTests(const QString &playWav, const QString &recordWav)
{
    fileAudio().play = playWav;
    fileAudio().record = recordWav;
}

void Endpoint::libCreate()
{
    if (s_instance && s_instance != this)
        throw Error(Error::AlreadyCreated, QStringLiteral("sip::Endpoint::libCreate"),
                    QStringLiteral("the SIP library runs already in this process"));
    if (d->state != EndpointPrivate::Null)
        throw Error(Error::AlreadyCreated, QStringLiteral("sip::Endpoint::libCreate"),
                    QStringLiteral("the SIP library was created already"));
    s_instance = this;
    d->state = EndpointPrivate::Created;
}

void Endpoint::libInit(const EpConfig &config)
{
    const QString title = QStringLiteral("sip::Endpoint::libInit");
    if (d->state != EndpointPrivate::Created)
        throw Error(Error::InvalidState, title, QStringLiteral("libCreate first, and only once"));
    d->config = config;

    d->dataFolder = config.dataFolder;
    if (d->dataFolder.isEmpty())
        d->dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                        + QStringLiteral("/sip");
    if (!QDir().mkpath(d->dataFolder))
        throw Error(Error::InvalidArgument, title,
                    QStringLiteral("cannot create the folder %1").arg(d->dataFolder));
    QFile::setPermissions(d->dataFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             | QFileDevice::ExeOwner);

    d->logEvents = logEvents();
    d->logEvents->configure(config.logConfig);
    logService()->setLogLevelMask(maskFor(config.logConfig.level));

    auto factory = linphone::Factory::get();
    const std::string folder = ss(d->dataFolder);
    factory->setDataDir(folder);
    factory->setConfigDir(folder);
    factory->setDownloadDir(folder);

    // settings only in memory: nothing of the library's state (credentials above all) is
    // written to a file
    auto settings = factory->createConfigFromString("");
    if (!settings)
        throw Error(Error::InvalidState, title, QStringLiteral("the SIP library refused its settings"));
    settings->setString("storage", "uri", folder + "/library.db");
    // the From of every call is the account's identity as given; the Contact comes from the transport
    settings->setInt("sip", "guess_hostname", 0);
    settings->setInt("sip", "ping_with_options", 0);
    settings->setInt("sip", "auto_send_ringing", 0);
    settings->setInt("sip", "store_auth_info", 0);
    settings->setInt("sip", "store_ha1_passwd", 0);
    settings->setInt("misc", "tone_indications", 0);
    // The library's own watch of the network "connects" a socket to an address on the internet
    // every few seconds to learn the local address; the program says when the network is there
    // (setNetworkReachable after the start), so a program never given a SIP server reaches out
    // to nothing.
    settings->setInt("net", "auto_net_state_mon", 0);
    settings->setString("sound", "remote_ring", "");
    settings->setInt("sound", "ec_tail_len", int(config.medConfig.ecTailLen ? config.medConfig.ecTailLen : 200));

    d->core = factory->createCoreWithConfig(settings, nullptr);
    if (!d->core)
        throw Error(Error::InvalidState, title, QStringLiteral("the SIP library did not start"));
    auto &core = d->core;
    core->setCallLogsDatabasePath(folder + "/calls.db");
    core->setZrtpSecretsFile(folder + "/zrtp-secrets");
    core->setUserCertificatesPath(folder);
    core->setFriendsDatabasePath(folder + "/friends.db");
    core->enableFriendListSubscription(false);
    core->enableVideoCapture(false);
    core->enableVideoDisplay(false);
    auto video = factory->createVideoActivationPolicy();
    video->setAutomaticallyInitiate(false);
    video->setAutomaticallyAccept(false);
    core->setVideoActivationPolicy(video);
    core->enableIpv6(false);
    core->setRing("");
    core->setRingback("");
    core->setAudioPortRange(10000, 20000); // below the system's ephemeral ports
    // every call keeps its own audio: a second call (an INVITE of the SIP server above all)
    // never holds the one that runs
    core->setMediaResourceMode(linphone::MediaResourceMode::SharedMediaResources);
    core->setUseRfc2833ForDtmf(true);
    core->setUseInfoForDtmf(false);
    core->setUserAgent(ss(config.uaConfig.userAgent), "");
    d->applyEchoSettings();
    d->applyCodecDefaults();

    const FileAudio &files = fileAudio();
    d->fileAudio = !files.play.isEmpty() || !files.record.isEmpty();
    core->setUseFiles(d->fileAudio);
    if (d->fileAudio) {
        core->setPlayFile(ss(files.play));
        core->setRecordFile(ss(files.record));
    }

    d->coreEvents = std::make_shared<CoreEvents>(d.get());
    core->addListener(d->coreEvents);
    ackGuardActive();
    d->state = EndpointPrivate::Initialised;
}

int Endpoint::transportCreate(TransportType type, const TransportConfig &config)
{
    const QString title = QStringLiteral("sip::Endpoint::transportCreate");
    if (!d->core)
        throw Error(Error::InvalidState, title, QStringLiteral("libInit first"));
    if (type != TransportUdp && type != TransportTcp)
        throw Error(Error::InvalidArgument, title, QStringLiteral("only UDP and TCP are offered"));
    int &id = type == TransportUdp ? d->udpTransport : d->tcpTransport;
    if (id >= 0)
        throw Error(Error::InvalidArgument, title, QStringLiteral("this transport exists already"));
    auto transports = d->core->getTransports();
    // port 0 asks for any free port; the library says -1 for that
    const int port = config.port ? int(config.port) : -1;
    if (type == TransportUdp)
        transports->setUdpPort(port);
    else
        transports->setTcpPort(port);
    if (d->udpTransport < 0 && type != TransportUdp)
        transports->setUdpPort(0);
    if (d->tcpTransport < 0 && type != TransportTcp)
        transports->setTcpPort(0);
    transports->setTlsPort(0);
    transports->setDtlsPort(0);
    if (d->core->setTransports(transports) != 0)
        throw Error(Error::TransportFailed, title, QStringLiteral("the library refused the transport"));
    id = type == TransportUdp ? 0 : 1;
    if (d->state == EndpointPrivate::Started && transportPort(id) <= 0)
        throw Error(Error::TransportFailed, title, QStringLiteral("the transport could not open a port"));
    return id;
}

void Endpoint::libStart()
{
    const QString title = QStringLiteral("sip::Endpoint::libStart");
    if (d->state != EndpointPrivate::Initialised)
        throw Error(Error::InvalidState, title, QStringLiteral("libInit first, and start only once"));
    if (d->udpTransport < 0 && d->tcpTransport < 0) {
        // without transports the library would take the standard port: never that
        auto transports = d->core->getTransports();
        transports->setUdpPort(0);
        transports->setTcpPort(0);
        transports->setTlsPort(0);
        transports->setDtlsPort(0);
        d->core->setTransports(transports);
    }
    if (d->core->start() != 0)
        throw Error(Error::InvalidState, title, QStringLiteral("the SIP library did not start"));
    d->state = EndpointPrivate::Started;
    d->core->setNetworkReachable(true);
    d->networkReachable = true;
    d->networkLocalAddress.clear();
    d->devices.rebuild();
    d->devices.applyToCore();
    d->adjustIterateRate();
    if (!d->fileAudio) {
        // the watch's reports come from its own thread; the endpoint takes them in its own
        d->soundWatch = std::make_unique<SoundServerWatch>([this](const SoundServerDevices &now) {
            QMetaObject::invokeMethod(this, [this, now] { d->takeServerDevices(now); }, Qt::QueuedConnection);
        });
        if (!d->soundWatch->start())
            qWarning() << "sip::Endpoint::libStart" << "no watch of the sound server's devices";
    }
    if (!transportsUp())
        throw Error(Error::TransportFailed, title, QStringLiteral("a transport could not open a port"));
}

void Endpoint::libDestroy()
{
    if (d->state == EndpointPrivate::Null)
        return;
    d->soundWatch.reset();
    d->iterateTimer.stop();
    if (d->core) {
        d->destroying = true;
        d->core->terminateAllCalls();
        // a moment for the far ends to learn that the calls ended
        QElapsedTimer waited;
        waited.start();
        while (d->core->getCallsNb() > 0 && waited.elapsed() < 1000) {
            d->core->iterate();
            QThread::msleep(10);
        }
        while (!d->calls.empty())
            d->detach(d->calls.begin()->second);
        d->pendingIncoming.clear();
        const QList<Call *> released = d->releasedCalls;
        d->releasedCalls.clear();
        qDeleteAll(released);
        for (Account *account : qAsConst(d->accounts))
            account->m_created = false;
        d->core->removeListener(d->coreEvents);
        if (d->core->getGlobalState() == linphone::GlobalState::On)
            d->core->stop();
        d->core.reset();
        d->destroying = false;
    }
    if (d->logEvents) {
        d->logEvents->detach();
        d->logEvents.reset();
    }
    d->accounts.clear();
    d->account = nullptr;
    d->udpTransport = d->tcpTransport = -1;
    d->state = EndpointPrivate::Null;
    if (s_instance == this)
        s_instance = nullptr;
}

bool Endpoint::isStarted() const { return d->state == EndpointPrivate::Started; }

QString Endpoint::libVersion() const
{
    return QStringLiteral("liblinphone ") + qs(linphone::Core::getVersion());
}

int Endpoint::transportPort(int transportId) const
{
    if (!d->core || d->state != EndpointPrivate::Started)
        return 0;
    auto used = d->core->getTransportsUsed();
    if (transportId == 0 && d->udpTransport == 0)
        return used->getUdpPort();
    if (transportId == 1 && d->tcpTransport == 1)
        return used->getTcpPort();
    return 0;
}

bool Endpoint::transportsUp() const
{
    if (d->state != EndpointPrivate::Started)
        return false;
    if (d->udpTransport >= 0 && transportPort(d->udpTransport) <= 0)
        return false;
    if (d->tcpTransport >= 0 && transportPort(d->tcpTransport) <= 0)
        return false;
    return d->udpTransport >= 0 || d->tcpTransport >= 0;
}

namespace {

QString codecIdOf(const std::shared_ptr<linphone::PayloadType> &pt)
{
    return QStringLiteral("%1/%2/%3").arg(qs(pt->getMimeType())).arg(pt->getClockRate()).arg(pt->getChannels());
}

// a codec the media library lists but cannot carry a call with
bool unusable(const std::shared_ptr<linphone::PayloadType> &pt) { return pt->getMimeType() == "L16"; }

} // namespace

QList<CodecInfo> Endpoint::codecEnum() const
{
    QList<CodecInfo> list;
    if (!d->core)
        return list;
    for (const auto &pt : d->core->getAudioPayloadTypes()) {
        if (unusable(pt))
            continue;
        CodecInfo info;
        info.codecId = codecIdOf(pt);
        info.priority = pt->enabled() ? 128 : 0;
        list << info;
    }
    return list;
}

void Endpoint::codecSetPriority(const QString &codecId, unsigned priority)
{
    const QString title = QStringLiteral("sip::Endpoint::codecSetPriority");
    if (!d->core)
        throw Error(Error::InvalidState, title, QStringLiteral("libInit first"));
    bool found = false;
    for (const auto &pt : d->core->getAudioPayloadTypes()) {
        // an id may name only the first parts ("PCMU" or "PCMU/8000")
        const QString id = codecIdOf(pt);
        if (unusable(pt) || !(id.compare(codecId, Qt::CaseInsensitive) == 0
                              || id.startsWith(codecId + QLatin1Char('/'), Qt::CaseInsensitive)))
            continue;
        found = true;
        pt->enable(priority > 0);
    }
    if (!found)
        throw Error(Error::InvalidArgument, title, QStringLiteral("no codec %1").arg(codecId));
}

AudioDevices &Endpoint::audDevManager() { return d->devices; }

const MediaConfig &Endpoint::mediaConfig() const { return d->config.medConfig; }

QString Endpoint::sipUri(const QString &user, const QString &server) const
{
    auto address = parseAddress(QStringLiteral("sip:") + server);
    if (!address || user.isEmpty())
        return QString();
    if (address->setUsername(ss(user)) != 0)
        return QString();
    return qs(address->asStringUriOnly());
}

bool Endpoint::networkChanged(bool reachable)
{
    if (!d->core || d->state != EndpointPrivate::Started)
        return false;
    const QString local = d->account ? d->account->localAddress() : QString();
    if (reachable == d->networkReachable && local == d->networkLocalAddress)
        return false; // nothing the SIP side uses changed
    const auto shown = [](const QString &address) { return address.isEmpty() ? QStringLiteral("none") : address; };
    qInfo().noquote() << "sip::Endpoint::networkChanged" << (reachable ? "reachable" : "unreachable")
                      << QStringLiteral("- the local address towards the SIP server %1 (was %2)")
                             .arg(shown(local), shown(d->networkLocalAddress));
    d->networkLocalAddress = local;
    // reachable before and after, on another address: down and up again, so that the library
    // drops its transports and marks the calls for repair
    if (reachable && d->networkReachable)
        d->core->setNetworkReachable(false);
    d->networkReachable = reachable;
    if (reachable && d->account)
        d->setMediaBindAddress(local);
    d->core->setNetworkReachable(reachable);
    d->adjustIterateRate();
    return true;
}

int Endpoint::liveCallCount() const
{
    return d->core ? d->core->getCallsNb() : 0;
}

void Endpoint::hangupAllCalls()
{
    if (!d->core)
        return;
    for (auto &entry : d->calls)
        entry.second->d->endedHere = true;
    d->core->terminateAllCalls();
}

} // namespace sip
