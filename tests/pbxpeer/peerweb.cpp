/*
 * Answers the web side of the test PBX: file upload and download, call recordings, room
 * announcements, a QR code and a few plain pages. A logged-in session first asks over the peer
 * protocol for a token, which is stored with its login; the HTTPS handlers then look the token up
 * and refuse the request when it is unknown. Recordings take one more step: their list hands out a
 * session id, and fetching the sound needs that id instead of the token. Uploaded files go to a
 * folder on disk, announcements stay in memory, and recordings are computed as tones from the call
 * history when asked for.
 */
#include "peerweb.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerelement.h"
#include "peerlogin.h"
#include "peersync.h"
#include "wavmaker.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QtEndian>

#include <qrencode.h>

#include <algorithm>
#include <cmath>

namespace {

const char *const kUploadPath = "/api/ntkr/upload_file.php";
const char *const kDownloadPath = "/api/ntkr/download_file.php";
const char *const kRecordingsPath = "/gatrix/recordings_xml.php";
// Besides being a route, this path goes into the "filepath" of each listed recording, so the list
// and the handler have to agree on it.
const char *const kRecordingPath = "/gatrix/recording.php";
const char *const kQrPath = "/gatrix/download_qr_config.php";
const char *const kSoundDownloadPath = "/api/ntkr/download_sound.php";
const char *const kSoundUploadPath = "/api/ntkr/upload_sound.php";
const char *const kSynthesizePath = "/api/ntkr/synthesize_sound.php";
const char *const kStartPath = "/gatrix/start.php";
const char *const kLoginResetPath = "/gatrix/login_reset.php";
const char *const kUpdatePath = "/gatrix/update.php";
// the longest script the module synthesises, as the room settings tell the user
constexpr int kMaxScript = 3000;

// Takes what follows the first "?" of the target, so a target without one gives an empty value,
// just as a missing key does. The handlers rely on that and test for empty. Percent escapes are
// decoded, but a "+" stays a plus: a space has to arrive as "%20".
QString queryValue(const HttpsTestServer::Request &request, const char *key)
{
    return QUrlQuery(request.target.section(QLatin1Char('?'), 1))
        .queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// The reason is both the argument of the status answer and plain text for the client, which is why
// the content type is added here.
HttpsTestServer::Answer refused(int status, const QByteArray &why)
{
    HttpsTestServer::Answer a = HttpsTestServer::status(status, why);
    a.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/plain"));
    return a;
}

// a stored file's name keeps the user's name as it came, as many servers do (a line break in it
// ends its line of the answer); only what would name a folder becomes "_"
QString storableName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = QLatin1Char('_');
    }
    return out;
}

// the web module's own failure answer for announcements: "error=" and its number
HttpsTestServer::Answer soundError(int code)
{
    // The code is in the body and the HTTP status is 500 whatever the code: soundError(3) answers
    // "error=3". An unknown token does not come this way, it gets a plain 403.
    return refused(500, "error=" + QByteArray::number(code));
}

// Both texts are escaped here, so callers pass plain text. The title fills two places, the head
// and the heading.
HttpsTestServer::Answer page(const QString &title, const QString &text)
{
    return HttpsTestServer::file(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                                "</head><body><h1>%1</h1><p>%2</p></body></html>")
                                     .arg(title.toHtmlEscaped(), text.toHtmlEscaped())
                                     .toUtf8(),
                                 "text/html; charset=utf-8");
}

QString twoDigits(int n)
{
    // Pads to two places with zeros, so 6 becomes "06"; a number of three digits would keep them
    // all.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// the recordings of a call: two for every other one (a call passed on), their lengths in ms
int recordingCount(int historyId)
{
    // Call 12 has two recordings, lp 0 and 1, and call 13 just lp 0. The list and the download
    // both come through here, so they agree on what exists.
    return historyId % 2 == 0 ? 2 : 1;
}

int recordingMs(int lp)
{
    // The length shown in the list and the length of the tone served both come from this value;
    // changing it in one place keeps them equal.
    return lp == 0 ? 6000 : 4000;
}

} // namespace

