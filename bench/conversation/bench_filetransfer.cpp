// Uploads and downloads files of 100 MB and 1 GB (or the sizes given, in MB) through
// FileTransferManager against an HTTPS file server on loopback, beside the same transfer made with
// a bare QNetworkAccessManager (a multipart POST of the open file, a GET written to disk piece by
// piece). Prints for each: the throughput in MB/s, the peak RSS during the transfer (the peak is
// reset before each one, so equal figures for both sizes mean memory does not grow with the file),
// and the longest event of the GUI thread (the worst stall the user could see; also in the GUI
// thread's own time, since on a busy machine the wall clock counts other processes too). The
// sender's or receiver's conversation is open meanwhile and draws the transfer's progress in its
// bubble. Beside the figures of each size stands an idle baseline: the longest event while the
// same window does nothing but repaint itself 60 times a second for a few seconds, which is what
// the machine's own load costs the GUI thread. A window that never stalls on a transfer shows no
// longer event than that, and no event of more than 16 ms of its own time.
//
// The server runs in a thread of its own, so its work is not counted as the GUI thread's.
// Runs on the offscreen platform unless another is set. Build Release for meaningful figures.
//
// Usage: bench_filetransfer [size in MB ...]

#include "../../tests/common/httpstestserver.h"
#include "appglobals.h"
#include "attachmentblocks.h"
#include "benchsupport.h"
#include "conversationfixture.h"
#include "conversationharness.h"
#include "conversationitemrole.h"
#include "filetransfermanager.h"
#include "guiprobe.h"
#include "message.h"
#include "ntresources.h"
#include "procstatus.h"
#include "startup.h"
#include "tfile_transfer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QStandardItemModel>
#include <QThread>
#include <QUrlQuery>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char *const kDownload = "/api/ntkr/download_file.php";
const char *const kUpload = "/api/ntkr/upload_file.php";

// the peak RSS starts again from the current RSS
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// the file's pages leave the system's cache
void dropFromCache(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED);
}

bool makeFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 131 + 7) & 0xff);
    for (qint64 done = 0; done < bytes; done += block.size()) {
        const qint64 n = qMin<qint64>(block.size(), bytes - done);
        if (file.write(block.constData(), n) != n)
            return false;
    }
    return true;
}

struct Figure
{
    double ms = -1;
    long peakKb = -1;
    double stallMs = -1;
    double stallCpuMs = -1; // the longest event in the GUI thread's own time
    QString stallWhat; // the kind of the longest event and its receiver
};

void print(const char *what, qint64 bytes, const Figure &f, const Figure &bare)
{
    const double mb = bytes / 1048576.0;
    if (f.ms <= 0 || bare.ms <= 0) {
        std::printf("%-9s %6.0f MB  failed (manager %s, bare %s)\n", what, mb, f.ms <= 0 ? "failed" : "ok",
                    bare.ms <= 0 ? "failed" : "ok");
        return;
    }
    std::printf("%-9s %6.0f MB  manager %7.1f MB/s  peak RSS %7ld kB  worst GUI stall %6.1f ms | bare %7.1f MB/s  "
                "peak RSS %7ld kB  worst GUI stall %6.1f ms | %5.1f %% of bare\n",
                what, mb, mb / (f.ms / 1000), f.peakKb, f.stallMs, mb / (bare.ms / 1000), bare.peakKb, bare.stallMs,
                100.0 * bare.ms / f.ms);
    std::printf("          longest events: manager %s, bare %s; longest in the GUI thread's own time: "
                "manager %.1f ms, bare %.1f ms\n",
                qPrintable(f.stallWhat), qPrintable(bare.stallWhat), f.stallCpuMs, bare.stallCpuMs);
    std::fflush(stdout);
}

void printIdle(const Figure &idle)
{
    std::printf("idle               worst GUI event %6.1f ms (%s), in the GUI thread's own time %.1f ms\n", idle.stallMs,
                qPrintable(idle.stallWhat), idle.stallCpuMs);
    std::fflush(stdout);
}

