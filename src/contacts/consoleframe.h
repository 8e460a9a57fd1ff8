#pragma once
// The two editors in console mode: frameless windows that go away like a pop-up when the
// operator turns to another window, and draw their own edge.

class QEvent;
class QWidget;

namespace ConsoleFrame {

// the window was deactivated while the program runs in console mode
bool deactivated(const QEvent *e);
// in console mode, the window's edge as a one-pixel line; nothing otherwise
void paintEdge(QWidget *window);

} // namespace ConsoleFrame
