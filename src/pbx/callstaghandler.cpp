#include "callstaghandler.h"

#include "appglobals.h"
#include "req_ans_manager.h"
#include "tgroup.h"
#include "userinfo.h"
#include "xmlchildren.h"

#include <QDebug>
#include <QXmlStreamReader>

CallsTagHandler::CallsTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
    , m_keys(QMetaEnum::fromType<Calls>())
{
    qRegisterMetaType<QSharedPointer<CallItem>>("QSharedPointer<CallItem>");
    qRegisterMetaType<CallState>("CallState");
}

void CallsTagHandler::appendIdExtNoToMap(const QString &number, const QString &idExtNo)
{
    m_cameraExtNoMap.insert(number, idExtNo);
}

void CallsTagHandler::clearVectorOfExtNo()
{
    m_cameraExtNoMap.clear();
}

void CallsTagHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        switch (elementKey(m_keys, xml.name())) {
        case RegisterInfo_ANS: readRegisterInfo_ANS(xml); break;
        case CallList_ANS: readCallList_ANS(xml); break;
        case Facility_EV: readFacility_EV(xml); break;
        case CallCallBack_EV: readCallCallBack_EV(xml); break;
        case CTIDisplay_EV: readCTIDisplay_EV(xml); break;
        case Answer: readAnswer(xml); break;
        case Change_EV: {
            QSharedPointer<CallItem> item(new CallItem);
            if (readChange_EV(xml, *item))
                applyCallState(item);
            break;
        }
        case Refresh_EV: {
            QSharedPointer<CallItem> item(new CallItem);
            if (readRefresh_EV(xml, item) && !item->callsState.isEmpty())
                applyCallState(item);
            qDebug() << "CallsTagHandler::readFromPBXReader" << "Mam Refresh_EV - tzn ze prowadze rozmowe!!";
            break;
        }
        case Group_EV: readGroup_EV(xml); break;
        case CId:
            manager()->setREQ_ANS_received(xml.readElementText().toInt(), 0);
            break;
        // ---- static conferences and group calls
        default:
            break;
        }
    }
    logReaderError(xml);
}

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
        // "3PTY" can be no enum key
        if (key < 0 && xml.name() == QLatin1String("3PTY")) {
            item.threePty = xml.readElementText();
            return true;
        }
        return false;
    });
    item.state = CallItem::stateFromText(item.callsState);
    return whole;
}

bool CallsTagHandler::readRefresh_EV(QXmlStreamReader &xml, const QSharedPointer<CallItem> &shared)
{
    CallItem &item = *shared;
    item.refreshed = true;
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

void CallsTagHandler::applyCallState(const QSharedPointer<CallItem> &item)
{
    bool newParty = false;
    const auto rememberParty = [&](const QString &number) {
        if (number != m_lastPartyNumber) {
            m_lastPartyNumber = number;
            newParty = true;
        }
    };
    switch (item->state) {
    case Release_ST: m_lastPartyNumber.clear(); break;
    case Proceeding_ST:
    case Alerting_ST:
    case Connect_ST: rememberParty(item->calledNumber); break;
    case NewCall_ST: rememberParty(item->callingNumber); break;
    case Disconnect_ST:
        m_lastPartyNumber.clear();
        emit videoCallEnded();
        break;
    case MakeCall_ST:
    case NewCW_ST:
    case Park_ST:
    case Echo_ST:
    case HoldOn_ST:
    case Transfered_ST:
    case Reserve_ST: break;
    default: m_lastPartyNumber.clear(); break;
    }
    if (newParty && !m_lastPartyNumber.isEmpty()) {
        const auto it = m_cameraExtNoMap.constFind(m_lastPartyNumber);
        if (it != m_cameraExtNoMap.constEnd()) {
            qDebug() << "requestCameraStreamForCall(idExtNo)" << it.value();
            emit requestCameraStreamForCall(it.value());
        }
    }
    emit callHasBeenRead(item);
}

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
            if (key != Join)
                return false;
            readFields(xml, {{CR, &joinCr}, {Action, &joinAction}, {Number, &joinNumber}, {Comment, &joinComment}},
                       "CallsTagHandler::readFacilityJoin");
            return true;
        },
        {Src_Id, Dst_Id, Supervisor});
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
            calls << tCallFor3PY{attributes.value(QLatin1String("CR")).toString(),
                                 attributes.value(QLatin1String("CallingComment")).toString(),
                                 attributes.value(QLatin1String("CallingNumber")).toString(),
                                 attributes.value(QLatin1String("CallsState")).toString()};
            return true;
        },
        {CId});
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
    if (whole && group.type == QLatin1String("Conference"))
        emit groupConferenceChangeState(group.groupId, group.userId, group.state, group.dstId);
}

// ---- static conferences and group calls
