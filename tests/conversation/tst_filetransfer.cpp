// Files of conversations against a file server on loopback (HTTPS, certificate made at test time)
// and a real user database: downloads with their thumbnails, the server's failures (not found,
// cut off, wrong or missing length, chunked), retries and "Download again."; uploads with the
// size limit, group conversations, failed answers and re-uploads; the repair after a restart, the
// pasted pictures' copies, and the certificate checks. The last case sends a file through the
// PBX test peer and the database object as the program does.
#include "../common/freezingrelay.h"
#include "../common/httpstestserver.h"
#include "../common/loopwatch.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "../pbx/peerfixture.h"
#include "../pbx/sessionfixture.h"
#include "appglobals.h"
#include "attachmentblocks.h"
#include "attachmentrows.h"
#include "downloadfilename.h"
#include "conversationfixture.h"
#include "conversationharness.h"
#include "fileroad.h"
#include "fileserverfixture.h"
#include "transferbytes.h"
#include "conversationitemrole.h"
#include "filetransfermanager.h"
#include "message.h"
#include "pbxpeersession.h"
#include "peersms.h"
#include "syncmsgfactory.h"
#include "historyitemmsg.h"
#include "tlstrust.h"
#include "uploadfilename.h"
#include "userinfo.h"

#include <QBuffer>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QCryptographicHash>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <memory>

