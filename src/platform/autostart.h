#pragma once
// The desktop's entry that starts the program when the user logs in, one per application name
// (every instance name has its own).

#include <QString>
#include <QStringList>

namespace Autostart {

// false where the desktop has no autostart facility: nothing is then written or found
bool isAvailable();
// the entry of that name exists and is not switched off
bool exists(const QString &name);
// Writes or rewrites the entry: the program with its arguments, each passed on exactly as given.
// False when it could not be written (or the name cannot name an entry).
bool write(const QString &name, const QString &program, const QStringList &arguments);
// Removes the entry of that name only; true when none is left.
bool remove(const QString &name);
// where the entry of that name lives; empty where there is no such place
QString entryPath(const QString &name);

} // namespace Autostart
