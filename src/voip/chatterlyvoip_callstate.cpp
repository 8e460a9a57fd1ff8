// The softphone manager's call-state machine: the PBX's call events of the user's extension move
// the current, held and parked call, end the SIP leg when the PBX ends the call, finish pending
// two-step dials and drive the call window. It sends nothing to the PBX itself.
//
// readCall takes an event of the user's own calls to the handler of its state; what the handlers
// know of the calls between two events they keep in the session (m_session).

#include "appglobals.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "historyhousekeeping.h"
#include "mycall.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "userinfo.h"

#include <QDebug>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace {

const char *stateText(int state)
{
    static const char *const texts[] = {"MakeCall_ST", "NewCall_ST", "NewCW_ST",  "Release_ST",
                                        "Park_ST",     "Connect_ST", "Alerting_ST", "Echo_ST",
                                        "Proceeding_ST", "Disconnect_ST", "HoldOn_ST"};
    return state >= 0 && state <= HoldOn_ST ? texts[state] : "";
}

bool restricted(const CallItem &item) { return item.callingClirType.startsWith(QLatin1String("Restricted")); }

} // namespace

void ChatterlyVoIP::stopCloseTimer() { m_closeCallWidgetTimer->stop(); }

int ChatterlyVoIP::closeTimerInterval() const { return m_closeCallWidgetTimer->interval(); }

bool ChatterlyVoIP::isCloseTimerActive() const { return m_closeCallWidgetTimer->isActive(); }

bool ChatterlyVoIP::isCallButtonGuarded() const { return m_callButtonDebounceTimer->isActive(); }

bool ChatterlyVoIP::isDialGuarded() const { return m_dialDebounceTimer->isActive(); }

void ChatterlyVoIP::takeOverHeldPane()
{
    m_callWidget->copyHoldedTimeToCurrent();
    m_callWidget->copyHoldedIsDoorToCurrent();
    m_callWidget->copyRealCalledToCurrent();
    m_callWidget->copyUserTagToCurrent();
    m_callWidget->startCallTimer();
    m_callWidget->clearHolded(true);
    m_callWidget->setCurrentButtonToHold();
}

void ChatterlyVoIP::keepHeldPaneAside()
{
    m_session.asideCR = m_session.holdedCR;
    m_session.asidePane = m_callWidget->heldPaneExtras();
}

void ChatterlyVoIP::noteHeldPane(const CallItem &item)
{
    CallSession &s = m_session;
    if (!s.paneCR.isEmpty() && m_callWidget->showsInHeldPane(s.paneView))
        s.paneView = m_callWidget->heldPaneView();
    const QString &cr = item.cr;
    if (cr.isEmpty())
        return;
    if (item.state == Disconnect_ST) {
        // the calls of a session are few; a lost release leaves no more than these behind
        if (s.disconnectedCRs.size() >= 16)
            s.disconnectedCRs.removeFirst();
        if (!s.disconnectedCRs.contains(cr))
            s.disconnectedCRs << cr;
    } else if (item.state == Release_ST || item.state == NewCall_ST || item.state == MakeCall_ST
               || item.state == Connect_ST) {
        s.disconnectedCRs.removeAll(cr);
    }
    // a call behind the pane is taken back: the pane shows it while it goes to the call pane, and
    // the pane's call waits behind it to take the pane again
    if ((item.state == Connect_ST || item.state == NewCall_ST) && !s.paneCR.isEmpty()) {
        for (int i = 0; i < s.behind.size(); ++i) {
            if (s.behind.at(i).cr != cr)
                continue;
            const WaitingPane taken = s.behind.takeAt(i);
            s.behind << WaitingPane{s.paneCR, s.paneView};
            s.paneCR = taken.cr;
            s.paneView = taken.view;
            m_callWidget->showInHeldPane(s.paneView);
            break;
        }
    }
}

void ChatterlyVoIP::showHeldCall(const QString &cr)
{
    CallSession &s = m_session;
    // the call the pane showed stays held or parked beside this one: it waits behind the pane
    const bool staysAside = !s.paneCR.isEmpty() && s.paneCR != cr
                            && (s.paneCR == s.holdedCR || s.isParked(s.paneCR))
                            && !s.disconnectedCRs.contains(s.paneCR);
    const auto named = [](const QString &name) { return [name](const WaitingPane &w) { return w.cr == name; }; };
    s.behind.erase(std::remove_if(s.behind.begin(), s.behind.end(), named(cr)), s.behind.end());
    if (staysAside) {
        s.behind.erase(std::remove_if(s.behind.begin(), s.behind.end(), named(s.paneCR)), s.behind.end());
        s.behind << WaitingPane{s.paneCR, s.paneView};
    }
    m_callWidget->setCurrentHolded();
    s.paneCR = cr;
    s.paneView = m_callWidget->heldPaneView();
}