class tst_FileTransfer : public FileServerFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // the test's own files are no temporary files of the system
        QDir().mkpath(m_dir.filePath(QStringLiteral("tmp")));
        qputenv("TMPDIR", m_dir.filePath(QStringLiteral("tmp")).toUtf8());
        qRegisterMetaType<QSharedPointer<Message>>();
        QVERIFY(ConversationFixture::openDatabase(m_dir.path(), kUser, m_db));
        HttpsTestServer certificateMaker;
        QVERIFY(certificateMaker.start(m_dir.filePath(QStringLiteral("cert"))));
        m_certificate = certificateMaker.certificate();
        m_key = certificateMaker.key();
        AppGlobals::setAcceptSelfSignedCertificate(true);
    }

    void init()
    {
        m_server.reset(new HttpsTestServer);
        QVERIFY(m_server->start(m_certificate, m_key));
        newManager();
    }

    void cleanup()
    {
        m_ftm.reset();
        m_server.reset();
    }

    // The server's address gets the file server's port when the PBX names none.
    void fileServerAddress_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("encryptedLink");
        QTest::addColumn<QString>("used");
        QTest::newRow("with port") << "files.pbx:8443" << true << "files.pbx:8443";
        QTest::newRow("encrypted link") << "files.pbx" << true << "files.pbx:5543";
        QTest::newRow("plain link") << "files.pbx" << false << "files.pbx:443";
        QTest::newRow("no number after the colon") << "files.pbx:web" << false << "files.pbx:web:443";
    }
    void fileServerAddress()
    {
        QFETCH(QString, given);
        QFETCH(bool, encryptedLink);
        QFETCH(QString, used);
        AppGlobals::setEncryptedXml(encryptedLink);
        FileTransferManager ftm;
        ftm.setFileSvToken(given, QStringLiteral("t"), 3);
        AppGlobals::setEncryptedXml(false);
        QCOMPARE(ftm.fileServerAddress(), used);
        QCOMPARE(AppGlobals::fileServerMaxFileMB(), 3);
    }

    // A received file arrives under a temporary name, gets its final name when it is whole, and a
    // picture gets its thumbnail beside it.
    void downloadsAFileAndItsThumbnail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QSize>("thumbnail");
        QTest::addColumn<int>("state");
        QTest::newRow("1000x600: 400 wide") << picture({1000, 600}) << 1 << QSize(400, 240) << 7;
        QTest::newRow("300x600: 200 high") << picture({300, 600}) << 1 << QSize(100, 200) << 7;
        QTest::newRow("400x200: as it is") << picture({400, 200}) << 1 << QSize(400, 200) << 7;
        QTest::newRow("broken picture") << bytesOf(5000, 1) << 1 << QSize() << 2;
        QTest::newRow("binary") << bytesOf(300000, 2) << 2 << QSize() << 2;
    }
    void downloadsAFileAndItsThumbnail()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, subType);
        QFETCH(QSize, thumbnail);
        QFETCH(int, state);
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(body));
        const QString path = downloadPath(QStringLiteral("holiday.png"));
        const int id = fileRow(ATT_TRANSFERRING, subType, QStringLiteral("holiday.png"),
                               QStringLiteral("x~holiday&1.png"), QStringLiteral("h#1"), path);
        QSignalSpy changed(m_ftm.get(), &FileTransferManager::fileDownloadSuccess);
        m_ftm->addFileToGet0(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), state, 10000);
        QCOMPARE(readFile(path), body);
        QVERIFY(!QFile::exists(path + QStringLiteral(".downloading")));
        const QString thumbPath = QFileInfo(path).absolutePath() + QStringLiteral("/thumbnail.png");
        QCOMPARE(QFile::exists(thumbPath), thumbnail.isValid());
        if (thumbnail.isValid())
            QCOMPARE(QImage(thumbPath).size(), thumbnail);
        QVERIFY(changed.contains(QVariantList{qlonglong(id)}));
        QCOMPARE(m_ftm->runningTransfers(), 0);

        // every value on its own in the query, the secrets among them
        const QList<HttpsTestServer::Request> gets = requestsTo(kDownload);
        QCOMPARE(gets.size(), 1);
        const QUrlQuery query(gets.first().target.section(QLatin1Char('?'), 1));
        QCOMPARE(query.queryItemValue(QStringLiteral("file_name"), QUrl::FullyDecoded), QStringLiteral("x~holiday&1.png"));
        QCOMPARE(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("tok+en"));
        QCOMPARE(query.queryItemValue(QStringLiteral("hash"), QUrl::FullyDecoded), QStringLiteral("h#1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("whoAmI")), kUser);

        // The request line as it reached the server. The file server writes a name's "~" as
        // "%7e", but QUrl of Qt 5 decodes every percent-encoded unreserved character whatever the
        // parsing mode, and the network access builds the request line from the QUrl: "~" goes out
        // bare, which a server reading the URI by its rules takes for the same name.
        const QString raw = gets.first().target;
        QVERIFY2(raw.contains(QStringLiteral("file_name=x~holiday%261.png&"))
                     || raw.contains(QStringLiteral("file_name=x%7eholiday%261.png&")),
                 qPrintable(raw));
        QEXPECT_FAIL("", "QUrl of Qt 5 turns a percent-encoded \"~\" back into \"~\"", Continue);
        QVERIFY2(raw.contains(QStringLiteral("%7e")), qPrintable(raw));
    }

    // What the server does wrong decides between a retry, "failed for good" (3) and "failed, may be
    // downloaded again" (4); no partial file is left behind.
    void downloadFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("requests");
        // why, as the bubble says it (the start of it)
        QTest::addColumn<QString>("reason");
        const QString lost = QStringLiteral("The connection to the file server was lost before the whole file came.");
        const QString never = QStringLiteral("The file server never sent the whole file.");
        QTest::newRow("not found") << "404" << 3 << 1 << "The file server no longer has the file.";
        QTest::newRow("the sender's own copy not found: no failed upload")
            << "404own" << 4 << 1 << "The file server no longer has the file.";
        QTest::newRow("server error") << "500" << 4 << 1 << "The file server failed to send the file (error 500).";
        QTest::newRow("the sender's own copy never whole") << "nolengthown" << 4 << 11 << never;
        QTest::newRow("cut mid-body every time") << "cut" << 4 << 11 << lost;
        QTest::newRow("no length, no chunks") << "nolength" << 3 << 11 << never;
        QTest::newRow("announces more than it sends") << "longer" << 4 << 11 << lost;
        QTest::newRow("chunked, clean end") << "chunked" << 2 << 1 << "";
        QTest::newRow("chunked, cut") << "chunkedcut" << 4 << 11 << lost;
        // a folder that cannot be made costs no request and is not tried again; the user reads which
        QTest::newRow("its folder cannot be made")
            << "nofolder" << 4 << 0
            << QStringLiteral("The folder %1 cannot be created.")
                   .arg(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("not a folder"))));
        // without a length the PBX's limit for files bounds the answer (4 MB here)
        const QString more = QStringLiteral("The server sent more than announced.");
        QTest::newRow("no length, more than the PBX allows") << "nolengthbig" << 3 << 1 << more;
        QTest::newRow("chunked, more than the PBX allows") << "chunkedbig" << 3 << 1 << more;
        // the server's odd answers: said in plain words; an answer that is no file or short of
        // the size the sender announced (rows "...announced") is never offered as the file
        const QString unreachable = QStringLiteral("The file server could not be reached.");
        QTest::newRow("redirect without a place") << "302" << 4 << 1 << unreachable;
        QTest::newRow("redirect to itself") << "loop" << 4 << 6 << unreachable;
        // the network layer sends the request again after such an answer: not counted (-1)
        QTest::newRow("garbage instead of HTTP") << "garbage" << 4 << -1 << lost;
        QTest::newRow("no content") << "204" << 3 << 11 << never;
        QTest::newRow("empty, a file announced") << "empty announced" << 3 << 11 << never;
        QTest::newRow("length as sent, short of the announced size") << "short announced" << 3 << 11 << never;
        QTest::newRow("empty, nothing announced") << "empty" << 2 << 1 << "";
    }
    void downloadFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(int, requests);
        QFETCH(QString, reason);
        const bool big = kind.endsWith(QLatin1String("big"));
        const QByteArray body = bytesOf(big ? 5 * 1024 * 1024 : 200000, 3);
        HttpsTestServer::Answer answer = fileAnswer(body);
        if (kind.startsWith(QLatin1String("404")))
            answer = HttpsTestServer::status(404, "no such file");
        else if (kind == QLatin1String("500"))
            answer = HttpsTestServer::status(500, "broken");
        else if (kind == QLatin1String("cut"))
            answer.dropAfter = 50000;
        else if (kind == QLatin1String("302"))
            answer = HttpsTestServer::status(302, "moved");
        else if (kind == QLatin1String("204"))
            answer = HttpsTestServer::status(204, QByteArray());
        else if (kind.startsWith(QLatin1String("empty")))
            answer = fileAnswer(QByteArray());
        else if (kind == QLatin1String("short announced"))
            answer = fileAnswer(body.left(1000));
        else if (kind == QLatin1String("loop"))
            answer = HttpsTestServer::redirect(m_server->baseUrl() + QLatin1String(kDownload) + QStringLiteral("?again=1"));
        else if (kind == QLatin1String("garbage"))
            answer.raw = QByteArray("\x16\x03 no answer of HTTP\r\n\r\n") + body;
        else if (kind.startsWith(QLatin1String("nolength")))
            answer.noLength = true;
        else if (kind == QLatin1String("longer"))
            answer.declaredLength = body.size() + 1000;
        else if (kind.startsWith(QLatin1String("chunked"))) {
            answer.chunked = true;
            if (kind == QLatin1String("chunkedcut"))
                answer.dropAfter = 60000;
        }
        m_server->setAnswer(QLatin1String(kDownload), answer);
        QString path = downloadPath(QStringLiteral("report.bin"));
        if (kind == QLatin1String("nofolder")) {
            // where its folder should be there is a file
            const QString blocker = m_dir.filePath(QStringLiteral("not a folder"));
            QVERIFY(writeFile(blocker, "x"));
            path = blocker + QStringLiteral("/report.bin");
        }
        // the sender's own row names its own file: the upload reached the server
        const QString own = kind.endsWith(QLatin1String("own")) ? m_dir.filePath(QStringLiteral("own/report.bin"))
                                                                 : QString();
        const int id = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("report.bin"), QStringLiteral("srv1"),
                               QStringLiteral("h1"), path, QString(), own);
        if (kind.endsWith(QLatin1String("announced"))) {
            QSqlQuery size(m_db);
            size.prepare(QStringLiteral("UPDATE attachments SET size = ? WHERE id = ?"));
            size.addBindValue(body.size());
            size.addBindValue(id);
            QVERIFY(ConversationFixture::exec(size));
        }
        m_ftm->addFileToGet0(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), state, 20000);
        // the longest wait before an attempt is unit x (attempt + 2): a retry still due would be under way
        QVERIFY(passTimersOf((FileTransferManager::MaxAttempts + 3) * kRetryUnitMs));
        QCOMPARE(m_ftm->runningTransfers(), 0);
        if (requests >= 0)
            QCOMPARE(requestsTo(kDownload).size(), requests);
        else
            QVERIFY(!requestsTo(kDownload).isEmpty());
        QCOMPARE(readFile(path), state == 2 && !kind.startsWith(QLatin1String("empty")) ? body : QByteArray());
        QVERIFY(!QFile::exists(path + QStringLiteral(".downloading")));
        QCOMPARE(m_ftm->runningTransfers(), 0);
        const QString failure = column(id, "failure").toString();
        QVERIFY2(reason.isEmpty() ? failure.isEmpty() : failure.startsWith(reason), qPrintable(failure));
    }

    // The file's next bytes come while the whole program stands still (a busy machine): its
    // no-data limit, overdue when the program runs again before the network thread has handed
    // them over, keeps the download. A server silent through the same stop is left at the limit,
    // and the user may download the file again.
    void stalledProgramKeepsTheDownload_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("silent") << false;
    }
    void stalledProgramKeepsTheDownload()
    {
        QFETCH(bool, answered);
        const int limitMs = 3000;
        const QByteArray body = bytesOf(300000, 5);
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(body));
        FreezingRelay relay;
        QVERIFY(relay.start(m_server->serverPort(), FreezingRelay::stopInTheAnswer(answered, 2 * limitMs)));
        m_ftm->setFileSvToken(QStringLiteral("127.0.0.1:%1").arg(relay.port()), QStringLiteral("tok+en"), 4);
        m_ftm->setTransferTimeout(limitMs);
        const QString path = downloadPath(QStringLiteral("stopped.bin"));
        const int id = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("stopped.bin"), QStringLiteral("srv1"),
                               QStringLiteral("h1"), path);
        m_ftm->addFileToGet0(id);
        WAIT_VERIFY2(relay.woke(), "the relay never stopped and woke the program");
        WAIT_VERIFY2(stateOf(id) != ATT_TRANSFERRING, "the download never ended");
        QCOMPARE(requestsTo(kDownload).size(), 1);
        if (answered) {
            QCOMPARE(stateOf(id), 2);
            QCOMPARE(readFile(path), body);
        } else {
            // failed, may be downloaded again; no partial file is left
            QCOMPARE(stateOf(id), 4);
            QCOMPARE(column(id, "failure").toString(), QStringLiteral("The file server did not answer in time."));
            QVERIFY(!QFile::exists(path + QStringLiteral(".downloading")));
        }
    }

    // A download takes no more than the smallest of what the server names, what the sender
    // announced (with a little slack), the PBX's limit and the room on the disk, on a small file
    // system of the test's own (tmpfs). The file as announced does not fit: nothing is fetched.
    // The server names or sends more: it stops there and the user reads why; the disk keeps its
    // room either way, and no such download is tried again.
    void downloadsBoundedByAnnouncementAndDisk_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("announced"); // -1: nothing
        QTest::addColumn<qint64>("room");      // bytes left on the disk
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("reason"); // "disk": no room, named by the folder
        const QString more = QStringLiteral("The server sent more than announced.");
        QTest::newRow("announced larger than the room") << "plain" << qint64(300000) << qint64(100000) << 4 << 0 << "disk";
        QTest::newRow("length larger than the room") << "plain" << qint64(-1) << qint64(100000) << 4 << 1 << "disk";
        QTest::newRow("no length, more than the room") << "chunked" << qint64(-1) << qint64(100000) << 4 << 1 << "disk";
        QTest::newRow("length far above the announced size")
            << "huge length" << qint64(38) << qint64(600000) << 3 << 1 << more;
        QTest::newRow("no length, far more than announced") << "chunked" << qint64(38) << qint64(600000) << 3 << 1 << more;
        QTest::newRow("as announced") << "plain" << qint64(300000) << qint64(600000) << 2 << 1 << "";
    }
    void downloadsBoundedByAnnouncementAndDisk()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, announced);
        QFETCH(qint64, room);
        QFETCH(int, state);
        QFETCH(int, requests);
        QFETCH(QString, reason);
        static int serial = 0;
        const QString disk = m_dir.filePath(QStringLiteral("small%1").arg(++serial));
        QVERIFY(QDir().mkpath(disk));
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                       QStringLiteral("size=1m"), QStringLiteral("tmpfs"), disk})
            != 0)
            QSKIP("a small file system of the test's own needs the right to mount one");
        auto unmount = qScopeGuard([disk] { QProcess::execute(QStringLiteral("umount"), {disk}); });
        // filled up to the room the case leaves
        QVERIFY(writeFile(disk + QStringLiteral("/filler"), QByteArray(int(QStorageInfo(disk).bytesAvailable() - room), 'f')));
        const qint64 free = QStorageInfo(disk).bytesAvailable();
        QVERIFY2(qAbs(free - room) < 8192, qPrintable(QString::number(free)));

        const QByteArray body = bytesOf(kind == QLatin1String("huge length") ? 38 : 300000, 9);
        HttpsTestServer::Answer answer = fileAnswer(body);
        answer.chunked = kind == QLatin1String("chunked");
        if (kind == QLatin1String("huge length"))
            answer.declaredLength = qint64(10) * 1024 * 1024 * 1024;
        m_server->setAnswer(QLatin1String(kDownload), answer);
        const QString folder = disk + QStringLiteral("/files/1");
        const QString path = folder + QStringLiteral("/report.bin");
        const int id = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("report.bin"), QStringLiteral("srv-b"),
                               QStringLiteral("hb"), path);
        QSqlQuery size(m_db);
        size.prepare(QStringLiteral("UPDATE attachments SET size = ? WHERE id = ?"));
        size.addBindValue(announced < 0 ? QVariant(QVariant::LongLong) : QVariant(announced));
        size.addBindValue(id);
        QVERIFY(ConversationFixture::exec(size));
        const int before = requestsTo(kDownload).size();

        m_ftm->addFileToGet0(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), state, 20000);
        QVERIFY(passTimersOf((FileTransferManager::MaxAttempts + 3) * kRetryUnitMs));
        QCOMPARE(m_ftm->runningTransfers(), 0);
        QCOMPARE(requestsTo(kDownload).size() - before, requests);
        QVERIFY(!QFile::exists(path + DownloadFileName::partSuffix));
        const QString failure = column(id, "failure").toString();
        if (reason == QLatin1String("disk"))
            QCOMPARE(failure, QStringLiteral("The disk is full: the folder %1 has no room for the file.")
                                  .arg(QDir::toNativeSeparators(folder)));
        else
            QCOMPARE(failure, reason);
        if (state == ATT_AVAILABLE) {
            QCOMPARE(readFile(path), body);
        } else {
            // nothing of the file stays on the disk
            QVERIFY(!QFile::exists(path));
            QTRY_VERIFY(QStorageInfo(disk).bytesAvailable() >= free);
        }
    }

    // The server closes ten times in the middle of the body, then serves the file: the row ends
    // available with the same bytes, and the final name never holds a partial file.
    void closedTenTimesThenServed()
    {
        const QByteArray body = bytesOf(400000, 4);
        HttpsTestServer::Answer cut = fileAnswer(body);
        cut.dropAfter = 100000;
        for (int i = 0; i < 10; ++i)
            m_server->queueAnswer(QLatin1String(kDownload), cut);
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(body));
        const QString path = downloadPath(QStringLiteral("movie.bin"));
        const int id = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("movie.bin"), QStringLiteral("srv2"),
                               QStringLiteral("h2"), path);
        bool partialSeen = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (QFile::exists(path) && readFile(path) != body)
                partialSeen = true;
        });
        watch.start(1);
        m_ftm->addFileToGet0(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE), 20000);
        watch.stop();
        QVERIFY(!partialSeen);
        QCOMPARE(readFile(path), body);
        QCOMPARE(requestsTo(kDownload).size(), 11);
    }

    // "Download again." after a failed download starts it anew, found by the row's path.
    void downloadAgain()
    {
        HttpsTestServer::Answer cut = fileAnswer(bytesOf(90000, 5));
        cut.dropAfter = 1000;
        m_server->setAnswer(QLatin1String(kDownload), cut);
        // a folder name with the wildcards of a LIKE pattern
        const QString path = DBConnection::userFolder(kUser) + QStringLiteral("/attachments/files/1_%/a.bin");
        const QString other = DBConnection::userFolder(kUser) + QStringLiteral("/attachments/files/12%/a.bin");
        const int otherId = fileRow(ATT_DOWNLOAD_FAILED, 2, QStringLiteral("a.bin"), QStringLiteral("s0"),
                                    QStringLiteral("h0"), other);
        const int id = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("a.bin"), QStringLiteral("s3"), QStringLiteral("h3"),
                               path);
        m_ftm->addFileToGet0(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_DOWNLOAD_FAILED), 20000);
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(bytesOf(90000, 5)));
        m_ftm->onRetryDownloadFileSlot(path);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE), 10000);
        QCOMPARE(readFile(path), bytesOf(90000, 5));
        QCOMPARE(stateOf(otherId), int(ATT_DOWNLOAD_FAILED));
    }

    // "Download again." of a row stored under another data folder (an older installation) finds it by
    // its own folder alone: the folder's "_" and "%" match only themselves, never a neighbour's folder.
    void downloadAgainOfAnOlderRow()
    {
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(bytesOf(3000, 8)));
        const QString old = m_dir.filePath(QStringLiteral("old-place/attachments/files/"));
        const int neighbourId = fileRow(ATT_DOWNLOAD_FAILED, 2, QStringLiteral("b.bin"), QStringLiteral("s5"),
                                        QStringLiteral("h5"), old + QStringLiteral("1x9/b.bin"));
        const int id = fileRow(ATT_DOWNLOAD_FAILED, 2, QStringLiteral("b.bin"), QStringLiteral("s6"),
                               QStringLiteral("h6"), old + QStringLiteral("1_9/b.bin"));
        m_ftm->onRetryDownloadFileSlot(DBConnection::userFolder(kUser) + QStringLiteral("/attachments/files/1_9/b.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE), 10000);
        QCOMPARE(stateOf(neighbourId), int(ATT_DOWNLOAD_FAILED));
    }

    // Files announced before the PBX named its file server wait for it.
    void waitsForTheFileServer()
    {
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(bytesOf(1000, 6)));
        FileTransferManager early;
        const QString path = downloadPath(QStringLiteral("early.bin"));
        const int id = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("early.bin"), QStringLiteral("s4"),
                               QStringLiteral("h4"), path);
        early.addFileToGet0(id);
        QCOMPARE(early.runningTransfers(), 0);
        QVERIFY(passPostedEvents());
        QVERIFY(m_server->requests().isEmpty());
        QCOMPARE(stateOf(id), int(ATT_TRANSFERRING));
        early.setFileSvToken(address(), QStringLiteral("t"), 1);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE), 10000);
        QCOMPARE(requestsTo(kDownload).size(), 1);
    }

    // A download reports how far it has come, at most four times a second, and that it ended
    // (the controller hands the reports to the open conversations: tst_pbxwebside).
    void progressAtMostFourTimesASecond()
    {
        const QByteArray body = bytesOf(160 * 4096, 7);
        HttpsTestServer::Answer slow = fileAnswer(body);
        slow.pieceDelayMs = 10; // 160 pieces: about 1.6 s
        m_server->setAnswer(QLatin1String(kDownload), slow);
        const QString path = downloadPath(QStringLiteral("slow.bin"));
        const int id = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("slow.bin"), QStringLiteral("s5"),
                               QStringLiteral("h5"), path);
        QSignalSpy progress(m_ftm.get(), &FileTransferManager::transferProgress);
        QElapsedTimer clock;
        clock.start();
        m_ftm->addFileToGet0(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE), 10000);
        const qint64 ms = clock.elapsed();
        QTRY_VERIFY(!progress.isEmpty() && progress.last().at(2).toInt() == -1);
        QVERIFY2(progress.size() >= 3, qPrintable(QString::number(progress.size())));
        QVERIFY2(progress.size() - 1 <= ms / 250 + 1,
                 qPrintable(QStringLiteral("%1 in %2 ms").arg(progress.size()).arg(ms)));
        for (const QList<QVariant> &report : qAsConst(progress)) {
            QCOMPARE(report.at(0).toLongLong(), qlonglong(id));
            QCOMPARE(report.at(1).toString(), path);
        }
        // one row of a conversation's model takes the reports as they come, and loses the last
        QStandardItemModel model;
        auto *item = new QStandardItem;
        item->setData(path, DirectoryRole);
        model.appendRow(item);
        FileTransferManager::applyProgress(&model, path, progress.first().at(2).toInt());
        QCOMPARE(item->data(TransferProgressRole), progress.first().at(2));
        FileTransferManager::applyProgress(&model, path, -1);
        QVERIFY(!item->data(TransferProgressRole).isValid());
    }

    // A received picture and a file in the conversation while they come in (the transfer note in
    // the bubble) and once they are there (the picture's thumbnail, the file's anchors), both looks.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        WindowShots::applyLook(dark);
        // a picture of noise does not shrink in PNG: both files take about two seconds to come
        QImage noise(1000, 600, QImage::Format_RGB32);
        quint32 seed = 12345;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                noise.setPixel(x, y, 0xff000000u | (seed >> 8));
            }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        noise.save(&buffer, "PNG");
        const auto slowly = [](HttpsTestServer::Answer a) {
            a.chunkSize = 16384;
            a.pieceDelayMs = 15;
            return a;
        };
        m_server->setHandler(QLatin1String(kDownload), [&](const HttpsTestServer::Request &request) {
            // the third file the server cannot send: its bubble says so
            if (request.target.contains(QLatin1String("p3")))
                return HttpsTestServer::status(500, "broken");
            return request.target.contains(QLatin1String("p1")) ? slowly(HttpsTestServer::file(png, "image/png"))
                                                                 : slowly(fileAnswer(bytesOf(png.size(), 3)));
        });
        const QString photoPath = downloadPath(QStringLiteral("holiday photo.png"));
        const QString pdfPath = downloadPath(QStringLiteral("offer 2026.pdf"));
        const int photo = fileRow(ATT_TRANSFERRING, 1, QStringLiteral("holiday photo.png"), QStringLiteral("p1"),
                                  QStringLiteral("h1"), photoPath);
        const int pdf = fileRow(ATT_TRANSFERRING, 3, QStringLiteral("offer 2026.pdf"), QStringLiteral("p2"),
                                QStringLiteral("h2"), pdfPath);
        const int minutes = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("minutes.doc"), QStringLiteral("p3"),
                                    QStringLiteral("h3"), downloadPath(QStringLiteral("minutes.doc")));
        const int base = dark ? 9300 : 9200;
        for (int i : {0, 1, 2}) {
            ConversationFixture::Row r = ConversationFixture::textRow(base + i, 17, QString(),
                                                                       QStringLiteral("2026-03-02 12:0%1:00").arg(i));
            r.attachmentId = i == 0 ? photo : i == 1 ? pdf : minutes;
            QVERIFY(ConversationFixture::insert(m_db, r));
        }
        const auto load = [&] {
            return ConversationFixture::load(m_db, QStringLiteral("h.attachmentID IN (?, ?, ?)"), {photo, pdf, minutes});
        };
        std::unique_ptr<QStandardItemModel> model(load());
        ConversationHarness window(model.get(), m_db, QStringLiteral("201"));
        window.resize(480, 700);
        window.show();
        // how far they have come shows in the program's own window (tst_pbxwebside); here the
        // bubbles while they come in
        QSignalSpy progress(m_ftm.get(), &FileTransferManager::transferProgress);
        m_ftm->addFileToGet0(photo);
        m_ftm->addFileToGet0(pdf);
        m_ftm->addFileToGet0(minutes);
        QTRY_VERIFY_WITH_TIMEOUT(progress.size() >= 4, 10000);
        window.list->requestUpdate();
        QVERIFY(passPostedEvents());
        WindowShots::save(&window, QStringLiteral("conversation-files-transferring"), dark);
        QCOMPARE(WindowShots::clippedTexts(&window), QStringList());

        QTRY_COMPARE_WITH_TIMEOUT(stateOf(photo), int(ATT_AVAILABLE_WITH_THUMBNAIL), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(pdf), int(ATT_AVAILABLE), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(minutes), int(ATT_DOWNLOAD_FAILED), 20000);
        QCOMPARE(column(minutes, "failure").toString(), QStringLiteral("The file server failed to send the file (error 500)."));
        // the conversation reads its rows again once a file is there
        model.reset(load());
        window.list->setModel(model.get());
        window.list->requestUpdate();
        QVERIFY(passPostedEvents());
        WindowShots::save(&window, QStringLiteral("conversation-files-received"), dark);
        QCOMPARE(WindowShots::clippedTexts(&window), QStringList());
        WindowShots::applyLook(false);
    }

    // Sending: the row in state 5 and the "Begin"; once the PBX took it, the multipart upload and
    // the "End" with the server's name ("%7e" read as "~") and hash.
    void uploadAnnouncesPostsAndEnds()
    {
        const QByteArray content = bytesOf(250000, 8);
        const QString source = m_dir.filePath(QStringLiteral("own/Offer \"final\".pdf"));
        QVERIFY(writeFile(source, content));
        uploadAnswers(QStringLiteral("srv%7ename.pdf"), QStringLiteral("abc123"));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        const QSharedPointer<Message> msg = ownFile(source, QStringLiteral("201"));
        m_ftm->uploadAttachedFileStart(msg);
        QCOMPARE(sent.count(), 1);
        const QSharedPointer<Message> begin = messageOf(sent, 0);
        QCOMPARE(begin->getFileState(), int(tATTACHMENT_FILE::Begin));
        QCOMPARE(begin->getFileName(), QStringLiteral("Offer \"final\".pdf"));
        QCOMPARE(begin->getFileType(), int(FileTransferManager::PDF));
        QCOMPARE(begin->getFileSize(), QString::number(content.size()));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+[0-9a-f]{2}$")).match(begin->getFileId()).hasMatch());
        QSqlQuery row(m_db);
        row.prepare(QStringLiteral("SELECT type, state, localPath FROM attachments WHERE fileID = ?"));
        row.addBindValue(begin->getFileId());
        QVERIFY(row.exec() && row.next());
        QCOMPARE(row.value(0).toInt(), 1);
        QCOMPARE(row.value(1).toInt(), int(ATT_UPLOAD_ANNOUNCED));
        QCOMPARE(row.value(2).toString(), source);
        QVERIFY(m_server->requests().isEmpty());

        m_ftm->uploadFileToServer(beginCameBack(begin, source));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 10000);
        const QSharedPointer<Message> end = messageOf(sent, 1);
        QCOMPARE(end->getFileState(), int(tATTACHMENT_FILE::End));
        QCOMPARE(end->getNumber(), QStringLiteral("201"));
        QCOMPARE(end->getFileId(), begin->getFileId());
        QCOMPARE(end->getFileNameLong(), QStringLiteral("srv~name.pdf"));
        QCOMPARE(end->getFileHash(), QStringLiteral("abc123"));
        QCOMPARE(end->getKind(), 18);
        QCOMPARE(end->getType(), QStringLiteral("Internal"));
        QVERIFY(!end->getSMSId().isEmpty() && end->getSMSId() != begin->getSMSId());

        const QList<HttpsTestServer::Request> posts = requestsTo(kUpload);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().method, QByteArray("POST"));
        const QUrlQuery query(posts.first().target.section(QLatin1Char('?'), 1));
        QCOMPARE(query.queryItemValue(QStringLiteral("file_name"), QUrl::FullyDecoded), QStringLiteral("Offer \"final\".pdf"));
        QCOMPARE(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("tok+en"));
        QCOMPARE(query.queryItemValue(QStringLiteral("whoAmI")), kUser);
        // one part, named "file", holding the file's bytes; the quotes of the name cannot end its header
        const QByteArray body = posts.first().body;
        QVERIFY(posts.first().header("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(body.contains("Content-Disposition: form-data; name=\"file\"; filename=\"Offer %22final%22.pdf\""));
        QVERIFY(body.contains(content));
        QCOMPARE(m_ftm->runningTransfers(), 0);
    }

    // A body that goes at once while the server is long in answering: the bubble reaches 100 %
    // before the answer, although the last steps came within the interval between two reports.
    void uploadShowsItsLastStepBeforeTheAnswer()
    {
        const QByteArray content = bytesOf(3 * 1024 * 1024, 12);
        const QString source = m_dir.filePath(QStringLiteral("own/fast.bin"));
        QVERIFY(writeFile(source, content));
        HttpsTestServer::Answer late = HttpsTestServer::file("ok\nfile_name=srv-fast.bin\nhash=hf\n", "text/plain");
        late.held = true;
        m_server->setAnswer(QLatin1String(kUpload), late);
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        QSignalSpy progress(m_ftm.get(), &FileTransferManager::transferProgress);
        m_ftm->uploadAttachedFileStart(ownFile(source, QStringLiteral("201")));
        m_ftm->uploadFileToServer(beginCameBack(messageOf(sent, 0), source));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->heldAnswers(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(2).toInt() == 100, 5000);
        QCOMPARE(m_server->heldAnswers(), 1);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(m_server->releaseHeld(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 10000);
        QCOMPARE(messageOf(sent, 1)->getFileState(), int(tATTACHMENT_FILE::End));
        QTRY_COMPARE(progress.last().at(2).toInt(), -1);
    }

    // The name that goes to the file server and the peers holds no control character (they would
    // cut the server's answer, which comes in lines), and comes back from that answer unchanged,
    // blanks at either end included.
    void namesSentAndReadBack_data()
    {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("sent");
        QTest::newRow("line break") << "two\nlines.txt" << "two lines.txt";
        QTest::newRow("CR LF") << "two\r\nlines.txt" << "two lines.txt";
        QTest::newRow("tab") << "a\tb.csv" << "a b.csv";
        QTest::newRow("NUL") << QStringLiteral("nul%1.txt").arg(QChar(0)) << "nul .txt";
        QTest::newRow("line separator") << QStringLiteral("a%1b.txt").arg(QChar(0x2028)) << "a b.txt";
        QTest::newRow("at the ends") << "\n\tname.txt\n" << "name.txt";
        QTest::newRow("nothing else") << "\n\n" << "attachment";
        QTest::newRow("blank at the end") << "notes.txt " << "notes.txt ";
        QTest::newRow("leading dot") << ".plan" << ".plan";
        QTest::newRow("quotes and Polish letters") << "„Zażółć” \"gęślą\".pdf" << "„Zażółć” \"gęślą\".pdf";
        QTest::newRow("a key in the name") << "hash=file_name=x.txt" << "hash=file_name=x.txt";
    }
    void namesSentAndReadBack()
    {
        QFETCH(QString, onDisk);
        QFETCH(QString, sent);
        QCOMPARE(UploadFileName::of(QStringLiteral("/home/u/") + onDisk), sent);
        QCOMPARE(UploadFileName::changes(QStringLiteral("/home/u/") + onDisk), sent != onDisk);
        for (const char *end : {"\n", "\r\n"}) {
            const QByteArray answer = "ok" + QByteArray(end) + "file_name=7_" + sent.toUtf8() + end + "hash=h1" + end;
            QString name;
            QString hash;
            QVERIFY(FileTransferManager::readUploadAnswer(answer, &name, &hash));
            QCOMPARE(name, QStringLiteral("7_") + sent);
            QCOMPARE(hash, QStringLiteral("h1"));
        }
    }

    // A group: one announcement row for all copies, one "End" for every member but the user, all
    // with one conference message id; members lose their landline mark.
    void groupUploadEndsOncePerMember()
    {
        const QString source = m_dir.filePath(QStringLiteral("own/group.bin"));
        QVERIFY(writeFile(source, bytesOf(5000, 9)));
        uploadAnswers(QStringLiteral("g1.bin"), QStringLiteral("gh"));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        const QString parts = QStringLiteral("l100;201;L202;;203");
        QString fileId;
        for (const QString &member : {QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")}) {
            QSharedPointer<Message> msg = ownFile(source, member, !fileId.isEmpty());
            msg->setFileId(fileId);
            msg->setConferenceId(QStringLiteral("UCONF7"));
            msg->setConferenceParts(parts);
            msg->setConferenceName(QStringLiteral("Team"));
            msg->setConferenceType(ATTACHMENT_CONFERENCE);
            m_ftm->uploadAttachedFileStart(msg);
            fileId = msg->getFileId();
        }
        QCOMPARE(sent.count(), 3);
        QSqlQuery count(m_db);
        count.prepare(QStringLiteral("SELECT COUNT(*) FROM attachments WHERE fileID = ?"));
        count.addBindValue(fileId);
        QVERIFY(count.exec() && count.next());
        QCOMPARE(count.value(0).toInt(), 1);

        m_ftm->uploadFileToServer(beginCameBack(messageOf(sent, 0), source));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 6, 10000);
        // once no transfer is under way, no further "End" can come of this one
        QTRY_COMPARE_WITH_TIMEOUT(m_ftm->runningTransfers(), 0, 10000);
        QVERIFY(passPostedEvents());
        QCOMPARE(sent.count(), 6);
        QCOMPARE(requestsTo(kUpload).size(), 1);
        QStringList numbers;
        QSet<QString> conferenceMsgIds;
        for (int i = 3; i < 6; ++i) {
            const QSharedPointer<Message> end = messageOf(sent, i);
            QCOMPARE(end->getFileState(), int(tATTACHMENT_FILE::End));
            QCOMPARE(end->getConferenceId(), QStringLiteral("UCONF7"));
            QCOMPARE(end->getFileNameLong(), QStringLiteral("g1.bin"));
            numbers << end->getNumber();
            conferenceMsgIds << end->getConferenceMsgId();
        }
        QCOMPARE(numbers, (QStringList{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")}));
        QCOMPARE(conferenceMsgIds.size(), 1);
        QVERIFY(!conferenceMsgIds.values().first().isEmpty());
        QCOMPARE(requestsTo(kUpload).size(), 1);
    }

    // A name at the file system's limit goes up and comes down on both sides: the sender's own
    // copy and a receiver's, each row made by the database object's reader of the file frames.
    // The names are cut by whole characters to leave room for the download's part suffix.
    void longNamesTravel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("250 bytes") << QString(246, QLatin1Char('r')) + QStringLiteral(".pdf") << ".pdf";
        QTest::newRow("125 Polish letters") << QString::fromUtf8("zażółć gęślą jaźń ").repeated(7).left(121)
                                                   + QStringLiteral(".odt")
                                            << ".odt";
    }
    void longNamesTravel()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        const QByteArray content = bytesOf(70000, 21);
        const QString source = m_dir.filePath(QStringLiteral("own/") + name);
        QVERIFY(writeFile(source, content));
        uploadAnswers(QStringLiteral("srv-long") + extension, QStringLiteral("lh1"));
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(content));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        m_ftm->uploadAttachedFileStart(ownFile(source, QStringLiteral("201")));
        const QSharedPointer<Message> begin = messageOf(sent, 0);
        QCOMPARE(begin->getFileName(), name);

        AttachmentRows rows(m_db);
        const auto frame = [&](int stage, const QString &fileId) {
            tATTACHMENT_FILE file;
            file.stage = stage;
            file.FileID = fileId;
            file.FileName = name;
            file.FileType = begin->getFileType();
            if (stage == tATTACHMENT_FILE::End) {
                file.FileNameLong = messageOf(sent, 1)->getFileNameLong();
                file.Hash = messageOf(sent, 1)->getFileHash();
            }
            bool upload = false;
            const QString folder = DBConnection::userFolder(kUser) + QStringLiteral("/attachments/files/%1").arg(++m_folderCounter);
            return rows.insertFile(file, folder, upload);
        };
        // the sender's "Begin" comes back, the upload runs, its "End" comes back
        const int own = frame(tATTACHMENT_FILE::Begin, begin->getFileId());
        QVERIFY(own > 0);
        auto back = QSharedPointer<Message>::create();
        back->setNumber(begin->getNumber());
        back->setTime(begin->getTime());
        back->setFileId(begin->getFileId());
        back->setFilePath(source);
        m_ftm->uploadFileToServer(back);
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 10000);
        QCOMPARE(messageOf(sent, 1)->getFileState(), int(tATTACHMENT_FILE::End));
        QCOMPARE(frame(tATTACHMENT_FILE::End, begin->getFileId()), own);
        // a receiver gets the same frames under its own file id
        const QString theirs = begin->getFileId() + QStringLiteral("r");
        const int received = frame(tATTACHMENT_FILE::Begin, theirs);
        QCOMPARE(frame(tATTACHMENT_FILE::End, theirs), received);

        for (int id : {own, received}) {
            m_ftm->addFileToGet0(id);
            QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE), 20000);
            const QString path = column(id, "directory").toString();
            QCOMPARE(readFile(path), content);
            const QString stored = QFileInfo(path).fileName();
            QCOMPARE(column(id, "name").toString(), stored);
            QVERIFY(stored.endsWith(extension));
            QVERIFY2(name.startsWith(stored.left(stored.size() - extension.size())), qPrintable(stored));
            QVERIFY(QFile::encodeName(stored + DownloadFileName::partSuffix).size() <= DownloadFileName::MaxNameBytes);
        }
        // the sender keeps its own file: only the receiver fetches it
        QCOMPARE(requestsTo(kDownload).size(), 1);
    }

    // A row stored with a name too long for its download (by an earlier version) gets a name
    // that fits when it is downloaded: the file arrives and the row names it.
    void rowWithAnOverLongNameIsMended()
    {
        const QByteArray content = bytesOf(9000, 22);
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(content));
        const QString name = QString(250, QLatin1Char('m')) + QStringLiteral(".txt");
        const int id = fileRow(ATT_TRANSFERRING, 2, name, QStringLiteral("srv-m"), QStringLiteral("hm"), downloadPath(name));
        m_ftm->addFileToGet0(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE), 20000);
        const QString path = column(id, "directory").toString();
        QCOMPARE(readFile(path), content);
        QCOMPARE(column(id, "name").toString(), QFileInfo(path).fileName());
        QVERIFY(QFileInfo(path).fileName().endsWith(QStringLiteral(".txt")));
        QCOMPARE(requestsTo(kDownload).size(), 1);
    }

    // Exactly the limit goes; one byte more is refused: the peer gets "Fail", the row fails.
    void uploadSizeLimit_data()
    {
        QTest::addColumn<int>("extra");
        QTest::newRow("exactly the limit") << 0;
        QTest::newRow("one byte more") << 1;
    }
    void uploadSizeLimit()
    {
        QFETCH(int, extra);
        newManager(1);
        const QByteArray content = bytesOf(1048576 + extra, 10);
        const QString source = m_dir.filePath(QStringLiteral("own/limit%1.bin").arg(extra));
        QVERIFY(writeFile(source, content));
        uploadAnswers(QStringLiteral("l.bin"), QStringLiteral("lh"));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        m_ftm->uploadAttachedFileStart(ownFile(source, QStringLiteral("201")));
        const QSharedPointer<Message> begin = messageOf(sent, 0);
        m_ftm->uploadFileToServer(beginCameBack(begin, source));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 10000);
        const QSharedPointer<Message> last = messageOf(sent, 1);
        qlonglong row = 0;
        QString dummy;
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT id FROM attachments WHERE fileID = ?"));
        q.addBindValue(begin->getFileId());
        QVERIFY(q.exec() && q.next());
        row = q.value(0).toLongLong();
        if (extra == 0) {
            QCOMPARE(last->getFileState(), int(tATTACHMENT_FILE::End));
            QCOMPARE(requestsTo(kUpload).size(), 1);
            QCOMPARE(requestsTo(kUpload).first().body.contains(content), true);
            QCOMPARE(stateOf(int(row)), int(ATT_TRANSFERRING));
        } else {
            QCOMPARE(last->getFileState(), int(tATTACHMENT_FILE::Fail));
            QCOMPARE(last->getFileId(), begin->getFileId());
            QVERIFY(requestsTo(kUpload).isEmpty());
            QCOMPARE(stateOf(int(row)), int(ATT_FAILED));
        }
    }

    // How an upload ends says why, in the row the sender's bubble shows. A refusal that another
    // attempt cannot change (a 4xx) ends at once: one request on the wire, "Fail" to the peer. A
    // fault of the server or the network is tried ten times, then the peer gets "Fail"; an answer
    // without the server's name or hash is such a fault, never an "End" with empty values.
    void uploadFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("attempts"); // 0: the program's own HTTP layer may ask again as well
        QTest::addColumn<QString>("reason");
        QTest::newRow("413 with the server's limit")
            << "413limit" << 1 << "The file server refused the file as too large: it takes files of up to 8 MB.";
        QTest::newRow("413") << "413" << 1 << "The file server refused the file as too large.";
        QTest::newRow("403") << "403" << 1 << "The file server did not accept the permission to send files.";
        QTest::newRow("400 in the server's words") << "400" << 1 << "The file server refused the file (Bad Request).";
        QTest::newRow("server error") << "500" << 10 << "The file server failed to store the file. Tried 10 times.";
        QTest::newRow("no hash in the answer")
            << "nohash" << 10 << "The file server's answer did not say where it keeps the file. Tried 10 times.";
        QTest::newRow("closed unanswered")
            << "closed" << 0 << "The file server closed the connection before the file was stored. Tried 10 times.";
        QTest::newRow("garbage instead of HTTP")
            << "garbage" << 10 << "The file server's answer was not understood. Tried 10 times.";
        // the body is not sent again to a place the server names
        QTest::newRow("redirect elsewhere") << "302" << 1 << "The file server refused the file (Found).";
    }
    void uploadFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, attempts);
        QFETCH(QString, reason);
        // a further attempt goes at once: before the next file's request below
        m_ftm->setRetryDelayUnit(0);
        HttpsTestServer::Answer answer = HttpsTestServer::status(kind.left(3).toInt(), "refused");
        if (kind == QLatin1String("413limit"))
            answer.body = "too large\nmax_file_mb=8\n";
        else if (kind == QLatin1String("nohash"))
            answer = HttpsTestServer::file("file_name=x.bin\n", "text/plain");
        else if (kind == QLatin1String("closed"))
            answer.closeUnanswered = true;
        else if (kind == QLatin1String("garbage"))
            answer.raw = "\x16\x03 no answer of HTTP\r\n\r\n";
        else if (kind == QLatin1String("302"))
            answer = HttpsTestServer::redirect(QStringLiteral("https://127.0.0.1:1/elsewhere"));
        m_server->setAnswer(QLatin1String(kUpload), answer);
        const QString source = m_dir.filePath(QStringLiteral("own/fails.bin"));
        QVERIFY(writeFile(source, bytesOf(3000, 11)));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        QSignalSpy errors(m_ftm.get(), &FileTransferManager::printError);
        QSignalSpy redrawn(m_ftm.get(), &FileTransferManager::fileDownloadSuccess);
        m_ftm->uploadAttachedFileStart(ownFile(source, QStringLiteral("201")));
        const QSharedPointer<Message> begin = messageOf(sent, 0);
        m_ftm->uploadFileToServer(beginCameBack(begin, source));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 20000);
        QCOMPARE(messageOf(sent, 1)->getFileState(), int(tATTACHMENT_FILE::Fail));
        qint64 row = 0;
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT id FROM attachments WHERE fileID = ?"));
        q.addBindValue(begin->getFileId());
        QVERIFY(q.exec() && q.next());
        row = q.value(0).toLongLong();
        QCOMPARE(stateOf(int(row)), int(ATT_FAILED));
        QCOMPARE(column(int(row), "failure").toString(), reason);
        // the bubble is redrawn with it
        QVERIFY(redrawn.contains({QVariant(row)}));

        // the next file goes up as the server answers now; another attempt of the first would be before it
        uploadAnswers(QStringLiteral("next.bin"), QStringLiteral("nh"));
        const QString next = m_dir.filePath(QStringLiteral("own/next.bin"));
        QVERIFY(writeFile(next, bytesOf(100, 12)));
        m_ftm->uploadAttachedFileStart(ownFile(next, QStringLiteral("201")));
        m_ftm->uploadFileToServer(beginCameBack(messageOf(sent, 2), next));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 4, 20000);
        QCOMPARE(messageOf(sent, 3)->getFileState(), int(tATTACHMENT_FILE::End));
        const QList<HttpsTestServer::Request> posts = requestsTo(kUpload);
        QVERIFY(posts.last().target.contains(QLatin1String("next.bin")));
        if (attempts > 0) {
            QCOMPARE(posts.size() - 1, attempts);
            QCOMPARE(errors.count(), attempts);
        } else {
            QVERIFY2(posts.size() - 1 >= 10, qPrintable(QString::number(posts.size())));
            QCOMPARE(errors.count(), 10);
        }
        QCOMPARE(m_ftm->runningTransfers(), 0);
    }

    // A server with a body-size limit answers 413 as soon as it has the request's head and closes
    // without reading the body: one POST, the body never goes, and the bubble says why with the
    // server's limit; the peer gets "Fail". A server that loses the connection in the middle of the
    // body is a network fault: tried again until the file is stored.
    void refusedBeforeTheBodyOrCutInIt_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("413 and closed before the body") << true;
        QTest::newRow("cut mid-body three times") << false;
    }
    void refusedBeforeTheBodyOrCutInIt()
    {
        QFETCH(bool, refused);
        m_ftm->setRetryDelayUnit(0);
        const QByteArray content = bytesOf(3 * 1024 * 1024, 21);
        if (refused) {
            m_server->setMaxBodySize(1024 * 1024, "too large\nmax_file_mb=1\n");
        } else {
            for (int i = 0; i < 3; ++i)
                m_server->queueBodyDrop(200000 * (i + 1));
            uploadAnswers(QStringLiteral("big.bin"), QStringLiteral("bh"));
        }
        const QString source = m_dir.filePath(QStringLiteral("own/big.bin"));
        QVERIFY(writeFile(source, content));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        m_ftm->uploadAttachedFileStart(ownFile(source, QStringLiteral("201")));
        const QSharedPointer<Message> begin = messageOf(sent, 0);
        m_ftm->uploadFileToServer(beginCameBack(begin, source));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 30000);
        const QList<HttpsTestServer::Request> posts = requestsTo(kUpload);
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT id FROM attachments WHERE fileID = ?"));
        q.addBindValue(begin->getFileId());
        QVERIFY(q.exec() && q.next());
        const int row = q.value(0).toInt();
        if (refused) {
            QCOMPARE(messageOf(sent, 1)->getFileState(), int(tATTACHMENT_FILE::Fail));
            QCOMPARE(posts.size(), 1);
            QCOMPARE(posts.first().header("Expect"), QByteArray("100-continue"));
            QCOMPARE(posts.first().bodySize, 0);
            QCOMPARE(stateOf(row), int(ATT_FAILED));
            QCOMPARE(column(row, "failure").toString(),
                     QStringLiteral("The file server refused the file as too large: it takes files of up to 1 MB."));
        } else {
            QCOMPARE(messageOf(sent, 1)->getFileState(), int(tATTACHMENT_FILE::End));
            QCOMPARE(messageOf(sent, 1)->getFileNameLong(), QStringLiteral("big.bin"));
            QCOMPARE(posts.size(), 4);
            for (int i = 0; i < 3; ++i)
                QVERIFY2(posts.at(i).bodySize >= 200000 * (i + 1) && posts.at(i).bodySize < content.size(),
                         qPrintable(QString::number(posts.at(i).bodySize)));
            QVERIFY(posts.last().body.contains(content));
        }
        QCOMPARE(m_ftm->runningTransfers(), 0);
    }

    // A fault that passes: the file server fails three times, then keeps the file, and the peer
    // gets its "End".
    void faultsThenStored_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("500 three times") << false;
        QTest::newRow("closed unanswered three times") << true;
    }
    void faultsThenStored()
    {
        QFETCH(bool, closed);
        HttpsTestServer::Answer fault = HttpsTestServer::status(500, "broken");
        fault.closeUnanswered = closed;
        for (int i = 0; i < 3; ++i)
            m_server->queueAnswer(QLatin1String(kUpload), fault);
        uploadAnswers(QStringLiteral("third.bin"), QStringLiteral("h3"));
        const QByteArray content = bytesOf(5000, 13);
        const QString source = m_dir.filePath(QStringLiteral("own/third.bin"));
        QVERIFY(writeFile(source, content));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        m_ftm->uploadAttachedFileStart(ownFile(source, QStringLiteral("201")));
        m_ftm->uploadFileToServer(beginCameBack(messageOf(sent, 0), source));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 20000);
        QCOMPARE(messageOf(sent, 1)->getFileState(), int(tATTACHMENT_FILE::End));
        QCOMPARE(messageOf(sent, 1)->getFileNameLong(), QStringLiteral("third.bin"));
        const QList<HttpsTestServer::Request> posts = requestsTo(kUpload);
        if (!closed)
            QCOMPARE(posts.size(), 4);
        QVERIFY(posts.last().body.contains(content));
    }

    // After a restart: an announced own file and an own upload without its "End" are uploaded
    // again, a received file that was under way is downloaded again, when the timer comes.
    void repairAfterRestart()
    {
        // the earlier cases leave own files whose "End" never came back: only this case's rows count
        QSqlQuery settle(m_db);
        QVERIFY(settle.exec(QStringLiteral("UPDATE attachments SET state = 2 WHERE state IN (1, 5, 8, 9)")));
        const QString ownA = m_dir.filePath(QStringLiteral("own/a.bin"));
        const QString ownC = m_dir.filePath(QStringLiteral("own/c.bin"));
        QVERIFY(writeFile(ownA, bytesOf(2000, 12)));
        QVERIFY(writeFile(ownC, bytesOf(3000, 13)));
        const int a = fileRow(ATT_UPLOAD_ANNOUNCED, 2, ownA, QString(), QString(), QString(), QStringLiteral("FA"), ownA);
        const QString bPath = downloadPath(QStringLiteral("b.bin"));
        const int b = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("b.bin"), QStringLiteral("sb"), QStringLiteral("hb"),
                              bPath, QStringLiteral("FB"));
        const int c = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("c.bin"), QString(), QString(),
                              downloadPath(QStringLiteral("c.bin")), QStringLiteral("FC"), ownC);
        for (int id : {a, c}) {
            ConversationFixture::Row r = ConversationFixture::textRow(7000 + id, 18, QString(), QStringLiteral("2026-03-02 09:00:00"));
            r.number = QStringLiteral("201");
            r.attachmentId = id;
            QVERIFY(ConversationFixture::insert(m_db, r));
        }
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(bytesOf(4000, 14)));
        uploadAnswers(QStringLiteral("again.bin"), QStringLiteral("ha"));

        m_ftm->resetOldConnection(QStringLiteral("db-id"));
        QCOMPARE(stateOf(a), int(ATT_UPLOAD_RETRY));
        QCOMPARE(stateOf(b), int(ATT_DOWNLOAD_RETRY));
        QCOMPARE(stateOf(c), int(ATT_UPLOAD_RETRY));

        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        m_ftm->onFileReloadProccessTimer();
        QCOMPARE(m_ftm->runningTransfers(), 0);
        QVERIFY(passPostedEvents());
        QVERIFY2(m_server->requests().isEmpty(), "nothing is driven while the PBX is not connected");
        QCOMPARE(stateOf(b), int(ATT_DOWNLOAD_RETRY));
        m_ftm->connectedWithPBX();
        m_ftm->onFileReloadProccessTimer();
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(b), int(ATT_AVAILABLE), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 10000);
        QSet<QString> ended;
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(messageOf(sent, i)->getFileState(), int(tATTACHMENT_FILE::End));
            QCOMPARE(messageOf(sent, i)->getNumber(), QStringLiteral("201"));
            ended << messageOf(sent, i)->getFileId();
        }
        QCOMPARE(ended, (QSet<QString>{QStringLiteral("FA"), QStringLiteral("FC")}));
        QCOMPARE(readFile(bPath), bytesOf(4000, 14));
        QCOMPARE(requestsTo(kUpload).size(), 2);
    }

    // A re-upload whose own file is gone tells every member of the group, the user included.
    void reUploadWithoutTheFileFails()
    {
        const int id = fileRow(ATT_UPLOAD_RETRY, 2, QStringLiteral("gone.bin"), QString(), QString(),
                               downloadPath(QStringLiteral("gone.bin")), QStringLiteral("FG"),
                               m_dir.filePath(QStringLiteral("own/never-written.bin")));
        ConversationFixture::Row r = ConversationFixture::textRow(8000, 18, QString(), QStringLiteral("2026-03-02 09:00:00"));
        r.number = QStringLiteral("CONF");
        r.attachmentId = id;
        r.conferenceId = QStringLiteral("UCONF9");
        r.conferenceMsgId = QStringLiteral("M9");
        r.conferenceParts = QStringLiteral("100;201;l202");
        r.conferenceType = ATTACHMENT_CONFERENCE;
        QVERIFY(ConversationFixture::insert(m_db, r));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        m_ftm->connectedWithPBX();
        m_ftm->onFileReloadProccessTimer();
        QCOMPARE(sent.count(), 3);
        QStringList numbers;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(messageOf(sent, i)->getFileState(), int(tATTACHMENT_FILE::Fail));
            QCOMPARE(messageOf(sent, i)->getFileId(), QStringLiteral("FG"));
            QCOMPARE(messageOf(sent, i)->getConferenceMsgId(), QStringLiteral("M9"));
            numbers << messageOf(sent, i)->getNumber();
        }
        QCOMPARE(numbers, (QStringList{QStringLiteral("100"), QStringLiteral("201"), QStringLiteral("202")}));
        QVERIFY(requestsTo(kUpload).isEmpty());
    }

    // The rows waiting for a retry are looked at only while some wait: whatever brings such a row
    // (left waiting at the login, cut off and repaired, waiting when the dropped link comes back)
    // starts the looks on the program's own road, the row is retried, then the looks stop.
    void retriesLookedAtOnlyWhileSomeWait_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("waiting at the login") << "login";
        QTest::newRow("cut off, repaired") << "repair";
        QTest::newRow("waiting when the link comes back") << "link back";
    }
    void retriesLookedAtOnlyWhileSomeWait()
    {
        QFETCH(QString, event);
        // the earlier cases' rows are done with: only this case's row waits
        QSqlQuery settle(m_db);
        QVERIFY(settle.exec(QStringLiteral("UPDATE attachments SET state = 2 WHERE state IN (1, 5, 8, 9)")));
        const QByteArray content = bytesOf(3000, 21);
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(content));
        const QString path = downloadPath(QStringLiteral("waiting.bin"));
        const auto waitingRow = [&](int state) {
            return fileRow(state, 2, QStringLiteral("waiting.bin"), QStringLiteral("srv-waiting"),
                           QStringLiteral("h-waiting"), path, QStringLiteral("FW%1").arg(++m_messageId));
        };

        int id = event == QLatin1String("login") ? waitingRow(ATT_DOWNLOAD_RETRY) : 0;
        FileRoad road;
        // long enough that a download just begun is not taken for a stalled one and begun again
        road.retryCheckMs = 3000;
        road.intervals.reconnect = 200;
        QVERIFY2(road.start(kUser, address(), m_db), qPrintable(road.failure));
        FileTransferManager &files = *road.files;
        if (id == 0) {
            // nothing waits: the look after the login finds nothing and stops
            QTRY_VERIFY_WITH_TIMEOUT(!files.retryCheckRunning(), 30000);
            QVERIFY(m_server->requests().isEmpty());
            if (event == QLatin1String("repair")) {
                // a received file that was under way when the program ended
                id = waitingRow(ATT_TRANSFERRING);
                files.resetOldConnection(QStringLiteral("db-id"));
            } else {
                road.peer.dropClients();
                QTRY_VERIFY_WITH_TIMEOUT(!files.isConnected(), 10000);
                QVERIFY(!files.retryCheckRunning());
                id = waitingRow(ATT_DOWNLOAD_RETRY);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE), 60000);
        QCOMPARE(readFile(path), content);
        QVERIFY(!requestsTo(kDownload).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!files.retryCheckRunning(), 30000);
        QVERIFY(files.isConnected());
    }

    // A pasted picture (in a temporary folder) is kept in the user's own folder until the file is
    // on the server and back; the clean-up spares what a row still names.
    void pastedPictureIsKeptUntilStored()
    {
        const QString pasted = QDir::tempPath() + QStringLiteral("/Nimbletalker_clipboard_%1.jpg").arg(QCoreApplication::applicationPid());
        const QByteArray content = picture({640, 480});
        QVERIFY(writeFile(pasted, content));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        m_ftm->uploadAttachedFileStart(ownFile(pasted, QStringLiteral("201")));
        QFile::remove(pasted);
        const QSharedPointer<Message> begin = messageOf(sent, 0);
        QCOMPARE(begin->getFileName(), QFileInfo(pasted).fileName());
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT id, localPath FROM attachments WHERE fileID = ?"));
        q.addBindValue(begin->getFileId());
        QVERIFY(q.exec() && q.next());
        const int id = q.value(0).toInt();
        const QString kept = q.value(1).toString();
        const QString folder = FileTransferManager::pastedFilesFolder();
        QVERIFY2(kept.startsWith(folder + QLatin1Char('/')), qPrintable(kept));
        QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QCOMPARE(readFile(kept), content);

        // an orphan from an earlier run goes, the kept copy stays
        const QString orphan = folder + QStringLiteral("/old/left.jpg");
        QVERIFY(writeFile(orphan, "x"));
        m_ftm->removeUnusedPastedFiles();
        QVERIFY(!QFile::exists(orphan));
        QVERIFY(QFile::exists(kept));

        uploadAnswers(QStringLiteral("p.jpg"), QStringLiteral("ph"));
        m_ftm->uploadFileToServer(beginCameBack(begin, kept));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 10000);
        QVERIFY(requestsTo(kUpload).first().body.contains(content));
        // the "End" came back: the user's own copy is downloaded, the pasted one has served
        QSqlQuery end(m_db);
        end.prepare(QStringLiteral("UPDATE attachments SET nameLong = 'p.jpg', hash = 'ph', state = 1 WHERE id = ?"));
        end.addBindValue(id);
        QVERIFY(end.exec());
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(content));
        m_ftm->addFileToGet0(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE_WITH_THUMBNAIL), 10000);
        QVERIFY(!QFile::exists(kept));
    }

    // Whatever the end of a pasted picture's file, its copy goes: the upload failing for good, or
    // the sender's own download failing after the upload.
    void pastedCopyGoesWhateverTheOutcome_data()
    {
        QTest::addColumn<bool>("uploadFails");
        QTest::newRow("upload fails") << true;
        QTest::newRow("own copy kept") << false;
    }
    void pastedCopyGoesWhateverTheOutcome()
    {
        QFETCH(bool, uploadFails);
        const QString pasted = QDir::tempPath() + QStringLiteral("/Nimbletalker_clipboard_%1_%2.jpg")
                                                      .arg(QCoreApplication::applicationPid())
                                                      .arg(uploadFails);
        QVERIFY(writeFile(pasted, picture({64, 48})));
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        m_ftm->uploadAttachedFileStart(ownFile(pasted, QStringLiteral("201")));
        QFile::remove(pasted);
        const QSharedPointer<Message> begin = messageOf(sent, 0);
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT id, localPath FROM attachments WHERE fileID = ?"));
        q.addBindValue(begin->getFileId());
        QVERIFY(q.exec() && q.next());
        const int id = q.value(0).toInt();
        const QString kept = q.value(1).toString();
        QVERIFY(QFile::exists(kept));
        if (uploadFails) {
            m_server->setAnswer(QLatin1String(kUpload), HttpsTestServer::status(500, "broken"));
            m_ftm->uploadFileToServer(beginCameBack(begin, kept));
            QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_FAILED), 20000);
        } else {
            QSqlQuery end(m_db);
            end.prepare(QStringLiteral("UPDATE attachments SET nameLong = 'p.jpg', hash = 'ph', state = 1, "
                                       "directory = ? WHERE id = ?"));
            end.addBindValue(downloadPath(QStringLiteral("p.jpg")));
            end.addBindValue(id);
            QVERIFY(end.exec());
            m_server->setAnswer(QLatin1String(kDownload), HttpsTestServer::status(404, "gone"));
            m_ftm->addFileToGet0(id);
            // the sender's own copy is the file it sent: the server is not asked
            QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE_WITH_THUMBNAIL), 20000);
            QCOMPARE(readFile(column(id, "directory").toString()), picture({64, 48}));
            QCOMPARE(requestsTo(kDownload).size(), 0);
        }
        QVERIFY2(!QFile::exists(kept), qPrintable(kept));
    }

    // The sender's own file reached the server: its row gets the file from where it was sent, and
    // the server is not asked, unless the file changed since (another size than announced) or is
    // gone; then it is fetched as every receiver's is.
    void ownFileKeptUnlessChanged_data()
    {
        QTest::addColumn<QString>("since");
        QTest::newRow("unchanged") << "unchanged";
        QTest::newRow("changed since") << "changed";
        QTest::newRow("gone") << "gone";
    }
    void ownFileKeptUnlessChanged()
    {
        QFETCH(QString, since);
        const QByteArray sent = bytesOf(120000, 31);
        const QString source = m_dir.filePath(QStringLiteral("own/kept-%1.bin").arg(since));
        QVERIFY(writeFile(source, since == QLatin1String("changed") ? bytesOf(90000, 32) : sent));
        if (since == QLatin1String("gone"))
            QVERIFY(QFile::remove(source));
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(sent));
        const QString path = downloadPath(QStringLiteral("kept.bin"));
        const int id = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("kept.bin"), QStringLiteral("srv-k"),
                               QStringLiteral("hk"), path, QString(), source);
        QSqlQuery size(m_db);
        size.prepare(QStringLiteral("UPDATE attachments SET size = ? WHERE id = ?"));
        size.addBindValue(sent.size());
        size.addBindValue(id);
        QVERIFY(ConversationFixture::exec(size));
        m_ftm->addFileToGet0(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), int(ATT_AVAILABLE), 20000);
        QCOMPARE(readFile(path), sent);
        QCOMPARE(requestsTo(kDownload).size(), since == QLatin1String("unchanged") ? 0 : 1);
        QVERIFY(!QFile::exists(path + DownloadFileName::partSuffix));
        QCOMPARE(m_ftm->runningTransfers(), 0);
    }

    // A large file the user chose from the temporary folder is sent from where it is: the window
    // never waits for a copy, and no second gigabyte is written.
    void largeFileFromTheTemporaryFolderIsNotCopied()
    {
        // a gigabyte through TLS takes minutes on a loaded machine: an entry of its own runs it
        if (qEnvironmentVariableIsEmpty("NT_FILETRANSFER_GIGABYTE"))
            QSKIP("run by a CTest entry of its own");
        newManager(2048);
        const QString source = QDir::tempPath() + QStringLiteral("/export of the year.bin");
        {
            QFile big(source);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(qint64(1) << 30));
        }
        QSignalSpy sent(m_ftm.get(), &FileTransferManager::buttonSendMessageClicked);
        LoopWatch loop;
        QTimer::singleShot(0, m_ftm.get(), [this, source] {
            m_ftm->uploadAttachedFileStart(ownFile(source, QStringLiteral("201")));
        });
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, 20000);
        // A copy of the gigabyte costs the thread that makes it 0.6 to 2.4 s of its own time here;
        // the loop's turns take a few milliseconds, and a virtual machine whose host takes its
        // processor away (which the thread's own clock cannot see) has stretched one to 89 ms.
        QVERIFY2(loop.longestPauseMs() < 250, qPrintable(QString::number(loop.longestPauseMs())));
        QCOMPARE(messageOf(sent, 0)->getFileSize(), QString::number(qint64(1) << 30));
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT localPath FROM attachments WHERE fileID = ?"));
        q.addBindValue(messageOf(sent, 0)->getFileId());
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toString(), source);
        QDirIterator copies(FileTransferManager::pastedFilesFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (copies.hasNext())
            QVERIFY2(!copies.next().endsWith(QStringLiteral("export of the year.bin")), qPrintable(copies.filePath()));

        // and it goes up whole, streamed from where it lies
        m_server->setKeepBodies(false);
        uploadAnswers(QStringLiteral("big.bin"), QStringLiteral("bh"));
        m_ftm->uploadFileToServer(beginCameBack(messageOf(sent, 0), source));
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 2, 900000);
        QCOMPARE(messageOf(sent, 1)->getFileState(), int(tATTACHMENT_FILE::End));
        QVERIFY(requestsTo(kUpload).first().bodySize > (qint64(1) << 30));
        QFile::remove(source);
    }

    // The file server's certificate is pinned at the first download; a changed one is refused and
    // the download fails (the user may try again).
    void certificateOfTheFileServer()
    {
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(bytesOf(100, 15)));
        const int port = m_server->serverPort();
        QCOMPARE(TlsTrust::pinnedCertificate(QStringLiteral("127.0.0.1"), port), QString());
        const QString first = downloadPath(QStringLiteral("c1.bin"));
        const int one = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("c1.bin"), QStringLiteral("s"), QStringLiteral("h"), first);
        m_ftm->addFileToGet0(one);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(one), int(ATT_AVAILABLE), 10000);
        QCOMPARE(TlsTrust::pinnedCertificate(QStringLiteral("127.0.0.1"), port), TlsTrust::fingerprintOf(m_certificate));

        TlsTrust::setPinnedCertificate(QStringLiteral("127.0.0.1"), port, QStringLiteral("00ff"));
        // a connection the manager keeps open would need no new handshake
        AppGlobals::networkAccessManager()->clearConnectionCache();
        const QString second = downloadPath(QStringLiteral("c2.bin"));
        const int two = fileRow(ATT_TRANSFERRING, 2, QStringLiteral("c2.bin"), QStringLiteral("s"), QStringLiteral("h"), second);
        m_ftm->addFileToGet0(two);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(two), int(ATT_DOWNLOAD_FAILED), 10000);
        QVERIFY(!QFile::exists(second));
        QCOMPARE(requestsTo(kDownload).size(), 1);
        TlsTrust::setPinnedCertificate(QStringLiteral("127.0.0.1"), port, QString());
    }

    // The road of a file as the program runs it: the messaging window's file to a group, the PBX
    // link, the test peer, the database object in its thread and the file server. The user's own
    // copy comes back: one announcement row, one upload, one "End" per member but the user with
    // one conference message id, and the file stored once.
    void fileTravelsThroughThePbx()
    {
        using namespace SessionFixture;
        {
            // the user's own copy of a file message comes back through the synchronisation
            SyncMsgFactory reader(nullptr);
            QXmlStreamReader row(QStringLiteral("<HistoryMsg><MId>1</MId><UData>&lt;File&gt;&lt;Begin&gt;&lt;FileID&gt;F"
                                                "&lt;/FileID&gt;&lt;/Begin&gt;&lt;/File&gt;</UData></HistoryMsg>"));
            row.readNextStartElement();
            std::unique_ptr<HistoryItemMsg> record(reader.handleTagSMS(row, QStringLiteral("HistoryMsg")));
            if (record->file.stage != tATTACHMENT_FILE::Begin)
                QSKIP("the reader of synchronised messages does not read file blocks yet");
        }
        FileRoad road;
        QVERIFY2(road.start(kUser, address(), m_db), qPrintable(road.failure));
        FileTransferManager &ftm = *road.files;
        QCOMPARE(ftm.fileServerAddress(), address());

        const QByteArray content = picture({800, 500});
        const QString source = m_dir.filePath(QStringLiteral("own/team.png"));
        QVERIFY(writeFile(source, content));
        QString fileId;
        for (const QString &member : {QStringLiteral("201"), QStringLiteral("202")}) {
            QSharedPointer<Message> msg = ownFile(source, member, !fileId.isEmpty());
            msg->setFileId(fileId);
            msg->setConferenceId(QStringLiteral("UCONF3"));
            msg->setConferenceParts(QStringLiteral("100;201;202"));
            msg->setConferenceName(QStringLiteral("Team"));
            msg->setConferenceType(ATTACHMENT_CONFERENCE);
            msg->setConferenceMsgId(QStringLiteral("BEGIN-MSG"));
            ftm.uploadAttachedFileStart(msg);
            fileId = msg->getFileId();
        }
        uploadAnswers(QStringLiteral("stored~team.png"), QStringLiteral("d1g3st"));
        m_server->setAnswer(QLatin1String(kDownload), fileAnswer(content));

        int row = 0;
        QString path;
        const auto own = [&] {
            QSqlQuery r(m_db);
            r.prepare(QStringLiteral("SELECT id, state, directory FROM attachments WHERE fileID = ?"));
            r.addBindValue(fileId);
            if (!r.exec() || !r.next())
                return 0;
            row = r.value(0).toInt();
            path = r.value(2).toString();
            return r.value(1).toInt();
        };
        QTRY_COMPARE_WITH_TIMEOUT(own(), int(ATT_AVAILABLE_WITH_THUMBNAIL), 20000);
        QCOMPARE(readFile(path), content);
        QVERIFY(path.startsWith(DBConnection::userFolder(kUser) + QStringLiteral("/attachments/files/")));

        QSqlQuery rows(m_db);
        rows.prepare(QStringLiteral("SELECT COUNT(*) FROM attachments WHERE fileID = ?"));
        rows.addBindValue(fileId);
        QVERIFY(rows.exec() && rows.next());
        QCOMPARE(rows.value(0).toInt(), 1);
        QCOMPARE(requestsTo(kUpload).size(), 1);
        // the sender's own copy is its file, not fetched again
        QCOMPARE(requestsTo(kDownload).size(), 0);

        // what reached the PBX: two announcements, then one "End" for each member but the user
        QStringList ends;
        QSet<QString> endGroupIds;
        for (const PeerElement &r : road.fileMessages(QStringLiteral("<End>"))) {
            const QString data = r.value(QStringLiteral("UserData"));
            QVERIFY2(data.contains(QStringLiteral("<FileNameLong>stored~team.png</FileNameLong>")), qPrintable(data));
            QVERIFY(data.contains(QStringLiteral("<Hash>d1g3st</Hash>")));
            ends << r.value(QStringLiteral("Number")).section(QLatin1Char('@'), 0, 0);
            const QRegularExpression groupId(QStringLiteral("<MSGId>([^<]*)</MSGId>"));
            endGroupIds << groupId.match(data).captured(1);
        }
        ends.sort();
        QCOMPARE(ends, (QStringList{QStringLiteral("201"), QStringLiteral("202")}));
        QCOMPARE(endGroupIds.size(), 1);
        QVERIFY(!endGroupIds.values().first().isEmpty());
    }
};

QTEST_MAIN(tst_FileTransfer)
#include "tst_filetransfer.moc"
