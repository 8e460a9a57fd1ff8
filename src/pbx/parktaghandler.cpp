/*
 * Turns a Park document into signals and reports to the request manager. readFromPBXReader walks
 * the start elements and hands each known group to its own method, which moves the same
 * QXmlStreamReader on, so the walk resumes where that method stopped. List entries are emitted one
 * by one as they are read, while an event is gathered first and emitted once its group has closed.
 * A top-level CId and an Answer go to the manager, when there is one.
 */
#include "parktaghandler.h"

#include "req_ans_manager.h"

#include <QDebug>
#include <QXmlStreamReader>

namespace {

const QMetaEnum &parkKeys()
{
    static const QMetaEnum keys = QMetaEnum::fromType<ParkTagHandler::Park>();
    return keys;
}

int keyOf(const QXmlStreamReader &xml)
{
    return PBXTagHandler::elementKey(parkKeys(), xml.name());
}

// Advances to the next start element of the group the reader stands in; false at the group's
// end element, at the end of the document or at a reader error.
bool nextChild(QXmlStreamReader &xml, const QString &group)
{
    // Text and the end tags of children are passed over: after Initial inside ParkedCall_EV, the
    // end of Initial does not match the group, so the loop reads on. Children of an element the
    // caller did not consume come back as if they were the group's own.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == group)
            return false;
        if (xml.isStartElement())
            return true;
    }
    return false;
}

} // namespace

ParkTagHandler::ParkTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
{
}

void ParkTagHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    // Elements without a case are entered, not skipped, so groups are found at whatever depth they
    // stand.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const int key = keyOf(xml);
        qDebug().noquote() << "ParkTagHandler::readFromPBXReader" << xml.name() << QStringLiteral("(%1)").arg(key);
        switch (key) {
        case Answer: readAnswer(xml); break;
        case ParkingList_ANS: readParkingList_ANS(xml); break;
        case Parking_EV: readPark_EV(xml); break;
        case ParkedCall_EV: readParkedCall_EV(xml); break;
        case CId: {
            const int cId = xml.readElementText().toInt();
            qDebug() << "ParkTagHandler::readFromPBXReader" << "CId" << cId;
            if (manager())
                manager()->setREQ_ANS_received(cId, 0);
            break;
        }
        case Error:
            qDebug() << "ParkTagHandler::readFromPBXReader" << "ERROR" << xml.readElementText();
            break;
        default:
            break;
        }
    }
    logReaderError(xml);
}

void ParkTagHandler::readAnswer(QXmlStreamReader &xml)
{
    // Reads the rest of the document, not just the Answer group, and reports after the loop, so
    // Error counts whether it stands before or after CId. Without a CId the id reported is 0.
    int cId = 0;
    bool error = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        switch (keyOf(xml)) {
        case CId: cId = xml.readElementText().toInt(); break;
        case Error:
            error = true;
            qDebug() << "ParkTagHandler::readAnswer" << " : Error : " << xml.readElementText();
            break;
        default: break;
        }
    }
    // a refused registration must reach whoever waits for it as a refusal
    if (manager())
        manager()->setREQ_ANS_received(cId, error ? 1 : 0);
}

void ParkTagHandler::readParkingList_ANS(QXmlStreamReader &xml)
{
    // Copied because name() only refers to the reader's current token, which the next read
    // replaces.
    const QString group = xml.name().toString();
    while (nextChild(xml, group)) {
        switch (keyOf(xml)) {
        case CId:
            // not reported: the list request stays pending until it expires
            qDebug().noquote() << "ParkTagHandler::readParkingList_ANS" << xml.name() << " = " << xml.readElementText();
            break;
        case Parking: {
            const QXmlStreamAttributes attributes = xml.attributes();
            // a missing capacity reads as 0
            emit addParking(attributes.value(QLatin1String("Number")).toString(),
                            attributes.value(QLatin1String("SpaceStart")).toString(),
                            attributes.value(QLatin1String("Capacity")).toInt());
            break;
        }
        default: logUnmanaged("ParkTagHandler::readParkingList_ANS", xml.name()); break;
        }
    }
}

void ParkTagHandler::readPark_EV(QXmlStreamReader &xml)
{
    const QString group = xml.name().toString();
    QString parking;
    QString spaceStart;
    // -1 means the element was absent, whereas text that is no number reads as 0: an event with
    // CallsParked 3 and no Capacity is emitted with 3 and -1.
    int callsParked = -1;
    int capacity = -1;
    while (nextChild(xml, group)) {
        switch (keyOf(xml)) {
        case Parking: parking = xml.readElementText(); break;
        case CallsParked: callsParked = xml.readElementText().toInt(); break;
        case Capacity: capacity = xml.readElementText().toInt(); break;
        case SpaceStart: spaceStart = xml.readElementText(); break;
        case Initial: break;
        default: logUnmanaged("ParkTagHandler::readPark_EV", xml.name()); break;
        }
    }
    // nextChild also returns false on a reader error or a cut-off document; only the group's end
    // tag shows that the event is whole, so a partial one is dropped.
    if (xml.isEndElement() && xml.name() == group)
        emit recvPark_EV(parking, callsParked, capacity, spaceStart);
}

void ParkTagHandler::readParkedCall_EV(QXmlStreamReader &xml)
{
    const QString group = xml.name().toString();
    ParkCallEvItem item;
    while (nextChild(xml, group)) {
        switch (keyOf(xml)) {
        // Presence alone sets the flag; the element's text is not looked at.
        case Initial: item.initial = true; break;
        case Remove: item.remove = true; break;
        case Parking: item.parking = xml.readElementText(); break;
        case Space: item.space = xml.readElementText(); break;
        case WaitTime: item.waitTime = xml.readElementText().toInt(); break;
        case Parked: readNameAndNumber(xml, item.parkedNumber, item.parkedName); break;
        case Parker: readNameAndNumber(xml, item.parkerNumber, item.parkerName); break;
        default: logUnmanaged("ParkTagHandler::readParkedCall_EV", xml.name()); break;
        }
    }
    if (xml.isEndElement() && xml.name() == group)
        emit recvParkedCallEv(item);
}

void ParkTagHandler::readNameAndNumber(QXmlStreamReader &xml, QString &number, QString &name)
{
    // Leaves the reader on the end tag of Parked or Parker, which the caller's nextChild passes
    // over. A missing Number or Name leaves the caller's string as it was.
    const QString group = xml.name().toString();
    while (nextChild(xml, group)) {
        switch (keyOf(xml)) {
        case Number: number = xml.readElementText(); break;
        case Name: name = xml.readElementText(); break;
        default: logUnmanaged("ParkTagHandler::readNameAndNumber", xml.name()); break;
        }
    }
}
