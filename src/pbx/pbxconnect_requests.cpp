// The requests of the Status, SMS, Calls, Service, Term, QCC and Park modules, each a module
// writer's document through the socket writer, and the static conference rooms' and group
// calls' requests handed on to ConferenceRequests.
#include "pbxconnect.h"

#include "appglobals.h"
#include "callstagwriter.h"
#include "conferencerequests.h"
#include "messageoutbox.h"
#include "parktagwriter.h"
#include "qcctagwriter.h"
#include "req_ans_manager.h"
#include "servicetagwriter.h"
#include "smstagwriter.h"
#include "statustagwriter.h"
#include "termtagwriter.h"
#include "userinfo.h"

#include <QDebug>

// ---- Status module requests

void PBXConnect::getStatusUpdates()
{
    // The writer lives for this one request. What ties a request to its answer is the id from
    // getNewCId, so every document built here needs a new one.
    StatusTagWriter writer;
    // Any state chosen earlier is dropped. The field is set along with the request because
    // sendUpdate_REQ_BRBState later compares against it and sends it back, so it has to match what
    // the PBX was last told.
    m_appState = QStringLiteral("AVAILABLE");
    writeToSocket(writer.writeUpdate_REQ(m_manager->getNewCId(), QStringLiteral("FREE"), QStringLiteral("OFF"),
                                         m_appState));
    emit writeToLogger(QStringLiteral("sent request getStatusUpdates"), true);
}

// Sends the full status in one request and makes appState the state that the end of be-right-back
// restores. All seven arguments are strings, so two of them swapped would still compile; their
// order here is the writer's order. A value other than AVAILABLE also keeps
// sendUpdate_REQ_BRBState(true) from sending anything.
void PBXConnect::sendUpdate_REQ(const QString &state, const QString &dndStat, const QString &appState,
                                const QString &appInfo, const QString &appInfoTime, const QString &customState,
                                const QString &id)
{
    m_appState = appState;
    StatusTagWriter writer;
    writeToSocket(
        writer.writeUpdate_REQ(m_manager->getNewCId(), state, dndStat, appState, appInfo, appInfoTime, customState, id));
}

// Leaves m_appState alone, so a new info text does not change the state that be-right-back returns
// to.
void PBXConnect::sendUpdate_REQ_onlyAppInfo(const QString &appInfo)
{
    StatusTagWriter writer;
    writeToSocket(writer.writeUpdate_REQ_onlyAppInfo(m_manager->getNewCId(), appInfo, QString()));
}

// Turns the chosen index into a state, remembers it in m_appState and sends two requests: first
// the registration for messages, or its removal, then the state. Index 4, for example, sends the
// unregister request and then UNAVAILABLE, while index 3 sends the register request and then the
// same UNAVAILABLE.
void PBXConnect::sendUpdate_REQ_onlyAppState(int index)
{
    // Indexes 3 and 4 share one state text, so m_appState alone cannot tell them apart afterwards;
    // the difference lies only in the message registration below. Any index outside 1 to 4, zero
    // and negative ones included, counts as AVAILABLE.
    switch (index) {
    case 1: m_appState = QStringLiteral("BUSY"); break;
    // A be-right-back chosen by the user is stored, unlike the passing one of
    // sendUpdate_REQ_BRBState. It therefore outlasts that method: entering sends nothing, as the
    // state is not AVAILABLE, and leaving sends BRB again.
    case 2: m_appState = QStringLiteral("BRB"); break;
    case 3:
    case 4: m_appState = QStringLiteral("UNAVAILABLE"); break;
    default: m_appState = QStringLiteral("AVAILABLE"); break;
    }
    // "unavailable, no messages" is the one state in which messages are not delivered to us
    if (index == 4)
        sendSMSUnregister_REQ();
    else
        sendSMSRegister_REQ();
    // The registration is sent anew on every change, even from one delivering state to another,
    // because no record is kept here of whether we are registered. That is also what brings
    // messages back after index 4.
    StatusTagWriter writer;
    writeToSocket(writer.writeUpdate_REQ_onlyAppState(m_manager->getNewCId(), m_appState));
}

