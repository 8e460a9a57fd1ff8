#include "logtagwriter.h"

#include <QXmlStreamWriter>

void LogTagWriter::writeBegining()
{
    PBXWriter::writeBegining();
    xml().writeStartElement(QStringLiteral("Log"));
}

QByteArray LogTagWriter::writeLogout(uint cId)
{
    writeBegining();
    writeRequestStart(QStringLiteral("Logout"), cId);
    writeEnding();
    return document();
}
