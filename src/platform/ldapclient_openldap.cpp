#include "ldapclient.h"
#include "stallcheck.h"

#include <QByteArray>
#include <QDebug>
#include <QRegularExpression>
#include <QUrl>

#include <ldap.h>
#include <openldap.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

struct LdapClient::Private
{
    // Before connect(): a handle that only holds and checks the options (the library would make a
    // connection of its own on first use, one whose connect and name look-up cannot be stopped).
    // After connect(): the handle over the socket that connect() made.
    LDAP *ld = nullptr;
    bool connected = false;
    bool tls = false;
    QByteArray address;
    QByteArray host;
    int port = 0;
    int protocolVersion = -1;
    int timeLimit = -1;
    int sizeLimit = LDAP_NO_LIMIT;
    int timeoutMs = -1;
    std::function<bool()> cancelled;

    bool stopAsked() const { return cancelled && cancelled(); }
    // waits for the whole answer to request msgid, asking the stop check in between; a stopped or
    // timed-out request is abandoned. On success *result holds the answer (the caller frees it).
    int await(int msgid, LDAPMessage **result);
    // reads the answer to search msgid entry by entry into entries, within the size limit and
    // MaxAnswerBytes
    int readEntries(int msgid, QVector<LdapClient::Entry> *entries, const std::function<bool()> &cancelled);
    // the steps of connect(), each bounded by the connection's time limit and the stop check
    int openSocket(StallCheck::AnswerClock &clock, int *fd);
    int handshake(StallCheck::AnswerClock &clock);
};

namespace {
// The server's certificate must chain to a trusted authority and name the host, whatever a
// configuration file says. A connection's own TLS context starts without the authorities, so the
// system's (or LDAPTLS_CACERT's) are handed over before it is made.
int requireVerifiedServer(LDAP *ld)
{
    for (int option : {LDAP_OPT_X_TLS_CACERTFILE, LDAP_OPT_X_TLS_CACERTDIR}) {
        char *value = nullptr;
        if (ldap_get_option(nullptr, option, &value) == LDAP_OPT_SUCCESS && value) {
            const int rc = ldap_set_option(ld, option, value);
            ldap_memfree(value);
            if (rc != LDAP_OPT_SUCCESS)
                return rc;
        }
    }
    int demand = LDAP_OPT_X_TLS_DEMAND;
    int rc = ldap_set_option(ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &demand);
    if (rc != LDAP_OPT_SUCCESS)
        return rc;
    int isServer = 0;
    return ldap_set_option(ld, LDAP_OPT_X_TLS_NEWCTX, &isServer);
}
} // namespace

LdapClient::LdapClient() : d(new Private) {}

LdapClient::~LdapClient() { close(); }

