#include "globalkeygrab.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QX11Info>

#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The key as the X server names it; 0 for a key that has no name there.
KeySym keySymOf(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return XK_F1 + KeySym(qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return XK_a + KeySym(qtKey - Qt::Key_A);
    if (qtKey >= 0x20 && qtKey <= 0xff)
        return KeySym(qtKey); // Latin-1: the same codes
    switch (qtKey) {
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        return XF86XK_AudioPlay;
    case Qt::Key_MediaPause:
        return XF86XK_AudioPause;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Insert:
        return XK_Insert;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Pause:
        return XK_Pause;
    case Qt::Key_Print:
        return XK_Print;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_PageUp:
        return XK_Page_Up;
    case Qt::Key_PageDown:
        return XK_Page_Down;
    default:
        return 0;
    }
}

const unsigned kModifierMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

} // namespace

struct GlobalKeyGrab::Impl : QAbstractNativeEventFilter
{
    struct Grab
    {
        xcb_keycode_t keycode;
        unsigned modifiers;
    };

    GlobalKeyGrab *q = nullptr;
    Display *display = nullptr;
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    QHash<size_t, Grab> grabs;

    // the modifier the keyboard's NumLock sets; a grab must hold whether it is on or off
    unsigned numLockMask() const
    {
        unsigned mask = 0;
        const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
        XModifierKeymap *map = XGetModifierMapping(display);
        if (!map)
            return 0;
        for (int modifier = 0; modifier < 8 && numLock; ++modifier)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (map->modifiermap[modifier * map->max_keypermod + k] == numLock)
                    mask = 1u << modifier;
        XFreeModifiermap(map);
        return mask;
    }

    QVector<unsigned> lockVariants() const
    {
        const unsigned numLock = numLockMask();
        QVector<unsigned> variants{0, LockMask};
        if (numLock && numLock != LockMask)
            variants << numLock << (numLock | LockMask);
        return variants;
    }

    void ungrab(const Grab &grab, const QVector<unsigned> &variants)
    {
        for (unsigned variant : variants)
            xcb_ungrab_key(connection, grab.keycode, root, uint16_t(grab.modifiers | variant));
        xcb_flush(connection);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (key->event != root)
            return false;
        const unsigned modifiers = key->state & kModifierMask;
        for (auto it = grabs.cbegin(); it != grabs.cend(); ++it) {
            if (it->keycode == key->detail && it->modifiers == modifiers) {
                const size_t id = it.key();
                // the receiver may open windows: not from inside the event dispatch
                QMetaObject::invokeMethod(q, [q = q, id] { emit q->pressed(id); }, Qt::QueuedConnection);
                return true;
            }
        }
        return false;
    }
};

GlobalKeyGrab::GlobalKeyGrab(QObject *parent)
    : QObject(parent)
    , d(new Impl)
{
    d->q = this;
    if (isAvailable()) {
        d->display = QX11Info::display();
        d->connection = QX11Info::connection();
        d->root = xcb_window_t(QX11Info::appRootWindow());
        QCoreApplication::instance()->installNativeEventFilter(d);
    }
}

GlobalKeyGrab::~GlobalKeyGrab()
{
    if (d->connection) {
        const QVector<unsigned> variants = d->lockVariants();
        for (const Impl::Grab &grab : qAsConst(d->grabs))
            d->ungrab(grab, variants);
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(d);
    }
    delete d;
}

bool GlobalKeyGrab::isAvailable()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QX11Info::isPlatformX11()
        && QX11Info::display() && QX11Info::connection();
}

bool GlobalKeyGrab::grab(size_t id, int modifiers, int qtKey)
{
    if (!d->connection || d->grabs.contains(id))
        return false;
    const KeySym sym = keySymOf(qtKey);
    const KeyCode keycode = sym ? XKeysymToKeycode(d->display, sym) : 0;
    if (!keycode)
        return false;
    Impl::Grab grab{xcb_keycode_t(keycode), 0};
    if (modifiers & Control)
        grab.modifiers |= ControlMask;
    if (modifiers & Alt)
        grab.modifiers |= Mod1Mask;
    if (modifiers & Shift)
        grab.modifiers |= ShiftMask;
    if (modifiers & Meta)
        grab.modifiers |= Mod4Mask;

    // Every lock variant, or none: a grab held by another client answers BadAccess. The presses
    // go to the root window also while a window of this program has the focus.
    const QVector<unsigned> variants = d->lockVariants();
    QVector<unsigned> done;
    for (unsigned variant : variants) {
        const xcb_void_cookie_t cookie
            = xcb_grab_key_checked(d->connection, 0, d->root, uint16_t(grab.modifiers | variant), grab.keycode,
                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(d->connection, cookie)) {
            std::free(error);
            d->ungrab(grab, done);
            return false;
        }
        done << variant;
    }
    d->grabs.insert(id, grab);
    return true;
}

void GlobalKeyGrab::release(size_t id)
{
    if (!d->connection || !d->grabs.contains(id))
        return;
    d->ungrab(d->grabs.take(id), d->lockVariants());
}