void ChatterlyVoIP::settleHeldPane()
{
    CallSession &s = m_session;
    const auto waiting = [&s](const QString &cr) {
        return !cr.isEmpty() && cr != s.currentCR && (cr == s.holdedCR || s.isParked(cr))
               && !s.disconnectedCRs.contains(cr);
    };
    // behind the pane only what still waits
    s.behind.erase(std::remove_if(s.behind.begin(), s.behind.end(),
                                  [&waiting](const WaitingPane &w) { return !waiting(w.cr); }),
                   s.behind.end());
    if (m_callWidget->isTransferred()) {
        // the outcome of a transfer stands over its calls while either is followed
        const bool transferFollowed = std::any_of(m_outcomeCRs.cbegin(), m_outcomeCRs.cend(), [&s](const QString &cr) {
            return !cr.isEmpty() && (cr == s.currentCR || cr == s.holdedCR || s.isParked(cr));
        });
        if (transferFollowed || !(waiting(s.paneCR) || !s.behind.isEmpty()))
            return;
        // both are gone and a held or parked call is left beside them: the window shows it as
        // after the end of a current call beside a held one
        m_outcomeCRs.clear();
        m_callWidget->clearTransferredFlag();
        auto blank = QSharedPointer<CallItem>::create();
        blank->state = CallWidget::NoCallState;
        m_callWidget->setButtonsEnable(blank, true);
        blank = QSharedPointer<CallItem>::create();
        blank->state = Release_ST;
        m_callWidget->setButtonsEnable(blank, true);
        m_callWidget->clearCurrent(false);
    }
    if (waiting(s.paneCR)) {
        if (m_callWidget->showsInHeldPane(s.paneView))
            return;
    } else if (!s.behind.isEmpty()) {
        const WaitingPane next = s.behind.takeLast();
        s.paneCR = next.cr;
        s.paneView = next.view;
    } else {
        // nothing held or parked is left to show: a pane that still shows an ended call goes
        const bool ended = !s.paneCR.isEmpty() && s.paneCR != s.currentCR && s.paneCR != s.holdedCR
                           && !s.isParked(s.paneCR);
        s.paneCR.clear();
        if (ended && m_callWidget->isHeldPaneShown()) {
            m_callWidget->clearHolded(true);
            m_callWidget->hideTransferButton();
            showButtonOfCallAlone();
        }
        return;
    }
    m_callWidget->showInHeldPane(s.paneView);
    // the current call offers the transfer to the call in the pane, as it does beside any held call
    if (!s.currentCR.isEmpty()
        && (s.lastCallState == NewCall_ST || s.lastCallState == Connect_ST || s.lastCallState == Alerting_ST))
        m_callWidget->setCurrentButtonToTransfer();
}

void ChatterlyVoIP::showButtonOfCallAlone()
{
    // the held pane goes in any case
    m_callWidget->setCurrentButtonToHold();
    // A call left alone beside no held or parked call has the button it has as a call of its own:
    // hold while connected, the transfer on ring while it rings. Another call still waiting gets
    // the pane and offers the transfer in its place (settleHeldPane).
    const QString &state = m_session.currentState;
    const bool alone = !m_session.currentCR.isEmpty() && !m_callWidget->isTransferred()
                       && !m_callWidget->isConferenceCall();
    if (alone && state == QLatin1String("Connect_ST"))
        return;
    if (alone && state == QLatin1String("NewCall_ST"))
        m_callWidget->setCurrentButtonToRedirect();
    else
        m_callWidget->hideCurrentButton();
}

void ChatterlyVoIP::showWindow()
{
    if (m_callWidget->isMinimized())
        m_callWidget->showNormal();
    else
        m_callWidget->show(false);
}

void ChatterlyVoIP::showCalledNumber(const QString &number)
{
    if (number.isEmpty())
        return;
    m_callWidget->changeCalledNumber(number);
    m_session.calledNumber = number;
}

void ChatterlyVoIP::showSettingUp(const QSharedPointer<CallItem> &callItem, const QString &caption,
                                  const QString &hangUpText)
{
    stopCloseTimer();
    emit callStateChanged(callItem, heldFlag());
    m_callWidget->setCurrentCallStateText(caption);
    setButtonsTexts(tr("Call"), hangUpText);
    m_callWidget->setButtonsEnable(callItem, true);
}

// the calling party in the call pane; lookUp: a ringing call may ask the directory and be a door
void ChatterlyVoIP::showCaller(const CallItem &item, bool lookUp)
{
    if (restricted(item)) {
        m_callWidget->changeCalledComment(tr("Restricted number"));
        if (lookUp)
            copyNameNumberToClipboard(tr("Restricted number"), QString());
        return;
    }
    const bool askDirectory = item.callingComment.isEmpty() && lookUp && AppGlobals::isLdapIncomingLookup();
    if (!item.callingComment.isEmpty() || askDirectory)
        m_callWidget->changeCalledComment(item.callingComment);
    if (!item.callingNumber.isEmpty()) {
        m_callWidget->changeCalledNumber(item.callingNumber);
        m_session.calledNumber = item.callingNumber;
        if (lookUp)
            m_callWidget->setIsDoorIdExtNo(checkIsDoorFromNumber(item.callingNumber));
    }
    // asked once the window shows the number: a name the directory knows at once is given for it
    if (askDirectory)
        emit findNameInLDAP(item.callingNumber);
    copyNameNumberToClipboard(item.callingComment, item.callingNumber);
}

void ChatterlyVoIP::takeOverCurrentCallId()
{
    const QString callId = AppGlobals::currentCallId();
    if (callId.isEmpty())
        return;
    if (m_session.currentCR.isEmpty())
        m_session.currentCR = callId;
    AppGlobals::setCurrentCallId(QString());
}