// Shows or ends a passing be-right-back without touching m_appState. With AVAILABLE stored, true
// sends BRB and false sends AVAILABLE; with BUSY stored, true sends nothing and false sends BUSY
// once more.
void PBXConnect::sendUpdate_REQ_BRBState(bool isBRB)
{
    StatusTagWriter writer;
    // Kept in a variable because the same bytes are both written to the socket and logged below.
    QByteArray document;
    if (isBRB) {
        // a user who chose busy or unavailable is never shown as be-right-back, and the chosen
        // state is what leaving be-right-back restores
        if (m_appState != QLatin1String("AVAILABLE"))
            return;
        // BRB goes out as a literal and must not be stored in m_appState: stored, it would be
        // taken for the user's own choice, and leaving would send BRB instead of AVAILABLE.
        document = writer.writeUpdate_REQ_onlyAppState(m_manager->getNewCId(), QStringLiteral("BRB"));
    } else {
        // Sent even if entering was skipped; the PBX then just gets the chosen state again.
        document = writer.writeUpdate_REQ_onlyAppState(m_manager->getNewCId(), m_appState);
    }
    writeToSocket(document);
    // The log line is left out while a synchronisation runs; the request itself has gone out
    // either way.
    if (!AppGlobals::isSyncInProgress())
        qDebug().noquote() << "PBXConnect::sendUpdate_REQ_BRBState" << "request: " + QString::fromUtf8(document);
}

// Unlike requestLinkForVideoStreamToCalls, this one announces no request id, so a caller that must
// match the answer to a call needs the other method.
void PBXConnect::requestLinkForVideoStream(const QString &idExtNo)
{
    StatusTagWriter writer;
    writeToSocket(writer.writeCamera_REQ(m_manager->getNewCId(), idExtNo));
}

void PBXConnect::requestLinkForVideoStreamToCalls(const QString &idExtNo)
{
    StatusTagWriter writer;
    // Taken into a variable because the signal and the request must carry the same id; a second
    // getNewCId would break the match.
    const uint cId = m_manager->getNewCId();
    // announced before the request leaves, so the answer can never come first
    emit cameraRequestForCallSent(cId, idExtNo);
    writeToSocket(writer.writeCamera_REQ(cId, idExtNo));
}

// ---- SMS module requests

void PBXConnect::sendSMS_Send_REQ(QSharedPointer<Message> message)
{
    // Without a message there is nothing messageNotSent could carry, so this case is only logged.
    if (!message) {
        qWarning() << "PBXConnect::sendSMS_Send_REQ : no message, nothing sent";
        return;
    }
    // No manager means no request id. The message is reported as not sent, so that its sender
    // still learns the outcome.
    if (!m_manager) {
        emit messageNotSent(message);
        return;
    }
    SMSTagWriter writer;
    // The kind SMS_Send is what onRequestAnswered looks for: with it and this id it takes the
    // message back out of the outbox and reports it accepted or refused.
    const uint cId = m_manager->getNewCId(TypeOfREQ::SMS_Send);
    // Added before the write, so that an answer always finds its message; onRequestAnswered
    // ignores an id the outbox does not know.
    m_outbox->add(cId, message);
    if (!writeToSocket(writer.writeSend_REQ(cId, message))) {
        // No answer will come for a request that was not written, so the entry is taken back. This
        // happens before the signal, so a slot that sends the message again at once does not meet
        // the old entry.
        m_outbox->withdraw(cId, message);
        qWarning() << "PBXConnect::sendSMS_Send_REQ : the link is down, not sent" << message->getSMSId();
        emit messageNotSent(message);
    }
}

// Puts nothing in the outbox, so neither an answer nor a failed write leads to messageAccepted or
// messageNotSent. The same holds for the typing notices below.
void PBXConnect::sendSMS_Send_REQ_Notify(const QString &number)
{
    SMSTagWriter writer;
    writeToSocket(writer.writeSend_REQ_displayed(m_manager->getNewCId(), number));
}

void PBXConnect::sendACKBufferedRead(const QString &smsId)
{
    SMSTagWriter writer;
    writeToSocket(writer.writeReceiveACK_REQ(m_manager->getNewCId(), smsId));
}

void PBXConnect::onMessageTextIsBeingWritten(const QString &num)
{
    SMSTagWriter writer;
    writeToSocket(writer.writeSend_REQ_typing(m_manager->getNewCId(), num));
}

// cID is the conference here, not the request id that the similar cId stands for elsewhere; each
// request still gets an id of its own.
void PBXConnect::onMessageTextIsBeingWrittenInConference(const QString &cID, const QStringList &sendList)
{
    SMSTagWriter writer;
    // One request for each entry: three numbers give three documents with three ids, a number
    // listed twice is written to twice, and an empty list sends nothing.
    for (const QString &number : sendList)
        writeToSocket(writer.writeSend_REQ_typingConference(m_manager->getNewCId(), number, cID));
}

