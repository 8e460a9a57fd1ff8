#pragma once
// One SIP call of the softphone: the outgoing call the softphone manager places, or an incoming
// one its account answered. It mutes and unmutes the microphone (and for music on hold the
// loudspeaker too) and plays music on hold into the call towards the other party.
//
// Every callback arrives in the GUI thread (the SIP layer is driven from there), so the call
// needs no lock of its own: lockAll is kept for the callers' sake and does nothing.
//
// Every end of a call leaves one line in the log with its reason: the reason this program gave
// when it ended the call, or what the SIP side reported.

#include "sipcall.h"

#include <QString>

#include <functional>

class MyAccount;

class MyCall : public sip::Call
{
public:
    // account: the owner of the list of incoming calls; callId -1 for a new outgoing call
    MyCall(MyAccount *account, int callId = -1);
    ~MyCall() override;

    void onCallState(sip::OnCallStateParam &prm) override;
    void onCallMediaState(sip::OnCallMediaStateParam &prm) override;

    // the new muted value; alsoPlayback mutes the loudspeaker too (unmuting opens both)
    bool setMute(bool mute, bool alsoPlayback);
    // the microphone toggle
    bool changeMute();
    bool isMuted() const { return m_muted; }
    bool isDisconnected() const { return m_disconnected; }
    // hangs up (BYE, or CANCEL of a call not yet answered) and logs the reason; throws
    // sip::Error as hangup does
    void hangupFor(const QString &reason);
    // the reason the log gives when the object goes while its call still runs (deleting it
    // ends the call)
    void setEndReason(const QString &reason) { m_endReason = reason; }
    // toggles music on hold; true while it plays
    bool changeMoh();
    bool isMohOn() const { return m_mohOn; }
    void lockAll() {}

    MyAccount *account() const { return m_account; }
    void setAccount(MyAccount *account) { m_account = account; }
    // called once when the call has ended (the object may be deleted there, later than that)
    void setEndHandler(std::function<void(MyCall *)> handler) { m_endHandler = std::move(handler); }
    // called once when the far end first rings (or sends its early audio)
    void setRingHandler(std::function<void(MyCall *)> handler) { m_ringHandler = std::move(handler); }
    // called whenever the call's media state changes (its audio starts, is held, resumes)
    void setMediaHandler(std::function<void(MyCall *)> handler) { m_mediaHandler = std::move(handler); }

    // the private copy of the shipped music, made on first use; empty when it cannot be made
    static QString mohFile();

private:
    void logMedia(const char *where) const;
    // the one log line of the call's end
    void logEnd(const QString &reason);

    MyAccount *m_account;
    bool m_muted = false;
    bool m_disconnected = false;
    bool m_mohOn = false;
    bool m_started = false;
    bool m_endLogged = false;
    QString m_endReason;
    std::function<void(MyCall *)> m_endHandler;
    std::function<void(MyCall *)> m_mediaHandler;
    std::function<void(MyCall *)> m_ringHandler;
};
