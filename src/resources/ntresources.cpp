/*
 * Reports whether three sample resource files exist, checking them all so that each missing one is
 * logged.
 */
#include "ntresources.h"

#include <QDebug>
#include <QFile>

bool ntResourcesAvailable()
{
    bool ok = true;
    for (const char* path : {":/default.qss", ":/Fonts/Roboto-Regular.ttf", ":/emoij/smile.html"}) {
        if (!QFile::exists(QLatin1String(path))) {
            qDebug() << "ntResourcesAvailable : missing" << path;
            ok = false;
        }
    }
    return ok;
}
