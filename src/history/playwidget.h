#pragma once
// The "Record player" window: for one call of the history it asks the PBX's web module for the
// recordings of that call, shows the call's parties and each recording, downloads a recording
// when it is shown, plays it from memory and saves it as a WAV file. Each owning window keeps one
// for the whole run and hands it the web tokens it asks for (getWebToken / onWebTokenAquired).
//
// Every request goes to the web module's own host, verified over TLS when the module is
// encrypted; recordings that the list places on another host are not fetched.

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QMediaPlayer>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>

class QCloseEvent;
class QNetworkReply;
class QProgressDialog;
class QTimer;
class RecordingSaver;
class QXmlStreamReader;

namespace Ui {
class PlayWidget;
}

// one recording as the web module lists it
struct tRecording
{
    QString id;
    QString sub_id;
    QString history_id;
    QString filepath; // with ".wav" appended
    int lp = 0;
    QString properties_id;
    int properties_lp = 0;
    QString date;
    QString time;
    QString info;
    QString clip_no;
    QString clip_name;
    QString dial_no;
    QString dial_name;
    QString colp_no;
    QString colp_name;
    QString ring_duration;
    QString rec_duration;
    QString acl;
};

class PlayWidget : public QWidget
{
    Q_OBJECT

public:
    // the element names of the recordings list
    enum Modules {
        recordings = 0,
        session_id,
        recording,
        id,
        sub_id,
        history_id,
        filepath,
        lp,
        properties,
        date,
        time,
        info,
        clip_no,
        clip_name,
        dial_no,
        dial_name,
        colp_no,
        colp_name,
        ring_duration,
        rec_duration,
        acl,
    };
    Q_ENUM(Modules)

    explicit PlayWidget(QWidget *parent = nullptr);
    ~PlayWidget() override;

    // The entry point: forgets the previous row and reads this one's time and kind. The window
    // stays hidden until a list with recordings arrives (after onWebTokenAquired).
    void setHistoryId(const QString &HId);

    QString historyId() const { return m_historyId; }
    int recordingsCount() const { return m_recordings.size(); }
    int currentIndex() const { return m_currentIndex; }
    QString sessionId() const { return m_sessionId; }
    // the bytes of the recording at index, empty when it was not downloaded
    QByteArray cached(int index) const { return m_cache.value(index); }
    QMediaPlayer *player() const { return m_player; }

    // a download that receives nothing for this long ends with a message, as file transfers do
    static constexpr int TransferTimeoutMs = 60000;
    // tests shorten the wait
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    // The most a recording may bring: it is held in memory whole, and one buffer holds less than
    // 2 GiB. Far more than hours of a call's recording; tests lower it.
    static constexpr qint64 MaxRecordingBytes = qint64(1024) * 1024 * 1024;
    void setMaxRecordingBytes(qint64 bytes) { m_maxRecordingBytes = bytes; }
    // The saver of the recordings: it writes in the background, and the window shows its progress
    // with a Cancel while it runs. Tests slow its disk down.
    RecordingSaver *saver() const { return m_saver; }

    // "hh:mm:ss" of a length in ms; a length under a second reads as one second
    static QString durationText(qint64 ms);
    // the file name of a "Content-Disposition" header, for the save dialog
    static QString fileNameOfDisposition(const QByteArray &header);
    // The web module's list of a call's recordings (its "recordings" elements): the recordings
    // in order, at most MaxRecordings, and the session id when the list gives one.
    static QList<tRecording> readRecordingsList(const QString &text, QString *sessionId, bool *sessionGiven);
    // more than any call has; a longer list or more text is not read
    static constexpr int MaxRecordings = 500;
    static constexpr int MaxListChars = 4 * 1024 * 1024;

signals:
    // a fresh web token is needed for the recording picked in the table
    void getWebToken();

public slots:
    void onWebTokenAquired(const QString &token, const QString &address);
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_pushButton_close_released();
    void on_pushButton_play_released();
    void on_pushButton_save_released();
    void on_pushButton_cancel_released();
    void on_horizontalSlider_progres_sliderMoved(int position);
    void on_tableWidget_recordings_cellClicked(int row, int column);
    void on_comboBox_recordings_currentIndexChanged(int index);
    void positionChanged(qint64 position);
    void durationChanged(qint64 duration);
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);

private:
    void onPlayerError(QMediaPlayer::Error error);
    void getDataFromDB();
    void resetPlayer(bool all);
    void setupRecordingsTable();
    void onListReadyRead();
    void httpFinished();
    static void parseRecordings(QXmlStreamReader &xml, QString *sessionId, bool *sessionGiven,
                                QList<tRecording> *listed);
    static tRecording parseRecording(QXmlStreamReader &xml);
    static void parseProperties(QXmlStreamReader &xml, tRecording &rec);
    void addRecording(const tRecording &rec);
    void showRecord(int index);
    void downloadRecord(int index);
    void onDownloadReadyRead();
    void onDownloadFinished();
    void startPlayback(const QByteArray &bytes);
    void showError(const QString &text);
    // the pending reply is let go: its signals no longer reach the player
    void dropPendingReply();
    // whether the download, holding bytes more, goes beyond what the player holds: then it ends
    // and says so
    bool refusedAsTooLarge(qint64 bytes);
    void setPlayIcon(bool playing);
    // Save is offered while a recording is loaded and no save runs
    void updateSaveButton();
    void onSaveFinished(int outcome, const QString &error);
    void showSaveProgress();

    Ui::PlayWidget *ui;
    QString m_historyId;
    QPointer<QNetworkReply> m_reply;
    QString m_listText;
    QList<tRecording> m_recordings;
    QList<QByteArray> m_cache;
    QString m_sessionId;
    QString m_fileName;
    QByteArray m_downloadBuffer;
    int m_currentIndex = -1;
    bool m_firstChunk = false;
    qint64 m_expectedSize = 0;
    QMediaPlayer *m_player = nullptr;
    QIcon m_playIcon;
    QIcon m_pauseIcon;
    int m_recordingsCount = 0;
    QString m_timeOfDay;
    int m_historyKind = -1;
    QString m_webToken;
    bool m_refreshSession = false;
    // the web module's host that the list came from: recordings are fetched only there
    QString m_moduleHost;
    int m_transferTimeoutMs = TransferTimeoutMs;
    qint64 m_maxRecordingBytes = MaxRecordingBytes;
    // a recording is loaded in the player: it may be saved
    bool m_loaded = false;
    RecordingSaver *m_saver;
    QProgressDialog *m_saveProgress = nullptr;
    QTimer *m_saveTicker;
    QString m_saveTarget;
};
