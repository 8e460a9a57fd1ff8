#pragma once
// Moves a room's welcome announcement to and from the PBX's web module: download to a local
// file, upload of a local sound file, and text to speech. Always over https with the peer
// verified; when the web module is not encrypted nothing is sent and the result says why. One
// transfer at a time; each started transfer ends with annTransferFinished (code 0 success, 1 to
// 3 the web module's error numbers, 100 a network failure, 101 more data than announced, 102 the
// chosen folder does not take the file).

#include <QFile>
#include <QPointer>
#include <QString>
#include <QWidget>

class QHttpMultiPart;
class QNetworkReply;
class QUrl;

class HLMB_AnnouncementFilesManager : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Download = 0, Upload = 1, TextToSpeech = 2 };
    static constexpr int NetworkError = 100;
    // the server sent more than its Content-Length, or more than MaxSoundBytes without one
    static constexpr int MoreThanAnnounced = 101;
    // the download's file cannot be made or written in the chosen folder (read-only, disk full)
    static constexpr int NotWritten = 102;
    // far more than minutes of speech in any sound format the rooms play
    static constexpr qint64 MaxSoundBytes = 64 * 1024 * 1024;
    // no data for this long ends a transfer
    static constexpr int StallTimeoutMs = 30000;

    explicit HLMB_AnnouncementFilesManager(QWidget *parent = nullptr);
    ~HLMB_AnnouncementFilesManager() override;

    void downloadAnnouncement(const QString &token, const QString &address, const QString &sound,
                              const QString &targetPath, const QString &lang);
    void uploadAnnouncement(const QString &token, const QString &address, const QString &sound,
                            const QString &filePath, const QString &lang);
    void uploadTTS(const QString &token, const QString &address, const QString &sound, const QString &text,
                   const QString &lang);

    static QString resultText(Kind kind, int code);
    // What the web module's answer means (0 success, else an error number as annTransferFinished
    // gives it): its HTTP status, whether it came as text rather than a sound file, and its text.
    static int answerCode(Kind kind, int status, bool textAnswer, const QByteArray &body);
    // more than any answer in words; the rest of a longer one is not kept
    static constexpr int MaxAnswerText = 64 * 1024;

signals:
    void annTransferStarted();
    void annTransferFinished(int errCode, QString errTxt);

private:
    bool parametersGiven(const char *method, const QString &token, const QString &address, const QString &sound,
                         const QString &fourth, const QString &lang) const;
    void sendRequest(const QUrl &url, Kind kind, const QString &fileName);
    void httpReadyRead();
    // the server's answer in words, kept up to MaxAnswerText; a longer one is no answer of the
    // web module: it ends there
    void takeAnswerText();
    void httpFinished(Kind kind);
    int checkErrors(Kind kind);
    void finish(Kind kind, int code, const QString &text);
    // the download's file cannot take the sound: the rest is not fetched and the user reads why
    void refuseDisk(int error, qint64 wanted);

    QPointer<QNetworkReply> m_reply;
    QHttpMultiPart *m_multiPart = nullptr;
    QFile m_file;
    QByteArray m_bodyText;
    bool m_firstChunk = false;
    bool m_textAnswer = false;
    QString m_expectedLength;
    // what the download may bring (Content-Length or MaxSoundBytes), what it brought, and
    // whether it or an answer in words went past its bound
    qint64 m_limit = MaxSoundBytes;
    qint64 m_received = 0;
    bool m_overflowed = false;
    // why the download's file could not be made or written, in the user's words (empty: it could)
    QString m_diskError;
    QString m_targetPath;
};
