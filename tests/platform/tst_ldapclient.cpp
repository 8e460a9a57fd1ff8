// The directory layer against private slapd servers: addresses and filter escapes, bind and
// subtree search with UTF-8 values, the size limit, a walk stopped half-way, the failures a user
// meets (wrong password, nothing listening, a server that accepts and never answers, a stop asked
// while the server keeps silent, a host that drops connection attempts, a name look-up that hangs)
// and ldaps verified against a test authority; and against a fake server on loopback that
// announces an answer of 2 GB or sends entries of a hostile shape (many empty or tiny values, tens
// of thousands of names).

#include "processmemory.h"
#include "ldapclient.h"
#include "slapdprocess.h"
#include "unansweredhost.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTest>

#include <condition_variable>
#include <mutex>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A server on loopback that accepts one connection, grants the first request (the bind) and
// answers the second (the search) either with the start of a message it announces as 2 GB long,
// then keeps silent until it is destroyed, or with search entries of a hostile shape for as long
// as the client takes them: entries of 1 MB values, entries full of empty values (one of 500,000
// or many of 10,000), of 300,000 one-byte values, or of 80,000 attribute names.
class HugeAnswerServer
{
public:
    enum Answer
    {
        OneHugeMessage,
        EndlessEntries,
        EmptyValues,
        SmallEntriesOfEmptyValues,
        OneByteValues,
        ManyNames
    };
    explicit HugeAnswerServer(Answer answer = OneHugeMessage) : m_answer(answer)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 1) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~HugeAnswerServer()
    {
        m_done = true;
        ::shutdown(m_listener, SHUT_RDWR);
        const int client = m_client.load();
        if (client >= 0)
            ::shutdown(client, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    int port() const { return m_port; }
    int entriesSent() const { return m_entriesSent.load(); }

private:
    // BER: a tag with its length (short form below 128, else the four-byte long form), then the
    // contents
    static QByteArray tagged(unsigned char tag, const QByteArray &contents)
    {
        QByteArray out(1, char(tag));
        const quint32 length = quint32(contents.size());
        if (length < 0x80) {
            out += char(length);
        } else {
            out += char(0x84);
            for (int shift = 24; shift >= 0; shift -= 8)
                out += char((length >> shift) & 0xff);
        }
        return out + contents;
    }
    // an attribute: its name and its set of values
    static QByteArray attribute(const QByteArray &name, const QByteArray &encodedValues)
    {
        return tagged(0x30, tagged(0x04, name) + tagged(0x31, encodedValues));
    }
    // a SearchResultEntry message of the given attributes
    static QByteArray entryMessage(int messageId, int n, const QByteArray &attributes)
    {
        const QByteArray entry =
            tagged(0x64, tagged(0x04, "cn=Person " + QByteArray::number(n) + ",dc=example,dc=com") + tagged(0x30, attributes));
        return tagged(0x30, QByteArray("\x02\x01", 2) + char(messageId) + entry);
    }
    static QByteArray repeatedValues(int count, const QByteArray &value)
    {
        const QByteArray one = tagged(0x04, value);
        QByteArray values;
        values.reserve(one.size() * count);
        for (int i = 0; i < count; ++i)
            values += one;
        return values;
    }
    // the n-th entry of the answer (each of the same size as the first)
    QByteArray entryOf(int messageId, int n) const
    {
        switch (m_answer) {
        case EmptyValues:
            return entryMessage(messageId, n, attribute("telephoneNumber", repeatedValues(500000, QByteArray())));
        case SmallEntriesOfEmptyValues:
            return entryMessage(messageId, n, attribute("telephoneNumber", repeatedValues(10000, QByteArray())));
        case OneByteValues:
            return entryMessage(messageId, n, attribute("telephoneNumber", repeatedValues(300000, "7")));
        case ManyNames: {
            QByteArray attributes;
            for (int a = 0; a < 80000; ++a)
                attributes += attribute("a" + QByteArray::number(a), tagged(0x04, "7"));
            return entryMessage(messageId, n, attributes);
        }
        default:
            // about 1 MB: one "cn" whose value is that long
            return entryMessage(messageId, n, attribute("cn", tagged(0x04, QByteArray(1024 * 1024, 'a' + n % 26))));
        }
    }
    // reads one request (an LDAP message of a short length form, as the client's are) and returns
    // its message id
    static int readRequest(int fd)
    {
        unsigned char head[2];
        if (::recv(fd, head, 2, MSG_WAITALL) != 2)
            return -1;
        int length = head[1];
        if (length & 0x80) {
            const int bytes = length & 0x7f;
            unsigned char extra[4] = {};
            if (bytes > 4 || ::recv(fd, extra, bytes, MSG_WAITALL) != bytes)
                return -1;
            length = 0;
            for (int i = 0; i < bytes; ++i)
                length = (length << 8) | extra[i];
        }
        QByteArray body(length, '\0');
        if (::recv(fd, body.data(), length, MSG_WAITALL) != length || body.size() < 3)
            return -1;
        // INTEGER message id, one byte for the first few requests
        return static_cast<unsigned char>(body.at(2));
    }
    void serve()
    {
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            return;
        const int bindId = readRequest(fd);
        const unsigned char granted[] = {0x30, 0x0c, 0x02, 0x01, static_cast<unsigned char>(bindId), 0x61, 0x07,
                                         0x0a, 0x01, 0x00, 0x04, 0x00, 0x04, 0x00};
        ::send(fd, granted, sizeof granted, MSG_NOSIGNAL);
        const int searchId = readRequest(fd);
        m_client = fd;
        if (m_answer != OneHugeMessage) {
            // the entries differ in their names only: one is made, the others take its shape
            const QByteArray entry = entryOf(searchId, 0);
            for (int n = 0; !m_done; ++n) {
                if (::send(fd, entry.constData(), size_t(entry.size()), MSG_NOSIGNAL) != entry.size())
                    break;
                ++m_entriesSent;
            }
            m_client = -1;
            ::close(fd);
            return;
        }
        // a SEQUENCE of 0x7fffffff bytes: message id, then a search entry that never ends
        const unsigned char huge[] = {0x30, 0x84, 0x7f, 0xff, 0xff, 0xff, 0x02, 0x01,
                                      static_cast<unsigned char>(searchId), 0x64, 0x84, 0x7f, 0xff, 0xff, 0xf0};
        ::send(fd, huge, sizeof huge, MSG_NOSIGNAL);
        const QByteArray filler(64 * 1024, 'x');
        ::send(fd, filler.constData(), filler.size(), MSG_NOSIGNAL);
        while (!m_done) {
            char sink[512];
            if (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(fd);
    }

    const Answer m_answer;
    std::atomic<int> m_client{-1};
    std::atomic<int> m_entriesSent{0};
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// the largest virtual size the process ever had, in kB
qint64 peakVirtualKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}


} // namespace

class tst_LdapClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void url_data();
    void url();
    void escapeFilterValue_data();
    void escapeFilterValue();
    void bindAndSearch();
    void sizeLimitAndCancel();
    void failures();
    void serverThatNeverAnswers();
    void stoppedWhileTheServerKeepsSilent();
    void hostThatNeverAnswers_data();
    void hostThatNeverAnswers();
    void namesLookedUpAndSocketsGivenBack();
    void hugeAnnouncedAnswer();
    void endlessEntries();
    void hostileEntries_data();
    void hostileEntries();
    void tls();

private:
    // open, options, connect and bind as the reader; the code of the first failing step
    static int connectAsReader(LdapClient &ld, const QString &server, int port, int timeoutMs = 5000,
                               const QString &password = SlapdProcess::readerPassword());

    TestAuthority m_authority;
    SlapdProcess m_slapd;
};

void tst_LdapClient::initTestCase()
{
    // the library reads its trusted authorities once, at the first connection
    QVERIFY(m_authority.create());
    qputenv("LDAPTLS_CACERT", m_authority.caFile().toUtf8());

    m_slapd.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("+48 12 345 67 89")}, {QStringLiteral("601200300")});
    m_slapd.addPerson(QStringLiteral("Zofia Żółć"), {QStringLiteral("2001")});
    m_slapd.addPerson(QStringLiteral("Kowalski (HQ)"), {QStringLiteral("2002")});
    for (int i = 0; i < 120; ++i)
        m_slapd.addPerson(QStringLiteral("Person %1").arg(i, 3, 10, QLatin1Char('0')), {QString::number(5000 + i)});
    QVERIFY(m_slapd.start());
}

