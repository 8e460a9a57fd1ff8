#include "cameracredentials.h"

#include "passwordstore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QUrl>

namespace {
const QString kKeyPrefix = QStringLiteral("camera ");
} // namespace

CameraCredentials::CameraCredentials(QObject *parent) : QObject(parent), m_store(new PasswordStore(this))
{
    connect(m_store, &PasswordStore::passwordRead, this, &CameraCredentials::onRead);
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
    if (found && !userInfo.isEmpty() && !m_known.contains(address)) {
        QUrl url(address);
        url.setUserInfo(userInfo, QUrl::TolerantMode);
        if (url.isValid())
            m_known.insert(address, url.toString());
    }
    if (m_waiting > 0 && --m_waiting == 0)
        emit restored();
}

void CameraCredentials::forgetRun()
{
    m_known.clear();
    m_asked.clear();
}