// The login and history objects are used for as long as this one answers requests, so they have to
// outlive it. The handlers capture "this", and the peer is its QObject parent.
PeerWeb::PeerWeb(PbxPeer *peer, PeerLogin *login, PeerSync *history)
    : QObject(peer)
    , m_peer(peer)
    , m_login(login)
    , m_history(history)
{
    // a demo runs for hours: nothing of it is kept but the files
    m_server.setRecordRequests(false);
    // room for the multipart framing around the largest file
    m_server.setMaxBodySize(qint64(MaxFileMB) * 1024 * 1024 + 64 * 1024,
                            "file too large\nmax_file_mb=" + QByteArray::number(MaxFileMB) + "\n");
    // The web server has no address of its own in this class: the URLs handed out carry the port
    // of the peer.
    peer->setWebServer(&m_server);
    login->grantEveryone({QStringLiteral("FileSv"), QStringLiteral("Gatrix_Encrypt")});
    // The file token's answer tells the client the port and the size limit as well. The limit is
    // the same constant that upload checks, so a client that obeys it is not refused for size.
    peer->setHandler(QStringLiteral("Log"), QStringLiteral("GetFileSvToken_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) {
                         handOutToken(s, r, m_fileTokens, [this](const QString &cId, const QString &token) {
                             return QStringLiteral("<FileSvToken_ANS><CId>%1</CId><Token>%2</Token>"
                                                   "<Address>127.0.0.1:%3</Address><MaxFileMB>%4</MaxFileMB>"
                                                   "</FileSvToken_ANS>")
                                 .arg(cId, token)
                                 .arg(m_peer->port())
                                 .arg(MaxFileMB);
                         });
                     });
    // Web tokens go to a table of their own: the recordings, the QR code and the start page look
    // in this one, upload and download in the file tokens. This answer names the host without a
    // port.
    peer->setHandler(QStringLiteral("Log"), QStringLiteral("GetWebToken_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) {
                         handOutToken(s, r, m_webTokens, [](const QString &cId, const QString &token) {
                             return QStringLiteral("<WebToken_ANS><CId>%1</CId><Token>%2</Token>"
                                                   "<Address>127.0.0.1</Address></WebToken_ANS>")
                                 .arg(cId, token);
                         });
                     });
    m_server.setHandler(QLatin1String(kUploadPath), [this](const HttpsTestServer::Request &r) { return upload(r); });
    m_server.setHandler(QLatin1String(kDownloadPath), [this](const HttpsTestServer::Request &r) { return download(r); });
    m_server.setHandler(QLatin1String(kRecordingsPath),
                        [this](const HttpsTestServer::Request &r) { return recordings(r); });
    m_server.setHandler(QLatin1String(kRecordingPath),
                        [this](const HttpsTestServer::Request &r) { return recording(r); });
    m_server.setHandler(QLatin1String(kQrPath), [this](const HttpsTestServer::Request &r) { return qrCode(r); });
    m_server.setHandler(QLatin1String(kSoundDownloadPath),
                        [this](const HttpsTestServer::Request &r) { return downloadSound(r); });
    m_server.setHandler(QLatin1String(kSoundUploadPath),
                        [this](const HttpsTestServer::Request &r) { return uploadSound(r); });
    m_server.setHandler(QLatin1String(kSynthesizePath),
                        [this](const HttpsTestServer::Request &r) { return synthesize(r); });
    // "uid" carries the web token, not a user's name. An unknown or missing one finds an empty
    // login, which is the sign to refuse.
    m_server.setHandler(QLatin1String(kStartPath), [this](const HttpsTestServer::Request &r) {
        const QString login = m_webTokens.value(queryValue(r, "uid"));
        if (login.isEmpty())
            return refused(403, "no such token");
        return page(QStringLiteral("Web module"), QStringLiteral("Logged in as %1 on the test PBX.").arg(login));
    });
    m_server.setHandler(QLatin1String(kLoginResetPath), [](const HttpsTestServer::Request &) {
        return page(QStringLiteral("Password reset"),
                    QStringLiteral("The test PBX keeps its passwords in its settings: nothing to reset here."));
    });
    // an empty answer: no newer version of the program
    m_server.setHandler(QLatin1String(kUpdatePath),
                        [](const HttpsTestServer::Request &) { return HttpsTestServer::file(QByteArray(), "text/plain"); });
    // the welcome announcements of the demo's two rooms; the second has none in English yet
    setAnnouncement(QStringLiteral("101"), QStringLiteral("pl"), toneWav(523, 3000));
    // The same sound number under another language is a separate announcement, here "101/en"
    // beside "101/pl".
    setAnnouncement(QStringLiteral("101"), QStringLiteral("en"), toneWav(659, 3000));
    setAnnouncement(QStringLiteral("102"), QStringLiteral("pl"), toneWav(587, 2000));
}

