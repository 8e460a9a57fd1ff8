#pragma once
// One SIP call of the softphone: an outgoing one (created with the id -1, then makeCall) or an
// incoming one (created in Account::onIncomingCall with the id it got, then answer). Its state
// arrives through the virtual callbacks, always in the GUI thread.
//
// The object belongs to whoever created it; deleting it ends a call that still runs. An object
// nobody wants to keep can be handed to the endpoint with release(): it is deleted once its
// call has ended.

#include "sipconfig.h"
#include "siperror.h"

#include <memory>

namespace sip {

class Account;
class Endpoint;
struct CallPrivate;

class Call
{
public:
    explicit Call(Account &account, int callId = -1);
    virtual ~Call();
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;

    // Each throws sip::Error when the library refuses. makeCall goes only to the account's SIP
    // server; the sound devices must be present (see AudioDevices).
    void makeCall(const QString &dstUri, const CallOpParam &prm = CallOpParam());
    void answer(const CallOpParam &prm);
    void hangup(const CallOpParam &prm = CallOpParam());
    void setHold(const CallOpParam &prm = CallOpParam());
    void reinvite(const CallOpParam &prm = CallOpParam()); // takes the call off hold
    void xfer(const QString &dstUri, const CallOpParam &prm = CallOpParam()); // blind transfer
    void dialDtmf(const QString &digits);                   // RFC 2833 telephone events

    int getId() const;       // -1 before makeCall and after the call ended
    bool isActive() const;   // the library still runs this call
    bool hasMedia() const;   // its audio stream runs (early audio before the answer too)
    CallInfo getInfo() const;

    // The microphone and the loudspeaker of this call, apart from each other.
    void setMicrophoneMuted(bool muted);
    bool isMicrophoneMuted() const;
    void setSpeakerMuted(bool muted);
    bool isSpeakerMuted() const;

    // Plays a WAV file (8 or 16 kHz, mono, 16 bit) into the call, over and over, until
    // stopPlayer, a failure or the end of the call; throws sip::Error when it cannot start.
    void startPlayer(const QString &wavPath);
    void stopPlayer();
    bool isPlayerActive() const;

    // hands the object to the endpoint, which deletes it once the call has ended (at once when
    // it already has); the caller must not touch it afterwards
    void release();

    virtual void onCallState(OnCallStateParam &prm);
    virtual void onCallMediaState(OnCallMediaStateParam &prm);
    virtual void onDtmfDigit(OnDtmfDigitParam &prm);
    virtual void onCallTransferStatus(OnCallTransferStatusParam &prm);

private:
    friend class Endpoint;
    friend struct EndpointPrivate;
    std::unique_ptr<CallPrivate> d;
};

// How a call ended, in one line for the log (not for the user): "ended here", "the far end hung
// up (BYE)", "refused by the far end: 486 Busy here", ...
QString describeEnd(const CallInfo &info);

} // namespace sip
