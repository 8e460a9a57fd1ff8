#include "streamtaghandler.h"

#include "pbxinfo.h"

#include <QDebug>
#include <QTimer>
#include <QXmlStreamReader>

StreamTagHandler::StreamTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
    , m_wdOkTimer(new QTimer(this))
{
    m_wdOkTimer->setInterval(4000);
    connect(m_wdOkTimer, &QTimer::timeout, this, &StreamTagHandler::wdOKTimerTimeout);
}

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
    m_wdOkTimer->stop();
    emit wdOKSignalRead();
    m_wdOkTimer->start(4000);
}

void StreamTagHandler::wdOKTimerStop()
{
    m_wdOkTimer->stop();
}

void StreamTagHandler::wdOKTimerTimeout()
{
    m_wdOkTimer->stop();
    emit wdOKTimerTimedOut();
}