QString PeerWeb::announcementKey(const QString &sound, const QString &lang)
{
    // Gives "101/pl" for sound 101 in Polish. Storing, looking up and listing all use this form,
    // and announcements() returns these keys as they are.
    return sound + QLatin1Char('/') + lang;
}

void PeerWeb::setAnnouncement(const QString &sound, const QString &lang, const QByteArray &content)
{
    // An announcement already there for that sound and language is replaced, so an upload or a
    // synthesis overwrites what was served before.
    m_announcements.insert(announcementKey(sound, lang), content);
}

QByteArray PeerWeb::announcement(const QString &sound, const QString &lang) const
{
    // Empty when there is no such announcement; an upload cannot store an empty one, so the two
    // cases do not mix there.
    return m_announcements.value(announcementKey(sound, lang));
}

QStringList PeerWeb::announcements() const
{
    QStringList keys = m_announcements.keys();
    // Sorted so that the result does not depend on the order in which the announcements were
    // stored.
    keys.sort();
    return keys;
}

QString PeerWeb::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_peer->port());
}

QString PeerWeb::newSecret()
{
    // Four words of 32 bits make 16 bytes, written as 32 hex digits. The result is thus never
    // empty, so a request that leaves its token out cannot match an entry, and it needs no
    // escaping in XML or in a URL.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

// The shared part of both token requests: the caller chooses the table the token goes into and
// builds the answer's XML from the client's CId and the token. A session without a login gets
// "NotLogged" and no token is made.
void PeerWeb::handOutToken(PbxPeerSession *session, const PeerElement &request, QHash<QString, QString> &tokens,
                           const std::function<QString(const QString &, const QString &)> &answer)
{
    const QString cId = request.value(QStringLiteral("CId"));
    const QString login = m_login->loginOf(session);
    if (login.isEmpty()) {
        m_peer->sendAnswer(session, QStringLiteral("Log"), cId, QStringLiteral("NotLogged"));
        return;
    }
    const QString token = newSecret();
    // Stored before the answer goes out, so the token is known by the time the client can use it.
    // Looking a token up does not use it up: one serves many requests.
    tokens.insert(token, login);
    // The CId comes from the client and is put into XML text, so it is escaped here and the
    // builders insert it as it is.
    m_peer->sendDocument(session, QStringLiteral("Log"), answer(cId.toHtmlEscaped(), token));
}

// Finds the content of the first part of a multipart body, whatever that part's name. Returns
// false, with *content untouched, when the boundary, the blank line after the part's headers or
// the closing delimiter is missing. An empty file is a success with empty content, so a caller
// that minds has to check for it.
bool PeerWeb::multipartFile(const QByteArray &contentType, const QByteArray &body, QByteArray *content)
{
    const int at = contentType.indexOf("boundary=");
    if (at < 0)
        return false;
    // Cuts the value out of the header: from boundary="x1"; charset=utf-8 it takes "x1" with its
    // quotes, then x1. Spaces are trimmed before the quotes are looked for, as a quote behind a
    // space would not be recognised.
    QByteArray boundary = contentType.mid(at + 9);
    const int semicolon = boundary.indexOf(';');
    if (semicolon >= 0)
        boundary.truncate(semicolon);
    boundary = boundary.trimmed();
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    if (boundary.isEmpty())
        return false;
    // In the body a boundary is preceded by two dashes, so x1 is searched for as --x1.
    const QByteArray delimiter = "--" + boundary;
    const int first = body.indexOf(delimiter);
    if (first < 0)
        return false;
    const int headEnd = body.indexOf("\r\n\r\n", first);
    if (headEnd < 0)
        return false;
    const int start = headEnd + 4;
    // The line break before the delimiter belongs to the framing and not to the file, so it is
    // part of what is searched for; otherwise each file would come out two bytes longer. The
    // search starts right after the headers, which lets an empty file match at once.
    const int end = body.indexOf("\r\n" + delimiter, start);
    if (end < 0)
        return false;
    *content = body.mid(start, end - start);
    return true;
}

// Checks the token first, then the request, the size and the folder, and takes a serial number
// only after that. The client gets back the server's name and the hash, and has to send both to
// download the file.
HttpsTestServer::Answer PeerWeb::upload(const HttpsTestServer::Request &request)
{
    if (!m_fileTokens.contains(queryValue(request, "token")))
        return refused(403, "no such token");
    const QString name = queryValue(request, "file_name");
    QByteArray content;
    if (request.method != "POST" || name.isEmpty()
        || !multipartFile(request.header("Content-Type"), request.body, &content))
        return refused(400, "no file");
    // The server's own limit leaves 64 KiB more for the multipart framing, so a file slightly over
    // the limit can still reach this point and is refused here by its exact size.
    if (content.size() > qint64(MaxFileMB) * 1024 * 1024)
        return refused(413, "file too large");
    if (!m_folder.isValid())
        return refused(500, "no folder for files");
    // On disk the file is called by this number alone, so the user's name does not reach the file
    // system. A failed write leaves a gap in the numbers, while m_uploads counts just the files
    // stored.
    const int serial = ++m_stored;
    StoredFile stored;
    stored.path = m_folder.filePath(QString::number(serial));
    stored.hash = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
    QFile file(stored.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return refused(500, "cannot store the file");
    // The number in front keeps equal names apart: two uploads of "a.txt" become, say, "4_a.txt"
    // and "5_a.txt". The name is filled in last, so a "%1" within it is not taken for a place
    // marker.
    const QString serverName = QStringLiteral("%1_%2").arg(serial).arg(storableName(name));
    m_files.insert(serverName, stored);
    ++m_uploads;
    return HttpsTestServer::file(QStringLiteral("ok\nfile_name=%1\nhash=%2\n").arg(serverName, stored.hash).toUtf8(),
                                 "text/plain; charset=utf-8");
}

HttpsTestServer::Answer PeerWeb::download(const HttpsTestServer::Request &request)
{
    if (!m_fileTokens.contains(queryValue(request, "token")))
        return refused(403, "no such token");
    const auto found = m_files.constFind(queryValue(request, "file_name"));
    // The hash has to be the one upload returned, in the same lower-case hex. A wrong hash gets
    // the same answer as an unknown name.
    if (found == m_files.constEnd() || found->hash != queryValue(request, "hash"))
        return refused(404, "no such file");
    // Counts the downloads granted, not those the client read to the end.
    ++m_downloads;
    HttpsTestServer::Answer a;
    QFile paced(found->path);
    // With a pace set, the whole file is read into memory and sent in pieces with a delay;
    // otherwise the server is given the path. A file that cannot be opened for pacing takes the
    // second way too.
    if (m_paceMs > 0 && paced.open(QIODevice::ReadOnly)) {
        a.body = paced.readAll();
        a.chunkSize = m_pacePiece;
        a.pieceDelayMs = m_paceMs;
    } else {
        a.bodyFile = found->path;
    }
    a.headers << qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream"));
    return a;
}

// Builds the XML list of recordings. All texts are escaped here, so the fields of a Recording hold
// plain text; the "&" in a filepath, for one, would otherwise break the document.
QByteArray PeerWeb::recordingsList(const QString &sessionId, const QList<Recording> &recordings)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VEXIL><recordings><session_id>%1"
                                 "</session_id>")
                      .arg(sessionId.toHtmlEscaped());
    for (const Recording &r : recordings) {
        xml += QStringLiteral("<recording><id>%1</id><sub_id>0</sub_id><history_id>%2</history_id>"
                              "<filepath>%3</filepath><lp>%4</lp><properties><id>%1</id><lp>%4</lp><date>%5</date>"
                              "<time>%6</time><info></info>")
                   .arg(r.id.toHtmlEscaped(), r.historyId.toHtmlEscaped(), r.filepath.toHtmlEscaped())
                   .arg(r.lp)
                   .arg(r.date.toHtmlEscaped(), r.time.toHtmlEscaped());
        // One arg call fills all eight places in a single pass, so a name that holds something
        // like "%2" is not taken for a place marker, as it could be with chained calls.
        xml += QStringLiteral("<clip_no>%1</clip_no><clip_name>%2</clip_name><dial_no>%3</dial_no>"
                              "<dial_name>%4</dial_name><colp_no>%5</colp_no><colp_name>%6</colp_name>"
                              "<ring_duration>%7</ring_duration><rec_duration>%8</rec_duration><acl>1</acl>"
                              "</properties></recording>")
                   .arg(r.clipNo.toHtmlEscaped(), r.clipName.toHtmlEscaped(), r.dialNo.toHtmlEscaped(),
                        r.dialName.toHtmlEscaped(), r.colpNo.toHtmlEscaped(), r.colpName.toHtmlEscaped(),
                        r.ringDuration.toHtmlEscaped(), r.recDuration.toHtmlEscaped());
    }
    return (xml + QStringLiteral("</recordings></VEXIL>")).toUtf8();
}

