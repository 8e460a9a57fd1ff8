#pragma once
// The operating-system account the process runs as.

#include <QString>

namespace PlatformUser {

// numeric user id as text; names per-user resources such as the single-instance socket
QString id();

// Where a file dialog starts: the user's download folder when it exists, else the home folder
// (a dialog told a folder that is not there opens in the program's own).
QString downloadFolder();

} // namespace PlatformUser