int tst_LdapClient::connectAsReader(LdapClient &ld, const QString &server, int port, int timeoutMs,
                                    const QString &password)
{
    int rc = ld.open(server, port);
    if (rc == LdapClient::Success)
        rc = ld.setOption(LdapClient::Option::ProtocolVersion, 3);
    if (rc == LdapClient::Success)
        rc = ld.setTimeout(timeoutMs);
    if (rc == LdapClient::Success)
        rc = ld.connect();
    if (rc == LdapClient::Success)
        rc = ld.bind(SlapdProcess::readerDn(), password);
    return rc;
}

void tst_LdapClient::url_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain host, port 0") << "dir.example.com" << 0 << "ldap://dir.example.com:389";
    QTest::newRow("plain host and port") << " 10.1.2.3 " << 1389 << "ldap://10.1.2.3:1389";
    QTest::newRow("ldap address with port") << "ldap://dir:1234" << 389 << "ldap://dir:1234";
    QTest::newRow("ldaps without port") << "ldaps://dir" << 389 << "ldaps://dir:636";
    QTest::newRow("ldaps, port of the field") << "LDAPS://dir/" << 10636 << "ldaps://dir:10636";
    QTest::newRow("ldaps with port") << "ldaps://dir:3269" << 389 << "ldaps://dir:3269";
    QTest::newRow("IPv6") << "::1" << 0 << "ldap://[::1]:389";
    QTest::newRow("second server") << "dir ldap://evil" << 0 << "";
    QTest::newRow("list") << "dir,evil" << 0 << "";
    QTest::newRow("path") << "ldap://dir/o=x??sub" << 0 << "";
    QTest::newRow("empty") << "" << 0 << "";
}