// Works the recordings out anew from the history at each call; nothing is stored for them. The
// list is empty when the history does not hold the call or the call is not marked as recorded. The
// download uses the same list to decide whether a recording exists.
QList<PeerWeb::Recording> PeerWeb::recordingsOf(int historyId, const QString &login) const
{
    QList<Recording> list;
    if (!m_history->holdsCall(historyId))
        return list;
    const PeerSync::CallRow call = m_history->callRow(historyId);
    if (!call.recorded)
        return list;
    const PeerLogin::User user = m_login->user(login);
    // The logged-in user is the calling side of an outgoing call and the called side of any other
    // kind; the two sides below swap on this.
    const bool outgoing = call.kind == QLatin1String("OutCall");
    for (int lp = 0; lp < recordingCount(historyId); ++lp) {
        Recording r;
        // Ten times the call's id plus lp: call 12 gives 120 and 121. The ids stay distinct as
        // long as a call has at most ten recordings.
        r.id = QString::number(historyId * 10 + lp);
        r.historyId = QString::number(historyId);
        // The address names the call and the recording but not the session: the client has to add
        // the "session_id" from the list, or recording() refuses it.
        r.filepath = QStringLiteral("%1%2?call=%3&lp=%4&name=rec_%3_%4")
                         .arg(baseUrl(), QLatin1String(kRecordingPath))
                         .arg(historyId)
                         .arg(lp);
        r.lp = lp;
        // The start is "yyyy-MM-dd HH:mm:ss": the first ten characters are the date, and the time
        // begins after the space, at index 11.
        r.date = call.start.left(10);
        r.time = call.start.mid(11);
        r.clipNo = outgoing ? user.number : call.number;
        r.clipName = outgoing ? user.name : call.name;
        r.dialNo = outgoing ? call.number : user.number;
        r.dialName = outgoing ? call.name : user.name;
        r.colpNo = r.dialNo;
        r.colpName = r.dialName;
        // Whole seconds as mm:ss, so 6000 ms becomes "00:06". The ring duration is not set and
        // goes out as an empty element.
        const int seconds = recordingMs(lp) / 1000;
        r.recDuration = twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
        list << r;
    }
    return list;
}

