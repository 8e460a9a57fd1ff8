#pragma once
// The loop every module reader runs over the children of one element.

#include <QString>
#include <QXmlStreamReader>

namespace XmlChildren {

// Moves to the next start element below `element`: true there; false at the end element named
// `element`, at the end of the document or on a reader error, so a truncated or broken frame
// can never hold the reader. Elements of other names are not skipped: their children come next.
// (Xml: QXmlStreamReader, or PlainXmlReader for the plain frames that go that way)
template <typename Xml>
inline bool next(Xml &xml, const QString &element)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            return true;
        if (xml.isEndElement() && xml.name() == element)
            return false;
    }
    return false;
}

// the next start element anywhere up to the end of the document (a module reader's own loop)
template <typename Xml>
inline bool nextStart(Xml &xml)
{
    return next(xml, QString());
}

// after the loop: the element really ended, so what was read of it is whole
template <typename Xml>
inline bool closed(const Xml &xml, const QString &element)
{
    return !xml.hasError() && xml.isEndElement() && xml.name() == element;
}

// decimal text as int, 0 when it is no number
inline int toInt(const QString &text)
{
    return text.toInt();
}

} // namespace XmlChildren
