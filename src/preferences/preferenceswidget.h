#pragma once
// The settings window. Besides its pages it owns the account: it reads the stored login at
// start, prepares that user's database on its own connection, hands a new account over to the
// rest of the program and starts the PBX link, and shows the link's state in words. It also owns
// the notification sound player and its thread.
//
// The remembered password lives in the desktop's secret store (PasswordStore); user_data keeps
// only the "remember" flag, and the link gets the password handed over in memory.

#include "serviceitem.h"

#include <QDateTime>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QPointer>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>

class QNetworkReply;

class DialogPasswordAsk;
class ListViewDelegate;
class NotificationPlayer;
class PasswordStore;
class Preferences_singleDesktopEditForm;
class PreferencesWidget_conncetionInfo;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QShortcut;
class QStandardItemModel;
class QThread;
class QTimer;
class SendLogWidget;
namespace sip {
class Endpoint;
}

namespace Ui {
class PreferencesWidget;
}

class PreferencesWidget : public QWidget
{
    Q_OBJECT

public:
    // One screen as the screen choice sees it; tests hand in their own list (the first entry
    // stands for the primary screen) through setScreenSourceForTests.
    struct ScreenEntry
    {
        QString name;
        QRect geometry;
        QString monitor;
    };
    static void setScreenSourceForTests(std::function<QList<ScreenEntry>()> source);
    static QList<ScreenEntry> screenEntries();
    // moves every top-level window to the centre of the named screen ("default": the primary
    // one): 0 moved, 1 already there, -1 no screen, -2 no window, -3 the screen is gone (the
    // primary one used)
    int moveToScreen(const QString &name);
    QString currentScreen() const { return currentScreenName; }
    static QString confirmCountdownText(int seconds);
    // item data role of a page-list row: the stack index of its page
    static constexpr int PageIndexRole = Qt::UserRole + 3;
    static constexpr int ConnectDelayMs = 1000;
    static constexpr int ConnectButtonDelayMs = 2000;
    // console desktops, each with its editor on the desktops page
    static constexpr int DesktopCount = 12;

    explicit PreferencesWidget(QWidget *parent = nullptr);
    ~PreferencesWidget() override;

    // the size the window takes on a screen with this available area
    static QSize windowSizeFor(const QSize &available);
    // first row whose page is stackIndex; -1 when none
    static int rowOfPage(const QStandardItemModel *model, int stackIndex);

    // tests shorten the pause before a connection; the program keeps ConnectDelayMs
    void setConnectDelay(int ms);

    bool isLoggedIn() const { return m_loggedIn; }
    QString currentUserId() const { return m_currentUserId; }
    PreferencesWidget_conncetionInfo *connectionInfoPanel() const { return m_connectionInfo; }
    QStandardItemModel *pageModel() const { return m_pageModel; }
    DialogPasswordAsk *passwordDialog() const { return m_passwordDialog; }
    SendLogWidget *sendLogDialog() const { return m_sendLogWidget; }
    // lives in audioThread: reach it only through queued calls
    NotificationPlayer *notificationPlayer() const { return m_notificationPlayer; }
    QThread *audioThread() const { return m_audioThread; }
    QString ownRingtonePath() const { return m_ownRingtonePath; }

    // The maintenance tools that the main window's shortcuts open.
    enum class LockedTool { XmlWindow, LogsFolder, VideoWindow };

    // The forwarding page's form by the kind of the connected PBX.
    enum class PbxKind { Unknown, Vuq, Joq };
    static PbxKind pbxKind();
    // the switches an autostart entry starts the program with
    static QStringList autostartArguments();