QString LdapClient::url(const QString &server, int port)
{
    QString host = server.trimmed();
    QString scheme = QStringLiteral("ldap");
    static const QRegularExpression withScheme(QStringLiteral("^(ldaps?)://([^/]*)/?$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = withScheme.match(host);
    if (m.hasMatch()) {
        scheme = m.captured(1).toLower();
        host = m.captured(2);
        // "host:port" or "[v6]:port": a port written in the address wins
        static const QRegularExpression hostPort(QStringLiteral("^(\\[[^\\]]*\\]|[^:]*):(\\d{1,5})$"));
        const QRegularExpressionMatch hp = hostPort.match(host);
        if (hp.hasMatch()) {
            host = hp.captured(1);
            port = hp.captured(2).toInt();
        }
    }
    // The library reads a list of addresses separated by blanks or commas: a host is one name
    // or address, nothing that could add a second server or a path.
    static const QRegularExpression plainHost(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._:-]+)$"));
    if (!plainHost.match(host).hasMatch())
        return QString();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const bool tls = scheme == QLatin1String("ldaps");
    if (port <= 0 || port > 65535 || (tls && port == LDAP_PORT))
        port = tls ? LDAPS_PORT : LDAP_PORT;
    return scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(port);
}

int LdapClient::open(const QString &server, int port)
{
    close();
    const QString address = url(server, port);
    if (address.isEmpty())
        return LDAP_PARAM_ERROR;
    LDAPURLDesc *parts = nullptr;
    if (ldap_url_parse(address.toUtf8().constData(), &parts) != LDAP_URL_SUCCESS || !parts || !parts->lud_host) {
        if (parts)
            ldap_free_urldesc(parts);
        return LDAP_PARAM_ERROR;
    }
    d->host = QByteArray(parts->lud_host);
    d->port = parts->lud_port;
    ldap_free_urldesc(parts);
    int rc = ldap_initialize(&d->ld, address.toUtf8().constData());
    if (rc != LDAP_SUCCESS) {
        d->ld = nullptr;
        return rc;
    }
    d->address = address.toUtf8();
    d->tls = address.startsWith(QLatin1String("ldaps:"));
    return LDAP_SUCCESS;
}

int LdapClient::setOption(Option option, int value)
{
    if (!d->ld)
        return LDAP_PARAM_ERROR;
    int id = 0;
    switch (option) {
    case Option::ProtocolVersion:
        id = LDAP_OPT_PROTOCOL_VERSION;
        break;
    case Option::SizeLimit:
        id = LDAP_OPT_SIZELIMIT;
        break;
    case Option::TimeLimitSeconds:
        id = LDAP_OPT_TIMELIMIT;
        break;
    }
    const int rc = ldap_set_option(d->ld, id, &value);
    if (rc == LDAP_OPT_SUCCESS) {
        switch (option) {
        case Option::ProtocolVersion:
            d->protocolVersion = value;
            break;
        case Option::SizeLimit:
            d->sizeLimit = value;
            break;
        case Option::TimeLimitSeconds:
            d->timeLimit = value;
            break;
        }
    }
    return rc;
}

int LdapClient::setTimeout(int timeoutMs)
{
    if (!d->ld)
        return LDAP_PARAM_ERROR;
    struct timeval tv;
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    int rc = ldap_set_option(d->ld, LDAP_OPT_NETWORK_TIMEOUT, &tv);
    if (rc == LDAP_OPT_SUCCESS)
        rc = ldap_set_option(d->ld, LDAP_OPT_TIMEOUT, &tv);
    if (rc == LDAP_OPT_SUCCESS)
        d->timeoutMs = timeoutMs;
    return rc;
}

void LdapClient::setCancelCheck(std::function<bool()> cancelled) { d->cancelled = std::move(cancelled); }

namespace {

struct Address
{
    sockaddr_storage address;
    socklen_t length;
};

std::mutex s_lookUpMutex;
std::function<QStringList(const QString &)> s_lookUpForTests;
// look-ups whose callers gave up on them but which still wait for the resolver
std::atomic<int> s_lookUpsRunning{0};
constexpr int MaxLookUpsRunning = 8;

// the addresses of host, numeric only (no look-up at all) or through the system's resolver
int addressesOf(const std::string &host, int port, bool numericOnly, std::vector<Address> *out)
{
    struct addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | (numericOnly ? AI_NUMERICHOST : AI_ADDRCONFIG);
    struct addrinfo *found = nullptr;
    const std::string service = std::to_string(port);
    const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0)
        return rc;
    for (const struct addrinfo *a = found; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        Address address{};
        std::memcpy(&address.address, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        out->push_back(address);
    }
    ::freeaddrinfo(found);
    return out->empty() ? EAI_NONAME : 0;
}

// One name look-up on a thread of its own. The resolver cannot be interrupted: a caller that stops
// or runs out of time leaves the look-up behind, which ends by itself at the resolver's own limit
// and holds no thread of the caller's.
struct LookUp
{
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    int rc = EAI_FAIL;
    std::vector<Address> addresses;
};

int lookUp(const QByteArray &host, int port, StallCheck::AnswerClock &clock, const std::function<bool()> &stopAsked,
           std::vector<Address> *out)
{
    if (addressesOf(host.toStdString(), port, true, out) == 0)
        return LDAP_SUCCESS;
    const auto stoppedOrLate = [&]() -> int {
        if (stopAsked && stopAsked())
            return LdapClient::Cancelled;
        if (clock.nextSliceMs() < 0)
            return LDAP_TIMEOUT;
        return LDAP_SUCCESS;
    };
    // a resolver that hangs must not gather threads without end
    while (s_lookUpsRunning.load() >= MaxLookUpsRunning) {
        const int rc = stoppedOrLate();
        if (rc != LDAP_SUCCESS)
            return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(LdapClient::CancelCheckMs));
        clock.looked();
    }
    std::function<QStringList(const QString &)> replacement;
    {
        std::lock_guard<std::mutex> lock(s_lookUpMutex);
        replacement = s_lookUpForTests;
    }
    auto job = std::make_shared<LookUp>();
    ++s_lookUpsRunning;
    std::thread([job, name = host.toStdString(), port, replacement] {
        std::vector<Address> addresses;
        int rc = EAI_NONAME;
        if (replacement) {
            for (const QString &numeric : replacement(QString::fromStdString(name))) {
                if (addressesOf(numeric.toStdString(), port, true, &addresses) == 0)
                    rc = 0;
            }
        } else {
            rc = addressesOf(name, port, false, &addresses);
        }
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            job->rc = rc;
            job->addresses = std::move(addresses);
            job->finished = true;
        }
        job->finishedChanged.notify_all();
        --s_lookUpsRunning;
    }).detach();

    std::unique_lock<std::mutex> lock(job->mutex);
    for (;;) {
        const int sliceMs = clock.nextSliceMs();
        if (sliceMs < 0)
            return LDAP_TIMEOUT;
        const bool finished =
            job->finishedChanged.wait_for(lock, std::chrono::milliseconds(sliceMs), [&job] { return job->finished; });
        clock.looked();
        if (finished)
            break;
        if (stopAsked && stopAsked())
            return LdapClient::Cancelled;
    }
    if (job->rc != 0)
        return LDAP_SERVER_DOWN;
    *out = job->addresses;
    return LDAP_SUCCESS;
}
} // namespace

