#pragma once
// How long the user has not touched keyboard or mouse anywhere on the desktop.

#include <QtGlobal>

namespace IdleTime {

// false where the desktop does not tell (no X server, Wayland): idleMilliseconds() is then 0
bool isAvailable();
// milliseconds since the last input on the desktop
quint32 idleMilliseconds();

} // namespace IdleTime
