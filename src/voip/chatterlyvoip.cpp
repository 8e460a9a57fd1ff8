/*
 * Runs the softphone's SIP side (library, account, one own call at a time) and keeps it in step
 * with the calls the PBX knows by reference. A dial or an answer goes through startSipCall, which
 * first gives up the previous SIP call in forgetCall; endOwnCall hangs up and deletes the own
 * call. m_session holds the PBX's view (current, held and parked references), m_carried ties
 * references to SIP calls, and m_callReported decides whether the PBX's events or the SIP
 * callbacks lead the window. The endpoint has to be set up before an account, and an account
 * before a call.
 */
#include "chatterlyvoip.h"

#include "appglobals.h"
#include "callitem.h"
#include "callwidget.h"
#include "dbconnection.h"
#include "dialstring.h"
#include "hidlistener.h"
#include "myaccount.h"
#include "mycall.h"
#include "pbxinfo.h"
#include "phones.h"
#include "qmessageboxmultilang.h"
#include "sipaudiodevices.h"
#include "sounddevicelist.h"
#include "userinfo.h"
#include "voipcontactstore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QStandardPaths>

namespace {

// Lets the code here choose the window's buttons, or report a state, by state alone: the window
// and the state signal take a CallItem, so a new one with just its state set is made. A caller
// that needs a reference on it sets that itself, as returnToIdleAfterSipEnd does.
QSharedPointer<CallItem> blankCallItem(int state)
{
    auto item = QSharedPointer<CallItem>::create();
    item->state = state;
    return item;
}

} // namespace

// With no NetworkWatch passed in, the object makes and owns the system's one; with one passed in,
// m_ownNetwork stays null and the caller's is used. m_network reads m_ownNetwork while both are
// being initialised, so m_ownNetwork must stay declared before m_network in the class.
ChatterlyVoIP::ChatterlyVoIP(QObject *parent, HidDevice::Provider &hidDevices, NetworkWatch *network)
    : QObject(parent), m_ownNetwork(network ? nullptr : NetworkWatch::system()),
      m_network(network ? network : m_ownNetwork.get())
{
    // Unlike the debounce timers below, this one is left repeating: it fires again after each
    // DebounceMs until it is stopped.
    m_closeCallWidgetTimer = new QTimer(this);
    m_closeCallWidgetTimer->setTimerType(Qt::CoarseTimer);
    m_closeCallWidgetTimer->setInterval(DebounceMs);
    // Nothing is connected here to the timeout of this timer or of the next one; the methods just
    // ask isActive(). A press that comes while the timer runs is dropped and does not restart it,
    // so repeated pressing cannot stretch the wait.
    m_dialDebounceTimer = new QTimer(this);
    m_dialDebounceTimer->setTimerType(Qt::CoarseTimer);
    m_dialDebounceTimer->setInterval(DebounceMs);
    m_dialDebounceTimer->setSingleShot(true);
    m_callButtonDebounceTimer = new QTimer(this);
    m_callButtonDebounceTimer->setTimerType(Qt::CoarseTimer);
    m_callButtonDebounceTimer->setInterval(DebounceMs);
    m_callButtonDebounceTimer->setSingleShot(true);
    connect(m_closeCallWidgetTimer, &QTimer::timeout, this, &ChatterlyVoIP::atCloseCallWidgetTimerTimeout);
    m_hidListener = new HidListener(hidDevices);
    // the headset's buttons act as the call window's call and hang-up buttons; its lights follow
    // the call states
    connect(m_hidListener, &HidListener::answerCall, this, &ChatterlyVoIP::onAnswerCallFromHID);
    connect(m_hidListener, &HidListener::makeCall, this, &ChatterlyVoIP::onMakeCallFromHID);
    connect(m_hidListener, &HidListener::rejectCall, this, &ChatterlyVoIP::onRejectCallFromHID);
    connect(m_hidListener, &HidListener::endCall, this, &ChatterlyVoIP::onEndCallFromHID);
    connect(m_hidListener, &HidListener::muteToggled, this, &ChatterlyVoIP::onMuteToggledFromHID);
    connect(this, &ChatterlyVoIP::callStateChanged, this, &ChatterlyVoIP::onCallStateChangedForHID);
    m_timer3PY.setSingleShot(true);
    m_timer3PY.setInterval(List3PYWaitMs);
    connect(&m_timer3PY, &QTimer::timeout, this, &ChatterlyVoIP::timerFor3PYlistwaitingTimeout);
    m_dialRingTimer.setSingleShot(true);
    m_dialRingTimer.setInterval(DialRingLimitMs);
    connect(&m_dialRingTimer, &QTimer::timeout, this, &ChatterlyVoIP::onDialRingLimit);
    m_sipEndTimer.setSingleShot(true);
    m_sipEndTimer.setInterval(SipEndIdleMs);
    connect(&m_sipEndTimer, &QTimer::timeout, this, &ChatterlyVoIP::returnToIdleAfterSipEnd);
    connect(&m_endpoint, &sip::Endpoint::audioDevicesChanged, this, &ChatterlyVoIP::onSoundDevicesChanged);
    connect(m_network, &NetworkWatch::changed, this, &ChatterlyVoIP::onNetworkChanged);

    // Comes after the connects and after m_hidListener is made, so that a device change signalled
    // while the library starts already finds its receivers.
    initEndpoint(false);
}

// The order counts: the call goes before the account it was placed on, and the calls let go
// earlier lose their end handlers first, because those handlers reach into m_carried of this
// object. The headset listener goes after the calls.
ChatterlyVoIP::~ChatterlyVoIP()
{
    delete m_closeCallWidgetTimer;
    m_closeCallWidgetTimer = nullptr;
    // every call ends with the program: the own one, the answered ones with their account, and
    // the endpoint ends those handed over to it before it shuts the library down
    if (m_call)
        m_call->setEndReason(QStringLiteral("the program ends"));
    // the calls let go for a new one end with the endpoint, which tells nobody here any more
    for (MyCall *kept : m_carried.calls()) {
        // The own call is left out here because it is deleted just below, with the end reason set
        // above.
        if (kept != m_call)
            kept->setEndHandler(nullptr);
    }
    delete m_call;
    m_call = nullptr;
    delete m_account;
    m_account = nullptr;
    delete m_hidListener;
    // A window handed to setCallWidget belongs to its caller; the one created there belongs to
    // this object.
    if (m_ownsCallWidget)
        delete m_callWidget;
}

// ---------------------------------------------------------------------------------------------
// The SIP library and the account

void ChatterlyVoIP::initEndpoint(bool restart)
{
    // The steps follow the order PJSUA2 asks for: create, init, transports, start. Each step has
    // its own try block, so a failure is logged and the next step is still attempted.
    // m_libraryStarted turns true after libStart has returned without an error, before the codecs
    // are set.
    if (restart)
        m_endpoint.libDestroy();
    try {
        m_endpoint.libCreate();
    } catch (const sip::Error &e) {
        qCritical().noquote() << "ChatterlyVoIP : Startup error: " << e.info();
    }

    sip::LogConfig &log = m_epConfig.logConfig;
    log.msgLogging = 1;
    log.level = 9;
    log.consoleLevel = 9;
    log.decor = 25200;
    log.writer = &m_logWriter;
    // the library writes no file of its own: its lines go into the general log
    qDebug() << "PJSIP log path: "
             << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/chatterlyPJSIP2.log");

    sip::MediaConfig &media = m_epConfig.medConfig;
    // Turns voice activity detection off, so audio packets keep flowing while nobody speaks.
    media.noVad = true;
    const QString aec = AppGlobals::aecOption();
    if (!aec.isEmpty()) {
        qDebug() << "ChatterlyVoIP::initEndpoint" << "-aec=" << aec;
        // The option reads algorithm@tail. "speex@200" gives the algorithm "speex" and an echo
        // tail of 200; "webrtc" alone leaves the tail length as it was. "@200" has an empty
        // algorithm and is ignored as a whole, while an unknown algorithm with a tail still sets
        // the tail. The algorithm is lower-cased, so "Speex" works too.
        const QString algorithm = aec.section(QLatin1Char('@'), 0, 0).toLower();
        const QString tail = aec.contains(QLatin1Char('@')) ? aec.section(QLatin1Char('@'), 1) : QString();
        if (!algorithm.isEmpty()) {
            if (algorithm.startsWith(QLatin1String("speex")))
                media.ecOptions = sip::EchoSpeex;
            else if (algorithm.startsWith(QLatin1String("webrtc")))
                media.ecOptions = sip::EchoWebRtc;
            if (!tail.isEmpty())
                media.ecTailLen = tail.toUInt();
        }
    }

    m_epConfig.uaConfig.userAgent =
        QStringLiteral("Korvel Nimbletalker.Desktop ") + QCoreApplication::applicationVersion();

    try {
        m_endpoint.libInit(m_epConfig);
    } catch (const sip::Error &e) {
        qCritical().noquote() << "ChatterlyVoIP" << "Initialization error: " << e.info();
    }

    // Port 0 lets the system pick a free port, so a port taken by another program does not stop
    // the transports from opening.
    m_transportConfig.port = 0;
    try {
        // UDP comes first, which fits ensureAccount logging transportPort(0) as the UDP port. Both
        // calls share one try block: when UDP fails, TCP is not attempted.
        m_endpoint.transportCreate(sip::TransportUdp, m_transportConfig);
        m_endpoint.transportCreate(sip::TransportTcp, m_transportConfig);
    } catch (const sip::Error &e) {
        qCritical().noquote() << "ChatterlyVoIP" << e.info();
    }

    try {
        m_endpoint.libStart();
        m_libraryStarted = true;
        // only G.711 mu-law and A-law are offered
        for (const sip::CodecInfo &codec : m_endpoint.codecEnum()) {
            // In PJSIP a priority of 0 disables a codec, so the unwanted ones are ruled out one by
            // one. Codec ids carry clock rate and channels after the name, as in PCMU/8000/1,
            // hence the comparison by prefix.
            if (!codec.codecId.startsWith(QLatin1String("PCMU")) && !codec.codecId.startsWith(QLatin1String("PCMA")))
                m_endpoint.codecSetPriority(codec.codecId, 0);
        }
        const sip::MediaConfig &used = m_endpoint.mediaConfig();
        qDebug().noquote() << "*** PJSUA2 STARTED ***" << "VERSION:" << m_endpoint.libVersion() << "jbInit"
                           << used.jbInit << "jbMinPre" << used.jbMinPre << "jbMax" << used.jbMax;
    } catch (const sip::Error &e) {
        qCritical().noquote() << "Lib starting failed" << e.info();
    }

    // The audio setup is asked for two seconds later, outside this call. With this object as the
    // timer's context, the request is dropped if the object goes before that.
    QTimer::singleShot(2000, this, &ChatterlyVoIP::setupAudioIOConfig);
}

