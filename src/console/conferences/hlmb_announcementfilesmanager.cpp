/*
 * Downloads an announcement sound into a file, uploads one, or asks the server to synthesize one
 * from text. Each kind of transfer checks its parameters, builds a URL and goes through
 * sendRequest(); the reply's signals then feed httpReadyRead() or takeAnswerText(), and
 * httpFinished() turns the outcome into the code and text of annTransferFinished(). Reply, target
 * path and answer buffer are single members, so one transfer has to end before the next begins. A
 * download is written beside its target and renamed into place at the end.
 */
#include "hlmb_announcementfilesmanager.h"

#include "appglobals.h"
#include "replystallwatch.h"
#include "tlstrust.h"
#include "weburlbuilder.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>

#include <cerrno>

namespace {

// The partial file lies in the target's own folder, so the final rename does not have to cross
// volumes: "a/b.wav" is first written as "a/b.wav.downloading".
QString downloadingPath(const QString &target)
{
    return target + QStringLiteral(".downloading");
}

// The two error numbers settle it at once. Otherwise the free space is compared with the wanted
// size, taken as at least 1 byte, so that a disk with 0 bytes free counts as full even when wanted
// is 0. A folder whose volume cannot be determined counts as not full.
bool diskIsFull(int error, const QString &folder, qint64 wanted)
{
    if (error == ENOSPC || error == EDQUOT)
        return true;
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.bytesAvailable() < qMax<qint64>(wanted, 1);
}

} // namespace

HLMB_AnnouncementFilesManager::HLMB_AnnouncementFilesManager(QWidget *parent) : QWidget(parent)
{
    // An explicitly hidden child stays hidden when its parent is shown, so this widget never
    // covers part of it.
    setVisible(false);
}

HLMB_AnnouncementFilesManager::~HLMB_AnnouncementFilesManager()
{
    if (m_reply) {
        // Disconnecting comes before abort(), because abort() makes the reply emit finished(),
        // which would run httpFinished() and its signal from inside the destructor.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    if (m_file.isOpen()) {
        m_file.close();
        // A file still open here is an unfinished download. It is deleted only while its name is
        // the partial name of the present target.
        if (m_file.fileName() == downloadingPath(m_targetPath))
            m_file.remove();
    }
}

// The log tells only whether the token and the path or text were given, so their content stays out
// of it. A caller that gets false here returns without emitting either transfer signal.
bool HLMB_AnnouncementFilesManager::parametersGiven(const char *method, const QString &token, const QString &address,
                                                    const QString &sound, const QString &fourth,
                                                    const QString &lang) const
{
    if (!token.isEmpty() && !address.isEmpty() && !sound.isEmpty() && !fourth.isEmpty() && !lang.isEmpty())
        return true;
    qWarning() << method << "parameters missing: token" << (token.isEmpty() ? "empty" : "given") << "address" << address
               << "sound" << sound << "file or text" << (fourth.isEmpty() ? "empty" : "given") << "lang" << lang;
    return false;
}

void HLMB_AnnouncementFilesManager::downloadAnnouncement(const QString &token, const QString &address,
                                                         const QString &sound, const QString &targetPath,
                                                         const QString &lang)
{
    // An empty address is allowed: the check gets "pbx" in its place just to pass, while the empty
    // address itself goes on to the URL builder.
    if (!parametersGiven("HLMB_AnnouncementFilesManager::downloadAnnouncement", token,
                         address.isEmpty() ? QStringLiteral("pbx") : address, sound, targetPath, lang))
        return;
    const QString query = WebUrlBuilder::encodedQuery({{QStringLiteral("token"), token},
                                                       {QStringLiteral("sound"), sound},
                                                       {QStringLiteral("lang"), lang},
                                                       {QStringLiteral("format"), QStringLiteral("wav")}});
    m_targetPath = targetPath;
    sendRequest(WebUrlBuilder::webModuleHttpsOnly(QStringLiteral("/api/ntkr/download_sound.php?") + query, address),
                Download, QString());
}