HttpsTestServer::Answer PeerWeb::recordings(const HttpsTestServer::Request &request)
{
    const QString login = m_webTokens.value(queryValue(request, "uid"));
    if (login.isEmpty())
        return refused(403, "no such token");
    const QList<Recording> list = recordingsOf(queryValue(request, "id").toInt(), login);
    // an empty answer: no recordings of the call
    if (list.isEmpty())
        return HttpsTestServer::file(QByteArray(), "text/xml");
    // Each list that is not empty opens a new session for the login, and the ids of earlier lists
    // stay valid beside it.
    const QString session = newSecret();
    m_sessions.insert(session, login);
    return HttpsTestServer::file(recordingsList(session, list), "text/xml; charset=utf-8");
}

// Makes a sine tone as a WAV file with 16-bit samples. The sample count is an int product, 8000 *
// ms, so ms must stay below about 268000; the longest tone asked for here is 10000 ms, or 80000
// samples.
QByteArray PeerWeb::toneWav(double frequency, int ms)
{
    constexpr int rate = 8000;
    const int count = rate * ms / 1000;
    // A twentieth of a second, 400 samples. The envelope rises from 0 at the first sample through
    // 0.5 at sample 200 to 1 at sample 400, and falls the same way at the end; a tone starting or
    // stopping at full strength would click.
    const int fade = rate / 20;
    WavMaker::Shape shape;
    shape.sampleRate = rate;
    // Left uninitialised because the loop writes both bytes of each sample.
    shape.data = QByteArray(count * 2, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        const double envelope = std::min({1.0, double(i) / fade, double(count - i) / fade});
        const auto v = qint16(6000 * envelope * std::sin(2 * M_PI * frequency * i / rate));
        qToLittleEndian<qint16>(v, shape.data.data() + 2 * i);
    }
    return WavMaker::bytes(shape);
}