// Derives the SIP password from the login password: SHA-1, then Base64, then the first 16 letters
// and digits. The 20-byte digest gives 28 Base64 characters, the last one "=", and "+", "/" and
// "=" are skipped. With more than 11 "+" or "/" among the other 27 the result is shorter than 16.
// ensureAccount puts it into the account's credential, so any change here changes what the
// softphone logs in with.
QString ChatterlyVoIP::sipPasswordFor(const QString &loginPassword)
{
    const QByteArray text = QCryptographicHash::hash(loginPassword.toUtf8(), QCryptographicHash::Sha1).toBase64();
    QString password;
    for (const char c : text) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
            continue;
        password += QLatin1Char(c);
        if (password.size() == 16)
            break;
    }
    return password;
}

// Brings the session back to "no calls" at a login. The references are let go with keepOwnCall
// set, so SIP calls that were left to run for held or parked calls are hung up, while the own call
// is spared here. Letting go comes before the clearing, because it reads the references that are
// then cleared.
void ChatterlyVoIP::resetCallState()
{
    // an own SIP call that still runs keeps its reference and its window: it ends with End or
    // with the PBX's word of its call
    const bool keepCall = ownCallLives();
    const QString lost = QStringLiteral("the link to the PBX was lost with its calls");
    letGoOfReference(m_session.holdedCR, lost, true);
    for (const QString &parked : qAsConst(m_session.parkedCRs))
        letGoOfReference(parked, lost, true);
    // The current reference survives in two cases: onVoipEnabled(true) asked for it, or the own
    // SIP call still runs. The flag is used up here, so it covers one login. If neither holds, the
    // reference is let go and cleared.
    if (m_session.keepCRAtNextLogin || keepCall) {
        m_session.keepCRAtNextLogin = false;
    } else {
        letGoOfReference(m_session.currentCR, lost, true);
        qDebug() << "ChatterlyVoIP::connectionInfo_changeToLoggedIn" << "CZYSZCZE HOLDED CR";
        m_session.currentCR.clear();
    }
    m_session.holdedCR.clear();
    m_session.clearParked();
    m_session.paneCR.clear();
    m_session.behind.clear();
    m_session.disconnectedCRs.clear();
    m_session.inHold = false;
    m_session.holdAndCallPending = false;
    m_session.disconnectAndCallPending = false;
    m_session.disconnectAndCallConferencePending = false;
    m_session.redirectPending = false;
    members.clear();
    ownConferenceLegCR.clear();
    conferenceGroupId.clear();
    conferenceId.clear();
    conferenceName.clear();
    conferenceState = QStringLiteral("Free_ST");
    conferenceStartInPause = false;
    conferenceGroupCreated = false;
    if (m_callWidget) {
        // Held calls leave the window in both cases; whether the window itself stays depends on
        // the own call, since hiding it would leave a running call without its End button.
        m_callWidget->clearHolded(true);
        if (keepCall) {
            keepWindowForOwnCall("ChatterlyVoIP::connectionInfo_changeToLoggedIn");
        } else {
            m_callWidget->hide();
            m_callWidget->moveWindowToLastPos();
        }
    }
    reportCallsToLog();
}

// Tells the log side just what changed since the last report, so it can be called after any change
// of the session. From no call to reference "17" it emits log_setCurrentCR and
// log_setInCall(true); from "17" to "18" only log_setCurrentCR, because being in a call did not
// change. The remembered value is updated before each emit.
void ChatterlyVoIP::reportCallsToLog()
{
    if (m_session.currentCR != m_loggedCurrentCR) {
        m_loggedCurrentCR = m_session.currentCR;
        emit log_setCurrentCR(m_loggedCurrentCR);
    }
    if (m_session.holdedCR != m_loggedHoldedCR) {
        m_loggedHoldedCR = m_session.holdedCR;
        emit log_setHoldedCR(m_loggedHoldedCR);
    }
    const bool inCall = !m_session.currentCR.isEmpty();
    if (inCall != m_loggedInCall) {
        m_loggedInCall = inCall;
        emit log_setInCall(inCall);
    }
}

void ChatterlyVoIP::connectionInfo_changeToLoggedIn()
{
    resetCallState();
    ensureAccount();
}

// Builds the SIP account from the logged-in user's data and replaces the previous one. It is
// called at a login and again by the dialling and answering paths when m_account is null, so these
// paths must check m_account afterwards: creation can fail and leave it null. Unlike
// connectionInfo_changeToLoggedIn it leaves the session's references alone.
void ChatterlyVoIP::ensureAccount()
{
    if (!UserInfo::isVoipAvailable())
        return;
    qDebug() << "ChatterlyVoIP::connectionInfo_changeToLoggedIn" << "SIP port (UDP):" << m_endpoint.transportPort(0);

    // Catalog number 1234 gives the SIP user "v1234", used both in the account's URI and as the
    // login name of the credential.
    const QString sipUser = QStringLiteral("v") + UserInfo::catalogNumber();
    const QString server = AppGlobals::sipServerAddress();
    // the user part set through the library: a catalog number cannot change the URI
    m_accountConfig.idUri = m_endpoint.sipUri(sipUser, server);
    if (m_accountConfig.idUri.isEmpty())
        m_accountConfig.idUri = QStringLiteral("sip:") + sipUser + QLatin1Char('@') + server;
    m_accountConfig.regConfig.registrarUri = QStringLiteral("sip:") + server;
    // Adding the account sends no registration by itself; the registrar URI and the times are just
    // stored with it.
    m_accountConfig.regConfig.registerOnAdd = false;
    m_accountConfig.regConfig.timeoutSec = 120;
    m_accountConfig.regConfig.retryIntervalSec = 120;

    m_credential.scheme = QStringLiteral("digest");
    // The realm "*" makes the credential answer a challenge for whatever realm the server names.
    m_credential.realm = QStringLiteral("*");
    m_credential.username = sipUser;
    m_credential.dataType = 0;
    m_credential.data = sipPasswordFor(UserInfo::password());
    m_accountConfig.sipConfig.authCreds = {m_credential};
    // the password lives only in the account from here on
    m_credential.data.clear();

    m_accountConfig.callConfig.timerMinSESec = 90;
    m_accountConfig.callConfig.timerSessExpiresSec = 1800;

    // A repeated login replaces the account while m_call may still exist; setAccount further down
    // moves that call to the new account, or to null when creation failed.
    delete m_account;
    m_account = new MyAccount;
    try {
        m_account->create(m_accountConfig, true);
    } catch (const sip::Error &e) {
        delete m_account;
        m_account = nullptr;
        qCritical().noquote() << "ChatterlyVoIP::connectionInfo_changeToLoggedIn() : myAccount->create(acfg, true);"
                              << e.info();
    } catch (...) {
        delete m_account;
        m_account = nullptr;
        qCritical() << "ChatterlyVoIP::connectionInfo_changeToLoggedIn() : myAccount->create catch(...)";
    }
    m_accountConfig.sipConfig.authCreds.clear();

    if (m_account && m_account->isValid()) {
        emit setupAudioIONeeded(startedEndpoint());
        const sip::AccountInfo info = m_account->getInfo();
        qDebug().noquote() << "ChatterlyVoIP::connectionInfo_changeToLoggedIn" << info.uri << info.onlineStatusText
                           << info.regStatusText;
    } else {
        if (m_account) {
            const sip::AccountInfo info = m_account->getInfo();
            qWarning().noquote() << "ChatterlyVoIP::connectionInfo_changeToLoggedIn" << "account not valid:"
                                 << info.uri << info.onlineStatusText << info.regStatusText;
        }
        if (m_callWidget)
            m_callWidget->show(false);
        QMessageBoxMultiLang::warning(m_callWidget, tr("Loging to VoIP failed"),
                                      tr("Loging VoIP failed. <br>Check if there is another application that is "
                                         "logged <br>with your account number."),
                                      QMessageBox::Ok, QMessageBox::Ok);
        if (m_callWidget)
            m_callWidget->hide();
    }
    if (m_call)
        m_call->setAccount(m_account);
    // the network matters to the SIP side only while it has an account; without one nothing is
    // watched
    m_network->setWatching(m_account && m_account->isValid());
}

void ChatterlyVoIP::setupAudioIOConfig() { emit setupAudioIONeeded(startedEndpoint()); }

// Keeps the index even when it is NoDevice, although the library is then set to the default
// device: soundDevicesMissing needs to know that the user's own choice is not there. The headset
// listener is told the device's name just for a real index. An error of the library is logged and
// leaves m_captureDevice at the new index.
void ChatterlyVoIP::setUserVoipInput(int index)
{
    m_captureDevice = index;
    sip::AudioDevices &devices = m_endpoint.audDevManager();
    try {
        // the stored device is not there: the system's default serves until it is back (the
        // preferences keep the choice)
        devices.setCaptureDev(index == NoDevice ? sip::AudioDevices::DefaultDevice : index);
        if (index != NoDevice)
            m_hidListener->setAudioInputDevListener(devices.getDevInfo(index).name);
    } catch (const sip::Error &e) {
        qWarning().noquote() << "ChatterlyVoIP::setUserVoipInput" << "ERROR: " << e.info();
    }
}