    // General page
    void loadGeneralSettings();
    void fillIconPositionList();
    void saveIconPosition(int index);
    // Notifications page
    void loadNotificationSettings();
    // the output list from the last list of SoundDeviceList, with the stored choice applied
    void setupNotyficationAudioDevices();
    // a new list of the sound devices came back: both pages show the desktop's names anew
    void onSoundDeviceListChanged();
    // a chosen own ringtone that is missing falls back to the first ringtone; never refuses
    bool verifyOwnRingtone();
    // the settings file took no change: told beside the window, without stopping it
    void showSettingsNotSaved(const QString &file);
    // Forwarding and do-not-disturb pages
    bool checkFwdSettingsOnPageClose();
    void saveFwdSettings();
    void saveDndSettings();
    QString fwdCallTypeText() const;
    QString fwdConditionText() const;
    void showFwdCallType(const QString &type);
    void showFwdCondition(const QString &condition);
    // VoIP page
    // the first text of the list that begins with the prefix, else the prefix
    static QString findStringWithPrefix(const QStringList &list, const QString &prefix);
    // list: ask the sound systems for the devices again before the choices are applied
    // askSystem: the sound systems are asked for their devices first (seconds at worst)
    void showVoIPDevices(sip::Endpoint *ep, bool list, bool askSystem = true);
    void listVoIPDevices(sip::Endpoint *ep, const QString &defaultText, bool askSystem);
    // each entry of the VoIP page's lists under the desktop's name of its device, where the
    // desktop has a longer one
    void showDesktopNamesOfVoIPDevices();
    void loadSipServerSettings();
    // false (and the user told which box to correct) when the softphone could not register at
    // the typed server: a port that is no number from 1 to 65535, an address with a space, or
    // a port both after ":" in the address and in its own box
    bool checkSipServerOnPageClose();
    void saveSipServerSettings();
    void saveEnableVoipIfAvailable(bool on);
    // the SIP library last handed over by the softphone; not owned
    sip::Endpoint *sipEndpoint() const;
    // Desktops page
    void setupDesktopsPage();
    void loadDesktopsSettings();
    void saveDesktopScale(int desktopNum, int scale);
    Preferences_singleDesktopEditForm *desktopForm(int index) const;
    // LDAP page; saving returns true when the password goes to the secret store, which
    // LDAPchanged then waits for
    void loadLdapSettings();
    bool saveLdapSettings();
    // Call-centre page: the four custom agent buttons
    static constexpr int CcButtons = 4;
    void resetCcActionLists();
    void readCustomButtons();
    void refreshCustomButtonsInThisWindow();
    // each button's stored action, queue and pause chosen in its boxes; a queue or pause the
    // lists do not hold (yet: they come with each login) shows as none chosen
    void showStoredCcChoices();
    void onCustomButtonActionChanged(int button, int index);
    void fillCustomButtonLabel(int button);
    void saveCustomButton(int button);
    void saveCustomButtonsNumber(int number);
    int customButtonsNumber() const { return pbCustomNumber; }
    QString customButtonText(int button) const { return pbCustomTextTab[button]; }
    QString customButtonCode(int button) const { return pbCustomCodeTab[button]; }
    // Parking page: the number of the parking in use, empty when none
    QString usedParking() const { return currentParking; }

public slots:
    // Screen choice of the console (console mode only): where the console window was created;
    // moves the windows to the stored screen ("User"/"myScreen") and says so when it is gone
    void setDisplayOnStartApp(QString currentDisplayName, QSize currentDisplaySize);
    // the screen the console window is on now (recorded only)
    void setCurrentScreenName(const QString &name) { consoleScreenName = name; }
    void tryToConnect();
    void checkLoginDataAndConnect(bool force);
    void doAfterClearingOldDB();
    void setLoggedInState(bool loggedIn);
    void readNewConfFromFileFunction(const QString &iniFile);
    void bringWindowToFrontOrOpen();
    // Opens a maintenance tool for another window. While the preferences are locked and their
    // window is closed, only after the lock's password; false when it was not given.
    bool openThroughLock(LockedTool tool);

    void on_disconnectedPBX();
    void on_errorFromPBXConnectionDB();
    void on_errorFromPBXConnectionSocket();

    // link state, shown in the connection state panel
    void connectionInfo_changeToConnecting();
    void connectionInfo_changeToConnected();
    void connectionInfo_changeToLoggedIn();
    void connectionInfo_changeToWDOKRead();
    void connectionInfo_changeToNoConnection();
    void connectionInfo_changeToNoFrameFromPBX();
    void connectionInfo_changeToServerNotResponding();
    void connectionInfo_changeToWrongLoginOrPass();
    // the PBX refused the login; retrying: the link asks again by itself, else it waits for the user
    void connectionInfo_changeToLoginRefused(bool retrying);
    // what answered the login could not be read: the first time in a row (attempts 1) the
    // window comes up to say so
    void connectionInfo_changeToAnswerUnreadable(int attempts);
    void connectionInfo_changeToCertificateRefused(int problem, const QString &certificate);
    void connectionInfo_changeToLoginNotSent(int problem);