void LdapClient::setNameLookUpForTests(std::function<QStringList(const QString &)> lookUp)
{
    std::lock_guard<std::mutex> lock(s_lookUpMutex);
    s_lookUpForTests = std::move(lookUp);
}

int LdapClient::Private::openSocket(StallCheck::AnswerClock &clock, int *fd)
{
    std::vector<Address> addresses;
    int rc = lookUp(host, port, clock, cancelled, &addresses);
    if (rc != LDAP_SUCCESS)
        return rc;
    // Every address in turn, as the library would; the connect is polled so that a host that
    // never answers (its packets dropped, its queue full) is left at the stop or the deadline.
    for (const Address &address : addresses) {
        const int s = ::socket(address.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s < 0)
            continue;
        int error = 0;
        if (::connect(s, reinterpret_cast<const sockaddr *>(&address.address), address.length) != 0) {
            error = errno;
            while (error == EINPROGRESS || error == EINTR) {
                if (stopAsked()) {
                    ::close(s);
                    return Cancelled;
                }
                const int sliceMs = clock.nextSliceMs();
                if (sliceMs < 0) {
                    ::close(s);
                    return LDAP_TIMEOUT;
                }
                struct pollfd p;
                p.fd = s;
                p.events = POLLOUT;
                p.revents = 0;
                const int ready = ::poll(&p, 1, sliceMs);
                clock.looked();
                if (ready < 0 && errno != EINTR) {
                    error = errno;
                } else if (ready > 0) {
                    socklen_t length = sizeof error;
                    if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                        error = errno;
                }
            }
        }
        if (error == 0) {
            // the library reads and writes in blocking calls, each after its own wait for the socket
            ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) & ~O_NONBLOCK);
            *fd = s;
            return LDAP_SUCCESS;
        }
        ::close(s);
    }
    return LDAP_SERVER_DOWN;
}

