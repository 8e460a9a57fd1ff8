/*
 * Reads the account from the group "User" of the application's QSettings and writes back the two
 * link options, leaving the other keys alone.
 */
#include "accountsettings.h"

#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("User");
const QString kLogin = QStringLiteral("CatalogNumber");
const QString kAddress = QStringLiteral("IP");
const QString kSavePassword = QStringLiteral("SavePassword");
const QString kEncrypted = QStringLiteral("EncryptedXML");
const QString kSelfSigned = QStringLiteral("SelfSignedCertificate");
} // namespace

AccountSettings AccountSettings::read()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    AccountSettings account;
    account.login = settings.value(kLogin).toString();
    account.address = settings.value(kAddress).toString();
    // Read as a number, where a missing key counts as 1 and so as true; just a stored 0 or a text
    // that is no number gives false.
    account.savePassword = settings.value(kSavePassword, 1).toInt() != 0;
    // Tells a stored false from a key that is absent, which the default false below would hide.
    account.hasLinkOptions = settings.contains(kEncrypted);
    account.encrypted = settings.value(kEncrypted, false).toBool();
    account.selfSigned = settings.value(kSelfSigned, false).toBool();
    return account;
}

void AccountSettings::writeLinkOptions(bool encrypted, bool selfSigned)
{
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(kEncrypted, encrypted);
    settings.setValue(kSelfSigned, selfSigned);
}