void HLMB_AnnouncementFilesManager::uploadAnnouncement(const QString &token, const QString &address,
                                                       const QString &sound, const QString &filePath,
                                                       const QString &lang)
{
    if (!parametersGiven("HLMB_AnnouncementFilesManager::uploadAnnouncement", token,
                         address.isEmpty() ? QStringLiteral("pbx") : address, sound, filePath, lang))
        return;
    // Takes what follows the last slash, so "/snd/room.wav" gives "room.wav". Without a slash
    // lastIndexOf() returns -1, and mid(0) keeps the whole path.
    const QString fileName = filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString query = WebUrlBuilder::encodedQuery({{QStringLiteral("token"), token},
                                                       {QStringLiteral("sound"), sound},
                                                       {QStringLiteral("lang"), lang},
                                                       {QStringLiteral("file"), fileName}});
    // For an upload this is the file to read; sendRequest() opens it from here.
    m_targetPath = filePath;
    sendRequest(WebUrlBuilder::webModuleHttpsOnly(QStringLiteral("/api/ntkr/upload_sound.php?") + query, address),
                Upload, fileName);
}

void HLMB_AnnouncementFilesManager::uploadTTS(const QString &token, const QString &address, const QString &sound,
                                              const QString &text, const QString &lang)
{
    if (!parametersGiven("HLMB_AnnouncementFilesManager::uploadTTS", token,
                         address.isEmpty() ? QStringLiteral("pbx") : address, sound, text, lang))
        return;
    const QString query = WebUrlBuilder::encodedQuery({{QStringLiteral("token"), token},
                                                       {QStringLiteral("sound"), sound},
                                                       {QStringLiteral("lang"), lang},
                                                       {QStringLiteral("script"), text}});
    sendRequest(WebUrlBuilder::webModuleHttpsOnly(QStringLiteral("/api/ntkr/synthesize_sound.php?") + query, address),
                TextToSpeech, QString());
}

void HLMB_AnnouncementFilesManager::sendRequest(const QUrl &url, Kind kind, const QString &fileName)
{
    m_bodyText.clear();
    m_textAnswer = false;
    m_overflowed = false;
    // The start is announced before anything can fail, so the early failures below still reach the
    // receiver as a started and finished pair.
    emit annTransferStarted();
    if (url.isEmpty()) {
        // the announcement and the token never travel in the clear
        qWarning() << "HLMB_AnnouncementFilesManager::sendRequest the web module is not encrypted: nothing sent";
        finish(kind, -1, tr("Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator "
                            "to switch it on."));
        return;
    }
    qDebug() << "HLMB_AnnouncementFilesManager::sendRequest URL=" << WebUrlBuilder::forLog(url);
    QNetworkRequest request(url);
    TlsTrust::prepare(request);
    QNetworkAccessManager *nam = AppGlobals::networkAccessManager();
    if (kind == Download) {
        // m_firstChunk makes the first httpReadyRead() examine the headers and open the file.
        // m_diskError has to be empty, as any text in it makes the chunks be dropped and becomes
        // the result.
        m_firstChunk = true;
        m_overflowed = false;
        m_diskError.clear();
        m_received = 0;
        m_reply = nam->get(request);
        connect(m_reply, &QNetworkReply::readyRead, this, &HLMB_AnnouncementFilesManager::httpReadyRead);
    } else if (kind == Upload) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        auto *file = new QFile(m_targetPath);
        if (!file->open(QIODevice::ReadOnly)) {
            qWarning() << "Error" << QStringLiteral("Unable to open file %1: %2.")
                                         .arg(QDir::toNativeSeparators(m_targetPath), file->errorString());
            // Nothing has been sent yet, so no parent or reply will free the file, and the
            // transfer ends through finish() directly instead of httpFinished().
            delete file;
            finish(kind, 1, tr("Upload fail. The sound file cannot be read."));
            return;
        }
        m_multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        QString safeName = fileName;
        // A quotation mark would end the filename value early in the part's header, so a"b.wav is
        // sent as a_b.wav.
        safeName.replace(QLatin1Char('"'), QLatin1Char('_'));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(safeName));
        part.setBodyDevice(file);
        // The network manager reads the body while sending and takes ownership of neither object.
        // The file therefore belongs to the multipart and the multipart to the reply, and deleting
        // the reply frees all three.
        file->setParent(m_multiPart);
        m_multiPart->append(part);
        m_reply = nam->post(request, m_multiPart);
        m_multiPart->setParent(m_reply);
        m_multiPart = nullptr;
    } else {
        m_reply = nam->get(request);
    }
    // Uploads and synthesis are answered in words, which are gathered as they arrive. A download
    // has its own handler, which first decides from the headers what the body is.
    if (kind != Download)
        connect(m_reply, &QNetworkReply::readyRead, this, &HLMB_AnnouncementFilesManager::takeAnswerText);
    TlsTrust::watch(m_reply, "HLMB_AnnouncementFilesManager");
    ReplyStallWatch::watch(m_reply, StallTimeoutMs);
    connect(m_reply, &QNetworkReply::finished, this, [this, kind] { httpFinished(kind); });
}

