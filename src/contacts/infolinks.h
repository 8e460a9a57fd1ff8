#pragma once
// The info text of a subscriber as rich text: every character escaped, and the web and mail
// addresses in it turned into links. Only what the link opener would open becomes a link
// (http, https, mailto, or an address without a scheme); "tel:1", "file:/x" and the like stay text.

#include <QRegExp>
#include <QString>
#include <QStringList>

class QFont;

namespace InfoLinks {

// the pattern that finds addresses in a text
QRegExp linkPattern();

// escaped text with links in the colour of the rows; with cutAtEnd an address that runs into the
// text's last character (the "…" of a cut) stays text, as it is not the whole address
QString linkify(const QString &plainText, bool cutAtEnd = false);

// the text's lines as the card shows them (see toCardHtml)
QStringList lines(const QString &plainText);

// What one line of a row shows of a text: its first line, cut with "…" where it is wider than
// width, or marked with "…" where more lines follow. Widths in the faces the row draws: textFace
// for the text, linkFace for the addresses in it; the cut falls between whole characters.
QString firstLineCut(const QString &plainText, int width, const QFont &textFace, const QFont &linkFace);

// the whole text for a rich-text tool tip: escaped, its line breaks kept
QString toolTipHtml(const QString &plainText);

// linkify, then line breaks and tabs as the contact card shows them: the two-character escapes
// "\r\n", "\n", "\r", "\t" kept in stored texts and real line breaks and tabs alike
QString toCardHtml(const QString &plainText);

} // namespace InfoLinks
