#pragma once
// The road of a conversation's file as the program runs it: the PBX test peer (a phone book, the
// message module and the file server's token), a logged-in session (the link and the database
// object in their threads) and the file transfers, wired with the application controller's own
// functions.

#include "../pbx/peerfixture.h"
#include "../pbx/sessionfixture.h"
#include "conversationfixture.h"
#include "filetransfermanager.h"
#include "filetransferwiring.h"
#include "message.h"
#include "pbxpeersession.h"
#include "peersms.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

// the file message a spy on a message signal caught as its i-th
inline QSharedPointer<Message> messageOf(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).value<QSharedPointer<Message>>();
}

// an own file as the messaging window hands it over
inline QSharedPointer<Message> ownFile(const QString &path, const QString &number, bool copy = false)
{
    auto msg = QSharedPointer<Message>::create();
    msg->calculateSMSId();
    msg->setNumber(number);
    msg->setKind(QStringLiteral("ChatOut"));
    msg->setType(QStringLiteral("Internal"));
    msg->setTime(QStringLiteral("2026-03-02 10:00:00"));
    msg->setFileName(path);
    msg->setFileFlag(copy);
    return msg;
}

// What the database object does when the PBX's copy of the own "Begin" arrives: the row becomes
// a file under way (received into the directory given), the message a history row.
inline QSharedPointer<Message> ownBeginCameBack(QSqlDatabase &db, int messageId, const QSharedPointer<Message> &sent,
                                                const QString &localPath, const QString &directory)
{
    QSqlQuery row(db);
    row.prepare(QStringLiteral("SELECT id FROM attachments WHERE fileID = ?"));
    row.addBindValue(sent->getFileId());
    if (row.exec() && row.next()) {
        ConversationFixture::Row r = ConversationFixture::textRow(messageId, 18, QString(), sent->getTime());
        r.number = sent->getConferenceId().isEmpty() ? sent->getNumber() : QStringLiteral("CONF");
        r.attachmentId = row.value(0).toInt();
        r.conferenceId = sent->getConferenceId();
        r.conferenceParts = sent->getConferenceParts();
        r.conferenceType = sent->getConferenceType();
        ConversationFixture::insert(db, r);
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE attachments SET name = ?, directory = ?, state = 1 WHERE fileID = ?"));
    q.addBindValue(sent->getFileName());
    q.addBindValue(directory);
    q.addBindValue(sent->getFileId());
    ConversationFixture::exec(q);
    auto copy = QSharedPointer<Message>::create();
    copy->setNumber(sent->getNumber());
    copy->setTime(sent->getTime());
    copy->setFileId(sent->getFileId());
    copy->setFilePath(localPath);
    copy->setConferenceId(sent->getConferenceId());
    copy->setConferenceParts(sent->getConferenceParts());
    copy->setConferenceName(sent->getConferenceName());
    copy->setConferenceType(sent->getConferenceType());
    return copy;
}

class FileRoad
{
public:
    PbxPeer peer;
    std::unique_ptr<FileTransferManager> files;
    std::unique_ptr<SessionFixture::Session> session;
    QString failure;
    // set before start: the link's waits, and how often the rows waiting for a retry are looked at
    PBXConnect::Intervals intervals;
    int retryCheckMs = FileTransferManager::RetryTimerMs;

    // Logs the user in and hands the transfers the token of the file server at address; db is
    // opened on the user's database. False, with failure set, when a step does not come.
    bool start(const QString &user, const QString &fileServerAddress, QSqlDatabase &db)
    {
        using namespace SessionFixture;
        const PeerFixture::PeerModules modules = PeerFixture::servePeer(peer, user, QStringLiteral("secret"));
        if (!modules.sync)
            return fail("the peer does not listen");
        new PeerSms(&peer, modules.sync, modules.login);
        modules.sync->generate(3, 1, 0, 0);
        peer.setHandler(QStringLiteral("Log"), QStringLiteral("GetFileSvToken_REQ"),
                        [this, fileServerAddress](PbxPeerSession *s, const PeerElement &r) {
                            peer.sendDocument(s, QStringLiteral("Log"),
                                              QStringLiteral("<FileSvToken_ANS><CId>%1</CId><Token>pbx-token</Token>"
                                                             "<Address>%2</Address><MaxFileMB>2</MaxFileMB>"
                                                             "</FileSvToken_ANS>")
                                                  .arg(r.value(QStringLiteral("CId")), fileServerAddress));
                        });
        if (!prepareUser(peer.port(), QStringLiteral("secret")) || !DBConnection::openDBConnection(db))
            return fail("the user's database");
        ChatterlySql::registerMetaTypes();

        files = std::make_unique<FileTransferManager>();
        files->setRetryDelayUnit(5);
        files->setRetryCheckInterval(retryCheckMs);
        session = std::make_unique<Session>(intervals);
        FileTransferManager *f = files.get();
        wireFileTransfersWithLink(f, session->link, session->reader, session->sql);
        session->start();
        if (!waitFor([this] { return session->history->bothEnded(); }, 20000))
            return fail("the session did not log in");
        QMetaObject::invokeMethod(session->link, &PBXConnect::onFileSvAqured, Qt::QueuedConnection);
        if (!waitFor([f] { return f->fileServerToken() == QLatin1String("pbx-token"); }, 5000))
            return fail("no token of the file server");
        return true;
    }

    // the file messages that reached the peer whose user data hold stage ("<Begin>", "<End>")
    QList<PeerElement> fileMessages(const QString &stage) const
    {
        QList<PeerElement> found;
        for (const PeerElement &e : peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ"))) {
            if (e.value(QStringLiteral("UserData")).contains(stage))
                found << e;
        }
        return found;
    }

private:
    bool fail(const char *what)
    {
        failure = QString::fromLatin1(what);
        return false;
    }
};
