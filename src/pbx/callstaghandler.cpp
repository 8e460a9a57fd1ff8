/*
 * Reads the PBX's call XML and turns it into signals, answers to requests and a record of which
 * live calls belong to a camera. readFromPBXReader picks a reader by element name; readers with a
 * table of target strings fill it through readFields or readConferenceFields and emit only when
 * the element was read to its end. Change_EV and Refresh_EV records also pass through
 * applyCallState, which asks for a door's pictures and ends them. After a lost link, linkLost puts
 * the door calls in doubt, a retold call leaves that doubt, and a timer started by
 * readRegisterInfo_ANS ends the rest.
 */
#include "callstaghandler.h"

#include "appglobals.h"
#include "req_ans_manager.h"
#include "tgroup.h"
#include "userinfo.h"
#include "xmlchildren.h"

#include <QDebug>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>

CallsTagHandler::CallsTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
    , m_keys(QMetaEnum::fromType<Calls>())
{
    // Queued connections carry these types by name, so they are registered before such a signal is
    // used, and the strings must match the spelling in the signal signatures.
    qRegisterMetaType<QSharedPointer<CallItem>>("QSharedPointer<CallItem>");
    qRegisterMetaType<CallState>("CallState");
}

// applyCallState looks a call's number up here by exact text, so number has to be spelled as the
// call events spell it; idExtNo is what the video signals then carry.
void CallsTagHandler::appendIdExtNoToMap(const QString &number, const QString &idExtNo)
{
    m_cameraExtNoMap.insert(number, idExtNo);
}

void CallsTagHandler::clearVectorOfExtNo()
{
    m_cameraExtNoMap.clear();
    // The live door calls stay: the account logs in again after its hand-over (the user pressed
    // Connect) and the PBX goes on telling their ends, which close their pictures. Whether the
    // login is another account's is known only once it is made (followLogin).
}

QString CallsTagHandler::currentAccount()
{
    return UserInfo::catalogNumber() + QLatin1Char('@') + AppGlobals::serverHost();
}

// Call it once the new login's number and host are in place: it compares them with the account
// noted when the first live door call was stored. The same account keeps its calls.
void CallsTagHandler::followLogin()
{
    if (m_cameraCalls.isEmpty() || m_cameraCallsAccount == currentAccount())
        return;
    // Another account (or another PBX) will never tell the end of the calls the last one had:
    // they end here, and their pictures go as after any end.
    QStringList ended;
    // A door with two live calls is listed once: calls of doors 7, 7 and 9 give two signals, for 7
    // and 9.
    for (const CameraCall &call : qAsConst(m_cameraCalls)) {
        if (!ended.contains(call.idExtNo))
            ended << call.idExtNo;
    }
    // The state is emptied before the signals go out, so a slot that calls back into this object
    // finds no door calls left.
    m_cameraCalls.clear();
    m_untoldCameraCalls.clear();
    if (m_untoldTimer)
        m_untoldTimer->stop();
    // the next call of the same door is a new party again, whose pictures are asked for
    m_lastPartyNumber.clear();
    for (const QString &idExtNo : qAsConst(ended))
        emit videoCallEnded(idExtNo);
}

// The timer is stopped first because one left from an earlier registration would end the calls
// before the PBX could tell them again. Marking a call twice, after two losses in a row, changes
// nothing.
void CallsTagHandler::linkLost()
{
    // A call may end while the link is down, and its end is then never told. The PBX tells the
    // calls that live after the next registration for calls; until then they are all in doubt.
    if (m_untoldTimer)
        m_untoldTimer->stop();
    for (auto it = m_cameraCalls.constBegin(); it != m_cameraCalls.constEnd(); ++it)
        m_untoldCameraCalls.insert(it.key());
}

// Runs when the timer of readRegisterInfo_ANS expires; a reference still in the set has not passed
// through applyCallState since the link was lost.
void CallsTagHandler::untoldCallsEnded()
{
    // A copy is walked because endCameraCall removes references from the member set, and its
    // signal may reach slots that change it.
    const QSet<QString> untold = m_untoldCameraCalls;
    m_untoldCameraCalls.clear();
    for (const QString &cr : untold) {
        qDebug() << "CallsTagHandler: the door call" << cr << "was not told again after the link came back: it ended";
        // its end was never told, which would have forgotten its party: the door's next call is
        // a new party, whose pictures are asked for
        const auto call = m_cameraCalls.constFind(cr);
        if (call != m_cameraCalls.constEnd() && call->number == m_lastPartyNumber)
            m_lastPartyNumber.clear();
        endCameraCall(cr);
    }
}

