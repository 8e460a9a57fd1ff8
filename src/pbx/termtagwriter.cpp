/*
 * Builds the "Term" requests: the door's goes through the base class's one-value helper, while the
 * speaker's writes its own elements, "OnOff" before the id.
 */
#include "termtagwriter.h"

#include <QXmlStreamWriter>

QByteArray TermTagWriter::writeDoor_REQ(uint cId, const QString &doorId)
{
    return writeOneValueRequest(QStringLiteral("Door_REQ"), cId, QStringLiteral("DoorId"), doorId);
}

QByteArray TermTagWriter::writeSpeaker_REQ(uint cId, bool on)
{
    writeBegining();
    xml().writeStartElement(QStringLiteral("Speaker_REQ"));
    xml().writeTextElement(QStringLiteral("OnOff"), on ? QStringLiteral("On") : QStringLiteral("Off"));
    writeCId(cId);
    return finishDocument();
}
