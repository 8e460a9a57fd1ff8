#pragma once
// Shared definitions of the video player layer: the player states and the one-time start of
// the media framework.

#include <QString>

namespace Vlc {

enum State { Idle = 0, Opening = 1, Buffering = 2, Playing = 3, Paused = 4, Stopped = 5, Ended = 6, Error = 7 };

// Starts the media framework (and, for a fresh user, its plugin scan) on a worker thread, once
// per process; later calls do nothing. The program calls it at start; a player opened before it
// has finished waits for it without blocking the GUI thread.
void initialise();
// true once the framework is up (false while it starts and when it could not start)
bool isInitialised();

// the address as logs may show it: user and password read "***"
QString loggable(const QString &location);

} // namespace Vlc