HttpsTestServer::Answer PeerWeb::recording(const HttpsTestServer::Request &request)
{
    const QString login = m_sessions.value(queryValue(request, "session_id"));
    if (login.isEmpty())
        return refused(403, "no such session");
    const int historyId = queryValue(request, "call").toInt();
    const int lp = queryValue(request, "lp").toInt();
    // Going through recordingsOf applies the same conditions as the list did: lp 1 exists for call
    // 12 but not for call 13, and a call that has left the history since then gives 404.
    if (recordingsOf(historyId, login).size() <= lp || lp < 0)
        return refused(404, "no such recording");
    ++m_recordingsServed;
    const QByteArray name = QStringLiteral("rec_%1_%2.wav").arg(historyId).arg(lp).toLatin1();
    // The first recording of a call and the second differ in pitch, so a listener can tell which
    // one is playing.
    return HttpsTestServer::file(toneWav(lp == 0 ? 440 : 660, recordingMs(lp)), "audio/x-wav",
                                 "attachment; filename=\"" + name + "\"");
}

// Gives the login behind the token, or an empty string when neither table knows it; the
// announcement handlers need just that distinction.
QString PeerWeb::tokenHolder(const HttpsTestServer::Request &request) const
{
    // the rooms ask with whichever token came last, the web module's or the file server's
    const QString token = queryValue(request, "token");
    const QString login = m_webTokens.value(token);
    return login.isEmpty() ? m_fileTokens.value(token) : login;
}

HttpsTestServer::Answer PeerWeb::downloadSound(const HttpsTestServer::Request &request)
{
    if (tokenHolder(request).isEmpty())
        return refused(403, "no such token");
    const QString sound = queryValue(request, "sound");
    const QString lang = queryValue(request, "lang");
    // Code 2 stands for an incomplete request or a format other than "wav", code 3 for an
    // announcement that is not there.
    if (sound.isEmpty() || lang.isEmpty() || queryValue(request, "format") != QLatin1String("wav"))
        return soundError(2);
    const auto found = m_announcements.constFind(announcementKey(sound, lang));
    if (found == m_announcements.constEnd())
        return soundError(3);
    ++m_announcementsServed;
    // The name is percent-encoded because a header cannot carry arbitrary characters and a quote
    // in the sound's name would end the quoted file name.
    return HttpsTestServer::file(*found, "audio/x-wav",
                                 "attachment; filename=\"" + QUrl::toPercentEncoding(sound + QLatin1Char('_') + lang)
                                     + ".wav\"");
}

