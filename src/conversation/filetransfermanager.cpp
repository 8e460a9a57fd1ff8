/*
 * Moves attachments between this client and the PBX's file server, with one heap record per
 * transfer in m_transfers and the lasting state in the attachment's database row. A download goes
 * from addFileToGet through readDownloadRow to downloadFile; the request leaves once the writer
 * has made the part file, pieces pass from the reply to the writer, and downloadEnded judges the
 * closed file before finishDownload writes the row. An upload is announced by uploadFileStart,
 * posted later by uploadFileToServer, and its outcome goes to the peers as End or Fail messages.
 * Delayed callbacks carry an id or writer key and look the record up again, because endTransfer
 * may have deleted it meanwhile. Downloads and first uploads asked for before setFileSvToken wait
 * in two lists.
 */
#include "filetransfermanager.h"

#include "appglobals.h"
#include "attachmentblocks.h"
#include "conversationitemrole.h"
#include "dbconnection.h"
#include "downloadfilename.h"
#include "downloadwriter.h"
#include "filepost.h"
#include "filetransferstore.h"
#include "message.h"
#include "myrandomgenerator.h"
#include "picturebound.h"
#include "replystallwatch.h"
#include "smsid.h"
#include "tlstrust.h"
#include "uploadbody.h"
#include "uploadfilename.h"
#include "userinfo.h"
#include "weburlbuilder.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtConcurrent>

