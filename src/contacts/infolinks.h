#pragma once
// The info text of a subscriber as rich text: every character escaped, and the web and mail
// addresses in it turned into links. Only what the link opener would open becomes a link
// (http, https, mailto, or an address without a scheme); "tel:1", "file:/x" and the like stay text.

#include <QRegExp>
#include <QString>

namespace InfoLinks {

// the pattern that finds addresses in a text
QRegExp linkPattern();

// escaped text with links in the colour of the rows
QString linkify(const QString &plainText);

// linkify, then line breaks and tabs as the contact card shows them: the two-character escapes
// "\r\n", "\n", "\r", "\t" kept in stored texts and real line breaks and tabs alike
QString toCardHtml(const QString &plainText);

} // namespace InfoLinks