// Forgets one door call and ends the pictures only with the last call of that door: if A and B
// both belong to door 7, ending A is silent and ending B emits 7. An unknown reference does
// nothing, so every release can be passed in. cr must not refer to the key stored in
// m_cameraCalls, because it is still used after the erase.
void CallsTagHandler::endCameraCall(const QString &cr)
{
    const auto it = m_cameraCalls.find(cr);
    if (it == m_cameraCalls.end())
        return;
    const QString idExtNo = it->idExtNo;
    m_cameraCalls.erase(it);
    m_untoldCameraCalls.remove(cr);
    for (const CameraCall &call : qAsConst(m_cameraCalls)) {
        if (call.idExtNo == idExtNo)
            return;
    }
    emit videoCallEnded(idExtNo);
}

// In each case the reader stands on the start of the element, and the called method reads on from
// there. Keys without a case of their own go to readStaticConferenceElement.
void CallsTagHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    while (XmlChildren::nextStart(xml)) {
        const int key = elementKey(m_keys, xml.name());
        switch (key) {
        case RegisterInfo_ANS: readRegisterInfo_ANS(xml); break;
        case CallList_ANS: readCallList_ANS(xml); break;
        case Facility_EV: readFacility_EV(xml); break;
        case CallCallBack_EV: readCallCallBack_EV(xml); break;
        case CTIDisplay_EV: readCTIDisplay_EV(xml); break;
        case Answer: readAnswer(xml); break;
        case Change_EV: {
            // A new shared record per event: receivers in other threads may hold it after this
            // method has returned, so it is not reused.
            QSharedPointer<CallItem> item(new CallItem);
            if (readChange_EV(xml, *item))
                applyCallState(item);
            break;
        }
        case Refresh_EV: {
            QSharedPointer<CallItem> item(new CallItem);
            // A refresh without a state text stops here: as NoState it would make applyCallState
            // forget the last party.
            if (readRefresh_EV(xml, item) && !item->callsState.isEmpty())
                applyCallState(item);
            qDebug() << "CallsTagHandler::readFromPBXReader" << "Mam Refresh_EV - tzn ze prowadze rozmowe!!";
            break;
        }
        case Group_EV: readGroup_EV(xml); break;
        case CId:
            manager()->setREQ_ANS_received(xml.readElementText().toInt(), 0);
            break;
        default:
            // ---- static conferences and group calls
            readStaticConferenceElement(key, xml);
            break;
        }
    }
    logReaderError(xml);
}

// Shared loop of the plain readers. A key is looked for in fields first, then offered to extra for
// nested groups and marks, and logged if neither took it; passedOver only keeps known but unneeded
// keys out of the log. The result tells whether the element was read whole, which callers require
// before they emit an event. A repeated field keeps its last value, an absent one stays as it was.
bool CallsTagHandler::readFields(QXmlStreamReader &xml, const Fields &fields, const char *prefix,
                                 const Extra &extra, const QList<int> &passedOver)
{
    const QString element = xml.name().toString();
    while (XmlChildren::next(xml, element)) {
        const int key = elementKey(m_keys, xml.name());
        if (QString *field = fields.value(key, nullptr))
            *field = xml.readElementText();
        else if (extra && extra(key))
            continue;
        else if (!passedOver.contains(key))
            logUnmanaged(prefix, xml.name());
    }
    return XmlChildren::closed(xml, element);
}

// Returns false to let the caller try its other keys. Number and Comment occur in several groups,
// so each group is read by a readFields of its own, with its own targets in the record.
bool CallsTagHandler::readPartyGroup(QXmlStreamReader &xml, int key, CallItem &item, bool withSuspended,
                                     const char *prefix)
{
    switch (key) {
    case Called:
        readFields(xml,
                   {{Number, &item.calledNumber},
                    {Comment, &item.calledComment},
                    {PrivNumber, &item.calledPrivNumber},
                    {PrivComment, &item.calledPrivComment}},
                   prefix);
        qDebug() << "priv number:" << item.calledPrivNumber << "priv comment:" << item.calledPrivComment;
        return true;
    case Calling:
        readFields(xml,
                   {{TerminalType, &item.callingTerminalType},
                    {Number, &item.callingNumber},
                    {Comment, &item.callingComment},
                    {Group, &item.callingGroup},
                    {ClirType, &item.callingClirType},
                    {AreaCode, &item.callingAreaCode},
                    {VIP, &item.callingVip}},
                   prefix);
        return true;
    case Suspended:
        if (!withSuspended)
            return false;
        readFields(xml,
                   {{Number, &item.suspendedNumber},
                    {Comment, &item.suspendedComment},
                    {ClirType, &item.suspendedClirType},
                    {AreaCode, &item.suspendedAreaCode}},
                   prefix);
        return true;
    case Colp:
        readFields(xml,
                   {{Number, &item.colpNumber},
                    {Comment, &item.colpComment},
                    {ClirType, &item.colpClirType},
                    {AreaCode, &item.colpAreaCode}},
                   prefix);
        return true;
    case Joined:
        item.joined = true;
        readFields(xml, {{Number, &item.joinedNumber}, {Comment, &item.joinedComment}}, prefix);
        return true;
    default:
        return false;
    }
}

