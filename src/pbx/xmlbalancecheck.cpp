#include "xmlbalancecheck.h"

#include <QXmlStreamReader>

int XmlBalanceCheck::unbalancedDepth(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QXmlStreamReader xml(text);
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            // a frame declares nothing: its entities would be expanded into what it carries
            return qMax(1, depth);
        default:
            break;
        }
    }
    if (xml.hasError())
        return qMax(1, depth);
    return depth;
}
