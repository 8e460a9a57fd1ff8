#include "replacenonasciichars.h"

QString replaceNonAsciiChars(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() > 126)
            c = QLatin1Char(' ');
    }
    return result;
}