int LdapClient::Private::handshake(StallCheck::AnswerClock &clock)
{
    int rc = requireVerifiedServer(ld);
    if (rc != LDAP_OPT_SUCCESS)
        return rc;
    int fd = -1;
    if (ldap_get_option(ld, LDAP_OPT_DESC, &fd) != LDAP_OPT_SUCCESS || fd < 0)
        return LDAP_SERVER_DOWN;
    // a duplicate of the connection's socket, so that the watchdog never shuts down a number the
    // library closed and the system gave to someone else
    const int watched = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (watched < 0)
        return LDAP_SERVER_DOWN;
    // With a network timeout the library makes the socket non-blocking for the handshake and then
    // spins on a server that never answers; blocking, it waits in one read that the watchdog ends
    // at the deadline or as soon as the caller stops.
    struct timeval none;
    none.tv_sec = -1;
    none.tv_usec = 0;
    ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &none);
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    bool fired = false;
    bool stopped = false;
    // the watchdog's own stall counts: it stands still with the handshake's thread on a busy machine
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            const int sliceMs = clock.nextSliceMs();
            if (sliceMs < 0)
                break;
            if (finishedChanged.wait_for(lock, std::chrono::milliseconds(sliceMs), [&finished] { return finished; }))
                return;
            clock.looked();
            stopped = stopAsked();
            if (stopped)
                break;
        }
        ::shutdown(watched, SHUT_RDWR);
        fired = true;
    });
    rc = ldap_install_tls(ld);
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    finishedChanged.notify_all();
    watchdog.join();
    ::close(watched);
    if (rc == LDAP_SUCCESS)
        return rc;
    if (fired)
        return stopped ? Cancelled : LDAP_TIMEOUT;
    if (stopAsked())
        return Cancelled;
    // a certificate refused, or no TLS at all on the other side
    return LDAP_SERVER_DOWN;
}

int LdapClient::connect()
{
    if (!d->ld)
        return LDAP_PARAM_ERROR;
    if (d->connected)
        return LDAP_SUCCESS;
    // One limit for the name look-up, the TCP connect and the TLS handshake; each of them ends at
    // once when the caller stops.
    StallCheck::AnswerClock clock(d->timeoutMs, LdapClient::CancelCheckMs, "the connection");
    int fd = -1;
    int rc = d->openSocket(clock, &fd);
    if (rc != LDAP_SUCCESS) {
        close();
        return rc;
    }
    LDAP *ld = nullptr;
    rc = ldap_init_fd(fd, LDAP_PROTO_TCP, d->address.constData(), &ld);
    if (rc != LDAP_SUCCESS) {
        ::close(fd);
        close();
        return rc;
    }
    // the socket belongs to the new handle from here on; the options move over to it
    ldap_unbind_ext_s(d->ld, nullptr, nullptr);
    d->ld = ld;
    d->connected = true;
    // Referrals are not followed: every connection of this client is one that connect() makes
    // and bounds, to the server the user named.
    rc = ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    if (rc == LDAP_OPT_SUCCESS && d->protocolVersion >= 0)
        rc = ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &d->protocolVersion);
    if (rc == LDAP_OPT_SUCCESS && d->sizeLimit != LDAP_NO_LIMIT)
        rc = ldap_set_option(ld, LDAP_OPT_SIZELIMIT, &d->sizeLimit);
    if (rc == LDAP_OPT_SUCCESS && d->timeLimit >= 0)
        rc = ldap_set_option(ld, LDAP_OPT_TIMELIMIT, &d->timeLimit);
    if (rc == LDAP_OPT_SUCCESS) {
        // A message is read whole into memory before it is looked at: a server that announces a
        // huge one (broken or hostile) would have the program allocate it. Larger ones end the
        // connection.
        Sockbuf *sb = nullptr;
        ber_len_t maxIncoming = LdapClient::MaxIncomingBytes;
        if (ldap_get_option(ld, LDAP_OPT_SOCKBUF, &sb) != LDAP_OPT_SUCCESS || !sb ||
            ber_sockbuf_ctrl(sb, LBER_SB_OPT_SET_MAX_INCOMING, &maxIncoming) != 1)
            rc = LDAP_LOCAL_ERROR;
    }
    if (rc == LDAP_OPT_SUCCESS && d->tls)
        rc = d->handshake(clock);
    if (rc == LDAP_SUCCESS && d->timeoutMs >= 0)
        rc = setTimeout(d->timeoutMs);
    // nothing more goes over a connection that is not what the user asked for
    if (rc != LDAP_SUCCESS)
        close();
    return rc;
}

