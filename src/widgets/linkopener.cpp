#include "linkopener.h"

#include <QDebug>
#include <QDesktopServices>
#include <QRegularExpression>

namespace {

bool isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

} // namespace

QUrl LinkOpener::openableUrl(const QString &text)
{
    const QString link = text.trimmed();
    if (link.isEmpty())
        return QUrl();
    // "name:" at the start is a scheme unless what follows is a port number ("host:8080/x")
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d+(/|$))"));
    const QRegularExpressionMatch m = scheme.match(link);
    QUrl url;
    if (m.hasMatch())
        url = QUrl(link, QUrl::StrictMode);
    else
        url = QUrl(QStringLiteral("http://") + link, QUrl::StrictMode);
    if (!isAllowed(url))
        return QUrl();
    url.setScheme(url.scheme().toLower());
    return url;
}

bool LinkOpener::openLink(const QString &text)
{
    const QUrl url = openableUrl(text);
    if (!url.isValid()) {
        qDebug() << "LinkOpener::openLink refused to open a link that is not a web or mail link:" << text.left(200);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool LinkOpener::openLink(const QUrl &url)
{
    // a URL parsed without a scheme ("www.example.com") takes the text route and gets "http://"
    return openLink(url.scheme().isEmpty() ? url.toString() : url.toString(QUrl::FullyEncoded));
}
