#pragma once
// The keys that switch a window's tabs: Ctrl+Tab and Ctrl+PgDown go on to the next tab,
// Ctrl+Shift+Tab and Ctrl+PgUp back to the one before. They are the window's shortcuts, tried
// before its focused control sees the key, so that search lines and lists, which take every key
// they are given, leave these to the window.

#include <functional>

class QWidget;

namespace TabKeys {

void install(QWidget *window, std::function<void(bool forward)> switchTab);

} // namespace TabKeys
