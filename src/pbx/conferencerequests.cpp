/*
 * Turns operations on static conference rooms and ad-hoc group calls into request documents for
 * the PBX. A request method first tests its input where it has a test, then takes an id from the
 * shared REQ_ANS_Manager, lets a local CallsTagWriter build the bytes around that id and hands
 * them to the m_send callable. setManager has to run before the first request, because the id is
 * needed to build the document. The methods return nothing, so a caller isn't told when a request
 * is dropped; at best a log line shows it.
 */
#include "conferencerequests.h"
#include "pbxonoff.h"

#include "callstagwriter.h"
#include "req_ans_manager.h"

#include <QDebug>

// The callable is taken by value and moved into m_send, so the object keeps its own instance.
// Whatever it captures must stay valid as long as requests can be made.
ConferenceRequests::ConferenceRequests(Send send)
    : m_send(std::move(send))
{
}

// Only the pointer is stored and nothing here deletes it, so the manager must outlive its use by
// this object. The request methods dereference it without a null test.
void ConferenceRequests::setManager(REQ_ANS_Manager *manager)
{
    m_manager = manager;
}

// ---- static conference rooms

namespace {

// A request without its room (or member number) is dropped with a log line of
// the slot's name.
bool roomGiven(const char *slot, const QString &conferenceId)
{
    // isEmpty is true for a null string as well as for "", but not for blanks: " " counts as a
    // given room.
    if (!conferenceId.isEmpty())
        return true;
    qDebug() << slot << "ERROR Puste dane!! conferenceId=" << conferenceId;
    return false;
}

bool roomAndNumberGiven(const char *slot, const QString &conferenceId, const QString &number)
{
    // Both values must be present. The log line prints the two of them, so it shows which one was
    // empty.
    if (!conferenceId.isEmpty() && !number.isEmpty())
        return true;
    qDebug() << slot << "ERROR Puste dane!! conferenceId=" << conferenceId << "  number=" << number;
    return false;
}

} // namespace

// The one room request that names no room, so there is nothing to test before sending. The id is
// drawn with its own kind, StaticConferenceList.
void ConferenceRequests::getStaticConferencesList()
{
    CallsTagWriter writer;
    m_send(writer.writeConferenceList_REQ(m_manager->getNewCId(TypeOfREQ::StaticConferenceList)));
}

void ConferenceRequests::getStaticConferenceMembersList(const QString &conferenceId)
{
    CallsTagWriter writer;
    m_send(writer.writeConferenceMembers_REQ(m_manager->getNewCId(), conferenceId));
}

void ConferenceRequests::staticConferenceRegisterEventStream(const QString &conferenceId)
{
    CallsTagWriter writer;
    m_send(writer.writeConferenceRegister_REQ(m_manager->getNewCId(), conferenceId));
}

// All four supported edit types produce the same lock request with the same arguments. They differ
// only in the TypeOfREQ kind given to the manager when the id is drawn, so a new edit type needs a
// kind of its own to stay distinguishable there.
void ConferenceRequests::onSendConferenceEditLockRequest(const QString &conferenceId, tStaticConferenceEditType type)
{
    TypeOfREQ kind;
    switch (type) {
    case StaticConfEdit_Desktop:
        kind = TypeOfREQ::StaticConferenceEditLock_desktop;
        break;
    case StaticConfEdit_Settings:
        kind = TypeOfREQ::StaticConferenceEditLock_settings;
        break;
    case StaticConfEdit_Members:
        kind = TypeOfREQ::StaticConferenceEditLock_members;
        break;
    case StaticConfEdit_Logs:
        kind = TypeOfREQ::StaticConferenceEditLock_logs;
        break;
    default:
        return; // the PBX knows no lock for the console's other edit states
    }
    // The type was tested first, so an unsupported type returns without a log line even if the
    // room is empty too. Both exits come before getNewCId, so a dropped lock uses up no id.
    if (!roomGiven("ConferenceRequests::onSendConferenceEditLockRequest", conferenceId))
        return;
    CallsTagWriter writer;
    m_send(writer.writeConferenceEditLock_REQ(m_manager->getNewCId(kind), conferenceId));
}

void ConferenceRequests::onSendConferenceEditUnlockRequest(const QString &conferenceId)
{
    if (!roomGiven("ConferenceRequests::onSendConferenceEditUnlockRequest", conferenceId))
        return;
    CallsTagWriter writer;
    m_send(writer.writeConferenceEditUnlock_REQ(m_manager->getNewCId(TypeOfREQ::StaticConferenceEditUnlock),
                                                conferenceId));
}

