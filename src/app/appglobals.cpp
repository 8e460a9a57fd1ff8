/*
 * Holds the program's shared settings and state behind static getters and setters, so that any
 * part can read them without passing an object along. Plain flags, numbers and texts sit in
 * file-local values that last as long as the process; a few getters combine two of them, such as a
 * sound with its master switch. Alerts, recent emoji and location permissions are kept in three
 * QSettings groups, each behind its own lock. Each group must be opened by its init function
 * first: until then lookups answer with nothing or a default, and writes are dropped.
 */
#include "appglobals.h"

#include "gpspermission.h"
#include "platformuser.h"
#include "processvalue.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include <memory>

using namespace ProcessValue;

namespace {
// These starting values hold until a setter runs: updating on start and the softphone begin
// switched on, the other flags off.
Flag s_consoleMode{false}, s_darkMode{false}, s_updateOnStart{true}, s_debugOn{false},
    s_callCentreView{false}, s_cameraOverride{false}, s_cameraAllowed{false},
    s_watchdogDisabled{false}, s_polish{false}, s_accOnly{false}, s_copyToClipboard{false},
    s_startMinimized{false}, s_showCallWidget{false}, s_showCallInfo{false},
    s_soundsEnabled{false}, s_newMessageSound{false}, s_ringtone{false},
    s_softphoneEnabled{true}, s_encryptedXml{false}, s_selfSigned{false},
    s_ldapIncoming{false}, s_syncInProgress{false}, s_conferenceSelection{false},
    s_staticConferenceEdit{false}, s_voipCallActive{false}, s_registerInfoReceived{false},
    s_messagingTabs{false};
Number s_doubleClick{0}, s_periodicReminder{0}, s_fileServerMaxMB{0}, s_historyRowCount{0},
    s_historyMaxId{0}, s_buttonOrder{3};
// Texts start empty, and sipServerAddress() relies on that: an empty s_sipServer or s_sipPort
// means that none was set.
Text s_instanceName, s_aec, s_vlcArgs, s_parkingNumber, s_serverHost, s_sipServer, s_sipPort,
    s_currentCallId, s_clipboardBusy;

QMutex s_buttonOrderMutex;

// Expiry times of location permissions are both written and parsed with this format. If it
// changed, stored expiries would no longer parse, and removeExpiredGpsPermissions() keeps an entry
// whose expiry it cannot read.
const char *const kDateFormat = "yyyy-MM-dd hh:mm:ss";
const QString kDefaultEmoji = QString::fromUcs4(U"\U0001F642");

// One installation-settings store opened on its group; the lock keeps the GUI and the
// database threads from using the QSettings object at the same time.
struct Store
{
    // QMutex is not recursive here: a function that holds it must not call another one that locks
    // the same store, or the thread blocks itself for good.
    QMutex mutex;
    // Null until open() has run, so users of a store test it, and they do so with the mutex held.
    std::unique_ptr<QSettings> settings;

    void open(const char *group)
    {
        // The lock covers replacing the object too, so a second open() cannot pull the settings
        // away from a thread that is using them.
        QMutexLocker lock(&mutex);
        // The organisation and application names select where the settings live, so both must be
        // set on the application before a store is opened.
        settings = std::make_unique<QSettings>(QCoreApplication::organizationName(),
                                               QCoreApplication::applicationName());
        // The group is never ended, so keys are given without it: id_201 in the alerts store is
        // really User_alerts/id_201.
        settings->beginGroup(QLatin1String(group));
    }
};
Store s_alerts, s_emoji, s_gps;

// QPointer goes null by itself if the manager is deleted elsewhere, so networkAccessManager()
// never hands out a dangling pointer; it makes a new one instead.
QPointer<QNetworkAccessManager> s_nam;
// Tells "not made yet" from "released": both leave s_nam null, but after a release no new manager
// may appear.
bool s_namReleased = false;
} // namespace

