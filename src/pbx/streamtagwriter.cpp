#include "streamtagwriter.h"

#include <QXmlStreamWriter>

void StreamTagWriter::writeBegining()
{
    PBXWriter::writeBegining();
    xml().writeStartElement(QStringLiteral("Stream"));
}

QByteArray StreamTagWriter::writeGet()
{
    writeBegining();
    xml().writeStartElement(QStringLiteral("Get"));
    xml().writeEmptyElement(QStringLiteral("UTF8"));
    return finishDocument();
}

QByteArray StreamTagWriter::writeWDTest()
{
    writeBegining();
    xml().writeEmptyElement(QStringLiteral("WDTest"));
    return finishDocument();
}