// The conversation of the transfers: a few messages and the file's row, whose bubble shows how far
// the transfer has come.
class Conversation
{
public:
    explicit Conversation(QSqlDatabase &db) : window(&model, db, QStringLiteral("201"))
    {
        for (int i = 0; i < 6; ++i) {
            auto *item = new QStandardItem(QStringLiteral("201"));
            item->setData(2, SourceRole);
            item->setData(i % 2 ? 17 : 18, HTypeRole);
            item->setData(QStringLiteral("2026-03-02 10:0%1:00").arg(i), StartTimeRole);
            item->setData(QStringLiteral("Here is the file we spoke about, number %1.").arg(i), TextRole);
            model.appendRow(item);
        }
        file = new QStandardItem(QStringLiteral("201"));
        file->setData(2, SourceRole);
        file->setData(QStringLiteral("2026-03-02 10:09:00"), StartTimeRole);
        file->setData(true, HasAttachmentRole);
        file->setData(1, AttTypeRole);
        file->setData(2, SubTypeRole);
        file->setData(int(ATT_TRANSFERRING), AttStateRole);
        model.appendRow(file);
        window.resize(480, 560);
        window.show();
    }
    // the file row shows the transfer of the file at directory, own (an upload) or received
    void showTransfer(const QString &directory, bool own)
    {
        file->setData(directory, DirectoryRole);
        file->setData(own ? 18 : 17, HTypeRole);
        file->setData(QVariant(), TransferProgressRole);
        window.list->scrollToBottom();
    }
    void follow(FileTransferManager *manager)
    {
        QObject::connect(manager, &FileTransferManager::transferProgress, &window,
                         [this](qlonglong, const QString &directory, int percent) {
                             FileTransferManager::applyProgress(&model, directory, percent);
                         });
    }

    QStandardItemModel model;
    ConversationHarness window;
    QStandardItem *file = nullptr;
};