// Each use of these macros defines a getter and setter pair over one value. Every access stands
// alone: reading a value and then setting it is two steps, and another thread may write in
// between.
#define NT_FLAG(getter, setter, var)                                                       \
    bool AppGlobals::getter() { return var.load(); }                                       \
    void AppGlobals::setter(bool v) { var.exchange(v); }
#define NT_NUMBER(getter, setter, var)                                                     \
    int AppGlobals::getter() { return var.load(); }                                        \
    void AppGlobals::setter(int v) { var.exchange(v); }
#define NT_TEXT(getter, setter, var)                                                       \
    QString AppGlobals::getter() { return var.get(); }                                     \
    void AppGlobals::setter(const QString &v) { var.set(v); }

NT_FLAG(isConsoleMode, setConsoleMode, s_consoleMode)
NT_FLAG(isDarkMode, setDarkMode, s_darkMode)
NT_TEXT(instanceName, setInstanceName, s_instanceName)
NT_FLAG(isUpdateOnStart, setUpdateOnStart, s_updateOnStart)
NT_FLAG(isDebugOn, setDebugOn, s_debugOn)
NT_FLAG(isCallCentreView, setCallCentreView, s_callCentreView)
NT_FLAG(isCameraOverride, setCameraOverride, s_cameraOverride)
NT_FLAG(isWatchdogDisabled, setWatchdogDisabled, s_watchdogDisabled)
NT_TEXT(aecOption, setAecOption, s_aec)
NT_TEXT(vlcArgs, setVlcArgs, s_vlcArgs)
NT_FLAG(isPolishLanguage, setPolishLanguage, s_polish)
NT_FLAG(isAccOnlyMode, setAccOnlyMode, s_accOnly)
NT_FLAG(isCopyNameNumberToClipboard, setCopyNameNumberToClipboard, s_copyToClipboard)
NT_NUMBER(doubleClickFunction, setDoubleClickFunction, s_doubleClick)
NT_NUMBER(periodicReminder, setPeriodicReminder, s_periodicReminder)
NT_TEXT(parkingNumber, setParkingNumber, s_parkingNumber)
NT_FLAG(isStartMinimized, setStartMinimized, s_startMinimized)
NT_FLAG(isShowCallWidget, setShowCallWidget, s_showCallWidget)
NT_FLAG(isShowCallInfo, setShowCallInfo, s_showCallInfo)
NT_FLAG(isSoftphoneEnabled, setSoftphoneEnabled, s_softphoneEnabled)
NT_FLAG(isEncryptedXml, setEncryptedXml, s_encryptedXml)
NT_FLAG(acceptSelfSignedCertificate, setAcceptSelfSignedCertificate, s_selfSigned)
NT_FLAG(isLdapIncomingLookup, setLdapIncomingLookup, s_ldapIncoming)
NT_FLAG(isSyncInProgress, setSyncInProgress, s_syncInProgress)
NT_FLAG(isConferenceSelectionMode, setConferenceSelectionMode, s_conferenceSelection)
NT_FLAG(isStaticConferenceEditMode, setStaticConferenceEditMode, s_staticConferenceEdit)
NT_FLAG(isVoipCallActive, setVoipCallActive, s_voipCallActive)
NT_FLAG(isRegisterInfoReceived, setRegisterInfoReceived, s_registerInfoReceived)
NT_TEXT(currentCallId, setCurrentCallId, s_currentCallId)
NT_FLAG(isMessagingTabsFlag, setMessagingTabsFlag, s_messagingTabs)
NT_NUMBER(fileServerMaxFileMB, setFileServerMaxFileMB, s_fileServerMaxMB)
NT_NUMBER(historyRowCount, setHistoryRowCount, s_historyRowCount)
NT_NUMBER(historyMaxId, setHistoryMaxId, s_historyMaxId)
NT_TEXT(clipboardBusyText, setClipboardBusyText, s_clipboardBusy)

#undef NT_FLAG
#undef NT_NUMBER
#undef NT_TEXT