// Works for the loudspeaker as setUserVoipInput does for the microphone, with the listener told
// about the output device.
void ChatterlyVoIP::setUserVoipOutput(int index)
{
    m_playbackDevice = index;
    sip::AudioDevices &devices = m_endpoint.audDevManager();
    try {
        devices.setPlaybackDev(index == NoDevice ? sip::AudioDevices::DefaultDevice : index);
        if (index != NoDevice)
            m_hidListener->setAudioOutputDevListener(devices.getDevInfo(index).name);
    } catch (const sip::Error &e) {
        qWarning().noquote() << "ChatterlyVoIP::setUserVoipOutput" << "ERROR: " << e.info();
    }
}

void ChatterlyVoIP::onAudioRingOutputConfigured(const QString &deviceName)
{
    m_hidListener->setRingOutputDevListener(deviceName);
}

// Read and used up by resetCallState: switching VoIP on keeps the current call's reference through
// the login that follows.
void ChatterlyVoIP::onVoipEnabled(bool enabled) { m_session.keepCRAtNextLogin = enabled; }

// ---------------------------------------------------------------------------------------------
// Account change and the call window

void ChatterlyVoIP::resetOldConnection(const QString &userId)
{
    // database() chooses its connection by dbName, so the name is set before the check. The
    // restarted signal goes out whether or not the database opened.
    dbName = userId;
    if (!database().isOpen())
        qWarning() << "ChatterlyVoIP::resetOldConnection" << "cannot open the database of" << userId;
    emit restarted(ComponentNumber);
}

// Opens or fetches the connection for dbName, or the one for noUserId while no user is set. Call
// it anew for each look-up and let the handle go out of scope; a copy kept in a member would still
// be in use when clearOldDBConnection removes the connection.
QSqlDatabase ChatterlyVoIP::database() const
{
    // The connection is this thread's, shared with its windows: no handle is kept between
    // look-ups, so that whoever closes it at an account change finds it unused.
    QSqlDatabase db;
    DBConnection::openDBConnection(db, dbName.isEmpty() ? DBConnection::noUserId : dbName);
    return db;
}

void ChatterlyVoIP::clearOldDBConnection(const QString &connectionName)
{
    qDebug() << "ChatterlyVoIP::clearOldDBConnection" << connectionName;
    // the connection goes, so that the account's folder can be removed; the next user opens it
    DBConnection::removeThreadConnection();
    if (m_callWidget)
        m_callWidget->close();
    emit cleared(ComponentNumber);
}

// Without a widget it creates a free window and owns it, so the destructor deletes it. Call it
// once for a widget: a second call would connect the same signals again, and each button press
// would then run its slot twice.
void ChatterlyVoIP::setCallWidget(CallWidget *widget, ChatterlySettings *settings)
{
    if (!widget) {
        widget = new CallWidget;
        m_ownsCallWidget = true;
    }
    m_callWidget = widget;
    m_callWidget->setSettings(settings);
    // the free window first opens beside the window this manager belongs to (the main window)
    if (m_ownsCallWidget)
        m_callWidget->setPlaceAnchor(qobject_cast<QWidget *>(parent()));
    connect(widget, &CallWidget::callButtonPressed, this, &ChatterlyVoIP::onCallButtonPressed);
    connect(widget, &CallWidget::sendMessageButtonPressed, this, &ChatterlyVoIP::onSendMessageButtonPressed);
    connect(widget, &CallWidget::hangUpButtonPressed, this, &ChatterlyVoIP::onHangUpButtonPressed);
    connect(widget, &CallWidget::parkButtonPressed, this, &ChatterlyVoIP::onParkButtonPressed);
    connect(widget, &CallWidget::closing, this, &ChatterlyVoIP::onCallWidgetClose);
    connect(widget, &CallWidget::setCallAsCallBack, this, &ChatterlyVoIP::onSetCallAsCallBack);
    connect(widget, &CallWidget::transferCall, this, &ChatterlyVoIP::onTransferCall);
    connect(widget, &CallWidget::holdCall, this, &ChatterlyVoIP::onHoldCall);
    connect(widget, &CallWidget::redirectCall, this, &ChatterlyVoIP::onRedirectCall);
    connect(widget, &CallWidget::retrieveCall, this, &ChatterlyVoIP::onRetrieveCall);
    connect(widget, &CallWidget::sendDTMF, this, &ChatterlyVoIP::onSendDTMF);
    connect(widget, &CallWidget::editContactRequest, this, &ChatterlyVoIP::onEditContactRequest);
    connect(widget, &CallWidget::muteButtonPressed, this, &ChatterlyVoIP::onMuteButtonPressed);
    connect(widget, &CallWidget::mohButtonPressed, this, &ChatterlyVoIP::playSoundToRecipient);
    connect(widget, &CallWidget::doDefaultStuffWithTheDoor, this, &ChatterlyVoIP::doDefaultStuffWithTheDoor);
    connect(this, &ChatterlyVoIP::resetWindowPosReq, widget, &CallWidget::onResetWindowPosReq);
    connect(widget, &CallWidget::directDisonnectNonTargetAndTransferRequest, this,
            &ChatterlyVoIP::onDirectDisonnectNonTargetAndTransferRequest);
    connect(widget, &CallWidget::join3PY, this, &ChatterlyVoIP::join3PY);
    connect(widget, &CallWidget::sendFacility3PY, this, &ChatterlyVoIP::sendFacility3PY);
    // The window passes just the number; the call to redirect is the current one at the moment of
    // the signal, not at the time of connecting.
    connect(widget, &CallWidget::redirectCallRequested, this,
            [this](const QString &number) { emit redirectCallRequested(m_session.currentCR, number); });
}

// Writes the references and the state straight into the session, with no SIP call, window or
// signal involved. Parked calls are cleared first, so an empty parked argument leaves none.
void ChatterlyVoIP::setCallStateForTests(const QString &current, const QString &state, const QString &held,
                                         const QString &parked)
{
    m_session.currentCR = current;
    m_session.currentState = state;
    m_session.holdedCR = held;
    m_session.clearParked();
    if (!parked.isEmpty())
        m_session.park(parked, false);
}

