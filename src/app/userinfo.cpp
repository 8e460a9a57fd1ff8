/*
 * Holds the logged-in user's data and rights in process-wide values and answers questions derived
 * from them. Setters store one value at a time and nothing groups them, so a reader on another
 * thread may see a new catalogue number beside an old permission. Changes of the catalogue number
 * or of a book permission also refresh the crash report context. The VoIP answers combine a right
 * stored here with switches kept in AppGlobals.
 */
#include "userinfo.h"

#include "appglobals.h"
#include "crashreporting.h"
#include "processvalue.h"

#include <QDebug>

using namespace ProcessValue;

namespace {
Text s_catalogNumber, s_password, s_pendingNewPassword, s_userId, s_serviceAccount;
Text s_publicBook, s_internalBook, s_privateBook;
Flag s_hasVipBook{false}, s_canJoinCall{false}, s_voipAllowed{false}, s_ccAgent{false},
    s_yfxTerminal{false};

// the book permission texts "No..." and "Onl..." mean the user may not add to that book
bool bookRestricted(const QString &permission)
{
    // The test is case-sensitive and looks at the start of the text: "None" and "Only read"
    // restrict, "no" does not. An empty text counts as unrestricted.
    return permission.startsWith(QLatin1String("No")) || permission.startsWith(QLatin1String("Onl"));
}
} // namespace

QString UserInfo::catalogNumber() { return s_catalogNumber.get(); }
void UserInfo::setCatalogNumber(const QString &v)
{
    s_catalogNumber.set(v);
    // The refresh is handed no value, so the new one has to be stored before the call. The same
    // order holds in the permission setters.
    CrashReporting::refreshContext();
}
QString UserInfo::password() { return s_password.get(); }
void UserInfo::setPassword(const QString &v) { s_password.set(v); }
QString UserInfo::pendingNewPassword() { return s_pendingNewPassword.get(); }
void UserInfo::setPendingNewPassword(const QString &v) { s_pendingNewPassword.set(v); }
QString UserInfo::userId() { return s_userId.get(); }
void UserInfo::setUserId(const QString &v) { s_userId.set(v); }
QString UserInfo::serviceAccount() { return s_serviceAccount.get(); }
void UserInfo::setServiceAccount(const QString &v) { s_serviceAccount.set(v); }
QString UserInfo::publicBookPermission() { return s_publicBook.get(); }
void UserInfo::setPublicBookPermission(const QString &v)
{
    s_publicBook.set(v);
    CrashReporting::refreshContext();
}
QString UserInfo::internalBookPermission() { return s_internalBook.get(); }
void UserInfo::setInternalBookPermission(const QString &v)
{
    s_internalBook.set(v);
    CrashReporting::refreshContext();
}
QString UserInfo::privateBookPermission() { return s_privateBook.get(); }
void UserInfo::setPrivateBookPermission(const QString &v)
{
    s_privateBook.set(v);
    CrashReporting::refreshContext();
}

bool UserInfo::hasVipBook() { return s_hasVipBook.load(); }
void UserInfo::setHasVipBook(bool v) { s_hasVipBook.exchange(v); }
bool UserInfo::canJoinCall() { return s_canJoinCall.load(); }
void UserInfo::setCanJoinCall(bool v) { s_canJoinCall.exchange(v); }
void UserInfo::setVoipAllowed(bool v) { s_voipAllowed.exchange(v); }
bool UserInfo::isCcAgent() { return s_ccAgent.load(); }
void UserInfo::setCcAgent(bool v) { s_ccAgent.exchange(v); }

void UserInfo::setTerminalType(const QString &terminalType)
{
    // Just the answer is kept, not the text. A later type without the prefix clears the flag, and
    // "yfx" in lower case does not match.
    s_yfxTerminal.exchange(terminalType.startsWith(QLatin1String("YFX")));
}

bool UserInfo::isYfxTerminal()
{
    const bool v = s_yfxTerminal.load();
    qDebug() << "UserInfo::isYfxTerminal()" << v;
    return v;
}

// The override replaces a missing right but not a disabled softphone: allowed false, override
// true, enabled true gives true, while enabled false gives false whatever the others are. The
// flags are read once into locals, so the log shows the values that decided.
bool UserInfo::isVoipAvailable()
{
    const bool allowed = s_voipAllowed.load();
    const bool override = AppGlobals::isCameraOverride();
    const bool enabled = AppGlobals::isSoftphoneEnabled();
    const bool rv = (allowed || override) && enabled;
    qDebug() << "UserInfo::isVoipAvailable()" << allowed << override << enabled << rv;
    return rv;
}

// Leaves the softphone switch out, so it can be true while isVoipAvailable is false.
bool UserInfo::isVoipAllowedOrOverride()
{
    return s_voipAllowed.load() || AppGlobals::isCameraOverride();
}

bool UserInfo::isPrivateBookReadOnly() { return bookRestricted(s_privateBook.get()); }
bool UserInfo::isPublicBookReadOnly() { return bookRestricted(s_publicBook.get()); }