namespace {

const char *const kUploadPath = "/api/ntkr/upload_file.php";
const char *const kDownloadPath = "/api/ntkr/download_file.php";
// the download's bytes the network layer holds before they are taken: each hand-over in the GUI
// thread is that small (the larger it is, the longer the window cannot react to the user)
constexpr qint64 kReadBufferBytes = 128 * 1024;
// bytes of a download handed to the disk and not written yet, at most: more is not taken from
// the network until the disk caught up
constexpr qint64 kMaxQueuedBytes = 4 * 1024 * 1024;
// Least time between two progress signals of one transfer. The closing signal with -1 from
// endTransfer does not wait for it.
constexpr int kProgressIntervalMs = 250;

// Shared by the file ids and the ids of first uploads. It wraps from 255 to 0, so it tells things
// apart only together with the time.
quint8 s_fileCounter = 0;

quint8 takeCounter()
{
    return s_fileCounter++;
}

// Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole text is the name.
// "a/b.png" gives "b.png", and "a/" gives an empty name.
QString bareName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The folder comes without its closing slash: "/x/y/a.png" gives "/x/y". A text with no slash
// comes back whole, because left(-1) returns everything.
QString folderOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

// Compares canonical paths, so symbolic links and ".." are resolved first. A path or folder that
// does not exist has no canonical form and answers false; a file must therefore still be there
// when this is asked.
bool isUnderFolder(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    // The added slash keeps a sibling with the same beginning out: "/tmp2/a.png" is not under
    // "/tmp", while "/tmp/x/a.png" is.
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

// A picture pasted from the clipboard by an earlier version, left in a folder that the system or
// the program empties. Any other file there is one the user chose and stays where it is: copying
// it would stall the window and double the disk space for a large file.
bool isPastedPictureInTemporaryFolder(const QString &path)
{
    // The name is looked at first, so for other files the disk is not asked at all.
    if (!bareName(path).startsWith(QLatin1String("Nimbletalker_clipboard_")))
        return false;
    return isUnderFolder(path, QDir::tempPath()) || isUnderFolder(path, AppGlobals::privateTempFolder())
           || isUnderFolder(path, QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

// The thumbnail of a downloaded picture beside it; false when the picture cannot be read.
// Runs in the thread pool: decoding a large picture takes its time.
bool makeThumbnail(const QString &path, const QString &folder)
{
    QString reason;
    QImage image = PictureBound::decodeFile(path, QSize(400, 400), &reason);
    if (image.isNull()) {
        qDebug() << "FileTransferManager::httpFinished" << "no thumbnail of" << path << reason;
        return false;
    }
    // A picture within 400 x 200 is saved as decoded. Otherwise one that is wider than high is set
    // by its width alone, the others by their height: 800 x 600 becomes 400 x 300, and 600 x 800
    // becomes 150 x 200.
    if (image.width() > 400 || image.height() > 200) {
        image = image.width() > image.height() ? image.scaledToWidth(400, Qt::SmoothTransformation)
                                               : image.scaledToHeight(200, Qt::SmoothTransformation);
    }
    // The name is fixed, so this relies on the folder belonging to one attachment: a second
    // picture in it would overwrite the first one's thumbnail.
    return image.save(folder + QStringLiteral("/thumbnail.png"), "PNG");
}

// The size limit a refusal as too large names, in whole MB, in the form of the upload's answer: a
// line "max_file_mb=" and the number. 0 when it names none.
int limitOfRefusal(const QByteArray &answer)
{
    // A line with a bad or non-positive number is passed over, and a later line may still give the
    // limit.
    for (const QByteArray &line : answer.split('\n')) {
        const QByteArray entry = line.trimmed();
        if (!entry.startsWith("max_file_mb="))
            continue;
        bool ok = false;
        // 12 is the length of "max_file_mb=". The line is trimmed before, so "max_file_mb=50"
        // followed by "\r" gives 50.
        const int mb = entry.mid(12).toInt(&ok);
        if (ok && mb > 0)
            return mb;
    }
    return 0;
}

} // namespace

// The writer answers by signals that carry its key. transferOfWriter turns the key back into a
// record, or into null when that attempt has ended or was replaced, so a late signal of an old
// attempt does nothing.
FileTransferManager::FileTransferManager(QObject *parent)
    : QObject(parent)
    , m_random(new MyRandomGenerator(this))
    , m_writer(new DownloadWriter(this))
{
    // This is what sends the request: downloadFile only asks the writer for the part file, and the
    // free space reported here decides whether anything is fetched.
    connect(m_writer, &DownloadWriter::opened, this, [this](qint64 key, qint64 freeBytes) {
        if (tFILE_TRANSFER *t = transferOfWriter(key))
            requestDownload(t, freeBytes);
    });
    connect(m_writer, &DownloadWriter::written, this, [this](qint64 key) {
        // the disk caught up: more of the download may come
        if (tFILE_TRANSFER *t = transferOfWriter(key))
            takeDownloadData(t);
    });
    connect(m_writer, &DownloadWriter::failed, this, [this](qint64 key, const QString &error, bool opened) {
        qDebug() << "FileTransferManager::httpReadyRead" << tr("Error") << error;
        tFILE_TRANSFER *t = transferOfWriter(key);
        if (!t)
            return;
        // Stored before the abort below. The aborted reply ends with a mere cancel error, and
        // downloadFailureOf puts this text ahead of it, so the user reads about the disk and not
        // about the network.
        t->diskError = error;
        // The file is made before anything is fetched: a folder that cannot be made or a disk
        // that takes nothing costs no request, and a new attempt would fail alike. A file that
        // misses a piece is incomplete: the download counts as not done, and is not tried again
        // before the user asks.
        if (!opened && !t->reply) {
            // Must come before finishDownload, which deletes the record that holds the writer key
            // and the path.
            removePartialFile(t);
            finishDownload(t->id, ATT_DOWNLOAD_FAILED, error);
        }
        else if (t->reply && t->reply->isRunning())
            t->reply->abort();
    });
    // Second half of httpFinished. removePartialFile clears the closing flag, so a file given up
    // between the close request and this signal is not judged as a finished download.
    connect(m_writer, &DownloadWriter::closed, this, [this](qint64 key, bool opened, qint64 size) {
        tFILE_TRANSFER *t = transferOfWriter(key);
        if (!t || !t->closing)
            return;
        t->closing = false;
        downloadEnded(t, QNetworkReply::NoError, opened, size);
    });
    // started by a login or a repair (watchRetries), stopped once no row waits for a retry
    m_retryTimer.setInterval(RetryTimerMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &FileTransferManager::onFileReloadProccessTimer);
}

// Leaves the rows' states as they are. The part files of downloads are dropped, while an upload's
// source file is not touched.
FileTransferManager::~FileTransferManager()
{
    // A copy of the list, because endTransfer takes each record out of m_transfers during the
    // loop.
    const QList<tFILE_TRANSFER *> transfers = m_transfers;
    for (tFILE_TRANSFER *t : transfers) {
        if (t->direction == tFILE_TRANSFER::Download)
            removePartialFile(t);
        endTransfer(t);
    }
}

// Joins the time in milliseconds, in hex, with two hex digits of the counter. At 1000 ms and
// counter 10 the id is "3E80a". The counter keeps ids made within the same millisecond apart.
QString FileTransferManager::generateFileId()
{
    const QString time = QString::number(QDateTime::currentMSecsSinceEpoch(), 16).toUpper();
    return time + QStringLiteral("%1").arg(takeCounter(), 2, 16, QLatin1Char('0'));
}

// Goes by the text from the last dot, in lower case: "photo.JPG" is IMAGE, "a.tar.gz" is judged by
// ".gz" and is BINARY, and so is a name without a dot. For a downloaded row the type IMAGE is what
// leads to a thumbnail.
int FileTransferManager::fileTypeFromName(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
    static const QStringList images{QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                    QStringLiteral(".bmp"), QStringLiteral(".tif"), QStringLiteral(".tiff")};
    if (images.contains(extension)) {
        qDebug() << "Oznaczam plik jako IMAGE.";
        return IMAGE;
    }
    if (extension == QLatin1String(".pdf")) {
        qDebug() << "Oznaczam plik jako PDF.";
        return PDF;
    }
    qDebug() << "Oznaczam plik jako BINARY.";
    return BINARY;
}

// Undoes the escape of the tilde alone; other percent sequences stay as they are. "a%7Eb%20c"
// becomes "a~b%20c".
QString FileTransferManager::decodeFileName(const QString &name)
{
    QString decoded = name;
    decoded.replace(QLatin1String("%7E"), QLatin1String("~"));
    decoded.replace(QLatin1String("%7e"), QLatin1String("~"));
    return decoded;
}

// Both targets are written even when the result is false, with whatever was found. Lines may come
// in either order, unknown lines are skipped, and of a repeated key the last one counts.
bool FileTransferManager::readUploadAnswer(const QByteArray &answer, QString *fileName, QString *hash)
{
    QString name;
    QString digest;
    bool haveName = false;
    bool haveHash = false;
    // The value is all of the line after its key: a name may begin or end with blanks, and only
    // the "\r" of a server that ends its lines with "\r\n" is no part of it.
    const auto valueOf = [](QString line, const QString &key) {
        // At most one "\r" goes, and blanks stay: "file_name= a.txt " with a "\r" at its end gives
        // " a.txt " with both blanks.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The key may stand anywhere in the line; what precedes it is dropped together with it.
        return line.mid(line.indexOf(key) + key.size());
    };
    for (const QString &line : QString::fromUtf8(answer).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("file_name="))) {
            name = decodeFileName(valueOf(line, QStringLiteral("file_name=")));
            haveName = true;
        } else if (line.contains(QLatin1String("hash="))) {
            // Unlike the name, a hash has no meaningful blanks, so here they are cut.
            digest = valueOf(line, QStringLiteral("hash=")).trimmed();
            haveHash = true;
        }
    }
    *fileName = name;
    *hash = digest;
    return haveName && haveHash && !name.isEmpty() && !digest.isEmpty();
}

// Makes the folder when needed. An empty result means that there is none: uploadFileStart then
// goes on with the original file, and removePastedCopy and removeUnusedPastedFiles delete nothing.
QString FileTransferManager::pastedFilesFolder()
{
    const QString user = DBConnection::userFolder(UserInfo::catalogNumber());
    if (user.isEmpty())
        return QString();
    const QString folder = user + QStringLiteral("/attachments/pasted");
    if (!QDir().mkpath(folder))
        return QString();
    // Set at each call, so a folder that existed before also ends up open to its owner alone.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

// The view's side of transferProgress. The attachment's path is the key, and a negative percent,
// as endTransfer sends it, stores an empty value and so takes the progress away.
void FileTransferManager::applyProgress(QStandardItemModel *model, const QString &directory, int percent)
{
    if (!model || directory.isEmpty())
        return;
    // Goes on after a match, since more than one row may show the same attachment.
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        if (item && item->data(DirectoryRole).toString() == directory)
            item->setData(percent < 0 ? QVariant() : QVariant(percent), TransferProgressRole);
    }
}

// For downloads and repeated uploads the id is the database row's; a first upload has an id made
// from the time. Null is an ordinary answer and means that the transfer has ended.
tFILE_TRANSFER *FileTransferManager::findTransfer(qint64 id) const
{
    const int index = indexOfTransfer(id);
    return index < 0 ? nullptr : m_transfers.at(index);
}

int FileTransferManager::indexOfTransfer(qint64 id) const
{
    for (int i = 0; i < m_transfers.size(); ++i) {
        if (m_transfers.at(i)->id == id)
            return i;
    }
    return -1;
}

bool FileTransferManager::openDatabase(const char *who)
{
    if (DBConnection::openDBConnection(m_db, DBConnection::noUserId))
        return true;
    qDebug() << who << "ERROR: nie moge polaczyc sie z baza!!";
    return false;
}

// The wait grows with the attempts, and a random part spreads transfers that failed together. With
// a unit of 1000 ms the second attempt waits between 2000 and 4000 ms.
int FileTransferManager::nextDelay(int attempts)
{
    return m_random->getRandomNumber(0, 2 * m_retryUnitMs) + attempts * m_retryUnitMs;
}

// May come again with a new token. Downloads already recorded keep the URL built with the old one;
// later requests are built from the members set here.
void FileTransferManager::setFileSvToken(const QString &address, const QString &token, int maxFileMB)
{
    m_address = WebUrlBuilder::fileServerAddress(address);
    m_token = token;
    m_maxFileMB = maxFileMB;
    AppGlobals::setFileServerMaxFileMB(maxFileMB);
    qDebug() << "FileTransferManager::setFileSvToken" << m_address << "limit MB:" << maxFileMB;
    if (!serverKnown())
        return;
    // what came before the server was known goes now
    const auto downloads = m_waitingDownloads;
    // The list is copied and emptied before its entries are started, because addFileToGet and
    // uploadFileToServer append to these same lists whenever they find the server unknown.
    m_waitingDownloads.clear();
    for (const auto &d : downloads)
        addFileToGet(d.first, d.second);
    const auto uploads = m_waitingUploads;
    m_waitingUploads.clear();
    for (const auto &msg : uploads)
        uploadFileToServer(msg);
}

void FileTransferManager::connectedWithPBX()
{
    m_connected = true;
    // rows may wait from before: an earlier run, the link's drop, another account's session
    watchRetries();
}

// Stops the looks for retries only. Transfers under way go on, as they use connections of their
// own to the file server.
void FileTransferManager::disconnectedWithPBX()
{
    m_connected = false;
    m_retryTimer.stop();
}

void FileTransferManager::watchRetries()
{
    // a look already planned keeps its time: a login after a login does not put it off
    if (m_connected && !m_retryTimer.isActive())
        m_retryTimer.start();
}

// ---------------------------------------------------------------------------------------------
// Downloads

void FileTransferManager::addFileToGet(int id)
{
    addFileToGet(id, 0);
}

void FileTransferManager::addFileToGet0(int id)
{
    addFileToGet(id, 0);
}

// tryy is the number of failed attempts so far. It travels through the calls because each attempt
// gets a new record.
void FileTransferManager::addFileToGet(int id, int tryy)
{
    qDebug() << "FileTransferManager::addFileToGet" << "Bede pobieral plik o id:" << id;
    if (!serverKnown()) {
        qDebug() << "FileTransferManager::addFileToGet" << "the file server is not known yet; the download waits";
        // Only the id and the count are kept. The row itself is read when the server is known, so
        // changes made in the meantime are seen.
        m_waitingDownloads.append({id, tryy});
        return;
    }
    readDownloadRow(id, tryy, false);
}

// Turns the row into a call of downloadFile. secondRead limits the repetition to one: a name or
// hash still empty then is passed on as it is.
void FileTransferManager::readDownloadRow(int id, int tryy, bool secondRead)
{
    if (!DBConnection::openDBConnection(m_db, DBConnection::noUserId)) {
        qDebug() << "FileTransferManager::addFileToGet" << "ERROR: niepobiore pliku bo nie moge polaczyc sie z baza!!";
        return;
    }
    FileTransferStore store(m_db);
    FileTransferStore::DownloadRow row;
    const FileTransferStore::Result found = store.downloadRow(id, &row);
    if (found == FileTransferStore::Failed) {
        qDebug() << "FileTransferManager::addFileToGet" << (secondRead ? " SQL DATABASE can't exec query (2nd time) '"
                                                                       : " SQL DATABASE can't exec query '")
                 << store.lastError();
        return;
    }
    if (found == FileTransferStore::NotFound) {
        qDebug() << "FileTransferManager::addFileToGet" << "ERROR: Mam pobrac plik o id:" << id
                 << " ale nie odnalazlem takiego w bazie!!!";
        return;
    }
    const int subType = row.subType;
    const QString nameLong = row.nameLong;
    const QString hash = row.hash;
    const QString directory = row.directory;
    if (row.duplicated)
        qDebug() << "FileTransferManager::addFileToGet" << "a second row with id" << id;
    if ((nameLong.isEmpty() || hash.isEmpty()) && !secondRead) {
        // the "End" that filled them may still be on its way into the table: read once more later
        qDebug() << "FileTransferManager::addFileToGet"
                 << "ERROR Poniewaz mam pusta nazwe i hash odczytam z bazy jeszcze raz!";
        QTimer::singleShot(500, this, [this, id, tryy] { readDownloadRow(id, tryy, true); });
        return;
    }
    if (secondRead)
        qDebug() << "FileTransferManager::addFileToGet" << "Za drugim odczytalem:" << nameLong << directory;
    downloadFile(id, subType, nameLong, hash, directory, row.size, tryy);
}

// Starts one attempt. It settles the path, ends an earlier attempt for the same row, builds the
// URL and the record, and then either copies the sender's own file or asks the writer for a part
// file. No request is made here yet. A negative announcedSize means that the size is not known.
void FileTransferManager::downloadFile(qint64 id, int subType, const QString &nameLong, const QString &hash,
                                       const QString &given, qint64 announcedSize, int tryy)
{
    // Settled first, because the part file, the thumbnail's folder and the key of the progress
    // signals are all derived from this path.
    const QString directory = fittedDirectory(id, given);
    if (tFILE_TRANSFER *running = findTransfer(id)) {
        // one writer per file: the earlier attempt gives way
        qDebug() << "FileTransferManager::downloadFile" << "the download of" << id << "starts again";
        // The order matters: removing the part file needs the writer key and path in the record,
        // which endTransfer deletes.
        removePartialFile(running);
        endTransfer(running);
    }
    const QUrl url = WebUrlBuilder::fileServer(m_address, QLatin1String(kDownloadPath),
                                               {{QStringLiteral("file_name"), nameLong},
                                                {QStringLiteral("token"), m_token},
                                                {QStringLiteral("hash"), hash},
                                                {QStringLiteral("whoAmI"), UserInfo::catalogNumber()}});
    if (!url.isValid() || directory.isEmpty()) {
        qDebug() << "FileTransferManager::downloadFile" << "====>>> Zly adres pliku:" << WebUrlBuilder::forLog(url)
                 << "Blad:" << url.errorString() << directory;
        // The signal goes out only when the state was written. After a failed write the second try
        // inside writeState sends it.
        if (openDatabase("FileTransferManager::downloadFile") && writeState(id, ATT_DOWNLOAD_FAILED))
            emit fileDownloadSuccess(id);
        return;
    }
    qDebug() << "FileTransferManager::downloadFile" << "==================>>>> URL:" << WebUrlBuilder::forLog(url);

    auto *t = new tFILE_TRANSFER;
    t->direction = tFILE_TRANSFER::Download;
    t->id = id;
    t->rowId = id;
    t->rowDirectory = directory;
    // Makes takeDownloadData judge the status and the headers once, with the first data of the
    // answer.
    t->firstChunk = true;
    t->fileType = subType;
    t->path = directory;
    t->folder = folderOf(directory);
    t->attempts = tryy;
    t->url = url;
    t->announcedSize = announcedSize;
    // Listed before any work starts, since the answers of the writer and of the copy find the
    // record through this list.
    m_transfers.append(t);
    const QString own = ownSource(id, announcedSize);
    if (!own.isEmpty()) {
        keepOwnCopy(t, own);
        return;
    }
    // the request goes once the file is made (requestDownload)
    t->writerKey = m_writer->open(t->path + DownloadFileName::partSuffix);
}

// Spares the download when this machine still has the file it sent. The work runs in the thread
// pool on copies of the values it needs, never on the record, which may be deleted meanwhile. A
// result of -1 means not copied and leads to the ordinary download; other results are the state to
// write.
void FileTransferManager::keepOwnCopy(tFILE_TRANSFER *t, const QString &localPath)
{
    qDebug() << "FileTransferManager::downloadFile" << "the sender's own file is kept from" << localPath;
    const qint64 id = t->id;
    // The row id alone does not tell two attempts for one row apart. If the copy numbered 7 is
    // still running when the download starts again, the new record holds another number, and the
    // end of copy 7 is ignored.
    const int token = ++m_ownCopies;
    t->ownCopy = token;
    const QString path = t->path;
    const QString folder = t->folder;
    const bool picture = t->fileType == IMAGE;
    auto *watcher = new QFutureWatcher<int>(this);
    // Connected before the future is set, so that a copy that ends at once is not missed.
    connect(watcher, &QFutureWatcher<int>::finished, this, [this, watcher, id, token] {
        const int state = watcher->result();
        watcher->deleteLater();
        tFILE_TRANSFER *t = findTransfer(id);
        if (!t || t->ownCopy != token)
            return; // another attempt took its place
        // Cleared once the copy has reported, before the record either ends or goes on as a
        // download from the server.
        t->ownCopy = 0;
        if (state >= 0) {
            finishDownload(id, state);
            return;
        }
        // not copied: fetched from the server like every receiver's
        t->writerKey = m_writer->open(t->path + DownloadFileName::partSuffix);
    });
    // the copy and the thumbnail off the GUI thread, under the part name until whole
    watcher->setFuture(QtConcurrent::run([localPath, path, folder, picture] {
        const QString part = path + DownloadFileName::partSuffix;
        // QFile::copy does not overwrite, so a part file left by an earlier attempt would make the
        // copy fail.
        QFile::remove(part);
        if (!QDir().mkpath(folder) || !QFile::copy(localPath, part))
            return -1;
        // QFile::rename does not replace an existing file either. The old file goes only when the
        // new one is whole under the part name.
        QFile::remove(path);
        if (!QFile::rename(part, path)) {
            QFile::remove(part);
            return -1;
        }
        if (!picture)
            return int(ATT_AVAILABLE);
        // A thumbnail that cannot be made does not fail the file; it only gets the state without a
        // thumbnail.
        return makeThumbnail(path, folder) ? int(ATT_AVAILABLE_WITH_THUMBNAIL) : int(ATT_AVAILABLE);
    }));
}

// Called once the part file exists. With an announced size of 10 MB and 5 MB free the download
// fails here without a request; a negative value on either side means unknown and skips the check.
void FileTransferManager::requestDownload(tFILE_TRANSFER *t, qint64 freeBytes)
{
    t->freeBytes = freeBytes;
    if (t->announcedSize >= 0 && freeBytes >= 0 && t->announcedSize > freeBytes) {
        // the file as announced does not fit: nothing is fetched
        t->diskError = DownloadWriter::noRoomFor(t->path);
        removePartialFile(t);
        finishDownload(t->id, ATT_DOWNLOAD_FAILED, t->diskError);
        return;
    }
    // The lambdas below take the id and not the pointer, because the record can be deleted while
    // the reply still has signals to deliver.
    const qint64 id = t->id;
    QNetworkRequest request(t->url);
    TlsTrust::prepare(request);
    // the bytes as the server stores them: their count is what "Content-Length" announces
    request.setRawHeader("Accept-Encoding", "identity");
    t->reply = AppGlobals::networkAccessManager()->get(request);
    // Together with the queue limit in takeDownloadData this holds back the server: what is not
    // taken fills this buffer, and the reply then stops reading from the connection.
    t->reply->setReadBufferSize(kReadBufferBytes);
    ReplyStallWatch::watch(t->reply, m_transferTimeoutMs);
    TlsTrust::watch(t->reply, "FileTransferManager::downloadFile");
    // Queued, because abort() emits finished at once. httpFinished may delete the record, and the
    // code that aborts may still be using it.
    connect(t->reply, &QNetworkReply::finished, this, [this, id] { httpFinished(id); }, Qt::QueuedConnection);
    connect(t->reply, &QNetworkReply::readyRead, this, [this, id] { httpReadyRead(id); });
    connect(t->reply, &QNetworkReply::downloadProgress, this, [this, id](qint64 received, qint64 total) {
        if (tFILE_TRANSFER *running = findTransfer(id))
            noteProgress(running, received, total);
    });
    qDebug() << "FileTransferManager::downloadFile" << "DODALEM do listy plik do pobrania" << id;
}

// Gives the path the download must use. The given one comes back unchanged when its name fits, and
// also when the new path cannot be stored, so that the file on disk and the path in the row stay
// the same.
QString FileTransferManager::fittedDirectory(qint64 id, const QString &directory)
{
    const QString name = bareName(directory);
    if (directory.isEmpty() || DownloadFileName::fitted(name) == name)
        return directory;
    // a row stored before names were cut to fit: its file could never be written
    const QString path = DownloadFileName::pathInFolder(folderOf(directory), name);
    if (path.isEmpty() || !openDatabase("FileTransferManager::downloadFile"))
        return directory;
    FileTransferStore store(m_db);
    // The row is moved before the new path is used; after a failed write the old path remains in
    // force.
    if (!store.moveDownload(id, path, bareName(path))) {
        qDebug() << "FileTransferManager::downloadFile" << store.lastError();
        return directory;
    }
    qDebug() << "FileTransferManager::downloadFile" << "name cut to fit:" << path;
    return path;
}

void FileTransferManager::httpReadyRead(qint64 id)
{
    if (tFILE_TRANSFER *t = findTransfer(id))
        takeDownloadData(t);
}

// Passes what the reply holds on to the writer. It is called for new data, after each write that
// made room, and with all set to true at the reply's end, when the queue limit no longer holds it
// back. While closing is set the writer has been told to finish and must get nothing more.
void FileTransferManager::takeDownloadData(tFILE_TRANSFER *t, bool all)
{
    QNetworkReply *reply = t->reply;
    if (!reply || t->direction != tFILE_TRANSFER::Download || t->closing)
        return;
    if (t->firstChunk) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // No status and no bytes: the call came before the answer's head. firstChunk stays set, so
        // the headers are judged later.
        if (status == 0 && reply->bytesAvailable() == 0)
            return; // nothing of the answer yet
        t->firstChunk = false;
        for (const auto &header : reply->rawHeaderPairs())
            qDebug() << "FileTransferManager::httpReadyRead" << header.first << ":" << header.second;
        // writing stays false here, so later pieces are thrown away further down. They must still
        // be read, because a full read buffer would keep the reply from reaching its end.
        if (status < 200 || status > 299) {
            // an error page is no file: its end reports the error
            reply->readAll();
            return;
        }
        t->declaredSize = QString::fromLatin1(reply->rawHeader("Content-Length"));
        t->chunked = reply->rawHeader("Transfer-Encoding").toLower().contains("chunked");
        // what the server names is only a claim: the sender's announcement, the PBX's limit and
        // the disk bound it too
        bool named = false;
        // Without the header the text is empty, the conversion fails and -1 stands for an unknown
        // length. That differs from an announced length of 0.
        const qint64 length = t->declaredSize.toLongLong(&named);
        boundDownload(t, named && length >= 0 ? length : -1);
        t->received = 0;
        // Refuses on the announced length alone, before a byte reaches the disk: 300 MB announced
        // against a limit of 100 MB ends here. A negative limit means that there is none.
        if (named && length > t->limit && t->limit >= 0) {
            refuseBeyondBound(t);
            return;
        }
        t->writing = true;
    }
    // True for an error page and after a refusal or a disk failure: the data is drained and
    // dropped.
    if (!t->writing) {
        reply->readAll();
        return;
    }
    // What the network layer holds (no more than its read buffer) is taken whole: a piece as it
    // came goes on without a copy. Not while the disk lags behind, unless the answer has ended:
    // the network layer then reads no further until it is taken.
    if (reply->bytesAvailable() > 0 && (all || m_writer->queued(t->writerKey) < kMaxQueuedBytes)) {
        // Data left in the reply is not lost: the next written signal calls again. The queue is
        // measured before the piece is added, so it can pass the limit by that piece's size.
        const QByteArray piece = reply->readAll();
        t->received += piece.size();
        // Counted before it is written, because the announced length may be missing or wrong. With
        // a limit of 1000, 900 received and a piece of 200, the sum of 1100 is refused and the
        // piece does not reach the writer.
        if (t->limit >= 0 && t->received > t->limit) {
            refuseBeyondBound(t);
            return;
        }
        m_writer->write(t->writerKey, piece);
    }
}

