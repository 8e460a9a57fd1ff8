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

namespace {
// the same hash for a name in UTF-16 and in Latin-1
template <typename Unit>
uint keyHash(const Unit *units, int size)
{
    uint h = 0;
    for (int i = 0; i < size; ++i)
        h = 31 * h + uint(units[i]);
    return h;
}

// Every element of every frame is looked up: a hash of the key names per enum (the enum's name
// pointer is unique to it) and per thread replaces comparing the name with every key. The
// elements of a frame mostly come to the same module's enum one after another: its table is kept
// at hand (the map's entries do not move when others are added).
const KeyTable &keyTable(const QMetaEnum &keys)
{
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
                table.byHash.insert(keyHash(reinterpret_cast<const uchar *>(key), int(qstrlen(key))), i);
            }
        }
        lastEnum = enumName;
        last = &table;
    }
    return *last;
}

template <typename Name>
int keyOf(const KeyTable &table, uint hash, const Name &name)
{
    for (auto it = table.byHash.constFind(hash); it != table.byHash.constEnd() && it.key() == hash; ++it) {
        if (name == table.names.at(it.value()))
            return table.values.at(it.value());
    }
    return -1;
}
} // namespace

int PBXTagHandler::elementKey(const QMetaEnum &keys, const QStringRef &name)
{
    const KeyTable &table = keyTable(keys);
    return keyOf(table, keyHash(reinterpret_cast<const ushort *>(name.unicode()), name.size()), name);
}

int PBXTagHandler::elementKey(const QMetaEnum &keys, QLatin1String name)
{
    const KeyTable &table = keyTable(keys);
    return keyOf(table, keyHash(reinterpret_cast<const uchar *>(name.data()), name.size()), name);
}

void PBXTagHandler::logUnmanaged(const char *module, const QStringRef &name)
{
    qDebug().noquote() << module << name << " = " << "unmanaged atribute?";
}

void PBXTagHandler::logUnmanaged(const char *module, QLatin1String name)
{
    qDebug().noquote() << module << name << " = " << "unmanaged atribute?";
}

void PBXTagHandler::logReaderError(const QXmlStreamReader &xml)
{
    logReaderErrorOf(xml);
}

bool PBXTagHandler::forEachChild(QXmlStreamReader &xml, const QMetaEnum &keys, const QString &endName,
                                 const std::function<void(int key)> &child)
{
    return forEachChildOf(xml, keys, endName, child);
}
