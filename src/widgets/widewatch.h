#pragma once
// A part of a window laid out one way where it has the width for it and another where it has
// not: `apply` is called with the state the watched widget's width gives when it is first laid
// out and each time its width crosses what `needed` says the wide way takes.

#include <functional>

class QWidget;

namespace WideWatch {

void follow(QWidget *watched, std::function<int()> needed, std::function<void(bool wide)> apply);

} // namespace WideWatch