// Runs for the chunks of a download, and again from httpFinished() for what is left. The first run
// decides from the headers whether the body is a sound or words. After that a sound goes to the
// partial file, words go to takeAnswerText(), and chunks after a disk failure or an overflow are
// read and dropped.
void HLMB_AnnouncementFilesManager::httpReadyRead()
{
    if (!m_reply)
        return;
    if (m_firstChunk) {
        m_firstChunk = false;
        m_bodyText.clear();
        m_expectedLength = QString::fromLatin1(m_reply->rawHeader("Content-Length"));
        bool announced = false;
        const qint64 length = m_expectedLength.toLongLong(&announced);
        // An announced length of 5000 makes 5000 the limit if MaxSoundBytes is not smaller, so
        // byte 5001 already counts as overflow. Without a usable length MaxSoundBytes alone bounds
        // the download.
        m_limit = announced && length >= 0 ? qMin(length, MaxSoundBytes) : MaxSoundBytes;
        const QString type = m_reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A status outside 200 to 299 makes the body words whatever its type says, so an error
        // page is kept in memory and no file is opened for it.
        m_textAnswer = type.contains(QLatin1String("text")) || status < 200 || status >= 300;
        if (!m_textAnswer && announced && length > MaxSoundBytes) {
            // no sound is that large: nothing of it is fetched
            qWarning() << "HLMB_AnnouncementFilesManager::httpReadyRead the server names" << length << "bytes, more than"
                       << MaxSoundBytes;
            // The flag is set before abort(), because httpFinished() can run inside that call and
            // picks its code by it.
            m_overflowed = true;
            m_reply->abort();
            return;
        }
        if (!m_textAnswer) {
            QDir().mkpath(QFileInfo(m_targetPath).absolutePath());
            m_file.setFileName(downloadingPath(m_targetPath));
            // unbuffered: a write the disk does not take fails at once, with its reason
            errno = 0;
            if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
                // errno is copied first, since building and writing the log line may change it.
                const int error = errno;
                qWarning() << "Error" << QStringLiteral("Unable to save file %1: %2.")
                                             .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString());
                refuseDisk(error, 0);
                return;
            }
            // the sound as announced does not fit: nothing of it is fetched
            const QStorageInfo room(QFileInfo(m_targetPath).absolutePath());
            if (announced && room.isValid() && length > room.bytesAvailable()) {
                // No write has failed yet, so ENOSPC is passed to select the disk-full message.
                // The file just opened is still empty, and refuseDisk() removes it.
                refuseDisk(ENOSPC, length);
                return;
            }
        }
    }
    if (!m_diskError.isEmpty()) {
        m_reply->readAll();
        return;
    }
    if (m_textAnswer) {
        takeAnswerText();
        return;
    }
    if (m_overflowed) {
        m_reply->readAll();
        return;
    }
    // The waiting bytes are counted before they are read: with a limit of 5000, 4000 counted and
    // 1500 waiting give 5500, and none of the 1500 is written. The count stays right because an
    // accepted chunk is read completely below.
    m_received += m_reply->bytesAvailable();
    if (m_received > m_limit) {
        // nothing past the bound reaches the disk, and the rest is not fetched
        qWarning() << "HLMB_AnnouncementFilesManager::httpReadyRead the server sent more than the" << m_limit
                   << "bytes announced";
        m_overflowed = true;
        if (m_file.isOpen()) {
            m_file.close();
            m_file.remove();
        }
        m_reply->abort();
        return;
    }
    if (!m_file.isOpen()) {
        m_reply->readAll();
        return;
    }
    const QByteArray bytes = m_reply->readAll();
    errno = 0;
    if (m_file.write(bytes) != bytes.size()) {
        const int error = errno;
        qWarning() << "HLMB_AnnouncementFilesManager::httpReadyRead write failed" << m_file.errorString();
        // The chunk's size goes along so that a disk with less room than this chunk is reported as
        // full even when errno names another cause or none.
        refuseDisk(error, bytes.size());
    }
}

