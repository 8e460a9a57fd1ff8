#include "callstaghandler.h"

#include <QDebug>
#include <QXmlStreamReader>

#include <algorithm>

CallsTagHandler::CallsTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
{
}

void CallsTagHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    static const QMetaEnum keys = QMetaEnum::fromType<Calls>();
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const int key = elementKey(keys, xml.name());
        readStaticConferenceElement(key, xml);
    }
    logReaderError(xml);
}

// ---- static conferences and group calls

namespace {

// The PBX spells the all-calls marker both ways; neither carries anything for a record.
bool isAllCallsMarker(const QStringRef &name)
{
    return name == QLatin1String("All_Calls") || name == QLatin1String("AllCalls");
}

} // namespace

bool CallsTagHandler::readStaticConferenceElement(int key, QXmlStreamReader &xml)
{
    switch (key) {
    case Conferences_ANS: readConferences_ANS(xml); return true;
    case ConferenceMembers_ANS: readConferenceMembers_ANS(xml); return true;
    case Conference_EV: readConference_EV(xml); return true;
    case ConferenceMember_EV: readConferenceMember_EV(xml); return true;
    case ConferenceMembers_EV: readConferenceMembers_EV(xml, false); return true;
    case ConferenceMembersDefault_EV: readConferenceMembers_EV(xml, true); return true;
    case ConferenceCall_EV: readConferenceCall_EV(xml, false); return true;
    case ConferenceCalls_EV: readConferenceCall_EV(xml, true); return true;
    case ConferenceSettings_EV: readConferenceSettings_EV(xml); return true;
    default: return false;
    }
}

bool CallsTagHandler::readConferenceFields(QXmlStreamReader &xml, const char *prefix,
                                           const QVector<ConferenceField> &fields,
                                           const ConferenceGroupReader &special)
{
    static const QMetaEnum keys = QMetaEnum::fromType<Calls>();
    const QString own = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == own)
            return true;
        if (!xml.isStartElement())
            continue;
        const int key = elementKey(keys, xml.name());
        if (key == CId || isAllCallsMarker(xml.name()))
            continue;
        if (special && special(key))
            continue;
        const auto field = std::find_if(fields.cbegin(), fields.cend(),
                                        [key](const ConferenceField &f) { return f.key == key; });
        if (field == fields.cend())
            // read through: its children count as if they stood at this level
            logUnmanaged(prefix, xml.name());
        else if (field->flag)
            *field->target = QLatin1String(field->flag);
        else
            *field->target = xml.readElementText();
    }
    return false;
}

CallsTagHandler::ConferenceGroupReader CallsTagHandler::conferenceGroup(QXmlStreamReader &xml, int groupKey,
                                                                        const char *prefix,
                                                                        const QVector<ConferenceField> &fields)
{
    return [this, &xml, groupKey, prefix, fields](int key) {
        if (key != groupKey)
            return false;
        readConferenceFields(xml, prefix, fields);
        return true;
    };
}

void CallsTagHandler::readConferences_ANS(QXmlStreamReader &xml)
{
    static const QMetaEnum keys = QMetaEnum::fromType<Calls>();
    const QString own = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == own) {
            tStaticConferenceData end;
            end.finish = QStringLiteral("finish");
            emit addStaticConference(end);
            return;
        }
        if (!xml.isStartElement())
            continue;
        const int key = elementKey(keys, xml.name());
        if (key == Conference) {
            const QXmlStreamAttributes attributes = xml.attributes();
            tStaticConferenceData conf;
            conf.id = attributes.value(QLatin1String("Id")).toString();
            conf.number = attributes.value(QLatin1String("Number")).toString();
            conf.name = attributes.value(QLatin1String("Name")).toString();
            conf.isAdmin = attributes.value(QLatin1String("IsAdmin")).toString();
            conf.membersCount = attributes.value(QLatin1String("MembersCount")).toString();
            emit addStaticConference(conf);
        } else if (key != CId) {
            logUnmanaged("CallsTagHandler::readConferences_ANS", xml.name());
        }
    }
}

