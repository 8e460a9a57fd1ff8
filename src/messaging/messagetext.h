#pragma once
// What the message editor counts and cuts in the text being written: the SMS parts, the escaped
// length the request carries, the pieces a long text goes out in; and the icon of a file's type.

#include <climits>
#include <QString>
#include <QStringList>

class MessageText
{
public:
    // A sent text goes out in pieces of at most this escaped length; a piece ends after a line
    // feed or a white space less than PieceBreakReach characters before the limit.
    static constexpr int MaxPieceEscaped = 2800;
    static constexpr int PieceBreakReach = 200;

    // the icon of a file's type, by the extension of its name
    static QString fileTypeIconUrl(const QString &fileName);
    // SMS parts of a text: 160 / 153 characters in 7 bits, 70 / 67 in UCS-2
    static int smsPartCount(const QString &text);
    // the length of text with "<" and ">" counted 4, "&" 5, '"' 6 (their XML references);
    // reachedAt: the index of the character at which the sum first reaches limit, else the sum
    static int escapedLength(const QString &text, int limit = INT_MAX, int *reachedAt = nullptr);
    // the length of the next piece of text to send
    static int nextPieceLength(const QString &text);
    // The pieces a text goes out in. Each is laid out on its own, in the direction of its first
    // strong character: a later piece whose own direction differs from the whole text's begins
    // with a left-to-right or right-to-left mark, so that it reads as the message was written.
    static QStringList pieces(const QString &text);
};