void PBXConnect::sendSMSRegister_REQ()
{
    SMSTagWriter writer;
    writeToSocket(writer.writeRegister_REQ(m_manager->getNewCId()));
}

// Sent when the user picks index 4 in sendUpdate_REQ_onlyAppState; the next choice of another
// index registers again.
void PBXConnect::sendSMSUnregister_REQ()
{
    SMSTagWriter writer;
    writeToSocket(writer.writeUnregister_REQ(m_manager->getNewCId()));
}

// ---- Calls module requests

void PBXConnect::callNumberInternal(const QString &number)
{
    // The caller decides whether a number is internal, national or international. The three dial
    // methods differ only in the call type they pass on, and none of them checks the number
    // against it.
    CallsTagWriter writer;
    writeToSocket(writer.writeDial_REQ(m_manager->getNewCId(), number, InternalCall));
    qDebug() << "Calling Internal number :" << number;
}

void PBXConnect::callNumberNational(const QString &number)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeDial_REQ(m_manager->getNewCId(), number, NationalCall));
    qDebug() << "Calling National number :" << number;
}

void PBXConnect::callNumberInternational(const QString &number)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeDial_REQ(m_manager->getNewCId(), number, InternationalCall));
    qDebug() << "Calling International number :" << number;
}

void PBXConnect::endCallWithCR(const QString &currentCR, const QString &cause)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeCallEnd_REQ(m_manager->getNewCId(), currentCR, cause));
    qDebug() << "Ending call with CR :" << currentCR;
}

void PBXConnect::holdCallWithCR(const QString &currentCR)
{
    CallsTagWriter writer;
    // The kind given with the id marks the answer as that of a hold. onRequestAnswered has no
    // branch for it, so a refused hold changes nothing there. The same goes for the transfer
    // below.
    writeToSocket(writer.writeHold_REQ(m_manager->getNewCId(TypeOfREQ::Hold_REQ), currentCR));
    qDebug() << "Holding call with CR :" << currentCR;
}

void PBXConnect::retrieveCallWithCR(const QString &currentCR, bool join)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeRetrieve_REQ(m_manager->getNewCId(), currentCR, join));
    qDebug() << "Retrieve call with CR :" << currentCR << " join:" << join;
}

// Needs both calls, the current one first and the held one second. Both are plain strings, so the
// compiler does not notice them swapped.
void PBXConnect::transferCall(const QString &currentCR, const QString &holdedCR)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeTransfer_REQ(m_manager->getNewCId(TypeOfREQ::Transfer_REQ), currentCR, holdedCR));
    qDebug() << "Transfer call with CR:" << currentCR << " and holded CR:" << holdedCR;
}

void PBXConnect::redirectCallWithCR(const QString &currentCR, const QString &number)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeRedirect_REQ(m_manager->getNewCId(), currentCR, number));
    qDebug() << "Redirect call with CR :" << currentCR << "to number: " << number;
}

void PBXConnect::parkCallIntoWithCR(const QString &currentCR, const QString &parking)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeParkInto_REQ(m_manager->getNewCId(), currentCR, parking));
    qDebug() << "Parking call with CR :" << currentCR << " into " << parking;
}

// Names no parking, unlike parkCallIntoWithCR, where the caller picks it.
void PBXConnect::parkCallWithCR(const QString &currentCR)
{
    CallsTagWriter writer;
    writeToSocket(writer.writePark_REQ(m_manager->getNewCId(), currentCR));
    qDebug() << "Parking call with CR :" << currentCR;
}

// The digit comes first and the call second, the reverse of the other call methods, and the
// compiler accepts either order.
void PBXConnect::sendDigitWithCR(const QString &digit, const QString &cr)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeSendDigit_REQ(m_manager->getNewCId(), digit, cr));
}

void PBXConnect::onGetCallsListOfNumber(const QString &number)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeCallList_REQ(m_manager->getNewCId(), number));
}

void PBXConnect::onJoin3PY(const QString &cr, const QString &name)
{
    CallsTagWriter writer;
    writeToSocket(writer.writeJoin_REQ(m_manager->getNewCId(), cr, name));
}

