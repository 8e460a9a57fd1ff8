/*
 * Turns the XML of the "Service" module into signals and request results. readFromPBXReader sends
 * each event to readEvent and each answer to readAnswer, all of them moving the same stream reader
 * forward. readEvent fills a new ServiceItem through readGroup; do-not-disturb and the account are
 * emitted as soon as their group ends, forwarding only once the whole event has closed. readAnswer
 * reports to the request manager, which drops the pending id.
 */
#include "servicehandler.h"

#include "req_ans_manager.h"
#include "xmlchildren.h"

#include <QDebug>
#include <QXmlStreamReader>

ServiceHandler::ServiceHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
    , m_keys(QMetaEnum::fromType<Service>())
{
    // Queued connections, which carry signals to receivers in other threads, need the type
    // registered.
    qRegisterMetaType<QSharedPointer<ServiceItem>>("QSharedPointer<ServiceItem>");
}

void ServiceHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    while (XmlChildren::nextStart(xml)) {
        switch (elementKey(m_keys, xml.name())) {
        case Refresh_EV: readEvent(xml, true); break;
        case Change_EV: readEvent(xml, false); break;
        case Answer: readAnswer(xml); break;
        default: logUnmanaged("Service ", xml.name()); break;
        }
    }
    logReaderError(xml);
}

// Stores the children of the current element in the targets listed in fields. Each entry must set
// text or number, since number is used without a check when text is null. A repeated child
// overwrites the earlier value, and values already stored remain even when the result is false.
bool ServiceHandler::readGroup(QXmlStreamReader &xml, const QList<Field> &fields, const char *step)
{
    // Copied, because xml.name() refers to the reader's current element and changes as it moves
    // on.
    const QString element = xml.name().toString();
    while (XmlChildren::next(xml, element)) {
        const int key = elementKey(m_keys, xml.name());
        auto field = std::find_if(fields.cbegin(), fields.cend(), [key](const Field &f) { return f.key == key; });
        if (field == fields.cend()) {
            logUnmanaged(step, xml.name());
        } else if (field->text) {
            *field->text = xml.readElementText();
        } else {
            *field->number = XmlChildren::toInt(xml.readElementText());
        }
    }
    return XmlChildren::closed(xml, element);
}

void ServiceHandler::readEvent(QXmlStreamReader &xml, bool isRefresh)
{
    const QString element = xml.name().toString();
    // every event its own record: receivers in other threads hold the earlier ones
    QSharedPointer<ServiceItem> item(new ServiceItem);
    item->isRefresh_EV = isRefresh;
    while (XmlChildren::next(xml, element)) {
        ServiceItem &it = *item;
        switch (elementKey(m_keys, xml.name())) {
        case Id: xml.readElementText(); break;
        case Dnd: {
            QString dnd;
            // Sent at once, so it goes out even if the rest of the event is cut off. The text is
            // empty when the group held no OnOff.
            if (readGroup(xml, {{OnOff, &dnd, nullptr}}, "ServiceHandler::readField"))
                emit dndChanged(dnd, isRefresh);
            break;
        }
        case Fwd:
            // The result can be ignored here: these fields leave only with serviceChanged, after
            // the check that the whole event closed.
            readGroup(xml,
                      {{OnOff, &it.fwdOnOff, nullptr},
                       {FwdStatus, &it.fwdStatus, nullptr},
                       {FwdType, &it.fwdType, nullptr},
                       {RingCount, nullptr, &it.ringCount},
                       {Number, &it.number, nullptr}},
                      "ServiceHandler::readFwd");
            break;
        case Lock: readGroup(xml, {{OnOff, &it.lockOnOff, nullptr}}, "ServiceHandler::readField"); break;
        case Acc: {
            if (!readGroup(xml, {{OnOff, &it.accOnOff, nullptr}, {Number, &it.accNumber, nullptr}},
                           "ServiceHandler::readAcc"))
                break;
            // its own record, so the rest of the event is never written into one already handed on
            QSharedPointer<ServiceItem> account(new ServiceItem);
            account->isRefresh_EV = isRefresh;
            account->accOnOff = it.accOnOff;
            account->accNumber = it.accNumber;
            emit serviceAccChanged(account);
            break;
        }
        case FwdAll:
            readGroup(xml, {{OnOff, &it.fwdAllOnOff, nullptr}, {Number, &it.fwdAllNumber, nullptr}},
                      "ServiceHandler::readFwdAll");
            break;
        case FwdOnBusy:
            readGroup(xml, {{OnOff, &it.fwdBusyOnOff, nullptr}, {Number, &it.fwdBusyNumber, nullptr}},
                      "ServiceHandler::readFwdOnBusy");
            break;
        case FwdNoAnswer:
            readGroup(xml,
                      {{OnOff, &it.fwdNoAnswerOnOff, nullptr},
                       {Number, &it.fwdNoAnswerNumber, nullptr},
                       {RingTime, nullptr, &it.fwdNoAnswerRingTime}},
                      "ServiceHandler::readFwdNoAnswer");
            break;
        // Known elements whose content is not used; listing them keeps them out of the log of
        // unmanaged ones.
        case AgentLog:
        case AgentPause:
        case MobilePhone: break;
        default: logUnmanaged("Service ", xml.name()); break;
        }
    }
    // An event without an OnOff text in any forwarding group, for example one with do-not-disturb
    // alone, emits no serviceChanged.
    if (XmlChildren::closed(xml, element) && item->hasForwarding())
        emit serviceChanged(item);
}

void ServiceHandler::readAnswer(QXmlStreamReader &xml)
{
    const QString element = xml.name().toString();
    // -1 means that no CId came, and nothing is reported then. A CId that is not a number becomes
    // 0, which the manager turns away with a warning.
    int cId = -1;
    int isError = 0;
    while (XmlChildren::next(xml, element)) {
        switch (elementKey(m_keys, xml.name())) {
        case CId: cId = xml.readElementText().toInt(); break;
        case Error:
            // The error text goes only to the log; the manager is told just that the request
            // failed, so its REQ_Refused carries an empty reason.
            qDebug() << "ServiceHandler::readAnswer" << "Error" << xml.readElementText();
            isError = 1;
            break;
        default: logUnmanaged("ServiceHandler::readAnswer", xml.name()); break;
        }
    }
    if (cId >= 0 && XmlChildren::closed(xml, element))
        manager()->setREQ_ANS_received(cId, isError);
}