// Searches downloads only. A key given up when a new attempt began, or set to 0 after the rename,
// is found nowhere, which is how late writer signals get ignored.
tFILE_TRANSFER *FileTransferManager::transferOfWriter(qint64 key) const
{
    for (tFILE_TRANSFER *t : m_transfers) {
        if (t->direction == tFILE_TRANSFER::Download && t->writerKey == key)
            return t;
    }
    return nullptr;
}

// Safe to call more than once for a record and for one without a writer key. It removes the part
// file only, never a file under its final name, and leaves the record for endTransfer.
void FileTransferManager::removePartialFile(tFILE_TRANSFER *t)
{
    // after whatever the disk still has to write of it
    if (t->writerKey > 0)
        m_writer->discard(t->writerKey, t->path + DownloadFileName::partSuffix);
    else
        QFile::remove(t->path + DownloadFileName::partSuffix);
    // With writing off, data that still comes is drained and not stored; with closing off, a late
    // closed signal is ignored.
    t->writing = false;
    t->closing = false;
}

// Ends the network half of a download. A clean end only closes the file; the size is judged in
// downloadEnded when the writer reports it, since pieces may still be queued for the disk.
void FileTransferManager::httpFinished(qint64 id)
{
    tFILE_TRANSFER *t = findTransfer(id);
    if (!t || t->direction != tFILE_TRANSFER::Download || !t->reply)
        return;
    QNetworkReply *reply = t->reply;
    const QNetworkReply::NetworkError error = reply->error();
    // what arrived just before the end
    if (error == QNetworkReply::NoError)
        takeDownloadData(t, true);
    qDebug() << "FileTransferManager::httpFinished" << "plik:" << t->path << " id:" << id;
    // Read after the last data was taken, as that step can itself refuse the download and turn
    // writing off.
    if (error == QNetworkReply::NoError && t->writing) {
        // judged once all of it is on the disk
        t->writing = false;
        t->closing = true;
        m_writer->close(t->writerKey);
        return;
    }
    // Nothing to close: the network failed, or the answer was never written to a file. So no size
    // is known, and -1 stands in its place.
    downloadEnded(t, error, false, -1);
}

