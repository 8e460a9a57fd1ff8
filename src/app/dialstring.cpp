#include "dialstring.h"

#include <QCoreApplication>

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

} // namespace

DialString::Result DialString::clean(const QString &text)
{
    Result result;
    QString number;
    number.reserve(text.size());
    for (const QChar c : text) {
        if (isSeparator(c))
            continue;
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digit || c == QLatin1Char('*') || c == QLatin1Char('#') || (c == QLatin1Char('+') && number.isEmpty())) {
            number += c;
            continue;
        }
        result.error = QCoreApplication::translate(
                           "DialString", "\"%1\" cannot be dialled: a number may hold only digits, *, # and a + "
                                         "at its start.")
                           .arg(text.trimmed());
        return result;
    }
    if (number.isEmpty() || number == QLatin1String("+")) {
        result.error = QCoreApplication::translate("DialString", "No number given");
        return result;
    }
    result.number = number;
    return result;
}
