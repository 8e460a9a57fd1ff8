/*
 * Builds the XML requests that control calls, static conferences and group calls, and hands each
 * back as bytes; sending them is left to the caller. A start helper opens the request with its id
 * and the leading elements its family shares: a call reference for call requests, the user's id
 * for conferences and groups, followed by the conference id where one is needed. The method then
 * adds its own elements and finishDocument() ends the document and gives the result. The helpers
 * write through the same xml() writer, so the order of calls is the order of elements, and a
 * request once started has to be finished before the next one begins.
 */
#include "callstagwriter.h"

#include "appglobals.h"
#include "userinfo.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace {

// the settings of a member that the conference requests carry, in the order the PBX takes them
template <typename MemberSettings>
QList<QPair<QString, const QString *>> memberSettings(const MemberSettings &settings)
{
    // The list holds pointers into the settings passed in, not copies of the texts, so that object
    // must outlive the list. As a template it serves both the one-member and the many-members
    // record, which need fields of these same names. Callers use the pairs in two ways: the set
    // requests write name and text, the reset requests write just the name of each filled setting.
    return {
        {QStringLiteral("Auto_Ringing"), &settings.autoRinging},
        {QStringLiteral("Muted"), &settings.muted},
        {QStringLiteral("Volume"), &settings.volume},
        {QStringLiteral("Denoise"), &settings.denoise},
        {QStringLiteral("DropSilence"), &settings.dropSilence},
        {QStringLiteral("DetectTalk"), &settings.detectTalk},
        {QStringLiteral("TalkingThreshold"), &settings.talkingThreshold},
        {QStringLiteral("SilenceThreshold"), &settings.silenceThreshold},
    };
}

} // namespace

// Tells whether a text can stand as an element name. It has to begin with a letter or an
// underscore, so "Start" passes, while "3PTY" and an empty text fail.
bool CallsTagWriter::isValidCommandName(const QString &command)
{
    // Static, so the pattern is built on the first call and reused afterwards.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return name.match(command).hasMatch();
}

// Opens a request about one call and puts the call reference first. The document stays open: the
// caller adds what else the request needs and must end with finishDocument().
void CallsTagWriter::startRequest(const QString &request, uint cId, const QString &cr)
{
    startRequestDocument(request, cId);
    xml().writeTextElement(QStringLiteral("CR"), cr);
}

// The whole of a request that consists of a call reference and one value. The value is written
// even when empty, which gives an empty element rather than none. The stream writer escapes the
// text, so characters such as "<" or "&" in a value do not break the document; the element name is
// not escaped and has to be a valid one.
QByteArray CallsTagWriter::writeCallValueRequest(const QString &request, uint cId, const QString &cr,
                                                 const QString &element, const QString &value)
{
    startRequest(request, cId, cr);
    xml().writeTextElement(element, value);
    return finishDocument();
}

QByteArray CallsTagWriter::writeRegister_REQ(uint cId)
{
    startRequestDocument(QStringLiteral("Register_REQ"), cId);
    xml().writeEmptyElement(QStringLiteral("Refresh"));
    return finishDocument();
}

// The number goes out as given. How it is to be understood travels separately in "NrType", which
// is written for national and international calls; with another call type the element is left out
// altogether.
QByteArray CallsTagWriter::writeDial_REQ(uint cId, const QString &number, tCallType callType)
{
    startRequestDocument(QStringLiteral("Dial_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Number"), number);
    if (callType == NationalCall)
        xml().writeTextElement(QStringLiteral("NrType"), QStringLiteral("National"));
    else if (callType == InternationalCall)
        xml().writeTextElement(QStringLiteral("NrType"), QStringLiteral("International"));
    // The marker depends on the terminal kind UserInfo reports at the moment of writing, not on an
    // argument of the caller.
    if (UserInfo::isYfxTerminal())
        xml().writeEmptyElement(QStringLiteral("SpkOn"));
    return finishDocument();
}

