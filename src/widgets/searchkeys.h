#pragma once
// One rule for the keys that start a search of the lists, wherever the keyboard focus is: the main
// window, its lists, its user panel and the group drop-down each take such a key once and hand its
// text to the search.

#include <QString>

class QKeyEvent;

namespace SearchKeys {

// The text a key adds to the search: what the key types, as it types it (a capital with Shift, a
// letter of any script, "+", "*", "#", a digit of the keypad). Empty for a key that types nothing
// printable (Enter, Tab, the arrows, a blank) and for any key pressed with Ctrl, Alt or Meta: those
// are shortcuts.
QString searchText(const QKeyEvent *event);

} // namespace SearchKeys