// Decides between success, another attempt and failure. The order of the tests counts: an overflow
// comes before the network error, so that it is not taken for a dropped connection and tried
// again, and the disk's error comes before the size test, which would start another attempt. The
// record may be gone after each call that ends or retries it, hence the returns.
void FileTransferManager::downloadEnded(tFILE_TRANSFER *t, QNetworkReply::NetworkError error, bool opened, qint64 size)
{
    const qint64 id = t->id;
    QNetworkReply *reply = t->reply;
    // Without the database no outcome can be stored. The transfer is dropped and the row keeps its
    // state.
    if (!openDatabase("FileTransferManager::httpFinished")) {
        removePartialFile(t);
        endTransfer(t);
        return;
    }

    if (t->overflowed) {
        // no retry: the same server sends the same
        removePartialFile(t);
        finishDownload(id, ATT_FAILED, tr("The server sent more than announced."));
        return;
    }
    if (error != QNetworkReply::NoError) {
        removePartialFile(t);
        // Only a lost connection is worth a delayed attempt. Every other network error ends the
        // download at once with its reason.
        const bool dropped =
            error == QNetworkReply::RemoteHostClosedError || error == QNetworkReply::ContentOperationNotPermittedError;
        if (dropped && t->attempts < MaxAttempts) {
            t->attempts += 1;
            const int delay = nextDelay(t->attempts);
            qDebug() << "FileTransferManager::httpFinished" << "Odpowiedz:" << error
                     << " bede probowal ponawiac pobieranie. proba nr:" << t->attempts << " za:" << delay << "ms";
            // the record stays until the retry replaces it, so a second failure counts on
            reply->disconnect(this);
            QTimer::singleShot(delay, this, [this, id] { retryDownload(id); });
            return;
        }
        // A file the server does not have gets the final state; the other errors get the one that
        // still allows a fetch.
        const int state = error == QNetworkReply::ContentNotFoundError ? ATT_FAILED : ATT_DOWNLOAD_FAILED;
        qDebug() << "FileTransferManager::httpFinished" << "ERR file:" << t->path << error << reply->errorString();
        qDebug() << "FileTransferManager::httpFinished" << "ERROR podczs pobierania pliku: " << t->path
                 << " blad: " << error;
        finishDownload(id, state, downloadFailureOf(t, error));
        return;
    }

    qDebug() << "FileTransferManager::httpFinished" << "===>>>Koniec pobierania pliku z wynikiem:"
             << reply->rawHeaderPairs().size() << "headers";
    if (!t->diskError.isEmpty()) {
        // another attempt would meet the same disk: the user frees room and asks again
        removePartialFile(t);
        finishDownload(id, ATT_DOWNLOAD_FAILED, t->diskError);
        return;
    }
    const qint64 declared = t->declaredSize.toLongLong();
    // "No Content" is no file, however long it says it is; and the sender announced the size of
    // what it sent: an answer short of it (an empty one too) is not that file, whatever the server
    // names as its length
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // If 1000 bytes were announced and the server sends a complete answer of 800 with a matching
    // Content-Length, content is false and the file is fetched again. With a negative announced
    // size only the server's own length counts.
    const bool content = status != 204 && status != 205 && (t->announcedSize < 0 || size >= t->announcedSize);
    // a chunked answer that ended cleanly is whole; otherwise the announced length must match
    const bool whole = opened && content && (t->chunked || size == declared);
    bool failed = false;
    if (whole) {
        qDebug() << "FileTransferManager::httpFinished" << "plik " << t->path << "ma taki rozmiar jak zadeklarowany ("
                 << t->declaredSize << size << ") - udalo sie w " << t->attempts << " probie.";
    } else {
        // Raised before the comparison below, while a dropped connection compares first and raises
        // afterwards. Both allow the same number: with a limit of 3, counted from 0, the first
        // three failures are followed by another attempt and the fourth is final.
        t->attempts += 1;
        if (opened)
            qDebug() << "FileTransferManager::httpFinished" << "ERROR: plik " << t->path
                     << "ma inny rozmiar niz zadeklarowany (" << t->declaredSize << size
                     << ") - pobieram ponownie - proba:" << t->attempts;
        else
            qDebug() << "FileTransferManager::httpFinished" << "ERROR: plik " << t->path
                     << "nie pobral sie wcale!! pobieram ponownie - proba:" << t->attempts;
        removePartialFile(t);
        if (t->attempts <= MaxAttempts) {
            // Runs at once, without the delay a lost connection gets. It deletes the record, so
            // nothing may use t after it.
            retryDownload(id);
            return;
        }
        qDebug() << "FileTransferManager::httpFinished"
                 << "Mimo wielu trudnych prob, nie udalo sie poprawnie pobrac pliku :" << t->path;
        failed = true;
    }
    if (failed) {
        finishDownload(id, ATT_FAILED,
                       opened ? tr("The file server never sent the whole file.") : tr("The file could not be saved."));
        return;
    }
    // The rename does not replace an existing file, so an older one is removed first. Until this
    // point the final name has not been touched by this attempt.
    QFile::remove(t->path);
    if (!QFile::rename(t->path + DownloadFileName::partSuffix, t->path)) {
        qDebug() << "FileTransferManager::httpFinished" << "cannot rename" << t->path;
        removePartialFile(t);
        finishDownload(id, ATT_FAILED, tr("The file could not be saved."));
        return;
    }
    // the file is whole under its own name: nothing of it is left to remove
    t->writerKey = 0;
    if (t->fileType != IMAGE) {
        finishDownload(id, ATT_AVAILABLE);
        return;
    }
    // the thumbnail is made off the GUI thread; the transfer record waits for it
    const QString path = t->path;
    const QString folder = folderOf(t->path);
    // The record and its reply live on until the thumbnail is done; without this a late signal of
    // the reply could start the ending again.
    reply->disconnect(this);
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, id] {
        const bool made = watcher->result();
        watcher->deleteLater();
        finishDownload(id, made ? ATT_AVAILABLE_WITH_THUMBNAIL : ATT_AVAILABLE);
    });
    watcher->setFuture(QtConcurrent::run(makeThumbnail, path, folder));
}

// The most exact cause wins: the disk's own text, then the server's status, then the network
// error. Status 0 means that no answer came and falls through to the switch. The single codes must
// stand before the ranges, otherwise 404 would be reported as a general refusal.
QString FileTransferManager::downloadFailureOf(const tFILE_TRANSFER *t, QNetworkReply::NetworkError error)
{
    if (!t->diskError.isEmpty())
        return t->diskError;
    const int status = t->reply ? t->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    if (status == 404 || status == 410 || error == QNetworkReply::ContentNotFoundError)
        return tr("The file server no longer has the file.");
    if (status == 401 || status == 403)
        return tr("The file server did not accept the permission to fetch files.");
    if (status >= 500)
        return tr("The file server failed to send the file (error %1).").arg(status);
    if (status >= 400)
        return tr("The file server refused to send the file (error %1).").arg(status);
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentOperationNotPermittedError:
        return tr("The connection to the file server was lost before the whole file came.");
    // abort() ends a reply with this error too. An abort caused by the disk never gets here,
    // because its text was returned at the top.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return tr("The file server did not answer in time.");
    case QNetworkReply::SslHandshakeFailedError:
        return tr("The file server's certificate was not accepted.");
    case QNetworkReply::ProtocolFailure:
        return tr("The file server's answer was not understood.");
    default:
        return tr("The file server could not be reached.");
    }
}

