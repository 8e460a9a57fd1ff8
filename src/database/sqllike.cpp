/*
 * Escapes LIKE wildcards character by character: 50%_a becomes 50\%\_a, and a single backslash
 * becomes two.
 */
#include "sqllike.h"

QString SqlLike::literal(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += ch;
    }
    return pattern;
}
