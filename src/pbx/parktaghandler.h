/*
 * Takes an XML reader through one public slot, passes it by reference through the private group
 * readers, and lets the parsed values out as signals.
 */
#pragma once
// Reader of the "Park" module: the list of parkings, the state of a parking and single parked
// calls. Keeps nothing between documents.

#include "parkcallevitem.h"
#include "pbxtaghandler.h"

#include <QString>

class ParkTagHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    // The names double as XML element names, matched through the meta-enum that Q_ENUM provides,
    // so renaming an enumerator changes which element is recognised.
    enum Park {
        Answer,
        ParkingList_ANS,
        Parking_EV,
        ParkedCall_EV,
        CId,
        Id,
        Error,
        Initial,
        Parking,
        CallsParked,
        Capacity,
        SpaceStart,
        Remove,
        Space,
        WaitTime,
        Parked,
        Number,
        Name,
        Parker,
    };
    Q_ENUM(Park)

    ParkTagHandler(REQ_ANS_Manager *manager, QObject *parent);

public slots:
    void readFromPBXReader(QXmlStreamReader &xml) override;

signals:
    void addParking(QString number, QString spaceStart, int capacity);
    // callsParked or capacity is -1 when the event did not carry that element.
    void recvPark_EV(QString parking, int callsParked, int capacity, QString spaceStart);
    void recvParkedCallEv(ParkCallEvItem callEv);

private:
    void readAnswer(QXmlStreamReader &xml);
    void readParkingList_ANS(QXmlStreamReader &xml);
    void readPark_EV(QXmlStreamReader &xml);
    void readParkedCall_EV(QXmlStreamReader &xml);
    void readNameAndNumber(QXmlStreamReader &xml, QString &number, QString &name);
};