// The common end of a download that has a record: it writes reason, state and signal, then frees
// the record. A missing record is allowed, and the row is then still updated. Retries do not pass
// through here, they keep the row's state open.
void FileTransferManager::finishDownload(qint64 id, int state, const QString &reason)
{
    tFILE_TRANSFER *t = findTransfer(id);
    if (!openDatabase("FileTransferManager::httpFinished")) {
        if (t)
            endTransfer(t);
        return;
    }
    // The sender's own copy of a file that reached the server: its failure is no failed upload,
    // and the file may be fetched again.
    if (state == ATT_FAILED && isOwnUploadedRow(id))
        state = ATT_DOWNLOAD_FAILED;
    // a failure says why; a download that ends well has nothing to say
    if (state == ATT_FAILED || state == ATT_DOWNLOAD_FAILED)
        recordFailure(id, reason);
    else
        recordFailure(id, QString());
    writeState(id, state);
    // the server holds the file now: a pasted picture's copy has served, whatever came of the download
    removePastedCopy(id);
    // Sent for failures as well as for success, so it says only that the row has changed.
    emit fileDownloadSuccess(id);
    if (t)
        endTransfer(t);
}

// Needs m_db to be open. False means not written yet: a second try follows after 500 ms and sends
// the signal itself when it succeeds. Callers that depend on the result therefore emit only on
// true.
bool FileTransferManager::writeState(qint64 id, int state)
{
    FileTransferStore store(m_db);
    if (store.writeState(id, state))
        return true;
    qDebug() << "FileTransferManager::writeState" << "SQL DATABASE can't insert '" << store.lastError() << "'";
    // another connection holds the write lock: once more a little later, without blocking
    QTimer::singleShot(500, this, [this, id, state] {
        if (!openDatabase("FileTransferManager::writeState"))
            return;
        FileTransferStore again(m_db);
        if (again.writeState(id, state)) {
            qDebug() << "FileTransferManager::writeState" << " PROBA DRUGA ZAKONCZONA SUKCESEM!!";
            emit fileDownloadSuccess(id);
        } else {
            qDebug() << "FileTransferManager::writeState" << " PROBA DRUGA! SQL DATABASE can't insert '"
                     << again.lastError() << "'";
        }
    });
    return false;
}

// Replaces the record of the last attempt by a new one and carries its count over. Without a
// record, as when the user asks after a final failure, the count starts again at 0.
void FileTransferManager::retryDownload(qint64 id)
{
    int attempts = 0;
    if (tFILE_TRANSFER *t = findTransfer(id)) {
        attempts = t->attempts;
        removePartialFile(t);
        endTransfer(t);
    }
    emit fileDownloadSuccess(id);
    addFileToGet(int(id), attempts);
}

void FileTransferManager::onRetryDownloadFileSlot(const QString &path)
{
    onRetryDownloadFile(path, QString());
}

void FileTransferManager::onRetryDownloadFile(const QString &path)
{
    onRetryDownloadFile(path, QString());
}

void FileTransferManager::onRetryDownloadFile(const QString &path, const QString &fileId)
{
    qDebug() << "FileTransferManager::onRetryDownloadFile" << " BEDE PONOWNIE POBIERAL plik:" << path;
    if (!openDatabase("FileTransferManager::onRetryDownloadFile"))
        return;
    // The last part of the folder: "/a/b/17F3/photo.png" gives "17F3".
    const QString uniqueFolder = folderOf(path).section(QLatin1Char('/'), -1);
    qDebug() << "FileTransferManager::onRetryDownloadFile" << "uniqdir=" << uniqueFolder;
    // the row's own path; an older row is found by the one folder that is its alone
    FileTransferStore store(m_db);
    qint64 id = 0;
    const FileTransferStore::Result found = store.retryRow(fileId, path, uniqueFolder, &id);
    if (found == FileTransferStore::Failed) {
        qDebug() << "FileTransferManager::onRetryDownloadFile" << "SQL DATABASE can't execute: '" << store.lastError()
                 << "'";
        return;
    }
    qDebug() << "FileTransferManager::onRetryDownloadFile" << store.lastQuery();
    if (found == FileTransferStore::NotFound) {
        qDebug() << "FileTransferManager::onRetryDownloadFile" << "SQL DATABASE no  row '" << path << "'";
        return;
    }
    retryDownload(id);
}

// ---------------------------------------------------------------------------------------------
// Uploads

void FileTransferManager::uploadAttachedFileStart(QSharedPointer<Message> msg)
{
    uploadFileStart(msg);
}

// Announces a file and does not send it yet; the bytes go in uploadFileToServer. It fills the
// message for the peers and stores a row. When the message's file flag is set, neither a copy nor
// a row is made.
void FileTransferManager::uploadFileStart(const QSharedPointer<Message> &msg)
{
    if (!msg)
        return;
    // At this stage the name field holds the whole local path. It is taken out here, because
    // further down the field is overwritten with the bare name.
    QString path = msg->getFileName();
    // the system reads a path only up to a NUL: such a path names no file of its own
    if (path.contains(QChar::Null) || !QFileInfo(path).isFile()) {
        qDebug() << "FileTransferManager::uploadFileStart" << "ERROR: Plik nie istnieje - cos sie spindolilo..."
                 << path;
        return;
    }
    if (!msg->getFileFlag() && isPastedPictureInTemporaryFolder(path)) {
        // a pasted picture: the temporary folder may be emptied before a re-upload needs it
        // in a folder of its own, so the copy keeps its name
        const QString pasted = pastedFilesFolder();
        const QString folder =
            pasted.isEmpty() ? QString() : pasted + QLatin1Char('/') + generateFileId();
        const QString copy = folder + QLatin1Char('/') + bareName(path);
        // A fresh folder per picture also means that the copy meets no file of that name. When it
        // fails, the upload goes on from the original path.
        if (!folder.isEmpty() && QDir().mkpath(folder) && QFile::copy(path, copy)) {
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            path = copy;
        } else {
            qDebug() << "FileTransferManager::uploadFileStart" << "cannot keep a copy of" << path << "in" << folder;
        }
    }
    // the name the peers and the file server get: the one the user was shown
    msg->setFileName(UploadFileName::of(path));
    // Has to follow setFileName, since the type is judged by the name the peers will see.
    msg->setFileType(fileTypeFromName(msg->getFileName()));
    // Name and hash on the server are not known before the upload ends; the End message brings
    // them. Until then a row without them makes readDownloadRow look a second time.
    msg->setFileNameLong(QString());
    msg->setFileHash(QString());
    msg->setFileState(tATTACHMENT_FILE::Begin);
    if (msg->getFileSize().isEmpty())
        msg->setFileSize(QString::number(QFileInfo(path).size()));
    // This id ties together the announcement, the database row and the later End or Fail message,
    // so one that is already set must be kept.
    if (msg->getFileId().isEmpty())
        msg->setFileId(generateFileId());
    if (!msg->getFileFlag()) {
        if (openDatabase("FileTransferManager::uploadFileStart")) {
            FileTransferStore store(m_db);
            if (store.insertUpload(msg->getFileType(), msg->getFileId(), path))
                qDebug() << "FileTransferManager::uploadFileStart" << store.lastQuery() << msg->getFileId();
            else
                qDebug() << "ERROR!!" << "FileTransferManager::uploadFileStart" << "SQL DATABASE can't insert '"
                         << store.lastError() << "'";
        }
    }
    // Sent even when the row could not be stored; that failure is only logged.
    emit buttonSendMessageClicked(msg);
}

// Sends the bytes of a file announced before. It reads the message's path field, not the name
// field, which holds the bare name by now. A file that vanished in between is only logged.
void FileTransferManager::uploadFileToServer(QSharedPointer<Message> msg)
{
    if (!msg)
        return;
    const QString path = msg->getFilePath();
    if (path.contains(QChar::Null) || !QFileInfo(path).isFile()) {
        qDebug() << "FileTransferManager::uploadFileToServer" << "ERROR: Plik nie istnieje - cos sie spindolilo..."
                 << path;
        return;
    }
    if (!serverKnown()) {
        qDebug() << "FileTransferManager::uploadFileToServer" << "the file server is not known yet; the upload waits";
        // The shared pointer keeps the message alive until setFileSvToken works through the list.
        m_waitingUploads.append(msg);
        return;
    }
    auto *t = new tFILE_TRANSFER;
    t->direction = tFILE_TRANSFER::Upload;
    // Not a row id, unlike in reUploadRow. Time plus counter can meet an id still in use: 1000 +
    // 255 and 1250 + 5 are both 1255, and the loop then takes the next free number.
    t->id = QDateTime::currentMSecsSinceEpoch() + takeCounter();
    while (findTransfer(t->id))
        ++t->id;
    t->number = msg->getNumber();
    t->time = msg->getTime();
    t->fileId = msg->getFileId();
    t->path = path;
    t->folder = folderOf(path);
    // Counts the attempt that starts now, while a download's count begins at 0 and holds the
    // failures so far.
    t->attempts = 1;
    t->conferenceId = msg->getConferenceId();
    t->conferenceType = msg->getConferenceType();
    t->conferenceParts = msg->getConferenceParts();
    t->conferenceName = msg->getConferenceName();
    rowOfFileId(t->fileId, &t->rowId, &t->rowDirectory);
    t->file = new QFile(path);
    // Opened to learn early whether the file can be read and how large it is. The record is not
    // listed yet, so on failure it is simply deleted.
    if (!t->file->open(QIODevice::ReadOnly)) {
        qDebug() << "FileTransferManager::uploadFileToServer" << tr("Error")
                 << tr("Unable to open file %1: %2.").arg(QDir::toNativeSeparators(path), t->file->errorString());
        delete t->file;
        delete t;
        return;
    }
    m_transfers.append(t);
    // The factor is widened before the multiplication, because 2048 MB in bytes no longer fits an
    // int. A limit of 100 MB is 104857600 bytes, and a file of exactly that size still goes.
    if (t->file->size() > qint64(m_maxFileMB) * 1048576) {
        qDebug() << "FileTransferManager::uploadFileToServer" << "Nie moge wyslac pliku wiekszego niz" << m_maxFileMB
                 << "a ten ma " << t->file->size();
        giveUpUpload(t, tooLargeForThePbx());
        return;
    }
    qDebug() << "FileTransferManager::uploadFileToServer" << "WYSYLAM plik:" << path
             << " rozmiar pliku:" << t->file->size();
    postFile(t, UploadFileName::of(path));
}

