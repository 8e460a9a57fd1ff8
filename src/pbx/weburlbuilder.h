#pragma once
// Every URL of the PBX's web module is made here. The module is reached over "https://" whenever
// the PBX reports it encrypted, and that is never downgraded; "http://" only when it is not. The
// link's port goes with the host only when the link itself is the secure WebSocket, whose server
// also serves the web module. The https-only form gives no URL at all for a module that is not
// encrypted: for what must not travel in the clear (an installer, an uploaded file).

#include <QString>
#include <QUrl>

class WebUrlBuilder
{
public:
    // pathAndQuery begins with "/"; the host is address (its own port dropped) or, when that is
    // empty, the connected PBX's. An empty URL when there is no host.
    static QUrl webModule(const QString &pathAndQuery, const QString &address = QString());
    // as webModule, but an empty URL unless the web module is encrypted
    static QUrl webModuleHttpsOnly(const QString &pathAndQuery, const QString &address = QString());

private:
    static QUrl build(const QString &scheme, const QString &pathAndQuery, const QString &address);
};
