#pragma once
// The operating-system account the process runs as.

#include <QString>

namespace PlatformUser {

// numeric user id as text; names per-user resources such as the single-instance socket
QString id();

} // namespace PlatformUser
