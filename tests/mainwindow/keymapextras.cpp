#include "keymapextras.h"

#include <X11/Xlib.h>

bool KeymapExtras::bind(const QStringList &symbols)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perKey = 0;
    KeySym *map = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perKey);
    int bound = 0;
    int code = last;
    for (const QString &name : symbols) {
        const KeySym wanted = XStringToKeysym(name.toLatin1().constData());
        if (wanted == NoSymbol)
            break;
        // an earlier run on this X server bound it already: the free keys would run out
        bool held = false;
        for (int key = first; key <= last && !held && perKey >= 2; ++key)
            held = map[(key - first) * perKey] == wanted && map[(key - first) * perKey + 1] == wanted;
        if (held) {
            ++bound;
            continue;
        }
        // a free key from the top of the range, where no keyboard has keys
        for (; code >= first; --code) {
            bool empty = true;
            for (int i = 0; i < perKey; ++i)
                empty = empty && map[(code - first) * perKey + i] == NoSymbol;
            if (empty)
                break;
        }
        if (code < first)
            break;
        // on both levels: a single letter would be taken as its small and capital pair
        KeySym symbol[2] = {wanted, wanted};
        XChangeKeyboardMapping(display, code, 2, symbol, 1);
        --code;
        ++bound;
    }
    XFree(map);
    XSync(display, False);
    XCloseDisplay(display);
    return bound == symbols.size();
}
