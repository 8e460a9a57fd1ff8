#pragma once
// Base of the module readers ("tag handlers"). PBXReader creates one per module in the
// Connection Thread and hands it, through a direct signal, the QXmlStreamReader it is reading;
// the handler reads on from the same reader, synchronously, to the end of the frame, and
// reports what it found through its own signals, which the reader relays.
//
// A module handler declares a Q_ENUM named after its module whose keys are the element names,
// overrides readFromPBXReader, and looks names up with elementKey().

#include <QLatin1String>
#include <QMetaEnum>
#include <QObject>
#include <QStringRef>

#include <QDebug>

#include <functional>

class QXmlStreamReader;
class REQ_ANS_Manager;

class PBXTagHandler : public QObject
{
    Q_OBJECT
public:
    PBXTagHandler(REQ_ANS_Manager *manager, QObject *parent);

    // value of the key equal to name, -1 when name is none of the keys
    static int elementKey(const QMetaEnum &keys, const QStringRef &name);
    static int elementKey(const QMetaEnum &keys, QLatin1String name);
    // the reader's error, if any, as every module reader logs it after its loop
    static void logReaderError(const QXmlStreamReader &xml);
    // Hands the key of every start element up to the end element named endName (the end of the
    // document when endName is empty) to child, which may read the element; true when that end
    // was reached, false after a reader error.
    static bool forEachChild(QXmlStreamReader &xml, const QMetaEnum &keys, const QString &endName,
                             const std::function<void(int key)> &child);
    // The same over another reader of the same calls (PlainXmlReader)
    template <typename Xml>
    static void logReaderErrorOf(const Xml &xml);
    template <typename Xml>
    static bool forEachChildOf(Xml &xml, const QMetaEnum &keys, const QString &endName,
                               const std::function<void(int key)> &child);
    // an element's name as text, from either reader
    static QString nameText(const QStringRef &name) { return name.toString(); }
    static QString nameText(QLatin1String name) { return QString(name); }
    static void logUnmanaged(const char *module, const QStringRef &name);
    static void logUnmanaged(const char *module, QLatin1String name);

public slots:
    virtual void readFromPBXReader(QXmlStreamReader &xml) = 0;

protected:
    REQ_ANS_Manager *manager() const { return m_manager; }

private:
    REQ_ANS_Manager *m_manager;
};

template <typename Xml>
void PBXTagHandler::logReaderErrorOf(const Xml &xml)
{
    if (!xml.hasError())
        return;
    qWarning().noquote() << "read from frameStr error in xmlReader" << "at line " << xml.lineNumber()
                         << ", column " << xml.columnNumber() << "error type" << xml.error()
                         << xml.errorString();
}

template <typename Xml>
bool PBXTagHandler::forEachChildOf(Xml &xml, const QMetaEnum &keys, const QString &endName,
                                   const std::function<void(int key)> &child)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (!endName.isEmpty() && xml.isEndElement() && xml.name() == endName)
            return true;
        if (xml.isStartElement())
            child(elementKey(keys, xml.name()));
    }
    return endName.isEmpty() && !xml.hasError();
}
