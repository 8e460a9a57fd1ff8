#include "infolinks.h"

#include "linkopener.h"

namespace {

// 184 characters, as the rows and the card have always used it
const QString kPattern = QStringLiteral(
    R"(((([A-Za-z]{3,9}:(?:\/\/)?)(?:[\-;:&=\+\$,\w]+@)?[A-Za-z0-9\.\-]+|(?:www\.|[\-;:&=\+\$,\w]+@)[A-Za-z0-9\.\-]+)((?:\/[\+~%\/\.\w\-]*)?\??(?:[\-\+=&;%@\{\}\:\.\w]*)#?(?:[\.\!\/\\\w]*))?))");

// a scheme the link opener would open; an address without one is a web address
bool allowedScheme(const QString &schemePart)
{
    QString scheme = schemePart;
    scheme.remove(QStringLiteral("//"));
    scheme.chop(1); // ":"
    scheme = scheme.toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

} // namespace

QRegExp InfoLinks::linkPattern()
{
    return QRegExp(kPattern, Qt::CaseSensitive, QRegExp::RegExp);
}

QString InfoLinks::linkify(const QString &plainText)
{
    QRegExp pattern = linkPattern();
    QString html;
    int from = 0;
    int at = 0;
    while ((at = pattern.indexIn(plainText, from)) >= 0) {
        const QString match = pattern.cap(1);
        if (match.isEmpty()) {
            // the pattern never matches empty text; guard the loop all the same
            html += plainText.mid(from, 1).toHtmlEscaped();
            from = at + 1;
            continue;
        }
        html += plainText.mid(from, at - from).toHtmlEscaped();
        const QString scheme = pattern.cap(3);
        // The pattern admits no quote or angle bracket, so the address stands in the attribute as
        // it is (the rich-text reader takes attribute values literally).
        if ((scheme.isEmpty() || allowedScheme(scheme)) && LinkOpener::openableUrl(match).isValid())
            html += QStringLiteral("<a href='") + match + QStringLiteral("' style=\"color: #3F51B5\">")
                    + match.toHtmlEscaped() + QStringLiteral("</a>");
        else
            html += match.toHtmlEscaped();
        from = at + match.size();
    }
    html += plainText.mid(from).toHtmlEscaped();
    return html;
}

QString InfoLinks::toCardHtml(const QString &plainText)
{
    QString html = linkify(plainText);
    html.replace(QStringLiteral("\\r\\n"), QStringLiteral("<br>"));
    html.replace(QStringLiteral("\\n"), QStringLiteral("<br>"));
    html.replace(QStringLiteral("\\r"), QStringLiteral("<br>"));
    html.replace(QStringLiteral("\\t"), QStringLiteral("&#9;"));
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\t'), QStringLiteral("&#9;"));
    return html;
}
