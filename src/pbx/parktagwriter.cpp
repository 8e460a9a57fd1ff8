/*
 * Builds the Park request documents and returns them as bytes for the caller to send. Registering
 * and unregistering share one builder and differ only in the request name.
 */
#include "parktagwriter.h"

#include "userinfo.h"

#include <QXmlStreamWriter>

QByteArray ParkTagWriter::writeParkingList_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("ParkingList_REQ"), cId);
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
    startRequestDocument(request, cId);
    // The user id is read from UserInfo at each call, so callers pass only the parking.
    xml().writeTextElement(QStringLiteral("Id"), UserInfo::userId());
    xml().writeTextElement(QStringLiteral("Parking"), parking);
    return finishDocument();
}