void FileTransferManager::rowOfFileId(const QString &fileId, qint64 *rowId, QString *directory)
{
    if (!openDatabase("FileTransferManager::rowOfFileId"))
        return;
    FileTransferStore(m_db).rowOfFileId(fileId, rowId, directory);
}

// The final failure of an upload that has a record. The caller must not touch t afterwards.
void FileTransferManager::giveUpUpload(tFILE_TRANSFER *t, const QString &reason)
{
    qDebug() << "FileTransferManager::giveUpUpload" << t->path << reason;
    // Set first, because sendEndMessages reads it to choose between Fail and End.
    t->failed = true;
    // the peers learn that no file will come, and the bubble says why
    sendEndMessages(t, QString(), QString());
    // Without a row there is no state to write; the peers have been told all the same.
    if (t->rowId > 0 && openDatabase("FileTransferManager::giveUpUpload")) {
        // no later attempt needs a pasted picture's copy
        removePastedCopy(t->rowId);
        recordFailure(t->rowId, reason);
        if (writeState(t->rowId, ATT_FAILED))
            emit fileDownloadSuccess(t->rowId);
    }
    endTransfer(t);
}

QString FileTransferManager::tooLargeForThePbx() const
{
    return tr("The file is larger than the %1 MB that the PBX allows for files.").arg(m_maxFileMB);
}

// An empty reason wipes the one an earlier attempt left, which finishDownload uses on success. The
// database must be open already.
void FileTransferManager::recordFailure(qint64 rowId, const QString &reason)
{
    FileTransferStore store(m_db);
    if (!store.writeFailure(rowId, reason))
        qDebug() << "FileTransferManager::recordFailure" << "SQL DATABASE can't insert '" << store.lastError() << "'";
}

// Builds the request for an open file and starts it. The record must be in m_transfers by then, as
// the post's signals look it up by id. The token is taken at this moment, so a repeated upload
// uses the latest one.
void FileTransferManager::postFile(tFILE_TRANSFER *t, const QString &nameForServer)
{
    const QUrl url = WebUrlBuilder::fileServer(m_address, QLatin1String(kUploadPath),
                                               {{QStringLiteral("file_name"), nameForServer},
                                                {QStringLiteral("token"), m_token},
                                                {QStringLiteral("whoAmI"), UserInfo::catalogNumber()}});
    qDebug() << "FileTransferManager::postFile" << WebUrlBuilder::forLog(url);
    // a quote would end the header's value early (the name sent holds no line break)
    QString partName = UploadFileName::of(t->path);
    partName.replace(QLatin1Char('"'), QLatin1String("%22"));
    // the body reads the file by its path in the background; the file opened to check it is done with
    t->total = t->file->size();
    delete t->file;
    t->file = nullptr;
    t->body = new UploadBody(t->path, t->total, partName);
    t->body->open(QIODevice::ReadOnly);

    if (!url.isValid()) {
        qDebug() << "FileTransferManager::postFile" << "====>>> Zly adres pliku:" << WebUrlBuilder::forLog(url)
                 << "Blad:" << url.errorString();
    }
    // a post of its own, not the network manager's: it hears a refusal the server sends before or
    // while the body goes (see FilePost)
    t->post = new FilePost(url, t->body, t->body->size(), t->body->contentType(), m_transferTimeoutMs, this);
    // The body belongs to the post from here on, so endTransfer deletes just the post when there
    // is one.
    t->body->setParent(t->post);
    const qint64 id = t->id;
    connect(t->post, &FilePost::finished, this, [this, id] { httpUploadFinished(id); });
    connect(t->post, &FilePost::uploadProgress, this, [this, id](qint64 sent, qint64 total) {
        if (tFILE_TRANSFER *running = findTransfer(id))
            noteProgress(running, sent, total);
    });
    // Started after the connections are made, so that an early failure is heard.
    t->post->start();
}

// Sorts the answer into stored, refused for good, or failed and worth another attempt, and words
// the reason. It changes no record, so the decision about retries stays with httpUploadFinished.
FileTransferManager::UploadEnd FileTransferManager::uploadEndOf(const FilePost *reply)
{
    UploadEnd end;
    const int status = reply->status();
    const QByteArray answer = reply->answer();
    qDebug() << "FileTransferManager::httpUploadFinished" << "status:" << status << "replay len:" << answer.size()
             << "error:" << reply->error() << "whole body sent:" << reply->bodySent();
    // A good status is not enough: error() is NoError only when the answer came whole. If a whole
    // answer lacks name or hash, the file does not count as stored.
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        if (readUploadAnswer(answer, &end.serverName, &end.hash))
            end.kind = UploadEnd::Stored;
        else
            end.reason = tr("The file server's answer did not say where it keeps the file.");
        qDebug() << "FileTransferManager::httpUploadFinished" << " file_name=" << end.serverName << " hash"
                 << end.hash;
        return end;
    }
    // a refusal stays a refusal however often the same file is offered; a server busy for the
    // moment is not refusing
    const bool busy = status == 408 || status == 429;
    // Covers 300 to 499 without 408 and 429: 404 is a refusal, 503 falls through to the failures
    // that are tried again.
    if (status >= 300 && status < 500 && !busy) {
        end.kind = UploadEnd::Refused;
        if (status == 413) {
            const int limit = limitOfRefusal(answer);
            end.reason = limit > 0
                             ? tr("The file server refused the file as too large: it takes files of up to %1 MB.").arg(limit)
                             : tr("The file server refused the file as too large.");
        } else if (status == 401 || status == 403) {
            end.reason = tr("The file server did not accept the permission to send files.");
        } else if (status == 415) {
            end.reason = tr("The file server does not take files of this kind.");
        } else {
            // This text comes from the server and is shown to the user, so line breaks are folded
            // into blanks and it is cut to 80 characters.
            const QString phrase = QString::fromUtf8(reply->reasonPhrase()).simplified().left(80);
            end.reason = phrase.isEmpty() ? tr("The file server refused the file.")
                                          : tr("The file server refused the file (%1).").arg(phrase);
        }
        return end;
    }
    if (busy)
        end.reason = tr("The file server was too busy to take the file.");
    else if (status >= 500)
        end.reason = tr("The file server failed to store the file.");
    else if (reply->error() == QNetworkReply::RemoteHostClosedError)
        end.reason = tr("The file server closed the connection before the file was stored.");
    else if (reply->error() == QNetworkReply::TimeoutError || reply->error() == QNetworkReply::OperationCanceledError)
        end.reason = tr("The file server did not answer in time.");
    else if (reply->error() == QNetworkReply::SslHandshakeFailedError)
        end.reason = tr("The file server's certificate was not accepted.");
    else if (reply->error() == QNetworkReply::ProtocolFailure)
        end.reason = tr("The file server's answer was not understood.");
    else
        end.reason = tr("The file server could not be reached.");
    return end;
}

// Acts on the outcome: End messages when stored, another attempt after a delay when failed, and
// giveUpUpload when refused or out of attempts.
void FileTransferManager::httpUploadFinished(qint64 id)
{
    tFILE_TRANSFER *t = findTransfer(id);
    if (!t || t->direction != tFILE_TRANSFER::Upload || !t->post) {
        qDebug() << "===>>> ERROR !!" << "FileTransferManager::httpUploadFinished" << id;
        return;
    }
    FilePost *reply = t->post;
    qDebug() << "FileTransferManager::httpUploadFinished" << "===>>>Koniec wysylania pliku" << reply->error()
             << " id:" << id;
    const UploadEnd end = uploadEndOf(reply);
    if (end.kind == UploadEnd::Stored) {
        // The messages come before endTransfer, since they are built from the record.
        sendEndMessages(t, end.serverName, end.hash);
        endTransfer(t);
        return;
    }
    // Reported after every failed attempt, also when another one follows.
    emit printError(tr("File transfer manager"), tr("Can't upload file:") + QStringLiteral("\n") + t->path);
    // The count began at 1, so a limit of 3 means three posts in all; the message at the end then
    // says that it tried three times.
    if (end.kind == UploadEnd::Failed && t->attempts < MaxAttempts) {
        t->attempts += 1;
        const int delay = nextDelay(t->attempts);
        qDebug() << "FileTransferManager::httpUploadFinished" << "RATOWANIE SYTUACJI! ponowne wysylanie pliku"
                 << t->path << " proba nr:" << t->attempts << " za:" << delay << "ms" << end.reason;
        // The record waits out the delay with its finished post still attached. Cutting the
        // signals keeps that post from being handled twice.
        reply->disconnect(this);
        QTimer::singleShot(delay, this, [this, id] {
            // Looked up again after the delay: the transfer may have ended in the meantime, and
            // then nothing is sent.
            if (tFILE_TRANSFER *waiting = findTransfer(id))
                reUploadFileToServer(waiting);
        });
        return;
    }
    giveUpUpload(t, end.kind == UploadEnd::Refused
                        ? end.reason
                        : end.reason + QLatin1Char(' ') + tr("Tried %n times.", nullptr, t->attempts));
}

