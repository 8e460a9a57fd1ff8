#pragma once
// The softphone manager. It runs the SIP library (one endpoint with a UDP and a TCP transport,
// at most one account and one outgoing call of its own), routes the library's log into the
// general log, owns the headset listener and drives the call window.
//
// The softphone is only the audio leg of a call: call control travels over the CTI link. The
// SIP side never registers: it answers a call the PBX reports by calling "*connect" + the call
// reference at the SIP server, dials numbers there (or has the PBX dial them as "Dial_REQ"),
// and answers whatever INVITE the SIP server sends.
//
// Every number passes the one dial-string cleaner before it enters a SIP URI; a refused one is
// logged, the user is told why, and nothing is dialled.

#include "hiddevice.h"
#include "implogwriter.h"
#include "networkwatch.h"
#include "sipconfig.h"
#include "sipendpoint.h"
#include "callitem.h"
#include "callsession.h"
#include "carriedcalls.h"
#include "tcallfor3py.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <QTimer>
#include <QVariant>

class CallWidget;
class ChatterlySettings;
class HidListener;
class MyAccount;
class MyCall;

class ChatterlyVoIP : public QObject
{
    Q_OBJECT

public:
    // the component's bit in the controller's clear and restart handshake
    static constexpr int ComponentNumber = 16;
    // a device index that stands for "no device"
    static constexpr int NoDevice = 255;
    static constexpr int DebounceMs = 1000;
    static constexpr int List3PYWaitMs = 1000;
    // after the SIP side ended the call: how long the window waits for the PBX's word of it
    static constexpr int SipEndIdleMs = 5000;
    // how long an own dial may ring unanswered before the softphone cancels it
    static constexpr int DialRingLimitMs = 120000;

    enum DirectHoldAndCallStage { HoldAndCallStage0 = 0, HoldAndCallStage1 = 1 };
    enum DirectDisconnectAndCallStage { DisconnectAndCallStage0 = 0, DisconnectAndCallStage1 = 1 };

    // parent: the main window. hidDevices: where the headset listener looks for headsets.
    // network: what tells the SIP side of the machine's network changes (null: the machine's
    // own; a watch handed in stays its owner's).
    explicit ChatterlyVoIP(QObject *parent = nullptr, HidDevice::Provider &hidDevices = HidDevice::system(),
                           NetworkWatch *network = nullptr);
    ~ChatterlyVoIP() override;

    // the call window: null makes a window of its own (standard mode), the console mode hands in
    // the one embedded in the console window. settings: where the window keeps its place.
    void setCallWidget(CallWidget *widget, ChatterlySettings *settings);
    CallWidget *callWidget() const { return m_callWidget; }
    // How long a dial would still be dropped as a repeated press (or would replace the dial that
    // waits for the look-up of a busy colleague's calls); 0 when the next dial goes.
    int msUntilNextDial() const;

    // The digest password of the SIP account, derived from the login password: the first 16
    // letters and digits of the Base64 text of its SHA-1 digest. Never stored.
    static QString sipPasswordFor(const QString &loginPassword);

    sip::Endpoint *endpoint() { return &m_endpoint; }
    MyAccount *account() const { return m_account; }
    MyCall *call() const { return m_call; }
    HidListener *hidListener() const { return m_hidListener; }
    int captureDevice() const { return m_captureDevice; }
    int playbackDevice() const { return m_playbackDevice; }
    // calls the library still holds, also those whose object was handed over for deletion
    int liveSipCalls() const { return m_endpoint.liveCallCount(); }

