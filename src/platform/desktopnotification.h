#pragma once
// A notification of the desktop (the bubble that the desktop's notification service shows), for
// a process that has no window to say something in.

#include <QString>

namespace DesktopNotification {

// Shows summary and body (plain text) under the application name; false when no notification
// service took it within waitMs. Blocks the calling thread for that long at most.
bool show(const QString &appName, const QString &summary, const QString &body, int waitMs = 3000);

} // namespace DesktopNotification
