// Wiring of the console window.

#include "nimbletalker.h"

#include "chatterlysql.h"
#include "chatterlyvoip.h"
#include "hlmb_staticconferenceswidget.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "roomswiring.h"
#include "tstaticconferenceedittype.h"

#include <QHash>

// ---- the console window ----

void wireRoomsWithLink(HLMB_staticConferencesWidget *rooms, PBXConnect *link, PBXReader *reader,
                       REQ_ANS_Manager *tracker)
{
    using R = HLMB_staticConferencesWidget;
    // Queued delivery copies the arguments and runs the slot in the receiver's event loop, so the
    // tab's widgets are touched only in their own thread and the link's slots run only in the
    // link's. A new signal wired with q needs argument types that Qt's meta-object system knows,
    // or it cannot be queued.
    const auto q = Qt::QueuedConnection;
    // what the PBX reports (the reader's thread)
    QObject::connect(reader, &PBXReader::loggedIn, rooms, &R::onConnectedToPBX, q);
    // The lambda takes none of the signal's arguments and passes true whenever the signal comes.
    // Naming rooms as the context object makes the lambda run in the tab's thread and ends the
    // connection when the tab is destroyed.
    QObject::connect(reader, &PBXReader::setStaticConferencesAvailable, rooms,
                     [rooms] { rooms->setStaticConferencesAvailable(true); }, q);
    // Queued calls from one thread to one receiver arrive in the order they were emitted. A room
    // the reader announces before its members is therefore in the tab before
    // addStaticConferenceMember runs, and later events find both. Mixing in a direct connection
    // here would break that order.
    QObject::connect(reader, &PBXReader::addStaticConference, rooms, &R::addStaticConference, q);
    QObject::connect(reader, &PBXReader::addStaticConferenceMember, rooms, &R::addStaticConferenceMember, q);
    QObject::connect(reader, &PBXReader::setStaticConference_Confernece_EV, rooms, &R::setStaticConferenceConference_EV,
                     q);
    QObject::connect(reader, &PBXReader::setStaticConference_ConferneceSettings_EV, rooms,
                     &R::setStaticConferenceConferenceSettings_EV, q);
    QObject::connect(reader, &PBXReader::setStaticConference_ConferneceMember_EV, rooms, &R::setStaticConferenceMember_EV,
                     q);
    QObject::connect(reader, &PBXReader::setStaticConference_ConferneceMembers_EV, rooms,
                     &R::setStaticConferenceMembers_EV, q);
    QObject::connect(reader, &PBXReader::setStaticConference_ConferneceCall_EV, rooms, &R::setStaticConferenceCall_EV,
                     q);
    QObject::connect(link, &PBXConnect::disconectedWithPBX, rooms, &R::onDisconnectedWithPBX, q);
    // the answers to the tab's tracked requests: its edit locks, the end of a synchronisation and
    // of the room list
    QObject::connect(tracker, &REQ_ANS_Manager::REQ_ANS_Received, rooms, [rooms](const QString &kind, int, int error) {
        // Built once, on the first answer, and then shared by later ones. The request kind itself
        // names the section, so the answer needs no lookup by request id: the two unnamed int
        // parameters before the error are not needed.
        static const QHash<QString, tStaticConferenceEditType> locks = {
            {QStringLiteral("StaticConferenceEditLock_settings"), StaticConfEdit_Settings},
            {QStringLiteral("StaticConferenceEditLock_desktop"), StaticConfEdit_Desktop},
            {QStringLiteral("StaticConferenceEditLock_members"), StaticConfEdit_Members},
            {QStringLiteral("StaticConferenceEditLock_logs"), StaticConfEdit_Logs}};
        // The contains() test has to come first, because value() on an unknown kind would return a
        // default-constructed section instead of failing. The flag means refused, not granted:
        // "StaticConferenceEditLock_members" with error 0 calls the slot with
        // StaticConfEdit_Members and false, with error 5 it passes true.
        if (locks.contains(kind)) {
            rooms->setStaticConferenceEditLockConfirm(locks.value(kind), error != 0);
        } else if (kind == QLatin1String("StaticConferenceEditUnlock")) {
            // The unlock has a single kind for all sections, so only the error flag is passed on,
            // with the same sense as for the locks: true when the PBX reported an error.
            rooms->setStaticConferenceEditUnlockConfirm(error != 0);
        } else if (kind == QLatin1String("StaticConferenceSettingsSync")) {
            // Called whatever the error is, so a refused synchronisation also counts as ended for
            // the tab.
            rooms->setStaticConferenceSyncFinish();
        } else if (kind == QLatin1String("StaticConferenceList")) {
            // A refusal is only logged here. The end of the list is reported in both cases, so the
            // tab is not left waiting for rooms after an error. Kinds that match no branch fall
            // through and are ignored, since the tracker also reports requests that do not belong
            // to this tab.
            if (error != 0)
                qWarning() << "wireRoomsWithLink" << "the room list was refused" << error;
            rooms->staticConferencesListEnded();
        }
    });
    // what the tab asks of the PBX (the link's thread)
    QObject::connect(rooms, &R::getStaticConferencesList, link, &PBXConnect::getStaticConferencesList, q);
    QObject::connect(rooms, &R::getStaticConferenceMembersList, link, &PBXConnect::getStaticConferenceMembersList, q);
    QObject::connect(rooms, &R::staticConferenceRegisterEventStream, link,
                     &PBXConnect::staticConferenceRegisterEventStream, q);
    // PBXConnect has more than one staticConferenceMute, so its address alone would be ambiguous.
    // The template arguments pick the overload and have to be changed together with the signal's
    // parameters.
    QObject::connect(rooms, &R::staticConferenceMute, link,
                     qOverload<QString, bool, bool, QStringList>(&PBXConnect::staticConferenceMute), q);
    QObject::connect(rooms, &R::staticConferenceDelMember, link, &PBXConnect::staticConferenceDelMember, q);
    QObject::connect(rooms, &R::staticConferenceAddMember, link, &PBXConnect::staticConferenceAddMember, q);
    QObject::connect(rooms, &R::staticConferenceSetMember, link, &PBXConnect::staticConferenceSetMember, q);
    QObject::connect(rooms, &R::staticConferenceCallOrKickMember, link, &PBXConnect::staticConferenceCallOrKickMember,
                     q);
    QObject::connect(rooms, &R::sendMemberOrCallMicState, link, &PBXConnect::sendMemberOrCallMicState, q);
    QObject::connect(rooms, &R::sendConferenceSetMembers, link, &PBXConnect::onSendStaticConferenceSetMembers, q);
    QObject::connect(rooms, &R::sendConferenceSetMembersDefault, link,
                     &PBXConnect::onSendStaticConferenceSetMembersDefault, q);
    QObject::connect(rooms, &R::sendConferenceSetMembersReset, link, &PBXConnect::onSendConferenceSetMembersReset, q);
    QObject::connect(rooms, &R::sendConferenceSetCalls, link, &PBXConnect::onSendConferenceSetCalls, q);
    QObject::connect(rooms, &R::sendConferenceSet, link, &PBXConnect::onSendStaticConferenceSet, q);
    // The link returns nothing to the tab for a lock or unlock request. The outcome comes later as
    // a tracker answer, through the lambda above.
    QObject::connect(rooms, &R::sendConferenceEditLockRequest, link, &PBXConnect::onSendConferenceEditLockRequest, q);
    QObject::connect(rooms, &R::sendConferenceEditUnlockRequest, link, &PBXConnect::onSendConferenceEditUnlockRequest,
                     q);
}