QSharedPointer<Message> FileTransferManager::newFileMessage(const QString &number, const QString &fileId,
                                                            int fileState) const
{
    auto msg = QSharedPointer<Message>::create();
    msg->calculateSMSId();
    msg->setUnread(true);
    msg->setKind(QStringLiteral("ChatOut"));
    msg->setType(QStringLiteral("Internal"));
    msg->setNumber(number);
    msg->setFileId(fileId);
    msg->setFileState(fileState);
    return msg;
}

// The members of a group conversation's parts text: entries split at ";", a leading "l" or "L"
// (a landline mark) removed, empty ones dropped.
static QStringList membersOf(const QString &parts)
{
    // "l600; 601;;" gives "600" and "601". Only one leading mark is taken off, and an entry that
    // is empty after that is dropped as well.
    QStringList members;
    for (QString entry : parts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry.startsWith(QLatin1Char('l')) || entry.startsWith(QLatin1Char('L')))
            entry.remove(0, 1);
        if (!entry.isEmpty())
            members << entry;
    }
    return members;
}

// Tells each receiver how the upload ended, in a conversation of two or in a group. A missing
// server name counts as failure even when the failed flag is not set.
void FileTransferManager::sendEndMessages(const tFILE_TRANSFER *t, const QString &serverName, const QString &hash)
{
    const bool failed = t->failed || serverName.isEmpty();
    const int fileState = failed ? tATTACHMENT_FILE::Fail : tATTACHMENT_FILE::End;
    QStringList numbers;
    QString conferenceMsgId;
    if (!t->conferenceId.isEmpty()) {
        const QString own = UserInfo::catalogNumber();
        for (const QString &member : membersOf(t->conferenceParts)) {
            // The user's own number is left out: the news is meant for the other members.
            if (member != own)
                numbers << member;
        }
        // Drawn once before the loop, so that the copies to all members share one conference
        // message id, while each has a message id of its own.
        conferenceMsgId = SMSId::next();
    } else {
        numbers << t->number;
    }
    for (const QString &number : qAsConst(numbers)) {
        QSharedPointer<Message> msg = newFileMessage(number, t->fileId, fileState);
        msg->setTime(t->time);
        msg->setTime2(t->time);
        msg->setFileType(fileTypeFromName(t->path));
        msg->setFileName(UploadFileName::of(t->path));
        // A Fail message names no file on the server, so receivers have nothing to fetch.
        msg->setFileNameLong(failed ? QString() : serverName);
        msg->setFileHash(failed ? QString() : hash);
        if (!t->conferenceId.isEmpty()) {
            msg->setConferenceId(t->conferenceId);
            msg->setConferenceParts(t->conferenceParts);
            msg->setConferenceName(t->conferenceName);
            msg->setConferenceType(t->conferenceType);
            msg->setConferenceMsgId(conferenceMsgId);
        }
        if (failed)
            qDebug() << "FileTransferManager::sendEndMessages" << "Upload file fail :" << msg->getFileName()
                     << " to:" << number;
        emit buttonSendMessageClicked(msg);
    }
}

// The Fail message for an upload known only from its row, with no transfer record needed. It
// reuses the row's conference message id and, unlike sendEndMessages, also writes to the user's
// own number when that is among the members.
void FileTransferManager::sendFileFailMessage(const QString &fileId, const QString &number,
                                              const QString &conferenceId, const QString &conferenceMsgId,
                                              int conferenceType, const QString &conferenceName,
                                              const QString &conferenceParts)
{
    const QStringList numbers = conferenceId.isEmpty() ? QStringList{number} : membersOf(conferenceParts);
    for (const QString &to : numbers) {
        QSharedPointer<Message> msg = newFileMessage(to, fileId, tATTACHMENT_FILE::Fail);
        if (!conferenceId.isEmpty()) {
            msg->setConferenceId(conferenceId);
            msg->setConferenceMsgId(conferenceMsgId);
            msg->setConferenceType(conferenceType);
            msg->setConferenceName(conferenceName);
            msg->setConferenceParts(conferenceParts);
        }
        emit buttonSendMessageClicked(msg);
    }
}

// Repeats an upload by way of its database row. A first upload's id is not a row id, so the row is
// found by the file id, and the new record then carries the row's id.
void FileTransferManager::reUploadFileToServer(tFILE_TRANSFER *fd)
{
    if (!fd || indexOfTransfer(fd->id) < 0)
        return;
    // Copied out before endTransfer deletes the record; the count must survive, or the attempts
    // would never run out.
    const QString fileId = fd->fileId;
    const int attempts = fd->attempts;
    endTransfer(fd);
    if (!openDatabase("FileTransferManager::reUploadFileToServer"))
        return;
    FileTransferStore store(m_db);
    qint64 rowId = 0;
    const FileTransferStore::Result found = store.rowOfFileId(fileId, &rowId);
    if (found == FileTransferStore::Failed) {
        qDebug() << "FileTransferManager::reUploadFileToServer" << "SQL DATABASE can't exec query '"
                 << store.lastError() << "'";
        return;
    }
    if (found == FileTransferStore::NotFound) {
        qDebug() << "FileTransferManager::reUploadFileToServer" << "SQL DATABASE no query!" << fileId;
        return;
    }
    reUploadRow(rowId, attempts);
}

// Starts an upload again from what the row holds, after a failed attempt or from the retry timer.
// The count of a transfer still listed under this row takes precedence over the argument, and the
// timer's 0 becomes 1, the number of the attempt now starting.
void FileTransferManager::reUploadRow(qint64 rowId, int attempts)
{
    if (tFILE_TRANSFER *running = findTransfer(rowId)) {
        qDebug() << "FileTransferManager::reUploadRow" << "czyszcze stare polaczenie od id=" << rowId;
        attempts = running->attempts;
        endTransfer(running);
    }
    if (attempts < 1)
        attempts = 1;
    // Unlike in uploadFileToServer nothing is put on a waiting list here; the row keeps its state.
    if (!serverKnown()) {
        qDebug() << "FileTransferManager::reUploadRow" << "the file server is not known yet" << rowId;
        return;
    }
    if (!openDatabase("FileTransferManager::reUploadRow"))
        return;
    FileTransferStore store(m_db);
    FileTransferStore::UploadRow row;
    if (!store.uploadRow(rowId, &row)) {
        qDebug() << "FileTransferManager::reUploadRow" << "SQL DATABASE can't exec query '" << store.lastError() << "'";
        return;
    }
    const QString localPath = row.localPath;
    const QString fileId = row.fileId;
    const QString name = row.name;
    const QString directory = row.directory;
    const QString number = row.number;
    const QString startTime = row.startTime;
    const QString conferenceId = row.conferenceId;
    const QString conferenceMsgId = row.conferenceMsgId;
    const int conferenceType = row.conferenceType;
    const QString conferenceName = row.conferenceName;
    const QString conferenceParts = row.conferenceParts;

    if (number.isEmpty() && conferenceId.isEmpty()) {
        // the PBX never took the announcement: nobody waits for the file
        qDebug() << "FileTransferManager::reUploadRow" << "no conversation knows the file" << fileId << "id=" << rowId;
        // Written straight to the row, since there is no number and no conference to send a Fail
        // message to.
        recordFailure(rowId, tr("The PBX did not take the file's announcement."));
        if (writeState(rowId, ATT_FAILED))
            emit fileDownloadSuccess(rowId);
        return;
    }
    // the peers learn that no file will come; the PBX's copy of the news marks the row failed
    const auto fail = [&](const QString &reason) {
        // Reason first, message second: the text is already in the row when the news about the
        // failure comes back.
        recordFailure(rowId, reason);
        sendFileFailMessage(fileId, number, conferenceId, conferenceMsgId, conferenceType, conferenceName,
                            conferenceParts);
    };
    if (localPath.isEmpty()) {
        qDebug() << "FileTransferManager::reUploadRow" << "Can't upload - localPath is empty! id=" << rowId;
        fail(tr("The program no longer knows which file to send."));
        return;
    }
    auto *file = new QFile(localPath);
    if (!file->open(QIODevice::ReadOnly)) {
        qDebug() << "FileTransferManager::reUploadRow" << "Can't upload - no local file! fullFilePath=" << localPath
                 << " id=" << rowId;
        delete file;
        fail(tr("The file is no longer at %1.").arg(QDir::toNativeSeparators(localPath)));
        return;
    }
    auto *t = new tFILE_TRANSFER;
    t->direction = tFILE_TRANSFER::Upload;
    // The row id serves as the transfer's id here, so a later look by the timer finds this upload
    // while it runs.
    t->id = rowId;
    t->rowId = rowId;
    t->rowDirectory = directory;
    t->number = number;
    t->time = startTime;
    t->fileId = fileId;
    t->path = localPath;
    t->folder = folderOf(localPath);
    t->file = file;
    t->attempts = attempts;
    t->conferenceId = conferenceId;
    t->conferenceType = conferenceType;
    t->conferenceParts = conferenceParts;
    t->conferenceName = conferenceName;
    m_transfers.append(t);
    // Checked again, since the limit may have changed with a later setFileSvToken and the file may
    // have grown since the first attempt.
    if (file->size() > qint64(m_maxFileMB) * 1048576) {
        qDebug() << "FileTransferManager::reUploadRow" << "Nie moge wyslac pliku wiekszego niz" << m_maxFileMB
                 << "a ten ma " << file->size();
        fail(tooLargeForThePbx());
        // Looks up the local path in the row, and keeps its hands off a file that lies outside the
        // folder for pasted pictures.
        removePastedCopy(rowId);
        if (writeState(rowId, ATT_FAILED))
            emit fileDownloadSuccess(rowId);
        endTransfer(t);
        return;
    }
    // The server gets the name stored in the row, so a repeated upload keeps the announced name;
    // the local file's name serves only when none is stored.
    postFile(t, UploadFileName::of(name.isEmpty() ? localPath : name));
}

