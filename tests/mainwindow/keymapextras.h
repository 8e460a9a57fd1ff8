#pragma once
// Letters of other scripts on the test's X server's keyboard: each key symbol (by its X name, such
// as "Lstroke") goes onto a key that has none, on both its levels, so that the X server's key
// presses type it as a keyboard with that layout does. A key typed through a mapping made just for
// it (what xdotool does for a letter the keyboard lacks) races with the program's reading of the
// changed keyboard and loses the letter; a capital that xdotool types with Shift on such a key came
// out small now and then.

#include <QString>
#include <QStringList>

namespace KeymapExtras {

// true once every symbol has a key of its own (kept from an earlier run on the same X server)
bool bind(const QStringList &symbols);

} // namespace KeymapExtras
