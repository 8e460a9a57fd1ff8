#include "parktagwriter.h"

#include "userinfo.h"

#include <QXmlStreamWriter>

void ParkTagWriter::writeBegining()
{
    PBXWriter::writeBegining();
    xml().writeStartElement(QStringLiteral("Park"));
}

QByteArray ParkTagWriter::writeParkingList_REQ(uint cId)
{
    writeBegining();
    writeRequestStart(QStringLiteral("ParkingList_REQ"), cId);
    writeEnding();
    return document();
}

QByteArray ParkTagWriter::writeRegister_REQ(uint cId, QString parking)
{
    return writeParkingRequest(QStringLiteral("Register_REQ"), cId, parking);
}

QByteArray ParkTagWriter::writeUnregister_REQ(uint cId, QString parking)
{
    return writeParkingRequest(QStringLiteral("Unregister_REQ"), cId, parking);
}

QByteArray ParkTagWriter::writeParkingRequest(const QString &request, uint cId, const QString &parking)
{
    writeBegining();
    writeRequestStart(request, cId);
    xml().writeTextElement(QStringLiteral("Id"), UserInfo::userId());
    xml().writeTextElement(QStringLiteral("Parking"), parking);
    writeEnding();
    return document();
}