int LdapClient::bind(const QString &user, const QString &password)
{
    if (!d->ld)
        return LDAP_PARAM_ERROR;
    // never the library's own connect, which neither the deadline nor the stop check could end
    if (!d->connected) {
        const int rc = connect();
        if (rc != LDAP_SUCCESS)
            return rc;
    }
    const QByteArray dn = user.toUtf8();
    QByteArray secret = password.toUtf8();
    struct berval cred;
    cred.bv_val = secret.data();
    cred.bv_len = static_cast<ber_len_t>(secret.size());
    int msgid = 0;
    // the request is written at once: the password's copy is not needed after the call
    int rc = ldap_sasl_bind(d->ld, dn.isEmpty() ? nullptr : dn.constData(), LDAP_SASL_SIMPLE, &cred, nullptr,
                            nullptr, &msgid);
    secret.fill('\0');
    if (rc != LDAP_SUCCESS)
        return rc;
    LDAPMessage *result = nullptr;
    rc = d->await(msgid, &result);
    if (rc != LDAP_SUCCESS)
        return rc;
    int answer = LDAP_OTHER;
    rc = ldap_parse_result(d->ld, result, &answer, nullptr, nullptr, nullptr, nullptr, 1);
    return rc == LDAP_SUCCESS ? answer : rc;
}

namespace {
// the code of the library's last failure on this connection; never 0 for a failure
int lastError(LDAP *ld)
{
    int code = LDAP_OTHER;
    if (ldap_get_option(ld, LDAP_OPT_RESULT_CODE, &code) != LDAP_OPT_SUCCESS || code == LDAP_SUCCESS)
        code = LDAP_OTHER;
    return code;
}
} // namespace

namespace {
timeval timevalOf(int ms)
{
    timeval slice;
    slice.tv_sec = ms / 1000;
    slice.tv_usec = (ms % 1000) * 1000;
    return slice;
}
} // namespace

int LdapClient::Private::await(int msgid, LDAPMessage **result)
{
    *result = nullptr;
    StallCheck::AnswerClock clock(timeoutMs, LdapClient::CancelCheckMs, "the answer");
    for (;;) {
        if (stopAsked()) {
            ldap_abandon_ext(ld, msgid, nullptr, nullptr);
            return Cancelled;
        }
        const int sliceMs = clock.nextSliceMs();
        if (sliceMs < 0) {
            ldap_abandon_ext(ld, msgid, nullptr, nullptr);
            return LDAP_TIMEOUT;
        }
        timeval slice = timevalOf(sliceMs);
        errno = 0;
        const int type = ldap_result(ld, msgid, LDAP_MSG_ALL, &slice, result);
        clock.looked();
        if (type > 0)
            return LDAP_SUCCESS;
        if (type < 0) {
            // the reader refuses a message above the cap with ERANGE and drops the connection
            const int readError = errno;
            if (*result)
                ldap_msgfree(*result);
            *result = nullptr;
            return readError == ERANGE ? MessageTooLarge : lastError(ld);
        }
    }
}

int LdapClient::search(const QString &base, const QString &filter, const QStringList &attributes,
                       QVector<Entry> *entries, const std::function<bool()> &cancelled, QString *failedCall)
{
    if (entries)
        entries->clear();
    const auto fail = [failedCall](const char *call, int code) {
        if (failedCall)
            *failedCall = QString::fromLatin1(call);
        return code;
    };
    if (!d->ld)
        return fail("ldap_search", LDAP_PARAM_ERROR);

    const QByteArray baseUtf8 = base.toUtf8();
    const QByteArray filterUtf8 = filter.toUtf8();
    QVector<QByteArray> names;
    names.reserve(attributes.size());
    for (const QString &a : attributes)
        names << a.toUtf8();
    QVector<char *> attrs;
    attrs.reserve(names.size() + 1);
    for (QByteArray &n : names)
        attrs << n.data();
    attrs << nullptr;

    int msgid = 0;
    // the server's own limit is the connection's time limit option; the wait here is the timeout's
    int rc = ldap_search_ext(d->ld, baseUtf8.constData(), LDAP_SCOPE_SUBTREE, filterUtf8.constData(), attrs.data(), 0,
                             nullptr, nullptr, nullptr, d->sizeLimit, &msgid);
    if (rc != LDAP_SUCCESS)
        return fail("ldap_search", rc);
    rc = d->readEntries(msgid, entries, cancelled);
    if (rc != LDAP_SUCCESS && entries)
        entries->clear();
    if (rc == Cancelled || rc == LDAP_SUCCESS)
        return rc;
    return fail("ldap_search", rc);
}