void AppGlobals::setCameraAllowed(bool v) { s_cameraAllowed.exchange(v); }
// The two sound setters, the master switch and the SIP setters have no plain getter. Their values
// are read back only in combination, through isNewMessageSoundOn(), isRingtoneSoundOn() and
// sipServerAddress().
void AppGlobals::setSoundsEnabled(bool v) { s_soundsEnabled.exchange(v); }
void AppGlobals::setNewMessageSound(bool v) { s_newMessageSound.exchange(v); }
void AppGlobals::setRingtoneSound(bool v) { s_ringtone.exchange(v); }
void AppGlobals::setSipServer(const QString &v) { s_sipServer.set(v); }
void AppGlobals::setSipPort(const QString &v) { s_sipPort.set(v); }
QString AppGlobals::serverHost() { return s_serverHost.get(); }

// Keeps the host and drops what follows the first colon: "pbx:8080" is stored as "pbx", while
// "pbx" is stored unchanged.
void AppGlobals::setServerAddress(const QString &address)
{
    s_serverHost.set(address.contains(QLatin1Char(':')) ? address.split(QLatin1Char(':')).value(0)
                                                         : address);
}

int AppGlobals::buttonOrder() { return s_buttonOrder.load(); }
void AppGlobals::setButtonOrder(int v)
{
    QMutexLocker lock(&s_buttonOrderMutex);
    s_buttonOrder.exchange(v);
}

// Made on first use, and by Qt's rules it then belongs to the thread that asked first. Returns
// null before the application object exists and after releaseNetworkAccessManager(), so callers
// must allow for that.
QNetworkAccessManager *AppGlobals::networkAccessManager()
{
    // the manager must not outlive the application object, so it is never made without one
    if (!s_nam && !s_namReleased && QCoreApplication::instance())
        s_nam = new QNetworkAccessManager();
    return s_nam;
}

// For shutdown, while the application object still exists. It cannot be undone, and it is harmless
// when no manager was ever made, as deleting null does nothing.
void AppGlobals::releaseNetworkAccessManager()
{
    delete s_nam.data();
    s_nam = nullptr;
    s_namReleased = true;
}

// Returns a folder that belongs to the current user, created if needed, or an empty string when
// there is none to use; callers must check for that before building a path from it.
QString AppGlobals::privateTempFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // The user's id keeps the folders of several users apart when the base is the common temp
    // folder.
    const QString folder = base + QStringLiteral("/nimbletalker-tmp-") + PlatformUser::id();
    QDir().mkpath(folder);
    const QFileInfo info(folder);
    // a folder of that name that someone else made is not used
    if (!info.isDir() || QString::number(info.ownerId()) != PlatformUser::id())
        return QString();
    // mkpath() leaves the rights to the process's defaults, so they are narrowed to the owner on
    // each call. This comes after the owner check because only the owner may change them.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner);
    return folder;
}

// The override can only add the camera: it makes the camera available even when s_cameraAllowed is
// off.
bool AppGlobals::isCameraAvailable() { return s_cameraAllowed.load() || s_cameraOverride.load(); }
bool AppGlobals::isNewMessageSoundOn() { return s_newMessageSound.load() && s_soundsEnabled.load(); }
bool AppGlobals::isRingtoneSoundOn() { return s_ringtone.load() && s_soundsEnabled.load(); }

// Builds "host:port" for SIP. Without a SIP server of its own the general server's host is used:
// host "pbx", no SIP server and port "5070" give "pbx:5070"; with no port the result is just
// "pbx".
QString AppGlobals::sipServerAddress()
{
    QString rv = s_sipServer.get();
    if (rv.isEmpty())
        rv = serverHost();
    const QString port = s_sipPort.get();
    if (!port.isEmpty())
        rv += QLatin1Char(':') + port;
    return rv;
}

QString AppGlobals::themeIconFolder()
{
    // The path ends in a slash, so an icon's file name is appended directly. It follows the
    // current mode, so icons loaded earlier have to be loaded again after a switch.
    return isDarkMode() ? QStringLiteral(":/Icons/darkMode/") : QStringLiteral(":/Icons/lightMode/");
}