bool ChatterlyVoIP::otherCallIsCurrent(const QString &cr) const
{
    return !m_session.currentCR.isEmpty() && m_session.currentCR != cr;
}

void ChatterlyVoIP::readCall(QSharedPointer<CallItem> callItem)
{
    if (!callItem)
        return;
    const auto logged = qScopeGuard([this] { reportCallsToLog(); });
    const CallItem &item = *callItem;
    if (!item.channel.isEmpty()) {
        readCallInConference(callItem);
        return;
    }
    const QString &cr = item.cr;
    if (!cr.isEmpty() && m_goneCRs.contains(cr)) {
        // the end of a call let go without the PBX's word: it ends nothing that runs now
        if (item.state == Release_ST || item.state == Disconnect_ST) {
            qDebug().noquote() << "ChatterlyVoIP::readCall" << "late end of call" << cr << "(let go already): ignored";
            return;
        }
        // the reference names a new call
        m_goneCRs.removeAll(cr);
    }
    if (otherCallIsCurrent(cr) && !m_session.inHold && !m_session.inPark) {
        if (!m_session.lastWasNewCall) {
            qDebug().noquote() << "Obecnie obsluguje polaczenie o CR=" << m_session.currentCR
                               << ". Nowe polaczenie o CR=" << cr << " ignoruje!!";
            return;
        }
        qDebug() << "Mam inne CR, ale poprzedni stan to byl NewCall_ST wiec pozwole zmienic CR jesli nastepnym stanem "
                    "bedzie MakeCall_ST";
    }
    if (!m_callWidget)
        return;
    // the PBX's word of a call whose SIP leg ended: the PBX leads the window again
    if (m_sipEndTimer.isActive() && (cr == m_sipEndedCR || cr == m_sipEndedHeldCR) && item.state != Disconnect_ST)
        m_sipEndTimer.stop();
    m_session.callWidgetMode = 1;
    m_callWidget->setCallActive(true);
    m_callWidget->hideComboChooseNo();
    noteHeldPane(item);

    using Handler = void (ChatterlyVoIP::*)(const QSharedPointer<CallItem> &);
    // one handler per call state, in the order of CallState
    static const Handler handlers[] = {
        &ChatterlyVoIP::enterMakeCall, // MakeCall_ST
        &ChatterlyVoIP::enterNewCall, // NewCall_ST
        &ChatterlyVoIP::enterNewCW, // NewCW_ST
        &ChatterlyVoIP::enterRelease, // Release_ST
        &ChatterlyVoIP::enterPark, // Park_ST
        &ChatterlyVoIP::enterConnect, // Connect_ST
        &ChatterlyVoIP::enterAlerting, // Alerting_ST
        &ChatterlyVoIP::enterEcho, // Echo_ST
        &ChatterlyVoIP::enterProceeding, // Proceeding_ST
        &ChatterlyVoIP::enterDisconnect, // Disconnect_ST
        &ChatterlyVoIP::enterHoldOn, // HoldOn_ST
    };
    if (item.state >= 0 && item.state <= HoldOn_ST)
        (this->*handlers[item.state])(callItem);
    else if (item.state == 11)
        qDebug() << "zostalem zawieszony - nic z tym nie robie";
    else
        qWarning() << "!!!!!!!! ChatterlyVoIP::readCall UNKNOWN CALL STATE !!!!!!!!";
    if (m_callWidget)
        settleHeldPane();
    offerEndForHeldCall();

    qDebug().noquote() << "ChatterlyVoIP::readCall" << "CR:" << cr << "state:" << item.state << item.callsState
                       << "calling:" << item.callingNumber << item.callingComment << "called:" << item.calledNumber
                       << item.calledComment << "suspended:" << item.suspendedNumber << "user id:" << item.userId
                       << "joined:" << item.joined << "joining:" << item.joining << "release:" << item.relCause
                       << "| current:" << m_session.currentCR << "held:" << m_session.holdedCR
                       << "parked:" << m_session.parkedCRs.join(QLatin1Char(' '));
    // the PBX reports the user's dial that the own SIP call placed
    static const QList<int> outgoing{MakeCall_ST, Connect_ST, Alerting_ST, Echo_ST, Proceeding_ST};
    if (m_call && !m_callReported && !cr.isEmpty() && cr == m_session.currentCR && outgoing.contains(item.state)) {
        m_callReported = true;
        // the PBX's events drive the window from here on
        m_windowForUnreportedCall = false;
    }
    noteCarriedReference(item);
    const QString text = QLatin1String(stateText(item.state));
    if (!cr.isEmpty() && cr == m_session.currentCR) {
        emit log_setCurrentState(text);
        m_session.currentState = text;
    } else if (!cr.isEmpty() && cr == m_session.holdedCR) {
        emit log_setHoldedState(text);
    }
}

void ChatterlyVoIP::offerEndForHeldCall()
{
    // the window of a held call alone keeps End while a SIP call carries it: its audio leg must
    // never outlive every way to end it
    if (!m_callWidget || !m_session.currentCR.isEmpty() || m_session.holdedCR.isEmpty()
        || !m_carried.isCarried(m_session.holdedCR))
        return;
    m_callWidget->setHangUpButtonText(tr("End"));
    m_callWidget->setHangUpButtonDisabled(false);
}

