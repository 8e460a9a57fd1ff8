#pragma once
// The account as the installation settings keep it (group "User"), beside the user's store: the
// login that names the data folder, the PBX address, "Remember password" and the two link
// options. A store that has to be made anew takes the account from here, so a damaged file never
// costs the account. The password is never kept here; a remembered one is in the secret store.

#include <QString>

class AccountSettings
{
public:
    QString login;
    QString address;
    bool savePassword = true;
    bool encrypted = false;
    bool selfSigned = false;
    // the two link options were written by this version (an older one kept them in the store only)
    bool hasLinkOptions = false;

    static AccountSettings read();
    // the link options as the connection page has them now
    static void writeLinkOptions(bool encrypted, bool selfSigned);

    // enough to connect once the password is known
    bool isComplete() const { return !login.isEmpty() && !address.isEmpty(); }
};
