#include "richtext.h"

#include <QTextDocument>

QString RichText::fromPlain(const QString &plain)
{
    return plain.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

QString RichText::toPlain(const QString &html)
{
    // most texts carry neither markup nor entities: no document for them
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return html;
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString RichText::toolTip(const QString &plain)
{
    if (plain.isEmpty())
        return plain;
    return QStringLiteral("<FONT>") + plain.toHtmlEscaped() + QStringLiteral("</FONT>");
}