void CallsTagHandler::readConferenceMembers_ANS(QXmlStreamReader &xml)
{
    static const QMetaEnum keys = QMetaEnum::fromType<Calls>();
    const QString own = xml.name().toString();
    QString conferenceId;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == own)
            return;
        if (!xml.isStartElement())
            continue;
        switch (elementKey(keys, xml.name())) {
        case Conference_Id: conferenceId = xml.readElementText(); break;
        case Member: {
            const QXmlStreamAttributes attributes = xml.attributes();
            tStaticConferenceMemberData member;
            member.conferenceId = conferenceId;
            member.memberId = attributes.value(QLatin1String("Id")).toString();
            member.number = attributes.value(QLatin1String("Number")).toString();
            emit addStaticConferenceMember(member);
            break;
        }
        case CId: break;
        default: logUnmanaged("CallsTagHandler::readConferenceMembers_ANS", xml.name()); break;
        }
    }
}

void CallsTagHandler::readConference_EV(QXmlStreamReader &xml)
{
    tStaticConferenceEV ev;
    const bool complete = readConferenceFields(
        xml, "CallsTagHandler::readConference_EV",
        {{Conference_Id, &ev.conferenceId, nullptr},
         {Dialing, &ev.dialing, nullptr},
         {Bridged, &ev.bridged, nullptr},
         {Locked, &ev.locked, "Locked"},
         {Initial, &ev.initial, "Initial"}},
        conferenceGroup(xml, EditLocked, "CallsTagHandler::readConference_EV_EditLocked",
                        {{Id, &ev.editLockedId, nullptr},
                         {Number, &ev.editLockedNumber, nullptr},
                         {Name, &ev.editLockedName, nullptr}}));
    if (complete && !ev.conferenceId.isEmpty())
        emit setStaticConference_Confernece_EV(ev);
}

void CallsTagHandler::readConferenceMember_EV(QXmlStreamReader &xml)
{
    tStaticConferenceMemberEV ev;
    const bool complete = readConferenceFields(
        xml, "CallsTagHandler::readConferenceMember_EV",
        {{Conference_Id, &ev.conferenceId, nullptr},
         {Number, &ev.number, nullptr},
         {Member_Id, &ev.memberId, nullptr},
         {Auto_Ringing, &ev.autoRinging, nullptr},
         {Muted, &ev.muted, nullptr},
         {Volume, &ev.volume, nullptr},
         {Denoise, &ev.denoise, nullptr},
         {DropSilence, &ev.dropSilence, nullptr},
         {DetectTalk, &ev.detectTalk, nullptr},
         {TalkingThreshold, &ev.talkingThreshold, nullptr},
         {SilenceThreshold, &ev.silenceThreshold, nullptr},
         {Remove, &ev.remove, "Remove"},
         {Initial, &ev.initial, "Initial"}},
        conferenceGroup(xml, Button, "CallsTagHandler::readConferenceMember_EV_Button",
                        {{Visible, &ev.buttonVisible, nullptr},
                         {PosX, &ev.buttonPosX, nullptr},
                         {PosY, &ev.buttonPosY, nullptr},
                         {Name, &ev.buttonName, nullptr}}));
    if (complete && !ev.conferenceId.isEmpty())
        emit setStaticConference_ConferneceMember_EV(ev);
}

void CallsTagHandler::readConferenceMembers_EV(QXmlStreamReader &xml, bool isDefault)
{
    tStaticConferenceMembersEV ev;
    if (isDefault)
        ev.isDefault = QStringLiteral("default");
    const bool complete = readConferenceFields(
        xml, "Status ",
        {{Conference_Id, &ev.conferenceId, nullptr},
         {Auto_Ringing, &ev.autoRinging, nullptr},
         {Volume, &ev.volume, nullptr},
         {Muted, &ev.muted, nullptr},
         {Denoise, &ev.denoise, nullptr},
         {DropSilence, &ev.dropSilence, nullptr},
         {DetectTalk, &ev.detectTalk, nullptr},
         {TalkingThreshold, &ev.talkingThreshold, nullptr},
         {SilenceThreshold, &ev.silenceThreshold, nullptr}},
        conferenceGroup(xml, Filter, "CallsTagHandler::readConferenceMembers_EV_Filter",
                        {{VisibleButtons, &ev.filterVisibleButtons, nullptr},
                         {AutoMuted, &ev.filterAutoMuted, nullptr}}));
    if (complete && !ev.conferenceId.isEmpty())
        emit setStaticConference_ConferneceMembers_EV(ev);
}