QString AppGlobals::sharedIconFolder() { return QStringLiteral(":/Icons/shared/"); }

QString AppGlobals::osVersionName()
{
    const QString name = QSysInfo::prettyProductName();
    const QString build = QSysInfo::kernelVersion();
    if (name.isEmpty() || build.isEmpty())
        return QStringLiteral("UNKNOWN");
    // Both texts go into one arg() call, so a percent sign followed by a digit in the product name
    // is not taken for a placeholder.
    return QStringLiteral("%1 (Build %2)").arg(name, build);
}

void AppGlobals::applyCameraOverride()
{
    // Copies the override in both directions: when it is off, camera and VoIP are both forbidden,
    // even if they had been allowed before.
    const bool override = s_cameraOverride.load();
    s_cameraAllowed.exchange(override);
    UserInfo::setVoipAllowed(override);
}

// ---- status-change alerts

void AppGlobals::initAlertSettings() { s_alerts.open("User_alerts"); }

// Tells whether the contact has an alert. The value is written only when one exists, so the
// caller's string otherwise keeps what it held.
bool AppGlobals::statusAlert(const QString &contactId, QString *value)
{
    QMutexLocker lock(&s_alerts.mutex);
    if (!s_alerts.settings)
        return false;
    const QString key = QStringLiteral("id_") + contactId;
    const bool exists = s_alerts.settings->contains(key);
    if (exists && value)
        *value = s_alerts.settings->value(key).toString();
    // Besides writing out pending changes, sync() takes in what other processes stored, which
    // later lookups then see.
    s_alerts.settings->sync();
    return exists;
}

void AppGlobals::setStatusAlert(const QString &contactId, const QString &value)
{
    QMutexLocker lock(&s_alerts.mutex);
    if (!s_alerts.settings)
        return;
    s_alerts.settings->setValue(QStringLiteral("id_") + contactId, value);
    s_alerts.settings->sync();
}

void AppGlobals::removeStatusAlert(const QString &contactId)
{
    QMutexLocker lock(&s_alerts.mutex);
    if (!s_alerts.settings)
        return;
    const QString key = QStringLiteral("id_") + contactId;
    // every synchronised message of a contact asks: without an alert there is nothing to write
    if (!s_alerts.settings->contains(key))
        return;
    s_alerts.settings->remove(key);
    s_alerts.settings->sync();
}

// Replaces the value of every stored alert with one marker. The alerts themselves remain, so
// statusAlert() still finds them, but their earlier values are lost.
void AppGlobals::markAllStatusAlertsAfterDisconnect()
{
    QMutexLocker lock(&s_alerts.mutex);
    if (!s_alerts.settings)
        return;
    const QStringList keys = s_alerts.settings->childKeys();
    for (const QString &key : keys)
        s_alerts.settings->setValue(key, QStringLiteral("AFTER_DISCONNECT"));
    s_alerts.settings->sync();
}

// ---- recent emoji

void AppGlobals::initEmojiSettings()
{
    // open() takes and releases the store's mutex itself, so it has to come before the lock below;
    // the other way round it would wait for itself.
    s_emoji.open("User_emoji");
    QMutexLocker lock(&s_emoji.mutex);
    QSettings &s = *s_emoji.settings;
    // The first slot marks a list that was already filled, so the user's own emoji and lock choice
    // survive the next start.
    if (s.contains(QStringLiteral("e0")))
        return;
    static const char32_t defaults[7] = {U'\U0001F642', U'\U0001F928', U'\U0001F44D', U'\U0001F44E',
                                         U'\U0001F6B6', U'\U0001F697', U'\U0001F552'};
    // A fresh list starts locked: addRecentEmoji() changes nothing until setEmojiListLocked(false)
    // is called.
    s.setValue(QStringLiteral("lockEmojiList"), 1);
    // The explicit length of 1 matters, because the array elements are single characters without a
    // terminating zero.
    for (int i = 0; i < 7; ++i)
        s.setValue(QStringLiteral("e%1").arg(i), QString::fromUcs4(&defaults[i], 1));
    s.sync();
}