// Plain texts go through the table; groups, the Joining mark and 3PTY need the lambda. The numeric
// state is derived after the loop, because CallsState may stand anywhere among the children; a
// missing text gives NoState. An element cut short returns false, and the caller does not apply
// it.
bool CallsTagHandler::readChange_EV(QXmlStreamReader &xml, CallItem &item)
{
    const Fields fields{
        {Src_Id, &item.srcId},
        {Channel, &item.channel},
        {Dst_Id, &item.dstId},
        {CallsState, &item.callsState},
        {CR, &item.cr},
        {AutoDial, &item.autoDial},
        {ExLock, &item.exLock},
        {CTIVoIP, &item.ctiVoip},
        {MobilePhone, &item.mobilePhone},
        {NewCR, &item.newCr},
        {RelCause, &item.relCause},
        {RelSource, &item.relSource},
        {HId, &item.hId},
        {Group_Id, &item.groupId},
        {Member_Id, &item.memberId},
        {User_Id, &item.userId},
        {AccousticsType, &item.accousticsType},
        {Denoise, &item.denoise},
        {DropSilence, &item.dropSilence},
        {DetectTalk, &item.detectTalk},
        {TalkingThreshold, &item.talkingThreshold},
        {SilenceThreshold, &item.silenceThreshold},
        {TalkState, &item.talkState},
    };
    const bool whole = readFields(xml, fields, "Status ", [&](int key) {
        if (readPartyGroup(xml, key, item, true, "Status "))
            return true;
        if (key == Joining) {
            item.joining = true;
            return true;
        }
        // "3PTY" reaches us as "_3PTY" (see PBXReader); a reader fed directly may see either
        if (key == _3PTY || (key < 0 && xml.name() == QLatin1String("3PTY"))) {
            item.threePty = xml.readElementText();
            return true;
        }
        return false;
    });
    item.state = CallItem::stateFromText(item.callsState);
    return whole;
}

// Emits before the caller runs applyCallState, so refreshCallInfo precedes callHasBeenRead for the
// same record. Returns false only for an element cut short.
bool CallsTagHandler::readRefresh_EV(QXmlStreamReader &xml, const QSharedPointer<CallItem> &shared)
{
    CallItem &item = *shared;
    item.refreshed = true;
    // CallsState is kept out of the table to learn that the element was there at all, even with an
    // empty text.
    bool hasState = false;
    const Fields fields{
        {Src_Id, &item.srcId}, {Channel, &item.channel}, {Dst_Id, &item.dstId},
        {CR, &item.cr},        {Duration, &item.duration}, {User_Id, &item.userId},
    };
    if (!readFields(xml, fields, "Refresh_EV ", [&](int key) {
        if (key == CallsState) {
            hasState = true;
            item.callsState = xml.readElementText();
            return true;
        }
        return readPartyGroup(xml, key, item, false, "Refresh_EV ");
    }))
        return false;
    // the final state before anything is emitted: receivers in other threads read the record
    item.state = CallItem::stateFromText(item.callsState);

    const QString userId = UserInfo::userId();
    // The call counts as the user's own only if both ids are the user's. It then becomes the
    // current call, unless its state is NewCall_ST, which changes nothing here. In any other case
    // disconnectVoIP goes out, but only while no current call is known.
    if (hasState && item.srcId == userId && item.dstId == userId) {
        qDebug() << "CallsTagHandler::readRefresh_EV"
                 << "Jest jakies polaczenie na koncie - musze pokazac uzytkownikowi";
        if (item.state != NewCall_ST) {
            AppGlobals::setCurrentCallId(item.cr);
            emit refreshCallInfo(shared, false);
        }
    } else if (AppGlobals::currentCallId().isEmpty()) {
        emit disconnectVoIP();
    }
    return true;
}

