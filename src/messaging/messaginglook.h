#pragma once
// The colours of the messaging window's own style sheets in the two looks: the light look of the
// standard mode, and the dark look laid over the dark palette, where the light backgrounds would
// put white text on white.

#include "appglobals.h"

#include <QString>

namespace MessagingLook {

struct Colours {
    const char *window;   // frames, the selected tab
    const char *page;     // conversation pages, lists, editors
    const char *tab;      // tabs not selected
    const char *border;
    const char *hover;    // rows under the mouse
    const char *scroller; // scroll buttons of the tab bar
};

inline Colours colours()
{
    if (AppGlobals::isDarkMode())
        return {"#2b2b2b", "#323232", "#3c3f41", "#5a5d60", "#45494b", "#45494b"};
    return {"#fbfbfb", "white", "#e8e8e8", "#C4C4C3", "#f5f5f5", "#d9d9d9"};
}

inline QString c(const char *colour)
{
    return QString::fromLatin1(colour);
}

} // namespace MessagingLook