QStringList AppGlobals::recentEmojis(int count)
{
    QMutexLocker lock(&s_emoji.mutex);
    QStringList rv;
    // There are seven slots, e0 to e6, so asking for 10 gives 7 entries, and zero or less gives an
    // empty list.
    const int n = qMin(count, 7);
    for (int i = 0; i < n; ++i)
        rv << (s_emoji.settings ? s_emoji.settings->value(QStringLiteral("e%1").arg(i), kDefaultEmoji)
                                      .toString()
                                : kDefaultEmoji);
    return rv;
}

bool AppGlobals::isEmojiListLocked()
{
    QMutexLocker lock(&s_emoji.mutex);
    return s_emoji.settings && s_emoji.settings->value(QStringLiteral("lockEmojiList"), false).toBool();
}

void AppGlobals::setEmojiListLocked(bool locked)
{
    QMutexLocker lock(&s_emoji.mutex);
    if (s_emoji.settings)
        s_emoji.settings->setValue(QStringLiteral("lockEmojiList"), locked);
}

// Moves the emoji to the front of the list. Returns true only when the list changed, so false
// covers a locked list, a store not opened and an emoji that is already first.
bool AppGlobals::addRecentEmoji(const QString &emoji)
{
    QMutexLocker lock(&s_emoji.mutex);
    if (!s_emoji.settings)
        return false;
    QSettings &s = *s_emoji.settings;
    if (s.value(QStringLiteral("lockEmojiList"), false).toBool())
        return false;
    int found = -1;
    for (int i = 0; i < 7; ++i)
        if (s.value(QStringLiteral("e%1").arg(i)).toString().contains(emoji))
            found = i;
    if (found == 0)
        return false;
    // The slot that is given up: the emoji's old place, or the last one if it is new. Found in e3,
    // only e0 to e2 move down and e4 to e6 stay; a new emoji moves all and pushes out e6.
    const int n = found < 0 ? 6 : found;
    // Runs from the back, as each slot must be copied on before it is overwritten; from the front,
    // e0 would spread through all of them.
    for (int k = n - 1; k >= 0; --k)
        s.setValue(QStringLiteral("e%1").arg(k + 1),
                   s.value(QStringLiteral("e%1").arg(k), kDefaultEmoji).toString());
    s.setValue(QStringLiteral("e0"), emoji);
    return true;
}

// ---- location-sharing permissions

void AppGlobals::initGpsPermissionSettings()
{
    // The stream operators let QSettings save and load the struct inside a QVariant, so they are
    // registered before the store is opened and read.
    qRegisterMetaType<tGPS_PERMISSION>("tGPS_PERMISSION");
    qRegisterMetaTypeStreamOperators<tGPS_PERMISSION>("tGPS_PERMISSION");
    s_gps.open("User_gpsPermissions");
}

// Stores a permission under the contact's number, replacing an earlier one. The period selects the
// expiry, counted from the grant time and not from now; a period outside 2 to 4 is stored with an
// empty expiry.
void AppGlobals::setGpsPermission(const QString &number, int period, const QString &grantTime,
                                  const QString &latitude, const QString &longitude,
                                  const QString &locationTime)
{
    // Period 0 withdraws the permission. removeGpsPermission() locks the store itself, so it is
    // called before this function takes the lock.
    if (period == 0) {
        removeGpsPermission(number);
        return;
    }
    // Period 1 stores nothing and leaves an earlier permission as it was.
    if (period == 1)
        return;
    tGPS_PERMISSION p;
    p.number = number;
    p.period = period;
    p.grantTime = grantTime;
    p.latitude = latitude;
    p.longitude = longitude;
    p.locationTime = locationTime;
    const QDateTime granted = QDateTime::fromString(grantTime, QLatin1String(kDateFormat));
    // One hour, one day or a hundred years, the last being practically without end. With period 2,
    // a grant at 23:30:00 expires at 00:30:00 the next day.
    if (period == 2)
        p.expiry = granted.addSecs(3600).toString(QLatin1String(kDateFormat));
    else if (period == 3)
        p.expiry = granted.addDays(1).toString(QLatin1String(kDateFormat));
    else if (period == 4)
        p.expiry = granted.addYears(100).toString(QLatin1String(kDateFormat));
    QMutexLocker lock(&s_gps.mutex);
    if (!s_gps.settings)
        return;
    s_gps.settings->remove(number);
    s_gps.settings->setValue(number, QVariant::fromValue(p));
}

