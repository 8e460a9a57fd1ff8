/*
 * Assembles web module and file server URLs from the PBXInfo and AppGlobals settings, read anew at
 * each call, so a URL reflects the connection as it is then. webModule() and webModuleHttpsOnly()
 * settle the scheme and leave host and port to build(). fileServer() adds no port, so an address
 * goes through fileServerAddress() first if it may lack one. A refused input gives an empty QUrl,
 * which callers must check for.
 */
#include "weburlbuilder.h"

#include "appglobals.h"
#include "pbxinfo.h"

#include <QStringList>

namespace {

constexpr int kFileServerEncryptedPort = 5543;
constexpr int kFileServerPlainPort = 443;

// "host", "host:port", "[v6]" or "[v6]:port" without the port
QString hostOnly(const QString &address)
{
    // "[::1]:443" gives "[::1]". Without a closing bracket indexOf() is -1, the result is empty
    // and build() makes no URL.
    const QString a = address.trimmed();
    if (a.startsWith(QLatin1Char('[')))
        return a.left(a.indexOf(QLatin1Char(']')) + 1);
    // Exactly one colon means "host:port"; with more, the colons are taken as part of an IPv6
    // address and nothing is cut.
    if (a.count(QLatin1Char(':')) == 1)
        return a.section(QLatin1Char(':'), 0, 0);
    return a;
}
} // namespace

QUrl WebUrlBuilder::build(const QString &scheme, const QString &pathAndQuery, const QString &address)
{
    const QString host = hostOnly(address.isEmpty() ? PBXInfo::host() : address);
    if (host.isEmpty())
        return QUrl();
    QString authority = host;
    // The port is the PBX's even when an address was given: "a:1" with PBX port 8443 becomes
    // "a:8443".
    if (scheme == QLatin1String("https") && AppGlobals::isEncryptedXml() && !PBXInfo::port().isEmpty())
        authority += QLatin1Char(':') + PBXInfo::port();
    return QUrl::fromUserInput(scheme + QStringLiteral("://") + authority + pathAndQuery);
}

QUrl WebUrlBuilder::webModule(const QString &pathAndQuery, const QString &address)
{
    return build(PBXInfo::isWebModuleEncrypted() ? QStringLiteral("https") : QStringLiteral("http"), pathAndQuery,
                 address);
}

QUrl WebUrlBuilder::webModuleHttpsOnly(const QString &pathAndQuery, const QString &address)
{
    // Must be tested here, since build() makes an "https" URL whether or not the module is
    // encrypted.
    if (!PBXInfo::isWebModuleEncrypted())
        return QUrl();
    return build(QStringLiteral("https"), pathAndQuery, address);
}

QString WebUrlBuilder::fileServerAddress(const QString &address)
{
    // Without a colon the last section is the whole address, so the contains() test keeps a name
    // of digits alone from passing as a port. "[::1]" ends in "1]", which is no number, and gets a
    // port.
    bool number = false;
    const QString last = address.section(QLatin1Char(':'), -1);
    if (address.contains(QLatin1Char(':')) && !last.isEmpty())
        last.toInt(&number);
    if (number)
        return address;
    const int port = AppGlobals::isEncryptedXml() ? kFileServerEncryptedPort : kFileServerPlainPort;
    return address + QLatin1Char(':') + QString::number(port);
}

QUrl WebUrlBuilder::fileServer(const QString &address, const QString &path, const QVector<QPair<QString, QString>> &query)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(address, QUrl::StrictMode);
    url.setPath(path, QUrl::StrictMode);
    // The query is already encoded; StrictMode keeps it so, and a "%26" inside a value stays data.
    url.setQuery(encodedQuery(query), QUrl::StrictMode);
    // QUrl can call a URL without a host valid, so the host is tested separately.
    if (!url.isValid() || url.host().isEmpty())
        return QUrl(); // not valid: no server known, or an address that is no host and port
    return url;
}

QUrl WebUrlBuilder::webModuleFile(const QString &fileUrl, const QString &moduleHost,
                                  const QVector<QPair<QString, QString>> &moreQuery)
{
    QUrl url(fileUrl, QUrl::StrictMode);
    // url.host() carries no port, so moduleHost must come without one too.
    if (!url.isValid() || url.host().isEmpty() || url.host().compare(moduleHost, Qt::CaseInsensitive) != 0)
        return QUrl();
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return QUrl();
    // Only the scheme changes; a port written in the URL stays.
    if (PBXInfo::isWebModuleEncrypted())
        url.setScheme(QStringLiteral("https"));
    // Taken fully encoded, so that it can be joined and set again unchanged: "a=1" and "b=2" give
    // "a=1&b=2", and an empty query gets no leading "&".
    QString query = url.query(QUrl::FullyEncoded);
    const QString more = encodedQuery(moreQuery);
    if (!more.isEmpty())
        query += (query.isEmpty() ? QString() : QStringLiteral("&")) + more;
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

// The pair "a" and "x&y~" gives "a=x%26y%7e"; pairs keep their order, and an empty list gives an
// empty string.
QString WebUrlBuilder::encodedQuery(const QVector<QPair<QString, QString>> &query)
{
    QStringList parts;
    for (const auto &item : query) {
        // "~" needs no encoding, but the file server's names are written with "%7e"
        const QString value = QString::fromLatin1(QUrl::toPercentEncoding(item.second, QByteArray(), "~"))
                                  .replace(QLatin1String("%7E"), QLatin1String("%7e"));
        parts << QString::fromLatin1(QUrl::toPercentEncoding(item.first)) + QLatin1Char('=') + value;
    }
    return parts.join(QLatin1Char('&'));
}

QString WebUrlBuilder::forLog(const QUrl &url)
{
    static const QStringList secrets{QStringLiteral("token"), QStringLiteral("hash"), QStringLiteral("uid"),
                                     QStringLiteral("session_id")};
    QStringList parts;
    // Splitting the encoded form keeps an "&" inside a value from ending it early. Keys are
    // decoded before the comparison, so "%74oken" is masked like "token".
    for (const QString &part : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        parts << (secrets.contains(QUrl::fromPercentEncoding(key.toLatin1())) ? key + QStringLiteral("=***") : part);
    }
    QUrl shown(url);
    shown.setQuery(parts.join(QLatin1Char('&')));
    // User name and password are dropped from the text as well; the caller's URL is untouched, as
    // shown is a copy.
    return shown.toString(QUrl::RemoveUserInfo);
}