void ChatterlyVoIP::enterMakeCall(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    const bool differs = otherCallIsCurrent(cr);
    if (m_session.inHold) {
        if (cr != QLatin1String("1")) {
            m_session.currentCR = cr;
            m_session.lastCallState = MakeCall_ST;
        }
    } else {
        if (!cr.isEmpty()) {
            m_session.currentCR = cr;
            m_session.lastCallState = MakeCall_ST;
        } else {
            m_session.currentCR.clear();
            qWarning() << "!!!!!!!! ChatterlyVoIP::readCall - NewCall_ST without CallReference (<CT>) !!!!!!!!!!!";
        }
        if (differs)
            qDebug() << "Zmienilem CR w MakeCall_ST!!";
        m_session.lastWasNewCall = false;
    }
    if (cr != QLatin1String("1")) {
        m_session.disconnectAndCallPending = false;
        m_session.disconnectAndCallConferencePending = false;
        m_session.holdAndCallPending = false;
        qDebug().noquote() << QStringLiteral("ZEROWANIE ").repeated(16);
    }
    stopCloseTimer();
    m_callWidget->hideCurrentButton();
    if (!m_session.inHold)
        m_callWidget->clearLabels();
    m_callWidget->changeCallButtonState(CallWidget::Normal);
    setButtonsTexts(tr("Call"), tr("End"));
    m_callWidget->setButtonsEnable(callItem, true);
    // after the buttons: their state of a new call clears the caption
    m_callWidget->setCurrentCallStateText(m_session.inHold ? tr("Transfering:") : tr("Handset raised"));
    if (!item.calledComment.isEmpty())
        m_callWidget->changeCalledComment(item.calledComment);
    showCalledNumber(item.calledNumber);
    emit callStateChanged(callItem, heldFlag());
    showWindow();
}

void ChatterlyVoIP::enterNewCall(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    if (otherCallIsCurrent(cr))
        return;
    if (!cr.isEmpty()) {
        m_session.currentCR = cr;
        m_session.lastCallState = NewCall_ST;
    } else {
        m_session.currentCR.clear();
        qWarning() << "!!!!!!!! ChatterlyVoIP::readCall - NewCall_ST without CallReference (<CT>) !!!!!!!!!!!";
    }
    m_session.lastWasNewCall = true;
    if (m_session.isParked(cr)) {
        // a parked call rings back
        m_session.unpark(cr);
        m_session.currentCR = cr;
        takeOverHeldPane();
        m_session.retrievePending = false;
    }
    emit callStateChanged(callItem, heldFlag());
    stopCloseTimer();
    m_callWidget->changeCallButtonState(CallWidget::Normal);
    if (heldFlag())
        m_callWidget->setCurrentButtonToTransfer();
    else
        m_callWidget->setCurrentButtonToRedirect();
    //: the call window's button that takes the ringing call (a verb)
    setButtonsTexts(tr("Answer"), tr("Reject"));
    m_callWidget->setButtonsEnable(callItem, UserInfo::isVoipAvailable() || UserInfo::isYfxTerminal());
    m_callWidget->setCurrentCallStateText(tr("Calling:"));
    showCaller(item, true);
    if (!item.calledPrivComment.isEmpty())
        m_callWidget->changeRealCalledNumber(item.calledPrivComment);
    else if (!item.calledPrivNumber.isEmpty())
        m_callWidget->changeRealCalledNumber(item.calledPrivNumber);
    else if (!item.calledComment.isEmpty())
        m_callWidget->changeRealCalledNumber(item.calledComment);
    else if (!item.calledNumber.isEmpty())
        m_callWidget->changeRealCalledNumber(item.calledNumber);
    m_callWidget->changeSuspendedComment(item.suspendedComment, item.suspendedNumber);
    if ((!item.userId.isEmpty() && conferenceGroupCreated) || item.joining) {
        // a member call of the user's own chat conference, or a join: answered at once
        bool answered = false;
        onCallButtonPressedParam(true, answered);
        if (!item.joining)
            m_callWidget->setConferenceCall(true);
        if (answered)
            return;
    } else {
        m_callWidget->setConferenceCall(!item.userId.isEmpty());
    }
    emit newCallIncomming();
    m_callWidget->show(false);
}

void ChatterlyVoIP::enterNewCW(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    m_session.lastWasNewCall = false;
    if (otherCallIsCurrent(cr))
        return;
    stopCloseTimer();
    m_callWidget->setCurrentCallStateText(tr("Call waiting"));
    if (restricted(item)) {
        m_callWidget->changeCalledComment(tr("Restricted number"));
    } else {
        m_callWidget->changeCalledComment(item.callingComment);
        showCalledNumber(item.callingNumber);
    }
    m_callWidget->show(false);
}

