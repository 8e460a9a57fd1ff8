#pragma once
// Every URL of the PBX's web module is made here. The module is reached over "https://" whenever
// the PBX reports it encrypted, and that is never downgraded; "http://" only when it is not. The
// link's port goes with the host only when the link itself is the secure WebSocket, whose server
// also serves the web module. The https-only form gives no URL at all for a module that is not
// encrypted: for what must not travel in the clear (an installer, an uploaded file).
// The file server is always reached over "https://". Query values are percent-encoded one by
// one, so that no value can add a parameter or change the path.

#include <QPair>
#include <QString>
#include <QUrl>
#include <QVector>

class WebUrlBuilder
{
public:
    // pathAndQuery begins with "/"; the host is address (its own port dropped) or, when that is
    // empty, the connected PBX's. An empty URL when there is no host.
    static QUrl webModule(const QString &pathAndQuery, const QString &address = QString());
    // as webModule, but an empty URL unless the web module is encrypted
    static QUrl webModuleHttpsOnly(const QString &pathAndQuery, const QString &address = QString());

    // Address of the file server as the PBX gave it, with its port: one that ends in ":" and a
    // number stays as it is; otherwise ":5543" is added when the link is encrypted, ":443" when not.
    static QString fileServerAddress(const QString &address);
    // "https://" + address + path + "?" + query; an invalid URL when the address is no authority
    static QUrl fileServer(const QString &address, const QString &path, const QVector<QPair<QString, QString>> &query);

    // A file that the web module's answer points to (absolute URL): only on the module's own host
    // (moduleHost), switched to "https://" when the module is encrypted and never downgraded, the
    // parameters added to its query; an empty URL for any other host.
    static QUrl webModuleFile(const QString &fileUrl, const QString &moduleHost,
                              const QVector<QPair<QString, QString>> &moreQuery);

    // "key=value&..." with every key and value percent-encoded on its own ("~" as "%7e")
    static QString encodedQuery(const QVector<QPair<QString, QString>> &query);
    // The URL for a log line: the values of the secrets (token, hash, uid, session id) read "***".
    static QString forLog(const QUrl &url);

private:
    static QUrl build(const QString &scheme, const QString &pathAndQuery, const QString &address);
};
