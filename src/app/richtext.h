#pragma once
// Outside text crosses the program in two forms, and every record field and item role says
// which one it holds: plain text (as a person typed it) or HTML (as a reader made it for rich-text
// views). These two turn one into the other, so that a view escapes exactly once and an editor or
// a writer gets back what was typed.

#include <QString>

namespace RichText {

// plain text as HTML: every character escaped, line feeds as "<br>"
QString fromPlain(const QString &plain);

// the text a rich-text view shows for html: entities decoded, "<br>" back to a line feed,
// non-breaking blanks as blanks, markup dropped
QString toPlain(const QString &html);

// a tool tip that shows plain as it is: tool tips guess their format from the text
QString toolTip(const QString &plain);

} // namespace RichText
