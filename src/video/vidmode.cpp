/*
 * Sets the starting mode from the kind of window; later changes hold the mutex.
 */
#include "vidmode.h"

VidMode::VidMode(bool forCalls)
    : mode(forCalls ? CallWindow : DoorWindow)
{
}

void VidMode::setMode(int m)
{
    QMutexLocker lock(&mutex);
    mode = m;
}

void VidMode::setPlayersCreated(bool created)
{
    QMutexLocker lock(&mutex);
    playersCreated = created;
}