void ChatterlyVoIP::enterRelease(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    takeOverCurrentCallId();
    if (!m_session.nonTargetCR.isEmpty() && cr == m_session.nonTargetCR) {
        m_session.disconnectNonTargetPending = 0;
        m_session.nonTargetCR.clear();
    }
    m_session.lastWasNewCall = false;
    const bool same = !m_session.currentCR.isEmpty() && m_session.currentCR == cr;
    // before anything dials anew: a SIP call left with no call of the PBX's on it ends now
    letGoOfReference(cr, QStringLiteral("the PBX released every call on it"));
    m_connectedSince.remove(cr);
    if (cr == m_session.asideCR)
        m_session.asideCR.clear();
    emit callAccepted();
    if (same) {
        emit callStateChanged(callItem, !m_session.holdedCR.isEmpty() || m_session.parkedWithSip());
        setButtonsTexts(tr("Call"), tr("End"));
        m_callWidget->setButtonsEnable(callItem, true);
        m_session.calledNumber.clear();
        m_session.currentCR.clear();
        m_session.redirectPending = false;
        // A hold asked for this call and not answered yet ends with it: a later hold of another
        // call must not dial the number meant for this one, nor a later dial wear a transfer.
        m_session.holdAndCallPending = false;
        m_session.holdAndCallNumber.clear();
        if (m_session.inHold && m_session.holdedCR.isEmpty() && !m_session.hasParked()) {
            m_session.inHold = false;
            emit log_setInHold(false);
        }
        if (m_session.disconnectAndCallPending) {
            directDisconnectAndCallRequested(DisconnectAndCallStage1, QString(), false);
        } else if (m_session.disconnectAndCallConferencePending) {
            const QString number = m_session.disconnectAndCallNumber;
            m_session.disconnectAndCallNumber.clear();
            m_session.disconnectAndCallConferencePending = false;
            routeCallToVoIPWithNumber(number, QString(), false, false);
        } else if (!m_session.holdedCR.isEmpty()) {
            m_callWidget->clearCurrent(false);
        }
        m_session.lastCallState = Release_ST;
    }
    if (!m_session.holdedCR.isEmpty() && cr == m_session.holdedCR) {
        m_callWidget->setHoldedReleased();
        m_callWidget->clearHolded(true);
        qDebug() << "ChatterlyVoIP::readCall" << 645 << "CZYSZCZE HOLDED CR";
        m_session.holdedCR.clear();
        m_session.inHold = false;
        emit log_setInHold(false);
        showButtonOfCallAlone();
        if (m_session.currentCR.isEmpty() || m_session.lastCallState == MakeCall_ST) {
            emit callStateChanged(callItem, false);
            m_callWidget->clearCurrent(true);
        }
    }
    if (m_session.isParked(cr)) {
        m_callWidget->setHoldedReleased();
        m_session.unpark(cr);
    }
    const bool noParkedSipCall = !m_session.parkedWithSip();
    if (m_session.currentCR.isEmpty() && m_session.holdedCR.isEmpty() && noParkedSipCall) {
        // an own call that carried none of the released calls (a dial that still rings) keeps
        // its window
        if (ownCallLives()) {
            showOwnCall("ChatterlyVoIP::enterRelease");
            return;
        }
        m_callWidget->setCallTimerOff();
        m_callWidget->setMuteButtonVisible(false);
        // no call is left to repeat in the corner: the window may wait before it closes (the
        // user's own hang-up started that wait and the release's state put the mini widget back),
        // the mini widget goes now
        m_callWidget->hideMiniCall();
        if (!m_closeCallWidgetTimer->isActive())
            atCloseCallWidgetTimerTimeout();
    }
}

void ChatterlyVoIP::enterPark(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    m_session.lastWasNewCall = false;
    if (!cr.isEmpty() && cr == m_session.holdedCR) {
        parkHeldCall(callItem);
        return;
    }
    // A call the softphone does not follow was parked: nothing of it is shown.
    if (otherCallIsCurrent(cr)) {
        qDebug().noquote() << "ChatterlyVoIP::enterPark" << "call" << cr << "parked beside the current call"
                           << m_session.currentCR << ": not followed, ignored";
        return;
    }
    // the SIP leg ends first; a parked call that had none keeps the call pane's state. A leg that
    // carries another call besides this one (the held call of a consultation) stays for that one.
    const QString why = QStringLiteral("the call was parked");
    QStringList others = m_call ? m_carried.referencesOf(m_call) : QStringList();
    others.removeAll(cr);
    bool hadSipCall = true;
    if (others.isEmpty())
        hadSipCall = endOwnCall(why);
    else
        letGoOfReference(cr, why, true);
    setInParkedState(cr, !hadSipCall);
    if (m_session.holdAndCallPending)
        directHoldAndCallRequested(HoldAndCallStage1, QString(), false);
    emit callStateChanged(callItem, m_session.hasParked());
    showHeldCall(cr);
    m_callWidget->clearCurrent(false);
}

void ChatterlyVoIP::parkHeldCall(const QSharedPointer<CallItem> &callItem)
{
    const QString &cr = callItem->cr;
    // The held call was parked (at the desk phone): it keeps its place in the held pane, now as a
    // parked call, and a call talking beside it goes on with its SIP leg and its pane. The parked
    // call leaves the SIP call that carried it; that call ends when it carried nothing else.
    const bool beside = !m_session.currentCR.isEmpty();
    m_session.holdedCR.clear();
    m_session.inHold = false;
    emit log_setInHold(false);
    const bool hadSipCall = m_carried.isCarried(cr);
    letGoOfReference(cr, QStringLiteral("the call was parked"), beside);
    m_session.park(cr, !hadSipCall);
    qDebug() << "IN PARK------------------" << cr << "(the held call) beside" << m_session.currentCR;
    emit callStateChanged(callItem, true);
}

