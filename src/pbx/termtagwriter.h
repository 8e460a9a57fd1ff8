#pragma once
// Requests of the "Term" module: a door phone's door and its speaker.

#include "pbxwriter.h"

class TermTagWriter : public PBXWriter
{
public:
    TermTagWriter() : PBXWriter(QStringLiteral("Term")) {}

    QByteArray writeDoor_REQ(uint cId, const QString &doorId);
    // the PBX expects the id after "OnOff" here
    QByteArray writeSpeaker_REQ(uint cId, bool on);
};
