#pragma once
// The control panel of the console's ad-hoc conference, in the lines panel's conference slot:
// the conference name, call and hang-up behind confirmation pages, pause, the microphones of all
// members, the one-speaker mode, denoising and the muting of silent members with its two
// thresholds, three member counters and the conference's event log, which can be saved to a
// text file. Every request leaves as a signal to the slot that holds the panel.

#include "tconf_log_cmd.h"
#include "tmicrophone_mode.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QTextBrowser;

// the settings of a conference kept with its saved row
struct tConferenceSettings
{
    int microphoneMode = MicMode_Normal;
    int joinMicrophoneMode = 1;
    bool denoising = true;
    bool muteBackground = true;
    int voiceLevel = 3;
    int silenceTime = 2;
};

class HLMB_ConfButtonWidget : public QWidget
{
    Q_OBJECT
public:
    enum tREL_CAUSE {
        normal, phone_lock, time_talk, price, authorization, facility_OK, facility_rejected, TpXD, error_network,
        timeout_digit, timeout_alerting, timeout_dismiss, LCR, error_ExMSNDDI, wrong_number, reject_call,
        busy_called, damaged_called, no_channel, cause_off, wrong_PickUp, overflow_loom, access_class_err,
        no_major_number, CLIR_prohibit, cause_urgent_conn_restrict, private_conn_restrict, urgent_ring_restrict,
        no_CLIP, service_active, service_deactive, service_error, no_resources, no_answer, MCID, ISDN,
        call_forwarded, call_intercepted, call_transfered, DND, account, limit_price, AlarmClockAccepted,
        facility_Queue, NewMesage, wrong_codec
    };
    Q_ENUM(tREL_CAUSE)

    static constexpr int ConfirmMs = 5000;
    static constexpr int NameMaxLength = 26;
    static constexpr int DefaultVoiceLevel = 3;
    static constexpr int DefaultSilenceTime = 2;

    explicit HLMB_ConfButtonWidget(QWidget *parent = nullptr);

    // true: refused (a call runs, or the operator cancelled the save question)
    bool tryToCloseConference();
    void clearConference();
    void setConferenceModified();
    bool isModified() const { return m_modified; }
    tConferenceSettings getConferenceSettings() const;
    void setConferenceSettings(const tConferenceSettings &settings);
    bool isDenoiseChecked() const;
    void setDenoiseChecked(bool checked);
    bool getDropSilenceSettings(int &talkingTh, int &silenceTh) const;
    void setDropSilence(bool dropSilence, int voiceLevel, int silenceTime);
    QString getConferenceName() const;
    void setConferenceName(const QString &name);
    QString getMicModeName() const { return microphoneModeName(m_micMode); }
    void setConferenceInCallState(bool inCall);
    // the link to the PBX is lost: the call can no longer be run from here; told in the log
    // when a call ran or was being started
    void leaveCallForLostLink(bool tell);
    bool isInCall() const { return m_inCall; }
    void setConferenceStats(int all, int ringing, int connected);
    void setPauseState(bool paused);
    bool isPaused() const { return m_paused; }
    void setButtonState(bool selected);
    void addConferenceLog(const QString &name, const QString &number, tCONF_LOG_CMD cmd,
                          const QString &data = QString());
    // the table value of a slider position (1 to 5, clamped), and the position of a value as the
    // PBX reports it (the nearest one when it is not in the table)
    static int talkingThreshold(int voiceLevel);
    static int silenceThreshold(int silenceTime);
    static int voiceLevelOf(int talkingTh);
    static int silenceTimeOf(int silenceTh);
    // the proposed file of the event log
    QString proposedLogFile() const;
    QString logText() const;
    // the least height that shows every row without scrolling, the event log at its least
    int wholeHeight() const;

signals:
    void conferenceCall();
    void closeConference();
    void setAcousticInConference(QString mic, QString channel);
    void hangUpButtonPressed();
    void conferencePause(bool pause);
    void conferenceDenoise(bool denoise, bool sendToPBX);
    void conferenceDropSilence(bool dropSilence, int talkingTh, int silenceTh, bool sendToPBX);
    void conferenceChnageName(QString name);
    void sendMicModeToConfDesktop(tMICROPHONE_MODE mic);
    bool saveToDb(bool saveAsNewCopy, QString newName);

public slots:
    void on_pushButton_editName_released();
    void on_pushButton_changeNameConfirm_released();
    void on_pushButton_close_released();
    void on_pushButton_call_released();
    void on_pushButton_ConnectConfirm_released();
    void on_pushButton_connectCancel_released();
    void on_pushButton_disconnect_released();
    void on_pushButton_disconnectConfirm_released();
    void on_pushButton_disconnectCancel_released();
    void on_pushButton_pause_released();
    void on_pushButton_allMicOff_released();
    void on_pushButton_allMicOn_released();
    void on_checkBox_onlyOneSpeaks_clicked(bool checked);
    void on_checkBox_denoising_clicked(bool checked);
    void on_checkBox_muteBackground_clicked(bool checked);
    void on_horizontalSlider_voiceLevel_valueChanged(int value);
    void on_horizontalSlider_silenceTime_valueChanged(int value);
    void on_pushButton_changeThresholds_released();
    void on_pushButton_save_released();
    void on_pushButton_saveLogs_released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildNameRow(QVBoxLayout *outer);
    void buildCallRow(QVBoxLayout *outer);
    void buildMicrophoneSettings(QVBoxLayout *outer);
    void buildStatsAndLog(QVBoxLayout *outer);
    void onConfirmTimeout();
    void refreshInCallControls();
    void refreshLevelLabels();
    void setSliders(int voiceLevel, int silenceTime);
    void setModifiedMark(bool modified);
    void sendDropSilence();
    void applyStyle();
    void elideMuteBackground();
    void fitCallRow();
    void fitLog();
    int logLeastHeight() const;

    QScrollArea *m_whole = nullptr;
    QWidget *m_content = nullptr;
    QStackedWidget *m_top = nullptr;
    QWidget *m_pageName = nullptr;
    QWidget *m_pageEditName = nullptr;
    QLabel *m_labelName = nullptr;
    QLineEdit *m_editName = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_close = nullptr;
    QStackedWidget *m_callRow = nullptr;
    QWidget *m_pageMain = nullptr;
    QWidget *m_pageConnectConfirm = nullptr;
    QWidget *m_pageDisconnectConfirm = nullptr;
    QFrame *m_framePause = nullptr;
    QFrame *m_frameDisconnect = nullptr;
    QFrame *m_frameCall = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_allMicOff = nullptr;
    QPushButton *m_allMicOn = nullptr;
    QCheckBox *m_onlyOneSpeaks = nullptr;
    QCheckBox *m_denoising = nullptr;
    QCheckBox *m_muteBackground = nullptr;
    QFrame *m_levels = nullptr;
    QSlider *m_voiceLevel = nullptr;
    QSlider *m_silenceTime = nullptr;
    QLabel *m_voiceLevelValue = nullptr;
    QLabel *m_silenceTimeValue = nullptr;
    QLabel *m_statAll = nullptr;
    QLabel *m_statRinging = nullptr;
    QLabel *m_statConnected = nullptr;
    QTextBrowser *m_logs = nullptr;

    bool m_selected = false;
    bool m_modified = false;
    bool m_inCall = false;
    bool m_paused = false;
    int m_micMode = MicMode_Normal;
    QTimer m_confirmTimer;
    bool m_endedByConsole = false;
    QString m_startStamp;
};
