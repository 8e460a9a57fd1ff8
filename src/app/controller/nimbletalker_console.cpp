// Wiring of the console window.

#include "nimbletalker.h"

#include "chatterlysql.h"
#include "chatterlyvoip.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "pbxconnect.h"
#include "pbxreader.h"

// ---- the console window ----

void Nimbletalker::wireConsole()
{
    using C = MainWindowHelmsboard;
    C *w = consoleWindow;
    const auto q = Qt::QueuedConnection;
    // requests to the link (its thread: queued)
    connect(w, &C::getWebToken, pbxConnect, &PBXConnect::onGetWebToken, q);
    connect(w, &C::registerQueueCalls, pbxConnect, &PBXConnect::registerQueueCalls, q);
    connect(w, &C::callMeImmediately, pbxConnect, &PBXConnect::callMeImmediately, q);
    connect(w, &C::changeAgentStateInCcQueue, pbxConnect, &PBXConnect::onChangeAgentStateInCcQueue, q);
    connect(w, &C::changeAgentPauseInCcQueue, pbxConnect, &PBXConnect::onChangeAgentPauseInCcQueue, q);
    connect(w, &C::getStaticConferencesList, pbxConnect, &PBXConnect::getStaticConferencesList, q);
    connect(w, &C::getStaticConferenceMembersList, pbxConnect, &PBXConnect::getStaticConferenceMembersList, q);
    connect(w, &C::staticConferenceRegisterEventStream, pbxConnect, &PBXConnect::staticConferenceRegisterEventStream, q);
    connect(w, &C::staticConferenceMute, pbxConnect,
            qOverload<QString, bool, bool, QStringList>(&PBXConnect::staticConferenceMute), q);
    connect(w, &C::staticConferenceDelMember, pbxConnect, &PBXConnect::staticConferenceDelMember, q);
    connect(w, &C::staticConferenceAddMember, pbxConnect, &PBXConnect::staticConferenceAddMember, q);
    connect(w, &C::staticConferenceSetMember, pbxConnect, &PBXConnect::staticConferenceSetMember, q);
    connect(w, &C::staticConferenceCallOrKickMember, pbxConnect, &PBXConnect::staticConferenceCallOrKickMember, q);
    connect(w, &C::sendMemberOrCallMicState, pbxConnect, &PBXConnect::sendMemberOrCallMicState, q);
    connect(w, &C::sendConferenceSetMembers, pbxConnect, &PBXConnect::onSendStaticConferenceSetMembers, q);
    connect(w, &C::sendConferenceSetMembersDefault, pbxConnect, &PBXConnect::onSendStaticConferenceSetMembersDefault, q);
    connect(w, &C::sendConferenceSetMembersReset, pbxConnect, &PBXConnect::onSendConferenceSetMembersReset, q);
    connect(w, &C::sendConferenceSetCalls, pbxConnect, &PBXConnect::onSendConferenceSetCalls, q);
    connect(w, &C::sendConferenceSet, pbxConnect, &PBXConnect::onSendStaticConferenceSet, q);
    connect(w, &C::sendConferenceEditLockRequest, pbxConnect, &PBXConnect::onSendConferenceEditLockRequest, q);
    connect(w, &C::sendConferenceEditUnlockRequest, pbxConnect, &PBXConnect::onSendConferenceEditUnlockRequest, q);

    // the ad-hoc conference's group: the start-paused choice is set before the group is asked for
    connect(w, &C::conferenceGroupCreate, this,
            [this](const QString &id, const QString &name, const QStringList &parts, bool startPaused, bool denoise,
                   bool dropSilence, int talkingTh, int silenceTh, const QString &micMode) {
                voip->setConferenceStartInPause(startPaused);
                emit conferenceGroupCreate(id, name, parts, denoise, dropSilence, talkingTh, silenceTh, micMode);
            });
    connect(this, &Nimbletalker::conferenceGroupCreate, pbxConnect, &PBXConnect::conferenceGroupCreate, q);
    connect(w, &C::conferenceGroupAddMember, pbxConnect, &PBXConnect::conferenceGroupAddMember, q);
    connect(w, &C::conferenceGroupDelMember, pbxConnect, &PBXConnect::conferenceGroupDelMember, q);
    connect(w, &C::conferenceGroupSetAcoustic, pbxConnect, &PBXConnect::conferenceGroupSetAcoustic, q);
    connect(w, &C::callConference, pbxConnect, &PBXConnect::callConference, q);

    // the softphone manager (this thread)
    connect(w, &C::callRequested, voip, &ChatterlyVoIP::onCallRequested);
    connect(w, &C::hangUpButtonPressed, voip, &ChatterlyVoIP::onHangUpButtonPressed);
    connect(w, &C::conferencePause, voip, &ChatterlyVoIP::onConferencePause);
    connect(w, &C::conferenceDenoise, voip, &ChatterlyVoIP::onConferenceDenoise);
    connect(w, &C::conferenceDropSilence, voip, &ChatterlyVoIP::onConferenceDropSilence);
    connect(w, &C::disconnectAndCallConference, voip, &ChatterlyVoIP::onDisconnectAndCallConference);
    // the softphone's calls end before the console waits for the last queued work
    connect(w, &C::clearCallsOnExit, voip, &ChatterlyVoIP::clearCallsOnExit, Qt::DirectConnection);
    connect(voip, &ChatterlyVoIP::findNameInLDAP, w, &C::findNameInLDAP);
    connect(voip, &ChatterlyVoIP::callNotPlaced, w, &C::onCallNotPlaced);
    connect(voip, &ChatterlyVoIP::callStateChanged, w, &C::onCallStateChanged);
    connect(voip, &ChatterlyVoIP::setConferencePauseState, w, &C::setConferencePauseState);
    connect(voip, &ChatterlyVoIP::sendToConferenceLogs, w, &C::sendToConferenceLogs);

    // the main window answers a desktop's presence question with the presence it keeps
    connect(w, &C::refreshStatusUserOnDesktop, mainWindow, &MainWindow::onRefreshStatusUserOnDesktop);
    connect(mainWindow, &MainWindow::sendStatusToDesktop, w, &C::readStatusItem);

    // events of the reader (its thread: queued)
    connect(pbxReader, &PBXReader::statusChanged, w, &C::readStatusItem, q);
    connect(pbxReader, &PBXReader::addCcQueue, w, &C::onAddCcQueueSignal, q);
    connect(pbxReader, &PBXReader::recvAgent_EV, w, &C::onRecvAgent_EV, q);
    connect(pbxReader, &PBXReader::recvQccCallEv, w, &C::recvQccCallEv, q);
    connect(pbxReader, &PBXReader::recvQueue_EV, w, &C::onRecvQueue_EV, q);
    connect(pbxReader, &PBXReader::recvParkedCallEv, w, &C::onRecvParkedCallEv, q);
    connect(pbxReader, &PBXReader::recvPark_EV, w, &C::onRecvPark_EV, q);
    connect(pbxReader, &PBXReader::addStaticConference, w, &C::onAddStaticConference, q);
    connect(pbxReader, &PBXReader::addStaticConferenceMember, w, &C::onAddStaticConferenceMember, q);
    connect(pbxReader, &PBXReader::setStaticConferencesAvailable, w, &C::onSetStaticConferencesAvailable, q);
    connect(pbxReader, &PBXReader::setStaticConference_Confernece_EV, w, &C::onSetStaticConference_Confernece_EV, q);
    connect(pbxReader, &PBXReader::setStaticConference_ConferneceSettings_EV, w,
            &C::onSetStaticConference_ConferneceSettings_EV, q);
    connect(pbxReader, &PBXReader::setStaticConference_ConferneceMember_EV, w,
            &C::onSetStaticConference_ConferneceMember_EV, q);
    connect(pbxReader, &PBXReader::setStaticConference_ConferneceMembers_EV, w,
            &C::onSetStaticConference_ConferneceMembers_EV, q);
    connect(pbxReader, &PBXReader::setStaticConference_ConferneceCall_EV, w, &C::onSetStaticConference_ConferneceCall_EV, q);
    connect(pbxReader, &PBXReader::loggedIn, w, &C::connectionInfo_changeToLoggedIn, q);
    connect(pbxReader, &PBXReader::onWebTokenAquired, w, &C::onWebTokenAquired, q);
    connect(pbxReader, &PBXReader::onFileSvTokenAquired, w, &C::onFileSvTokenAquired, q);
    connect(pbxReader, &PBXReader::callHasBeenReadFromHandler, w, &C::onReadCall, q);
    connect(pbxReader, &PBXReader::groupConferenceChangeState, w, &C::groupConferenceChangeState, q);

    // the controller's own signals and the database object's refreshes
    connect(this, &Nimbletalker::resetComponents, w, &C::resetOldConnection);
    connect(this, &Nimbletalker::cleanCCmodule, w, &C::cleanCCmodule);
    connect(this, &Nimbletalker::cleanParkmodule, w, &C::cleanParkModule);
    connect(sql, &ChatterlySql::updateModel, w, &C::updateHistoryAndBook, q);
    connect(sql, &ChatterlySql::updateHistoryModel, w, &C::updateHistory, q);

    w->addWidgets(addContactForm, editGroupWidget);
}
