#pragma once
// Request documents in a compact form for tables of cases: "Request: A=1 B{C=2 D} E", where
// "D" is an empty element. The frame (declaration, VEXIL, module element) is checked on the way
// and a broken one yields a text that names what was wrong.

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace requestshape {

inline QString elementShape(QXmlStreamReader &xml)
{
    const QString name = xml.name().toString();
    QStringList children;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            children << elementShape(xml);
        else if (xml.isCharacters() && !xml.isWhitespace())
            text += xml.text();
        else if (xml.isEndElement())
            break;
    }
    if (!children.isEmpty())
        return name + QLatin1Char('{') + children.join(QLatin1Char(' ')) + QLatin1Char('}');
    return text.isEmpty() ? name : name + QLatin1Char('=') + text;
}

// shape of the one request of a document of the given module
inline QString of(const QString &document, const QString &module)
{
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("VEXIL"))
        return QStringLiteral("no VEXIL");
    if (!xml.readNextStartElement() || xml.name() != module)
        return QStringLiteral("no module ") + module;
    if (!xml.readNextStartElement())
        return QStringLiteral("no request");
    const QString request = xml.name().toString();
    QStringList children;
    while (xml.readNextStartElement())
        children << elementShape(xml);
    if (xml.hasError())
        return QStringLiteral("broken: ") + xml.errorString();
    return request + QLatin1String(": ") + children.join(QLatin1Char(' '));
}

} // namespace requestshape