void tst_LdapClient::url()
{
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(QString, url);
    QCOMPARE(LdapClient::url(server, port), url);
}

void tst_LdapClient::escapeFilterValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Kowalski" << "Kowalski";
    QTest::newRow("brackets") << "Kowalski (HQ)" << "Kowalski \\28HQ\\29";
    QTest::newRow("star") << "a*b" << "a\\2Ab";
    QTest::newRow("backslash") << "a\\b" << "a\\5Cb";
    QTest::newRow("filter injection") << "x)(objectClass=*" << "x\\29\\28objectClass=\\2A";
}

void tst_LdapClient::escapeFilterValue()
{
    QFETCH(QString, value);
    QFETCH(QString, escaped);
    QCOMPARE(LdapClient::escapeFilterValue(value), escaped);
}

void tst_LdapClient::bindAndSearch()
{
    LdapClient ld;
    QCOMPARE(connectAsReader(ld, m_slapd.host(), m_slapd.port()), LdapClient::Success);
    QVERIFY(ld.isOpen());

    QVector<LdapClient::Entry> entries;
    // a name outside ASCII goes both ways as UTF-8; the attribute names come as the server has them
    QCOMPARE(ld.search(SlapdProcess::peopleBase(),
                       QStringLiteral("(cn=") + LdapClient::escapeFilterValue(QStringLiteral("Zofia Żó")) +
                           QStringLiteral("*)"),
                       {QStringLiteral("cn"), QStringLiteral("telephoneNumber")}, &entries),
             LdapClient::Success);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].size(), 2);
    QCOMPARE(entries[0][0].name, QStringLiteral("cn"));
    QCOMPARE(entries[0][0].values, QStringList{QStringLiteral("Zofia Żółć")});
    QCOMPARE(entries[0][1].values, QStringList{QStringLiteral("2001")});

    // brackets typed in a name match literally
    QCOMPARE(ld.search(SlapdProcess::peopleBase(),
                       QStringLiteral("(cn=") + LdapClient::escapeFilterValue(QStringLiteral("Kowalski (HQ)")) +
                           QStringLiteral("*)"),
                       {QStringLiteral("cn")}, &entries),
             LdapClient::Success);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0][0].values, QStringList{QStringLiteral("Kowalski (HQ)")});

    // several values of one attribute, and nothing found
    QCOMPARE(ld.search(SlapdProcess::peopleBase(), QStringLiteral("(|(telephoneNumber=*601200300)(mobile=*601200300))"),
                       {QStringLiteral("cn"), QStringLiteral("telephoneNumber"), QStringLiteral("mobile")}, &entries),
             LdapClient::Success);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].size(), 3);
    QCOMPARE(ld.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=Nobody*)"), {QStringLiteral("cn")}, &entries),
             LdapClient::Success);
    QVERIFY(entries.isEmpty());

    // a filter the server cannot read
    QString failedCall;
    const int bad = ld.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=a"), {QStringLiteral("cn")}, &entries, {},
                              &failedCall);
    QCOMPARE(bad, -7);
    QCOMPARE(LdapClient::errorText(bad), QStringLiteral("Bad search filter"));
    QCOMPARE(failedCall, QStringLiteral("ldap_search"));
}