QByteArray CallsTagWriter::writeCallEnd_REQ(uint cId, const QString &currentCR, const QString &cause)
{
    return writeCallValueRequest(QStringLiteral("CallEnd_REQ"), cId, currentCR, QStringLiteral("RelCause"), cause);
}

QByteArray CallsTagWriter::writeHold_REQ(uint cId, const QString &currentCR)
{
    startRequest(QStringLiteral("Hold_REQ"), cId, currentCR);
    return finishDocument();
}

// With join set, both markers are added; without it the request carries just the call reference
// and is a plain retrieve.
QByteArray CallsTagWriter::writeRetrieve_REQ(uint cId, const QString &currentCR, bool join)
{
    startRequest(QStringLiteral("Retrieve_REQ"), cId, currentCR);
    if (join) {
        xml().writeEmptyElement(QStringLiteral("JoinCall"));
        xml().writeEmptyElement(QStringLiteral("JoinSound"));
    }
    return finishDocument();
}

// Two call references go into one request, and their place tells them apart: the current call
// stands directly under the request, the held one inside "Holded". Both arguments are plain
// strings, so swapping them compiles and exchanges the roles of the two calls.
QByteArray CallsTagWriter::writeTransfer_REQ(uint cId, const QString &currentCR, const QString &holdedCR)
{
    startRequest(QStringLiteral("Transfer_REQ"), cId, currentCR);
    // Nothing here closes "Holded"; it is the last element, and ending it is left to
    // finishDocument().
    xml().writeStartElement(QStringLiteral("Holded"));
    xml().writeTextElement(QStringLiteral("CR"), holdedCR);
    return finishDocument();
}

QByteArray CallsTagWriter::writeRedirect_REQ(uint cId, const QString &currentCR, const QString &number)
{
    return writeCallValueRequest(QStringLiteral("Redirect_REQ"), cId, currentCR, QStringLiteral("Number"), number);
}

QByteArray CallsTagWriter::writePark_REQ(uint cId, const QString &currentCR)
{
    startRequest(QStringLiteral("Park_REQ"), cId, currentCR);
    return finishDocument();
}

QByteArray CallsTagWriter::writeParkInto_REQ(uint cId, const QString &currentCR, const QString &parking)
{
    return writeCallValueRequest(QStringLiteral("ParkInto_REQ"), cId, currentCR, QStringLiteral("Parking"), parking);
}

// The digit comes before the call reference here, the other way round than in the neighbouring
// methods. Both are strings, so the compiler does not notice a mix-up.
QByteArray CallsTagWriter::writeSendDigit_REQ(uint cId, const QString &digit, const QString &currentCR)
{
    return writeCallValueRequest(QStringLiteral("SendDigit_REQ"), cId, currentCR, QStringLiteral("Digits"), digit);
}

// Asks by number and not by call, so no call reference is written and startRequest() is not used.
QByteArray CallsTagWriter::writeCallList_REQ(uint cId, const QString &number)
{
    return writeOneValueRequest(QStringLiteral("CallList_REQ"), cId, QStringLiteral("Number"), number);
}

// The name travels in the "Comment" element. "JoinSound" is always added here, while
// writeRetrieve_REQ() adds it on request.
QByteArray CallsTagWriter::writeJoin_REQ(uint cId, const QString &cr, const QString &name)
{
    startRequest(QStringLiteral("Join_REQ"), cId, cr);
    xml().writeTextElement(QStringLiteral("Comment"), name);
    xml().writeEmptyElement(QStringLiteral("JoinSound"));
    return finishDocument();
}

// The command becomes an element name inside "Join", not a text. Returns an empty array when the
// command cannot be such a name, so callers have to expect that result and send nothing then.
QByteArray CallsTagWriter::writeFacility_REQ(uint cId, const QString &cr, const QString &joinCommand)
{
    // The stream writer escapes texts but puts element names out as they are, so a command with a
    // space or "<" would spoil the document. The check stands before startRequest() so that a
    // refusal leaves no half-written document in the shared writer.
    if (!isValidCommandName(joinCommand))
        return QByteArray();
    startRequest(QStringLiteral("Facility_REQ"), cId, cr);
    xml().writeStartElement(QStringLiteral("Join"));
    xml().writeEmptyElement(joinCommand);
    return finishDocument();
}

