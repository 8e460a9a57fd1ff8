#pragma once
// The reader and the link in their Connection Thread, wired the way the application controller
// wires them: the socket hand-over, the watchdog, the end of a frame, and the login steps.

#include "pbxconnect.h"
#include "pbxreader.h"

#include <QObject>

namespace LinkWiring {

inline void wireReader(PBXConnect *link, PBXReader *reader)
{
    const auto q = Qt::QueuedConnection;
    QObject::connect(
        reader, &PBXReader::getSocketFromConnection, reader,
        [link, reader] {
            reader->setSocketEncrypted(link->getSocketEncrypted());
            reader->setSocket(link->getSocket());
        },
        Qt::DirectConnection);
    QObject::connect(reader, &PBXReader::wdOKSignalRead, link, &PBXConnect::restartWDTestTimer, q);
    QObject::connect(reader, &PBXReader::readingFrameFinished, link, &PBXConnect::readingFrameFinishedReceived, q);
    QObject::connect(reader, &PBXReader::disconnectPBXdueXMLerrorSignal, link, &PBXConnect::disconectedWithPBX, q);
}

inline void wireLogin(PBXConnect *link, PBXReader *reader)
{
    const auto q = Qt::QueuedConnection;
    QObject::connect(reader, &PBXReader::loginWithSalt, link, &PBXConnect::getSalt, q);
    QObject::connect(reader, &PBXReader::saltAcquired, link, &PBXConnect::loginUsingSaltedPass, q);
    QObject::connect(reader, &PBXReader::notLoggedIn, link, &PBXConnect::reConnectIfError, q);
    QObject::connect(reader, &PBXReader::loggedIn, link, &PBXConnect::getPermisions, q);
    QObject::connect(reader, &PBXReader::onFileSvAqured, link, &PBXConnect::onFileSvAqured, q);
}

} // namespace LinkWiring
