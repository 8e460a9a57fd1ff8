#include "dialstring.h"

DialString::Result DialString::clean(const QString &text)
{
    Result result;
    QString number;
    for (const QChar c : text) {
        if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('(')
            || c == QLatin1Char(')'))
            continue;
        const ushort u = c.unicode();
        const bool plusFirst = c == QLatin1Char('+') && number.isEmpty();
        if ((u >= '0' && u <= '9') || c == QLatin1Char('*') || c == QLatin1Char('#') || plusFirst) {
            number += c;
            continue;
        }
        result.outcome = Invalid;
        return result;
    }
    if (number.isEmpty() || number == QLatin1String("+"))
        return result;
    result.outcome = Dialable;
    result.number = number;
    return result;
}

QString DialString::errorTitle(const Result &result)
{
    switch (result.outcome) {
    case Empty:
        return tr("No number given");
    case Invalid:
        return tr("Not a phone number");
    default:
        return QString();
    }
}

QString DialString::errorText(const Result &result, const QString &text)
{
    switch (result.outcome) {
    case Empty:
        return tr("No phone number was given. Please supply a valid number in the field \"Search\"");
    case Invalid:
        return tr("\"%1\" cannot be dialled. A number may hold only digits, \"*\", \"#\" and a \"+\" at its start; "
                  "blanks, dashes, dots and brackets are left out.")
            .arg(text.toHtmlEscaped());
    default:
        return QString();
    }
}