template <typename Run>
Figure measure(TimedApplication &app, Run run)
{
    resetPeak();
    app.resetLongest();
    QElapsedTimer clock;
    clock.start();
    Figure f;
    if (!run())
        return f;
    f.ms = clock.elapsed();
    f.peakKb = statusKb("VmHWM");
    f.stallMs = app.longestMs();
    f.stallCpuMs = app.longestCpuMs();
    f.stallWhat = app.longestWhat;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    QSqlDatabase db;
    if (!ConversationFixture::openDatabase(dir.path(), QStringLiteral("100"), db)) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    if (!ntResourcesAvailable()) {
        std::fprintf(stderr, "no resources\n");
        return 1;
    }
    StartUp::applyFont(app);
    qRegisterMetaType<QSharedPointer<Message>>();
    AppGlobals::setAcceptSelfSignedCertificate(true);

    QList<qint64> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QByteArray(argv[i]).toLongLong() * 1048576;
    if (sizes.isEmpty())
        sizes << 100LL * 1048576 << 1024LL * 1048576;
    // a first round of 1 MB, not printed: connections, TLS and the caches are warm for both
    sizes.prepend(1048576);

    // the file server in its own thread: files are served from disk, uploads only counted
    QThread serverThread;
    serverThread.start();
    auto *server = new HttpsTestServer;
    server->moveToThread(&serverThread);
    bool listening = false;
    const QString certDir = dir.filePath(QStringLiteral("cert"));
    QMetaObject::invokeMethod(server, [&] {
        server->setKeepBodies(false);
        listening = server->start(certDir);
        server->setHandler(QLatin1String(kUpload), [](const HttpsTestServer::Request &) {
            return HttpsTestServer::file("file_name=stored.bin\nhash=0123abcd\n", "text/plain");
        });
        server->setHandler(QLatin1String(kDownload), [&dir](const HttpsTestServer::Request &r) {
            HttpsTestServer::Answer a = HttpsTestServer::file(QByteArray(), "application/octet-stream");
            a.bodyFile = dir.filePath(QUrlQuery(QUrl(r.target).query()).queryItemValue(QStringLiteral("file_name")));
            a.chunkSize = 256 * 1024;
            return a;
        });
    }, Qt::BlockingQueuedConnection);
    if (!listening) {
        std::fprintf(stderr, "the file server does not start\n");
        return 1;
    }
    const QString address = QStringLiteral("127.0.0.1:%1").arg(server->serverPort());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({server->certificate()});

    FileTransferManager manager;
    manager.setFileSvToken(address, QStringLiteral("token"), 4096);
    manager.connectedWithPBX();
    Conversation conversation(db);
    conversation.follow(&manager);
    // the window on the screen, drawn once, before anything is measured
    waitUntil([] { return false; }, 500);
    QNetworkAccessManager bare;
    int round = 0;

    for (int n = 0; n < sizes.size(); ++n) {
        const qint64 bytes = sizes.at(n);
        const bool warmUp = n == 0;
        const QString name = QStringLiteral("source%1.bin").arg(bytes);
        const QString source = dir.filePath(name);
        if (!makeFile(source, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
            return 1;
        }
        // the new file on disk before the clock runs, so its write-back does not count
        ::sync();

        // ---- idle: the window repaints itself, nothing else happens ----
        if (!warmUp) {
            // what the last transfer left to do (its reply deleted, say) is done first
            waitUntil([] { return false; }, 500);
            QTimer frames;
            QObject::connect(&frames, &QTimer::timeout, &conversation.window, [&] { conversation.window.list->viewport()->update(); });
            frames.start(16);
            printIdle(measure(app, [] {
                waitUntil([] { return false; }, 3000);
                return true;
            }));
        }

        // ---- download ----
        const Figure down = measure(app, [&] {
            const QString target = dir.filePath(QStringLiteral("in/%1/%2").arg(++round).arg(name));
            QDir().mkpath(QFileInfo(target).absolutePath());
            conversation.showTransfer(target, false);
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO attachments (type, subType, name, nameLong, hash, directory, state) "
                                     "VALUES (1, 2, ?, ?, 'h', ?, 1)"));
            q.addBindValue(name);
            q.addBindValue(name);
            q.addBindValue(target);
            if (!q.exec())
                return false;
            const int id = q.lastInsertId().toInt();
            bool done = false;
            const auto c = QObject::connect(&manager, &FileTransferManager::fileDownloadSuccess, [&](qlonglong row) {
                done = done || row == id;
            });
            manager.addFileToGet0(id);
            const bool ok = waitUntil([&] { return done && manager.runningTransfers() == 0; }, 600000);
            QObject::disconnect(c);
            return ok && QFileInfo(target).size() == bytes;
        });
        const Figure downBare = measure(app, [&] {
            QFile out(dir.filePath(QStringLiteral("in/bare%1.bin").arg(++round)));
            if (!out.open(QIODevice::WriteOnly))
                return false;
            QNetworkRequest request(QUrl(QStringLiteral("https://%1%2?file_name=%3").arg(address, kDownload, name)));
            request.setSslConfiguration(tls);
            QNetworkReply *reply = bare.get(request);
            reply->setReadBufferSize(1 << 20);
            QObject::connect(reply, &QNetworkReply::readyRead, [&] { out.write(reply->readAll()); });
            const bool ok = waitUntil([&] { return reply->isFinished(); }, 600000);
            out.write(reply->readAll());
            reply->deleteLater();
            return ok && reply->error() == QNetworkReply::NoError && out.size() == bytes;
        });
        if (!warmUp)
            print("download", bytes, down, downBare);
        QDir(dir.filePath(QStringLiteral("in"))).removeRecursively();

        // ---- upload: announced, taken by the PBX, posted, ended ----
        // the file out of the system's cache, as a file the user chose is: read from the disk
        dropFromCache(source);
        const Figure up = measure(app, [&] {
            QList<QSharedPointer<Message>> sent;
            const auto c = QObject::connect(&manager, &FileTransferManager::buttonSendMessageClicked,
                                            [&](QSharedPointer<Message> m) { sent << m; });
            auto msg = QSharedPointer<Message>::create();
            msg->calculateSMSId();
            msg->setNumber(QStringLiteral("201"));
            msg->setKind(QStringLiteral("ChatOut"));
            msg->setType(QStringLiteral("Internal"));
            msg->setTime(QStringLiteral("2026-03-02 10:00:00"));
            msg->setFileName(source);
            conversation.showTransfer(dir.filePath(QStringLiteral("own/") + name), true);
            manager.uploadAttachedFileStart(msg);
            if (sent.size() != 1)
                return false;
            // what the database object does with the PBX's copy of the announcement
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE attachments SET name = ?, directory = ?, state = 1 WHERE fileID = ?"));
            q.addBindValue(name);
            q.addBindValue(dir.filePath(QStringLiteral("own/") + name));
            q.addBindValue(sent.first()->getFileId());
            q.exec();
            auto copy = QSharedPointer<Message>::create();
            copy->setNumber(QStringLiteral("201"));
            copy->setTime(msg->getTime());
            copy->setFileId(sent.first()->getFileId());
            copy->setFilePath(source);
            manager.uploadFileToServer(copy);
            const bool ok = waitUntil([&] { return sent.size() == 2 && manager.runningTransfers() == 0; }, 600000);
            QObject::disconnect(c);
            return ok && sent.last()->getFileState() == int(tATTACHMENT_FILE::End);
        });
        dropFromCache(source);
        const Figure upBare = measure(app, [&] {
            auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(name));
            auto *file = new QFile(source, multi);
            if (!file->open(QIODevice::ReadOnly))
                return false;
            part.setBodyDevice(file);
            multi->append(part);
            QNetworkRequest request(QUrl(QStringLiteral("https://%1%2?file_name=%3").arg(address, kUpload, name)));
            request.setSslConfiguration(tls);
            QNetworkReply *reply = bare.post(request, multi);
            multi->setParent(reply);
            const bool ok = waitUntil([&] { return reply->isFinished(); }, 600000);
            reply->deleteLater();
            return ok && reply->error() == QNetworkReply::NoError;
        });
        if (!warmUp)
            print("upload", bytes, up, upBare);
        QFile::remove(source);
    }

    QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
