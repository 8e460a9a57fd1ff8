// The PBX sends what the link cannot read, at every stage of a session (the greeting, each step of
// the login, just after it, the book, the history, the live session), over either link: a frame
// that is no XML, an unbalanced frame, a frame over the bound, binary garbage, a header without
// end, whole or in many small chunks, a record that breaks the secure link's TLS, and goes on as if
// nothing happened. What the link cannot read past ends the connection as the PBX's own drop or
// close ends it (both in the table too):
// told once, nothing of its session goes on (no login step, no watchdog answer, no request, no
// event of it), a new connection follows on the usual schedule and its session works. What the
// link can skip is skipped, and the session goes on.

#include "../common/tiedprocess.h"
#include "appglobals.h"
#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerelement.h"
#include "peerlogin.h"
#include "peersync.h"
#include "runselsewhere.h"
#include "sessionfixture.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QScopeGuard>
#include <QSettings>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace SessionFixture;

namespace {

enum Stage { Greeting, Salt, LoginData, AfterLogin, Book, History, Live };
// PeerDrops, PeerCloses: the PBX ends the connection itself, without a goodbye or as it shuts
// down; BrokenTls (the secure link only): a record that is no TLS of the connection reaches the
// program, whose TLS then fails while its socket stays connected
enum Input { NoXml, Unbalanced, OverBound, Garbage, EndlessHeader, PeerDrops, PeerCloses, BrokenTls };

const char *const kStageNames[] = {"greeting", "salt", "login data", "just after the login", "book", "history",
                                   "live session"};

// the request of the first connection before whose answer the PBX sends what cannot be read
// (none: the test sends it once the session runs)
PeerElement stageRequest(Stage stage)
{
    PeerElement request;
    switch (stage) {
    case Greeting: request.module = QStringLiteral("Stream"); request.name = QStringLiteral("Get"); break;
    case Salt: request.module = QStringLiteral("Log"); request.name = QStringLiteral("GetSalt_REQ"); break;
    case LoginData: request.module = QStringLiteral("Log"); request.name = QStringLiteral("MakeLog"); break;
    case AfterLogin: request.module = QStringLiteral("Sync"); request.name = QStringLiteral("GetPermission_REQ"); break;
    case Book: request.module = QStringLiteral("Sync"); request.name = QStringLiteral("Sync_REQ Book"); break;
    case History: request.module = QStringLiteral("Sync"); request.name = QStringLiteral("Sync_REQ HistoryCall"); break;
    case Live: break;
    }
    return request;
}

QString requestKey(const PeerElement &request)
{
    const QString type = request.value(QStringLiteral("SyncType"));
    return request.name + (type.isEmpty() ? QString() : QLatin1Char(' ') + type);
}

QByteArray hostileBytes(Input input)
{
    switch (input) {
    case NoXml:
        // read, it would be a presence event
        return "<VEXIL><Status a=1><Change_EV><Id>bad</Id></Change_EV></Status></VEXIL>";
    case Unbalanced:
        return "<VEXIL><Status><Change_EV><Id>bad</Id></Status></VEXIL>";
    case OverBound:
        return "<VEXIL><SMS><Text>" + QByteArray(PBXReader::MaxBufferSize + 50000, 'x') + "</Text></SMS></VEXIL>";
    case Garbage: {
        QByteArray bytes("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11);
        for (int i = 0; i < 256; ++i)
            bytes += char(i);
        return bytes;
    }
    case EndlessHeader:
        // past the bound at which the reader gives it up
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"" + QByteArray(PBXReader::MaxBufferSize + 1000, ' ');
    case PeerDrops:
    case PeerCloses:
    case BrokenTls:
        break;
    }
    return QByteArray();
}

PBXConnect::Intervals intervals()
{
    PBXConnect::Intervals i;
    // probes often, so that a watchdog left running on a connection that went is seen
    i.wdTest = 200;
    i.wdOk = 5000;
    // the next attempt comes well after what followed the unreadable input was read
    i.reconnect = 2000;
    i.noAnswer = 5000;
    i.login = 5000;
    // (a greeting retry left running would put the next attempt this much off)
    i.greetingRetry = 1900;
    i.connectWait = 2000;
    return i;
}

// What the link and the reader tell, in their order, noted in the Connection Thread as it is told.
class Told
{
public:
    Told() { m_clock.start(); }
    void note(const QString &what)
    {
        QMutexLocker locker(&m_lock);
        m_told << what;
        m_at << m_clock.elapsed();
    }
    // ms from the first report of a loss to the next attempt; -1 without both
    qint64 nextAttemptAfterLoss() const
    {
        QMutexLocker locker(&m_lock);
        const int lost = m_told.indexOf(QStringLiteral("lost"));
        const int trying = lost < 0 ? -1 : m_told.indexOf(QStringLiteral("trying"), lost);
        return trying < 0 ? -1 : m_at.at(trying) - m_at.at(lost);
    }
    // the greetings the link wrote
    int greetings() const
    {
        QMutexLocker locker(&m_lock);
        int greetings = 0;
        for (const QString &what : m_told)
            greetings += what.startsWith(QLatin1String("wrote ")) && what.contains(QLatin1String("<Stream> <Get>"));
        return greetings;
    }
    int count(const QString &what) const
    {
        QMutexLocker locker(&m_lock);
        return m_told.count(what);
    }
    QStringList all() const
    {
        QMutexLocker locker(&m_lock);
        return m_told;
    }
    // From the report of a loss to the next connection nothing of a session is told or done:
    // no login step, no watchdog answer, no request, no event read. Empty when none was.
    QString whileDown() const
    {
        QMutexLocker locker(&m_lock);
        bool down = false;
        for (int i = 0; i < m_told.size(); ++i) {
            const QString &what = m_told.at(i);
            if (what == QLatin1String("connected"))
                down = false;
            else if (what == QLatin1String("lost"))
                down = true;
            else if (down && what != QLatin1String("trying") && what != QLatin1String("unreadable"))
                return QStringLiteral("\"%1\" while the link is down, after: %2")
                    .arg(what, m_told.mid(qMax(0, i - 8), qMin(i, 8)).join(QStringLiteral(", ")));
        }
        return QString();
    }

private:
    mutable QMutex m_lock;
    QElapsedTimer m_clock;
    QStringList m_told;
    QVector<qint64> m_at;
};

} // namespace

Q_DECLARE_METATYPE(Stage)
Q_DECLARE_METATYPE(Input)

class tst_UnreadableLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // the plain link and the secure one, each in a CTest entry of its own (the rows wait for the
    // link's next attempt, so that together they take longer than an entry may on a loaded machine)
    void unreadableInputOnThePlainLink_data() { rows(false); }
    void unreadableInputOnThePlainLink() { unreadableInputAtEveryStage(); }
    void unreadableInputOnTheSecureLink_data() { rows(true); }
    void unreadableInputOnTheSecureLink() { unreadableInputAtEveryStage(); }

private:
    static void rows(bool secure);
    void unreadableInputAtEveryStage();