// Collects the server's words for uploads, synthesis and text answers to a download. A chunk that
// would take the buffer past MaxAnswerText is not added but ends the transfer as an overflow; a
// total of exactly the limit still fits.
void HLMB_AnnouncementFilesManager::takeAnswerText()
{
    if (!m_reply || m_overflowed)
        return;
    const QByteArray bytes = m_reply->readAll();
    if (m_bodyText.size() + bytes.size() > MaxAnswerText) {
        qWarning() << "HLMB_AnnouncementFilesManager::takeAnswerText the answer in words goes beyond" << MaxAnswerText
                   << "bytes";
        m_overflowed = true;
        m_reply->abort();
        return;
    }
    m_bodyText += bytes;
}

// Picks the user's message from the error number and the free space, removes the partial file and
// stops the transfer. The message has to be set before abort(), because httpFinished() takes a
// filled m_diskError as the result, ahead of the network error that the abort leaves on the reply.
void HLMB_AnnouncementFilesManager::refuseDisk(int error, qint64 wanted)
{
    const QString folder = QFileInfo(m_targetPath).absolutePath();
    const QString native = QDir::toNativeSeparators(folder);
    if (diskIsFull(error, folder, wanted))
        m_diskError = tr("Download fail. The disk is full: the folder %1 has no room for the file.").arg(native);
    else if (error == EACCES || error == EPERM || error == EROFS)
        m_diskError = tr("Download fail. The folder %1 does not allow the file to be written.").arg(native);
    else
        m_diskError = tr("Download fail. The file cannot be written in the folder %1.").arg(native);
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
    if (m_reply)
        m_reply->abort();
}