void PBXConnect::onSendFacility3PY(const QString &cr, const QString &joinCommand)
{
    // The command name comes from the caller, so it is checked before an id is taken or a document
    // begun. A name that fails leaves just a warning in the log.
    if (!CallsTagWriter::isValidCommandName(joinCommand)) {
        qWarning() << "PBXConnect::onSendFacility3PY : not a command name, nothing sent:" << joinCommand;
        return;
    }
    CallsTagWriter writer;
    writeToSocket(writer.writeFacility_REQ(m_manager->getNewCId(), cr, joinCommand));
}

// ---- Service module requests

void PBXConnect::onSendDndSettings(int dndOnOff)
{
    ServiceTagWriter writer;
    // The methods of this section all use the kind Set_REQ. The kind of an answer therefore does
    // not tell which setting it concerns; only the request id does.
    writeToSocket(writer.writeSetDnd_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), dndOnOff));
}

// Writes no log line, and one added in the manner of the call methods must leave out pass.
void PBXConnect::onSendAccState(const QString &state, const QString &number, const QString &pass)
{
    ServiceTagWriter writer;
    writeToSocket(writer.writeAccState_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), state, number, pass));
}

void PBXConnect::onSendFwdSettingsToJOQ(int fwdOnOff, const QString &fwdStatus, const QString &fwdType,
                                        const QString &number, int ringCount)
{
    ServiceTagWriter writer;
    writeToSocket(writer.writeSetFwdJOQ_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdOnOff, fwdStatus, fwdType,
                                            number, ringCount));
}

// Sends the three forwards, for all calls, on busy and on no answer, in one request, so the caller
// must have current values for all seven arguments. To change a single forward without knowing the
// others, use the matching method below.
void PBXConnect::onSendFwdSettingsToVUQ(int fwdAllOnOff, const QString &fwdAllNumber, int fwdBusyOnOff,
                                        const QString &fwdBusyNumber, int fwdNoAnswerOnOff,
                                        const QString &fwdNoAnswerNumber, int fwdNoAnswerRingTime)
{
    ServiceTagWriter writer;
    writeToSocket(writer.writeSetFwdVUQ_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdAllOnOff, fwdAllNumber,
                                            fwdBusyOnOff, fwdBusyNumber, fwdNoAnswerOnOff, fwdNoAnswerNumber,
                                            fwdNoAnswerRingTime));
}

void PBXConnect::onSendFwdSettingsToVUQ_allOnly(int fwdAllOnOff, const QString &fwdAllNumber)
{
    ServiceTagWriter writer;
    writeToSocket(
        writer.writeSetFwdVUQ_allOnly_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdAllOnOff, fwdAllNumber));
}

void PBXConnect::onSendFwdSettingsToVUQ_busyOnly(int fwdBusyOnOff, const QString &fwdBusyNumber)
{
    ServiceTagWriter writer;
    writeToSocket(
        writer.writeSetFwdVUQ_busyOnly_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdBusyOnOff, fwdBusyNumber));
}

void PBXConnect::onSendFwdSettingsToVUQ_noAnswerOnly(int fwdNoAnswerOnOff, const QString &fwdNoAnswerNumber,
                                                     int fwdNoAnswerRingTime)
{
    ServiceTagWriter writer;
    writeToSocket(writer.writeSetFwdVUQ_noAnswerOnly_REQ(m_manager->getNewCId(TypeOfREQ::Set_REQ), fwdNoAnswerOnOff,
                                                         fwdNoAnswerNumber, fwdNoAnswerRingTime));
}

// ---- Term module requests

void PBXConnect::sendDoorDefaultActionREQ(const QString &extNo)
{
    TermTagWriter writer;
    writeToSocket(writer.writeDoor_REQ(m_manager->getNewCId(), extNo));
    qDebug() << "Oppening door with id:" << extNo;
}

void PBXConnect::turnSpeakerOn()
{
    TermTagWriter writer;
    writeToSocket(writer.writeSpeaker_REQ(m_manager->getNewCId(), true));
}

void PBXConnect::turnSpeakerOff()
{
    TermTagWriter writer;
    writeToSocket(writer.writeSpeaker_REQ(m_manager->getNewCId(), false));
}

// ---- QCC module requests

void PBXConnect::getCcList()
{
    QccTagWriter writer;
    writeToSocket(writer.writeGetQueues_REQ(m_manager->getNewCId(TypeOfREQ::GetQueues_REQ_error)));
}