    QTemporaryDir m_dir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::unique_ptr<PbxPeer> m_peer;
    std::unique_ptr<Session> m_session;
};

void tst_UnreadableLink::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerUnreadableLinkTest"));
    ChatterlySql::registerMetaTypes();
    qRegisterMetaType<PbxPeerSession *>();
    QVERIFY(PbxPeer::generateCertificate(m_dir.filePath(QStringLiteral("tls")), QStringLiteral("127.0.0.1"),
                                         &m_certificate, &m_key));
}

void tst_UnreadableLink::init()
{
    NT_SKIP_WHEN_RUN_ELSEWHERE();
    AppGlobals::setWatchdogDisabled(false);
}

void tst_UnreadableLink::cleanup()
{
    m_session.reset();
    m_peer.reset();
    DBConnection::removeUserData(catalogNumber);
    AppGlobals::setEncryptedXml(false);
    AppGlobals::setAcceptSelfSignedCertificate(false);
    QSettings().remove(QStringLiteral("PBXCertificatePins"));
}

void tst_UnreadableLink::rows(bool secure)
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("chunked");
    // the link cannot read on past it: the connection ends
    QTest::addColumn<bool>("ends");
    struct Case
    {
        const char *name;
        Input input;
        bool chunked;
    };
    const Case cases[] = {
        {"no XML", NoXml, false},
        {"no XML in small chunks", NoXml, true},
        {"unbalanced", Unbalanced, false},
        {"unbalanced in small chunks", Unbalanced, true},
        {"over the bound", OverBound, false},
        {"over the bound in small chunks", OverBound, true},
        {"binary garbage", Garbage, false},
        {"header without end", EndlessHeader, false},
        {"header without end in small chunks", EndlessHeader, true},
        {"the PBX drops the connection", PeerDrops, false},
        {"the PBX closes the connection", PeerCloses, false},
        {"TLS broken on the way", BrokenTls, false},
    };
    for (int stage = Greeting; stage <= Live; ++stage) {
        for (const Case &c : cases) {
            if (c.input == BrokenTls && !secure)
                continue;
            // Bytes over the bound are dropped by the reader, which finds the next frame; the
            // secure link takes no message over the bound at all (a header without end in small
            // chunks comes in messages within it).
            const bool overBound = c.input == OverBound || (c.input == EndlessHeader && !c.chunked);
            const bool ends = c.input == NoXml || c.input == Unbalanced || (overBound && secure)
                || c.input == PeerDrops || c.input == PeerCloses || c.input == BrokenTls;
            QTest::addRow("%s, %s, %s", secure ? "wss" : "tcp", kStageNames[stage], c.name)
                << secure << Stage(stage) << c.input << c.chunked << ends;
        }
    }
}

