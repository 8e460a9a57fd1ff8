#pragma once
// A window made to a fixed height for its English texts: a language whose word-wrapped texts take
// more lines makes it taller by the height those texts need, so that none is cut off or pushed
// out of the part of the window that holds it.

class QWidget;

namespace WrappedTextFit {

// Each visible word-wrapped label of the window kept at least as high as its lines need at its
// width, and the window as tall as its layout then needs (its fixed height, when it has one).
void grow(QWidget *window);

} // namespace WrappedTextFit