// ---- static conferences and group calls

void CallsTagWriter::writeUserRequestStart(const QString &request, uint cId)
{
    // The user's id is read from UserInfo while writing, so it must already be known there when a
    // conference or group request is made.
    startRequestDocument(request, cId);
    xml().writeTextElement(QStringLiteral("Id"), UserInfo::userId());
}

// Common head of the static-conference requests that concern one room: request id, user id, then
// the conference id. The document is left open for the caller's elements.
void CallsTagWriter::writeConferenceStart(const QString &request, uint cId, const QString &conferenceId)
{
    writeUserRequestStart(request, cId);
    xml().writeTextElement(QStringLiteral("Conference_Id"), conferenceId);
}

// Names the calls a request applies to: either one marker for all of them or one "Call_Id" per
// entry, in the order of the list. For example, false with the ids 7 and 9 writes two elements,
// and false with an empty list writes none.
void CallsTagWriter::writeCallsOf(bool allCalls, const QStringList &callIds)
{
    if (allCalls) {
        xml().writeEmptyElement(QStringLiteral("All_Calls"));
        // With the marker written, the id list is ignored even if it is filled.
        return;
    }
    for (const QString &callId : callIds)
        xml().writeTextElement(QStringLiteral("Call_Id"), callId);
}

QByteArray CallsTagWriter::writeConferenceList_REQ(uint cId)
{
    writeUserRequestStart(QStringLiteral("ConferenceList_REQ"), cId);
    return finishDocument();
}

QByteArray CallsTagWriter::writeConferenceMembers_REQ(uint cId, QString conferenceId)
{
    writeConferenceStart(QStringLiteral("ConferenceMembers_REQ"), cId, conferenceId);
    return finishDocument();
}

QByteArray CallsTagWriter::writeConferenceRegister_REQ(uint cId, QString conferenceId)
{
    writeConferenceStart(QStringLiteral("ConferenceRegister_REQ"), cId, conferenceId);
    return finishDocument();
}

QByteArray CallsTagWriter::writeConferenceEditLock_REQ(uint cId, QString conferenceId)
{
    writeConferenceStart(QStringLiteral("ConferenceEditLock_REQ"), cId, conferenceId);
    return finishDocument();
}

QByteArray CallsTagWriter::writeConferenceEditUnlock_REQ(uint cId, QString conferenceId)
{
    writeConferenceStart(QStringLiteral("ConferenceEditUnlock_REQ"), cId, conferenceId);
    return finishDocument();
}

// Carries a partial change: a setting left empty in the record does not appear in the request. To
// send a new setting, its field must hold a text, and a switch is turned off by its word for off,
// not by an empty string.
QByteArray CallsTagWriter::writeConferenceSet_REQ(uint cId, tStaticConferenceSettingsEV cData)
{
    writeConferenceStart(QStringLiteral("ConferenceSet_REQ"), cId, cData.conferenceId);
    writeTextIfNotEmpty(QStringLiteral("Name"), cData.name);
    // An empty pin is simply left out here, so it cannot ask for removal. That wish comes in
    // pinClear, whose text must begin with "Clear" in exactly this case.
    writeTextIfNotEmpty(QStringLiteral("Pin"), cData.pin);
    // an empty "Pin" takes the room's PIN away
    if (cData.pinClear.startsWith(QLatin1String("Clear")))
        xml().writeEmptyElement(QStringLiteral("Pin"));
    writeTextIfNotEmpty(QStringLiteral("Language"), cData.language);
    writeTextIfNotEmpty(QStringLiteral("WelcomeSoundEnabled"), cData.welcomeSoundEnabled);
    writeTextIfNotEmpty(QStringLiteral("NewSoundEnabled"), cData.newSoundEnabled);
    writeTextIfNotEmpty(QStringLiteral("NewSoundType"), cData.newSoundType);
    writeTextIfNotEmpty(QStringLiteral("MelodyEmpty"), cData.melodyEmpty);
    writeTextIfNotEmpty(QStringLiteral("AdminsOnly"), cData.adminsOnly);
    writeTextIfNotEmpty(QStringLiteral("AdminsHangup"), cData.adminsHangup);
    writeTextIfNotEmpty(QStringLiteral("AdminsMute"), cData.adminsMute);
    writeTextIfNotEmpty(QStringLiteral("ButtonsSize"), cData.buttonsSize);
    return finishDocument();
}

