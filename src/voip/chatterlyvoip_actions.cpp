// The softphone manager's call actions: the call window's and the headset's buttons, the window's
// modes and close timer, the headset's lights, the PBX's display and call-back events, the loss
// of the PBX link and the end of the program. Every request to the PBX leaves as a signal.

#include "appglobals.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "clipboardhelpers.h"
#include "dbconnection.h"
#include "hidlistener.h"
#include "mycall.h"
#include "pbxinfo.h"
#include "userinfo.h"
#include "voipcontactstore.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace {

QSharedPointer<CallItem> blankRecord(int state)
{
    auto item = QSharedPointer<CallItem>::create();
    item->state = state;
    return item;
}

bool voipOrSystemPhone() { return UserInfo::isVoipAvailable() || UserInfo::isYfxTerminal(); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Hanging up, hold, transfer, retrieve, redirect, park, digits

void ChatterlyVoIP::onHangUpButtonPressed() { hangUp(); }

void ChatterlyVoIP::hangUp()
{
    if (!heldFlag()) {
        if (!m_session.currentCR.isEmpty()) {
            const bool ringing = m_session.currentState == QLatin1String("NewCall_ST");
            emit endCall(m_session.currentCR, ringing ? QStringLiteral("reject_call") : QStringLiteral("normal"));
            if (UserInfo::isYfxTerminal() && !m_call)
                emit speakerOffRequested();
            closeCallWidget();
            // The PBX releases the call it was asked to end; a PBX that no longer knows it
            // (restarted since) or refuses the request never does: the reference goes after the
            // same wait as after an end on the SIP side, and a dial meanwhile does not wait.
            m_sipEndedCR = m_session.currentCR;
        } else {
            m_sipEndedCR.clear();
            // the user's own leg of a running conference: ended through the PBX, which carries it
            // also when it is a line of the PBX and not the softphone's call
            if (!ownConferenceLegCR.isEmpty())
                emit endCall(ownConferenceLegCR, QStringLiteral("normal"));
            if (m_callWidget)
                m_callWidget->close();
            // a call the PBX never reported had the window in call mode: it dials again
            if (m_session.callWidgetMode == 1)
                changeCallWidgetMode(0);
        }
        qDebug() << "ChatterlyVoIP::onHangUpButtonPressed";
        endOwnCall(QStringLiteral("the user ended the call"));
        if (m_sipEndedCR.isEmpty())
            m_sipEndTimer.stop();
        else
            m_sipEndTimer.start();
        if (m_callWidget) {
            m_callWidget->clearLabels();
            m_callWidget->clearNumbersCombo();
        }
        lastDialedNumber.clear();
        if (m_callWidget)
            m_callWidget->setButtonsEnable(blankRecord(CallWidget::NoCallState), voipOrSystemPhone());
        AppGlobals::setVoipCallActive(false);
        return;
    }
    if (!m_session.currentCR.isEmpty()) {
        // beside a held and a parked call End acts as beside the one the held pane shows
        const QString shown = heldCallInPane();
        if (!m_session.holdedCR.isEmpty() && shown == m_session.holdedCR) {
            // the two other parties stay connected: the PBX joins them on a "new_call" release
            if (PBXInfo::isTransferEnabled()) {
                emit endCall(m_session.currentCR, QStringLiteral("new_call"));
            } else {
                m_transferCRs = QStringList{m_session.currentCR, m_session.holdedCR};
                emit transferCallRequested(m_session.currentCR, m_session.holdedCR);
            }
        }
        if (m_session.isParked(shown)) {
            emit endCall(m_session.currentCR, QStringLiteral("normal"));
            endOwnCall(QStringLiteral("the user ended the call beside a parked one"));
        }
        return;
    }
    // a held call alone: End ends it; the PBX's release ends its SIP call
    if (!m_session.holdedCR.isEmpty() && m_carried.isCarried(m_session.holdedCR)) {
        qDebug() << "ChatterlyVoIP::onHangUpButtonPressed" << "ends the held call" << m_session.holdedCR;
        emit endCall(m_session.holdedCR, QStringLiteral("normal"));
        return;
    }
    if (m_callWidget) {
        m_callWidget->setButtonsEnable(blankRecord(Release_ST), voipOrSystemPhone());
        m_callWidget->hideComboChooseNo();
        m_callWidget->clearCurrent(false);
    }
}

void ChatterlyVoIP::onHoldCall()
{
    qDebug() << "ChatterlyVoIP::onHoldCall" << "HOLD CALL";
    emit holdCallRequested(m_session.currentCR);
    m_session.inHold = true;
    emit log_setInHold(true);
}

void ChatterlyVoIP::onTransferCall()
{
    qDebug() << "TRANSFER: " << "currentCR:" << m_session.currentCR << "holdedCR:" << m_session.holdedCR
             << "parkedCRs:" << m_session.parkedCRs;
    if (heldFlag()) {
        qDebug() << "TRANSFER: TRANSFER";
        // the call the held pane shows, beside which the button stands
        const QString other = heldCallInPane();
        m_transferCRs = QStringList{m_session.currentCR, other};
        emit transferCallRequested(m_session.currentCR, other);
        return;
    }
    // the first press holds the call; the target is dialled next and the second press transfers
    qDebug() << "TRANSFER: HOLD";
    emit holdCallRequested(m_session.currentCR);
    m_session.inHold = true;
    emit log_setInHold(true);
}

void ChatterlyVoIP::onCancelHoldCall()
{
    emit cancelHoldPrepareState();
    if (m_callWidget) {
        m_callWidget->showNormal();
        m_callWidget->setHoldStartFlag(false);
    }
    m_session.redirectPending = false;
}

void ChatterlyVoIP::onRedirectCall()
{
    m_session.redirectPending = true;
    emit showMainWindow();
    emit showTransferInfoInMainWindow();
}

QString ChatterlyVoIP::heldCallInPane() const
{
    const CallSession &s = m_session;
    if (!s.paneCR.isEmpty() && (s.paneCR == s.holdedCR || s.isParked(s.paneCR)))
        return s.paneCR;
    return s.holdedCR.isEmpty() ? s.lastParked() : s.holdedCR;
}

void ChatterlyVoIP::onRetrieveCall(bool join)
{
    // the held pane's button takes back the call the pane shows, not also the one behind it
    const QString shown = heldCallInPane();
    if (!m_session.holdedCR.isEmpty() && shown == m_session.holdedCR) {
        emit retrieveCallRequested(m_session.holdedCR, join);
        m_session.retrievePending = true;
    }
    if (m_session.isParked(shown)) {
        if (!m_session.currentCR.isEmpty() && m_session.currentCR != shown)
            emit endCall(m_session.currentCR, QStringLiteral("normal"));
        emit retrieveCallRequested(shown, false);
        m_session.retrievePending = true;
    }
}

void ChatterlyVoIP::onParkButtonPressed()
{
    const QString parking = AppGlobals::parkingNumber();
    if (parking.isEmpty()) {
        qWarning() << "ChatterlyVoIP::onParkButtonPressed"
                   << "ERROR Parkingingi aktywne, usywtkownik chcial zaparkowac a ja nie mam numeru parkingu!!";
        return;
    }
    emit parkCall(m_session.currentCR, parking);
}

void ChatterlyVoIP::onSendDTMF(const QString &digit)
{
    qDebug() << "Wysylam cyfre:" << digit << " do CurrentCR:" << m_session.currentCR;
    // over the CTI link: the PBX plays the digit into the call
    emit sendDigit(digit, m_session.currentCR);
}

void ChatterlyVoIP::onDirectDisonnectNonTargetAndTransferRequest(const QString &cr)
{
    m_session.nonTargetCR = cr;
    m_session.disconnectNonTargetPending = 1;
    emit sendFacility3PY(cr, QStringLiteral("DiscNonTarget"));
}

// ---------------------------------------------------------------------------------------------
// Microphone, music on hold, the message button

void ChatterlyVoIP::showMuteState()
{
    if (m_callWidget)
        m_callWidget->changeMuteButtonIcon(m_call->isMuted());
    m_hidListener->setMute(m_call->isMuted());
}

void ChatterlyVoIP::onMuteButtonPressed()
{
    if (!m_call)
        return;
    m_call->changeMute();
    showMuteState();
}

void ChatterlyVoIP::onMuteToggledFromHID(bool mute)
{
    if (!m_call)
        return;
    m_call->setMute(mute, false);
    showMuteState();
}

void ChatterlyVoIP::playSoundToRecipient()
{
    if (!m_call)
        return;
    const bool on = m_call->changeMoh();
    if (m_callWidget)
        m_callWidget->changeMohButtonIcon(on);
}

void ChatterlyVoIP::onSendMessageButtonPressed()
{
    qDebug() << "ChatterlyVoIP::onSendMessageButtonPressed";
    if (!m_callWidget)
        return;
    const QString number = m_session.callWidgetMode == 0 ? m_callWidget->getSelectedNumber() : m_session.calledNumber;
    const QVariant id = getContactIdFromNumber(number);
    if (id.isNull())
        emit buttonMessageUnknownClicked(QVariant(number));
    else
        emit buttonMessageContactClicked(id);
}

// ---------------------------------------------------------------------------------------------
// The call window

void ChatterlyVoIP::closeCallWidget()
{
    m_closeCallWidgetTimer->stop();
    m_closeCallWidgetTimer->start(DebounceMs);
}

void ChatterlyVoIP::atCloseCallWidgetTimerTimeout()
{
    m_closeCallWidgetTimer->stop();
    if (!m_callWidget)
        return;
    m_callWidget->clearLabels();
    m_callWidget->close();
    changeCallWidgetMode(0);
}

void ChatterlyVoIP::hideWidget()
{
    if (m_callWidget)
        m_callWidget->hide();
}

void ChatterlyVoIP::onShowWidget()
{
    if (m_callWidget && m_session.callWidgetMode == 1)
        m_callWidget->show(false);
}

void ChatterlyVoIP::onShowCallWidgetButtonReleased()
{
    if (m_callWidget)
        m_callWidget->bringToFront();
}

void ChatterlyVoIP::onHotkeysCallActivated()
{
    if (m_callWidget)
        m_callWidget->onHotkeyCallActivated();
}

void ChatterlyVoIP::onDataCommitedFromReader()
{
    if (m_callWidget && m_callWidget->isVisible())
        m_callWidget->showInfo();
}

void ChatterlyVoIP::setButtonsTexts(const QString &callBtnTxt, const QString &hangUpBtnTxt)
{
    if (!m_callWidget)
        return;
    m_callWidget->setCallButtonText(callBtnTxt);
    m_callWidget->setHangUpButtonText(hangUpBtnTxt);
}

void ChatterlyVoIP::setInHoldState(const QString &cr)
{
    m_session.inHold = true;
    emit log_setInHold(true);
    m_session.holdedCR = cr;
    m_session.currentCR.clear();
    qDebug() << "IN HOLD------------------" << cr;
    emit showMainWindow();
}

void ChatterlyVoIP::setInParkedState(const QString &cr, bool noVoip)
{
    m_session.park(cr, noVoip);
    m_session.currentCR.clear();
    qDebug() << "IN PARK------------------" << cr;
    emit showMainWindow();
}

void ChatterlyVoIP::copyNameNumberToClipboard(const QString &name, const QString &number)
{
    if (!AppGlobals::isCopyNameNumberToClipboard())
        return;
    if (!name.isEmpty())
        copyTextToClipboard(name);
    else if (!number.isEmpty())
        copyTextToClipboard(number);
}

// ---------------------------------------------------------------------------------------------
// The PBX's events besides the call states

void ChatterlyVoIP::onRecvCallCallBack_EV(const QString &cr, const QString &number)
{
    if (m_callWidget)
        m_callWidget->setCallAsCcCall(cr, number);
}

void ChatterlyVoIP::onRecvUserTag_EV(const QString &cr, const QString &data)
{
    if (!m_callWidget)
        return;
    if (!cr.isEmpty() && cr == m_session.currentCR) {
        m_callWidget->setUserTag(true, data);
    } else if (WaitingPane *waiting = m_session.behindPane(cr)) {
        // a held call behind the pane that shows a parked one: its text waits with it
        waiting->view.extras.userTagHtml = CallWidget::displayTextToHtml(data);
    } else if (!cr.isEmpty() && cr == m_session.holdedCR) {
        m_callWidget->setUserTag(false, data);
    } else if (!cr.isEmpty() && cr == m_session.asideCR) {
        // a call between the two halves of a swap: its pane shows the text once it is connected
        m_session.asidePane.userTagHtml = CallWidget::displayTextToHtml(data);
    } else {
        qDebug().noquote() << "ChatterlyVoIP::onRecvUserTag_EV" << "Dostalem CTIDisplay_EV dla CR=" << cr
                           << " a nie znam takiego! (currentCR=" << m_session.currentCR
                           << " holdedCR=" << m_session.holdedCR
                           << ") data:" << data;
    }
}

void ChatterlyVoIP::onHold_REQerror(int isError)
{
    if (m_callWidget)
        m_callWidget->holdError(isError);
    if (isError && m_session.holdAndCallPending) {
        m_session.holdAndCallPending = false;
        m_session.holdAndCallNumber.clear();
    }
}

void ChatterlyVoIP::onTransferCallConfirmed(int isError)
{
    const QStringList calls = std::exchange(m_transferCRs, QStringList());
    const bool callShown = std::any_of(calls.cbegin(), calls.cend(), [this](const QString &cr) {
        return !cr.isEmpty()
               && (cr == m_session.currentCR || cr == m_session.holdedCR || m_session.isParked(cr));
    });
    // The PBX may release the two calls before it answers: the window has closed with them, and
    // it shows a later call by now. The outcome would stand over that call until the window
    // closes again (its caption, clock and buttons no longer following its events).
    if (!isError && !callShown) {
        qInfo().noquote() << "ChatterlyVoIP::onTransferCallConfirmed" << "the calls" << calls.join(QLatin1String(", "))
                          << "ended before the PBX's answer: the window keeps showing what came since";
        return;
    }
    if (!isError)
        m_outcomeCRs = calls;
    if (m_callWidget)
        m_callWidget->transferComplete(isError);
}

void ChatterlyVoIP::disconnectedWithPBX()
{
    // An own SIP call that still runs keeps its reference and its window with End: the
    // conversation goes on through a blip of the link, and the PBX reports its end after the
    // next login.
    const bool keepCall = ownCallLives();
    const QString lost = QStringLiteral("the link to the PBX was lost with its calls");
    letGoOfReference(m_session.holdedCR, lost, true);
    if (!keepCall) {
        letGoOfReference(m_session.currentCR, lost, true);
        m_session.currentCR.clear();
    }
    qDebug() << "ChatterlyVoIP::disconnectedWithPBX" << 2605 << "CZYSZCZE HOLDED CR";
    m_session.holdedCR.clear();
    m_session.inHold = false;
    m_session.disconnectAndCallPending = false;
    m_session.disconnectAndCallConferencePending = false;
    m_session.holdAndCallPending = false;
    m_session.retrievePending = false;
    m_session.redirectPending = false;
    if (m_callWidget)
        m_callWidget->clearHolded(true);
    if (keepCall) {
        keepWindowForOwnCall("ChatterlyVoIP::disconnectedWithPBX");
        return;
    }
    if (m_callWidget)
        m_callWidget->clearLabels();
    m_closeCallWidgetTimer->start();
    reportCallsToLog();
}

void ChatterlyVoIP::clearCallsOnExit()
{
    if (endOwnCall(QStringLiteral("the program ends")))
        qDebug() << "ChatterlyVoIP::clearCallsOnExit" << "Zakonczylem polaczenie VoIP na zamkniecie aplikacji.";
    if (!m_session.holdedCR.isEmpty()) {
        qDebug() << "Clear holded call cr=" << m_session.holdedCR << " on app exit";
        emit endCall(m_session.holdedCR, QStringLiteral("normal"));
    }
}

// ---------------------------------------------------------------------------------------------
// The headset

void ChatterlyVoIP::answerOrDial() { onCallButtonPressed(); }

void ChatterlyVoIP::onAnswerCallFromHID() { answerOrDial(); }

void ChatterlyVoIP::onMakeCallFromHID() { answerOrDial(); }

void ChatterlyVoIP::onRejectCallFromHID() { hangUp(); }

void ChatterlyVoIP::onEndCallFromHID() { hangUp(); }

void ChatterlyVoIP::onCallStateChangedForHID(QSharedPointer<CallItem> callItem, bool isHolded)
{
    Q_UNUSED(isHolded)
    if (!callItem)
        return;
    const int state = callItem->state;
    m_session.lastCallState = state;
    if (state > HoldOn_ST || state < 0) {
        qWarning() << "ChatterlyVoIP::onCallStateChangedForHID" << "UNKNOWN CALL STATE !!!!!!!!";
        return;
    }
    switch (state) {
    case NewCall_ST:
        m_hidListener->setRing(true);
        break;
    case NewCW_ST:
    case Park_ST:
    case Echo_ST:
    case HoldOn_ST:
        break;
    case Release_ST:
        if (!m_session.holdedCR.isEmpty()) {
            m_hidListener->setOffHook(true);
        } else {
            m_hidListener->setOffHookAndRing(false, false);
            m_hidListener->setMute(false);
        }
        break;
    default:
        m_hidListener->setOffHookAndRing(true, false);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Look-ups in the user's database

QString ChatterlyVoIP::checkIsDoorFromNumber(const QString &number)
{
    QSqlDatabase db = database();
    return VoipContactStore::doorIdExtNo(db, number);
}

QVariant ChatterlyVoIP::getContactIdFromNumber(const QString &number)
{
    if (number.isEmpty())
        return QVariant();
    QSqlDatabase db = database();
    return VoipContactStore::contactIdOfNumber(db, number);
}

QString ChatterlyVoIP::getIdExtNoFromNumber(const QString &number)
{
    const QVariant contactId = getContactIdFromNumber(number);
    if (contactId.isNull())
        return QString();
    QSqlDatabase db = database();
    return VoipContactStore::idExtNoOfContact(db, contactId);
}

void ChatterlyVoIP::followBookNames()
{
    if (!m_callWidget || windowContactId.isEmpty())
        return;
    // a number, a call or another contact in the window since: its name is not the book's to change
    if (m_callWidget->getCalledComment() != windowContactName) {
        windowContactId.clear();
        return;
    }
    QSqlDatabase db = database();
    QVector<VoipContactStore::ContactPhoneRow> rows;
    if (!VoipContactStore::readContactPhones(db, windowContactId, &rows) || rows.isEmpty())
        return;
    const QString name = rows.first().name;
    if (name.isEmpty() || name == windowContactName)
        return;
    windowContactName = name;
    m_callWidget->changeCalledComment(name);
}
