#include "pbxtaghandler.h"

#include <QDebug>
#include <QXmlStreamReader>

PBXTagHandler::PBXTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{
}

int PBXTagHandler::elementKey(const QMetaEnum &keys, const QStringRef &name)
{
    for (int i = 0; i < keys.keyCount(); ++i) {
        if (name == QLatin1String(keys.key(i)))
            return keys.value(i);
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