    // The call references the softphone follows and the state text of the current call. Tests
    // that start in the middle of a call set them here instead of playing the events before it.
    void setCallStateForTests(const QString &currentCR, const QString &currentState,
                              const QString &holdedCR = QString(), const QString &parkedCR = QString());
    // tests shorten the ring limit of an own dial
    void setDialRingLimitForTests(int ms) { m_dialRingTimer.setInterval(ms); }
    // the PBX's references the softphone's SIP calls carry
    QStringList carriedCallReferences() const;
    QString currentCallReference() const { return m_session.currentCR; }
    QString heldCallReference() const { return m_session.holdedCR; }
    // the call parked last
    QString parkedCallReference() const { return m_session.lastParked(); }
    // the held call and every parked call the softphone follows
    QStringList waitingCallReferences() const
    {
        QStringList list = m_session.parkedCRs;
        if (!m_session.holdedCR.isEmpty())
            list.prepend(m_session.holdedCR);
        return list;
    }
    QString currentCallState() const { return m_session.currentState; }
    bool isInHold() const { return m_session.inHold; }
    int closeTimerInterval() const;
    bool isCloseTimerActive() const;
    // a press of the call button, or a dial, within DebounceMs of the last one is taken for a
    // bounce and ignored
    bool isCallButtonGuarded() const;
    bool isDialGuarded() const;

    // one member call of the chat group's conference
    struct ConferenceMember
    {
        int channel = 0;
        bool flag = false;
        QString number;
        QString extra;
        int state = 0;
    };
    QList<ConferenceMember> conferenceMembers() const { return members; }
    QString activeConferenceId() const { return conferenceId; }
    QString activeConferenceName() const { return conferenceName; }
    // the name of a chat conference as the user's database knows it, else "Conference"
    QString findConferenceName(const QString &conferenceId);

public slots:
    void connectionInfo_changeToLoggedIn();
    void setupAudioIOConfig();
    void setUserVoipInput(int index);
    void setUserVoipOutput(int index);
    void onAudioRingOutputConfigured(const QString &deviceName);
    void clearOldDBConnection(const QString &connectionName);
    void resetOldConnection(const QString &userId);
    // the preferences' softphone switch: a login right after it keeps the current call
    void onVoipEnabled(bool enabled);

    // answering and dialling
    bool routeCallToVoIP(bool doNotAnsverOnVOV = false);
    void routeCallToVoIPWithNumber(const QString &extNo, const QString &name, bool international);
    void routeCallToVoIPWithNumber(const QString &extNo, const QString &name, bool international, bool doNotUse3PY);
    void routeCallToVoIPWithNumberInternal(const QString &extNo);
    void routeCallToVoIPWithNumberExternal(const QString &number);
    void routeCallToVoIPWithNumberExternalInternational(const QString &number);
    void routeCallToVoIPWithNumberInternalCtId(const QVariant &ctId);
    void onCallRequested(const QString &number, const QString &name, bool internal);
    void onCallButtonPressed();
    void onCallButtonPressedParam(bool doNotAnsverOnVOV, bool &rv);
    void onShowWidgetCtId(const QString &ctId);
    void onShowWidgetCtId(const QString &ctId, bool callNow);
    void onShowWidgetForUnknownParam(const QString &number, const QString &name, bool international);
    // the phone book changed: the call window opened for a contact names it as the book now
    // does, as long as it still shows the name it was opened with
    void followBookNames();
    void onShowWidgetForUnknown(const QString &number, const QString &name);
    void onShowWidgetForUnknownInternational(const QString &number, const QString &name);
    void onCallsListFor3PY(const QString &number, const QList<tCallFor3PY> &list);
    void timerFor3PYlistwaitingTimeout();
    // ends the softphone's own SIP leg; true when it hung up a call that still ran
    bool disconnectVoIPcall();
    void handleAudioError(int status);
    bool checkIfMaxCallsReached();
    // 0 dialling mode, 1 call mode, anything else: no call
    void changeCallWidgetMode(int mode);

    // the PBX's call events of the user's extension
    void readCall(QSharedPointer<CallItem> callItem);