QByteArray CallsTagWriter::writeConferenceAddMember_REQ(uint cId, tStaticConferenceMemberEV data)
{
    writeConferenceStart(QStringLiteral("ConferenceAddMember_REQ"), cId, data.conferenceId);
    xml().writeTextElement(QStringLiteral("Number"), data.number);
    // "Button" is opened even if no button value is filled. It can stay open until
    // finishDocument() because nothing follows that belongs outside it.
    xml().writeStartElement(QStringLiteral("Button"));
    writeButtonValues(data);
    return finishDocument();
}

// Changes one member, found by its number within the conference. Values left empty are not sent.
QByteArray CallsTagWriter::writeConferenceSetMember_REQ(uint cId, tStaticConferenceMemberEV data)
{
    writeConferenceStart(QStringLiteral("ConferenceSetMember_REQ"), cId, data.conferenceId);
    xml().writeTextElement(QStringLiteral("Number"), data.number);
    // "Button" is written when at least one of its four values is filled. A request that just
    // changes "Muted" therefore has no empty "Button" in it.
    if (!data.buttonVisible.isEmpty() || !data.buttonPosX.isEmpty() || !data.buttonPosY.isEmpty()
        || !data.buttonName.isEmpty()) {
        xml().writeStartElement(QStringLiteral("Button"));
        writeButtonValues(data);
        // "Muted" and "All_Calls" belong to the member, beside "Button", as in the PBX's events
        xml().writeEndElement();
    }
    writeTextIfNotEmpty(QStringLiteral("Muted"), data.muted);
    // The field serves as a flag: whatever text it holds adds the marker, and the text itself is
    // not sent.
    if (!data.allCalls.isEmpty())
        xml().writeEmptyElement(QStringLiteral("All_Calls"));
    return finishDocument();
}

// Writes the children of "Button"; the caller must have opened that element. Otherwise "Name"
// would land directly under the request, where writeConferenceSet_REQ() uses it for the name of
// the room.
void CallsTagWriter::writeButtonValues(const tStaticConferenceMemberEV &data)
{
    writeTextIfNotEmpty(QStringLiteral("Visible"), data.buttonVisible);
    writeTextIfNotEmpty(QStringLiteral("PosX"), data.buttonPosX);
    writeTextIfNotEmpty(QStringLiteral("PosY"), data.buttonPosY);
    writeTextIfNotEmpty(QStringLiteral("Name"), data.buttonName);
}

// Names the properties to reset as empty elements inside "Reset". The record's values are not
// sent; a filled field merely marks its property. With just muted filled and no scope, "Reset"
// contains "Muted" alone.
QByteArray CallsTagWriter::writeConferenceResetMember_REQ(uint cId, tStaticConferenceMemberEV data)
{
    writeConferenceStart(QStringLiteral("ConferenceResetMember_REQ"), cId, data.conferenceId);
    xml().writeTextElement(QStringLiteral("Number"), data.number);
    xml().writeStartElement(QStringLiteral("Reset"));
    // A scope beginning with "all", in upper or lower case, selects the eight member settings and
    // the button, whatever the fields hold.
    const bool all = data.resetScope.toLower().startsWith(QLatin1String("all"));
    QList<QPair<QString, const QString *>> properties = memberSettings(data);
    // The button is reset as a whole, and buttonVisible stands for it: a filled position or button
    // name does not select it. The list is not const for the sake of this one addition.
    properties.append({QStringLiteral("Button"), &data.buttonVisible});
    for (const auto &property : properties) {
        if (all || !property.second->isEmpty())
            xml().writeEmptyElement(property.first);
    }
    return finishDocument();
}