// Keeps the door calls and pictures in step with one record, then passes the record on. Say number
// 101 is mapped to door 7: NewCall_ST with reference 5 from 101 stores call 5 and requests the
// pictures of 7; a repeat of it does neither; Release_ST of 5 ends them through endCameraCall. The
// record's numeric state must be set beforehand.
void CallsTagHandler::applyCallState(const QSharedPointer<CallItem> &item)
{
    // the PBX tells of this call: it lives (or ends by what is told here)
    m_untoldCameraCalls.remove(item->cr);
    // Turns true only when the number differs from the last one remembered, so further states of a
    // call with the same party do not request its pictures again.
    bool newParty = false;
    QString party;
    const auto rememberParty = [&](const QString &number) {
        party = number;
        if (number != m_lastPartyNumber) {
            m_lastPartyNumber = number;
            newParty = true;
        }
    };
    // The video of a call ends with that call only, named by its reference: another call's end
    // (a second door phone's, a colleague's) leaves it. A reference that rings again from
    // another number names a new call; the one it named before has ended.
    if (item->state == NewCall_ST) {
        // Example: reference 5 belonged to 101 and now rings from 102, so the call of 101 ends
        // before 102 is handled; the same number again is only a repeat.
        const auto known = m_cameraCalls.constFind(item->cr);
        if (known != m_cameraCalls.constEnd() && known->number != item->callingNumber)
            endCameraCall(item->cr);
    }
    switch (item->state) {
    case Release_ST:
        m_lastPartyNumber.clear();
        // released without a disconnect before: hung up here, or answered elsewhere
        endCameraCall(item->cr);
        break;
    case Proceeding_ST:
    case Alerting_ST:
    case Connect_ST: rememberParty(item->calledNumber); break;
    case NewCall_ST: rememberParty(item->callingNumber); break;
    case Disconnect_ST:
        m_lastPartyNumber.clear();
        endCameraCall(item->cr);
        break;
    // party stays empty, so no camera is looked up, and the last party stays remembered:
    // Connect_ST, HoldOn_ST, Connect_ST to one number requests its pictures at most once.
    case MakeCall_ST:
    case NewCW_ST:
    case Park_ST:
    case Echo_ST:
    case HoldOn_ST:
    case Transfered_ST:
    case Reserve_ST: break;
    // NoState and the values without a case here: the next party counts as new.
    default: m_lastPartyNumber.clear(); break;
    }
    const auto camera = party.isEmpty() ? m_cameraExtNoMap.constEnd() : m_cameraExtNoMap.constFind(party);
    if (camera != m_cameraExtNoMap.constEnd() && !m_cameraCalls.contains(item->cr)) {
        // Noted with the first live door call and valid for the set until it is empty again;
        // followLogin compares it with the new login.
        if (m_cameraCalls.isEmpty())
            m_cameraCallsAccount = currentAccount();
        m_cameraCalls.insert(item->cr, CameraCall{party, camera.value()});
    }
    if (newParty && camera != m_cameraExtNoMap.constEnd()) {
        qDebug() << "requestCameraStreamForCall(idExtNo)" << camera.value();
        emit requestCameraStreamForCall(camera.value());
    }
    // Sent for every record, also one without a known state, and last, after the video signals.
    emit callHasBeenRead(item);
}

// The id and the error mark may come in either order, so the request is answered after the loop.
// -1 means that no CId was read; Error counts by its presence, and an answer cut short reports
// nothing.
void CallsTagHandler::readAnswer(QXmlStreamReader &xml)
{
    int cId = -1;
    int isError = 0;
    const bool whole = readFields(xml, Fields(), "CallsTagHandler::readAnswer", [&](int key) {
        if (key == CId) {
            cId = xml.readElementText().toInt();
            return true;
        }
        if (key == Error) {
            isError = 1;
            return true;
        }
        return false;
    });
    if (whole && cId >= 0)
        manager()->setREQ_ANS_received(cId, isError);
}

