#include "pbxtaghandler.h"

#include <QDebug>
#include <QHash>
#include <QXmlStreamReader>

PBXTagHandler::PBXTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{
}

int PBXTagHandler::elementKey(const QMetaEnum &keys, const QStringRef &name)
{
    // Every element of every frame is looked up: a hash of the key names per enum (the enum's
    // name pointer is unique to it) and per thread replaces comparing the name with every key.
    thread_local QHash<const char *, QMultiHash<uint, int>> tables;
    QMultiHash<uint, int> &table = tables[keys.name()];
    if (table.isEmpty()) {
        for (int i = 0; i < keys.keyCount(); ++i)
            table.insert(qHash(QString::fromLatin1(keys.key(i))), i);
    }
    const uint hash = qHash(name);
    for (auto it = table.constFind(hash); it != table.constEnd() && it.key() == hash; ++it) {
        if (name == QLatin1String(keys.key(it.value())))
            return keys.value(it.value());
    }
    return -1;
}

void PBXTagHandler::logUnmanaged(const char *module, const QStringRef &name)
{
    qDebug().noquote() << module << name << " = " << "unmanaged atribute?";
}

void PBXTagHandler::logReaderError(const QXmlStreamReader &xml)
{
    if (!xml.hasError())
        return;
    qWarning().noquote() << "read from frameStr error in xmlReader" << "at line " << xml.lineNumber()
                         << ", column " << xml.columnNumber() << "error type" << xml.error()
                         << xml.errorString();
}

bool PBXTagHandler::forEachChild(QXmlStreamReader &xml, const QMetaEnum &keys, const QString &endName,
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