void CallsTagHandler::readConferenceCall_EV(QXmlStreamReader &xml, bool allCalls)
{
    tStaticConferenceCallEV ev;
    const bool complete = readConferenceFields(
        xml, "CallsTagHandler::readConferenceCall_EV",
        {{Conference_Id, &ev.conferenceId, nullptr},
         {Call_Id, &ev.callId, nullptr},
         {Number, &ev.number, nullptr},
         {Name, &ev.name, nullptr},
         {Volume, &ev.volume, nullptr},
         {Muted, &ev.muted, nullptr},
         {Initial, &ev.initial, "Initial"},
         {Dialing, &ev.dialing, "Dialing"},
         {Remove, &ev.remove, "Remove"},
         {Denoise, &ev.denoise, nullptr},
         {DropSilence, &ev.dropSilence, nullptr},
         {DetectTalk, &ev.detectTalk, nullptr},
         {TalkingThreshold, &ev.talkingThreshold, nullptr},
         {SilenceThreshold, &ev.silenceThreshold, nullptr},
         {TalkState, &ev.talkState, nullptr},
         {AutoMuted, &ev.autoMuted, "AutoMuted"}},
        conferenceGroup(xml, Filter, "CallsTagHandler::readConferenceCall_EV_Filter",
                        {{AutoMuted, &ev.filterAutoMuted, nullptr}}));
    if (!complete || ev.conferenceId.isEmpty())
        return;
    if (allCalls)
        ev.scope = QStringLiteral("allCalls");
    emit setStaticConference_ConferneceCall_EV(ev);
}

void CallsTagHandler::readConferenceSettings_EV(QXmlStreamReader &xml)
{
    tStaticConferenceSettingsEV ev;
    const auto pinAndButtonsSize = [&xml, &ev](int key) {
        if (key == Pin) {
            const QString pin = xml.readElementText();
            // an empty "Pin" says the room has none
            if (pin.isEmpty())
                ev.pinClear = QStringLiteral("Clear");
            else
                ev.pin = pin;
            return true;
        }
        if (key == ButtonsSize) {
            const QString size = xml.readElementText();
            ev.buttonsSize = size.isEmpty() ? QStringLiteral("empty") : size;
            return true;
        }
        return false;
    };
    const bool complete = readConferenceFields(xml, "CallsTagHandler::readConferenceSettings_EV",
                                               {{Conference_Id, &ev.conferenceId, nullptr},
                                                {Number, &ev.number, nullptr},
                                                {Name, &ev.name, nullptr},
                                                {Language, &ev.language, nullptr},
                                                {WelcomeSound, &ev.welcomeSound, nullptr},
                                                {WelcomeSoundEnabled, &ev.welcomeSoundEnabled, nullptr},
                                                {NewSoundEnabled, &ev.newSoundEnabled, nullptr},
                                                {NewSoundType, &ev.newSoundType, nullptr},
                                                {Melody, &ev.melody, nullptr},
                                                {MelodyEmpty, &ev.melodyEmpty, nullptr},
                                                {AdminsOnly, &ev.adminsOnly, nullptr},
                                                {AdminsHangup, &ev.adminsHangup, nullptr},
                                                {AdminsMute, &ev.adminsMute, nullptr},
                                                {Locked, &ev.locked, nullptr},
                                                {Paused, &ev.paused, nullptr},
                                                {Initial, &ev.initial, "Initial"},
                                                {IsAdmin, &ev.isAdmin, "IsAdmin"}},
                                               pinAndButtonsSize);
    if (complete && !ev.conferenceId.isEmpty())
        emit setStaticConference_ConferneceSettings_EV(ev);
}