    // call actions of the call window, the headset, the hot keys and the other windows
    void onSendMessageButtonPressed();
    void onHangUpButtonPressed();
    void onParkButtonPressed();
    void onTransferCall();
    void onHoldCall();
    void onCancelHoldCall();
    void onRedirectCall();
    void onRetrieveCall(bool join);
    void onSendDTMF(const QString &digit);
    void onMuteButtonPressed();
    void playSoundToRecipient();
    void onDirectDisonnectNonTargetAndTransferRequest(const QString &cr);
    void onCallWidgetClose() {}
    void closeCallWidget();
    void atCloseCallWidgetTimerTimeout();
    void hideWidget();
    void onShowWidget();
    void onShowCallWidgetButtonReleased();
    void onHotkeysCallActivated();
    void onDataCommitedFromReader();
    void onRecvCallCallBack_EV(const QString &cr, const QString &number);
    void onRecvUserTag_EV(const QString &cr, const QString &data);
    void onHold_REQerror(int isError);
    void onTransferCallConfirmed(int isError);
    void disconnectedWithPBX();
    void clearCallsOnExit();
    void setButtonsTexts(const QString &callBtnTxt, const QString &hangUpBtnTxt);
    void setInHoldState(const QString &holdedCR);
    void setInParkedState(const QString &parkedCR, bool dontUseVoip);
    void copyNameNumberToClipboard(const QString &name, const QString &number);

    // the headset's buttons and lights
    void onAnswerCallFromHID();
    void onMakeCallFromHID();
    void onRejectCallFromHID();
    void onEndCallFromHID();
    void onMuteToggledFromHID(bool mute);
    void onRedialFromHID() {}
    void onFlashPressedFromHID() {}
    void onCallStateChangedForHID(QSharedPointer<CallItem> callItem, bool isHolded);

    // conference calls of chat groups
    void groupConferenceChangeState(const QString &groupId, const QString &conferenceId, const QString &state,
                                    const QString &dstId);
    void joinConference(const QString &conferenceId);
    void onPartsAddedToChatConference(const QString &conferenceId, const QStringList &list);
    void onCallPartClicked(const QString &part);
    void isConferenceCallActive(const QString &conferenceId, bool *rv);
    void setConferenceStartInPause(bool val) { conferenceStartInPause = val; }
    void onConferencePause(bool pause);
    void onConferenceDenoise(bool denoise);
    void onConferenceDropSilence(bool dropSilence, int talkingTh, int silenceTh);
    void onDisconnectAndCallConference(const QString &number);

signals:
    void cleared(int component);
    void restarted(int component);
    // direct: the preferences window sets the sound devices before the emit returns
    void setupAudioIONeeded(sip::Endpoint *endpoint);
    void callInternalRequested(const QString &number);
    void callNationalRequested(const QString &number);
    void callInternationalRequested(const QString &number);
    void holdCallRequested(const QString &cr);
    void endCall(const QString &cr, const QString &cause);
    // a number asked for was not called; the words say why (plain text)
    void callNotPlaced(const QString &number, const QString &reason);
    void redirectCallRequested(const QString &cr, const QString &number);
    void getCallsListOfNumber(const QString &number);
    void speakerOnRequested();
    void join3PY(const QString &cr, const QString &name);
    void sendFacility3PY(const QString &cr, const QString &command);
    void parkCall(const QString &cr, const QString &parking);
    void sendDigit(const QString &digit, const QString &cr);
    void speakerOffRequested();
    void buttonMessageContactClicked(const QVariant &ctIdOrNumber);
    void buttonMessageUnknownClicked(const QVariant &number);
    void newCallIncomming();
    void callAccepted();
    void callStateChanged(QSharedPointer<CallItem> callItm, bool isHolded);
    void onSetCallAsCallBack(const QString &number);
    void retrieveCallRequested(const QString &cr, bool join);
    void transferCallRequested(const QString &cr, const QString &holdedCR);
    void showMainWindow();
    void showTransferInfoInMainWindow();
    void log_setCurrentState(const QString &state);
    void log_setHoldedState(const QString &state);
    void log_setInHold(bool inHold);
    // the call references and whether a call is current, each time one of them changed
    void log_setCurrentCR(const QString &cr);
    void log_setHoldedCR(const QString &cr);
    void log_setInCall(bool inCall);
    void onEditContactRequest(const QString &ctId, bool editInfo);
    void callConference(const QString &groupId, const QString &conferenceName, int channel);
    void callStateChangedInConference(const QString &conferenceId, const QString &number, CallState callState);
    void setConferencePause(const QString &groupId, bool value);
    void setConferenceDenoise(const QString &groupId, bool value);
    void setConferenceDropSilence(const QString &groupId, bool dropSilence, int tTh, int sTh);
    void cancelHoldPrepareState();
    void conferenceCallStateChanged(const QString &confId, bool isConfCall);
    void conferenceGroupAddMember(const QString &groupId, const QStringList &list, bool denoise, bool dropSilence,
                                  int talkingTh, int silenceTh, const QString &micMode);
    void resetWindowPosReq();
    void doDefaultStuffWithTheDoor(const QString &doorId);
    void findNameInLDAP(const QString &number);
    // cmd: a command number of the console's conference log (18 paused, 19 resumed)
    void sendToConferenceLogs(const QString &name, const QString &number, int cmd, const QString &data);
    void setConferencePauseState(bool pause);

private:
    friend class TestChatterlyVoIP;