    void setupPageList(bool doNotClick);
    // a row of the page list chosen by the user
    void on_listView_clicked(const QModelIndex &index);
    // the page of the list's current row, chosen by keys, a click or the program
    void followCurrentRow();
    // fromList: the user chose the row (the checks of the page being left belong to that)
    void showListRow(const QModelIndex &index, bool fromList);
    void setBestFirstPage();
    void setConnectionPage(bool showQR, bool doNotClickOnList = false);
    void setHelmsboardworkingMode();
    void setButtonChangePassMode(bool changeMode);
    void openLogsDir();
    // the video window: without streams (the stored ones), with these addresses, or as it was at
    // the last exit; the controller hands the requests to the video handler
    void openChatterlyVID();
    void startChatterlyVID(const QStringList &args);
    void startPreviousChatterlyVID();
    void setTestLogsHtml(const QString &html);
    // a password the PBX accepted after a change; remembered only when the user chose so
    void saveNewPassword(const QString &password);
    void setPasswordText(const QString &password);
    // the web token for the mobile-configuration QR code: downloads the image
    void onWebTokenAquired(const QString &token, const QString &address);

    // General page: the shortcut fields announced a new shortcut
    void onGlobalShortcutSet(const QString &shortcut);
    void onCallShortcutSet(const QString &shortcut);
    // Notifications page: the main window's tray blinking (500 ms and its kind; 0, 0 at the end)
    void extraNotificationCounter(int time, int type);
    void setUserSoundVolume(int volume);
    // Forwarding and do-not-disturb
    void setupFWD();
    void setupDND();
    // the main window's FWD and DND buttons, released with the left (true) or right button
    void onFWDbutton(bool LMB = true);
    void onDNDbutton(bool LMB = true);
    void onServiceChanged(QSharedPointer<ServiceItem> serviceItem);
    void readDndChanged(const QString &dnd, bool isRefresh_EV);
    void onDNDidleTime(bool brb);
    void onSendPrefOnCloseEvent();
    // Desktops page: the editors' reports and the console's
    void onSingleDesktpSettingsChange(int desktopNum, QString name);
    void onDesktopScaleChange(int desktopNum, int scale);
    void onSingleDesktopExport(int desktopNum);
    void onSingleDesktopImport(int desktopNum);
    void onSetScaleAfterImport(int desktopNum, int scale);
    void onSetHiddenContactsOnBiggerSizeFlag(int desktopNum, bool hiddenContactsOnBiggerSize);
    void on_comboBox_desktopNum_activated(const QString &text);
    // Call-centre page: the queues and pause codes the PBX offers the agent
    void addQueueToList(const QString &name, const QString &idExtNo);
    void addPauseToList(const QString &name, const QString &code, bool isPrivate);
    void refreshCcView();
    // Parking page: one parking of the PBX's list
    void addParking(const QString &number, const QString &spaceStart, int capacity);
    void clear_ComboBox_parkingList();
    void choose_ComboBox_parkingList_data(const QString &parking);
    void refreshParkView();
    // VoIP page: the stored choices applied to the device lists of the SIP library (direct from
    // the softphone, which needs the devices set when the call returns); the lists are asked
    // for only the first time and when the page opens
    void setupVoIPIO(sip::Endpoint *ep);
    // the PBX allows the softphone for this user
    void onVoipInfoAquired(bool enabled);

signals:
    void disconnectPBX();
    void cleanOldDBConnections(QString dbName);
    void connectToServerPressed(QString userId);
    void connectToServerPressedNoSavePass(QString password, QString userId);
    void removeAccount();
    void changeBRBDelay(int seconds);
    void connectionWithPBXchanged(bool isConnect);
    void setFWDbuttonLedEnable(bool enable);
    void setDNDbuttonLedEnable(bool enable);
    void stopNotification();
    void aboutDialogRequested();
    void showXMLWindow(bool visible);
    void gaTRIXopen();
    // a web token is wanted for the mobile-configuration QR code
    void QRforMobileOpen();
    // the password button while logged in: a voluntary change (false: the PBX demands one)
    void changePassword(bool force);
    void returnWIndowsToDefaultPosRequested();
    void chatterlyVIDRequested(QStringList args);
    void previousChatterlyVIDRequested();
    void updateMainWindowDefaultPosRequested();
    void globalShortcutSet(QString shortcut);
    void callShortcutSet(QString shortcut);
    // the secret store did not take the password: it is not remembered (told to the user once)
    void passwordNotRemembered();
    // the synchronisation row of the connection page: the phone book again from the stored
    // marker, the call history from a marker the user typed (sent as typed, also empty)
    void prefDialogSendSync_REQ();
    void sendHistoryRequestWithMarker(QString marker);
    // an "Update_REQ" with state, DND, application state, info text, its time, custom state and
    // the subscriber's id
    void prefDialogSendUpdate_REQ(QString state, QString dndStat, QString appState, QString appInfo,
                                  QString appInfoTime, QString customState, QString id);
    // music on hold towards the other party of the call, on or off
    void playWav(bool start);