void PBXConnect::getPauseList()
{
    QccTagWriter writer;
    writeToSocket(writer.writeGetPauseCodes_REQ(m_manager->getNewCId()));
}

void PBXConnect::registerToQccStream()
{
    QccTagWriter writer;
    // Agents and queues are registered by separate requests, each with its own id, so each is
    // answered on its own. The calls in the queues are not covered here; registerQueueCalls asks
    // for those.
    writeToSocket(writer.writeRegisterAgent_REQ(m_manager->getNewCId()));
    writeToSocket(writer.writeRegisterQueue_REQ(m_manager->getNewCId()));
}

void PBXConnect::registerQueueCalls()
{
    QccTagWriter writer;
    writeToSocket(writer.writeRegisterQueueCalls_REQ(m_manager->getNewCId()));
}

void PBXConnect::callMeImmediately(const QString &myId, const QString &queue, int cw_id)
{
    QccTagWriter writer;
    writeToSocket(writer.writeCallMeImmediately(m_manager->getNewCId(), myId, queue, cw_id));
}

void PBXConnect::onChangeAgentStateInCcQueue(const QString &state, const QString &queueNum)
{
    QccTagWriter writer;
    // Logging in or out of a queue and pausing have kinds of their own, so their answers can be
    // told apart by kind, unlike those of the Set_REQ settings.
    writeToSocket(writer.writeAgentLog_REQ(m_manager->getNewCId(TypeOfREQ::AgentLog_REQ), state, queueNum));
}

void PBXConnect::onChangeAgentPauseInCcQueue(const QString &state, const QString &queueNum, const QString &pauseCode)
{
    QccTagWriter writer;
    // The writer takes the pause code before the queue number, the reverse of this method's own
    // parameters. Both are strings, so putting them in the same order would compile and send each
    // in the other's place.
    writeToSocket(writer.writeAgentPause_REQ(m_manager->getNewCId(TypeOfREQ::AgentPause_REQ), state, pauseCode, queueNum));
}

// The count is not limited here: zero or a negative number reaches the writer as given.
void PBXConnect::onGetCallsToCallBack(const QString &queue, int count, bool desc)
{
    QccTagWriter writer;
    writeToSocket(writer.writeGetCallsToCallBack_REQ(m_manager->getNewCId(), queue, count, desc));
}

void PBXConnect::onSetCallAsCallBack(const QString &number)
{
    QccTagWriter writer;
    writeToSocket(writer.writeSetCallAsCallBack_REQ(m_manager->getNewCId(), number));
}

// ---- Calls module: static conference rooms and group calls

void PBXConnect::getStaticConferencesList()
{
    // From here to setConferenceDropSilence the calls are handed on unchanged, so ids, documents
    // and any checks are a matter for ConferenceRequests. m_conferences must be set before the
    // first of them is called.
    m_conferences->getStaticConferencesList();
}

void PBXConnect::getStaticConferenceMembersList(QString conferenceId)
{
    m_conferences->getStaticConferenceMembersList(conferenceId);
}

void PBXConnect::staticConferenceRegisterEventStream(QString conferenceId)
{
    m_conferences->staticConferenceRegisterEventStream(conferenceId);
}

void PBXConnect::onSendConferenceEditLockRequest(QString conferenceId, tStaticConferenceEditType type)
{
    m_conferences->onSendConferenceEditLockRequest(conferenceId, type);
}

void PBXConnect::onSendConferenceEditUnlockRequest(QString conferenceId)
{
    m_conferences->onSendConferenceEditUnlockRequest(conferenceId);
}

void PBXConnect::onSendStaticConferenceSet(tStaticConferenceSettingsEV cData)
{
    m_conferences->onSendStaticConferenceSet(cData);
}

void PBXConnect::staticConferenceAddMember(tStaticConferenceMemberEV data)
{
    m_conferences->staticConferenceAddMember(data);
}

// Takes the same structure as staticConferenceAddMember, so only the method called decides between
// adding a member and changing one.
void PBXConnect::staticConferenceSetMember(tStaticConferenceMemberEV data)
{
    m_conferences->staticConferenceSetMember(data);
}

void PBXConnect::staticConferenceDelMember(QString conferenceID, QString number)
{
    m_conferences->staticConferenceDelMember(conferenceID, number);
}

