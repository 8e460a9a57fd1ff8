#pragma once
// Application flags, command-line options and mirrors of preferences, readable from every thread,
// and the small installation-settings stores that the whole program shares.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;

namespace AppGlobals {

bool isConsoleMode();
void setConsoleMode(bool v);
bool isDarkMode();
void setDarkMode(bool v);
QString instanceName();
void setInstanceName(const QString &v);
bool isUpdateOnStart();
void setUpdateOnStart(bool v);
bool isDebugOn();
void setDebugOn(bool v);
bool isCallCentreView();
void setCallCentreView(bool v);
bool isCameraOverride();
void setCameraOverride(bool v);
void setCameraAllowed(bool v);
bool isWatchdogDisabled();
void setWatchdogDisabled(bool v);
QString aecOption();
void setAecOption(const QString &v);
QString vlcArgs();
void setVlcArgs(const QString &v);
bool isPolishLanguage();
void setPolishLanguage(bool v);
bool isAccOnlyMode();
void setAccOnlyMode(bool v);
bool isCopyNameNumberToClipboard();
void setCopyNameNumberToClipboard(bool v);
int doubleClickFunction();
void setDoubleClickFunction(int v);
int periodicReminder();
void setPeriodicReminder(int v);
QString parkingNumber();
void setParkingNumber(const QString &v);
bool isStartMinimized();
void setStartMinimized(bool v);
bool isShowCallWidget();
void setShowCallWidget(bool v);
bool isShowCallInfo();
void setShowCallInfo(bool v);
void setSoundsEnabled(bool v);
void setNewMessageSound(bool v);
void setRingtoneSound(bool v);
bool isSoftphoneEnabled();
void setSoftphoneEnabled(bool v);
bool isEncryptedXml();
void setEncryptedXml(bool v);
bool acceptSelfSignedCertificate();
void setAcceptSelfSignedCertificate(bool v);
QString serverHost();
// "host" or "host:port"; only the host is kept
void setServerAddress(const QString &address);
void setSipServer(const QString &v);
void setSipPort(const QString &v);
bool isLdapIncomingLookup();
void setLdapIncomingLookup(bool v);
bool isSyncInProgress();
void setSyncInProgress(bool v);
bool isConferenceSelectionMode();
void setConferenceSelectionMode(bool v);
bool isStaticConferenceEditMode();
void setStaticConferenceEditMode(bool v);
bool isVoipCallActive();
void setVoipCallActive(bool v);
bool isRegisterInfoReceived();
void setRegisterInfoReceived(bool v);
QString currentCallId();
void setCurrentCallId(const QString &v);
bool isMessagingTabsFlag();
void setMessagingTabsFlag(bool v);
int fileServerMaxFileMB();
void setFileServerMaxFileMB(int v);
int historyRowCount();
void setHistoryRowCount(int v);
int historyMaxId();
void setHistoryMaxId(int v);
int buttonOrder();
void setButtonOrder(int v);

constexpr int defaultSilenceThreshold = 1500;
constexpr int defaultTalkingThreshold = 500;

// Shared by the update check, the recordings player, the announcement files and the file
// transfer. Created on first use (after the application object exists); main releases it
// before the application object goes away.
// Null before the application object exists and after the release.
QNetworkAccessManager *networkAccessManager();
void releaseNetworkAccessManager();

// Folder for clipboard and other temporary files: readable by the user only (0700), never a
// predictable name in the shared temporary folder. Created on first use; empty when no private
// folder could be made.
QString privateTempFolder();

// computed
bool isCameraAvailable();
bool isNewMessageSoundOn();
bool isRingtoneSoundOn();
QString sipServerAddress();
QString themeIconFolder();
QString sharedIconFolder();
QString osVersionName();
// camera-allowed and voip-allowed take the camera override; before every connection attempt
void applyCameraOverride();

// status-change alerts ("User_alerts")
void initAlertSettings();
bool statusAlert(const QString &contactId, QString *value = nullptr);
void setStatusAlert(const QString &contactId, const QString &value);
void removeStatusAlert(const QString &contactId);
void markAllStatusAlertsAfterDisconnect();

// recent emoji ("User_emoji")
void initEmojiSettings();
bool addRecentEmoji(const QString &emoji);
QStringList recentEmojis(int count);
bool isEmojiListLocked();
void setEmojiListLocked(bool locked);

// location-sharing permissions ("User_gpsPermissions")
void initGpsPermissionSettings();
void setGpsPermission(const QString &number, int period, const QString &grantTime,
                      const QString &latitude, const QString &longitude,
                      const QString &locationTime);
void removeGpsPermission(const QString &number);
bool removeExpiredGpsPermissions();
int gpsPermission(const QString &number, QString *expiry);

// VEXIL envelope markers used by the PBX reader's framer
const QByteArray &vexilOpen();   // "<VEXIL>"
const QByteArray &vexilClose();  // "</VEXIL>"
const QByteArray &xmlDeclOpen(); // "<?xml"
const QByteArray &xmlDeclClose(); // "?>"

// typed emoticon -> emoji, in the order they are tried
const QList<QPair<QString, QString>> &emoticonTable();

// held by the clipboard helpers while they copy; a second copy is refused while not empty
QString clipboardBusyText();
void setClipboardBusyText(const QString &v);

} // namespace AppGlobals
