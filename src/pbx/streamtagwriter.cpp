/*
 * Builds the greeting and the watchdog probe, each a whole document begun by writeBegining() and
 * returned by finishDocument().
 */
#include "streamtagwriter.h"

#include <QXmlStreamWriter>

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