// Logs the known fields and takes the presence of Conf, whatever its text, as the mark that the
// registration information has arrived.
void CallsTagHandler::readRegisterInfo_ANS(QXmlStreamReader &xml)
{
    const char *const prefix = "CallsTagHandler::readRegisterInfo_ANS ";
    readFields(xml, Fields(), prefix, [&](int key) {
        if (key != ExtNo && key != Id && key != Comment && key != Conf && key != CId)
            return false;
        const QString name = xml.name().toString();
        const QString text = xml.readElementText();
        qDebug().noquote() << prefix + name + " = " + text;
        if (key == Conf)
            AppGlobals::setRegisterInfoReceived(true);
        return true;
    });
    // The registration for calls is answered: the calls that live are told right after it. The
    // door calls the link's loss left in doubt and not told by then ended meanwhile.
    if (!m_untoldCameraCalls.isEmpty()) {
        if (!m_untoldTimer) {
            m_untoldTimer = new QTimer(this);
            m_untoldTimer->setSingleShot(true);
            connect(m_untoldTimer, &QTimer::timeout, this, &CallsTagHandler::untoldCallsEnded);
        }
        // start() also restarts a running timer, so the wait counts from the latest registration
        // answer. Calls told meanwhile leave the set in applyCallState; untoldCallsEnded ends
        // those that remain.
        m_untoldTimer->start(retellWaitMs);
    }
}

void CallsTagHandler::readCallCallBack_EV(QXmlStreamReader &xml)
{
    const char *const prefix = "CallsTagHandler::readCallCallBack_EV";
    QString cr;
    QString number;
    const bool whole = readFields(xml, Fields(), prefix, [&](int key) {
        QString *field = key == CR ? &cr : key == Number ? &number : nullptr;
        if (!field)
            return false;
        const QString name = xml.name().toString();
        *field = xml.readElementText();
        qDebug().noquote() << prefix << name << " = " << *field;
        return true;
    });
    // The number is required, the reference is not: an event without CR is emitted with an empty
    // one.
    if (whole && !number.isEmpty())
        emit recvCallCallBack_EV(cr, number);
}

void CallsTagHandler::readCTIDisplay_EV(QXmlStreamReader &xml)
{
    QString cr;
    QString data;
    const bool whole = readFields(xml, {{CR, &cr}, {Data, &data}}, "CTIDisplay_EV ", Extra(), {Src_Id});
    if (whole && !cr.isEmpty() && !data.isEmpty())
        emit recvUserTag_EV(cr, data);
}

void CallsTagHandler::readFacility_EV(QXmlStreamReader &xml)
{
    QString cr, joinCr, joinAction, joinNumber, joinComment;
    const bool whole = readFields(
        xml, {{CR, &cr}}, "CallsTagHandler::readFacility_EV",
        [&](int key) {
            // Join carries a CR of its own. Reading it in a nested call keeps it apart from the
            // event's CR, which would otherwise be overwritten.
            if (key != Join)
                return false;
            readFields(xml, {{CR, &joinCr}, {Action, &joinAction}, {Number, &joinNumber}, {Comment, &joinComment}},
                       "CallsTagHandler::readFacilityJoin");
            return true;
        },
        {Src_Id, Dst_Id, Supervisor});
    // The action decides: an event without Join, or with a Join lacking Action, is not emitted.
    if (whole && !joinAction.isEmpty())
        emit recvFacility_EV(cr, joinCr, joinAction, joinNumber, joinComment);
}

void CallsTagHandler::readCallList_ANS(QXmlStreamReader &xml)
{
    qRegisterMetaType<QList<tCallFor3PY>>("QList<tCallFor3PY>");
    QString number;
    QList<tCallFor3PY> calls;
    const bool whole = readFields(
        xml, {{Number, &number}}, "CallsTagHandler::readCallList_ANS",
        [&](int key) {
            if (key != Call)
                return false;
            const QXmlStreamAttributes attributes = xml.attributes();
            // The values follow the member order of tCallFor3PY, so a change of that order must be
            // repeated here.
            calls << tCallFor3PY{attributes.value(QLatin1String("CR")).toString(),
                                 attributes.value(QLatin1String("CallingComment")).toString(),
                                 attributes.value(QLatin1String("CallingNumber")).toString(),
                                 attributes.value(QLatin1String("CallsState")).toString()};
            return true;
        },
        {CId});
    // An answer with no Call elements is emitted too, with an empty list.
    if (whole)
        emit callsListFor3PY(number, calls);
}

void CallsTagHandler::readGroup_EV(QXmlStreamReader &xml)
{
    qRegisterMetaType<tGROUP>("tGROUP");
    tGROUP group;
    const bool whole = readFields(xml,
               {{Src_Id, &group.srcId},
                {Dst_Id, &group.dstId},
                {Group_Id, &group.groupId},
                {User_Id, &group.userId},
                {State, &group.state},
                {Type, &group.type}},
               "Group_EV ");
    // Events of other group types are read and dropped. The four arguments are all strings, so a
    // swapped order would compile unnoticed.
    if (whole && group.type == QLatin1String("Conference"))
        emit groupConferenceChangeState(group.groupId, group.userId, group.state, group.dstId);
}