bool FileTransferManager::isOwnUploadedRow(qint64 rowId)
{
    return FileTransferStore(m_db).isOwnUploaded(rowId);
}

// Deletes the program's own copy of a pasted picture. The folder test is what protects a file the
// user chose: its path lies elsewhere, so it is left alone.
void FileTransferManager::removePastedCopy(qint64 rowId)
{
    const QString localPath = FileTransferStore(m_db).localPath(rowId);
    if (localPath.isEmpty() || !isUnderFolder(localPath, pastedFilesFolder()))
        return;
    if (QFile::remove(localPath))
        qDebug() << "FileTransferManager::removePastedCopy" << "the pasted picture is on the server now:" << localPath;
    // rmdir removes only an empty folder, so one that still holds something stays.
    QDir().rmdir(folderOf(localPath));
}

// Clears away copies that no row refers to any more. Each picture's folder is walked, hidden files
// included, and each file is checked against the database before it goes.
void FileTransferManager::removeUnusedPastedFiles()
{
    const QString folder = pastedFilesFolder();
    if (folder.isEmpty() || !openDatabase("FileTransferManager::removeUnusedPastedFiles"))
        return;
    // one folder per pasted picture
    const QDir dir(folder);
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir copyFolder(dir.filePath(sub));
        bool named = false;
        for (const QString &name : copyFolder.entryList(QDir::Files | QDir::Hidden)) {
            const FileTransferStore::Result inUse = FileTransferStore(m_db).isLocalPathInUse(copyFolder.filePath(name));
            if (inUse == FileTransferStore::Failed)
                return; // without an answer nothing is removed
            if (inUse == FileTransferStore::Found)
                named = true;
            else if (QFile::remove(copyFolder.filePath(name)))
                qDebug() << "FileTransferManager::removeUnusedPastedFiles" << copyFolder.filePath(name);
        }
        // Kept when a row still uses a file in it; otherwise the folder goes too, provided it is
        // empty by now.
        if (!named)
            dir.rmdir(sub);
    }
}

// ---------------------------------------------------------------------------------------------
// Progress, retries, repair

void FileTransferManager::noteProgress(tFILE_TRANSFER *t, qint64 done, qint64 total)
{
    // Stored before any early return, because the retry timer compares this value between two
    // ticks to tell a moving transfer from a stalled one.
    t->done = done;
    // An unknown total, given as 0 or less, leaves the earlier one in place.
    if (total > 0)
        t->total = total;
    if (t->total <= 0 || t->rowId <= 0)
        return;
    // 50 of 200 bytes give 25. More bytes than the total would pass 100 and are held there; the
    // product is computed in 64 bits, so large files do not overflow it.
    const int percent = int(qBound<qint64>(0, done * 100 / t->total, 100));
    if (percent == t->lastPercent)
        return;
    // The first report has no running clock and counts as a full interval, so it goes out at once.
    const qint64 since = t->lastProgress.isValid() ? t->lastProgress.elapsed() : kProgressIntervalMs;
    if (since < kProgressIntervalMs) {
        // A step within the interval waits for its end, and then shows how far the transfer has
        // come by then: the last step is never lost, even when the body has gone at once and the
        // answer is long in coming.
        if (!t->progressWaiting) {
            t->progressWaiting = true;
            const qint64 id = t->id;
            // With 100 ms passed since the last signal the timer runs for the remaining 150. The
            // flag keeps it to one timer per transfer, however many steps arrive in between.
            QTimer::singleShot(int(kProgressIntervalMs - since), this, [this, id] {
                tFILE_TRANSFER *waiting = findTransfer(id);
                if (!waiting)
                    return;
                waiting->progressWaiting = false;
                // Uses the numbers current at that time, not those of the step that set the timer.
                noteProgress(waiting, waiting->done, waiting->total);
            });
        }
        return;
    }
    t->lastProgress.start();
    t->lastPercent = percent;
    emit transferProgress(t->rowId, t->rowDirectory, percent);
}

// The one place that frees a listed record together with its connection, file and body. It writes
// no state and leaves the part file, so callers do both beforehand, and t is invalid afterwards.
void FileTransferManager::endTransfer(tFILE_TRANSFER *t)
{
    const int index = m_transfers.indexOf(t);
    if (index >= 0)
        m_transfers.removeAt(index);
    // Takes the progress display away, but only when a percentage was shown before.
    if (t->lastPercent >= 0)
        emit transferProgress(t->rowId, t->rowDirectory, -1);
    // an upload's file opened to check it, never posted
    delete t->file;
    t->file = nullptr;
    if (t->post) {
        // Disconnected before the abort: otherwise an ending caused here would come back as a
        // finished upload. The deletion is deferred because this may run inside the post's own
        // finished signal.
        t->post->disconnect(this);
        t->post->abort();
        // an upload's body goes with its post
        t->post->deleteLater();
    } else if (t->reply) {
        t->reply->disconnect(this);
        if (t->reply->isRunning())
            t->reply->abort();
        t->reply->deleteLater();
        delete t->body;
    } else {
        delete t->body;
    }
    delete t;
}

// Starts rows marked for a retry, at each tick while the link is up. It stops itself when no row
// is left, and watchRetries starts it again.
void FileTransferManager::onFileReloadProccessTimer()
{
    if (!m_connected) {
        // nothing is driven while the link is down; the next login looks again
        m_retryTimer.stop();
        return;
    }
    // a store that cannot be read now is looked at again at the next tick
    if (!openDatabase("FileTransferManager::onFileReloadProccessTimer"))
        return;
    QList<FileTransferStore::RetryRow> rows;
    if (!FileTransferStore(m_db).retryRows(&rows))
        return;
    if (rows.isEmpty()) {
        // a login or a repair that brings rows starts the looks again
        m_retryTimer.stop();
        return;
    }
    for (const FileTransferStore::RetryRow &row : qAsConst(rows))
        qDebug() << "FileTransferManager::onFileReloadProccessTimer" << "FAIL:" << row.fileId << row.name;
    for (const FileTransferStore::RetryRow &row : qAsConst(rows)) {
        if (tFILE_TRANSFER *running = findTransfer(row.id)) {
            // a transfer that still moves is left alone; one that stalled starts again
            const bool underWay =
                (running->reply && running->reply->isRunning()) || (running->post && running->post->isRunning());
            // Running alone is not enough, as the connection may hang. With 5000 bytes at the last
            // tick and still 5000 now the transfer starts again; with 9000 now it is left alone.
            const bool moving = underWay && running->done != running->doneAtLastTick;
            running->doneAtLastTick = running->done;
            if (moving)
                continue;
        }
        if (row.state == ATT_DOWNLOAD_RETRY) {
            qDebug() << "FileTransferManager::onFileReloadProccessTimer" << "FILE FIXER: Download retry:" << row.directory;
            // Skipped while the server is unknown, since each tick would otherwise add the same id
            // to the waiting list again. The row stays marked and is seen at a later tick.
            if (serverKnown())
                retryDownload(row.id);
        } else {
            qDebug() << "FileTransferManager::onFileReloadProccessTimer" << "FILE FIXER: Upload retry:" << row.directory;
            // The 0 is only a default: a transfer still listed for this row keeps its own count.
            reUploadRow(row.id, 0);
        }
    }
}

// Repairs the rows first, then clears unused copies of pasted pictures. The given id plays no
// part.
void FileTransferManager::resetOldConnection(const QString &id)
{
    Q_UNUSED(id)
    fixBrokenTransfersInDB();
    removeUnusedPastedFiles();
}

// Marks interrupted transfers for a retry and moves no data itself. The timer does the work later,
// when the link is up.
void FileTransferManager::fixBrokenTransfersInDB()
{
    qDebug() << "FileTransferManager::fixBrokenTransfersInDB"
             << "FILE FIXER: sprawdzam czy jakis transfer nie zostal przerwany";
    if (!openDatabase("FileTransferManager::fixBrokenTransfersInDB"))
        return;
    FileTransferStore store(m_db);
    QList<FileTransferStore::BrokenRow> broken;
    if (!store.brokenRows(&broken)) {
        qDebug() << "FileTransferManager::fixBrokenTransfersInDB" << store.lastError();
        return;
    }
    for (const FileTransferStore::BrokenRow &row : qAsConst(broken)) {
        // A local path without a hash means that this side was sending and the upload never got
        // its End.
        const bool ownUploadWithoutEnd = !row.localPath.isEmpty() && row.hash.isEmpty();
        qDebug() << "FileTransferManager::fixBrokenTransfersInDB" << "FILE FIXER: Do naprawy:" << row.name
                 << row.fileId;
        // The "or" is evaluated before the choice. An announced upload, or an own file without a
        // hash, is sent again; a row with a local path and a hash has reached the server, so what
        // remains is the download.
        const int next =
            row.state == ATT_UPLOAD_ANNOUNCED || ownUploadWithoutEnd ? ATT_UPLOAD_RETRY : ATT_DOWNLOAD_RETRY;
        // One row that cannot be written does not stop the repair of the others.
        if (!store.writeStateOfFile(row.fileId, next))
            qDebug() << "FileTransferManager::fixBrokenTransfersInDB" << store.lastError();
    }
    // While the link is down watchRetries does nothing, and connectedWithPBX starts the timer
    // later.
    if (!broken.isEmpty())
        watchRetries();
}