    void initEndpoint(bool restart);
    // the number as it may enter a SIP user part, or empty after telling the user why not
    QString cleanedNumber(const QString &number, const char *where);
    // a SIP call to user@SIP server; false when nothing was placed
    // answers: the call takes a call the PBX reported (its reference is the current one)
    bool startSipCall(const QString &user, const char *where, bool answers = false);
    void ensureAccount();
    // Ends the softphone's own SIP call (BYE or CANCEL) with the reason its log line gives and
    // deletes its object; true when a call that still ran was hung up.
    bool endOwnCall(const QString &reason);
    // The softphone's call object is dropped for a new call (why: for the log). It ends unless
    // it is a call the PBX reported that still carries one of its calls (a held or parked one
    // above all); such a call lives on until the PBX ends it.
    void forgetCall(const QString &why);
    // the own SIP call still runs (answered or not)
    bool ownCallLives() const;
    // After a call event: a reference the PBX connects, dials or holds while the own SIP call
    // runs is carried by that call (an answer and a reported dial carry theirs from the start).
    void noteCarriedReference(const CallItem &item);
    // The PBX has let the reference go (or the softphone has after its wait): every SIP call that
    // carried it and carries nothing else now ends at once (BYE, or CANCEL while it rings).
    // keepOwnCall: the softphone forgets the reference without the PBX's word (a lost link): the
    // own call keeps its window with End, only calls let go for a new one end.
    void letGoOfReference(const QString &cr, const QString &why, bool keepOwnCall = false);
    // the window keeps the own SIP call with End after the PBX's call references went
    void keepWindowForOwnCall(const char *where);
    // the own call ended on the SIP side: the reason in plain words in the call window
    void onOwnCallEnded(MyCall *call);
    // the own call's audio runs: a call the PBX has not reported yet gets its window with End
    void onOwnCallMedia(MyCall *call);
    // The call window shows the own SIP call the PBX leaves unreported: "Calling <number>…" with
    // Cancel while a dial rings, the conversation with End once it is answered.
    void showOwnCall(const char *where);
    // with only a held call, and a SIP call carrying it, End stays offered (it ends the held call)
    void offerEndForHeldCall();
    // the own dial rings for the first time: its clock starts, and so does its limit
    void onOwnDialRings(MyCall *call);
    // a dial that rang DialRingLimitMs unanswered is cancelled; its window says so
    void onDialRingLimit();
    // the sound server's devices changed: the lists follow, and a call that lost its device says so
    void onSoundDevicesChanged();
    // the machine's network changed: the SIP side takes the new addresses
    void onNetworkChanged();
    // the device a call's direction uses now: the chosen one, or the sound server's default one
    // when the chosen one went (lost) or none was chosen
    QString usedDeviceName(bool capture, bool lost);
    static QString failureText(const sip::CallInfo &info);
    // the call window after the SIP leg of its call ended on the SIP side: one line, the timer
    // stopped, only End left; idle after the PBX's word of it or after SipEndIdleMs
    void showSipLegEnded(const QString &text);
    // also after the user's End: a call the PBX does not release (it was restarted and no longer
    // knows it, or it refused the request) goes after SipEndIdleMs, and its later events with it
    void returnToIdleAfterSipEnd();
    // a reference let go without the PBX's release: its late end events end nothing
    void rememberGone(const QString &cr);
    // a call that ended here or on the SIP side and waits only for the PBX's word: a new dial
    // does not act on it
    bool currentCallIsEnding() const;
    // The chosen sound devices before a call: a device of the user's choice that is gone gives
    // way to the system's default device (true then), and the device list is read again.
    bool soundDevicesMissing();
    void directHoldAndCallRequested(DirectHoldAndCallStage stage, const QString &extNo, bool internal);
    void directDisconnectAndCallRequested(DirectDisconnectAndCallStage stage, const QString &extNo, bool internal);
    void directDisconnectAndCallConferneceRequested(DirectDisconnectAndCallStage stage, const QString &extNo);
    void start3PYLookUp(const QString &extNo, const QString &name);
    // the log's lines of the current and held call follow the session
    void reportCallsToLog();
    void resetCallState();
    void showRefusedNumber(const QString &message);
    QSqlDatabase database() const;
    void readCallInConference(const QSharedPointer<CallItem> &callItem);
    // The call-state handlers: each takes one call event of its state for the user's own calls,
    // moves the session and drives the call window. readCall picks one by the event's state.
    void enterMakeCall(const QSharedPointer<CallItem> &callItem);
    void enterNewCall(const QSharedPointer<CallItem> &callItem);
    void enterNewCW(const QSharedPointer<CallItem> &callItem);
    void enterRelease(const QSharedPointer<CallItem> &callItem);
    void enterPark(const QSharedPointer<CallItem> &callItem);
    void enterConnect(const QSharedPointer<CallItem> &callItem);
    void enterAlerting(const QSharedPointer<CallItem> &callItem);
    // the clock of a call the PBX connects: from its first connect on
    void showConnectedClock(const QString &cr, bool retrieved);
    void enterEcho(const QSharedPointer<CallItem> &callItem);
    void enterProceeding(const QSharedPointer<CallItem> &callItem);
    void enterDisconnect(const QSharedPointer<CallItem> &callItem);
    void enterHoldOn(const QSharedPointer<CallItem> &callItem);
    // Park_ST of the held call
    void parkHeldCall(const QSharedPointer<CallItem> &callItem);
    // the other party's number in the call pane and the session; an empty one changes nothing
    void showCalledNumber(const QString &number);
    // a call being set up: the listeners hear of its state, the window shows its caption and buttons
    void showSettingUp(const QSharedPointer<CallItem> &callItem, const QString &caption, const QString &hangUpText);
    // a call other than the one the window follows as current
    bool otherCallIsCurrent(const QString &cr) const;
    bool heldFlag() const { return !m_session.holdedCR.isEmpty() || m_session.hasParked(); }
    void stopCloseTimer();
    void takeOverHeldPane();
    // the held or parked call beside the current one is gone: the current call's own button
    void showButtonOfCallAlone();
    void keepHeldPaneAside();
    // The one held pane over the held call and the parked ones: the call just held or parked takes
    // the pane (the others wait behind it), and when the pane's call ends or is taken back the
    // one shown last before it is shown again. Around every call event: before it, what the pane shows is
    // noted, and a call taken back from behind the pane is brought into it first (its clock and
    // extras go to the call pane); after it, the pane shows a call still held or parked, or none.
    void noteHeldPane(const CallItem &item);
    void showHeldCall(const QString &cr);
    void settleHeldPane();
    // the held or parked call the held pane shows (the held one when the pane names none)
    QString heldCallInPane() const;
    void showCaller(const CallItem &item, bool lookUp);
    void showWindow();
    void takeOverCurrentCallId();
    void announceConferenceMember(const ConferenceMember &member);
    // the call window's buttons: the call window or the headset
    void hangUp();
    void answerOrDial();
    void showMuteState();
    QString checkIsDoorFromNumber(const QString &number);
    QVariant getContactIdFromNumber(const QString &number);
    QString getIdExtNoFromNumber(const QString &number);