QByteArray CallsTagWriter::writeConferenceDelMember_REQ(uint cId, QString conferenceId, QString number)
{
    writeConferenceStart(QStringLiteral("ConferenceDelMember_REQ"), cId, conferenceId);
    xml().writeTextElement(QStringLiteral("Number"), number);
    return finishDocument();
}

// Shared by the request for the present members and the one for the defaults, so both send the
// same settings in the same order. Empty settings are skipped.
void CallsTagWriter::writeMembersValues(const tStaticConferenceMembersEV &mData)
{
    const auto settings = memberSettings(mData);
    for (const auto &setting : settings)
        writeTextIfNotEmpty(setting.first, *setting.second);
}

QByteArray CallsTagWriter::writeConferenceSetMembers_REQ(uint cId, tStaticConferenceMembersEV mData)
{
    writeConferenceStart(QStringLiteral("ConferenceSetMembers_REQ"), cId, mData.conferenceId);
    writeMembersValues(mData);
    if (!mData.allCalls.isEmpty())
        xml().writeEmptyElement(QStringLiteral("All_Calls"));
    // The filter is opened when at least one of its two conditions is filled, so an unfiltered
    // request has no empty "Filter". It comes last and is left for finishDocument() to end.
    if (!mData.filterVisibleButtons.isEmpty() || !mData.filterAutoMuted.isEmpty()) {
        xml().writeStartElement(QStringLiteral("Filter"));
        writeTextIfNotEmpty(QStringLiteral("VisibleButtons"), mData.filterVisibleButtons);
        writeTextIfNotEmpty(QStringLiteral("AutoMuted"), mData.filterAutoMuted);
    }
    return finishDocument();
}

// Takes the same record as writeConferenceSetMembers_REQ(), but allCalls and the filter fields are
// not read: the marker is written in any case.
QByteArray CallsTagWriter::writeConferenceSetMembersDefault_REQ(uint cId, tStaticConferenceMembersEV mData)
{
    writeConferenceStart(QStringLiteral("ConferenceSetMembersDefault_REQ"), cId, mData.conferenceId);
    writeMembersValues(mData);
    // the PBX spells the marker of this one request without the underscore
    xml().writeEmptyElement(QStringLiteral("AllCalls"));
    return finishDocument();
}

// As in writeConferenceResetMember_REQ(), a filled setting marks its property and its value is not
// sent. There is no scope for everything here: the settings to reset have to be marked one by one.
QByteArray CallsTagWriter::writeConferenceResetMembers_REQ(uint cId, tStaticConferenceMembersEV mData)
{
    writeConferenceStart(QStringLiteral("ConferenceResetMembers_REQ"), cId, mData.conferenceId);
    xml().writeStartElement(QStringLiteral("Reset"));
    // The field works as a switch. Any text in it sends the fixed "True", not the text itself. The
    // filter sits inside "Reset" here, whereas the set request puts it directly under the request.
    if (!mData.filterVisibleButtons.isEmpty()) {
        xml().writeStartElement(QStringLiteral("Filter"));
        xml().writeTextElement(QStringLiteral("VisibleButtons"), QStringLiteral("True"));
        // The filter must be closed before the loop, or the properties to reset would become
        // children of "Filter" instead of "Reset".
        xml().writeEndElement();
    }
    const auto properties = memberSettings(mData);
    for (const auto &property : properties) {
        if (!property.second->isEmpty())
            xml().writeEmptyElement(property.first);
    }
    return finishDocument();
}