    // General page
    void callMultimediaButtonSet(bool on);
    void doubleClickFunctionChanged(int index);
    void sendChangeButtonOrder();
    void accOnlyModeChange(bool on);
    // Notifications page; the first four are relays of the messaging window and the softphone
    void newMessageFromExistingContactArrived();
    void newMessageFromNewContactArrived();
    void newCallIncomming();
    void callAccepted();
    void changeUserRingtone(int type);
    void changeNewMessageRingtone(int type);
    void soundOutputChanged(QVariant device);
    void soundInputChanged(QVariant device);
    void ringOutputChanged(QString deviceName);
    void extraNotificationCounterSignal(int time, int type);
    // how long the new-message pop-up stays: 0 never shown, 1 until closed, else milliseconds
    void setBubbleDuration(int duration);
    // Forwarding and do-not-disturb: requests to the PBX (OnOff 1 on, 0 off)
    void sendFwdSettingsToVUQ(int fwdAllOnOff, QString fwdAllNumber, int fwdBusyOnOff, QString fwdBusyNumber,
                              int fwdNoAnswerOnOff, QString fwdNoAnswerNumber, int fwdNoAnswerRingTime);
    void sendFwdSettingsToVUQ_allOnly(int fwdAllOnOff, QString fwdAllNumber);
    void sendFwdSettingsToVUQ_busyOnly(int fwdBusyOnOff, QString fwdBusyNumber);
    void sendFwdSettingsToVUQ_noAnswerOnly(int fwdNoAnswerOnOff, QString fwdNoAnswerNumber, int fwdNoAnswerRingTime);
    void sendFwdSettingsToJOQ(int fwdOnOff, QString fwdStatus, QString fwdType, QString number, int ringCount);
    void sendDndSettings(int dndOnOff);
    // seconds of inactivity before DND goes on, 0 for never
    void changeBRBDelayDND(int seconds);
    void setFWDbuttonTolltip(QString tip);
    // VoIP page: the SIP library's device index for the softphone (255: the stored device is
    // gone), and the softphone switch
    void soundInputVoIPChanged(int index);
    void soundOutputVoIPChanged(int index);
    void voipEnabledIfAvailable(bool enable);
    // Desktops page, for the console's desktop manager (desktopNum 255: every desktop)
    void desktopSettingsChange();
    void singleDesktopClear(int desktopNum);
    void desktopExport(int desktopNum);
    void desktopImport(int desktopNum);
    // LDAP page: the settings changed; the test button asks for a search for the text, whose
    // report comes back through setTestLogsHtml
    void LDAPchanged();
    void testLDAPconnection(QString testText);
    // Call-centre page: the buttons to show and the window's arrays of four labels and codes.
    // Receivers read (and copy) them during the call and never keep the pointers.
    void setCustomButtonsInMainWindow(int number, QString *pbCustomTextTab, QString *pbCustomCodeTab);
    // Parking page: the parking the program uses, or no longer uses
    void useThisParking(QString number, QString spaceStart, int capacity);
    void unuseThisParking(QString number);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_comboBox_displays_activated(int index);
    void on_groupBox_otherThanDefaultMonitor_clicked(bool checked);
    void on_pushButton_confirnNewDisplay_released();
    void onConfirmDisplayTimerTimeout();
    void on_pushButton_released();
    void on_pushButtonChangePass_released();
    void on_pushButton_readACF_released();
    void on_lineEditServerIp_returnPressed();
    void on_lineEditPassword_returnPressed();
    void on_lineEditCatalogNum_returnPressed();
    void on_checkBoxPassRem_toggled(bool checked);
    void on_checkBox_encrypted_released();
    void on_checkBox_selfSignedCertificate_released();
    void on_checkBox_askPasswordWhenOpen_released();
    void on_pushButton_7_clicked();
    void showXmlWindow();
    void on_pushButton_sendLogs_released();
    void on_pushButton_gaTRIXopen_released();
    void on_pushButton_8_clicked();
    void on_pushButton_removeAccount_released();
    void on_pushButton_2_clicked();
    void on_pushButton_5_clicked();