void tst_LdapClient::sizeLimitAndCancel()
{
    LdapClient ld;
    QCOMPARE(connectAsReader(ld, m_slapd.host(), m_slapd.port()), LdapClient::Success);
    QVector<LdapClient::Entry> entries;
    const QString filter = QStringLiteral("(cn=Person*)");

    QCOMPARE(ld.search(SlapdProcess::peopleBase(), filter, {QStringLiteral("cn")}, &entries), LdapClient::Success);
    QCOMPARE(entries.size(), 120);

    QCOMPARE(ld.setOption(LdapClient::Option::SizeLimit, 100), LdapClient::Success);
    QCOMPARE(ld.search(SlapdProcess::peopleBase(), filter, {QStringLiteral("cn")}, &entries),
             LdapClient::SizeLimitExceeded);
    QVERIFY(entries.isEmpty());
    QCOMPARE(LdapClient::errorText(LdapClient::SizeLimitExceeded), QStringLiteral("Size limit exceeded"));

    // the walk asks before every entry, attribute and further value; a yes drops the entry being read
    QCOMPARE(ld.setOption(LdapClient::Option::SizeLimit, 0), LdapClient::Success);
    int asked = 0;
    QCOMPARE(ld.search(SlapdProcess::peopleBase(), filter, {QStringLiteral("cn"), QStringLiteral("telephoneNumber")},
                       &entries, [&asked] { return ++asked > 7; }),
             LdapClient::Cancelled);
    QVERIFY(entries.isEmpty());
    QCOMPARE(asked, 8);
}

void tst_LdapClient::failures()
{
    {
        LdapClient ld;
        const int rc = connectAsReader(ld, m_slapd.host(), m_slapd.port(), 5000, QStringLiteral("wrong"));
        QCOMPARE(rc, 49);
        QCOMPARE(LdapClient::errorText(rc), QStringLiteral("Invalid credentials"));
    }
    {
        LdapClient ld;
        const int rc = connectAsReader(ld, QStringLiteral("127.0.0.1"), SlapdProcess::freePort());
        QCOMPARE(rc, -1);
        QCOMPARE(LdapClient::errorText(rc), QStringLiteral("Can't contact LDAP server"));
    }
    {
        LdapClient ld;
        QVERIFY(ld.open(QStringLiteral("two hosts"), 0) != LdapClient::Success);
        QVERIFY(!ld.isOpen());
        QVERIFY(ld.connect() != LdapClient::Success);
    }
    {
        LdapClient ld;
        QCOMPARE(ld.open(m_slapd.host(), m_slapd.port()), LdapClient::Success);
        QVERIFY(ld.setOption(LdapClient::Option::ProtocolVersion, 7) != LdapClient::Success);
    }
}