void ChatterlyVoIP::enterConnect(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    m_session.lastWasNewCall = false;
    bool retrieved = false;
    bool same = true;
    const QString id = getIdExtNoFromNumber(m_session.calledNumber);
    if (!id.isEmpty())
        AppGlobals::removeStatusAlert(id);
    if (!m_session.retrievePending && cr != m_session.holdedCR) {
        if (!m_session.currentCR.isEmpty())
            same = cr == m_session.currentCR;
        else
            m_session.currentCR = cr;
    } else if (!m_session.holdedCR.isEmpty() && cr == m_session.holdedCR && !m_session.currentCR.isEmpty()
               && m_session.currentCR != cr) {
        // A swap whose Connect of the call taken back comes before the PBX's hold of the other
        // one: that one is the held call from now on, in the held pane.
        keepHeldPaneAside();
        m_session.holdedCR = m_session.currentCR;
        showHeldCall(m_session.holdedCR);
        m_callWidget->clearCurrent(false);
        m_session.currentCR = cr;
        m_session.retrievePending = false;
        retrieved = true;
    } else if (!m_session.holdedCR.isEmpty() && cr == m_session.holdedCR) {
        qDebug() << "ChatterlyVoIP::readCall" << "CZYSZCZE HOLDED CR";
        m_session.holdedCR.clear();
        m_session.currentCR = cr;
        m_session.lastCallState = Connect_ST;
        takeOverHeldPane();
        m_session.retrievePending = false;
        retrieved = true;
        m_session.inHold = false;
        emit log_setInHold(false);
    } else if (m_session.currentCR.isEmpty()) {
        // The call taken back in a swap, after the PBX held the other one: the held pane has
        // the other call by now, and the one connected is the current call again.
        m_session.currentCR = cr;
        m_session.retrievePending = false;
        retrieved = true;
    }
    emit callAccepted();
    if (same) {
        m_session.lastCallState = Connect_ST;
        if (!item.joined) {
            m_callWidget->clear3PY(true);
            if (m_session.disconnectNonTargetPending == 1) {
                m_session.disconnectNonTargetPending = 0;
                m_session.nonTargetCR.clear();
                m_callWidget->on_pushButton_current_released();
            }
        }
        stopCloseTimer();
        emit callStateChanged(callItem, heldFlag());
        m_callWidget->setCurrentCallStateText(tr("Conversation with:"));
        if (heldFlag())
            m_callWidget->setCurrentButtonToTransfer();
        else
            m_callWidget->setCurrentButtonToHold();
        m_session.redirectPending = false;
        setButtonsTexts(tr("Call"), tr("End"));
        m_callWidget->setButtonsEnable(callItem, true);
        showConnectedClock(cr, retrieved);
        showCaller(item, false);
        if (!cr.isEmpty() && cr == m_session.asideCR) {
            m_callWidget->showExtrasInCurrent(m_session.asidePane);
            m_session.asideCR.clear();
        }
    }
    if (!m_session.holdedCR.isEmpty() && cr == m_session.holdedCR) {
        m_callWidget->clearHolded(true);
        qDebug() << "ChatterlyVoIP::readCall" << "CZYSZCZE HOLDED CR";
        m_session.holdedCR.clear();
        m_session.inHold = false;
        emit log_setInHold(false);
    }
    if (m_session.isParked(cr)) {
        m_callWidget->clearHolded(true);
        m_session.unpark(cr);
    }
    if (item.joined)
        m_callWidget->set3PYcallView(m_session.currentCR, item.joinedComment, item.joinedNumber);
    m_callWidget->show(false);
}

void ChatterlyVoIP::showConnectedClock(const QString &cr, bool retrieved)
{
    // a call connected before (taken back from hold, also across a swap) shows its whole length
    const auto since = m_connectedSince.constFind(cr);
    if (since != m_connectedSince.constEnd()) {
        m_callWidget->setCallTimerSince(*since);
        return;
    }
    if (!retrieved)
        m_callWidget->setCallTimerOn();
    if (cr.isEmpty())
        return;
    // the calls of a session are few; a lost release leaves no more than these behind
    if (m_connectedSince.size() >= 16)
        m_connectedSince.clear();
    m_connectedSince.insert(cr, m_callWidget->callTimerStart());
}

void ChatterlyVoIP::enterAlerting(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    m_session.lastWasNewCall = false;
    if (otherCallIsCurrent(cr))
        return;
    m_session.lastCallState = Alerting_ST;
    showSettingUp(callItem, tr("Calling to:"), tr("End"));
    if (heldFlag())
        m_callWidget->setCurrentButtonToTransfer();
    m_callWidget->changeCalledComment(item.calledComment);
    showCalledNumber(item.calledNumber);
    copyNameNumberToClipboard(item.callingComment, item.callingNumber);
}

void ChatterlyVoIP::enterEcho(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    m_session.lastWasNewCall = false;
    showSettingUp(callItem, tr("Dialing"), tr("Hang up"));
    if (!item.calledComment.isEmpty())
        m_callWidget->changeCalledComment(item.calledComment);
    showCalledNumber(item.calledNumber);
}

