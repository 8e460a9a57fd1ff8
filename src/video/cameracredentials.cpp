/*
 * Keeps camera logins out of the settings: a map held for the run pairs each bare address with the
 * address as opened, and PasswordStore keeps the user info under a key made from the bare address.
 * Requests to the store are answered later by signal, so onRead fills the map and counts down what
 * restore asked for, while onWritten cleans the settings once a move has succeeded. Until then the
 * map alone serves withCredentials.
 */
#include "cameracredentials.h"

#include "passwordstore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSettings>
#include <QUrl>
#include <QVariantMap>

namespace {
// Marks camera entries in the store; onRead tells its own answers by it and cuts it off to get the
// address back.
const QString kKeyPrefix = QStringLiteral("camera ");
const QString kLinks = QStringLiteral("listOfUrls");
// the windows' groups: the door window's and the call window's
const QStringList kGroups = {QStringLiteral("User_VID"), QStringLiteral("User_Call")};
} // namespace

CameraCredentials::CameraCredentials(QObject *parent) : QObject(parent), m_store(new PasswordStore(this))
{
    connect(m_store, &PasswordStore::passwordRead, this, &CameraCredentials::onRead);
    connect(m_store, &PasswordStore::passwordWritten, this, &CameraCredentials::onWritten);
}

int CameraCredentials::moveStoredCredentials()
{
    QSettings settings;
    int found = 0;
    for (const QString &group : kGroups) {
        const QVariantMap stored = settings.value(group + QLatin1Char('/') + kLinks).toMap();
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
            // withoutCredentials hands back its input when there is nothing to remove, so equality
            // means the entry needs no move.
            const QString address = withoutCredentials(it.key());
            if (address == it.key())
                continue;
            ++found;
            m_known.insert(address, it.key());
            const QString storeKey = key(address);
            // A camera stored in both groups with the same login is counted twice but written
            // once; a repeated call before the store has answered writes nothing new either.
            if (m_moving.value(storeKey) == it.key())
                continue;
            m_moving.insert(storeKey, it.key());
            m_store->writePassword(storeKey, QUrl(it.key().trimmed()).userInfo(QUrl::FullyEncoded));
        }
    }
    if (found > 0)
        qDebug() << "CameraCredentials::moveStoredCredentials" << found
                 << "stored camera addresses hold credentials; moving them to the secret store";
    return found;
}

void CameraCredentials::onWritten(const QString &login, bool ok)
{
    // Writes begun by remember are answered here too; they normally have no entry in m_moving, and
    // there is nothing to clean up.
    const auto it = m_moving.find(login);
    if (it == m_moving.end())
        return;
    const QString url = it.value();
    m_moving.erase(it);
    if (!ok) {
        qWarning() << "CameraCredentials::onWritten" << "the secret store did not take a camera's credentials;"
                   << "they stay in the settings";
        return;
    }
    // the address as it was stored gives way to the same address without its credentials
    QSettings settings;
    // The settings are read afresh, as they may have changed while the store was working.
    for (const QString &group : kGroups) {
        const QString name = group + QLatin1Char('/') + kLinks;
        QVariantMap stored = settings.value(name).toMap();
        if (!stored.contains(url))
            continue;
        const QVariant extension = stored.take(url);
        const QString address = withoutCredentials(url);
        // An entry already stored under the bare address keeps its own value.
        if (!stored.contains(address))
            stored.insert(address, extension);
        settings.setValue(name, stored);
    }
    qDebug() << "CameraCredentials::onWritten" << "camera credentials moved to the secret store, host"
             << QUrl(url).host();
}

CameraCredentials *CameraCredentials::instance()
{
    static CameraCredentials *one = new CameraCredentials(QCoreApplication::instance());
    return one;
}

QString CameraCredentials::key(const QString &address)
{
    return kKeyPrefix + address;
}

QString CameraCredentials::withoutCredentials(const QString &url)
{
    const QUrl parsed(url.trimmed());
    if (!parsed.isValid() || (parsed.userName().isEmpty() && parsed.password().isEmpty()))
        return url;
    return parsed.adjusted(QUrl::RemoveUserInfo).toString();
}

void CameraCredentials::remember(const QString &url)
{
    const QString address = withoutCredentials(url);
    // A changed password differs from the known address, so it passes this test and replaces the
    // old one in both places.
    if (address == url || m_known.value(address) == url)
        return;
    m_known.insert(address, url);
    m_store->writePassword(key(address), QUrl(url.trimmed()).userInfo(QUrl::FullyEncoded));
}

QString CameraCredentials::withCredentials(const QString &address) const
{
    return m_known.value(address, address);
}

void CameraCredentials::restore(const QStringList &addresses)
{
    for (const QString &address : addresses) {
        if (address.isEmpty() || m_known.contains(address) || m_asked.contains(address))
            continue;
        // Marked and counted before the request goes out, so the answer finds the count right
        // however soon it comes.
        m_asked.insert(address);
        ++m_waiting;
        m_store->readPassword(key(address));
    }
}

void CameraCredentials::onRead(const QString &login, const QString &userInfo, bool found)
{
    if (!login.startsWith(kKeyPrefix))
        return;
    const QString address = login.mid(kKeyPrefix.size());
    // A login opened by hand while the read was pending is newer than the stored one and wins.
    if (found && !userInfo.isEmpty() && !m_known.contains(address)) {
        QUrl url(address);
        url.setUserInfo(userInfo, QUrl::TolerantMode);
        if (url.isValid())
            m_known.insert(address, url.toString());
    }
    // Answers without a login count too: with three addresses asked, the third answer emits
    // restored whatever was found.
    if (m_waiting > 0 && --m_waiting == 0)
        emit restored();
}

void CameraCredentials::forgetRun()
{
    m_known.clear();
    m_asked.clear();
}
