#include "pbxtaghandler.h"

#include <QDebug>
#include <QHash>
#include <QVector>
#include <QXmlStreamReader>

#include <unordered_map>

PBXTagHandler::PBXTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{
}

namespace {
// The key names of one enum, looked up by the hash of a name
struct KeyTable
{
    QMultiHash<uint, int> byHash; // index into names and values
    QVector<QLatin1String> names;
    QVector<int> values;
};
} // namespace

int PBXTagHandler::elementKey(const QMetaEnum &keys, const QStringRef &name)
{
    // Every element of every frame is looked up: a hash of the key names per enum (the enum's
    // name pointer is unique to it) and per thread replaces comparing the name with every key.
    // The elements of a frame mostly come to the same module's enum one after another: its table
    // is kept at hand (the map's entries do not move when others are added).
    thread_local std::unordered_map<const char *, KeyTable> tables;
    thread_local const char *lastEnum = nullptr;
    thread_local const KeyTable *last = nullptr;
    const char *enumName = keys.name();
    if (enumName != lastEnum || !last) {
        KeyTable &table = tables[enumName];
        if (table.names.isEmpty()) {
            for (int i = 0; i < keys.keyCount(); ++i) {
                const char *key = keys.key(i);
                table.names.append(QLatin1String(key));
                table.values.append(keys.value(i));
                table.byHash.insert(qHash(QString::fromLatin1(key)), i);
            }
        }
        lastEnum = enumName;
        last = &table;
    }
    const uint hash = qHash(name);
    for (auto it = last->byHash.constFind(hash); it != last->byHash.constEnd() && it.key() == hash; ++it) {
        if (name == last->names.at(it.value()))
            return last->values.at(it.value());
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