// ---- static conferences and group calls

namespace {

// The PBX spells the all-calls marker both ways; neither carries anything for a record.
bool isAllCallsMarker(const QStringRef &name)
{
    return name == QLatin1String("All_Calls") || name == QLatin1String("AllCalls");
}

} // namespace

// ConferenceMembers_EV and its Default form share one reader, as do ConferenceCall_EV and
// ConferenceCalls_EV; the flag tells it which came. False means that key is none of these, and
// then the reader has not moved.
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

// special is asked before the table, which lets a group claim its element and read the children
// into other targets. A table entry with a flag stores that text because the element is there; one
// without a flag stores the element's own text. True means that the element's end was reached; a
// document that ends or breaks first gives false, and the callers then emit nothing.
bool CallsTagHandler::readConferenceFields(QXmlStreamReader &xml, const char *prefix,
                                           const QVector<ConferenceField> &fields,
                                           const ConferenceGroupReader &special)
{
    static const QMetaEnum keys = QMetaEnum::fromType<Calls>();
    // A copy, because xml.name() refers to the element the reader stands on and changes as it
    // moves.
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

// Makes the special reader for one nested group. The table is copied into it, but xml is held by
// reference and the targets are pointers, so both must outlive the result. The inner result can be
// ignored: if the group is cut short, the document is at its end and the outer loop returns false
// too.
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

// Emits a record per Conference as it is read and, at the end element, one with finish set, so a
// receiver can tell a full list from one still arriving. An answer cut short sends no finish
// record and does not answer the request.
void CallsTagHandler::readConferences_ANS(QXmlStreamReader &xml)
{
    static const QMetaEnum keys = QMetaEnum::fromType<Calls>();
    const QString own = xml.name().toString();
    int cId = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == own) {
            tStaticConferenceData end;
            end.finish = QStringLiteral("finish");
            emit addStaticConference(end);
            // the list request is answered: it does not wait for its expiry
            if (cId > 0 && manager() && manager()->isPending(static_cast<uint>(cId)))
                manager()->setREQ_ANS_received(cId, 0);
            return;
        }
        if (!xml.isStartElement())
            continue;
        const int key = elementKey(keys, xml.name());
        // Only stored here: the request is answered at the end element, after the whole list has
        // gone out.
        if (key == CId) {
            cId = xml.readElementText().toInt();
        } else if (key == Conference) {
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

// Conference_Id has to come before the members it applies to, since every Member is emitted at
// once with the id read so far; one that comes earlier goes out with an empty conferenceId. No end
// record is sent.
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

// Id, Number and Name are taken only inside EditLocked; at the event's own level they are logged
// as unmanaged. Locked and Initial count by presence and store their own name.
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

// Number is read at the event's own level and Name only inside Button. Remove and Initial are
// marks: their text is not read, and the field receives the mark's name when the element is there.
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

// Serves two events with the same fields; receivers can tell them apart only by isDefault.
// AutoMuted is accepted only inside Filter.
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

// AutoMuted can stand in two places: at the event's own level its presence stores "AutoMuted" in
// autoMuted, inside Filter its text goes to filterAutoMuted. They stay apart because
// conferenceGroup reads Filter to its end before the outer loop goes on.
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
    // Marks a ConferenceCalls_EV; scope is left untouched for a single ConferenceCall_EV.
    if (allCalls)
        ev.scope = QStringLiteral("allCalls");
    emit setStaticConference_ConferneceCall_EV(ev);
}

// Pin and ButtonsSize go through the lambda because a plain table entry would store the same empty
// string for an empty element as for an absent one. Locked is read as text here, unlike in
// readConference_EV, where its presence counts.
void CallsTagHandler::readConferenceSettings_EV(QXmlStreamReader &xml)
{
    tStaticConferenceSettingsEV ev;
    const auto pinAndButtonsSize = [&xml, &ev](int key) {
        if (key == Pin) {
            // Without a Pin both pin and pinClear stay untouched, an empty one sets pinClear to
            // "Clear", and a text of 1234 sets pin to 1234.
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
            // The word "empty" keeps an empty size apart from an absent element, which leaves
            // buttonsSize untouched.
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
