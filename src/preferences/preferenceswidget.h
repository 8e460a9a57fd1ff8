#pragma once
// The settings window. Besides its pages it owns the account: it reads the stored login at
// start, prepares that user's database on its own connection, hands a new account over to the
// rest of the program and starts the PBX link, and shows the link's state in words.
//
// The remembered password lives in the desktop's secret store (PasswordStore); user_data keeps
// only the "remember" flag, and the link gets the password handed over in memory.

#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>

class DialogPasswordAsk;
class ListViewDelegate;
class PasswordStore;
class PreferencesWidget_conncetionInfo;
class QShortcut;
class QStandardItemModel;
class QTimer;

namespace Ui {
class PreferencesWidget;
}

class PreferencesWidget : public QWidget
{
    Q_OBJECT

public:
    // item data role of a page-list row: the stack index of its page
    static constexpr int PageIndexRole = Qt::UserRole + 3;
    static constexpr int ConnectDelayMs = 1000;
    static constexpr int ConnectButtonDelayMs = 2000;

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

public slots:
    void tryToConnect();
    void checkLoginDataAndConnect(bool force);
    void doAfterClearingOldDB();
    void setLoggedInState(bool loggedIn);
    void readNewConfFromFileFunction(const QString &iniFile);
    void bringWindowToFrontOrOpen();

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
    void connectionInfo_changeToCertificateRefused(int problem, const QString &certificate);
    void connectionInfo_changeToLoginNotSent(int problem);

    void setupPageList(bool doNotClick);
    // a row of the page list chosen by the user
    void on_listView_clicked(const QModelIndex &index);
    // fromList: the user chose the row (the checks of the page being left belong to that)
    void showListRow(const QModelIndex &index, bool fromList);
    void setBestFirstPage();
    void setConnectionPage(bool showQR, bool doNotClickOnList = false);
    void setHelmsboardworkingMode();
    void setButtonChangePassMode(bool changeMode);
    void openLogsDir();
    void setTestLogsHtml(const QString &html);
    // a password the PBX accepted after a change; remembered only when the user chose so
    void saveNewPassword(const QString &password);
    void setPasswordText(const QString &password);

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
    void returnWIndowsToDefaultPosRequested();
    void updateMainWindowDefaultPosRequested();
    void globalShortcutSet(QString shortcut);
    void callShortcutSet(QString shortcut);
    // the secret store did not take the password: it is not remembered (told to the user once)
    void passwordNotRemembered();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_pushButton_released();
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
    void on_pushButton_gaTRIXopen_released();
    void on_pushButton_8_clicked();
    void on_pushButton_removeAccount_released();

private:
    void readCatalogNumberFromSettings();
    void connectToDatabase(const QString &userId);
    // true when the page is complete; false while the password still comes from the store
    bool setupPrefDialog();
    void finishSetupPrefDialog();
    void continueTryToConnect();
    void saveLoginData();
    void startAccountHandOver();
    void finishAccountRemoval(const QString &login);
    bool removeDB(const QString &userId);
    void onPasswordRead(const QString &login, const QString &password, bool found);
    void onPasswordWritten(const QString &login, bool ok);
    void refreshConnectionInfo();
    // shows a page with what entering it refreshes; leaves the left page's checks to the caller
    void showPage(int target);
    bool hasOwnDialogOpen() const;
    bool updateUserData(const QString &sql, const QVariant &value);

    Ui::PreferencesWidget *ui;
    PreferencesWidget_conncetionInfo *m_connectionInfo;
    QSqlDatabase m_database;
    bool m_loggedIn = false;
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
    QString m_awaitedPasswordLogin;
    bool m_passwordWarningShown = false;
    QTimer *m_connectButtonTimer;
    // stands for the pause before a new connection; the GUI thread never sleeps
    QTimer *m_connectDelayTimer;
    QShortcut *m_showLogsShortcut;
    QShortcut *m_showXmlShortcut;
    QStandardItemModel *m_pageModel;
    ListViewDelegate *m_pageDelegate;
    DialogPasswordAsk *m_passwordDialog;
    PasswordStore *m_passwordStore;
    QPointer<QWidget> m_passwordWarning;
};
