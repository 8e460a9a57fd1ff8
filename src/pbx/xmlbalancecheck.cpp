#include "xmlbalancecheck.h"

#include <QVarLengthArray>

namespace {

bool isNameEnd(QChar c)
{
    return c == QLatin1Char('>') || c == QLatin1Char('/') || c.isSpace();
}

} // namespace

int XmlBalanceCheck::unbalancedDepth(const QString &text)
{
    struct Name
    {
        int from;
        int length;
    };
    QVarLengthArray<Name, 32> open;
    const QChar *s = text.constData();
    const int n = text.size();
    const auto failed = [&open] { return qMax(1, int(open.size())); };
    // position after a terminator of that length, -1 when there is none
    const auto found = [](int at, int length) { return at < 0 ? -1 : at + length; };

    for (int i = text.indexOf(QLatin1Char('<')); i >= 0; i = text.indexOf(QLatin1Char('<'), i)) {
        if (i + 1 >= n)
            return failed();
        const QChar next = s[i + 1];
        if (next == QLatin1Char('!')) {
            int end;
            if (text.midRef(i, 4) == QLatin1String("<!--"))
                end = found(text.indexOf(QLatin1String("-->"), i + 4), 3);
            else if (text.midRef(i, 9) == QLatin1String("<![CDATA["))
                end = found(text.indexOf(QLatin1String("]]>"), i + 9), 3);
            else
                end = found(text.indexOf(QLatin1Char('>'), i + 2), 1);
            if (end < 0)
                return failed();
            i = end;
            continue;
        }
        if (next == QLatin1Char('?')) {
            const int end = text.indexOf(QLatin1String("?>"), i + 2);
            if (end < 0)
                return failed();
            i = end + 2;
            continue;
        }
        if (next == QLatin1Char('/')) {
            int j = i + 2;
            while (j < n && !isNameEnd(s[j]))
                ++j;
            const int length = j - (i + 2);
            if (open.isEmpty() || open.last().length != length
                || QStringView(s + open.last().from, length) != QStringView(s + i + 2, length))
                return failed();
            open.removeLast();
            const int end = text.indexOf(QLatin1Char('>'), j);
            if (end < 0)
                return failed();
            i = end + 1;
            continue;
        }
        int j = i + 1;
        while (j < n && !isNameEnd(s[j]))
            ++j;
        const Name name{i + 1, j - (i + 1)};
        // to the tag's end, past quoted attribute values that may hold '>'
        QChar quote;
        for (; j < n; ++j) {
            const QChar c = s[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        if (j >= n || name.length == 0)
            return failed();
        if (s[j - 1] != QLatin1Char('/'))
            open.append(name);
        i = j + 1;
    }
    return open.size();
}