void tst_LdapClient::serverThatNeverAnswers()
{
    SlapdProcess slapd;
    slapd.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("2000")});
    QVERIFY(slapd.start());

    // bound, then the server stops answering: the search ends at the connection's timeout
    LdapClient ld;
    QCOMPARE(connectAsReader(ld, slapd.host(), slapd.port(), 700), LdapClient::Success);
    slapd.freeze();
    QElapsedTimer clock;
    clock.start();
    QVector<LdapClient::Entry> entries;
    QCOMPARE(ld.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=*)"), {QStringLiteral("cn")}, &entries),
             LdapClient::TimedOut);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(LdapClient::errorText(LdapClient::TimedOut), QStringLiteral("Timed out"));

    // its socket still accepts: the connect succeeds, the bind times out
    LdapClient second;
    clock.restart();
    QCOMPARE(connectAsReader(second, slapd.host(), slapd.port(), 700), LdapClient::TimedOut);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

// A stop asked while the server keeps silent ends the connect's handshake, the bind and the
// search at once, long before their timeout.
void tst_LdapClient::stoppedWhileTheServerKeepsSilent()
{
    SlapdProcess slapd;
    slapd.useTls(&m_authority);
    slapd.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("2000")});
    QVERIFY(slapd.start());
    const int timeoutMs = 60000;
    std::atomic<bool> stop{false};
    std::thread stopper;
    const auto stopSoon = [&stop, &stopper] {
        if (stopper.joinable())
            stopper.join();
        stop = false;
        stopper = std::thread([&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stop = true;
        });
    };
    QElapsedTimer clock;

    // the TLS handshake with a server that keeps silent
    slapd.freeze();
    {
        LdapClient ld;
        ld.setCancelCheck([&stop] { return stop.load(); });
        stopSoon();
        clock.start();
        QCOMPARE(connectAsReader(ld, slapd.url(), 0, timeoutMs), LdapClient::Cancelled);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }
    slapd.resume();
    // the stop was for the handshake only
    stopper.join();
    stop = false;

    // the bind and the search
    LdapClient ld;
    ld.setCancelCheck([&stop] { return stop.load(); });
    QCOMPARE(ld.open(slapd.url(), 0), LdapClient::Success);
    QCOMPARE(ld.setOption(LdapClient::Option::ProtocolVersion, 3), LdapClient::Success);
    QCOMPARE(ld.setTimeout(timeoutMs), LdapClient::Success);
    QCOMPARE(ld.connect(), LdapClient::Success);
    slapd.freeze();
    stopSoon();
    clock.restart();
    QCOMPARE(ld.bind(SlapdProcess::readerDn(), SlapdProcess::readerPassword()), LdapClient::Cancelled);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    slapd.resume();

    LdapClient bound;
    QCOMPARE(connectAsReader(bound, slapd.url(), 0, timeoutMs), LdapClient::Success);
    bound.setCancelCheck([&stop] { return stop.load(); });
    slapd.freeze();
    stopSoon();
    clock.restart();
    QVector<LdapClient::Entry> entries;
    QCOMPARE(bound.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=*)"), {QStringLiteral("cn")}, &entries),
             LdapClient::Cancelled);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(LdapClient::errorText(LdapClient::Cancelled), QStringLiteral("Cancelled"));
    slapd.resume();
    stopper.join();
}

// A host that drops every connection attempt, and a name whose look-up hangs: the connect ends at
// its timeout, or at once when the caller stops, long before the system would give up.
void tst_LdapClient::hostThatNeverAnswers_data()
{
    QTest::addColumn<bool>("hangingLookUp");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("result");
    QTest::newRow("connect, stopped") << false << true << LdapClient::Cancelled;
    QTest::newRow("connect, timed out") << false << false << LdapClient::TimedOut;
    QTest::newRow("name look-up, stopped") << true << true << LdapClient::Cancelled;
    QTest::newRow("name look-up, timed out") << true << false << LdapClient::TimedOut;
}

