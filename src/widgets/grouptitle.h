#pragma once
// A group box never narrower than its whole title: the look places the title (and the check box
// of a box that can be switched off) a little in from the frame's edge, which the box's own least
// width leaves out, so that a long title in a narrow column was cut off.

class QGroupBox;

namespace GroupTitle {

void keepWhole(QGroupBox *box);

} // namespace GroupTitle
