#include "linkwiring.h"

#include "chatterlysql.h"
#include "historypackage.h"
#include "livecallnotices.h"
#include "package.h"
#include "pbxconnect.h"
#include "pbxreader.h"

#include <QThread>

void placeLinkInThread(PBXConnect *link, PBXReader *reader, QThread *thread, REQ_ANS_Manager *tracker,
                       QMutex *socketLock)
{
    link->setupThread(thread, tracker, socketLock);
    link->moveToThread(thread);
    reader->setupThread(thread, tracker, socketLock);
    reader->moveToThread(thread);
    // runs in the Connection Thread, inside the reader's start-up: wired before the thread starts
    QObject::connect(
        reader, &PBXReader::getSocketFromConnection, reader,
        [link, reader] {
            reader->setSocketEncrypted(link->getSocketEncrypted());
            reader->setSocket(link->getSocket());
        },
        Qt::DirectConnection);
}

void wireReaderWithLink(PBXConnect *link, PBXReader *reader)
{
    const auto q = Qt::QueuedConnection;
    QObject::connect(reader, &PBXReader::wdOKSignalRead, link, &PBXConnect::restartWDTestTimer, q);
    QObject::connect(reader, &PBXReader::readingFrameFinished, link, &PBXConnect::readingFrameFinishedReceived, q);
    // both in the Connection Thread: what was read is judged before the closed socket that may follow
    QObject::connect(reader, &PBXReader::unreadableData, link, &PBXConnect::unreadableDataRead,
                     Qt::DirectConnection);
    // both in the Connection Thread: the connection read from is ended, at once and once, as one
    // the PBX dropped; nothing more of it is read
    QObject::connect(reader, &PBXReader::disconnectPBXdueXMLerrorSignal, link, &PBXConnect::readerEndsLink,
                     Qt::DirectConnection);
    // both in the Connection Thread: the reader learns which camera answer belongs to a call
    QObject::connect(link, &PBXConnect::cameraRequestForCallSent, reader, &PBXReader::onCameraRequestForCallSent,
                     Qt::DirectConnection);
    // both in the Connection Thread: the calls told on a connection that is gone are in doubt
    // before anything of the next one is read
    QObject::connect(link, &PBXConnect::awaitedAnswersGone, reader, &PBXReader::onConnectionGone,
                     Qt::DirectConnection);
}

void wireLoginWithLink(PBXConnect *link, PBXReader *reader)
{
    const auto q = Qt::QueuedConnection;
    // the login is always salted: there is no unsalted step
    QObject::connect(reader, &PBXReader::loginWithSalt, link, &PBXConnect::getSalt, q);
    QObject::connect(reader, &PBXReader::saltAcquired, link, &PBXConnect::loginUsingSaltedPass, q);
    // the preferences' connection page hears of a refused login from the link, which knows
    // whether it asks again
    QObject::connect(reader, &PBXReader::notLoggedIn, link, &PBXConnect::reConnectIfError, q);
    QObject::connect(reader, &PBXReader::loggedIn, link, &PBXConnect::getPermisions, q);
    // the file server's address comes first, then its token and the size limit
    QObject::connect(reader, &PBXReader::onFileSvAqured, link, &PBXConnect::onFileSvAqured, q);
}

void wireSyncWithLink(PBXConnect *link, PBXReader *reader)
{
    const auto q = Qt::QueuedConnection;
    // the link asks for the next batch itself
    QObject::connect(reader, &PBXReader::SendForMoreToProcess, link,
                     qOverload<const QString &>(&PBXConnect::sendSync_REQ), q);
    QObject::connect(reader, &PBXReader::SendForMoreHistoryCallToProcess, link,
                     qOverload<const QString &>(&PBXConnect::sendHistoryCallSync_REQ), q);
    QObject::connect(reader, &PBXReader::SendForMoreHistoryMagToProcess, link,
                     qOverload<const QString &>(&PBXConnect::sendHistoryMsgSync_REQ), q);
    QObject::connect(reader, &PBXReader::endRowSignal, link, &PBXConnect::endRowSignalReceived, q);
    // both in the Connection Thread: the reader waits for the answer of every request sent
    QObject::connect(link, &PBXConnect::syncRequestSent, reader, &PBXReader::onSyncRequestSent,
                     Qt::DirectConnection);
    QObject::connect(reader, &PBXReader::syncAnswersLost, link, &PBXConnect::syncAnswersLost, q);
    // both in the Connection Thread: an answer awaited on a connection that is gone never comes;
    // the next login asks for the rounds anew (asked again before it, a request would go out
    // before the login, and its lost answers would open the link once more)
    QObject::connect(link, &PBXConnect::awaitedAnswersGone, reader, &PBXReader::resetSyncHandler,
                     Qt::DirectConnection);
}