void AppGlobals::removeGpsPermission(const QString &number)
{
    QMutexLocker lock(&s_gps.mutex);
    if (s_gps.settings && s_gps.settings->contains(number))
        s_gps.settings->remove(number);
}

bool AppGlobals::removeExpiredGpsPermissions()
{
    QMutexLocker lock(&s_gps.mutex);
    if (!s_gps.settings)
        return false;
    bool removed = false;
    const QDateTime now = QDateTime::currentDateTime();
    // childKeys() returns a list of its own, so entries can be removed during the loop.
    const QStringList keys = s_gps.settings->childKeys();
    for (const QString &key : keys) {
        const auto p = s_gps.settings->value(key).value<tGPS_PERMISSION>();
        const QDateTime expiry = QDateTime::fromString(p.expiry, QLatin1String(kDateFormat));
        // An entry with an empty or unreadable expiry is kept, as there is no time at which it ran
        // out.
        if (expiry.isValid() && expiry < now) {
            s_gps.settings->remove(key);
            qDebug() << "Usuwam przeterminowane pozwolenie dla:" << key;
            removed = true;
        }
    }
    return removed;
}

// Returns the stored period, or 0 with an emptied expiry when there is no permission; this matches
// period 0 in setGpsPermission(), which removes one.
int AppGlobals::gpsPermission(const QString &number, QString *expiry)
{
    // Clears out expired entries first, so that they count as absent below. It locks the same
    // mutex, so it must run before the lock is taken here.
    removeExpiredGpsPermissions();
    QMutexLocker lock(&s_gps.mutex);
    if (number.isEmpty() || !s_gps.settings || !s_gps.settings->contains(number)) {
        if (expiry)
            expiry->clear();
        return 0;
    }
    const auto p = s_gps.settings->value(number).value<tGPS_PERMISSION>();
    if (expiry)
        *expiry = p.expiry;
    return p.period.toInt();
}

// ---- constants

const QByteArray &AppGlobals::vexilOpen()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference; the three functions below work the same way.
    static const QByteArray v("<VEXIL>");
    return v;
}
const QByteArray &AppGlobals::vexilClose()
{
    static const QByteArray v("</VEXIL>");
    return v;
}
const QByteArray &AppGlobals::xmlDeclOpen()
{
    static const QByteArray v("<?xml");
    return v;
}
const QByteArray &AppGlobals::xmlDeclClose()
{
    static const QByteArray v("?>");
    return v;
}

const QList<QPair<QString, QString>> &AppGlobals::emoticonTable()
{
    // The lambda fills the table once, on the first call. Entries keep the order of the rows, and
    // ":O" and ";O" share one emoji, so going back from an emoji to its text is not always unique.
    static const QList<QPair<QString, QString>> table = [] {
        const struct { const char *text; char32_t emoji; } rows[] = {
            {":)", U'\U0001F642'}, {";)", U'\U0001F609'}, {":(", U'\U0001F641'},
            {";(", U'\U0001F622'}, {":P", U'\U0001F60B'}, {";P", U'\U0001F61C'},
            {":D", U'\U0001F600'}, {";D", U'\U0001F604'}, {":O", U'\U0001F62F'},
            {";O", U'\U0001F62F'}};
        QList<QPair<QString, QString>> t;
        for (const auto &r : rows)
            t.append({QLatin1String(r.text), QString::fromUcs4(&r.emoji, 1)});
        return t;
    }();
    return table;
}
