#pragma once
// The one cleaner of dial strings: whatever way a number comes in (typed, pasted, from the
// dialpad, handed over by another program, from the PBX), only this reaches a dial request or a
// SIP URI: digits, "*", "#" and a "+" as the first character. Blanks, dashes, dots and
// parentheses are dropped; anything else refuses the number with a message for the user, never
// a silently shortened number.

#include <QString>

class DialString
{
public:
    struct Result
    {
        QString number; // the cleaned number; empty when refused
        QString error;  // translated message for the user; empty when accepted
        bool ok() const { return error.isEmpty(); }
    };

    static Result clean(const QString &text);
    static bool isDialable(const QString &text) { return clean(text).ok(); }

private:
    DialString() = delete;
};