namespace {
// How the walk through one entry ended.
enum class Walk { Whole, Stopped, TimedOut, TooLarge, Malformed };

// One entry of a search's answer walked into a record, read once from its start: each
// attribute's name and then its values as they come, pointing into the message (the library's own
// calls would scan the entry from its start again for every name). What the entry costs is added
// to cost as it grows (a record for the entry, for each attribute and each value, on top of the
// bytes), and the stop check and the deadline are asked before every attribute and every further
// value, so that one entry of a million tiny parts ends the search at the bound or the time limit,
// not after the whole entry.
Walk walkEntry(LDAP *ld, LDAPMessage *message, LdapClient::Entry &entry, const std::function<bool()> &stop,
               std::chrono::steady_clock::time_point deadline, qint64 &cost)
{
    BerElement *ber = nullptr;
    struct berval dn = {0, nullptr};
    if (ldap_get_dn_ber(ld, message, &ber, &dn) != LDAP_SUCCESS) {
        if (ber)
            ber_free(ber, 0);
        return Walk::Malformed;
    }
    // the cursor reads the message's own buffer, which stays with the message
    const std::unique_ptr<BerElement, void (*)(BerElement *)> cursor(ber, [](BerElement *b) { ber_free(b, 0); });
    cost += LdapClient::EntryCost;
    if (cost > LdapClient::MaxAnswerBytes)
        return Walk::TooLarge;
    const auto interrupted = [&stop, deadline]() -> Walk {
        if (stop())
            return Walk::Stopped;
        if (std::chrono::steady_clock::now() >= deadline)
            return Walk::TimedOut;
        return Walk::Whole;
    };
    for (;;) {
        // ldap_get_dn_ber bounded the cursor by the list of attributes
        ber_len_t remaining = 0;
        if (ber_get_option(ber, LBER_OPT_REMAINING_BYTES, &remaining) != LBER_OPT_SUCCESS)
            return Walk::Malformed;
        if (remaining == 0)
            return Walk::Whole;
        const Walk before = interrupted();
        if (before != Walk::Whole)
            return before;
        ber_len_t length = 0;
        struct berval name = {0, nullptr};
        if (ber_skip_tag(ber, &length) == LBER_DEFAULT || ber_get_stringbv(ber, &name, LBER_BV_NOTERM) == LBER_DEFAULT)
            return Walk::Malformed;
        cost += LdapClient::AttributeCost + qint64(name.bv_len);
        if (cost > LdapClient::MaxAnswerBytes)
            return Walk::TooLarge;
        LdapClient::Attribute attribute;
        attribute.name = QString::fromUtf8(name.bv_val, int(name.bv_len));
        char *valuesEnd = nullptr;
        bool first = true;
        for (ber_tag_t tag = ber_first_element(ber, &length, &valuesEnd); tag != LBER_DEFAULT;
             tag = ber_next_element(ber, &length, valuesEnd)) {
            if (!first) {
                const Walk between = interrupted();
                if (between != Walk::Whole)
                    return between;
            }
            first = false;
            struct berval value = {0, nullptr};
            if (ber_get_stringbv(ber, &value, LBER_BV_NOTERM) == LBER_DEFAULT)
                return Walk::Malformed;
            cost += LdapClient::ValueCost + qint64(value.bv_len);
            if (cost > LdapClient::MaxAnswerBytes)
                return Walk::TooLarge;
            attribute.values << QString::fromUtf8(value.bv_val, int(value.bv_len));
        }
        // no set of values at all
        if (!valuesEnd)
            return Walk::Malformed;
        entry << attribute;
    }
}
} // namespace