// Dials either the members with a visible button or the numbers listed. When allOnDesktop is set
// the list is ignored; when it is not set and the list is empty, the request names nobody.
QByteArray CallsTagWriter::writeConferenceDial_REQ(uint cId, QString conferenceId, bool allOnDesktop,
                                                   QStringList listOfNumbers)
{
    writeConferenceStart(QStringLiteral("ConferenceDial_REQ"), cId, conferenceId);
    if (allOnDesktop) {
        xml().writeEmptyElement(QStringLiteral("All_Members"));
        xml().writeStartElement(QStringLiteral("Filter"));
        xml().writeTextElement(QStringLiteral("VisibleButtons"), QStringLiteral("True"));
    } else {
        // The list is a non-const copy of the argument; qAsConst keeps the range loop from
        // detaching it and copying its data.
        for (const QString &number : qAsConst(listOfNumbers))
            xml().writeTextElement(QStringLiteral("Number"), number);
    }
    return finishDocument();
}

QByteArray CallsTagWriter::writeCallsRequest(const QString &request, uint cId, const QString &conferenceId,
                                             bool allCalls, const QStringList &callIds)
{
    writeConferenceStart(request, cId, conferenceId);
    writeCallsOf(allCalls, callIds);
    return finishDocument();
}

// Like writeCallsRequest(), followed by the two thresholds. They are texts passed on as given,
// with no default put in: an empty one yields an empty element.
QByteArray CallsTagWriter::writeCallsRequestWithThresholds(const QString &request, uint cId,
                                                           const QString &conferenceId, bool allCalls,
                                                           const QStringList &callIds, const QString &talkingTh,
                                                           const QString &silenceTh)
{
    writeConferenceStart(request, cId, conferenceId);
    writeCallsOf(allCalls, callIds);
    xml().writeTextElement(QStringLiteral("TalkingThreshold"), talkingTh);
    xml().writeTextElement(QStringLiteral("SilenceThreshold"), silenceTh);
    return finishDocument();
}

QByteArray CallsTagWriter::writeMuteRequest(const QString &request, uint cId, const QString &conferenceId,
                                            bool allCalls, const QStringList &callIds)
{
    writeConferenceStart(request, cId, conferenceId);
    writeCallsOf(allCalls, callIds);
    // "Buttons_Only" accompanies "All_Calls" and is not written when the calls are named by id.
    if (allCalls)
        xml().writeEmptyElement(QStringLiteral("Buttons_Only"));
    return finishDocument();
}

QByteArray CallsTagWriter::writeConferenceKick_REQ(uint cId, QString conferenceId, bool allCalls,
                                                   QStringList listOfCallId)
{
    return writeCallsRequest(QStringLiteral("ConferenceKick_REQ"), cId, conferenceId, allCalls, listOfCallId);
}

QByteArray CallsTagWriter::writeConferenceMute_REQ(uint cId, QString conferenceId, bool allCalls,
                                                   QStringList listOfCalls)
{
    return writeMuteRequest(QStringLiteral("ConferenceMute_REQ"), cId, conferenceId, allCalls, listOfCalls);
}

// Form for a single call: the id becomes a list of one and allCalls is false, so the request has
// one "Call_Id" and no "Buttons_Only".
QByteArray CallsTagWriter::writeConferenceMute_REQ(uint cId, QString conferenceId, QString callId)
{
    return writeMuteRequest(QStringLiteral("ConferenceMute_REQ"), cId, conferenceId, false, {callId});
}

QByteArray CallsTagWriter::writeConferenceUnmute_REQ(uint cId, QString conferenceId, bool allCalls,
                                                     QStringList listOfCalls)
{
    return writeMuteRequest(QStringLiteral("ConferenceUnmute_REQ"), cId, conferenceId, allCalls, listOfCalls);
}

QByteArray CallsTagWriter::writeConferenceUnmute_REQ(uint cId, QString conferenceId, QString callId)
{
    return writeMuteRequest(QStringLiteral("ConferenceUnmute_REQ"), cId, conferenceId, false, {callId});
}