    // the user whose database the look-ups read
    QString dbName;
    CallWidget *m_callWidget = nullptr;
    bool m_ownsCallWidget = false;

    // the log writer outlives the endpoint, which writes into it until its last line
    ImpLogWriter m_logWriter;
    sip::Endpoint m_endpoint;
    // the library started: until then (or when it could not start, its folder being unusable)
    // nobody is handed the endpoint to ask for its devices
    bool m_libraryStarted = false;
    sip::Endpoint *startedEndpoint() { return m_libraryStarted ? &m_endpoint : nullptr; }
    sip::TransportConfig m_transportConfig;
    sip::EpConfig m_epConfig;
    sip::AccountConfig m_accountConfig;
    sip::AuthCredInfo m_credential;
    MyAccount *m_account = nullptr;
    MyCall *m_call = nullptr;
    // the call references each SIP call carries: the own call's, and those of the calls let go
    // for a new one that still carry a held call of the PBX's
    CarriedCalls m_carried;
    // the PBX reported the call the own SIP call belongs to (an answer is reported by its
    // reference; a dial once the PBX's event of an outgoing call came)
    bool m_callReported = false;
    // the own SIP call answers the ringing call of the current reference
    bool m_callAnswers = false;
    // after an end on the SIP side: the reference the window still shows, and its wait
    QString m_sipEndedCR;
    // the held call that lost its SIP call with it (the same wait)
    QString m_sipEndedHeldCR;
    QTimer m_sipEndTimer;
    QTimer m_dialRingTimer;
    // when each call the PBX connected started, until its release
    QHash<QString, QElapsedTimer> m_connectedSince;
    // references let go without the PBX's release: their late end events are not the new call's
    QStringList m_goneCRs;
    // the two calls of the transfer asked for last, until the PBX answers it: an answer that
    // comes after both ended changes nothing the window shows of the calls since
    QStringList m_transferCRs;
    // the two calls whose transfer the window shows as done: the outcome stands while either is
    // followed, and gives way to a held or parked call left beside them once both are gone
    QStringList m_outcomeCRs;
    // the user part the own call dialled (the number the window shows before the PBX's word)
    QString m_ownCallNumber;
    // the call window says already that the call's chosen device went
    bool m_deviceLossShown = false;
    // the window shows the own call that the PBX has not reported (opened by its media)
    bool m_windowForUnreportedCall = false;
    sip::CallOpParam m_callOptions{true};

