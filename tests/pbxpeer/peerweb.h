#pragma once
// The PBX's web side for the test peer, served over TLS on the link's port as the PBX serves it
// (the peer must listen on the secure WebSocket):
// - the file server: "GetFileSvToken_REQ" is answered with the server's address, a token and the
//   size limit; "/api/ntkr/upload_file.php" keeps a holder's multipart upload in a temporary
//   folder of its own and answers the name and hash it stored the file under;
//   "/api/ntkr/download_file.php" serves a stored file to any holder of a token who names it
//   with its hash;
// - the web module ("GetWebToken_REQ"): "/gatrix/recordings_xml.php" lists the recordings of a
//   call that the history marks recorded (PeerSync::setRecordedEvery), each a generated WAV tone
//   fetched with the list's session id, and "/gatrix/download_qr_config.php" answers the QR code
//   of the user's account for the mobile application (a PNG, without the password).
// - the announcements of the conference rooms ("/api/ntkr/download_sound.php", "upload_sound.php",
//   "synthesize_sound.php"), one sound file a room's sound and language, kept in memory: three
//   generated tones to begin with; an uploaded file replaces one and a script becomes a tone as
//   long as the text. Failures are the module's "error=" answers (3: no such announcement);
// - "/gatrix/start.php" (a page for a holder of a web token), "/gatrix/login_reset.php" (a page)
//   and "/gatrix/update.php" (empty: no newer version).
// Every user is told of both in LogInfo_ANS ("FileSv", "Gatrix_Encrypt"). Tokens and session ids
// are random and known only to the peer; a request without a valid one gets 403.

#include "httpstestserver.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class PbxPeer;
class PbxPeerSession;
class PeerElement;
class PeerLogin;
class PeerSync;

class PeerWeb : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxFileMB = 64;

    // one recording as the web module lists it
    struct Recording
    {
        QString id;
        QString historyId;
        QString filepath; // an absolute URL without the ".wav" the player adds
        int lp = 0;
        QString date;
        QString time;
        QString clipNo, clipName, dialNo, dialName, colpNo, colpName;
        QString ringDuration = QStringLiteral("3");
        QString recDuration;
    };

    // Installs the handlers on the peer and becomes its web server (before peer->listen()).
    PeerWeb(PbxPeer *peer, PeerLogin *login, PeerSync *history);

    HttpsTestServer *server() { return &m_server; }
    QString baseUrl() const;
    // the files the server keeps, by the name it answered for them
    QStringList storedNames() const { return m_files.keys(); }
    QString storedPath(const QString &serverName) const { return m_files.value(serverName).path; }
    int uploads() const { return m_uploads; }
    // stored files go down in pieces of that many bytes, one every delayMs, as over a slow line
    // (delayMs 0: at once, the default)
    void setDownloadPace(int pieceBytes, int delayMs)
    {
        m_pacePiece = pieceBytes;
        m_paceMs = delayMs;
    }
    int downloads() const { return m_downloads; }
    int recordingsServed() const { return m_recordingsServed; }
    int announcementsServed() const { return m_announcementsServed; }
    // a room's announcement in a language: the sound file, empty when there is none
    void setAnnouncement(const QString &sound, const QString &lang, const QByteArray &content);
    QByteArray announcement(const QString &sound, const QString &lang) const;
    // "sound/lang" of every announcement kept, sorted
    QStringList announcements() const;

    // the recordings list of the web module: "VEXIL", "recordings", the session id, then each
    static QByteArray recordingsList(const QString &sessionId, const QList<Recording> &recordings);
    // the content of the first file part of a "multipart/form-data" body; false when there is none
    static bool multipartFile(const QByteArray &contentType, const QByteArray &body, QByteArray *content);
    // a QR code of text as a PNG; empty when the text does not fit one
    static QByteArray qrPng(const QString &text);
    // a WAV (8 kHz, 16 bit, mono) with a tone of that frequency, faded in and out
    static QByteArray toneWav(double frequency, int ms);

private:
    struct StoredFile
    {
        QString path;
        QString hash;
    };

    // A new token for the user logged in on the session, kept in tokens; the answer is made of
    // the request's id (escaped) and the token. "NotLogged" before a login.
    void handOutToken(PbxPeerSession *session, const PeerElement &request, QHash<QString, QString> &tokens,
                      const std::function<QString(const QString &cId, const QString &token)> &answer);
    HttpsTestServer::Answer upload(const HttpsTestServer::Request &request);
    HttpsTestServer::Answer download(const HttpsTestServer::Request &request);
    HttpsTestServer::Answer recordings(const HttpsTestServer::Request &request);
    HttpsTestServer::Answer recording(const HttpsTestServer::Request &request);
    HttpsTestServer::Answer qrCode(const HttpsTestServer::Request &request);
    HttpsTestServer::Answer downloadSound(const HttpsTestServer::Request &request);
    HttpsTestServer::Answer uploadSound(const HttpsTestServer::Request &request);
    HttpsTestServer::Answer synthesize(const HttpsTestServer::Request &request);
    // the login of the user the request's token was handed to; empty when none
    QString tokenHolder(const HttpsTestServer::Request &request) const;
    static QString announcementKey(const QString &sound, const QString &lang);
    QList<Recording> recordingsOf(int historyId, const QString &login) const;
    static QString newSecret();

    PbxPeer *m_peer;
    PeerLogin *m_login;
    PeerSync *m_history;
    HttpsTestServer m_server;
    QTemporaryDir m_folder;
    // secret -> login of the user it was handed to
    QHash<QString, QString> m_fileTokens;
    QHash<QString, QString> m_webTokens;
    QHash<QString, QString> m_sessions;
    QHash<QString, StoredFile> m_files;
    QHash<QString, QByteArray> m_announcements;
    int m_stored = 0;
    int m_uploads = 0;
    int m_downloads = 0;
    int m_pacePiece = 4096;
    int m_paceMs = 0;
    int m_recordingsServed = 0;
    int m_announcementsServed = 0;
};