void ChatterlyVoIP::enterProceeding(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    m_session.lastWasNewCall = false;
    if (otherCallIsCurrent(cr))
        return;
    m_session.lastCallState = Proceeding_ST;
    showSettingUp(callItem, tr("Proceeding call"), tr("End"));
    const bool askDirectory = item.calledComment.isEmpty() && AppGlobals::isLdapIncomingLookup();
    if (!item.calledComment.isEmpty() || askDirectory)
        m_callWidget->changeCalledComment(item.calledComment);
    showCalledNumber(item.calledNumber);
    if (askDirectory)
        emit findNameInLDAP(item.calledNumber);
}

void ChatterlyVoIP::enterDisconnect(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    m_session.lastWasNewCall = false;
    bool handled = false;
    takeOverCurrentCallId();
    m_session.holdAndCallNumber.clear();
    const bool same = !m_session.currentCR.isEmpty() && m_session.currentCR == cr;
    emit callAccepted();
    if (same) {
        m_session.lastCallState = Disconnect_ST;
        emit callStateChanged(callItem, heldFlag());
        m_callWidget->changeCallButtonState(CallWidget::Normal);
        m_callWidget->setButtonsEnable(callItem, true);
        m_session.calledNumber.clear();
        m_session.redirectPending = false;
        if (m_session.disconnectAndCallPending)
            directDisconnectAndCallRequested(DisconnectAndCallStage1, QString(), false);
        else if (heldFlag() && (PBXInfo::isTransferEnabled() || m_session.hasParked()))
            m_callWidget->hideTransferButton();
    }
    if (!m_session.holdedCR.isEmpty() && cr == m_session.holdedCR) {
        m_callWidget->clearHolded(true);
        showButtonOfCallAlone();
        handled = true;
        if (m_session.currentCR.isEmpty() || m_session.lastCallState == MakeCall_ST) {
            emit callStateChanged(callItem, false);
            m_callWidget->clearCurrent(true);
            handled = false;
        }
    }
    if (m_session.isParked(cr)) {
        m_callWidget->clearHolded(true);
        m_session.unpark(cr);
        showButtonOfCallAlone();
        handled = true;
        if (m_session.currentCR.isEmpty()) {
            emit callStateChanged(callItem, false);
            m_callWidget->clearCurrent(true);
            handled = false;
        }
    }
    const QString reason = item.releaseReasonText();
    if (!m_session.currentCR.isEmpty() && !heldFlag()) {
        m_callWidget->setCallTimerOff();
        m_callWidget->clearHolded(true);
        m_callWidget->setMuteButtonVisible(false);
        if (m_call && (!reason.isEmpty() || PBXInfo::pbxType().startsWith(QLatin1String("WQ"))))
            m_closeCallWidgetTimer->start(5000);
    }
    if (!handled) {
        m_callWidget->setCurrentCallStateText(reason.isEmpty() ? tr("Disconnected")
                                                                : tr("Disconnected - %1").arg(reason));
    }
}

void ChatterlyVoIP::enterHoldOn(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    const QString &cr = item.cr;
    m_session.lastWasNewCall = false;
    if (cr == m_session.holdedCR && !m_session.currentCR.isEmpty() && m_session.currentCR != cr) {
        // held already: the PBX connected the other call of a swap first, which stays current
        emit callStateChanged(callItem, heldFlag());
        return;
    }
    // the other call of a swap held before this one is connected again: this one takes the held pane
    if (!m_session.holdedCR.isEmpty() && m_session.holdedCR != cr)
        keepHeldPaneAside();
    setInHoldState(cr);
    if (m_session.holdAndCallPending)
        directHoldAndCallRequested(HoldAndCallStage1, QString(), false);
    emit callStateChanged(callItem, heldFlag());
    showHeldCall(cr);
    m_callWidget->clearCurrent(false);
    m_callWidget->setButtonsEnable(callItem, true);
}

// ---------------------------------------------------------------------------------------------
// Conference calls of chat groups

QString ChatterlyVoIP::findConferenceName(const QString &id)
{
    QSqlDatabase db = database();
    QString name = HistoryHousekeeping::findConferenceName(db, id);
    if (name.isEmpty()) {
        name = tr("Conference");
        qDebug() << "ChatterlyVoIP::findConferenceName" << "ERROR nie moge pobrac nazwy dla podanej konferencji id:"
                 << HistoryHousekeeping::bareConferenceId(id) << " Dam domyslna nazwe:" << name;
    }
    return name;
}

void ChatterlyVoIP::announceConferenceMember(const ConferenceMember &member)
{
    emit callStateChangedInConference(conferenceId, member.number, CallState(member.state));
}