void wireSyncWithStore(PBXReader *reader, ChatterlySql *sql, LiveCallNotices *notices)
{
    const auto q = Qt::QueuedConnection;
    // the database object applies each batch as it comes
    QObject::connect(reader, &PBXReader::sendPackageForword, sql, &ChatterlySql::receivePackageForParsing, q);
    if (notices) {
        QObject::connect(reader, &PBXReader::sendHistoryPackageForword, notices, &LiveCallNotices::take,
                         Qt::DirectConnection);
        QObject::connect(notices, &LiveCallNotices::forward, sql, &ChatterlySql::receiveHistoryPackageForParsing, q);
        // a message announced live is not announced again as its history row
        QObject::connect(reader, &PBXReader::parsingSMSTextMessageFinished, notices, &LiveCallNotices::noteLiveMessage,
                         Qt::DirectConnection);
    } else {
        QObject::connect(reader, &PBXReader::sendHistoryPackageForword, sql,
                         &ChatterlySql::receiveHistoryPackageForParsing, q);
    }
    // The database object checks the PBX's database id on its own connection. The reader waits
    // for it, so history and markers of another PBX database are gone before the login goes on
    // and the history synchronisation reads its markers. (The SQL Thread never waits for the
    // Connection Thread, and is stopped after it.)
    QObject::connect(reader, &PBXReader::receivedDBId, sql, &ChatterlySql::onReceivedDBId,
                     Qt::BlockingQueuedConnection);
    // a package the database could not apply is asked for again from the stored marker
    QObject::connect(sql, &ChatterlySql::packageNotApplied, reader, &PBXReader::onPackageNotApplied, q);
    // The word that a round starts again from the stored marker travels the way its kind's packages
    // do, so that it reaches the database object after the packages of the request before it:
    // the book's straight from the reader, the histories' behind the look-ups.
    if (notices) {
        QObject::connect(
            reader, &PBXReader::syncRoundRestarted, sql,
            [sql, notices](const QString &syncType) {
                if (syncType == QLatin1String("Book"))
                    QMetaObject::invokeMethod(
                        sql, [sql, syncType] { sql->syncRoundRestarted(syncType); }, Qt::QueuedConnection);
                else
                    notices->passRoundRestart(syncType);
            },
            Qt::DirectConnection);
        QObject::connect(notices, &LiveCallNotices::roundRestarted, sql, &ChatterlySql::syncRoundRestarted, q);
    } else {
        QObject::connect(reader, &PBXReader::syncRoundRestarted, sql, &ChatterlySql::syncRoundRestarted, q);
    }
    // a store without room is asked again later, as long as it takes
    QObject::connect(sql, &ChatterlySql::storeWriteFailed, reader, &PBXReader::onStoreWriteFailed, q);
    QObject::connect(sql, &ChatterlySql::dataTransferedFromReader, reader, &PBXReader::sqlParisngAnswer, q);
    QObject::connect(sql, &ChatterlySql::historyDataTransferedFromReader, reader,
                     &PBXReader::sqlHistoryParisngAnswer, q);
}

void wireServicesWithLink(PBXConnect *link, PBXReader *reader)
{
    const auto q = Qt::QueuedConnection;
    QObject::connect(reader, &PBXReader::setAgentAvailable, link, &PBXConnect::getCcList, q);
    QObject::connect(reader, &PBXReader::setAgentAvailable, link, &PBXConnect::getPauseList, q);
    QObject::connect(reader, &PBXReader::setParkAvailable, link, &PBXConnect::getParkingList, q);
    QObject::connect(reader, &PBXReader::registerToQccStream, link, &PBXConnect::registerToQccStream, q);
}