    // General page
    void on_checkBoxAutostartRun_toggled(bool checked);
    void on_checkBoxStartMinimized_toggled(bool checked);
    void on_checkBox_darkMode_toggled(bool checked);
    void on_spinBoxBRB_valueChanged(int minutes);
    void showCountWords();
    void on_comboBoxChoseButtonOrder_currentIndexChanged(int index);
    void on_checkBox_showCallWidget_toggled(bool checked);
    void on_checkBox_copyName_toggled(bool checked);
    void on_pushButton_clearAppShortcut_released();
    void on_pushButton_clearCallShortcut_released();
    void on_checkBox_mbtnCall_released();
    void on_checkBox_accOnly_released();
    void on_comboBox_doubleClickFunct_activated(int index);
    // Notifications page
    void on_checkBox_ringtone_stateChanged(int state);
    void on_checkBox_newMessage_stateChanged(int state);
    void on_comboBox_ringtone_activated(int index);
    void on_pushButton_readFile_released();
    void on_comboBox_newMessageRingtone_activated(int index);
    void on_comboBox_periodicReminder_activated(int index);
    void on_checkBox_FirstMessage_stateChanged(int state);
    void on_checkBox_stateChanged(int state);
    void on_comboBox_audioOut_activated(int index);
    void on_comboBox_audioIn_activated(int index);
    void on_comboBox_bubble_activated(int index);
    // Forwarding and do-not-disturb pages
    void on_checkBox_fwdAll_stateChanged(int state);
    void on_checkBox_fwdBusy_stateChanged(int state);
    void on_checkBox_fwdNoAnswer_stateChanged(int state);
    void on_checkBox_joq_fwd_stateChanged(int state);
    void on_comboBox_fwdButtonFunction_currentIndexChanged(int index);
    void on_comboBox_dndButtonFunction_currentIndexChanged(int index);
    // VoIP page
    void on_comboBox_VoIP_audioIn_activated(int index);
    void on_comboBox_VoIP_audioOut_activated(int index);
    void on_groupBox_enableVoIP_clicked(bool checked);
    void on_lineEdit_sipAddress_textChanged(const QString &text);
    void on_lineEdit_sipPort_textChanged(const QString &text);
    // Desktops page
    void on_pushButton_exportAll_released();
    void on_pushButton_importAll_released();
    // LDAP page
    void on_checkBox_LDAP_enable_released();
    void on_comboBox_LDAP_protocol_activated(int index);
    void on_lineEdit_LDAP_userName_editingFinished();
    void on_lineEdit_LDAP_password_editingFinished();
    void on_lineEdit_LDAP_server_editingFinished();
    void on_lineEdit_LDAP_port_editingFinished();
    void on_lineEdit_LDAP_base_editingFinished();
    void on_lineEdit_LDAP_nameFilter_editingFinished();
    void on_lineEdit_LDAP_numberFilter_editingFinished();
    void on_lineEdit_LDAP_displayName_editingFinished();
    void on_checkBox_incomingLookup_released();
    void on_pushButton_test_released();
    // Call-centre page
    void on_comboBox_customPBnum_currentIndexChanged(int index);
    void on_comboBox_action1_activated(int index);
    void on_comboBox_action2_activated(int index);
    void on_comboBox_action3_activated(int index);
    void on_comboBox_action4_activated(int index);
    void on_comboBox_queue1_activated(int index);
    void on_comboBox_queue2_activated(int index);
    void on_comboBox_queue3_activated(int index);
    void on_comboBox_queue4_activated(int index);
    void on_comboBox_pauseReason1_activated(int index);
    void on_comboBox_pauseReason2_activated(int index);
    void on_comboBox_pauseReason3_activated(int index);
    void on_comboBox_pauseReason4_activated(int index);
    void on_lineEdit_label1_editingFinished();
    void on_lineEdit_label2_editingFinished();
    void on_lineEdit_label3_editingFinished();
    void on_lineEdit_label4_editingFinished();
    // Parking page: the user's choice
    void on_comboBox_parkingList_activated(int index);

private:
    void refreshScreenList();
    void refreshScreenChoice();
    void startDisplayChangeConfirmation();
    void saveMyScreen(const QString &name);

