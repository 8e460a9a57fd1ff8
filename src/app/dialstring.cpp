#include "dialstring.h"

namespace {

// separators people write into numbers: "+48 (12) 345-67.89"
bool isSeparator(QChar c)
{
    if (c.isSpace())
        return true;
    switch (c.unicode()) {
    case '-':
    case '.':
    case '(':
    case ')':
    case 0x2010: // hyphen
    case 0x2011: // non-breaking hyphen
    case 0x2012: // figure dash
    case 0x2013: // en dash
    case 0x2014: // em dash
    case 0x2212: // minus sign
        return true;
    default:
        return false;
    }
}

DialString::Outcome cleanInto(const QString &text, QString &number)
{
    number.reserve(text.size());
    for (const QChar c : text) {
        if (isSeparator(c))
            continue;
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digit || c == QLatin1Char('*') || c == QLatin1Char('#') || (c == QLatin1Char('+') && number.isEmpty())) {
            number += c;
            continue;
        }
        return DialString::Invalid;
    }
    if (number.isEmpty() || number == QLatin1String("+"))
        return DialString::Empty;
    return DialString::Dialable;
}

} // namespace

DialString::Result DialString::clean(const QString &text)
{
    Result result;
    QString number;
    result.outcome = cleanInto(text, number);
    if (result.ok())
        result.number = number;
    else
        result.error = errorText(result, text);
    return result;
}

QString DialString::errorTitle(const Result &result)
{
    switch (result.outcome) {
    case Empty:
        return tr("No number given");
    case Invalid:
        return tr("Not a phone number");
    case Dialable:
        break;
    }
    return QString();
}

QString DialString::errorText(const Result &result, const QString &text)
{
    switch (result.outcome) {
    case Empty:
        return tr("No number given. Please type a number in the field \"Search\".");
    case Invalid:
        return tr("\"%1\" cannot be dialled: a number may hold only digits, *, # and a + at its start; "
                  "blanks, dashes, dots and brackets are left out.")
            .arg(text.trimmed().toHtmlEscaped());
    case Dialable:
        break;
    }
    return QString();
}