void ChatterlyVoIP::groupConferenceChangeState(const QString &groupId, const QString &confId, const QString &state,
                                               const QString &dstId)
{
    if (state == QLatin1String("Create_ST") && conferenceState == QLatin1String("Free_ST")) {
        if (conferenceStartInPause) {
            emit setConferencePause(groupId, true);
            conferenceStartInPause = false;
        }
        conferenceId = confId;
        conferenceGroupId = groupId;
        conferenceName = findConferenceName(confId);
        if (dstId == UserInfo::userId()) {
            if (!AppGlobals::isConsoleMode()) {
                qDebug() << "Grupa utworzona, mozna dzwonic";
                emit callConference(groupId, conferenceName, 0);
            }
            conferenceGroupCreated = true;
            if (m_callWidget)
                m_callWidget->onConferenceGroupCreate();
        }
        emit conferenceCallStateChanged(conferenceId, true);
    } else if (state == QLatin1String("Pause_ST")) {
        emit setConferencePauseState(true);
        emit sendToConferenceLogs(QString(), QString(), 18, QString());
    } else if (state == QLatin1String("Create_ST") && conferenceState == QLatin1String("Pause_ST")) {
        emit setConferencePauseState(false);
        emit sendToConferenceLogs(QString(), QString(), 19, QString());
    } else if (state == QLatin1String("Free_ST")) {
        for (const ConferenceMember &member : qAsConst(members))
            emit callStateChangedInConference(conferenceId, member.number, CallState(13));
        emit conferenceCallStateChanged(conferenceId, false);
        members.clear();
        ownConferenceLegCR.clear();
        conferenceGroupId.clear();
        conferenceId.clear();
        conferenceName.clear();
        conferenceStartInPause = false;
        conferenceGroupCreated = false;
        if (m_callWidget)
            m_callWidget->onConferenceGroupFree();
    }
    conferenceState = state;
}

void ChatterlyVoIP::readCallInConference(const QSharedPointer<CallItem> &callItem)
{
    const CallItem &item = *callItem;
    if (item.userId != conferenceId) {
        qDebug().noquote() << "ChatterlyVoIP::readCallInConference" << "WARNING mam utworzone poł w konferencji "
                           << conferenceId << " a przychodzą Change EV z " << item.userId;
        return;
    }
    if (!item.cr.isEmpty() && !item.calledNumber.isEmpty() && item.calledNumber == UserInfo::catalogNumber()) {
        if (item.state == Release_ST || item.state == Disconnect_ST)
            ownConferenceLegCR.clear();
        else
            ownConferenceLegCR = item.cr;
    }
    const int channel = item.srcId.toInt();
    bool found = false;
    for (ConferenceMember &member : members) {
        if (member.channel != channel)
            continue;
        found = true;
        member.state = item.state;
        announceConferenceMember(member);
    }
    if (!found) {
        ConferenceMember member;
        member.channel = channel;
        member.number = item.calledNumber;
        member.state = item.state;
        members << member;
        announceConferenceMember(member);
    }
}

void ChatterlyVoIP::joinConference(const QString &confId)
{
    if (!conferenceId.isEmpty() && confId == conferenceId) {
        for (const ConferenceMember &member : qAsConst(members)) {
            if (member.number == UserInfo::catalogNumber()) {
                emit callConference(conferenceGroupId, conferenceName, member.channel);
                return;
            }
        }
    }
    QMessageBoxMultiLang::information(nullptr, tr("Error while call"), tr("Unable to join the conference."),
                                      QMessageBox::Ok, QMessageBox::Ok);
}

void ChatterlyVoIP::onPartsAddedToChatConference(const QString &confId, const QStringList &list)
{
    if (conferenceId.isEmpty() || confId != conferenceId)
        return;
    QStringList added;
    for (const QString &part : list) {
        if (part.isEmpty())
            continue;
        const bool known = std::any_of(members.cbegin(), members.cend(),
                                       [&](const ConferenceMember &m) { return m.number == part; });
        if (known) {
            qDebug() << "Skladnik juz na liscie:" << part;
        } else {
            qDebug() << "Dodaje nowy skladnik do listy:" << part;
            added << part;
        }
    }
    if (added.isEmpty())
        return;
    qDebug() << "Dodaje do grupy " << conferenceGroupId << "skladniki:" << added;
    emit conferenceGroupAddMember(conferenceGroupId, added, false, false, -1, -1, QStringLiteral("Normal"));
}

void ChatterlyVoIP::onCallPartClicked(const QString &part)
{
    for (const ConferenceMember &member : qAsConst(members)) {
        if (member.number == part) {
            emit callConference(conferenceGroupId, conferenceName, member.channel);
            return;
        }
    }
}

void ChatterlyVoIP::isConferenceCallActive(const QString &confId, bool *rv)
{
    if (rv)
        *rv = !conferenceId.isEmpty() && confId == conferenceId;
}

void ChatterlyVoIP::onConferencePause(bool pause) { emit setConferencePause(conferenceGroupId, pause); }

void ChatterlyVoIP::onConferenceDenoise(bool denoise) { emit setConferenceDenoise(conferenceGroupId, denoise); }

void ChatterlyVoIP::onConferenceDropSilence(bool dropSilence, int talkingTh, int silenceTh)
{
    emit setConferenceDropSilence(conferenceGroupId, dropSilence, talkingTh, silenceTh);
}

void ChatterlyVoIP::onDisconnectAndCallConference(const QString &number)
{
    if (!m_session.currentCR.isEmpty())
        directDisconnectAndCallConferneceRequested(DisconnectAndCallStage0, number);
    else
        routeCallToVoIPWithNumber(number, QString(), false, false);
}