    QString currentScreenName = QStringLiteral("default");
    // the usable part of the screen the console's windows are on
    QRect chosenScreenArea() const;
    // placed by the program once shown: the console's screen, else where the user left it
    void placeWhenShown();
    void widenForPages();
    void breakTickBoxTexts();
    void wrapShortRows();
    bool m_widenQueued = false;
    // a page's leave check is asking (its box open): no second check meanwhile
    bool m_leavingPage = false;
    bool m_placedOnce = false;
    QSize currentScreenSize;
    QString previousScreenName;
    bool recheckOtherScreenOnRevert = false;
    QTimer confirmDisplayTimer;
    // the windows were moved to another screen and the window manager may hand the activation
    // to one of them: the window stays open until it is active again
    bool m_keepOpenThroughMove = false;
    int confirmDisplayCountdown = 15;
    QString consoleScreenName;
    void readCatalogNumberFromSettings();
    void connectToDatabase(const QString &userId);
    // true when the page is complete; false while the password still comes from the store
    bool setupPrefDialog();
    void finishSetupPrefDialog();
    // the stored row layout (the default when none) to the lists
    void applyStoredIconPosition();
    void continueTryToConnect();
    void saveLoginData();
    // the tick for the PBX's own certificate as the login that just succeeded used it
    void keepCertificateChoiceOfLogin();
    void startAccountHandOver();
    void finishAccountRemoval(const QString &login);
    bool removeDB(const QString &userId);
    void onPasswordRead(const QString &login, const QString &password, bool found);
    void onPasswordWritten(const QString &login, bool ok);
    void refreshConnectionInfo();
    // shows a page with what entering it refreshes; leaves the left page's checks to the caller
    void showPage(int target);
    bool hasOwnDialogOpen() const;
    // QR code of the connection page: kept for a minute, else asked for anew
    void showQRCode();
    void qrReadyRead();
    void showQrMissing();
    void qrFinished();
    // true when the preferences are not locked, or the user gave the lock's password
    bool passLock();
    bool updateUserData(const QString &sql, const QVariant &value);

    // General page
    void setupAutostart();
    // selects the stored state-icon layout and hands it on, also when the list shows it already
    void selectIconPosition(int index);
    // Notifications page and its player
    void setUpNotificationPlayer();
    void tearDownNotificationPlayer();
    // runs the call in the player's thread and waits for it
    void callPlayerAndWait(const std::function<void(NotificationPlayer *)> &call);
    void applyRingtoneEnabled(bool on);
    void applyNewMessageEnabled(bool on);
    void updateReminderListEnabled();
    void setFromFileRingtne(bool set);
    void fallBackToFirstRingtone();
    bool copyOwnRingtone(const QString &chosen, QString *error);
    // Forwarding and do-not-disturb pages
    QVector<QPair<QRadioButton *, QString>> fwdCallTypes() const;
    QVector<QPair<QRadioButton *, QString>> fwdConditions() const;
    int readButtonFunction(const QString &statement);
    void writeSettings(const QString &statement, const QVariantList &values);
    void showForwardingControls();
    void updateFwdButton();
    int dndInactivitySeconds() const;
    // the forwarding kinds of the page, each with its own controls
    enum FwdGroup { FwdAllGroup, FwdBusyGroup, FwdNoAnswerGroup, FwdJoqGroup, FwdGroupCount };
    // a change of the user's on the forwarding or DND page marks its kind as edited
    void watchFwdDndEdits();
    void forgetFwdDndEdits();
    // the window on that page, chosen as a click in the page list would
    void openOnPage(QWidget *page);
    // LDAP page
    void onLdapSettingChanged();
    bool syncLdapPassword();
    void onLdapPasswordRead(const QString &key, const QString &password, bool found);
    void onLdapPasswordStored(const QString &key, bool ok);
    // Call-centre page
    void setupCcControls();
    void emitCustomButtons();