// Must run once, in console mode, after the components it connects have been created:
// consoleWindow is null otherwise and is dereferenced below. A second run would double the
// connections, and each request or event would then be handled twice.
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

    // the ad-hoc conference's group: the start-paused choice is set before the group is asked for
    connect(w, &C::conferenceGroupCreate, this,
            [this](const QString &id, const QString &name, const QStringList &parts, bool startPaused, bool denoise,
                   bool dropSilence, int talkingTh, int silenceTh, const QString &micMode) {
                // The start-paused flag stops here: nine values come in, eight go on to the link.
                // The call to voip is a plain one and completes before the emit, whose slot is
                // queued to the link's thread, so the choice is already stored when the request
                // goes out.
                voip->setConferenceStartInPause(startPaused);
                emit conferenceGroupCreate(id, name, parts, denoise, dropSilence, talkingTh, silenceTh, micMode);
            });
    // The console's own conferenceGroupCreate is not connected to the link directly. It passes
    // through the controller's signal of the same name, which lacks the start-paused flag.
    connect(this, &Nimbletalker::conferenceGroupCreate, pbxConnect, &PBXConnect::conferenceGroupCreate, q);
    connect(w, &C::conferenceGroupAddMember, pbxConnect, &PBXConnect::conferenceGroupAddMember, q);
    connect(w, &C::conferenceGroupDelMember, pbxConnect, &PBXConnect::conferenceGroupDelMember, q);
    connect(w, &C::conferenceGroupSetAcoustic, pbxConnect, &PBXConnect::conferenceGroupSetAcoustic, q);
    connect(w, &C::callConference, pbxConnect, &PBXConnect::callConference, q);

    // the softphone manager (this thread)
    connect(w, &C::callRequested, voip, &ChatterlyVoIP::onCallRequested);
    // No connection type is given: window and manager share a thread, so the slot has finished
    // when the window's emit returns.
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
    // The answer enters by the same slot as the reader's statusChanged below, so the window treats
    // a presence it asked for and one that has just changed alike.
    connect(mainWindow, &MainWindow::sendStatusToDesktop, w, &C::readStatusItem);

    // events of the reader (its thread: queued)
    connect(pbxReader, &PBXReader::statusChanged, w, &C::readStatusItem, q);
    // The main window has its own connections to this signal and to the agent and queue events,
    // made in wireCallCentre. Neither window passes these events on to the other.
    connect(pbxReader, &PBXReader::addCcQueue, w, &C::onAddCcQueueSignal, q);
    connect(pbxReader, &PBXReader::recvAgent_EV, w, &C::onRecvAgent_EV, q);
    connect(pbxReader, &PBXReader::recvQccCallEv, w, &C::recvQccCallEv, q);
    connect(pbxReader, &PBXReader::recvQueue_EV, w, &C::onRecvQueue_EV, q);
    connect(pbxReader, &PBXReader::recvParkedCallEv, w, &C::onRecvParkedCallEv, q);
    connect(pbxReader, &PBXReader::recvPark_EV, w, &C::onRecvPark_EV, q);
    connect(pbxReader, &PBXReader::onWebTokenAquired, w, &C::onWebTokenAquired, q);
    connect(pbxReader, &PBXReader::onFileSvTokenAquired, w, &C::onFileSvTokenAquired, q);
    connect(pbxReader, &PBXReader::callHasBeenReadFromHandler, w, &C::onReadCall, q);
    connect(pbxReader, &PBXReader::groupConferenceChangeState, w, &C::groupConferenceChangeState, q);
    // queued from the link's thread as the reader's news are: the loss comes before anything the
    // next login reports (a conference the PBX still holds)
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, w, &C::onLinkLost, q);

    // the controller's own signals and the database object's refreshes
    connect(this, &Nimbletalker::resetComponents, w, &C::resetOldConnection);
    // Left unqueued on purpose of order: it runs during the controller's emit, ahead of any queues
    // of a next login that already wait in this thread's event queue.
    connect(this, &Nimbletalker::cleanCCmodule, w, &C::cleanCCmodule);
    connect(this, &Nimbletalker::cleanParkmodule, w, &C::cleanParkModule);
    connect(sql, &ChatterlySql::updateModel, w, &C::updateHistoryAndBook, q);
    connect(sql, &ChatterlySql::updateHistoryModel, w, &C::updateHistory, q);

    // the rooms tab: what it asks of the PBX and what the PBX reports to it
    wireRoomsWithLink(w->rooms(), pbxConnect, pbxReader, reqAnsManager);

    // The pointers are passed as they are at this moment, so both editors must exist before the
    // wiring. They are the same objects that contactEditor() and groupEditor() return.
    w->addWidgets(addContactForm, editGroupWidget);
}
