#pragma once
// The one cleaner of dial strings: whatever way a number comes in (typed, pasted, from the
// dialpad, handed over by another program or a link, from the PBX), only this reaches a dial
// request or a SIP URI: digits, "*", "#" and a "+" as the first character. Blanks, dashes, dots
// and parentheses are dropped; anything else refuses the number with a message for the user,
// never a silently shortened number.

#include <QCoreApplication>
#include <QString>

class DialString
{
    Q_DECLARE_TR_FUNCTIONS(DialString)
public:
    enum Outcome { Dialable, Empty, Invalid };

    struct Result
    {
        Outcome outcome = Empty;
        QString number; // the cleaned number; empty when refused
        QString error;  // translated message for the user; empty when accepted
        bool ok() const { return outcome == Dialable; }
    };

    static Result clean(const QString &text);
    static bool isDialable(const QString &text) { return clean(text).ok(); }
    // the title and the text of the box that tells the user about a refused number (empty for a
    // dialable one)
    static QString errorTitle(const Result &result);
    static QString errorText(const Result &result, const QString &text);

private:
    DialString() = delete;
};