QByteArray CallsTagWriter::writeConferenceDenoiseOn_REQ(uint cId, QString conferenceId, bool allCalls,
                                                        QStringList listOfCallId)
{
    return writeCallsRequest(QStringLiteral("ConferenceDenoiseOn_REQ"), cId, conferenceId, allCalls, listOfCallId);
}

QByteArray CallsTagWriter::writeConferenceDenoiseOff_REQ(uint cId, QString conferenceId, bool allCalls,
                                                         QStringList listOfCallId)
{
    return writeCallsRequest(QStringLiteral("ConferenceDenoiseOff_REQ"), cId, conferenceId, allCalls,
                             listOfCallId);
}

QByteArray CallsTagWriter::writeConferenceDropSilenceOn_REQ(uint cId, QString conferenceId, bool allCalls,
                                                            QStringList listOfCallId, QString talkingTh,
                                                            QString silenceTh)
{
    return writeCallsRequestWithThresholds(QStringLiteral("ConferenceDropSilenceOn_REQ"), cId, conferenceId,
                                           allCalls, listOfCallId, talkingTh, silenceTh);
}

QByteArray CallsTagWriter::writeConferenceDropSilenceOff_REQ(uint cId, QString conferenceId, bool allCalls,
                                                             QStringList listOfCallId)
{
    return writeCallsRequest(QStringLiteral("ConferenceDropSilenceOff_REQ"), cId, conferenceId, allCalls,
                             listOfCallId);
}

QByteArray CallsTagWriter::writeConferenceDetectTalkOn_REQ(uint cId, QString conferenceId, bool allCalls,
                                                           QStringList listOfCallId, QString talkingTh,
                                                           QString silenceTh)
{
    return writeCallsRequestWithThresholds(QStringLiteral("ConferenceDetectTalkOn_REQ"), cId, conferenceId,
                                           allCalls, listOfCallId, talkingTh, silenceTh);
}

QByteArray CallsTagWriter::writeConferenceDetectTalkOff_REQ(uint cId, QString conferenceId, bool allCalls,
                                                            QStringList listOfCallId)
{
    return writeCallsRequest(QStringLiteral("ConferenceDetectTalkOff_REQ"), cId, conferenceId, allCalls,
                             listOfCallId);
}

// The closing elements common to creating a group and adding members to it. "PlayIntro",
// "DetectTalk" and both thresholds are always written. Denoise and dropSilence appear as "On" or
// not at all; an "Off" is not sent from here.
void CallsTagWriter::writeGroupAcousticsTail(bool denoise, bool dropSilence, int talkingTh, int silenceTh)
{
    if (denoise)
        xml().writeTextElement(QStringLiteral("Denoise"), QStringLiteral("On"));
    xml().writeEmptyElement(QStringLiteral("PlayIntro"));
    if (dropSilence)
        xml().writeTextElement(QStringLiteral("DropSilence"), QStringLiteral("On"));
    xml().writeTextElement(QStringLiteral("DetectTalk"), QStringLiteral("On"));
    // A negative threshold means that the caller has none and takes the default from AppGlobals.
    // Zero counts as a real value: -1 sends the default, 0 sends "0".
    xml().writeTextElement(QStringLiteral("TalkingThreshold"),
                           QString::number(talkingTh < 0 ? AppGlobals::defaultTalkingThreshold : talkingTh));
    xml().writeTextElement(QStringLiteral("SilenceThreshold"),
                           QString::number(silenceTh < 0 ? AppGlobals::defaultSilenceThreshold : silenceTh));
}