// The answer is taken one message at a time and each entry is freed once walked, so that what the
// search holds is bounded by what it keeps: past the size limit or MaxAnswerBytes the request is
// abandoned, whatever the server goes on sending.
int LdapClient::Private::readEntries(int msgid, QVector<Entry> *entries, const std::function<bool()> &cancelled)
{
    const auto stop = [&cancelled] { return cancelled && cancelled(); };
    StallCheck::AnswerClock clock(timeoutMs, LdapClient::CancelCheckMs, "the answer");
    const auto abandon = [this, msgid](int code) {
        ldap_abandon_ext(ld, msgid, nullptr, nullptr);
        return code;
    };
    int count = 0;
    qint64 cost = 0;
    for (;;) {
        if (stopAsked())
            return abandon(Cancelled);
        const int sliceMs = clock.nextSliceMs();
        if (sliceMs < 0)
            return abandon(LDAP_TIMEOUT);
        timeval slice = timevalOf(sliceMs);
        LDAPMessage *message = nullptr;
        errno = 0;
        const int type = ldap_result(ld, msgid, LDAP_MSG_ONE, &slice, &message);
        clock.looked();
        if (type == 0)
            continue;
        if (type < 0) {
            // the reader refuses a message above the cap with ERANGE and drops the connection
            const int readError = errno;
            if (message)
                ldap_msgfree(message);
            return readError == ERANGE ? MessageTooLarge : lastError(ld);
        }
        if (type == LDAP_RES_SEARCH_RESULT) {
            int answer = LDAP_OTHER;
            const int rc = ldap_parse_result(ld, message, &answer, nullptr, nullptr, nullptr, nullptr, 1);
            return rc == LDAP_SUCCESS ? answer : rc;
        }
        if (type != LDAP_RES_SEARCH_ENTRY) {
            // references (not followed) and anything else the server adds
            ldap_msgfree(message);
            continue;
        }
        if (stop()) {
            ldap_msgfree(message);
            return abandon(Cancelled);
        }
        Entry entry;
        const Walk walk = walkEntry(ld, message, entry, stop, clock.deadline(), cost);
        ldap_msgfree(message);
        clock.looked();
        switch (walk) {
        case Walk::Whole:
            break;
        case Walk::Stopped:
            return abandon(Cancelled);
        case Walk::TimedOut:
            return abandon(LDAP_TIMEOUT);
        case Walk::TooLarge:
            return abandon(AnswerTooLarge);
        case Walk::Malformed:
            return abandon(LDAP_DECODING_ERROR);
        }
        ++count;
        // a server that ignores the size limit it was asked for
        if (sizeLimit > 0 && count > sizeLimit)
            return abandon(SizeLimitExceeded);
        if (entries)
            *entries << entry;
    }
}

void LdapClient::close()
{
    if (d->ld)
        ldap_unbind_ext_s(d->ld, nullptr, nullptr);
    d->ld = nullptr;
    d->connected = false;
    d->tls = false;
    d->address.clear();
    d->host.clear();
    d->port = 0;
    d->protocolVersion = -1;
    d->timeLimit = -1;
    d->sizeLimit = LDAP_NO_LIMIT;
    d->timeoutMs = -1;
}

bool LdapClient::isOpen() const { return d->ld != nullptr; }

QString LdapClient::errorText(int code)
{
    if (code == Cancelled)
        return QStringLiteral("Cancelled");
    if (code == MessageTooLarge)
        return QStringLiteral("The server's answer is larger than %1 MB").arg(MaxIncomingBytes / (1024 * 1024));
    if (code == AnswerTooLarge)
        return QStringLiteral("The server's entries are larger than %1 MB together").arg(MaxAnswerBytes / (1024 * 1024));
    return QString::fromUtf8(ldap_err2string(code));
}

QString LdapClient::escapeFilterValue(const QString &value)
{
    QByteArray utf8 = value.toUtf8();
    struct berval in;
    in.bv_val = utf8.data();
    in.bv_len = static_cast<ber_len_t>(utf8.size());
    struct berval out;
    out.bv_val = nullptr;
    out.bv_len = 0;
    if (ldap_bv2escaped_filter_value(&in, &out) != 0 || !out.bv_val)
        return QString();
    const QString escaped = QString::fromUtf8(out.bv_val, static_cast<int>(out.bv_len));
    ber_memfree(out.bv_val);
    return escaped;
}