void ConferenceRequests::onSendStaticConferenceSet(const tStaticConferenceSettingsEV &cData)
{
    if (!roomGiven("ConferenceRequests::onSendStaticConferenceSet", cData.conferenceId))
        return;
    CallsTagWriter writer;
    m_send(writer.writeConferenceSet_REQ(m_manager->getNewCId(TypeOfREQ::StaticConferenceSettingsSync), cData));
}

// Room and member number both travel inside data, so the test reads them from there rather than
// from separate parameters.
void ConferenceRequests::staticConferenceAddMember(const tStaticConferenceMemberEV &data)
{
    if (!roomAndNumberGiven("ConferenceRequests::staticConferenceAddMember", data.conferenceId, data.number))
        return;
    CallsTagWriter writer;
    m_send(writer.writeConferenceAddMember_REQ(m_manager->getNewCId(), data));
}

void ConferenceRequests::staticConferenceSetMember(const tStaticConferenceMemberEV &data)
{
    if (!roomAndNumberGiven("ConferenceRequests::staticConferenceSetMember", data.conferenceId, data.number))
        return;
    CallsTagWriter writer;
    const uint cId = m_manager->getNewCId();
    // A non-empty resetScope turns the change into a reset request. Either way exactly one request
    // goes out, with the same id and the whole of data, so a caller who wants a plain set must
    // leave resetScope empty.
    m_send(data.resetScope.isEmpty() ? writer.writeConferenceSetMember_REQ(cId, data)
                                     : writer.writeConferenceResetMember_REQ(cId, data));
}

void ConferenceRequests::staticConferenceDelMember(const QString &conferenceID, const QString &number)
{
    if (!roomAndNumberGiven("ConferenceRequests::staticConferenceDelMember", conferenceID, number))
        return;
    CallsTagWriter writer;
    m_send(writer.writeConferenceDelMember_REQ(m_manager->getNewCId(), conferenceID, number));
}

void ConferenceRequests::onSendStaticConferenceSetMembers(const tStaticConferenceMembersEV &mData)
{
    if (!roomGiven("ConferenceRequests::onSendStaticConferenceSetMembers", mData.conferenceId))
        return;
    CallsTagWriter writer;
    m_send(writer.writeConferenceSetMembers_REQ(m_manager->getNewCId(), mData));
}

void ConferenceRequests::onSendStaticConferenceSetMembersDefault(const tStaticConferenceMembersEV &mData)
{
    if (!roomGiven("ConferenceRequests::onSendStaticConferenceSetMembersDefault", mData.conferenceId))
        return;
    CallsTagWriter writer;
    m_send(writer.writeConferenceSetMembersDefault_REQ(m_manager->getNewCId(), mData));
}

void ConferenceRequests::onSendConferenceSetMembersReset(const tStaticConferenceMembersEV &mData)
{
    if (!roomGiven("ConferenceRequests::onSendConferenceSetMembersReset", mData.conferenceId))
        return;
    CallsTagWriter writer;
    m_send(writer.writeConferenceResetMembers_REQ(m_manager->getNewCId(), mData));
}

// Sends between zero and three requests. A switch that is neither on nor off is left alone: with
// denoise on, dropSilence off and detectTalk neither, two requests go out, DenoiseOn and then
// DropSilenceOff.
void ConferenceRequests::onSendConferenceSetCalls(const tStaticConferenceMembersEV &mData)
{
    if (!roomGiven("ConferenceRequests::onSendConferenceSetCalls", mData.conferenceId))
        return;
    using PbxOnOff::isOff;
    using PbxOnOff::isOn;
    const QString &room = mData.conferenceId;
    // One writer builds up to three documents in a row here, so each write call has to return a
    // complete document. Each request draws its own id.
    CallsTagWriter writer;
    // three independent switches, each its own request for all of the room's
    // calls
    if (isOn(mData.denoise))
        m_send(writer.writeConferenceDenoiseOn_REQ(m_manager->getNewCId(), room, true, {}));
    else if (isOff(mData.denoise))
        m_send(writer.writeConferenceDenoiseOff_REQ(m_manager->getNewCId(), room, true, {}));
    // The thresholds go out only when a switch is turned on. dropSilence and detectTalk read the
    // same pair from mData, so they can't be given different values in one call.
    if (isOn(mData.dropSilence))
        m_send(writer.writeConferenceDropSilenceOn_REQ(m_manager->getNewCId(), room, true, {}, mData.talkingThreshold,
                                                       mData.silenceThreshold));
    else if (isOff(mData.dropSilence))
        m_send(writer.writeConferenceDropSilenceOff_REQ(m_manager->getNewCId(), room, true, {}));
    if (isOn(mData.detectTalk))
        m_send(writer.writeConferenceDetectTalkOn_REQ(m_manager->getNewCId(), room, true, {}, mData.talkingThreshold,
                                                      mData.silenceThreshold));
    else if (isOff(mData.detectTalk))
        m_send(writer.writeConferenceDetectTalkOff_REQ(m_manager->getNewCId(), room, true, {}));
}

