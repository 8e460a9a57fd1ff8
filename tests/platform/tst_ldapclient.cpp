// The directory layer against private slapd servers: addresses and filter escapes, bind and
// subtree search with UTF-8 values, the size limit, a walk stopped half-way, the failures a user
// meets (wrong password, nothing listening, a server that accepts and never answers, a stop asked
// while the server keeps silent, a host that drops connection attempts, a name look-up that hangs)
// and ldaps verified against a test authority; and against a fake server on loopback that
// announces an answer of 2 GB or sends entries of a hostile shape (many empty or tiny values, tens
// of thousands of names).

#include "hostileldapserver.h"
#include "ownclock.h"
#include "processmemory.h"
#include "ldapclient.h"
#include "slapdprocess.h"
#include "unansweredhost.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <condition_variable>
#include <mutex>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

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
    void stalledThreadKeepsTheAnswer_data();
    void stalledThreadKeepsTheAnswer();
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
    OwnClock clock;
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

// The thread that waits for the server's answer can stand still (a busy machine) while the answer
// comes: the answer still unread is taken, however far past the time limit the thread runs again.
// A server that stays silent through the same stall still times out.
void tst_LdapClient::stalledThreadKeepsTheAnswer_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("answered");
    for (const char *step : {"connect", "TLS handshake", "bind", "search"}) {
        for (const bool answered : {true, false})
            QTest::addRow("%s, %s", step, answered ? "answered" : "silent") << QString::fromLatin1(step) << answered;
    }
}

void tst_LdapClient::stalledThreadKeepsTheAnswer()
{
    QFETCH(QString, step);
    QFETCH(bool, answered);
    const bool connecting = step == QLatin1String("connect");
    const bool handshake = step == QLatin1String("TLS handshake");
    const bool search = step == QLatin1String("search");
    // a TLS handshake is the longest step for a busy machine once the threads run again
    const int timeoutMs = handshake ? 2000 : 700;
    SlapdProcess slapd;
    if (handshake)
        slapd.useTls(&m_authority);
    slapd.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("2000")});
    QVERIFY(slapd.start());
    // the connect of the silent row goes to a host that drops every attempt
    UnansweredHost unanswered;
    QString server = handshake ? slapd.url() : slapd.host();
    int port = handshake ? 0 : slapd.port();
    if (connecting && !answered) {
        QVERIFY(unanswered.dropsConnects());
        port = unanswered.port();
    }
    LdapClient ld;
    // The stop check is asked in the wait for every answer, once the request went out: once
    // armed, it holds the thread there past the time limit while the server answers (or not).
    // The TLS handshake is waited for by a thread of its own, which the handshake's server meets
    // only once that thread stands still (it answers nothing before).
    std::atomic<bool> hold{false};
    const std::thread::id testThread = std::this_thread::get_id();
    ld.setCancelCheck([&] {
        if (handshake && std::this_thread::get_id() == testThread)
            return false;
        if (hold.exchange(false)) {
            if (handshake && answered)
                slapd.resume();
            QThread::msleep(3 * timeoutMs);
        }
        return false;
    });
    if (search) {
        QCOMPARE(connectAsReader(ld, slapd.host(), slapd.port(), timeoutMs), LdapClient::Success);
    } else {
        QCOMPARE(ld.open(server, port), LdapClient::Success);
        QCOMPARE(ld.setOption(LdapClient::Option::ProtocolVersion, 3), LdapClient::Success);
        QCOMPARE(ld.setTimeout(timeoutMs), LdapClient::Success);
        if (!connecting && !handshake)
            QCOMPARE(ld.connect(), LdapClient::Success);
    }
    if (handshake || (!answered && !connecting))
        slapd.freeze();
    hold = true;
    QVector<LdapClient::Entry> entries;
    int rc = LdapClient::Success;
    if (search) {
        rc = ld.search(SlapdProcess::peopleBase(), QStringLiteral("(cn=Jan*)"), {QStringLiteral("cn")}, &entries);
    } else {
        if (connecting || handshake)
            rc = ld.connect();
        // the connection the stalled step made is one that works
        if (rc == LdapClient::Success)
            rc = ld.bind(SlapdProcess::readerDn(), SlapdProcess::readerPassword());
    }
    QVERIFY2(!hold, "the wait never asked the stop check");
    QCOMPARE(LdapClient::errorText(rc), LdapClient::errorText(answered ? LdapClient::Success : LdapClient::TimedOut));
    if (search && answered)
        QCOMPARE(entries.size(), 1);
    slapd.resume();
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
    OwnClock clock;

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
    OwnClock clock;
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
    // within a second of the stop or the timeout (by the test thread's own clock: time the machine
    // gave it no processor is no wait)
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
    HostileLdapServer server;
    QVERIFY(server.port() > 0);
    const qint64 peakBefore = peakVirtualKb();
    QVERIFY(peakBefore > 0);
    LdapClient ld;
    QCOMPARE(connectAsReader(ld, QStringLiteral("127.0.0.1"), server.port(), 60000), LdapClient::Success);
    QVector<LdapClient::Entry> entries;
    QString failedCall;
    OwnClock clock;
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
    HostileLdapServer server(HostileLdapServer::EndlessEntries);
    QVERIFY(server.port() > 0);
    const qint64 peakBefore = peakResidentKb();
    QVERIFY(peakBefore > 0);
    LdapClient ld;
    QCOMPARE(connectAsReader(ld, QStringLiteral("127.0.0.1"), server.port(), 60000), LdapClient::Success);
    QCOMPARE(ld.setOption(LdapClient::Option::SizeLimit, 100), LdapClient::Success);
    QVector<LdapClient::Entry> entries;
    QString failedCall;
    OwnClock clock;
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
        << int(HostileLdapServer::EmptyValues) << 30000 << false << LdapClient::AnswerTooLarge << tooLarge;
    QTest::newRow("many entries of 10,000 empty values")
        << int(HostileLdapServer::SmallEntriesOfEmptyValues) << 30000 << false << LdapClient::AnswerTooLarge << tooLarge;
    QTest::newRow("entries of 300,000 one-byte values")
        << int(HostileLdapServer::OneByteValues) << 30000 << false << LdapClient::AnswerTooLarge << tooLarge;
    QTest::newRow("an entry of 80,000 names")
        << int(HostileLdapServer::ManyNames) << 30000 << false << LdapClient::AnswerTooLarge << tooLarge;
    QTest::newRow("an entry of 80,000 names, walked slowly past the time limit")
        << int(HostileLdapServer::ManyNames) << 1500 << true << LdapClient::TimedOut << QStringLiteral("Timed out");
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
    HostileLdapServer server(static_cast<HostileLdapServer::Answer>(answer));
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
    OwnClock clock;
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
        OwnClock clock;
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
