#include "weburlbuilder.h"

#include "appglobals.h"
#include "pbxinfo.h"

namespace {
// "host", "host:port", "[v6]" or "[v6]:port" without the port
QString hostOnly(const QString &address)
{
    const QString a = address.trimmed();
    if (a.startsWith(QLatin1Char('[')))
        return a.left(a.indexOf(QLatin1Char(']')) + 1);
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
    if (!PBXInfo::isWebModuleEncrypted())
        return QUrl();
    return build(QStringLiteral("https"), pathAndQuery, address);
}