HttpsTestServer::Answer PeerWeb::uploadSound(const HttpsTestServer::Request &request)
{
    if (tokenHolder(request).isEmpty())
        return refused(403, "no such token");
    const QString sound = queryValue(request, "sound");
    const QString lang = queryValue(request, "lang");
    QByteArray content;
    // Unlike upload, an empty file is an error here. The body's content is kept as it came, with
    // no check that it is a WAV file.
    if (request.method != "POST" || sound.isEmpty() || lang.isEmpty()
        || !multipartFile(request.header("Content-Type"), request.body, &content) || content.isEmpty())
        return soundError(1);
    if (content.size() > qint64(MaxFileMB) * 1024 * 1024)
        return soundError(2);
    setAnnouncement(sound, lang, content);
    return HttpsTestServer::file("OK", "text/plain");
}

HttpsTestServer::Answer PeerWeb::synthesize(const HttpsTestServer::Request &request)
{
    if (tokenHolder(request).isEmpty())
        return refused(403, "no such token");
    const QString sound = queryValue(request, "sound");
    const QString lang = queryValue(request, "lang");
    const QString script = queryValue(request, "script").trimmed();
    // The script is trimmed before it is measured: blanks alone count as empty, and exactly
    // kMaxScript characters are still accepted.
    if (sound.isEmpty() || lang.isEmpty() || script.isEmpty() || script.size() > kMaxScript)
        return soundError(1);
    // no voice here: a tone about as long as the text would take to say
    setAnnouncement(sound, lang, toneWav(lang == QLatin1String("en") ? 698 : 494, std::clamp(int(script.size()) * 60, 1000, 10000)));
    return HttpsTestServer::file("OK", "text/plain");
}

// Encodes the text as a QR code and draws it as a PNG. The result is empty when the library cannot
// encode the text, for instance because it is too long.
QByteArray PeerWeb::qrPng(const QString &text)
{
    // Version 0 lets the library pick the smallest size that fits. The last argument keeps upper
    // and lower case apart, which a login needs.
    QRcode *code = QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return QByteArray();
    // four modules of quiet zone around, four pixels a module
    constexpr int quiet = 4;
    constexpr int scale = 4;
    const int width = code->width;
    // The quiet zone is counted in modules on both sides before scaling: a code 21 modules wide
    // gives (21 + 8) * 4 = 116 pixels.
    const int side = (width + 2 * quiet) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // Just the lowest bit says whether a module is dark; the others carry the library's
            // own marks and have to be masked out.
            if (!(code->data[y * width + x] & 1))
                continue;
            for (int dy = 0; dy < scale; ++dy) {
                // Rows of a QImage can be padded, so each is fetched by scanLine. In this format a
                // pixel is one byte, 0 being black on the white fill.
                uchar *line = image.scanLine((y + quiet) * scale + dy);
                for (int dx = 0; dx < scale; ++dx)
                    line[(x + quiet) * scale + dx] = 0;
            }
        }
    }
    // The code was allocated by the library and has to be released by its own function, after the
    // last read of its data.
    QRcode_free(code);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

HttpsTestServer::Answer PeerWeb::qrCode(const HttpsTestServer::Request &request)
{
    const QString login = m_webTokens.value(queryValue(request, "uid"));
    if (login.isEmpty())
        return refused(403, "no such token");
    // what the mobile application needs to find the account; the password stays with the user
    const QByteArray png =
        qrPng(QStringLiteral("address=127.0.0.1:%1\nlogin=%2\nencrypted=on").arg(m_peer->port()).arg(login));
    if (png.isEmpty())
        return refused(500, "no QR code");
    return HttpsTestServer::file(png, "image/png");
}
