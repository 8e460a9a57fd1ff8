#pragma once
// One rule for the keys that start a search of the lists, wherever the keyboard focus is: the main
// window, its lists and its user panel each take such a key once and hand its text to the search.

#include <QString>

class QKeyEvent;

namespace SearchKeys {

// The text a key adds to the search: digits and capital letters (and the few characters between
// them) by their key code, the Polish letters by their text; empty when the key starts no search,
// and also with exactly Ctrl, exactly Shift or exactly Alt held.
QString searchText(const QKeyEvent *event);

} // namespace SearchKeys
