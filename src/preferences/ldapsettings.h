#pragma once
// The directory settings of the installation (group "User_LDAP"), read and written in one place
// for the LDAP page and the console's directory search. The bind password is no setting: it lives
// in the desktop's secret store under passwordKey().

#include <QString>

class PasswordStore;

struct LdapSettings
{
    bool enable = false;
    QString userName;
    QString server;
    QString port;
    QString base;
    QString nameFilter;
    QString numberFilter;
    QString displayName;
    int protocolVersion = 3;
    bool incomingLookup = false;

    static LdapSettings read();
    // every key of the group (never a password)
    void write() const;

    // the secret store's key of the bind password of this user on this server
    QString passwordKey() const { return passwordKey(userName, server); }
    static QString passwordKey(const QString &user, const QString &server);

    // A password that an older version kept in the settings: handed to the store under this
    // user's key and removed from the settings once the store has it (kept there while no store
    // takes it, so that it is not lost). Returns it, empty when the settings hold none; the
    // caller uses it as the current password instead of reading the store, which may not have
    // it yet.
    QString movePasswordToStore(PasswordStore *store) const;
};