int HLMB_AnnouncementFilesManager::checkErrors(Kind kind)
{
    const QNetworkReply::NetworkError error = m_reply->error();
    // Status 500 is let through so that an error number in its body still counts: "error=3" with
    // 500 gives 3. Other network errors end here without a look at the body.
    if (error != QNetworkReply::NoError && error != QNetworkReply::InternalServerError) {
        // the reply's own error text names the URL with its token
        qWarning() << "Error: Ntwork error:" << error
                   << m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                   << WebUrlBuilder::forLog(m_reply->url());
        return NetworkError;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qDebug() << "HTTP finished rv=" << m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()
             << "(" << status << ")";
    // Words are normally in the buffer already. For a sound the buffer is empty and its bytes have
    // gone to the file, so the read usually adds nothing.
    const QByteArray body = m_bodyText.isEmpty() ? m_reply->read(MaxAnswerText) : m_bodyText;
    return answerCode(kind, status, m_textAnswer, body);
}

// Gives 0 for success, otherwise an error code. "error=3" gives 3 under any status, while
// "error=0" gives 2 with status 500 and counts as success for an upload with status 200. The
// prefix is matched without regard to case.
int HLMB_AnnouncementFilesManager::answerCode(Kind kind, int status, bool textAnswer, const QByteArray &body)
{
    const QString text = QString::fromUtf8(body.left(MaxAnswerText)).trimmed();
    if (text.startsWith(QLatin1String("error"), Qt::CaseInsensitive)) {
        QString rest = text;
        rest.remove(QStringLiteral("error="), Qt::CaseInsensitive);
        const int code = rest.trimmed().toInt();
        if (status < 200 || status >= 300 || code != 0)
            return code != 0 ? code : 2;
    }
    if (status >= 200 && status < 300) {
        // a download is a sound file, never the server's words
        if (kind == Download && textAnswer)
            return 2;
        return 0;
    }
    return 2;
}

// Collects what the reply still holds, settles the code, puts a complete download in place or
// removes it, then reports and releases the reply. A disk failure is handled first, with its own
// message, because the abort behind it would otherwise look like a network error.
void HLMB_AnnouncementFilesManager::httpFinished(Kind kind)
{
    if (!m_reply)
        return;
    if (kind == Download && m_firstChunk)
        httpReadyRead(); // an answer without a body
    else if (kind == Download && m_reply->bytesAvailable() > 0)
        httpReadyRead();
    else if (kind != Download)
        takeAnswerText();
    if (!m_reply)
        return; // it went beyond its bound just now, and has ended with that
    if (kind == Download && !m_diskError.isEmpty()) {
        // the room's sound stays as it was
        QFile::remove(downloadingPath(m_targetPath));
        finish(kind, NotWritten, m_diskError);
        m_reply->deleteLater();
        m_reply = nullptr;
        m_bodyText.clear();
        return;
    }
    int code = 0;
    // Overflows get their code here rather than from checkErrors(), which would see just the
    // aborted reply and call it a network error.
    if (m_overflowed && kind == Download && !m_textAnswer)
        code = MoreThanAnnounced;
    else if (m_overflowed)
        code = 2; // words without end are no answer of the web module
    else
        code = checkErrors(kind);
    if (kind == Download) {
        const QString partial = downloadingPath(m_targetPath);
        bool placed = false;
        if (m_file.isOpen()) {
            m_file.close();
            // Without an announced length this is -1 and the comparison is skipped. With 5000
            // announced and 4200 written, a code of 0 becomes NetworkError; an error found earlier
            // keeps its own code.
            const qint64 expected = m_expectedLength.isEmpty() ? -1 : m_expectedLength.toLongLong();
            if (expected >= 0 && expected != m_file.size()) {
                qWarning() << "HLMB_AnnouncementFilesManager::httpDownloadFinished length" << expected << "written"
                           << m_file.size();
                if (code == 0)
                    code = NetworkError;
            }
            if (code == 0) {
                // the new file takes the place of the old one only when it is whole
                QFile::remove(m_targetPath + QStringLiteral(".old"));
                // QFile::rename() does not replace an existing file, so the old sound first moves
                // to ".old", and a leftover of that name is deleted beforehand. If the partial
                // file then cannot be renamed, the old sound moves back and the result is 1.
                const bool hadOld = QFile::exists(m_targetPath);
                if (hadOld)
                    QFile::rename(m_targetPath, m_targetPath + QStringLiteral(".old"));
                placed = QFile::rename(partial, m_targetPath);
                if (placed) {
                    QFile::remove(m_targetPath + QStringLiteral(".old"));
                } else {
                    if (hadOld)
                        QFile::rename(m_targetPath + QStringLiteral(".old"), m_targetPath);
                    code = 1;
                }
            }
        } else if (code == 0) {
            // A success code without an open file has no sound to put in place, so it is reported
            // as an application error.
            code = 1;
        }
        // Whatever went wrong, no partial file stays behind next to the target.
        if (!placed)
            QFile::remove(partial);
    }
    finish(kind, code, resultText(kind, code));
    m_reply->deleteLater();
    m_reply = nullptr;
    m_bodyText.clear();
}

void HLMB_AnnouncementFilesManager::finish(Kind kind, int code, const QString &text)
{
    Q_UNUSED(kind)
    emit annTransferFinished(code, text);
}

// Synthesis shares the texts of an upload, where codes 1 to 3 read the same, while a download
// tells them apart and uses 3 for a missing sound. MoreThanAnnounced has a case only for
// downloads, as only they can end with it. A server number without a case is logged and gets the
// general text. Disk failures do not pass through here, since their message is already made in
// refuseDisk().
QString HLMB_AnnouncementFilesManager::resultText(Kind kind, int code)
{
    if (kind == Download) {
        switch (code) {
        case 0: return tr("Download success.");
        case 1: return tr("Download fail. App error. Try Again later.");
        case 2: return tr("Download fail. Server error. Try Again later.");
        case 3: return tr("Download fail. There is no file for this announcement. Upload first.");
        case NetworkError: return tr("Download fail. Network error. Try Again later.");
        case MoreThanAnnounced: return tr("Download fail. The server sent more than announced.");
        default:
            qWarning() << "HLMB_AnnouncementFilesManager::resultText" << "ERROR: unrecognized error code=" << code;
            return tr("Download fail. Unknown error. Try Again later.");
        }
    }
    switch (code) {
    case 0: return tr("Upload success.");
    case 1:
    case 2:
    case 3: return tr("Upload fail. Server error. Try Again later.");
    case NetworkError: return tr("Upload fail. Network error. Try Again later.");
    default:
        qWarning() << "HLMB_AnnouncementFilesManager::resultText" << "ERROR: unrecognized error code=" << code;
        return tr("Upload fail. Unknown error. Try Again later.");
    }
}
