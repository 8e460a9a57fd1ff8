#include "filetransferwiring.h"

#include "chatterlysql.h"
#include "filetransfermanager.h"
#include "pbxconnect.h"
#include "pbxreader.h"

void wireFileTransfersWithLink(FileTransferManager *files, PBXConnect *link, PBXReader *reader, ChatterlySql *sql)
{
    const auto q = Qt::QueuedConnection;
    // the file server's token and the size limit come after its address (wireLoginWithLink)
    QObject::connect(reader, &PBXReader::onFileSvTokenAquired, files, &FileTransferManager::setFileSvToken, q);
    QObject::connect(reader, &PBXReader::loggedIn, files, &FileTransferManager::connectedWithPBX, q);
    QObject::connect(link, &PBXConnect::disconectedWithPBX, files, &FileTransferManager::disconnectedWithPBX, q);
    // the database object asks, the transfers (in the GUI thread) answer
    QObject::connect(sql, &ChatterlySql::uploadFileToServer, files, &FileTransferManager::uploadFileToServer, q);
    QObject::connect(sql, &ChatterlySql::addFileToGet, files, &FileTransferManager::addFileToGet0, q);
    QObject::connect(files, &FileTransferManager::buttonSendMessageClicked, link, &PBXConnect::sendSMS_Send_REQ, q);
}
