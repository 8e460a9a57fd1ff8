#pragma once
// Requests of the "Calls" module. The link never makes up a call reference: every "CR" comes
// from a CallItem the PBX reported and is passed through unchanged.

#include "pbxwriter.h"

#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include <QString>
#include <QStringList>

enum tCallType { InternalCall = 1, NationalCall = 2, InternationalCall = 3 };

class CallsTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    CallsTagWriter() : PBXWriter(QStringLiteral("Calls")) {}

    // a facility command becomes an element name, so only plain names can be sent
    static bool isValidCommandName(const QString &command);

public slots:
    QByteArray writeRegister_REQ(uint cId);
    QByteArray writeDial_REQ(uint cId, const QString &number, tCallType callType);
    QByteArray writeCallEnd_REQ(uint cId, const QString &currentCR, const QString &cause);
    QByteArray writeHold_REQ(uint cId, const QString &currentCR);
    QByteArray writeRetrieve_REQ(uint cId, const QString &currentCR, bool join);
    QByteArray writeTransfer_REQ(uint cId, const QString &currentCR, const QString &holdedCR);
    QByteArray writeRedirect_REQ(uint cId, const QString &currentCR, const QString &number);
    QByteArray writePark_REQ(uint cId, const QString &currentCR);
    QByteArray writeParkInto_REQ(uint cId, const QString &currentCR, const QString &parking);
    QByteArray writeSendDigit_REQ(uint cId, const QString &digit, const QString &currentCR);
    QByteArray writeCallList_REQ(uint cId, const QString &number);
    QByteArray writeJoin_REQ(uint cId, const QString &cr, const QString &name);
    // empty when joinCommand is no plain element name
    QByteArray writeFacility_REQ(uint cId, const QString &cr, const QString &joinCommand);

private:
    // request element, "CId" and the call reference
    void startRequest(const QString &request, uint cId, const QString &cr);
    // a whole document whose request carries "CId", the call reference and one value
    QByteArray writeCallValueRequest(const QString &request, uint cId, const QString &cr, const QString &element,
                                     const QString &value);

    // ---- static conferences and group calls
public slots:
    // Static rooms: every request carries the user's PBX id after "CId", and all but the
    // room list the room's id after it.
    QByteArray writeConferenceList_REQ(uint cId);
    QByteArray writeConferenceMembers_REQ(uint cId, QString conferenceId);
    QByteArray writeConferenceRegister_REQ(uint cId, QString conferenceId);
    QByteArray writeConferenceEditLock_REQ(uint cId, QString conferenceId);
    QByteArray writeConferenceEditUnlock_REQ(uint cId, QString conferenceId);
    QByteArray writeConferenceSet_REQ(uint cId, tStaticConferenceSettingsEV cData);
    QByteArray writeConferenceAddMember_REQ(uint cId, tStaticConferenceMemberEV data);
    QByteArray writeConferenceSetMember_REQ(uint cId, tStaticConferenceMemberEV data);
    QByteArray writeConferenceResetMember_REQ(uint cId, tStaticConferenceMemberEV data);
    QByteArray writeConferenceDelMember_REQ(uint cId, QString conferenceId, QString number);
    QByteArray writeConferenceSetMembers_REQ(uint cId, tStaticConferenceMembersEV mData);
    QByteArray writeConferenceSetMembersDefault_REQ(uint cId, tStaticConferenceMembersEV mData);
    QByteArray writeConferenceResetMembers_REQ(uint cId, tStaticConferenceMembersEV mData);
    QByteArray writeConferenceDial_REQ(uint cId, QString conferenceId, bool allOnDesktop, QStringList listOfNumbers);
    QByteArray writeConferenceKick_REQ(uint cId, QString conferenceId, bool allCalls, QStringList listOfCallId);
    QByteArray writeConferenceMute_REQ(uint cId, QString conferenceId, bool allCalls, QStringList listOfCalls);
    QByteArray writeConferenceMute_REQ(uint cId, QString conferenceId, QString callId);
    QByteArray writeConferenceUnmute_REQ(uint cId, QString conferenceId, bool allCalls, QStringList listOfCalls);
    QByteArray writeConferenceUnmute_REQ(uint cId, QString conferenceId, QString callId);
    QByteArray writeConferenceDenoiseOn_REQ(uint cId, QString conferenceId, bool allCalls, QStringList listOfCallId);
    QByteArray writeConferenceDenoiseOff_REQ(uint cId, QString conferenceId, bool allCalls, QStringList listOfCallId);
    QByteArray writeConferenceDropSilenceOn_REQ(uint cId, QString conferenceId, bool allCalls,
                                                QStringList listOfCallId, QString talkingTh, QString silenceTh);
    QByteArray writeConferenceDropSilenceOff_REQ(uint cId, QString conferenceId, bool allCalls,
                                                 QStringList listOfCallId);
    QByteArray writeConferenceDetectTalkOn_REQ(uint cId, QString conferenceId, bool allCalls,
                                               QStringList listOfCallId, QString talkingTh, QString silenceTh);
    QByteArray writeConferenceDetectTalkOff_REQ(uint cId, QString conferenceId, bool allCalls,
                                                QStringList listOfCallId);

    // Group calls (ad-hoc conferences). A negative threshold of a create or add-member request
    // means "not given" and becomes the process-wide default.
    QByteArray writeGroupCreate_REQ(uint cId, QString conferenceId, QString name, QStringList partsList, bool denoise,
                                    bool dropSilence, int talkingTh, int silenceTh, QString micMode);
    QByteArray writeGroupAddMember_REQ(uint cId, QString groupId, QStringList parts, bool denoise, bool dropSilence,
                                       int talkingTh, int silenceTh, QString micMode);
    QByteArray writeGroupDelMember_REQ(uint cId, QString groupId, QString channel);
    QByteArray writeGroupDial_REQ(uint cId, QString groupId, QString conferenceName, int channel);
    QByteArray writeGroupPause_REQ(uint cId, QString groupId, bool pause);
    QByteArray writeGroupConfAcoustics_REQ(uint cId, QString groupId, QString mic, QString denoise,
                                           QString dropSilence, int talkingTh, int silenceTh, QString channel);

private:
    // request element, "CId", the user's "Id" and, when asked for, "Conference_Id"
    void writeUserRequestStart(const QString &request, uint cId);
    void writeConferenceStart(const QString &request, uint cId, const QString &conferenceId);
    // an empty "All_Calls", or one "Call_Id" per entry
    void writeCallsOf(bool allCalls, const QStringList &callIds);
    QByteArray writeCallsRequest(const QString &request, uint cId, const QString &conferenceId, bool allCalls,
                                 const QStringList &callIds);
    QByteArray writeCallsRequestWithThresholds(const QString &request, uint cId, const QString &conferenceId,
                                               bool allCalls, const QStringList &callIds, const QString &talkingTh,
                                               const QString &silenceTh);
    QByteArray writeMuteRequest(const QString &request, uint cId, const QString &conferenceId, bool allCalls,
                                const QStringList &callIds);
    void writeMembersValues(const tStaticConferenceMembersEV &mData);
    // the values of a member's button; the caller opens "Button"
    void writeButtonValues(const tStaticConferenceMemberEV &data);
    void writeGroupAcousticsTail(bool denoise, bool dropSilence, int talkingTh, int silenceTh);
};
