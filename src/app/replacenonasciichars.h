#pragma once
// Sound device names reach the program from several layers (Qt, the SIP library, the user's
// settings) in different encodings; comparisons are made on their plain-ASCII form.

#include <QString>

// a copy in which every character above code 126 is a space
QString replaceNonAsciiChars(const QString &text);