void ConferenceRequests::staticConferenceCallOrKickMember(const QString &conferenceId, tCallInConferenceCmd cmd,
                                                          const QStringList &param)
{
    if (!roomGiven("ConferenceRequests::staticConferenceCallOrKickMember", conferenceId))
        return;
    CallsTagWriter writer;
    // The meaning of param depends on cmd: numbers for the dial commands, call ids for the kick
    // commands. Ids are drawn inside the cases, so a cmd outside these four sends nothing and uses
    // none.
    switch (cmd) {
    case CallInConf_DialNumbers:
        m_send(writer.writeConferenceDial_REQ(m_manager->getNewCId(), conferenceId, false, param));
        break;
    case CallInConf_DialAllOnDesktop:
        m_send(writer.writeConferenceDial_REQ(m_manager->getNewCId(), conferenceId, true, param));
        break;
    case CallInConf_KickCalls:
        m_send(writer.writeConferenceKick_REQ(m_manager->getNewCId(), conferenceId, false, param));
        break;
    case CallInConf_KickAll:
        m_send(writer.writeConferenceKick_REQ(m_manager->getNewCId(), conferenceId, true, param));
        break;
    }
}

// The flag tells whether the microphone is on, so true leads to an unmute request.
// sendMemberOrCallMicState takes the opposite sense, where true means muted; mind this when moving
// calls between the two.
void ConferenceRequests::staticConferenceMute(const QString &conferenceId, bool micOn, bool allMembers,
                                              const QStringList &listOfNumbers)
{
    CallsTagWriter writer;
    const uint cId = m_manager->getNewCId();
    m_send(micOn ? writer.writeConferenceUnmute_REQ(cId, conferenceId, allMembers, listOfNumbers)
                 : writer.writeConferenceMute_REQ(cId, conferenceId, allMembers, listOfNumbers));
}

// Works on two levels. With callOnly, number is used as a call id in a mute or unmute request;
// otherwise it is a member's number and the state goes out as a change of that member's settings.
void ConferenceRequests::sendMemberOrCallMicState(const QString &conferenceId, const QString &number, bool isMuted,
                                                  bool callOnly)
{
    if (conferenceId.isEmpty() || number.isEmpty()) {
        qDebug() << "ConferenceRequests::sendMemberOrCallMicState"
                 << "ERROR Puste dane!! conferenceId=" << conferenceId << "number=" << number;
        return;
    }
    CallsTagWriter writer;
    const uint cId = m_manager->getNewCId();
    // allCalls is false and the list has one entry, so just this call is addressed.
    if (callOnly) {
        m_send(isMuted ? writer.writeConferenceMute_REQ(cId, conferenceId, false, {number})
                       : writer.writeConferenceUnmute_REQ(cId, conferenceId, false, {number}));
        return;
    }
    // Only the room, number, muted and allCalls are filled in; the other fields keep what the
    // struct's default construction gives them. For isMuted true, muted becomes "On".
    tStaticConferenceMemberEV member;
    member.conferenceId = conferenceId;
    member.number = number;
    member.muted = isMuted ? QStringLiteral("On") : QStringLiteral("Off");
    member.allCalls = QStringLiteral("All_Calls");
    m_send(writer.writeConferenceSetMember_REQ(cId, member));
}

// ---- group calls

