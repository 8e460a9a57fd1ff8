/*
 * Wraps one library call per object. A call comes in through the constructor, which takes a
 * waiting incoming call by its id, or goes out through makeCall; both enter it in the endpoint's
 * map from library call to object. The operations first check that the endpoint is started and the
 * call is live, then ask the library and turn a refusal into a thrown Error. The private data
 * keeps the reported state and the reason of the end, from which getInfo and describeEnd draw.
 */
#include "sipcore_p.h"

#include <QDebug>
#include <QFileInfo>

namespace sip {

namespace {

// Each operation that needs the library starts here, so a stopped endpoint gives NotStarted before
// any call state is looked at.
EndpointPrivate *started(const QString &title)
{
    Endpoint *endpoint = Endpoint::instance();
    if (!endpoint || !endpoint->isStarted())
        throw Error(Error::NotStarted, title, QStringLiteral("the SIP library is not started"));
    return EndpointPrivate::of(endpoint);
}

void check(linphone::Status status, const QString &title, const QString &what)
{
    if (status != 0)
        throw Error(Error::InvalidState, title, what);
}

// The library wants its own reason beside the numeric code. A code not listed becomes Unknown, but
// answer and hangup still pass the number itself on.
linphone::Reason reasonOf(int code)
{
    switch (code) {
    case 403: return linphone::Reason::Forbidden;
    case 404: return linphone::Reason::NotFound;
    case 480: return linphone::Reason::TemporarilyUnavailable;
    case 486: return linphone::Reason::Busy;
    case 488: return linphone::Reason::NotAcceptable;
    case 603: return linphone::Reason::Declined;
    default: return linphone::Reason::Unknown;
    }
}

} // namespace

// the music played into a call starts over at its end, as long as the call wants it
class PlayerEvents : public linphone::PlayerListener
{
public:
    // The pointer is not owned: the listener must be removed from the player before the call's
    // private data goes.
    explicit PlayerEvents(CallPrivate *p) : p(p) {}
    CallPrivate *p;
    void onEofReached(const std::shared_ptr<linphone::Player> &player) override
    {
        // A late event of a player that was stopped or replaced must not touch the current one.
        if (p->player != player)
            return;
        // If the rewind fails, start is not tried. Either failure drops the player, so
        // isPlayerActive turns false.
        if (player->seek(0) != 0 || player->start() != 0) {
            qWarning().noquote() << "sip::Call: the file" << p->playerFile << "cannot start again; stopped";
            player->removeListener(p->playerEvents);
            player->close();
            p->player.reset();
        }
    }
};

// A negative or unknown id leaves the object without a call, ready for makeCall. Taking the call
// removes it from the waiting ones, so a second object for the same id gets nothing.
Call::Call(Account &, int callId) : d(new CallPrivate)
{
    Endpoint *endpoint = Endpoint::instance();
    d->endpoint = endpoint;
    if (callId < 0 || !endpoint)
        return;
    // an incoming call offered to Account::onIncomingCall
    auto call = endpoint->d->pendingIncoming.take(callId);
    if (!call)
        return;
    d->call = call;
    d->id = callId;
    d->incoming = true;
    // Recorded at once, so getInfo shows an incoming call before any further state change.
    d->reportedState = InvStateIncoming;
    endpoint->d->calls[call.get()] = this;
}

Call::~Call()
{
    Endpoint *endpoint = Endpoint::instance();
    // Without a call, or when the endpoint it belonged to is gone, there is nothing to undo.
    if (!endpoint || endpoint != d->endpoint || !d->call)
        return;
    EndpointPrivate *ep = endpoint->d.get();
    ep->releasedCalls.removeOne(this);
    // This copy keeps the library's call alive past detach, as it is still needed to end it.
    std::shared_ptr<linphone::Call> call = d->call;
    ep->detach(this);
    // Deleting the object ends a call that still runs: one that is ringing here is declined, any
    // other terminated. While the endpoint itself is being destroyed this is left out.
    if (!ep->destroying && invStateOf(call->getState()) != InvStateDisconnected) {
        d->endedHere = true;
        if (call->getState() == linphone::Call::State::IncomingReceived)
            call->decline(linphone::Reason::Declined);
        else
            call->terminate();
    }
}

// Every check comes before the INVITE, so a bad address, a foreign host or an unusable sound
// device throws with nothing sent.
void Call::makeCall(const QString &dstUri, const CallOpParam &)
{
    const QString title = QStringLiteral("sip::Call::makeCall");
    EndpointPrivate *ep = started(title);
    if (d->call)
        throw Error(Error::InvalidState, title, QStringLiteral("this object has a call already"));
    auto address = parseAddress(dstUri);
    if (!address)
        throw Error(Error::InvalidUri, title, QStringLiteral("%1 is no SIP URI").arg(dstUri));
    if (!ep->account)
        throw Error(Error::InvalidState, title, QStringLiteral("no SIP account"));
    // Calls go only to addresses at the account's SIP server; a well-formed URI of another host is
    // refused as well.
    if (!ep->isServerHost(qs(address->getDomain())))
        throw Error(Error::InvalidUri, title,
                    QStringLiteral("%1 is not at the SIP server %2").arg(dstUri, ep->account->serverHost()));
    ep->devices.checkDevicesUsable();

    auto params = ep->core->createCallParams(nullptr);
    params->enableVideo(false);
    // Set only while the library places the call: until the map entry is made below, the new call
    // cannot be matched to this object.
    ep->placingCall = true;
    ep->adjustIterateRate();
    auto call = ep->core->inviteAddressWithParams(address, params);
    ep->placingCall = false;
    if (!call)
        throw Error(Error::CallFailed, title, QStringLiteral("the library did not place the call to %1").arg(dstUri));
    d->call = call;
    // The mask keeps ids from going negative, since -1 means no call: a counter at 0x80000000
    // gives 0.
    d->id = ep->nextCallId++ & 0x7fffffff;
    d->disconnected = false;
    d->lastStatusCode = 0;
    d->lastReason.clear();
    d->challenged = false;
    d->wasConfirmed = false;
    d->endedHere = false;
    d->end = EndNone;
    ep->calls[call.get()] = this;
    ep->adjustIterateRate();
    // The state may have moved on during the invite, before the map knew the call. A difference is
    // reported here, once.
    const InvState state = invStateOf(call->getState());
    if (state != d->reportedState) {
        d->reportedState = state;
        // Set before the callback, so that isActive is already false inside it.
        if (state == InvStateDisconnected)
            d->disconnected = true;
        OnCallStateParam prm;
        // Comes last on purpose: nothing of this object is used after the subclass has run.
        onCallState(prm);
    }
}

void Call::answer(const CallOpParam &prm)
{
    const QString title = QStringLiteral("sip::Call::answer");
    EndpointPrivate *ep = started(title);
    if (!d->call || !d->incoming || d->disconnected)
        throw Error(Error::InvalidState, title, QStringLiteral("no incoming call to answer"));
    // A code of 0 stands for 200. From 300 up the call is refused, 180 only signals ringing and
    // 183 opens early audio; any other code takes the call. For example, 486 declines it with the
    // reason Busy.
    const int code = prm.statusCode ? prm.statusCode : 200;
    if (code >= 300) {
        auto info = linphone::Factory::get()->createErrorInfo();
        info->set("SIP", reasonOf(code), code, ss(prm.reason), std::string());
        // Set before the library is asked, so the end counts as ours however early it is reported.
        d->endedHere = true;
        if (d->call->declineWithErrorInfo(info) != 0)
            throw Error(Error::InvalidState, title, QStringLiteral("the library did not refuse the call"));
        return;
    }
    if (code == 180) {
        d->call->notifyRinging();
        return;
    }
    if (code == 183) {
        check(d->call->acceptEarlyMedia(), title, QStringLiteral("the library refused early media"));
        return;
    }
    // Checked only when the call is really taken: refusing it or signalling ringing works without
    // a sound device.
    ep->devices.checkDevicesUsable();
    auto params = ep->core->createCallParams(d->call);
    params->enableVideo(false);
    check(d->call->acceptWithParams(params), title, QStringLiteral("the library did not take the call"));
}

void Call::hangup(const CallOpParam &prm)
{
    const QString title = QStringLiteral("sip::Call::hangup");
    started(title);
    if (!d->call || d->disconnected)
        throw Error(Error::InvalidState, title, QStringLiteral("no call to end"));
    d->endedHere = true;
    // Only a call still ringing here can be given a status: a code from 300 up is used as it is, a
    // lower one becomes 603. So 486 stays 486, while 0 or 200 is sent as 603. In any other state
    // the code and reason are ignored.
    if (d->call->getState() == linphone::Call::State::IncomingReceived) {
        const int code = prm.statusCode >= 300 ? prm.statusCode : 603;
        auto info = linphone::Factory::get()->createErrorInfo();
        info->set("SIP", reasonOf(code), code, ss(prm.reason), std::string());
        check(linphone::Status(d->call->declineWithErrorInfo(info)), title, QStringLiteral("the library did not refuse the call"));
        return;
    }
    check(d->call->terminate(), title, QStringLiteral("the library did not end the call"));
}

void Call::setHold(const CallOpParam &)
{
    const QString title = QStringLiteral("sip::Call::setHold");
    started(title);
    if (!d->call || d->disconnected)
        throw Error(Error::InvalidState, title, QStringLiteral("no call to hold"));
    // Success means that the library took the request; the far end has yet to agree, so the call
    // need not be held when this returns.
    check(d->call->pause(), title, QStringLiteral("the call cannot be held now"));
}

void Call::reinvite(const CallOpParam &)
{
    const QString title = QStringLiteral("sip::Call::reinvite");
    started(title);
    if (!d->call || d->disconnected)
        throw Error(Error::InvalidState, title, QStringLiteral("no call to take back"));
    // Serves two purposes: a call held here is resumed, any other is negotiated again with its
    // present parameters. While the hold is still under way the state is not yet Paused, so the
    // second branch is tried.
    if (d->call->getState() == linphone::Call::State::Paused)
        check(d->call->resume(), title, QStringLiteral("the call cannot be taken back now"));
    else
        check(d->call->update(nullptr), title, QStringLiteral("the call cannot be updated now"));
}

void Call::xfer(const QString &dstUri, const CallOpParam &)
{
    const QString title = QStringLiteral("sip::Call::xfer");
    EndpointPrivate *ep = started(title);
    if (!d->call || d->disconnected)
        throw Error(Error::InvalidState, title, QStringLiteral("no call to transfer"));
    auto address = parseAddress(dstUri);
    if (!address || !ep->isServerHost(qs(address->getDomain())))
        throw Error(Error::InvalidUri, title, QStringLiteral("%1 is no URI at the SIP server").arg(dstUri));
    // A good status says that the request went out, not that the transfer succeeded.
    check(d->call->transferTo(address), title, QStringLiteral("the library did not send the transfer"));
}

void Call::dialDtmf(const QString &digits)
{
    const QString title = QStringLiteral("sip::Call::dialDtmf");
    started(title);
    if (!d->call || d->disconnected)
        throw Error(Error::InvalidState, title, QStringLiteral("no call for the digits"));
    // All digits are checked before the first is sent: "12x" throws and sends nothing. The letters
    // A to D pass in either case.
    for (const QChar c : digits) {
        if (!QStringLiteral("0123456789*#ABCDabcd").contains(c))
            throw Error(Error::InvalidArgument, title, QStringLiteral("%1 is no DTMF digit").arg(c));
    }
    check(d->call->sendDtmfs(ss(digits)), title, QStringLiteral("the library did not send the digits"));
}

// Falls back to -1 without a call. An ended call keeps its id as long as the object holds it.
int Call::getId() const { return d->call ? d->id : -1; }

bool Call::isActive() const { return d->call && !d->disconnected; }

bool Call::hasMedia() const
{
    if (!d->call || d->disconnected)
        return false;
    using S = linphone::Call::State;
    // Held calls and those being renegotiated count as having audio; a call that merely rings does
    // not. The two early update states occur with and without early audio, so the earlyMedia flag
    // decides there. startPlayer and getInfo rely on this answer.
    const S state = d->call->getState();
    // early audio (183 with SDP) opens the microphone and the loudspeaker as an answer does
    return state == S::StreamsRunning || state == S::Paused || state == S::PausedByRemote
        || state == S::Updating || state == S::UpdatedByRemote || state == S::Pausing
        || state == S::Resuming || state == S::OutgoingEarlyMedia || state == S::IncomingEarlyMedia
        || (d->earlyMedia && (state == S::EarlyUpdating || state == S::EarlyUpdatedByRemote));
}

CallInfo Call::getInfo() const
{
    CallInfo info;
    info.id = getId();
    info.incoming = d->incoming;
    info.state = d->reportedState;
    info.stateText = stateTextOf(info.state);
    info.lastStatusCode = d->lastStatusCode;
    info.lastReason = d->lastReason;
    info.challenged = d->challenged;
    info.wasConfirmed = d->wasConfirmed;
    info.end = d->end;
    // What was recorded about the call is filled in above, so the reason of its end can be read
    // even when the library's call is gone.
    if (!d->call)
        return info;
    auto call = d->call;
    if (auto remote = call->getRemoteAddress())
        info.remoteUri = qs(remote->asString());
    info.remoteContact = qs(call->getRemoteContact());
    if (auto params = call->getParams(); params && call->getCore()) {
        // An incoming call was addressed to us in its To. For an outgoing one the core's primary
        // contact is read, which is the identity set by Account::create.
        if (auto local = d->incoming ? call->getToAddress() : call->getCore()->createPrimaryContactParsed())
            info.localUri = qs(local->asString());
    }
    // Without audio the duration keeps its initial value.
    if (call->getState() == linphone::Call::State::StreamsRunning || hasMedia())
        info.connectDurationSec = call->getDuration();
    // At most one entry, as calls have no video. An active call sends and receives, one held here
    // only sends, and every other status counts as receiving only.
    if (d->reportedMedia != MediaStatusNone) {
        CallMediaInfo media;
        media.index = 0;
        media.type = MediaTypeAudio;
        media.status = d->reportedMedia;
        media.dir = d->reportedMedia == MediaStatusActive ? MediaDirEncodingDecoding
                    : d->reportedMedia == MediaStatusLocalHold ? MediaDirEncoding
                                                                : MediaDirDecoding;
        media.audioConfSlot = d->id;
        info.media << media;
    }
    return info;
}

void Call::setMicrophoneMuted(bool muted)
{
    // The wish is stored even without a live call, and isMicrophoneMuted returns this stored value
    // rather than asking the library.
    d->micMuted = muted;
    if (d->call && !d->disconnected)
        d->call->setMicrophoneMuted(muted);
}

bool Call::isMicrophoneMuted() const { return d->micMuted; }

void Call::setSpeakerMuted(bool muted)
{
    // Kept in the same way as the microphone's flag.
    d->speakerMuted = muted;
    if (d->call && !d->disconnected)
        d->call->setSpeakerMuted(muted);
}

bool Call::isSpeakerMuted() const { return d->speakerMuted; }

void Call::startPlayer(const QString &wavPath)
{
    const QString title = QStringLiteral("sip::Call::startPlayer");
    started(title);
    if (!hasMedia())
        throw Error(Error::InvalidState, title, QStringLiteral("the call has no audio to play into"));
    if (!QFileInfo(wavPath).isReadable())
        throw Error(Error::PlayerFailed, title, QStringLiteral("cannot read %1").arg(wavPath));
    // The old file stops only after the checks above: an unreadable path leaves the present music
    // playing, while a failure from here on leaves the call without any.
    stopPlayer();
    auto player = d->call->getPlayer();
    if (!player)
        throw Error(Error::PlayerFailed, title, QStringLiteral("the call has no player"));
    // never ask a call's player for its duration or position: the library crashes on that
    if (player->open(ss(wavPath)) != 0)
        throw Error(Error::PlayerFailed, title, QStringLiteral("cannot open %1").arg(wavPath));
    // The player is not stored yet, so it has to be closed here; stopPlayer would not know of it.
    if (player->start() != 0) {
        player->close();
        throw Error(Error::PlayerFailed, title, QStringLiteral("cannot play %1").arg(wavPath));
    }
    // Stored before the listener is added, because onEofReached ignores a player that is not the
    // stored one.
    d->player = player;
    d->playerFile = wavPath;
    d->playerEvents = std::make_shared<PlayerEvents>(d.get());
    player->addListener(d->playerEvents);
}

void Call::stopPlayer()
{
    if (!d->player)
        return;
    // The listener goes first, so closing the player cannot start the file again. Calling this
    // without a player does nothing.
    d->player->removeListener(d->playerEvents);
    d->player->close();
    d->player.reset();
}

bool Call::isPlayerActive() const { return d->player != nullptr; }

// The caller gives the object up, which must come from new, and may not use it afterwards. With no
// live call it is deleted at once; otherwise it joins releasedCalls until its call is over, and
// the destructor takes it off that list.
void Call::release()
{
    Endpoint *endpoint = Endpoint::instance();
    if (!endpoint || endpoint != d->endpoint || !d->call || d->disconnected) {
        delete this;
        return;
    }
    d->released = true;
    endpoint->d->releasedCalls << this;
}

QString describeEnd(const CallInfo &info)
{
    // Trimming removes the blank left by an empty reason: 408 without text gives "408". A refusal
    // with 486 and Busy Here reads "refused by the far end: 486 Busy Here".
    const QString status = QStringLiteral("%1 %2").arg(info.lastStatusCode).arg(info.lastReason).trimmed();
    switch (info.end) {
    case EndNone: return QStringLiteral("it has not ended");
    case EndHere: return QStringLiteral("ended here");
    case EndByRemote:
        return info.wasConfirmed ? QStringLiteral("the far end hung up (BYE)")
                                 : QStringLiteral("the far end ended it before the answer");
    case EndRefused: return QStringLiteral("refused by the far end: ") + status;
    case EndNoResponse: return QStringLiteral("no answer from the SIP server: ") + status;
    case EndConnectionLost:
        return (info.wasConfirmed ? QStringLiteral("the connection was lost: ")
                                  : QStringLiteral("the SIP server cannot be reached: "))
               + status;
    }
    // Reached only for an end value outside the cases above; the bare status is then all there is
    // to tell.
    return status;
}

// Empty defaults: a subclass overrides just the events it needs.
void Call::onCallState(OnCallStateParam &) {}
void Call::onCallMediaState(OnCallMediaStateParam &) {}
void Call::onDtmfDigit(OnDtmfDigitParam &) {}
void Call::onCallTransferStatus(OnCallTransferStatusParam &) {}

} // namespace sip
