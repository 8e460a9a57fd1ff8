#pragma once
// Requests of the "Park" module: the list of parkings and the events of one parking.

#include "pbxwriter.h"

#include <QString>

class ParkTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    ParkTagWriter() : PBXWriter(QStringLiteral("Park")) {}

public slots:
    QByteArray writeParkingList_REQ(uint cId);
    QByteArray writeRegister_REQ(uint cId, QString parking);
    QByteArray writeUnregister_REQ(uint cId, QString parking);

private:
    QByteArray writeParkingRequest(const QString &request, uint cId, const QString &parking);
};
