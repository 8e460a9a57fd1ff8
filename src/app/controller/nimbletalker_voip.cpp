// Wiring of the softphone.

#include "nimbletalker.h"

#include "chatterlysql.h"
#include "chatterlyvoip.h"
#include "chatterlywindow.h"
#include "mainwindow.h"
#include "userwidget.h"
#include "mainwindowhelmsboard.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "windowplacement.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QToolTip>

void Nimbletalker::wireVoip()
{
    const auto q = Qt::QueuedConnection;
    const auto direct = Qt::DirectConnection;
    // the account after every login; the sound devices from the preferences, set before the
    // emit returns (a call starts right after it)
    connect(pbxReader, &PBXReader::loggedIn, voip, &ChatterlyVoIP::connectionInfo_changeToLoggedIn, q);
    connect(voip, &ChatterlyVoIP::setupAudioIONeeded, preferences, &PreferencesWidget::setupVoIPIO, direct);
    connect(preferences, &PreferencesWidget::soundInputVoIPChanged, voip, &ChatterlyVoIP::setUserVoipInput, direct);
    connect(preferences, &PreferencesWidget::soundOutputVoIPChanged, voip, &ChatterlyVoIP::setUserVoipOutput, direct);
    connect(preferences, &PreferencesWidget::ringOutputChanged, voip, &ChatterlyVoIP::onAudioRingOutputConfigured);
    connect(preferences, &PreferencesWidget::voipEnabledIfAvailable, pbxConnect, &PBXConnect::sendVoipEnableREQ, q);
    connect(preferences, &PreferencesWidget::voipEnabledIfAvailable, voip, &ChatterlyVoIP::onVoipEnabled, direct);
    // the headset's call button reaches the softphone through its own headset listener
    connect(voip, &ChatterlyVoIP::cleared, this, &Nimbletalker::clearOldDBReaction, q);
    connect(voip, &ChatterlyVoIP::restarted, this, &Nimbletalker::componentRestarted, q);

    // dialling through the PBX, the two-step dials and the join of a busy colleague's call
    connect(voip, &ChatterlyVoIP::callInternalRequested, pbxConnect, &PBXConnect::callNumberInternal, q);
    connect(voip, &ChatterlyVoIP::callNationalRequested, pbxConnect, &PBXConnect::callNumberNational, q);
    connect(voip, &ChatterlyVoIP::callInternationalRequested, pbxConnect, &PBXConnect::callNumberInternational, q);
    connect(voip, &ChatterlyVoIP::holdCallRequested, pbxConnect, &PBXConnect::holdCallWithCR, q);
    connect(voip, &ChatterlyVoIP::endCall, pbxConnect, &PBXConnect::endCallWithCR, q);
    connect(voip, &ChatterlyVoIP::redirectCallRequested, pbxConnect, &PBXConnect::redirectCallWithCR, q);
    connect(voip, &ChatterlyVoIP::speakerOnRequested, pbxConnect, &PBXConnect::turnSpeakerOn, q);
    connect(voip, &ChatterlyVoIP::getCallsListOfNumber, pbxConnect, &PBXConnect::onGetCallsListOfNumber);
    connect(voip, &ChatterlyVoIP::join3PY, pbxConnect, &PBXConnect::onJoin3PY);
    connect(voip, &ChatterlyVoIP::sendFacility3PY, pbxConnect, &PBXConnect::onSendFacility3PY);
    connect(pbxReader, &PBXReader::onCallsListFor3PY, voip, &ChatterlyVoIP::onCallsListFor3PY, q);
    connect(pbxReader, &PBXReader::disconnectVoIP, voip, &ChatterlyVoIP::disconnectVoIPcall);

    // the PBX's call events of the user's extension, its display and call-back events, the group
    // calls; the link's loss; the answers to hold and transfer requests
    connect(pbxReader, &PBXReader::callHasBeenReadFromHandler, voip, &ChatterlyVoIP::readCall, q);
    connect(pbxReader, &PBXReader::callHasBeenRefreshed, voip, &ChatterlyVoIP::callStateChanged, q);
    connect(pbxReader, &PBXReader::onRecvCallCallBack_EV, voip, &ChatterlyVoIP::onRecvCallCallBack_EV, q);
    connect(pbxReader, &PBXReader::onRecvUserTag_EV, voip, &ChatterlyVoIP::onRecvUserTag_EV, q);
    connect(pbxReader, &PBXReader::groupConferenceChangeState, voip, &ChatterlyVoIP::groupConferenceChangeState, q);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, voip, &ChatterlyVoIP::disconnectedWithPBX, q);
    connect(this, &Nimbletalker::transferCallConfirmed, voip, &ChatterlyVoIP::onTransferCallConfirmed);
    connect(this, &Nimbletalker::Hold_REQerror, voip, &ChatterlyVoIP::onHold_REQerror);
    connect(sql, &ChatterlySql::dataCommitedFromReader, voip, &ChatterlyVoIP::onDataCommitedFromReader, q);
    // names: the book's committed changes reach the call window opened for a contact
    connect(sql, &ChatterlySql::updateModel, voip, &ChatterlyVoIP::followBookNames, q);
    connect(sql, &ChatterlySql::partsAddedToChatConference, voip, &ChatterlyVoIP::onPartsAddedToChatConference, q);

    // the call actions' requests to the PBX
    connect(voip, &ChatterlyVoIP::parkCall, pbxConnect, &PBXConnect::parkCallIntoWithCR, q);
    connect(voip, &ChatterlyVoIP::sendDigit, pbxConnect, &PBXConnect::sendDigitWithCR, q);
    connect(voip, &ChatterlyVoIP::speakerOffRequested, pbxConnect, &PBXConnect::turnSpeakerOff, q);
    connect(voip, &ChatterlyVoIP::onSetCallAsCallBack, pbxConnect, &PBXConnect::onSetCallAsCallBack, q);
    connect(voip, &ChatterlyVoIP::retrieveCallRequested, pbxConnect, &PBXConnect::retrieveCallWithCR, q);
    connect(voip, &ChatterlyVoIP::transferCallRequested, pbxConnect, &PBXConnect::transferCall, q);
    connect(voip, &ChatterlyVoIP::callConference, pbxConnect, &PBXConnect::callConference, q);
    connect(voip, &ChatterlyVoIP::setConferencePause, pbxConnect, &PBXConnect::setConferencePause, q);
    connect(voip, &ChatterlyVoIP::setConferenceDenoise, pbxConnect, &PBXConnect::setConferenceDenoise, q);
    connect(voip, &ChatterlyVoIP::setConferenceDropSilence, pbxConnect, &PBXConnect::setConferenceDropSilence, q);
    connect(voip, &ChatterlyVoIP::conferenceGroupAddMember, pbxConnect, &PBXConnect::conferenceGroupAddMember, q);

    // the ringtone starts and stops with the call (the preferences window relays to its player)
    connect(voip, &ChatterlyVoIP::newCallIncomming, preferences, &PreferencesWidget::newCallIncomming);
    connect(voip, &ChatterlyVoIP::callAccepted, preferences, &PreferencesWidget::callAccepted);
    connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, voip,
            &ChatterlyVoIP::resetWindowPosReq);
    // music on hold of the current call switches over (the call window's button does the same)
    connect(preferences, &PreferencesWidget::playWav, voip, &ChatterlyVoIP::playSoundToRecipient);

    // the main window: dialling and the call window from its lists, its user panel's call
    // display, conversations and contacts opened from the call window, the exit
    connect(mainWindow, &MainWindow::callNationalRequested, voip, &ChatterlyVoIP::routeCallToVoIPWithNumberExternal);
    connect(mainWindow, &MainWindow::callInternationalRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberExternalInternational);
    connect(mainWindow, &MainWindow::callInternalRequested, voip, &ChatterlyVoIP::routeCallToVoIPWithNumberInternalCtId);
    connect(mainWindow, &MainWindow::callInternalRequestedExtNo, voip, &ChatterlyVoIP::routeCallToVoIPWithNumberInternal);
    connect(mainWindow, &MainWindow::showCallWidget, voip, &ChatterlyVoIP::onShowWidget);
    // the program goes to the tray: the call window goes with it
    connect(mainWindow, &MainWindow::hideCallWidget, voip, &ChatterlyVoIP::hideWidget);
    connect(mainWindow, &MainWindow::showCallWidgetCtId, voip,
            qOverload<const QString &, bool>(&ChatterlyVoIP::onShowWidgetCtId));
    connect(mainWindow, &MainWindow::showCallWidgetForUnknown, voip, &ChatterlyVoIP::onShowWidgetForUnknown);
    connect(mainWindow, &MainWindow::showCallWidgetForUnknownInternational, voip,
            &ChatterlyVoIP::onShowWidgetForUnknownInternational);
    connect(mainWindow, &MainWindow::clearCallsOnExit, voip, &ChatterlyVoIP::clearCallsOnExit, direct);
    connect(voip, &ChatterlyVoIP::callStateChanged, mainWindow, &MainWindow::callStateChanged);
    connect(voip, &ChatterlyVoIP::showTransferInfoInMainWindow, mainWindow, &MainWindow::onShowTransferInfoInMainWindow);
    connect(voip, &ChatterlyVoIP::cancelHoldPrepareState, mainWindow, &MainWindow::cancelHoldPrepareState);
    connect(mainWindow, &MainWindow::onShowCallWidgetButtonReleased, voip,
            &ChatterlyVoIP::onShowCallWidgetButtonReleased, q);
    connect(mainWindow, &MainWindow::cancelHold, voip, &ChatterlyVoIP::onCancelHoldCall);
    connect(mainWindow, &MainWindow::endCall, pbxConnect, &PBXConnect::endCallWithCR, q);
    connect(voip, &ChatterlyVoIP::showMainWindow, mainWindow, &MainWindow::onShowWindow);
    connect(voip, &ChatterlyVoIP::buttonMessageContactClicked, mainWindow, &MainWindow::onButtonMessageContactClicked);
    connect(voip, &ChatterlyVoIP::buttonMessageUnknownClicked, mainWindow,
            &MainWindow::onButtonMessageContactClickedForUnknown);
    connect(voip, &ChatterlyVoIP::onEditContactRequest, mainWindow,
            qOverload<QString, bool>(&MainWindow::onEditContactActionChosenWithCtId), q);
    connect(voip, &ChatterlyVoIP::doDefaultStuffWithTheDoor, mainWindow, &MainWindow::doDefaultStuffWithTheDoor);
    // a dial the softphone refuses (a call rings, the PBX allows no second call) says why where
    // the user dialled; the console says it in its own way
    if (!consoleWindow)
        connect(voip, &ChatterlyVoIP::callNotPlaced, this, &Nimbletalker::showCallNotPlaced);

    // the conversations: calls, the group calls and their question answered inside the emit
    connect(chatterlyWindow, &ChatterlyWindow::callInternalRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberInternal);
    connect(chatterlyWindow, &ChatterlyWindow::callNationalRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberExternal);
    connect(chatterlyWindow, &ChatterlyWindow::callNationalVoIPRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberExternal, q);
    connect(chatterlyWindow, &ChatterlyWindow::callInternationalRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberExternalInternational);
    connect(chatterlyWindow, &ChatterlyWindow::joinConference, voip, &ChatterlyVoIP::joinConference);
    connect(chatterlyWindow, &ChatterlyWindow::isConferenceCallActive, voip, &ChatterlyVoIP::isConferenceCallActive,
            direct);
    connect(chatterlyWindow, &ChatterlyWindow::callPartClicked, voip, &ChatterlyVoIP::onCallPartClicked);
    connect(voip, &ChatterlyVoIP::conferenceCallStateChanged, chatterlyWindow,
            &ChatterlyWindow::onConferenceCallStateChanged);
    connect(voip, &ChatterlyVoIP::callStateChangedInConference, chatterlyWindow,
            &ChatterlyWindow::onCallStateChangedInConference, Qt::DirectConnection);
}

void Nimbletalker::showCallNotPlaced(const QString &number, const QString &reason)
{
    qDebug() << "Nimbletalker::showCallNotPlaced" << number << reason;
    // The window the dial came from is the active one (the main window's lists and dial line, a
    // conversation, the call window): the words appear at the pointer that clicked there, or under
    // the field the keys dialled from.
    // A number dialled from the main window's dial line: the words stay under the line until it
    // changes (a tool tip goes with the release of the key or button that dialled), and the
    // number stays in it.
    if (mainWindow && mainWindow->userPanel() && mainWindow->userPanel()->showCallNotPlaced(number, reason))
        return;
    QWidget *window = QApplication::activeWindow();
    if (!window)
        window = mainWindow;
    if (!window)
        return;
    QPoint at = QCursor::pos();
    if (!WindowPlacement::frameRect(window).contains(at)) {
        QWidget *focus = QApplication::focusWidget();
        at = focus && focus->window() == window ? focus->mapToGlobal(QPoint(0, focus->height()))
                                                : window->mapToGlobal(window->rect().center());
    }
    QToolTip::showText(at, reason, window);
}
