#pragma once
// One element of a document the test peer received, with its children: enough to look at a
// request's values without a DOM.

#include <QString>
#include <QVector>

class QXmlStreamReader;

class PeerElement
{
public:
    QString name;
    QString text;
    QVector<PeerElement> children;
    // for a request element: the module element it came in ("Log", "Stream", ...)
    QString module;

    bool isNull() const { return name.isEmpty(); }
    // first child of that name, or a null element
    PeerElement child(const QString &childName) const;
    // text of a descendant, path separated by '/', e.g. "CId" or "Row/HistoryCall/Unread"
    QString value(const QString &path) const;
    bool has(const QString &path) const;

    // reads the element the reader stands on (a start element) to its end
    static PeerElement read(QXmlStreamReader &xml);
};
