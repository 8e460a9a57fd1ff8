#include "siplogwriter.h"

#include <QRegularExpression>

QString sip::maskCredentials(const QString &text)
{
    // a header line of a SIP message (the message may be one line of a longer log entry)
    static const QRegularExpression header(
        QStringLiteral("^([ \\t]*(?:Proxy-)?Authorization[ \\t]*:)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    if (!text.contains(QLatin1String("uthorization"), Qt::CaseInsensitive))
        return text;
    QString masked = text;
    masked.replace(header, QStringLiteral("\\1 ***"));
    return masked;
}
