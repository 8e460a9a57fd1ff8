#include "soundthreadend.h"

#include <QDebug>
#include <QThread>

bool SoundThreadEnd::endThread(QThread *thread)
{
    thread->quit();
    if (thread->wait(QuietWaitMs))
        return true;
    qWarning() << "SoundThreadEnd:" << thread->objectName()
               << "is still inside the sound system; waiting for it before the program ends";
    if (thread->wait(LongestWaitMs - QuietWaitMs))
        return true;
    qWarning() << "SoundThreadEnd:" << thread->objectName() << "did not end in" << LongestWaitMs
               << "ms; the sound server does not answer";
    return false;
}