// This method and the next three take the same members structure. Its type does not show which
// request is meant, so a call to the wrong one compiles.
void PBXConnect::onSendStaticConferenceSetMembers(tStaticConferenceMembersEV mData)
{
    m_conferences->onSendStaticConferenceSetMembers(mData);
}

void PBXConnect::onSendStaticConferenceSetMembersDefault(tStaticConferenceMembersEV mData)
{
    m_conferences->onSendStaticConferenceSetMembersDefault(mData);
}

void PBXConnect::onSendConferenceSetMembersReset(tStaticConferenceMembersEV mData)
{
    m_conferences->onSendConferenceSetMembersReset(mData);
}

void PBXConnect::onSendConferenceSetCalls(tStaticConferenceMembersEV mData)
{
    m_conferences->onSendConferenceSetCalls(mData);
}

void PBXConnect::staticConferenceCallOrKickMember(QString conferenceId, tCallInConferenceCmd cmd, QStringList param)
{
    m_conferences->staticConferenceCallOrKickMember(conferenceId, cmd, param);
}

// The flag here is micOn, while sendMemberOrCallMicState has isMuted. Going by these names they
// run in opposite senses, so a value must not be copied from one call to the other as it is.
void PBXConnect::staticConferenceMute(QString conferenceId, bool micOn, bool allMembers, QStringList listOfNumbers)
{
    m_conferences->staticConferenceMute(conferenceId, micOn, allMembers, listOfNumbers);
}

void PBXConnect::sendMemberOrCallMicState(QString conferenceId, QString number, bool isMuted, bool callOnly)
{
    m_conferences->sendMemberOrCallMicState(conferenceId, number, isMuted, callOnly);
}

// The last five settings stand in the same order as in conferenceGroupAddMember. Two flags and two
// numbers lie side by side, so a swap within either pair would go unnoticed by the compiler.
void PBXConnect::conferenceGroupCreate(QString conferenceId, QString name, QStringList partsList, bool denoise, bool dropSilence, int talkingTh, int silenceTh, QString micMode)
{
    m_conferences->conferenceGroupCreate(conferenceId, name, partsList, denoise, dropSilence, talkingTh, silenceTh, micMode);
}

void PBXConnect::conferenceGroupAddMember(QString groupId, QStringList parts, bool denoise, bool dropSilence, int talkingTh, int silenceTh, QString micMode)
{
    m_conferences->conferenceGroupAddMember(groupId, parts, denoise, dropSilence, talkingTh, silenceTh, micMode);
}

void PBXConnect::conferenceGroupDelMember(QString groupId, QString channel)
{
    m_conferences->conferenceGroupDelMember(groupId, channel);
}

// The channel is a number here but text in conferenceGroupDelMember and
// conferenceGroupSetAcoustic, so a caller holding one form has to convert it.
void PBXConnect::callConference(QString groupId, QString conferenceName, int channel)
{
    m_conferences->callConference(groupId, conferenceName, channel);
}

void PBXConnect::setConferencePause(QString groupId, bool pause)
{
    m_conferences->setConferencePause(groupId, pause);
}

// The microphone setting comes before the channel it applies to; both are strings.
void PBXConnect::conferenceGroupSetAcoustic(QString groupId, QString mic, QString channel)
{
    m_conferences->conferenceGroupSetAcoustic(groupId, mic, channel);
}

void PBXConnect::setConferenceDenoise(QString groupId, bool denoise)
{
    m_conferences->setConferenceDenoise(groupId, denoise);
}

// Both numbers are passed on even when dropSilence is false.
void PBXConnect::setConferenceDropSilence(QString groupId, bool dropSilence, int tTh, int sTh)
{
    m_conferences->setConferenceDropSilence(groupId, dropSilence, tTh, sTh);
}

// ---- Park module

void PBXConnect::getParkingList()
{
    ParkTagWriter writer;
    writeToSocket(writer.writeParkingList_REQ(m_manager->getNewCId()));
}

// Covers one parking per call, so following several takes a call for each. Nothing here remembers
// which were registered: the caller has to name the same parking again to unregister it.
void PBXConnect::writeParkingRegister_REQ(QString parking)
{
    ParkTagWriter writer;
    writeToSocket(writer.writeRegister_REQ(m_manager->getNewCId(), parking));
}

void PBXConnect::writeParkingUnregister_REQ(QString parking)
{
    ParkTagWriter writer;
    writeToSocket(writer.writeUnregister_REQ(m_manager->getNewCId(), parking));
}