void tst_LdapClient::hostThatNeverAnswers()
{
    QFETCH(bool, hangingLookUp);
    QFETCH(bool, stop);
    QFETCH(int, result);
    UnansweredHost host;
    QVERIFY(host.port() > 0);
    QVERIFY(host.dropsConnects());

    // a resolver that answers only when the test lets it (its state outlives the test: the
    // look-up left behind still holds it)
    struct Gate
    {
        std::mutex mutex;
        std::condition_variable released;
        bool release = false;
        std::atomic<int> answered{0};
    };
    auto gate = std::make_shared<Gate>();
    LdapClient::setNameLookUpForTests([gate](const QString &) {
        std::unique_lock<std::mutex> lock(gate->mutex);
        gate->released.wait(lock, [&gate] { return gate->release; });
        ++gate->answered;
        return QStringList{QStringLiteral("127.0.0.1")};
    });

    std::atomic<bool> stopped{false};
    LdapClient ld;
    ld.setCancelCheck([&stopped] { return stopped.load(); });
    const int timeoutMs = stop ? 120000 : 800;
    std::thread stopper;
    QElapsedTimer clock;
    clock.start();
    // when the stop was asked, or the timeout ran out
    std::atomic<qint64> endAskedAt{timeoutMs};
    if (stop) {
        stopper = std::thread([&stopped, &clock, &endAskedAt] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            endAskedAt = clock.elapsed();
            stopped = true;
        });
    }
    const int rc = connectAsReader(ld, hangingLookUp ? QStringLiteral("directory.invalid") : QStringLiteral("127.0.0.1"),
                                   host.port(), timeoutMs);
    const qint64 took = clock.elapsed();
    if (stopper.joinable())
        stopper.join();
    QCOMPARE(rc, result);
    QVERIFY(!ld.isOpen());
    // within a second of the stop or the timeout
    QVERIFY2(took < endAskedAt + 1000, qPrintable(QStringLiteral("%1 %2").arg(took).arg(endAskedAt.load())));
    {
        std::lock_guard<std::mutex> lock(gate->mutex);
        gate->release = true;
    }
    gate->released.notify_all();
    // the look-up left behind ends by itself once the resolver answers
    QTRY_COMPARE_WITH_TIMEOUT(gate->answered.load(), hangingLookUp ? 1 : 0, 10000);
    LdapClient::setNameLookUpForTests({});
}

// A host name is looked up (here by the test's resolver) and connected; every connection, made
// or failed, gives its socket back.
void tst_LdapClient::namesLookedUpAndSocketsGivenBack()
{
    std::atomic<int> asked{0};
    LdapClient::setNameLookUpForTests([&asked](const QString &host) {
        ++asked;
        return host == QLatin1String("directory.test") ? QStringList{QStringLiteral("127.0.0.1")} : QStringList();
    });
    const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(); };
    const int before = openFiles();
    UnansweredHost host;
    for (int i = 0; i < 5; ++i) {
        {
            LdapClient ld;
            QCOMPARE(connectAsReader(ld, QStringLiteral("directory.test"), m_slapd.port()), LdapClient::Success);
            QVector<LdapClient::Entry> entries;
            QCOMPARE(ld.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=Jan*)"), {QStringLiteral("cn")}, &entries),
                     LdapClient::Success);
            QCOMPARE(entries.size(), 1);
        }
        {
            LdapClient ld;
            QCOMPARE(connectAsReader(ld, QStringLiteral("nowhere.test"), m_slapd.port()), -1);
        }
        {
            LdapClient ld;
            QCOMPARE(connectAsReader(ld, QStringLiteral("127.0.0.1"), host.port(), 200), LdapClient::TimedOut);
        }
    }
    QCOMPARE(asked.load(), 10);
    LdapClient::setNameLookUpForTests({});
    // the unanswered host's own two sockets are the only new ones
    QCOMPARE(openFiles(), before + 2);
}

