/*
 * Turns the PBX's greeting and watchdog answers into PBXInfo settings and signals.
 * readFromPBXReader() walks the frame element by element and leaves the inside of ServerInfo to
 * serverInfoHandler(), which reads on with the same reader up to the block's end. Each value is
 * stored in PBXInfo before the signal that follows it goes out, so a receiver can read it there.
 */
#include "streamtaghandler.h"

#include "pbxinfo.h"

#include <QDebug>
#include <QXmlStreamReader>

// The watchdog's missing answer is noticed by the link (PBXConnect's own timer), which opens the
// link again; here the answer is only passed on.
StreamTagHandler::StreamTagHandler(REQ_ANS_Manager *manager, QObject *parent) : PBXTagHandler(manager, parent) {}

void StreamTagHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    QMetaEnum keys = QMetaEnum::fromType<Stream>();
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        switch (elementKey(keys, xml.name())) {
        case Version: {
            const QString version = xml.readElementText();
            PBXInfo::setXmlVersion(version);
            emit checkConferenceEnable();
            qDebug() << "Version = " << version;
            break;
        }
        case ServerInfo: {
            qDebug() << "ServerInfo";
            // Copied into a string of its own: name() refers to the reader's current element and
            // changes once the nested handler reads on.
            QString group = xml.name().toString();
            serverInfoHandler(xml, keys, group);
            PBXInfo::updateTransferCapability();
            break;
        }
        case WDOk:
            onWDOKRead();
            break;
        default:
            // other modules' elements and our own requests echoed back are of no interest here
            break;
        }
    }
    logReaderError(xml);
}

void StreamTagHandler::serverInfoHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &groupName)
{
    while (!xml.hasError()) {
        xml.readNext();
        if (xml.atEnd() || (xml.isEndElement() && xml.name() == groupName))
            break;
        if (!xml.isStartElement())
            continue;
        switch (elementKey(keys, xml.name())) {
        case Ver: {
            const QString text = xml.readElementText();
            PBXInfo::setFirmwareVersion(text);
            qDebug() << "Ver = " << text;
            break;
        }
        case Type: {
            const QString text = xml.readElementText();
            PBXInfo::setPbxType(text);
            qDebug() << "Type = " << text;
            // Goes out as soon as Type is read: with a direct connection the receiver runs before
            // an SN further down is stored and before updateTransferCapability() is called.
            emit loginWithSalt();
            break;
        }
        case SN: {
            const QString text = xml.readElementText();
            PBXInfo::setSerialNumber(text);
            qDebug() << "SN = " << text;
            break;
        }
        default:
            break;
        }
    }
    if (xml.hasError())
        qWarning() << "StreamTagHandler::serverInfoHandler" << xml.error() << xml.errorString();
}

void StreamTagHandler::onWDOKRead()
{
    emit wdOKSignalRead();
}
