#include "ldapsettings.h"

#include "passwordstore.h"
#include "settingswrite.h"

#include <QDebug>
#include <QSettings>

namespace {
const char *const kGroup = "User_LDAP";
const char *const kOldPassword = "Password";
} // namespace

LdapSettings LdapSettings::read()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    LdapSettings s;
    s.enable = settings.value(QStringLiteral("Enable"), false).toBool();
    s.userName = settings.value(QStringLiteral("UserName")).toString();
    s.server = settings.value(QStringLiteral("Server")).toString();
    s.port = settings.value(QStringLiteral("Port")).toString();
    s.base = settings.value(QStringLiteral("Base")).toString();
    s.nameFilter = settings.value(QStringLiteral("NameFilter")).toString();
    s.numberFilter = settings.value(QStringLiteral("NumberFilter")).toString();
    s.displayName = settings.value(QStringLiteral("DisplayName")).toString();
    s.protocolVersion = settings.value(QStringLiteral("ProtocolVersion"), 3).toInt();
    s.incomingLookup = settings.value(QStringLiteral("IncomingLookup"), false).toBool();
    return s;
}

void LdapSettings::write() const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QStringLiteral("Enable"), enable);
    settings.setValue(QStringLiteral("IncomingLookup"), incomingLookup);
    settings.setValue(QStringLiteral("UserName"), userName);
    settings.setValue(QStringLiteral("Server"), server);
    settings.setValue(QStringLiteral("Base"), base);
    settings.setValue(QStringLiteral("NameFilter"), nameFilter);
    settings.setValue(QStringLiteral("NumberFilter"), numberFilter);
    settings.setValue(QStringLiteral("DisplayName"), displayName);
    settings.setValue(QStringLiteral("Port"), port);
    settings.setValue(QStringLiteral("ProtocolVersion"), protocolVersion);
    SettingsWrite::commit(settings);
}

QString LdapSettings::passwordKey(const QString &user, const QString &server)
{
    return QStringLiteral("ldap:") + user + QLatin1Char('@') + server;
}

QString LdapSettings::movePasswordToStore(PasswordStore *store) const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    const QString password = settings.value(QLatin1String(kOldPassword)).toString();
    if (!settings.contains(QLatin1String(kOldPassword)))
        return QString();
    if (password.isEmpty()) {
        settings.remove(QLatin1String(kOldPassword));
        return QString();
    }
    const QString key = passwordKey();
    // one answer is awaited: the connection goes with it
    auto *awaiting = new QObject(store);
    QObject::connect(store, &PasswordStore::passwordWritten, awaiting, [awaiting, key, password](QString login, bool ok) {
        if (login != key)
            return;
        awaiting->deleteLater();
        QSettings settings;
        settings.beginGroup(QLatin1String(kGroup));
        if (!ok) {
            qWarning() << "LdapSettings::movePasswordToStore" << "the secret store did not take the LDAP password;"
                       << "it stays in the settings";
            return;
        }
        // the user may have stored a new one meanwhile: only the value handed over goes
        if (settings.value(QLatin1String(kOldPassword)).toString() == password)
            settings.remove(QLatin1String(kOldPassword));
        qDebug() << "LdapSettings::movePasswordToStore" << "the LDAP password moved to the secret store";
    });
    store->writePassword(key, password);
    return password;
}
