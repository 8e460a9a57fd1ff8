#pragma once
// The one cleaner of numbers before they are dialled or written to: whatever way a number came
// in (typed, dialpad, pasted, a link handed over), only digits, "*", "#" and a leading "+" reach
// the call. Blanks, dashes, dots and parentheses are taken out; anything else refuses the number,
// so a mistyped number is never dialled with a part silently missing.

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
        QString number; // the cleaned number when dialable, else empty
        bool ok() const { return outcome == Dialable; }
    };

    static Result clean(const QString &text);
    // what the user reads about a refused number (empty for a dialable one)
    static QString errorTitle(const Result &result);
    static QString errorText(const Result &result, const QString &text);
};