// A server that announces an answer of 2 GB: the search fails with its own words at once, and
// the process never takes the memory the server asked for.
void tst_LdapClient::hugeAnnouncedAnswer()
{
    HugeAnswerServer server;
    QVERIFY(server.port() > 0);
    const qint64 peakBefore = peakVirtualKb();
    QVERIFY(peakBefore > 0);
    LdapClient ld;
    QCOMPARE(connectAsReader(ld, QStringLiteral("127.0.0.1"), server.port(), 60000), LdapClient::Success);
    QVector<LdapClient::Entry> entries;
    QString failedCall;
    QElapsedTimer clock;
    clock.start();
    const int rc = ld.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=*)"), {QStringLiteral("cn")}, &entries,
                             {}, &failedCall);
    QCOMPARE(rc, LdapClient::MessageTooLarge);
    QCOMPARE(failedCall, QStringLiteral("ldap_search"));
    QCOMPARE(LdapClient::errorText(rc), QStringLiteral("The server's answer is larger than 4 MB"));
    QVERIFY(entries.isEmpty());
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    const qint64 grownKb = peakVirtualKb() - peakBefore;
    QVERIFY2(grownKb < 256 * 1024, qPrintable(QString::number(grownKb)));
}

// A server that answers a search with 1 MB entries for ever (and ignores the size limit it was
// asked for): the search ends with its own words as soon as the entries pass the bound of one
// answer, long before its time limit, and the process holds no more than that bound's worth.
void tst_LdapClient::endlessEntries()
{
    HugeAnswerServer server(HugeAnswerServer::EndlessEntries);
    QVERIFY(server.port() > 0);
    const qint64 peakBefore = peakResidentKb();
    QVERIFY(peakBefore > 0);
    LdapClient ld;
    QCOMPARE(connectAsReader(ld, QStringLiteral("127.0.0.1"), server.port(), 60000), LdapClient::Success);
    QCOMPARE(ld.setOption(LdapClient::Option::SizeLimit, 100), LdapClient::Success);
    QVector<LdapClient::Entry> entries;
    QString failedCall;
    QElapsedTimer clock;
    clock.start();
    const int rc = ld.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=*)"), {QStringLiteral("cn")}, &entries,
                             {}, &failedCall);
    QCOMPARE(rc, LdapClient::AnswerTooLarge);
    QCOMPARE(failedCall, QStringLiteral("ldap_search"));
    QCOMPARE(LdapClient::errorText(rc), QStringLiteral("The server's entries are larger than 8 MB together"));
    QVERIFY(entries.isEmpty());
    // the bound, not the time limit, ended it
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(server.entriesSent() < 100, qPrintable(QString::number(server.entriesSent())));
    const qint64 grownKb = peakResidentKb() - peakBefore;
    QVERIFY2(grownKb < 96 * 1024, qPrintable(QString::number(grownKb)));
}

void tst_LdapClient::hostileEntries_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("timeoutMs");
    // each step of the walk takes a millisecond, as on a machine far slower than this one
    QTest::addColumn<bool>("slowWalk");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    const QString tooLarge = QStringLiteral("The server's entries are larger than 8 MB together");
    QTest::newRow("entries of 500,000 empty values")
        << int(HugeAnswerServer::EmptyValues) << 30000 << false << LdapClient::AnswerTooLarge << tooLarge;
    QTest::newRow("many entries of 10,000 empty values")
        << int(HugeAnswerServer::SmallEntriesOfEmptyValues) << 30000 << false << LdapClient::AnswerTooLarge << tooLarge;
    QTest::newRow("entries of 300,000 one-byte values")
        << int(HugeAnswerServer::OneByteValues) << 30000 << false << LdapClient::AnswerTooLarge << tooLarge;
    QTest::newRow("an entry of 80,000 names")
        << int(HugeAnswerServer::ManyNames) << 30000 << false << LdapClient::AnswerTooLarge << tooLarge;
    QTest::newRow("an entry of 80,000 names, walked slowly past the time limit")
        << int(HugeAnswerServer::ManyNames) << 1500 << true << LdapClient::TimedOut << QStringLiteral("Timed out");
}

