#pragma once
// One connection to an LDAP directory: open, options, connect, simple bind, subtree search with
// the entries walked into plain records, close. Every call returns the library's result code:
// 0 for success, a code of the server (positive) or of the client library (negative). Texts
// cross as UTF-8. Callers never see the library's headers.
//
// A connection belongs to one thread at a time; nothing here is shared between connections.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class LdapClient
{
public:
    struct Attribute
    {
        QString name;
        QStringList values;
    };
    using Entry = QVector<Attribute>;

    enum class Option { ProtocolVersion, SizeLimit, TimeLimitSeconds };

    static constexpr int Success = 0;
    // the server found more entries than the size limit allows
    static constexpr int SizeLimitExceeded = 4;
    // the client library's own "timed out"
    static constexpr int TimedOut = -5;
    // not a code of the library: the caller's cancel check stopped the walk through the entries
    static constexpr int Cancelled = -99999;

    LdapClient();
    ~LdapClient(); // closes the connection
    LdapClient(const LdapClient &) = delete;
    LdapClient &operator=(const LdapClient &) = delete;

    // The address of a server as the library takes it. server is a host name or address, or
    // "ldap://host[:port]" or "ldaps://host[:port]" (TLS, the server's certificate verified
    // against the system's authorities). A port in the address wins; else port, where 0 (and,
    // for ldaps, the plain standard 389) means the scheme's standard port.
    static QString url(const QString &server, int port);

    // prepares a connection to the server (nothing is sent yet)
    int open(const QString &server, int port);
    int setOption(Option option, int value);
    // timeoutMs bounds the connect, the TLS handshake and the wait for every answer, so a server
    // that accepts and never answers ends each call with TimedOut. Referrals are not followed.
    int setTimeout(int timeoutMs);
    int connect();
    int bind(const QString &user, const QString &password);
    // A subtree search asking for the given attributes with their values. On success the entries
    // are walked into entries (cleared first);
    // cancelled is asked before each entry, each attribute and each further value, and a true
    // answer ends the walk with Cancelled (the entry being read is dropped). failedCall names
    // the step of a failure: "ldap_search" or "ldap_entry".
    int search(const QString &base, const QString &filter, const QStringList &attributes,
               QVector<Entry> *entries, const std::function<bool()> &cancelled = {},
               QString *failedCall = nullptr);
    void close();
    bool isOpen() const;

    // the library's words for a code
    static QString errorText(int code);
    // a value made safe to stand inside a search filter (RFC 4515): "*", "(", ")", "\" and NUL
    // become escapes, so that the value matches only itself
    static QString escapeFilterValue(const QString &value);

    // the connection's state, opaque to callers
    struct Private;

private:
    std::unique_ptr<Private> d;
};