    Ui::PreferencesWidget *ui;
    PreferencesWidget_conncetionInfo *m_connectionInfo;
    QSqlDatabase m_database;
    bool m_loggedIn = false;
    // mobile-configuration QR code: the bytes so far, when the shown image came, its download
    // the QR code picture as the web module sends it, at most kMaxQrBytes
    static constexpr int kMaxQrBytes = 1024 * 1024;
    QByteArray m_qrImageData;
    QDateTime m_qrImageTime;
    QPointer<QNetworkReply> m_qrReply;
    // the account (login and PBX address) the running download, and the shown code, are for:
    // a code configures the mobile application for that account only
    QString m_qrRequestAccount;
    QString m_qrImageAccount;
    QString qrAccount() const;
    bool m_changePasswordMode = false;
    bool m_savePassword = true;
    bool m_suppressReconnectOnce = false;
    bool m_consoleWorkingMode = false;
    bool m_closingFromOk = false;
    QString m_currentUserId;
    // login whose data folder goes once every component has closed its database
    QString m_pendingRemoval;
    // "Clear application data": the account whose data go once every connection is closed
    QString m_accountToRemove;
    // the start-up connect waits for the stored password
    bool m_connectAfterSetup = false;
    // a hand-over connected the account while the start-up connect waited
    bool m_connectedWhileSettingUp = false;
    QString m_awaitedPasswordLogin;
    // the account whose stored row layout is in force
    QString m_iconPositionOf;
    QTimer *m_connectButtonTimer;
    // stands for the pause before a new connection; the GUI thread never sleeps
    QTimer *m_connectDelayTimer;
    QShortcut *m_showLogsShortcut;
    QShortcut *m_showXmlShortcut;
    QStandardItemModel *m_pageModel;
    ListViewDelegate *m_pageDelegate;
    DialogPasswordAsk *m_passwordDialog;
    PasswordStore *m_passwordStore;
    SendLogWidget *m_sendLogWidget;
    bool m_darkModeRestartPending = false;
    bool m_iconPositionReady = false;
    // cleared by the first DND report of a refresh in this run of the program
    bool m_firstDndRefresh = true;
    // What the PBX last reported for each forwarding kind and for DND. A kind the user changed on
    // its page and has not sent yet keeps the user's values when a report comes (the report is
    // remembered here); leaving the page sends them.
    struct FwdReported
    {
        bool on = false;
        QString number;
    };
    FwdReported m_fwdReported[FwdGroupCount];
    bool m_fwdEdited[FwdGroupCount] = {};
    bool m_dndReported = false;
    bool m_dndEdited = false;
    // set while the pages show what the PBX reported or what was sent: no change of the user's
    bool m_showingPbxState = false;
    QString m_ownRingtonePath;
    NotificationPlayer *m_notificationPlayer = nullptr;
    QThread *m_audioThread = nullptr;
    QPointer<sip::Endpoint> m_sipEndpoint;
    // the SIP library's device list the two lists were made from (its indexes are theirs)
    int m_voipDeviceGeneration = -1;
    Preferences_singleDesktopEditForm *m_desktopForms[DesktopCount] = {};
    // LDAP page: the bind password's key in the secret store and what it holds there
    PasswordStore *m_ldapPasswordStore = nullptr;
    QString m_ldapPasswordKey;
    QString m_ldapStoredPassword;
    bool m_ldapPasswordLoaded = false;
    // Call-centre page: the stored buttons and the controls of each
    int pbCustomNumber = 0;
    QString pbCustomTextTab[CcButtons];
    QString pbCustomCodeTab[CcButtons];
    QComboBox *actionBoxes[CcButtons] = {};
    QComboBox *queueBoxes[CcButtons] = {};
    QComboBox *pauseBoxes[CcButtons] = {};
    QLabel *pauseLabels[CcButtons] = {};
    QLineEdit *labelEdits[CcButtons] = {};
    QGroupBox *buttonGroups[CcButtons] = {};
    // Parking page
    QString currentParking;
};