void ConferenceRequests::conferenceGroupCreate(const QString &conferenceId, const QString &name,
                                               const QStringList &partsList, bool denoise, bool dropSilence,
                                               int talkingTh, int silenceTh, const QString &micMode)
{
    // A group can't be created without participants, so an empty list ends here before an id is
    // drawn. The conferenceId is logged but not tested.
    if (partsList.isEmpty()) {
        qDebug() << "ConferenceRequests::conferenceGroupCreate"
                 << "ERROR Confernece Group Create conferenceId:" << conferenceId << "pusta lista skladnikow!";
        return;
    }
    CallsTagWriter writer;
    // Thresholds are passed on as they come. By the writer's rule a negative one, such as -1,
    // counts as not given and is replaced by the process-wide default, so callers need no default
    // of their own.
    m_send(writer.writeGroupCreate_REQ(m_manager->getNewCId(TypeOfREQ::GroupCreate_REQ), conferenceId, name, partsList, denoise, dropSilence,
                                       talkingTh, silenceTh, micMode));
}

void ConferenceRequests::conferenceGroupAddMember(const QString &groupId, const QStringList &parts, bool denoise,
                                                  bool dropSilence, int talkingTh, int silenceTh,
                                                  const QString &micMode)
{
    // The same rule as for creation: with no parts there is nothing to add. Negative thresholds
    // again select the writer's defaults.
    if (parts.isEmpty()) {
        qDebug() << "ConferenceRequests::conferenceGroupAddMember"
                 << "ERROR Confernece Group add members groupId:" << groupId << "pusta lista skladnikow!";
        return;
    }
    CallsTagWriter writer;
    m_send(writer.writeGroupAddMember_REQ(m_manager->getNewCId(), groupId, parts, denoise, dropSilence, talkingTh,
                                          silenceTh, micMode));
}

void ConferenceRequests::conferenceGroupDelMember(const QString &groupId, const QString &channel)
{
    // Removal works on one channel per request, so taking out several members needs one call for
    // each.
    if (channel.isEmpty()) {
        qDebug() << "ConferenceRequests::conferenceGroupDelMember"
                 << "ERROR  groupId:" << groupId << "pusta lista skladnikow!";
        return;
    }
    CallsTagWriter writer;
    m_send(writer.writeGroupDelMember_REQ(m_manager->getNewCId(), groupId, channel));
}

void ConferenceRequests::callConference(const QString &groupId, const QString &conferenceName, int channel)
{
    CallsTagWriter writer;
    m_send(writer.writeGroupDial_REQ(m_manager->getNewCId(), groupId, conferenceName, channel));
    qDebug() << "ConferenceRequests::callConference"
             << "Confernece Group Dial, groupId:" << groupId;
}

void ConferenceRequests::setConferencePause(const QString &groupId, bool pause)
{
    CallsTagWriter writer;
    m_send(writer.writeGroupPause_REQ(m_manager->getNewCId(), groupId, pause));
    qDebug() << "ConferenceRequests::setConferencePause"
             << "Confernece Group Pause, groupId:" << groupId << " pause=" << pause;
}

// The acoustics request is shared by three methods, each of which fills in its own part. This one
// sets mic for a single channel and leaves denoise and dropSilence as empty strings and both
// thresholds at 0.
void ConferenceRequests::conferenceGroupSetAcoustic(const QString &groupId, const QString &mic, const QString &channel)
{
    if (channel.isEmpty()) {
        qDebug() << "ConferenceRequests::conferenceGroupSetAcoustic"
                 << "ERROR  groupId:" << groupId << "pusta lista skladnikow!";
        return;
    }
    CallsTagWriter writer;
    m_send(
        writer.writeGroupConfAcoustics_REQ(m_manager->getNewCId(), groupId, mic, QString(), QString(), 0, 0, channel));
}

void ConferenceRequests::setConferenceDenoise(const QString &groupId, bool denoise)
{
    CallsTagWriter writer;
    // Only denoise carries a value, as "On" or "Off". The channel is the fixed text "0", so unlike
    // conferenceGroupSetAcoustic there is no channel to test.
    m_send(writer.writeGroupConfAcoustics_REQ(m_manager->getNewCId(), groupId, QString(),
                                              denoise ? QStringLiteral("On") : QStringLiteral("Off"), QString(), 0, 0,
                                              QStringLiteral("0")));
}

void ConferenceRequests::setConferenceDropSilence(const QString &groupId, bool dropSilence, int tTh, int sTh)
{
    CallsTagWriter writer;
    // tTh and sTh are passed along for "Off" as well as for "On". The negative-means-default rule
    // is stated for create and add-member requests only, so don't count on it here.
    m_send(writer.writeGroupConfAcoustics_REQ(m_manager->getNewCId(), groupId, QString(), QString(),
                                              dropSilence ? QStringLiteral("On") : QStringLiteral("Off"), tTh, sTh,
                                              QStringLiteral("0")));
}
