#pragma once
// A window made to a fixed height for its English texts: a language whose word-wrapped texts take
// more lines makes it taller by the height those texts lack, so that none is cut off.

class QWidget;

namespace WrappedTextFit {

// the height the visible word-wrapped labels of the window lack at the widths they have now
int missingHeight(QWidget *window);

// the window taller by what its wrapped texts lack (its fixed height, when it has one), each
// of those texts kept at least as high as its lines need
void grow(QWidget *window);

} // namespace WrappedTextFit
