#pragma once
// What the secret store holds, read and written by the tests through the program's own
// PasswordStore (a private Secret Service must be running).

#include "passwordstore.h"

#include <QSignalSpy>
#include <QString>

namespace SecretStoreProbe {

// the password kept under key, "(none)" when nothing is, "(no answer)" when the store is silent
inline QString read(const QString &key)
{
    PasswordStore store;
    QSignalSpy read(&store, &PasswordStore::passwordRead);
    store.readPassword(key);
    if (!read.wait(10000))
        return QStringLiteral("(no answer)");
    return read.first().at(2).toBool() ? read.first().at(1).toString() : QStringLiteral("(none)");
}

inline bool write(const QString &key, const QString &password)
{
    PasswordStore store;
    QSignalSpy written(&store, &PasswordStore::passwordWritten);
    store.writePassword(key, password);
    return written.wait(NtTry::limit(10000)) && written.first().at(1).toBool();
}

inline bool remove(const QString &key)
{
    PasswordStore store;
    QSignalSpy deleted(&store, &PasswordStore::passwordDeleted);
    store.deletePassword(key);
    return deleted.wait(NtTry::limit(10000)) && deleted.first().at(1).toBool();
}

} // namespace SecretStoreProbe
