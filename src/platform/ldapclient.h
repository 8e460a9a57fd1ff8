#pragma once
// One connection to an LDAP directory: open, options, connect, simple bind, subtree search with
// the entries walked into plain records, close. Every call returns the library's result code:
// 0 for success, a code of the server (positive) or of the client library (negative). Texts
// cross as UTF-8. Callers never see the library's headers.
//
// A connection belongs to one thread at a time; nothing here is shared between connections.
// Every wait for the server can be ended by the caller's stop check (setCancelCheck), which the
// client asks several times a second: a stopped or timed-out request is abandoned at the server
// and the call returns at once. That holds for the connect too: the name look-up runs on a thread
// of its own that a stopped caller leaves behind, and the socket is connected by the client itself
// (never by the library, whose connect cannot be stopped) and handed to the library afterwards.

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
    // not a code of the library: the caller's cancel check stopped a wait or the walk through the
    // entries
    static constexpr int Cancelled = -99999;
    // not a code of the library: the server sent a message larger than MaxIncomingBytes; the
    // connection is dropped
    static constexpr int MessageTooLarge = -99998;
    // the largest message taken from a server, on every connection: far above what a hundred
    // entries of names and numbers need, far below what could hurt the program's memory
    static constexpr int MaxIncomingBytes = 4 * 1024 * 1024;
    // not a code of the library: the entries of one answer together grew past MaxAnswerBytes;
    // the search is abandoned
    static constexpr int AnswerTooLarge = -99997;
    // the most that the entries of one search may cost together: a hundred entries of names and
    // numbers are a few kB
    static constexpr qint64 MaxAnswerBytes = 8 * 1024 * 1024;
    // What an entry, an attribute and a value cost on top of their bytes: the records, strings
    // and list slots each becomes. An empty value is not free, and an answer of millions of them
    // reaches the bound as one of large values does.
    static constexpr qint64 EntryCost = 128;
    static constexpr qint64 AttributeCost = 96;
    static constexpr qint64 ValueCost = 48;
    // how often a wait for the server asks the stop check (ms)
    static constexpr int CancelCheckMs = 50;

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
    // Tests stand in for the system's name look-up, which cannot be made to hang on loopback:
    // lookUp answers the numeric addresses of a host name (an empty function: the system's again).
    // Numeric addresses never reach it.
    static void setNameLookUpForTests(std::function<QStringList(const QString &host)> lookUp);
    int setOption(Option option, int value);
    // timeoutMs bounds the connect (name look-up, TCP and TLS handshake together) and the wait for
    // every answer, so a server that accepts and never answers ends each call with TimedOut.
    // Referrals are not followed.
    // May be set again between calls (a caller with one limit for several calls gives each what
    // is left).
    int setTimeout(int timeoutMs);
    // asked while connect, bind and search wait for the server or the name look-up; a true answer
    // ends the call with Cancelled (the request abandoned, a connect given up, a handshake's socket
    // shut down)
    void setCancelCheck(std::function<bool()> cancelled);
    // a failed connect closes the connection (isOpen() false); open() starts again
    int connect();
    // connects first when connect() was not called
    int bind(const QString &user, const QString &password);
    // A subtree search asking for the given attributes with their values. The answer is read
    // entry by entry into entries (cleared first, and again on a failure); more entries than the
    // size limit end it with SizeLimitExceeded, entries that cost more than MaxAnswerBytes (their
    // names and values, and EntryCost, AttributeCost and ValueCost for each part) with
    // AnswerTooLarge, an entry that cannot be decoded with the library's decoding error (the
    // request abandoned in each case);
    // cancelled is asked before each entry, each attribute and each further value, and a true
    // answer ends the walk with Cancelled (the entry being read is dropped); the stop check of
    // setCancelCheck ends the wait for the answer. failedCall names the step of a failure:
    // "ldap_search".
    // The timeout of setTimeout bounds the whole answer, the walk through an entry included.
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
