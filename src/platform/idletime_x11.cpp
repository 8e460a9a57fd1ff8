#include "idletime.h"

#include <QGuiApplication>
#include <QX11Info>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

// The screen-saver extension keeps the idle time of the whole X display; ask once whether the
// server has it.
Display *screenSaverDisplay()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !QX11Info::isPlatformX11())
        return nullptr;
    Display *display = QX11Info::display();
    if (!display)
        return nullptr;
    static const bool hasExtension = [display] {
        int eventBase = 0;
        int errorBase = 0;
        return XScreenSaverQueryExtension(display, &eventBase, &errorBase) != 0;
    }();
    return hasExtension ? display : nullptr;
}

} // namespace

bool IdleTime::isAvailable()
{
    return screenSaverDisplay() != nullptr;
}

quint32 IdleTime::idleMilliseconds()
{
    Display *display = screenSaverDisplay();
    if (!display)
        return 0;
    XScreenSaverInfo *info = XScreenSaverAllocInfo();
    if (!info)
        return 0;
    quint32 idle = 0;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        idle = quint32(info->idle);
    XFree(info);
    return idle;
}