// Mode 0 is the window ready to dial, mode 1 shows a call, and any other value empties the labels
// and numbers. The mode also steers the call button: onCallButtonPressedParam dials in mode 0 and
// answers in mode 1. It is stored even without a window. In mode 0 a held call gets the button set
// of NewCall_ST in place of NoCallState.
void ChatterlyVoIP::changeCallWidgetMode(int mode)
{
    m_session.callWidgetMode = mode;
    if (!m_callWidget)
        return;
    switch (mode) {
    case 0: {
        const bool held = heldFlag();
        m_callWidget->setCallActive(false);
        m_callWidget->showComboChooseNo();
        m_callWidget->clearTransferredFlag();
        m_callWidget->setButtonsEnable(blankCallItem(held ? NewCall_ST : CallWidget::NoCallState),
                                       UserInfo::isVoipAvailable() || UserInfo::isYfxTerminal());
        break;
    }
    case 1:
        m_callWidget->setCallActive(true);
        m_callWidget->hideComboChooseNo();
        break;
    default:
        m_callWidget->setCallActive(false);
        m_callWidget->hideComboChooseNo();
        m_callWidget->clearLabels();
        m_callWidget->clearNumbersCombo();
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// SIP calls

QString ChatterlyVoIP::cleanedNumber(const QString &number, const char *where)
{
    // An empty return means the number was refused and the user has been told already; callers
    // must then stop without dialling or showing another message.
    const DialString::Result result = DialString::clean(number);
    if (result.ok())
        return result.number;
    qWarning().noquote() << where << "number refused, nothing dialled:" << number << "-" << result.error;
    showRefusedNumber(result.error);
    return QString();
}

void ChatterlyVoIP::showRefusedNumber(const QString &message)
{
    // A hidden window is not used as the message box's parent; the box then stands on its own.
    QWidget *parent = m_callWidget && m_callWidget->isVisible() ? m_callWidget : nullptr;
    QMessageBoxMultiLang::warning(parent, tr("Warning"), message, QMessageBox::Ok, QMessageBox::Ok);
}

bool ChatterlyVoIP::ownCallLives() const { return m_call && m_call->isActive(); }

// Needs a live m_call, since it reads the call's URI for the log; resetCallState calls it just
// after ownCallLives() was true and with the own call spared. It stops the close timer first, so
// that a close asked for earlier does not take the window away from the running call.
void ChatterlyVoIP::keepWindowForOwnCall(const char *where)
{
    qWarning().noquote() << where << "the SIP call to" << m_call->getInfo().remoteUri
                         << "goes on with its window: it ends with End, or when the PBX reports its end";
    stopCloseTimer();
    if (!m_callWidget)
        return;
    m_callWidget->setHangUpButtonText(tr("End"));
    m_callWidget->setHangUpButtonDisabled(false);
    // also where the user keeps the window hidden during calls: it is all that is left of the call
    if (m_callWidget->isMinimized())
        m_callWidget->showNormal();
    else
        m_callWidget->show(true);
}

// Gives up the own SIP call before another one, or another contact, takes its place. It is left
// running only if it is active, was answered, was reported by the PBX and carries a reference that
// is still current, held or parked; otherwise endOwnCall ends it. For example, an answered call
// carrying held call "17" stays for the PBX, while a dial that still rings is ended. Either way
// m_call is null afterwards.
void ChatterlyVoIP::forgetCall(const QString &why)
{
    if (!m_call)
        return;
    // Taken off first, so that an end during the steps below does not come back as onOwnCallEnded.
    m_call->setEndHandler(nullptr);
    const sip::CallInfo info = m_call->getInfo();
    bool carriesPbxCall = false;
    if (m_callReported && info.wasConfirmed) {
        // The references are checked against the session because a call can still carry one that
        // the session has dropped since; such a reference is no reason to keep the microphone
        // open.
        for (const QString &cr : m_carried.referencesOf(m_call)) {
            if (cr == m_session.currentCR || cr == m_session.holdedCR || m_session.isParked(cr))
                carriesPbxCall = true;
        }
    }
    if (!m_call->isActive() || !carriesPbxCall) {
        // Nobody would follow it any more: it would carry the microphone with no window and no
        // button to end it.
        const QString reason = !info.wasConfirmed ? QStringLiteral("it was not answered yet and ")
                               : !m_callReported  ? QStringLiteral("the PBX never reported it and ")
                                                  : QStringLiteral("no call of the PBX is left on it and ");
        endOwnCall(reason + why);
        return;
    }
    // it carries a call of the PBX's (a held one); it ends when the PBX ends that call, and goes then
    qDebug().noquote() << "ChatterlyVoIP::forgetCall" << "the SIP call to" << info.remoteUri
                       << "stays for the PBX's calls on it (" << m_carried.referencesOf(m_call).join(QLatin1Char(' '))
                       << "):" << why;
    // The call is cut loose from this object's account and window, since m_account may be deleted
    // at the next login while the call goes on. Its entry in m_carried stays, which is how
    // letGoOfReference finds it again.
    m_call->setAccount(nullptr);
    m_call->setMediaHandler(nullptr);
    // it is ended when the PBX has released those calls; ended on the SIP side, it is forgotten
    m_call->setEndHandler([this](MyCall *call) { m_carried.forget(call); });
    // After release() the pointer is dropped without a delete: the call is no longer owned here,
    // and deleting it as well would free it twice.
    m_call->release();
    m_call = nullptr;
}

// Records that a call the PBX reports runs on the own SIP call. The first carrier keeps a
// reference: one already carried, also by a call let go earlier, is not moved to the new call. The
// state must be one of the list, so a call that merely rings (NewCall_ST) is not counted as
// carried.
void ChatterlyVoIP::noteCarriedReference(const CallItem &item)
{
    static const QList<int> onTheLeg{MakeCall_ST, Connect_ST, Alerting_ST, Echo_ST, Proceeding_ST, HoldOn_ST};
    const QString &cr = item.cr;
    // "1" stands for no call of its own while one is held
    if (!m_call || !m_callReported || !m_call->isActive() || cr.isEmpty() || cr == QLatin1String("1")
        || !onTheLeg.contains(item.state) || m_carried.isCarried(cr))
        return;
    // Just the session's current and held calls can sit on this SIP call; a reference of another
    // call in the same list of events is left out.
    if (cr != m_session.currentCR && cr != m_session.holdedCR)
        return;
    m_carried.carry(m_call, cr);
    qDebug().noquote() << "ChatterlyVoIP::noteCarriedReference" << "the SIP call carries"
                       << m_carried.referencesOf(m_call).join(QLatin1Char(' '));
}

// Drops a reference and hangs up the SIP calls that carried nothing else. If a call carries "17"
// and "18", releasing "17" leaves it running and releasing "18" ends it. keepOwnCall spares the
// own call at a login, though its entry in m_carried is gone then. An empty reference does
// nothing.
void ChatterlyVoIP::letGoOfReference(const QString &cr, const QString &why, bool keepOwnCall)
{
    if (cr.isEmpty())
        return;
    for (MyCall *call : m_carried.release(cr)) {
        if (call == m_call) {
            if (!keepOwnCall)
                endOwnCall(why);
            // The own call has been dealt with by endOwnCall, which deletes it, so the pointer
            // must not be used below.
            continue;
        }
        // a call let go for a new one: the endpoint deletes it once it has ended
        call->setEndHandler(nullptr);
        // The error is caught inside the loop, so one failed hang-up does not keep the others from
        // being ended.
        try {
            call->hangupFor(why);
        } catch (const sip::Error &e) {
            qWarning().noquote() << "ChatterlyVoIP::letGoOfReference" << e.info();
        }
    }
}

QString ChatterlyVoIP::failureText(const sip::CallInfo &info)
{
    // one line of the call pane's caption
    const int code = info.lastStatusCode;
    // How the call ended is asked before the status code, because a lost connection or an end by
    // the server says more than the last code. The code decides just for the other kinds of end.
    switch (info.end) {
    case sip::EndNoResponse:
        return tr("No answer from the phone server - check the network");
    case sip::EndConnectionLost:
        return tr("The phone server cannot be reached - check the network");
    case sip::EndByRemote:
        return tr("The phone server ended the call");
    default:
        break;
    }
    if (code == 486 || code == 600)
        return tr("Busy - try again later");
    // the server ended the INVITE before any answer: the caller hung up meanwhile
    if (code == 487)
        return tr("The call ended before it was answered");
    if (code == 408)
        return tr("No answer from the phone server - check the network");
    if (code == 503)
        return tr("The phone server cannot be reached - check the network");
    // These codes blame the password only if the server had asked for one. A 403 without a
    // challenge falls through to the general refusal, as does any code not listed.
    if ((code == 401 || code == 403 || code == 407) && info.challenged)
        return tr("The phone server refused the password - log in again");
    if (code == 404 || code == 484)
        return tr("The phone server does not know this number");
    return tr("The phone server refused the call");
}

// Called by the call itself when it ends on the SIP side. It gathers what the window needs at
// once, then leaves the deletion to a queued step, as the object must outlive its own callback. A
// hang-up made here (EndHere) is skipped, because whoever hung up also takes care of the window.
void ChatterlyVoIP::onOwnCallEnded(MyCall *call)
{
    if (call != m_call)
        return;
    const sip::CallInfo info = call->getInfo();
    // the program's own hang-up: whoever ended the call looks after the window
    if (info.end == sip::EndHere)
        return;
    const bool answered = info.wasConfirmed;
    // an answer that came too late: the call no longer rings
    const bool rangOut = !answered && m_callAnswers && info.lastStatusCode == 487;
    const QString text = !answered ? failureText(info)
                         : info.end == sip::EndConnectionLost ? tr("Connection to the phone server was lost")
                                                              : tr("The phone server ended the call");
    qDebug().noquote() << "ChatterlyVoIP::onOwnCallEnded" << "the call window says:" << text;
    // the object goes after its callback has returned
    const QString number = m_ownCallNumber;
    // Read now, because endOwnCall forgets the call in m_carried and its references could not be
    // asked for afterwards.
    const QStringList carried = m_carried.referencesOf(call);
    // Between queuing and running, another dial or a login may have replaced the own call, hence
    // the second comparison with m_call inside. The text and the flags are copied, as the call's
    // data is gone after endOwnCall.
    QMetaObject::invokeMethod(this, [this, call, text, answered, rangOut, number, carried] {
        if (call != m_call)
            return;
        // The empty reason is a signal to endOwnCall: it then leaves the window open, so that the
        // text set below can be read.
        endOwnCall(QString());
        if (!m_callWidget)
            return;
        // a held call on it has lost its audio as well: it waits for the PBX's word as long
        m_sipEndedHeldCR = carried.contains(m_session.holdedCR) ? m_session.holdedCR : QString();
        // a call the PBX shows (connected, or being set up) has lost its audio: its clock and its
        // offers stop, End is left
        if (answered || rangOut || !m_session.currentCR.isEmpty()) {
            showSipLegEnded(text);
            return;
        }
        // Reached by a dial that failed before the PBX reported it. Dialling 205 and getting a 486
        // leaves the window ready to dial, with 205 in it and "Busy - try again later" above.
        m_callWidget->setMuteButtonVisible(false);
        m_callWidget->setCallTimerOff();
        // without a call of the PBX's the window is ready to dial again
        if (m_session.currentCR.isEmpty())
            changeCallWidgetMode(0);
        // the number that was not reached, with the reason
        if (!number.isEmpty())
            m_callWidget->changeCalledNumber(number);
        m_callWidget->setCurrentCallStateText(text);
        if (m_callWidget->isMinimized())
            m_callWidget->showNormal();
        else
            m_callWidget->show(true);
    }, Qt::QueuedConnection);
}

// Shows that a call has lost its audio and starts the wait for the PBX's word of its end. If that
// word does not come within SipEndIdleMs, returnToIdleAfterSipEnd clears the call. Needs
// m_callWidget; onOwnCallEnded has checked it.
void ChatterlyVoIP::showSipLegEnded(const QString &text)
{
    m_callWidget->setCallTimerOff();
    m_callWidget->setMuteButtonVisible(false);
    // nothing but End acts on a call without its SIP leg: it closes the window and tells the PBX
    m_callWidget->setButtonsEnable(blankCallItem(Disconnect_ST), true);
    //: the call window's green button that dials (a verb)
    setButtonsTexts(tr("Call"), tr("End"));
    m_callWidget->setCurrentCallStateText(text);
    // a call that no longer rings rings no more here either
    emit callAccepted();
    showWindow();
    // The reference is remembered with the timer, so that a call that becomes current during the
    // wait is not cleared in its place. It may be empty, if the PBX had reported no call.
    m_sipEndedCR = m_session.currentCR;
    m_sipEndTimer.start();
    // a call the PBX never reported leaves nothing to follow: the window is free for a new dial
    if (m_session.currentCR.isEmpty() && m_session.callWidgetMode == 1) {
        m_session.callWidgetMode = 0;
        m_callWidget->setCallActive(false);
    }
}

// True while the wait for the PBX runs and nothing else is going on: the current reference is the
// one that ended, none is held or parked, and there is no SIP call. The dialling path then ends
// the wait early. An empty m_sipEndedCR gives false, since no reference stands in the way of a
// dial.
bool ChatterlyVoIP::currentCallIsEnding() const
{
    return m_sipEndTimer.isActive() && !m_sipEndedCR.isEmpty() && m_session.currentCR == m_sipEndedCR
           && m_session.holdedCR.isEmpty() && !m_session.hasParked() && !m_call;
}

// Keeps the last eight references that were let go without the PBX's word. One that comes again is
// moved to the end, so it counts as the newest; a ninth pushes out the oldest. An empty reference
// is not stored.
void ChatterlyVoIP::rememberGone(const QString &cr)
{
    // its end events may still come (late, or from a PBX that knew it after all): they end nothing new
    m_goneCRs.removeAll(cr);
    if (!cr.isEmpty())
        m_goneCRs << cr;
    while (m_goneCRs.size() > 8)
        m_goneCRs.removeFirst();
}

// Run by the timer, or directly by a dial that does not want to wait, hence the stop() first. It
// clears the held call that lost its audio and then the current one, each just if the session
// still names the same reference as when the SIP side ended.
void ChatterlyVoIP::returnToIdleAfterSipEnd()
{
    m_sipEndTimer.stop();
    const QString heldCR = m_sipEndedHeldCR;
    m_sipEndedHeldCR.clear();
    // A new SIP call has taken over. m_sipEndedHeldCR has been cleared by now, so the old held
    // reference cannot be acted on in a later run.
    if (m_call)
        return;
    // a held call whose SIP call ended on the SIP side goes as the current one does
    if (!heldCR.isEmpty() && m_session.holdedCR == heldCR) {
        qWarning().noquote() << "ChatterlyVoIP::returnToIdleAfterSipEnd" << "no word of the PBX on the end of the held call"
                             << heldCR << ": the reference is let go";
        // Remembered before it is let go and cleared, so that a late end event from the PBX can
        // still be recognised as that of an old call.
        rememberGone(heldCR);
        letGoOfReference(heldCR, QStringLiteral("the PBX never reported the end of its call"));
        m_session.holdedCR.clear();
        m_session.inHold = false;
        emit log_setInHold(false);
        if (m_callWidget)
            m_callWidget->clearHolded(true);
        reportCallsToLog();
    }
    // the PBX has moved the window on meanwhile
    if (m_session.currentCR != m_sipEndedCR || !m_session.holdedCR.isEmpty() || m_session.hasParked())
        return;
    qWarning().noquote() << "ChatterlyVoIP::returnToIdleAfterSipEnd" << "no word of the PBX on the end of call"
                         << m_sipEndedCR << ": the reference is let go and the softphone is idle again";
    rememberGone(m_sipEndedCR);
    // The reference is copied into the item before the session and m_sipEndedCR are cleared: the
    // receivers of callStateChanged need it to know which call went.
    auto ended = blankCallItem(Release_ST);
    ended->cr = m_sipEndedCR;
    letGoOfReference(m_sipEndedCR, QStringLiteral("the PBX never reported the end of its call"));
    m_session.currentCR.clear();
    m_session.currentState.clear();
    m_session.calledNumber.clear();
    m_session.lastWasNewCall = false;
    m_sipEndedCR.clear();
    // Cleared before the signal, so that its receivers already find a session without a current
    // call.
    AppGlobals::setVoipCallActive(false);
    // the main window's call display and the headset's lights
    emit callStateChanged(ended, false);
    atCloseCallWidgetTimerTimeout();
}

// Without an account there is nothing to tell. networkChanged returns whether the endpoint was
// told, which decides on the log line; the network's state is read once, so the log shows the
// value that was passed on.
void ChatterlyVoIP::onNetworkChanged()
{
    if (!m_account)
        return;
    const bool reachable = m_network->reachable();
    if (m_endpoint.networkChanged(reachable))
        qInfo().noquote() << "ChatterlyVoIP::onNetworkChanged" << "the SIP side was told:"
                          << (reachable ? "the network is there, with its addresses now" : "no network");
}

// Tells startSipCall whether to show the notice about the default device. It changes no device
// itself: setUserVoipInput and setUserVoipOutput have already put the default in place of a
// missing choice.
bool ChatterlyVoIP::soundDevicesMissing()
{
    // Only a device of the user's own choice can be gone: the default one follows the system.
    // Whether it is there the sound server's own events have told already (the device list is
    // never read again here: that takes from tens of milliseconds to seconds).
    const bool chosen = m_captureDevice > sip::AudioDevices::DefaultDevice
                        || m_playbackDevice > sip::AudioDevices::DefaultDevice;
    if (!chosen)
        return false;
    sip::AudioDevices &devices = m_endpoint.audDevManager();
    // NoDevice says the stored choice was not found when the devices were last set; choiceMissing
    // covers a chosen device that went after that, first for input, then for output.
    const bool missing = m_captureDevice == NoDevice || m_playbackDevice == NoDevice || devices.choiceMissing(true)
                         || devices.choiceMissing(false);
    if (missing)
        qWarning() << "ChatterlyVoIP::soundDevicesMissing" << "a chosen sound device is not there (input"
                   << m_captureDevice << "output" << m_playbackDevice << "): the call uses the default device";
    return missing;
}

// Follows a change in the sound devices. The losses are read before setupAudioIONeeded, as
// matching the lists again can change the choice they refer to. The notice appears just during a
// call with audio.
void ChatterlyVoIP::onSoundDevicesChanged()
{
    // the desktop's names of the devices follow outside the GUI thread
    SoundDeviceList::instance()->refresh();
    sip::AudioDevices &devices = m_endpoint.audDevManager();
    // the choice as it stood before the lists follow the change (a gone device leaves it then)
    const bool outputLost = devices.choiceMissing(false);
    const bool inputLost = devices.choiceMissing(true);
    // the device lists and the stored choices, matched again without asking the system; a
    // chosen device that is back is taken again, by the running call too
    emit setupAudioIONeeded(startedEndpoint());
    const bool inCall = m_call && m_call->hasMedia();
    if (!inCall || !m_callWidget)
        return;
    if (!outputLost && !inputLost) {
        // The notice is taken back when it was shown for this call and, after the matching above,
        // neither direction misses its device. If one is still missing, the notice stays.
        if (m_deviceLossShown && !devices.choiceMissing(false) && !devices.choiceMissing(true)) {
            qInfo().noquote() << "ChatterlyVoIP::onSoundDevicesChanged" << "the call's chosen devices are back";
            m_deviceLossShown = false;
            m_callWidget->showNotice(QString());
        }
        return;
    }
    // the sound server has moved the call's sound to its default device already: the notice
    // names what each direction uses now
    const QString microphone = usedDeviceName(true, inputLost);
    const QString sound = usedDeviceName(false, outputLost);
    qWarning().noquote() << "ChatterlyVoIP::onSoundDevicesChanged" << "the call's chosen"
                         << (outputLost && inputLost ? "headset" : outputLost ? "loudspeaker" : "microphone")
                         << "went; the call goes on with" << microphone << "/" << sound;
    m_deviceLossShown = true;
    m_callWidget->showNotice(microphone.isEmpty() || sound.isEmpty()
                                 ? tr("Headset disconnected, using the default device")
                                 : tr("Headset disconnected: microphone %1, sound %2").arg(microphone, sound));
}

// Names the device a direction uses now: the chosen one if it is there, otherwise the sound
// server's default. It may return an empty name, which is why the notice has a text without names.
QString ChatterlyVoIP::usedDeviceName(bool capture, bool lost)
{
    sip::AudioDevices &devices = m_endpoint.audDevManager();
    const int chosen = capture ? m_captureDevice : m_playbackDevice;
    if (!lost && chosen > sip::AudioDevices::DefaultDevice && chosen != NoDevice) {
        try {
            return devices.getDevInfo(chosen).name;
        } catch (const sip::Error &) {
            // the lists changed under the index: the server's default is what plays
        }
    }
    return devices.serverDefaultName(capture);
}

// Covers the time in which the SIP call already has audio but the PBX has not reported it, so that
// the user still gets a window with an End button. The call's clock starts here just for an
// answered call; sound before the answer, such as a ring-back tone, does not start it.
void ChatterlyVoIP::onOwnCallMedia(MyCall *call)
{
    // a call the PBX reported has the window the PBX's events drive
    if (call != m_call || m_callReported || !m_callWidget || !call->hasMedia())
        return;
    // the window shows a call of the PBX's (one that rings meanwhile): the PBX leads it
    if (!m_windowForUnreportedCall && m_session.callWidgetMode == 1 && m_callWidget->isVisible())
        return;
    const bool answered = call->getInfo().wasConfirmed;
    qInfo().noquote() << "ChatterlyVoIP::onOwnCallMedia" << "the SIP server" << (answered ? "answered" : "sends audio of")
                      << call->getInfo().remoteUri << "before the PBX reported the call: its window shows it";
    showOwnCall("ChatterlyVoIP::onOwnCallMedia");
    // the conversation's length from its answer
    if (answered)
        m_callWidget->setCallTimerOn();
}

// Puts the own SIP call into the window without the PBX's help. m_windowForUnreportedCall marks
// the window as belonging to this call alone, so that endOwnCall closes it along with the call.
// Switching to mode 1 also keeps the green button from dialling again.
void ChatterlyVoIP::showOwnCall(const char *where)
{
    if (!m_call || !m_callWidget)
        return;
    const bool answered = m_call->getInfo().wasConfirmed;
    qDebug().noquote() << where << "the call window shows the own SIP call to" << m_call->getInfo().remoteUri
                       << (answered ? "(answered)" : "(not answered)");
    m_windowForUnreportedCall = true;
    stopCloseTimer();
    m_session.callWidgetMode = 1;
    m_callWidget->setCallActive(true);
    m_callWidget->hideComboChooseNo();
    if (!m_ownCallNumber.isEmpty()) {
        m_callWidget->changeCalledComment(QString());
        m_callWidget->changeCalledNumber(m_ownCallNumber);
    }
    // nothing but End acts on a call the PBX does not know yet; its events take the window over
    m_callWidget->setButtonsEnable(blankCallItem(Disconnect_ST), true);
    // An unanswered dial of 205 shows "Calling 205…" with Cancel. An answering call has no number
    // of its own (startSipCall leaves it empty), so it gets the conversation text and End from the
    // beginning.
    if (answered || m_ownCallNumber.isEmpty()) {
        setButtonsTexts(tr("Call"), tr("End"));
        m_callWidget->setCurrentCallStateText(tr("Conversation with:"));
    } else {
        setButtonsTexts(tr("Call"), tr("Cancel"));
        m_callWidget->setCurrentCallStateText(tr("Calling %1…").arg(m_ownCallNumber));
    }
    m_callWidget->setMuteButtonVisible(m_call->hasMedia());
    if (m_callWidget->isMinimized())
        m_callWidget->showNormal();
    else
        m_callWidget->show(true);
}

// Starts the limit for an unanswered dial, anew with each ring report. It also starts for a call
// the PBX has reported; onDialRingLimit then finds m_callReported set and does nothing.
void ChatterlyVoIP::onOwnDialRings(MyCall *call)
{
    if (call != m_call || !m_callWidget)
        return;
    // the PBX's events lead a dial it has reported
    if (!m_callReported && m_windowForUnreportedCall)
        m_callWidget->setCallTimerOn();
    m_dialRingTimer.start();
}

void ChatterlyVoIP::onDialRingLimit()
{
    // a dial the PBX reported ends as the PBX says
    if (!m_call || m_callAnswers || m_callReported || m_call->getInfo().wasConfirmed)
        return;
    qInfo().noquote() << "ChatterlyVoIP::onDialRingLimit" << "the dial of" << m_ownCallNumber << "rang for"
                      << m_dialRingTimer.interval() / 1000 << "s without an answer: it is cancelled";
    const QString number = m_ownCallNumber;
    const bool ownWindow = m_windowForUnreportedCall;
    // Cleared before endOwnCall, which would otherwise close the window that is to show "No
    // answer"; the copy above keeps the answer for the check below.
    m_windowForUnreportedCall = false;
    endOwnCall(QStringLiteral("nobody answered in time"));
    if (!m_callWidget || !ownWindow)
        return;
    // the window stays with the number and the reason, ready to dial again
    changeCallWidgetMode(0);
    m_callWidget->changeCalledNumber(number);
    m_callWidget->setCallTimerOff();
    m_callWidget->setCurrentCallStateText(tr("No answer"));
    showWindow();
}

// The one place here where a SIP call is made, for dials and answers alike. Needs an account. It
// returns false, with the old call untouched, when there is no account or no valid URI, because
// the URI is built before forgetCall runs.
bool ChatterlyVoIP::startSipCall(const QString &user, const char *where, bool answers)
{
    if (!m_account)
        return false;
    const QString uri = m_endpoint.sipUri(user, AppGlobals::sipServerAddress());
    if (uri.isEmpty()) {
        qWarning().noquote() << where << "no SIP URI for" << user << "at" << AppGlobals::sipServerAddress();
        return false;
    }
    // Must come before m_call is overwritten: it either deletes the old call or hands it over, and
    // otherwise the pointer to a running call would be lost.
    forgetCall(answers ? QStringLiteral("the user answers another call") : QStringLiteral("the user places another call"));
    m_sipEndTimer.stop();
    m_call = new MyCall(m_account, -1);
    m_call->setEndHandler([this](MyCall *call) { onOwnCallEnded(call); });
    m_call->setMediaHandler([this](MyCall *call) { onOwnCallMedia(call); });
    // An answering call gets no ring handler: the ring limit is meant for dials.
    if (!answers)
        m_call->setRingHandler([this](MyCall *call) { onOwnDialRings(call); });
    m_dialRingTimer.stop();
    m_ownCallNumber = answers ? QString() : user;
    m_deviceLossShown = false;
    // When answering, the PBX already knows the call, so its events lead the window and the
    // current reference is carried from the start. For a dial both begin as false, and the
    // reference is added later by noteCarriedReference.
    m_callReported = answers;
    m_callAnswers = answers;
    if (answers)
        m_carried.carry(m_call, m_session.currentCR);
    AppGlobals::setVoipCallActive(true);
    // The sound devices chosen on the VoIP page are applied already (at the start, at each
    // login and on every change): the sound system is asked again only for a device of the
    // user's own choice, which may have gone since.
    const bool defaultDevice = soundDevicesMissing();
    try {
        m_call->makeCall(uri, m_callOptions);
        qDebug().noquote() << "Making call to: " << uri << m_call->getInfo().remoteUri;
        if (m_callWidget) {
            // the user sees the own dial and can cancel it, whatever the PBX says of it or not
            if (!answers)
                showOwnCall(where);
            m_callWidget->setMuteButtonVisible(true);
            m_callWidget->showNotice(defaultDevice ? tr("Headset not found, using the default device") : QString());
        }
    } catch (const sip::Error &e) {
        qWarning().noquote() << where << "ERROR. audio error:" << e.info();
        handleAudioError(e.status);
        return false;
    }
    return true;
}

// Answers the current PBX call by a SIP call to "*connect" plus its reference, so reference 17
// dials "*connect17". The result just tells whether the user has VoIP: true is also returned when
// there is no call to answer, no account, or the reference was refused.
bool ChatterlyVoIP::routeCallToVoIP(bool doNotAnsverOnVOV)
{
    if (!UserInfo::isVoipAvailable()) {
        // a system phone answers through its speaker
        if (UserInfo::isYfxTerminal() && !doNotAnsverOnVOV)
            emit speakerOnRequested();
        return false;
    }
    if (m_session.currentCR.isEmpty()) {
        if (m_callWidget)
            m_callWidget->setButtonsEnable(blankCallItem(Connect_ST), true);
        return true;
    }
    // a new account must not clear the call it is made for
    if (!m_account)
        ensureAccount();
    if (!m_account)
        return true;
    const QString cr = cleanedNumber(m_session.currentCR.trimmed(), "ChatterlyVoIP::routeCallToVoIP");
    if (cr.isEmpty())
        return true;
    startSipCall(QStringLiteral("*connect") + cr, "ChatterlyVoIP::routeCallToVoIP", true);
    return true;
}

void ChatterlyVoIP::onCallButtonPressed()
{
    if (m_callButtonDebounceTimer->isActive()) {
        qDebug() << "ChatterlyVoIP::onCallButtonPressed"
                 << "Ignoruje wcisniecie przycisku - za szybkie wystapienie po poprzednim";
        return;
    }
    m_callButtonDebounceTimer->start();
    bool answered = false;
    onCallButtonPressedParam(false, answered);
}

void ChatterlyVoIP::onCallButtonPressedParam(bool doNotAnsverOnVOV, bool &rv)
{
    // While AppGlobals holds a current call id the button does nothing, and rv keeps the value the
    // caller gave it. rv is written in mode 1 alone.
    if (!AppGlobals::currentCallId().isEmpty())
        return;
    if (m_session.callWidgetMode == 0) {
        if (!m_callWidget)
            return;
        const QString selected = m_callWidget->getSelectedNumber();
        // onShowWidgetCtId puts the contact's extension into lastDialedNumber, so choosing that
        // extension comes through here and passes the window's comment on as the name.
        if (selected == lastDialedNumber)
            routeCallToVoIPWithNumber(lastDialedNumber, m_callWidget->getCalledComment(), false, false);
        else if (m_callWidget->isInternational())
            routeCallToVoIPWithNumberExternalInternational(selected);
        else
            routeCallToVoIPWithNumberExternal(selected);
    } else if (m_session.callWidgetMode == 1) {
        rv = routeCallToVoIP(doNotAnsverOnVOV);
    }
}

void ChatterlyVoIP::routeCallToVoIPWithNumber(const QString &extNo, const QString &name, bool international)
{
    routeCallToVoIPWithNumber(extNo, name, international, false);
}

// Decides how a number is dialled: by the softphone when no call is current or held, otherwise
// through signals to the PBX. With canJoinCall the first pass just looks up the number's calls;
// the second pass comes with doNotUse3PY set, which keeps it from looking up again. Example: 205
// is looked up, no list comes in time, the timer calls this again with doNotUse3PY and 205 is
// dialled.
void ChatterlyVoIP::routeCallToVoIPWithNumber(const QString &extNo, const QString &name, bool international,
                                              bool doNotUse3PY)
{
    if (extNo.isEmpty()) {
        qWarning() << "ChatterlyVoIP::routeCallToVoIPWithNumber" << 1815 << "Cos poszlo nie tak! pusty extNo=" << extNo;
        return;
    }
    if (m_dialDebounceTimer->isActive()) {
        qDebug() << "ChatterlyVoIP::routeCallToVoIPWithNumber"
                 << "Ignoruje wybranie numeru - za szybkie wystapienie po poprzednim";
        return;
    }
    m_dialDebounceTimer->start();
    // Set before the checks below, so it holds the number even if the dial goes no further; the
    // second step of a hold-and-call dials from it.
    lastDialedNumber = extNo;
    if (!AppGlobals::currentCallId().isEmpty())
        return;

    // the call the user ended (or whose SIP leg ended) waits only for the PBX's release, which a
    // restarted PBX never sends: the new dial neither holds nor ends it
    if (currentCallIsEnding()) {
        qDebug() << "ChatterlyVoIP::routeCallToVoIPWithNumber" << "call" << m_session.currentCR
                 << "has ended here: the dial does not wait for the PBX's word of it";
        returnToIdleAfterSipEnd();
    }
    const bool voip = UserInfo::isVoipAvailable();
    // A held call also rules out a new SIP call: the PBX puts the second call on the SIP call that
    // already runs, so the dial goes to the PBX as a request.
    const bool useVoip =
        voip && !m_session.dontUseVoip() && m_session.currentCR.isEmpty() && m_session.holdedCR.isEmpty();
    qDebug() << "ChatterlyVoIP::routeCallToVoIPWithNumber" << "useVoip:" << useVoip << "voip:" << voip
             << "dontUseVoip:" << m_session.dontUseVoip() << "currentCR:" << m_session.currentCR
             << "holdedCR:" << m_session.holdedCR
             << "international:" << international << "doNotUse3PY:" << doNotUse3PY;

    if (useVoip) {
        if (checkIfMaxCallsReached())
            return;
        if (!m_account)
            ensureAccount();
        if (!doNotUse3PY && UserInfo::canJoinCall()) {
            start3PYLookUp(extNo, name);
            return;
        }
        if (!m_account)
            return;
        QString number = cleanedNumber(extNo, "ChatterlyVoIP::routeCallToVoIPWithNumber");
        if (number.isEmpty())
            return;
        // Done after the cleaning and just when the "+" is missing: "4420" becomes "+4420", and
        // "+4420" stays as it is.
        if (international && !number.startsWith(QLatin1Char('+')))
            number.prepend(QLatin1Char('+'));
        startSipCall(number, "ChatterlyVoIP::routeCallToVoIPWithNumber");
        return;
    }

    // With a call already there the number needs a decision. A current call in MakeCall_ST is left
    // out of this and goes on to the look-up or the plain request below.
    if (!m_session.currentCR.isEmpty() && m_session.currentState != QLatin1String("MakeCall_ST")) {
        // The order of the cases counts. A pending redirect takes the number as its target, not as
        // a new call. If a call is held already, a further one cannot be held as well, so the
        // current call is ended first. The remaining cases refuse the dial or hold the current
        // call.
        if (m_session.redirectPending) {
            emit redirectCallRequested(m_session.currentCR, extNo);
            m_session.redirectPending = false;
        } else if (heldFlag()) {
            directDisconnectAndCallRequested(DisconnectAndCallStage0, extNo, true);
        } else if (m_session.currentState == QLatin1String("NewCall_ST")) {
            // a ringing call cannot be held
            emit callNotPlaced(extNo, tr("The call that rings must be answered or rejected first: a ringing call "
                                         "cannot wait while another number is called."));
        } else if (PBXInfo::isTransferEnabled() || PBXInfo::pbxType().startsWith(QLatin1String("WQ"))
                   || PBXInfo::pbxType().startsWith(QLatin1String("ZOR"))) {
            qDebug() << "ChatterlyVoIP::routeCallToVoIPWithNumber" << "Drugie polaczenie, zawieszam pierwsze o CR==:"
                     << m_session.currentCR;
            // Kept for the second step: directHoldAndCallRequested dials from these two for PBX
            // types that start with VUQ. The look-up timer does not run here, unlike in
            // start3PYLookUp.
            pending3PYNumber = extNo;
            pending3PYName = name;
            directHoldAndCallRequested(HoldAndCallStage0, extNo, true);
        } else {
            emit callNotPlaced(extNo, tr("The PBX allows no second call here: end the current call first."));
        }
        return;
    }
    if (!doNotUse3PY && UserInfo::canJoinCall()) {
        start3PYLookUp(extNo, name);
        return;
    }
    qDebug() << "ChatterlyVoIP::routeCallToVoIPWithNumber" << 1928 << " callNormal currentCR" << m_session.currentCR;
    if (international)
        emit callInternationalRequested(extNo);
    else
        emit callInternalRequested(extNo);
}

// How long a caller should wait before the next dial is accepted; 0 means at once. A running timer
// counts for at least 1, so one about to fire does not read as free. With 120 ms left on the
// debounce and 800 ms on the look-up it returns 800. The timer is checked along with the number
// because a hold-and-call also fills pending3PYNumber.
int ChatterlyVoIP::msUntilNextDial() const
{
    int ms = m_dialDebounceTimer->isActive() ? qMax(m_dialDebounceTimer->remainingTime(), 1) : 0;
    if (!pending3PYNumber.isEmpty() && m_timer3PY.isActive())
        ms = qMax(ms, qMax(m_timer3PY.remainingTime(), 1));
    return ms;
}

void ChatterlyVoIP::routeCallToVoIPWithNumberInternal(const QString &extNo)
{
    routeCallToVoIPWithNumber(extNo, QString(), false, false);
}

void ChatterlyVoIP::routeCallToVoIPWithNumberExternal(const QString &number)
{
    routeCallToVoIPWithNumber(number, QString(), false, false);
}

void ChatterlyVoIP::routeCallToVoIPWithNumberExternalInternational(const QString &number)
{
    routeCallToVoIPWithNumber(number, QString(), true, false);
}

void ChatterlyVoIP::routeCallToVoIPWithNumberInternalCtId(const QVariant &ctId)
{
    // Ignored while AppGlobals holds a current call id, as in the other ways to dial.
    if (AppGlobals::currentCallId().isEmpty())
        onShowWidgetCtId(ctId.toString(), true);
}

void ChatterlyVoIP::onCallRequested(const QString &number, const QString &name, bool internal)
{
    Q_UNUSED(internal)
    routeCallToVoIPWithNumber(number, name, false, false);
}

// ---------------------------------------------------------------------------------------------
// Joining a busy colleague's call

void ChatterlyVoIP::start3PYLookUp(const QString &extNo, const QString &name)
{
    // Asks for the calls of the dialled number, to offer joining one. Two things can end the wait:
    // onCallsListFor3PY with the list, or the timer. Both clear the pending number first and then
    // dial if there is nothing to join, so the number is dialled once.
    qDebug() << "ChatterlyVoIP::routeCallToVoIPWithNumber" << "Potrzebna lista polaczen uzytkownia:" << extNo;
    m_timer3PY.setSingleShot(true);
    m_timer3PY.start(List3PYWaitMs);
    pending3PYNumber = extNo;
    pending3PYName = name;
    // the dial that follows the answer is no repeated press
    m_dialDebounceTimer->stop();
    // Emitted last, so that an answer that arrives during the emit already finds the pending
    // number, the running timer and the stopped debounce.
    emit getCallsListOfNumber(extNo);
}

void ChatterlyVoIP::onCallsListFor3PY(const QString &number, const QList<tCallFor3PY> &list)
{
    // an answer that comes after the wait (the number was dialled already) or for another
    // number is no answer to the pending dial
    if (pending3PYNumber.isEmpty() || number != pending3PYNumber) {
        qDebug() << "ChatterlyVoIP::onCallsListFor3PY" << "list for" << number << "while waiting for"
                 << pending3PYNumber << "- ignored";
        return;
    }
    m_timer3PY.stop();
    qDebug() << "ChatterlyVoIP::onCallsListFor3PY" << "MAM liste dla dobrego numeru!!!";
    const QString pendingNumber = pending3PYNumber;
    const QString pendingName = pending3PYName;
    // Cleared before anything is dialled or shown, so that a second list for the same number is
    // ignored by the check above. The copies are needed because the dial below can start with the
    // members empty.
    pending3PYNumber.clear();
    pending3PYName.clear();

    const tCallFor3PY *connected = nullptr;
    // The first connected call is taken. An empty list, or one with calls in other states, leaves
    // the pointer null and the number is dialled normally.
    for (const tCallFor3PY &call : list) {
        if (call.callsState == QLatin1String("Connect_ST")) {
            connected = &call;
            break;
        }
    }
    if (!connected || !m_callWidget) {
        routeCallToVoIPWithNumber(pendingNumber, pendingName, false, true);
        return;
    }
    qDebug() << "ChatterlyVoIP::onCallsListFor3PY" << "Znalazlem polaczenie gdzie moge wejsc na trzeciego:"
             << connected->cr << connected->callingComment << connected->callingNumber;
    const QString targetName = pendingName.isEmpty() ? number : pendingName;
    // Nothing is dialled on this path: the window offers the join and the user decides.
    m_callWidget->set3PYjoinView(targetName, number, connected->callingComment, connected->callingNumber,
                                 connected->cr);
}

// No list came within List3PYWaitMs: the number is dialled without another look-up. A list that
// comes later finds no pending number and is ignored.
void ChatterlyVoIP::timerFor3PYlistwaitingTimeout()
{
    qDebug() << "ChatterlyVoIP::timerFor3PYlistwaitingTimeout" << "timeout for:" << pending3PYNumber;
    const QString number = pending3PYNumber;
    const QString name = pending3PYName;
    pending3PYNumber.clear();
    pending3PYName.clear();
    routeCallToVoIPWithNumber(number, name, false, true);
}

// ---------------------------------------------------------------------------------------------
// Two-step dials

void ChatterlyVoIP::directHoldAndCallRequested(DirectHoldAndCallStage stage, const QString &extNo, bool internal)
{
    // First step of a consultation call: the number is noted and the PBX is asked to hold the
    // current call. The dial itself waits for the call with the other stage, since a second call
    // needs the first one on hold.
    if (stage == HoldAndCallStage0) {
        if (m_session.inHold) {
            qWarning() << "ChatterlyVoIP::directHoldAndCallRequested" << "ERROR: nie powinienem byc w stanie inHold!!";
            return;
        }
        // The flag and the number are stored before the hold request is emitted, so that they are
        // there however soon the hold is confirmed.
        m_session.holdAndCallPending = true;
        m_session.holdAndCallNumber = extNo;
        m_session.holdAndCallInternal = internal;
        emit holdCallRequested(m_session.currentCR);
        return;
    }
    if (m_session.holdAndCallNumber.isEmpty())
        return;
    // The user's dial has started the debounce, and the hold can be confirmed while it still runs;
    // without the stop, the second step would be dropped as a repeated press.
    m_dialDebounceTimer->stop();
    if (PBXInfo::pbxType().startsWith(QLatin1String("VUQ")))
        routeCallToVoIPWithNumber(pending3PYNumber, pending3PYName, false, false);
    else if (m_session.holdAndCallInternal)
        routeCallToVoIPWithNumberInternal(lastDialedNumber);
    else if (m_callWidget)
        routeCallToVoIPWithNumberExternal(m_callWidget->getSelectedNumber());
}

void ChatterlyVoIP::directDisconnectAndCallRequested(DirectDisconnectAndCallStage stage, const QString &extNo,
                                                     bool internal)
{
    // First step: the PBX is asked to end the current call, with "new_call" as the reason, and the
    // number waits in the session. Without a current call there is nothing whose end could start
    // the second step, so it stops with a warning.
    if (stage == DisconnectAndCallStage0) {
        if (m_session.currentCR.isEmpty()) {
            qWarning() << "ChatterlyVoIP::directDisconnectAndCallRequested"
                       << "ERROR - to nie powinno sie przytrafic!! nie moge tu byc jak nie mam currentCR!! currentCR="
                       << m_session.currentCR;
            return;
        }
        emit endCall(m_session.currentCR, QStringLiteral("new_call"));
        m_session.disconnectAndCallPending = true;
        m_session.disconnectAndCallNumber = extNo;
        m_session.disconnectAndCallInternal = internal;
        return;
    }
    // Second step: the number goes straight to the PBX by signal and does not pass through
    // routeCallToVoIPWithNumber. It is cleared afterwards, so a repeated second step dials
    // nothing.
    if (!m_session.disconnectAndCallNumber.isEmpty()) {
        if (m_session.disconnectAndCallInternal)
            emit callInternalRequested(m_session.disconnectAndCallNumber);
        else
            emit callNationalRequested(m_session.disconnectAndCallNumber);
    }
    m_session.disconnectAndCallNumber.clear();
    m_session.disconnectAndCallPending = false;
}

void ChatterlyVoIP::directDisconnectAndCallConferneceRequested(DirectDisconnectAndCallStage stage,
                                                               const QString &extNo)
{
    // Without a current call the first step does not wait: it falls through and dials extNo at
    // once. With one, the number is stored until the end of that call brings the second step.
    if (stage == DisconnectAndCallStage0 && !m_session.currentCR.isEmpty()) {
        emit endCall(m_session.currentCR, QStringLiteral("normal"));
        m_session.disconnectAndCallConferencePending = true;
        m_session.disconnectAndCallNumber = extNo;
        return;
    }
    // Copied before the stored number and the flag are cleared, so that the dial below starts with
    // no step left pending.
    const QString number = stage == DisconnectAndCallStage0 ? extNo : m_session.disconnectAndCallNumber;
    m_session.disconnectAndCallNumber.clear();
    m_session.disconnectAndCallConferencePending = false;
    routeCallToVoIPWithNumber(number, QString(), false, false);
}

// ---------------------------------------------------------------------------------------------
// The call window for a contact or a number

void ChatterlyVoIP::onShowWidgetCtId(const QString &ctId) { onShowWidgetCtId(ctId, false); }

// Fills the window with a contact's numbers and, with callNow, calls the contact. If the window
// already shows a call it is just brought to the front, unless a call is held: then a second
// contact may be chosen. The own SIP call is given up first, which leaves one that carries the
// held call running.
void ChatterlyVoIP::onShowWidgetCtId(const QString &ctId, bool callNow)
{
    qDebug() << "ChatterlyVoIP::onShowWidgetCtId" << "ctId:" << ctId << "callNow:" << callNow;
    if (!m_callWidget)
        return;
    if (m_callWidget->isCallActive()) {
        m_callWidget->bringToFront();
        if (!heldFlag())
            return;
    }
    forgetCall(QStringLiteral("the call window turns to another contact"));
    AppGlobals::setVoipCallActive(false);
    m_callWidget->setMuteButtonVisible(false);
    // Decided on the current reference alone; with a held call and no current one a SIP call is
    // made here.
    const bool useSip = UserInfo::isVoipAvailable() && m_session.currentCR.isEmpty();
    changeCallWidgetMode(0);

    QSqlDatabase db = database();
    QVector<VoipContactStore::ContactPhoneRow> rows;
    if (!VoipContactStore::readContactPhones(db, ctId, &rows))
        return;
    QString extension;
    QString firstPhone;
    bool first = true;
    // The rows are the contact's phones, with the contact's own data repeated in each; name,
    // extension and door data are therefore taken from the first one. A row without a phone number
    // still counts for these, so a contact with just an extension works.
    for (const VoipContactStore::ContactPhoneRow &row : qAsConst(rows)) {
        if (first) {
            first = false;
            m_callWidget->clearLabels();
            m_callWidget->clearNumbersCombo();
            m_callWidget->changeCalledComment(row.name);
            windowContactId = ctId;
            windowContactName = row.name;
            extension = row.extNo;
            lastDialedNumber = extension;
            if (!extension.isEmpty())
                m_callWidget->addNumberToCombo(extension,
                                               extension + QStringLiteral(" - %1").arg(tr("Internal number")));
            const bool door = row.type.toLower().startsWith(QLatin1String("dph"));
            m_callWidget->setIsDoorIdExtNo(door ? row.idExtNo : QString());
        }
        const QString phone = row.phoneNo;
        if (phone.isEmpty())
            continue;
        if (firstPhone.isEmpty())
            firstPhone = phone;
        m_callWidget->addNumberToCombo(
            phone, phone + QStringLiteral(" - %1").arg(Phones::translateNumberType(row.phoneType)));
    }

    if (callNow) {
        if (!useSip) {
            if (!extension.isEmpty()) {
                qDebug() << "+++++++++++++++++++" << 2316 << "incall:" << extension;
                emit callInternalRequested(extension);
            } else if (!firstPhone.isEmpty()) {
                emit callNationalRequested(firstPhone);
            }
        } else {
            if (!m_account)
                ensureAccount();
            // The extension is preferred and the first phone number is the fallback, the same
            // order as in the branch for the PBX. A contact with neither is shown but not called.
            const QString target = extension.isEmpty() ? firstPhone : extension;
            if (m_account && !target.isEmpty()) {
                const QString number = cleanedNumber(target, "ChatterlyVoIP::onShowWidgetCtId");
                if (!number.isEmpty())
                    startSipCall(number, "ChatterlyVoIP::onShowWidgetCtId");
            }
        }
    }
    m_callWidget->showForUser(true);
}

// Prepares the window for a number without a contact. An active call is not disturbed: the window
// just comes to the front. An empty number clears the fields and stops there, without showing the
// window.
void ChatterlyVoIP::onShowWidgetForUnknownParam(const QString &number, const QString &name, bool international)
{
    qDebug() << "ChatterlyVoIP::onShowWidgetForUnknownParam" << number << name;
    if (!m_callWidget)
        return;
    if (m_callWidget->isCallActive()) {
        m_callWidget->bringToFront();
        return;
    }
    // Cleared so that the call button does not take the number for the last dialled one; it then
    // dials by the window's international setting.
    lastDialedNumber.clear();
    m_callWidget->clearLabels();
    m_callWidget->clearNumbersCombo();
    m_callWidget->setInternational(international);
    if (number.isEmpty())
        return;
    changeCallWidgetMode(0);
    m_callWidget->addNumberToCombo(number,
                                   number + QStringLiteral(" - %1").arg(Phones::translateNumberType(QStringLiteral("Main"))));
    m_callWidget->changeCalledComment(name);
    m_callWidget->changeCalledNumber(number);
    m_callWidget->hideComboChooseNo();
    m_callWidget->showForUser(false);
}

void ChatterlyVoIP::onShowWidgetForUnknown(const QString &number, const QString &name)
{
    onShowWidgetForUnknownParam(number, name, false);
}

void ChatterlyVoIP::onShowWidgetForUnknownInternational(const QString &number, const QString &name)
{
    onShowWidgetForUnknownParam(number, name, true);
}

// ---------------------------------------------------------------------------------------------
// Ending the SIP leg, errors

bool ChatterlyVoIP::checkIfMaxCallsReached()
{
    if (m_session.currentCR.isEmpty())
        return false;
    if (m_callWidget)
        m_callWidget->show(false);
    QMessageBoxMultiLang::information(m_callWidget, tr("Warning"), tr("The maximum number of calls has been reached!"),
                                      QMessageBox::Ok, QMessageBox::Ok);
    return true;
}

bool ChatterlyVoIP::disconnectVoIPcall() { return endOwnCall(QStringLiteral("the PBX asked to end the SIP call")); }

// Hangs up the own call if needed, deletes it and resets the flags that belong to it. Returns true
// if the call was not yet disconnected and no error came up; after an error it returns false but
// still deletes the call. An empty reason means the SIP side ended it, and the window is then left
// to the caller. m_call is null afterwards, so callers must not keep the old pointer.
bool ChatterlyVoIP::endOwnCall(const QString &reason)
{
    if (!m_call)
        return false;
    // an end of the program's own: nothing to tell the window
    m_call->setEndHandler(nullptr);
    bool hungUp = false;
    try {
        if (!m_call->isDisconnected()) {
            if (m_call->getId() >= 0 && m_call->isActive())
                m_call->hangupFor(reason);
            if (m_callWidget)
                m_callWidget->setMuteButtonVisible(false);
            hungUp = true;
        }
    } catch (const std::exception &e) {
        qWarning() << "ChatterlyVoIP::disconnectVoIPcall" << "runtime_error" << e.what();
    } catch (...) {
        qWarning() << "ChatterlyVoIP::disconnectVoIPcall" << "unknown exception...";
    }
    m_call->setEndReason(reason);
    m_call->lockAll();
    // Must come before the delete: m_carried holds bare pointers and would otherwise still hand
    // out the deleted call.
    m_carried.forget(m_call);
    m_dialRingTimer.stop();
    delete m_call;
    m_call = nullptr;
    m_callReported = false;
    m_callAnswers = false;
    AppGlobals::setVoipCallActive(false);
    // the window that only this call had goes with it (an end on the SIP side says why first)
    const bool ownWindow = m_windowForUnreportedCall;
    m_windowForUnreportedCall = false;
    // The window closes here if it was opened for this call alone, a reason was given, the PBX has
    // no current call and the window still shows a call. If the PBX has a current call by now, the
    // window stays for that one.
    if (ownWindow && !reason.isEmpty() && m_session.currentCR.isEmpty() && m_session.callWidgetMode == 1)
        atCloseCallWidgetTimerTimeout();
    return hungUp;
}

void ChatterlyVoIP::handleAudioError(int status)
{
    qWarning().noquote() << "ChatterlyVoIP::handleAudioError" << "PJSIP audio error num:" << status
                         << "error str:" << sip::audioErrorText(status);
    // The listed codes get the advice on microphone and settings; any other code is shown as a
    // number. 420012 gives the advice, 420013 gives "unknown error (420013)".
    const bool audio = (status >= 420001 && status <= 420012) || status == 450001 || status == 450002
                       || status == 452001;
    const QString text =
        audio ? tr("Can't make call because of audio problems! <br><br>Please do steps:<br> - check connection of a "
                   "microphone <br> - check connection of  a speaker <br> - check application Preferences->VoIP to "
                   "confirm your audio settings<br> - check microphone permission in Windows settings<br> - check "
                   "for usage selected audio device by other application.")
              : tr("Can't make call because of unknown error (%1).").arg(status);
    QMessageBoxMultiLang::critical(nullptr, tr("Error while call"), text, QMessageBox::Ok, QMessageBox::Ok);
}

// Joins the references of the own call with those of calls that were let go but still run for the
// PBX. A call that carries no reference adds nothing.
QStringList ChatterlyVoIP::carriedCallReferences() const
{
    QStringList references;
    for (MyCall *call : m_carried.calls())
        references << m_carried.referencesOf(call);
    return references;
}
