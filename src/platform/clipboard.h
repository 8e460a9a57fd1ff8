#pragma once
// The desktop's clipboard, as the program writes plain text to it.

#include <QString>

#include <functional>

namespace Clipboard {

// Puts the text on the clipboard as Unicode text and says whether the clipboard took it. On a
// desktop where another program can hold the clipboard open, false means "try again later".
bool putText(const QString &text);

// Tests replace the clipboard with a function of their own (for example one that is busy for a
// while); an empty function restores the desktop's clipboard.
void replaceForTests(std::function<bool(const QString &)> put);

} // namespace Clipboard
