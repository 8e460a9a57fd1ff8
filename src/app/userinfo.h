#pragma once
// Data and rights of the logged-in user, readable from every thread.

#include <QString>

namespace UserInfo {

QString catalogNumber();
void setCatalogNumber(const QString &v);
QString password();
void setPassword(const QString &v);
QString pendingNewPassword();
void setPendingNewPassword(const QString &v);
QString userId();
void setUserId(const QString &v);
QString serviceAccount();
void setServiceAccount(const QString &v);
QString publicBookPermission();
void setPublicBookPermission(const QString &v);
QString internalBookPermission();
void setInternalBookPermission(const QString &v);
QString privateBookPermission();
void setPrivateBookPermission(const QString &v);

bool hasVipBook();
void setHasVipBook(bool v);
bool canJoinCall();
void setCanJoinCall(bool v);
void setVoipAllowed(bool v);
bool isCcAgent();
void setCcAgent(bool v);
// true when the terminal type text starts with "YFX"
void setTerminalType(const QString &terminalType);

bool isYfxTerminal();
bool isVoipAvailable();
bool isVoipAllowedOrOverride();
// the user may only read that book: its permission text starts with "No" or "Onl"
bool isPrivateBookReadOnly();
bool isPublicBookReadOnly();

} // namespace UserInfo