void tst_UnreadableLink::unreadableInputAtEveryStage()
{
    QFETCH(bool, secure);
    QFETCH(Stage, stage);
    QFETCH(Input, input);
    QFETCH(bool, chunked);
    QFETCH(bool, ends);

    m_peer = std::make_unique<PbxPeer>();
    if (secure)
        m_peer->setCertificate(m_certificate, m_key);
    QVERIFY(m_peer->listen(secure ? PbxPeer::Transport::SecureWebSocket : PbxPeer::Transport::Tcp));
    auto *login = new PeerLogin(m_peer.get());
    PeerLogin::User user;
    user.password = QStringLiteral("secret");
    login->setUser(catalogNumber, user);
    auto *sync = new PeerSync(m_peer.get());
    sync->generate(3, 1, 2, 2);
    AppGlobals::setEncryptedXml(secure);
    AppGlobals::setAcceptSelfSignedCertificate(secure);
    QVERIFY(prepareUser(m_peer->port(), QStringLiteral("secret")));

    // the peer's connections in their order, and the requests of each
    QList<PbxPeerSession *> connections;
    QList<QStringList> requests;
    connect(m_peer.get(), &PbxPeer::clientConnected, this, [&](PbxPeerSession *session) {
        connections << session;
        requests << QStringList();
    });
    // (a session's memory may be taken by the next one)
    connect(m_peer.get(), &PbxPeer::clientDisconnected, this, [&](PbxPeerSession *session) {
        const int connection = connections.indexOf(session);
        if (connection >= 0)
            connections[connection] = nullptr;
    });
    const auto requestsOf = [&](int connection, const QString &key) {
        return connection < requests.size() ? requests.at(connection).count(key) : 0;
    };

    // what cannot be read, then a watchdog answer and a presence event as the PBX goes on talking
    bool tlsBroken = false;
    const auto sendHostile = [&](PbxPeerSession *session) {
        if (input == BrokenTls)
            tlsBroken = session->breakTls();
        if (input == PeerDrops || input == PeerCloses) {
            if (input == PeerDrops)
                session->drop();
            else
                session->leave();
            return;
        }
        const QByteArray bytes = hostileBytes(input);
        if (!chunked) {
            session->sendRaw(bytes);
        } else if (secure && input == OverBound) {
            // one message in many small frames
            session->setOutgoingFrameSize(4096);
            session->sendRaw(bytes);
        } else {
            const int size = input == OverBound || input == EndlessHeader ? 4096 : 3;
            for (int i = 0; i < bytes.size(); i += size) {
                session->sendRaw(bytes.mid(i, size));
                session->flush();
            }
        }
        session->sendRaw(m_peer->document(QStringLiteral("Stream"), QStringLiteral("<WDOk/>")));
        session->sendRaw(m_peer->document(QStringLiteral("Status"),
                                          QStringLiteral("<Change_EV><Id>after</Id><State>1</State></Change_EV>")));
        session->flush();
    };
    const PeerElement atRequest = stageRequest(stage);
    bool sent = false;
    // before the peer's own answer to the request
    connect(m_peer.get(), &PbxPeer::requestReceived, this, [&](PbxPeerSession *session, const PeerElement &request) {
        const int connection = connections.indexOf(session);
        if (connection >= 0)
            requests[connection] << requestKey(request);
        const bool atStage = request.module == atRequest.module
            && (requestKey(request) == atRequest.name || request.name == atRequest.name);
        if (sent || stage == Live || connection != 0 || !atStage)
            return;
        sent = true;
        sendHostile(session);
    });

    Told told;
    // the session and the peer go before what they tell
    const auto endBoth = qScopeGuard([this] {
        m_session.reset();
        m_peer.reset();
    });
    m_session = std::make_unique<Session>(intervals());
    PBXConnect *link = m_session->link;
    const auto direct = Qt::DirectConnection;
    const auto note = [&told](const char *what) { return [&told, what] { told.note(QLatin1String(what)); }; };
    QObject::connect(link, &PBXConnect::tryingToConnect, link, note("trying"), direct);
    QObject::connect(link, &PBXConnect::connectedToSocket, link, note("connected"), direct);
    QObject::connect(link, &PBXConnect::disconectedWithPBX, link, note("lost"), direct);
    QObject::connect(link, &PBXConnect::linkAnswers, link, note("answers"), direct);
    QObject::connect(link, &PBXConnect::updateViews, link, note("session"), direct);
    QObject::connect(link, &PBXConnect::wrongLoginOrPass, link, note("refused"), direct);
    QObject::connect(link, &PBXConnect::loginRefused, link, note("refused"), direct);
    QObject::connect(link, &PBXConnect::connectedButNoResponse, link, note("no answer"), direct);
    QObject::connect(link, &PBXConnect::wdOKTimerTimeout, link, note("no answer"), direct);
    QObject::connect(link, &PBXConnect::answerUnreadable, link, note("unreadable"), direct);
    // every document the link writes (the watchdog's probe is logged in a line of its own)
    QObject::connect(
        link, &PBXConnect::writeToLogger, link,
        [&told](const QString &text, bool out) {
            if (out && (text.startsWith(QLatin1Char('<')) || text.startsWith(QLatin1String("request: <*"))))
                told.note(QStringLiteral("wrote ") + text.simplified().left(80));
        },
        direct);
    QObject::connect(
        m_session->reader, &PBXReader::statusChanged, link,
        [&told](QSharedPointer<StatusItem> item) { told.note(QStringLiteral("event ") + item->id); }, direct);

    m_session->start();
    if (stage == Live) {
        // the session runs: registered for events, the histories asked for, an event read
        QVERIFY(m_peer->waitForRequest(QStringLiteral("Status"), QStringLiteral("Update_REQ"), TiedProcess::kEventLimitMs));
        QVERIFY(m_peer->waitForRequest(QStringLiteral("Sync"), QStringLiteral("Sync_REQ"), TiedProcess::kEventLimitMs, 3));
        m_peer->sendDocument(QStringLiteral("Status"), QStringLiteral("<Change_EV><Id>before</Id></Change_EV>"));
        QTRY_VERIFY_WITH_TIMEOUT(told.count(QStringLiteral("event before")) == 1, TiedProcess::kEventLimitMs);
        QCOMPARE(connections.size(), 1);
        sent = true;
        sendHostile(connections.first());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(sent, TiedProcess::kEventLimitMs);
    }
    if (input == BrokenTls)
        QVERIFY2(tlsBroken, "the peer could not write beneath the connection's TLS");

    // (each wait ends early when something was told or done while the link was down)
    const auto wentWrong = [&told] { return !told.whileDown().isEmpty(); };
    // the connection that works at the end: a new one where the input ended the first
    const int last = ends ? 1 : 0;
    QTRY_VERIFY2_WITH_TIMEOUT(wentWrong() || connections.size() > last,
                              qPrintable(told.all().join(QStringLiteral(", "))), TiedProcess::kEventLimitMs);
    QCOMPARE(told.whileDown(), QString());
    // its session: logged in, the book and the histories asked for, registered for events
    QTRY_VERIFY2_WITH_TIMEOUT(wentWrong()
                                  || (requestsOf(last, QStringLiteral("Update_REQ")) >= 1
                                      && requestsOf(last, QStringLiteral("Sync_REQ HistoryCall")) >= 1
                                      && requestsOf(last, QStringLiteral("Sync_REQ HistoryMsg")) >= 1),
                              qPrintable(told.all().join(QStringLiteral(", "))), TiedProcess::kEventLimitMs);
    QCOMPARE(told.whileDown(), QString());
    QVERIFY(requestsOf(last, QStringLiteral("Sync_REQ Book")) >= 1);
    QVERIFY(login->loginOf(connections.at(last)) == catalogNumber);
    // a live event reaches the program
    m_peer->sendDocument(connections.at(last), QStringLiteral("Status"),
                         QStringLiteral("<Change_EV><Id>again</Id><State>1</State></Change_EV>"));
    QTRY_VERIFY2_WITH_TIMEOUT(told.count(QStringLiteral("event again")) == 1,
                              qPrintable(told.all().join(QStringLiteral(", "))), TiedProcess::kEventLimitMs);

    QCOMPARE(told.whileDown(), QString());
    QCOMPARE(told.count(QStringLiteral("lost")), ends ? 1 : 0);
    QCOMPARE(connections.size(), last + 1);
    QCOMPARE(told.count(QStringLiteral("refused")), 0);
    // each connection greeted once: a session is not greeted again, nor one that is gone
    QCOMPARE(told.greetings(), connections.size());
    QCOMPARE(told.count(QStringLiteral("no answer")), 0);
    // nothing of the unreadable input was read as an event
    QCOMPARE(told.count(QStringLiteral("event bad")), 0);
    // what followed it on the connection it ended was not read either; where it was skipped, the
    // event after it was read
    QCOMPARE(told.count(QStringLiteral("event after")), ends ? 0 : 1);
    if (ends) {
        // the next attempt on the link's schedule: not at once, nor put off
        const qint64 wait = told.nextAttemptAfterLoss();
        const int reconnect = intervals().reconnect;
        QVERIFY2(wait >= reconnect * 19 / 20 - 5 && wait < reconnect + intervals().greetingRetry * 2 / 3,
                 qPrintable(QStringLiteral("the next attempt %1 ms after the loss, the wait is %2 ms").arg(wait).arg(reconnect)));
    }
}

QTEST_GUILESS_MAIN(tst_UnreadableLink)
#include "tst_unreadablelink.moc"