// Answers whose bytes are few but whose parts are many: the search ends with its own words at the
// bound of what the entries cost, or at its time limit however long one entry takes to walk, and
// the process holds a bounded amount meanwhile.
void tst_LdapClient::hostileEntries()
{
    QFETCH(int, answer);
    QFETCH(int, timeoutMs);
    QFETCH(bool, slowWalk);
    QFETCH(int, code);
    QFETCH(QString, error);
    HugeAnswerServer server(static_cast<HugeAnswerServer::Answer>(answer));
    QVERIFY(server.port() > 0);
    LdapClient ld;
    QCOMPARE(connectAsReader(ld, QStringLiteral("127.0.0.1"), server.port(), timeoutMs), LdapClient::Success);
    QCOMPARE(ld.setOption(LdapClient::Option::SizeLimit, 100), LdapClient::Success);
    if (!resetPeakResident())
        QSKIP("the kernel cannot start the peak of the resident memory over");
    const qint64 before = residentKb();
    QVERIFY(before > 0);
    std::function<bool()> walkStep;
    if (slowWalk)
        walkStep = [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        };
    QVector<LdapClient::Entry> entries;
    QString failedCall;
    QElapsedTimer clock;
    clock.start();
    const int rc = ld.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=*)"), {QStringLiteral("telephoneNumber")},
                             &entries, walkStep, &failedCall);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(rc, code);
    QCOMPARE(LdapClient::errorText(rc), error);
    QCOMPARE(failedCall, QStringLiteral("ldap_search"));
    QVERIFY(entries.isEmpty());
    // the bound ends it long before the limit; the limit ends it within a fraction of a second
    QVERIFY2(elapsed < timeoutMs + 1500, qPrintable(QString::number(elapsed)));
    const qint64 grownKb = peakResidentKb() - before;
    QVERIFY2(grownKb < 64 * 1024, qPrintable(QString::number(grownKb)));
}

void tst_LdapClient::tls()
{
    SlapdProcess trusted;
    trusted.useTls(&m_authority);
    trusted.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("2000")});
    QVERIFY(trusted.start());
    {
        LdapClient ld;
        QCOMPARE(connectAsReader(ld, trusted.url(), 0), LdapClient::Success);
        QVector<LdapClient::Entry> entries;
        QCOMPARE(ld.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=Jan*)"), {QStringLiteral("cn")}, &entries),
                 LdapClient::Success);
        QCOMPARE(entries.size(), 1);
    }
    {
        // a TLS server that stops answering: the handshake ends at the connection's timeout
        trusted.freeze();
        LdapClient ld;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(connectAsReader(ld, trusted.url(), 0, 700), LdapClient::TimedOut);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        trusted.resume();
    }
    {
        // a plain connection to the TLS port gets no LDAP answer
        LdapClient ld;
        QVERIFY(connectAsReader(ld, QStringLiteral("127.0.0.1"), trusted.port(), 2000) != LdapClient::Success);
    }

    // a certificate of an authority the client does not trust
    TestAuthority stranger;
    QVERIFY(stranger.create());
    SlapdProcess untrusted;
    untrusted.useTls(&stranger);
    // ldapwhoami of the fixture trusts the stranger: only the program's connection is refused
    QVERIFY(untrusted.start());
    LdapClient ld;
    const int rc = connectAsReader(ld, untrusted.url(), 0);
    QCOMPARE(rc, -1);
    QCOMPARE(LdapClient::errorText(rc), QStringLiteral("Can't contact LDAP server"));
}

QTEST_GUILESS_MAIN(tst_LdapClient)
#include "tst_ldapclient.moc"