// Two ids go out: "Id" is the user's own, written by the start helper, and "User_Id" carries
// conferenceId. The members follow as one "MemberNum" each, in the order of the list.
QByteArray CallsTagWriter::writeGroupCreate_REQ(uint cId, QString conferenceId, QString name, QStringList partsList,
                                                bool denoise, bool dropSilence, int talkingTh, int silenceTh,
                                                QString micMode)
{
    writeUserRequestStart(QStringLiteral("GroupCreate_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Type"), QStringLiteral("Conference"));
    xml().writeTextElement(QStringLiteral("User_name"), name);
    xml().writeTextElement(QStringLiteral("User_Id"), conferenceId);
    writeTextIfNotEmpty(QStringLiteral("AcousticsType"), micMode);
    for (const QString &part : qAsConst(partsList))
        xml().writeTextElement(QStringLiteral("MemberNum"), part);
    writeGroupAcousticsTail(denoise, dropSilence, talkingTh, silenceTh);
    return finishDocument();
}

// Extends an existing group, named by groupId. Empty entries among the parts are skipped. The
// acoustics type comes after the members here, while writeGroupCreate_REQ() puts it before them.
QByteArray CallsTagWriter::writeGroupAddMember_REQ(uint cId, QString groupId, QStringList parts, bool denoise,
                                                   bool dropSilence, int talkingTh, int silenceTh, QString micMode)
{
    writeUserRequestStart(QStringLiteral("GroupAddMember_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Group_Id"), groupId);
    for (const QString &part : qAsConst(parts))
        writeTextIfNotEmpty(QStringLiteral("MemberNum"), part);
    writeTextIfNotEmpty(QStringLiteral("AcousticsType"), micMode);
    writeGroupAcousticsTail(denoise, dropSilence, talkingTh, silenceTh);
    return finishDocument();
}

QByteArray CallsTagWriter::writeGroupDelMember_REQ(uint cId, QString groupId, QString channel)
{
    writeUserRequestStart(QStringLiteral("GroupDelMember_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Group_Id"), groupId);
    xml().writeTextElement(QStringLiteral("Channel"), channel);
    return finishDocument();
}

QByteArray CallsTagWriter::writeGroupDial_REQ(uint cId, QString groupId, QString conferenceName, int channel)
{
    writeUserRequestStart(QStringLiteral("GroupDial_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Channel"), QString::number(channel));
    xml().writeTextElement(QStringLiteral("Group_Id"), groupId);
    xml().writeTextElement(QStringLiteral("Display"), conferenceName);
    return finishDocument();
}

// Pausing and resuming differ in the request name alone; the content is the same.
QByteArray CallsTagWriter::writeGroupPause_REQ(uint cId, QString groupId, bool pause)
{
    writeUserRequestStart(pause ? QStringLiteral("GroupPause_REQ") : QStringLiteral("GroupUnpause_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Group_Id"), groupId);
    return finishDocument();
}

// Changes the acoustics of one channel in a group. An empty mic, denoise or dropSilence is left
// out. Unlike in writeGroupAcousticsTail(), the switches are texts, so the caller chooses the word
// that is sent.
QByteArray CallsTagWriter::writeGroupConfAcoustics_REQ(uint cId, QString groupId, QString mic, QString denoise,
                                                       QString dropSilence, int talkingTh, int silenceTh,
                                                       QString channel)
{
    writeUserRequestStart(QStringLiteral("GroupConfAcoustics_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Group_Id"), groupId);
    xml().writeTextElement(QStringLiteral("Channel"), channel);
    writeTextIfNotEmpty(QStringLiteral("AcousticsType"), mic);
    writeTextIfNotEmpty(QStringLiteral("Denoise"), denoise);
    // The thresholds depend on dropSilence: while it is empty they are not sent, whatever numbers
    // were passed. When they are sent, they go out as given, without the defaults that
    // writeGroupAcousticsTail() puts in for negative numbers.
    if (!dropSilence.isEmpty()) {
        xml().writeTextElement(QStringLiteral("DropSilence"), dropSilence);
        xml().writeTextElement(QStringLiteral("TalkingThreshold"), QString::number(talkingTh));
        xml().writeTextElement(QStringLiteral("SilenceThreshold"), QString::number(silenceTh));
    }
    return finishDocument();
}
