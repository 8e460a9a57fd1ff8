#include "peerelement.h"

#include <QStringList>
#include <QXmlStreamReader>

PeerElement PeerElement::child(const QString &childName) const
{
    for (const PeerElement &c : children) {
        if (c.name == childName)
            return c;
    }
    return PeerElement();
}

QString PeerElement::value(const QString &path) const
{
    PeerElement e = *this;
    for (const QString &part : path.split(QLatin1Char('/'))) {
        e = e.child(part);
        if (e.isNull())
            return QString();
    }
    return e.text;
}

bool PeerElement::has(const QString &path) const
{
    PeerElement e = *this;
    for (const QString &part : path.split(QLatin1Char('/'))) {
        e = e.child(part);
        if (e.isNull())
            return false;
    }
    return true;
}

PeerElement PeerElement::read(QXmlStreamReader &xml)
{
    PeerElement e;
    e.name = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            e.children.append(read(xml));
        else if (xml.isCharacters() && !xml.isWhitespace())
            e.text += xml.text();
        else if (xml.isEndElement())
            break;
    }
    return e;
}
