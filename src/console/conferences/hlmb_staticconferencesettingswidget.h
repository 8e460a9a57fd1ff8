#pragma once
// The settings form of one static room: name and PIN, the room options kept by the PBX, the
// announcement options, the room's default member settings, and the page of the room's welcome
// announcement (upload, download, text to speech, per language). The room page loads it when the
// settings are opened and collects it on save; the room container shows transfers on it.

#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTextEdit;

class HLMB_StaticConferenceSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLMB_StaticConferenceSettingsWidget(QWidget *parent = nullptr);

    void setSettings(const tStaticConferenceSettingsEV &settings, const tStaticConferenceMembersEV &members,
                     bool sizeLocked);
    void getSettings(tStaticConferenceSettingsEV &settings, tStaticConferenceMembersEV &members) const;
    void showTransferStarted();
    void onAnnTransferFinished(int errCode, const QString &errTxt);
    void stopTransferWait();
    // the announcement page needs the encrypted web module; without it the form says so
    void setAnnouncementsAvailable(bool available);

    // whether the operator changed anything since the form was loaded
    bool isChanged() const;
    tStaticConferenceSettingsEV loadedSettings() const { return m_loadedSettings; }
    tStaticConferenceMembersEV loadedMembers() const { return m_loadedMembers; }

    // the width the form's settings read well in when its boxes stand one under the other
    int columnWidth() const;

    static int talkingPosition(int threshold);
    static int silencePosition(int threshold);

signals:
    void uploadAnnouncementBeginProcedure(QString file, QString lang);
    void downloadAnnouncementBeginProcedure(QString file, QString lang);
    void ttsAnnouncementBeginProcedure(QString text, QString lang);
    void setAnnouncementView(bool view);

public slots:
    void on_pushButton_defaultThresholds_released();
    void on_horizontalSlider_talkingThreshold_valueChanged(int value);
    void on_horizontalSlider_silenceThreshold_valueChanged(int value);
    void on_pushButton_lockInfo_released();
    void on_pushButton_welcomeAnnSettings_released();
    void on_pushButton_annOk_released();
    void on_pushButton_download_pl_released();
    void on_pushButton_upload_pl_released();
    void on_pushButton_tts_pl_released();
    void on_pushButton_upload_en_released();
    void on_pushButton_download_en_released();
    void on_pushButton_tts_en_released();
    void on_pushButton_hideStat_released();
    void on_pushButton_released();

private:
    void buildForm();
    QWidget *buildMainPage();
    QWidget *buildAnnouncementPage();
    QWidget *buildLanguageTab(const QString &lang);
    void updateSliderLabels();
    void showResult();
    void askUpload(const QString &lang);
    void askDownload(const QString &lang);
    void askTts(const QString &lang);
    QString startPath() const;
    static int sideBySide(const QWidget *box);

    tStaticConferenceSettingsEV m_loadedSettings;
    tStaticConferenceMembersEV m_loadedMembers;
    tStaticConferenceSettingsEV m_baselineSettings;
    tStaticConferenceMembersEV m_baselineMembers;
    QTimer m_transferMinTimer;
    QTimer m_animationTimer;
    bool m_animationPhase = false;
    bool m_resultPending = false;
    int m_resultCode = 0;
    QString m_resultText;
    bool m_announcementsAvailable = true;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_mainPage = nullptr;
    QWidget *m_annPage = nullptr;
    QGroupBox *m_conferenceBox = nullptr;
    QGroupBox *m_membersBox = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_pin = nullptr;
    QCheckBox *m_big = nullptr;
    QPushButton *m_lockInfo = nullptr;
    QCheckBox *m_adminsOnly = nullptr;
    QCheckBox *m_adminsHangup = nullptr;
    QCheckBox *m_adminsMute = nullptr;
    QCheckBox *m_melodyEmpty = nullptr;
    QCheckBox *m_welcome = nullptr;
    QPushButton *m_welcomeSettings = nullptr;
    QGroupBox *m_newSound = nullptr;
    QRadioButton *m_soundOnly = nullptr;
    QRadioButton *m_soundAndName = nullptr;
    QRadioButton *m_pl = nullptr;
    QRadioButton *m_en = nullptr;
    QCheckBox *m_autoRinging = nullptr;
    QCheckBox *m_muted = nullptr;
    QCheckBox *m_denoise = nullptr;
    QCheckBox *m_detectTalk = nullptr;
    QGroupBox *m_dropSilence = nullptr;
    QSlider *m_talking = nullptr;
    QSlider *m_silence = nullptr;
    QLabel *m_talkingValue = nullptr;
    QLabel *m_silenceValue = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTextEdit *m_textPl = nullptr;
    QTextEdit *m_textEn = nullptr;
    QLabel *m_annUnavailable = nullptr;
    QFrame *m_progress = nullptr;
    QLabel *m_loadingIco = nullptr;
    QLabel *m_stateIco = nullptr;
    QLabel *m_progressInfo = nullptr;
    QPushButton *m_hideStat = nullptr;
};