    QTimer *m_closeCallWidgetTimer;
    QTimer *m_dialDebounceTimer;
    QTimer *m_callButtonDebounceTimer;
    HidListener *m_hidListener;
    // watched while the SIP account exists
    std::unique_ptr<NetworkWatch> m_ownNetwork;
    NetworkWatch *m_network;
    int m_captureDevice = -1;
    int m_playbackDevice = -1;
    QTimer m_timer3PY;

    // call state, shared with the call-state handlers and the call actions
    CallSession m_session;
    // what the log was last told of it
    QString m_loggedCurrentCR;
    QString m_loggedHoldedCR;
    bool m_loggedInCall = false;

    // the chat group's conference the user takes part in
    QString conferenceGroupId;
    QString conferenceId;
    QString conferenceName;
    QString conferenceState = QStringLiteral("Free_ST");
    bool conferenceStartInPause = false;
    bool conferenceGroupCreated = false;
    QList<ConferenceMember> members;
    // the call reference of the user's own leg of that conference while it is up: a hang-up ends
    // it through the PBX, whether the leg is the softphone's or a line of the PBX
    QString ownConferenceLegCR;

    // the contact the call window was opened for, and the name it showed then; empty when the
    // window shows a number or a call
    QString windowContactId;
    QString windowContactName;

    // dialling
    QString lastDialedNumber;
    QString pending3PYNumber;
    QString pending3PYName;
};
