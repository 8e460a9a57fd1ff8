// The SIP layer against real peers on loopback, with WAV files in place of the sound devices:
// a second SIP core as the PBX's SIP side, kamailio as a challenging SIP server, and sipp as a
// server that checks the exact requests and as a stranger.

#include "../common/timerpass.h"
#include "../common/workingfolder.h"
#include "buildpaths.h"
#include "kamailiopeer.h"
#include "sippbxpeer.h"
#include "sipprun.h"
#include "siptestclient.h"
#include "tonewav.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace sip;

namespace {

const double ClientTone = 440;
const double PeerTone = 660;
const QString UserAgent = QStringLiteral("Korvel Nimbletalker.Desktop 3.2.7");

QString scenario(const char *name)
{
    return BuildPaths::testSourceDir() + QStringLiteral("/scenarios/") + QLatin1String(name);
}

// A tone is heard when its band stands well above the other party's; on failure the levels
// say how far off it was.
bool hears(const TestTones::Samples &samples, double tone, double other, QString *levels = nullptr)
{
    const double from = 0.3, to = samples.seconds() - 0.2;
    const double mine = TestTones::level(samples, tone, from, to);
    const double theirs = TestTones::level(samples, other, from, to);
    if (levels)
        *levels = QStringLiteral("%1 Hz: %2, %3 Hz: %4, %5 s").arg(tone).arg(mine, 0, 'f', 0).arg(other).arg(theirs, 0, 'f', 0).arg(samples.seconds());
    return mine > 300 && mine > 5 * theirs;
}

} // namespace

class TestSipCalls : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Endpoint> m_endpoint;
    KeptLog m_log;
    QString m_clientHeard;
    QStringList m_workingFiles;

    void startEndpoint()
    {
        m_endpoint = std::make_unique<Endpoint>();
        m_endpoint->libCreate();
        EpConfig config;
        config.uaConfig.userAgent = UserAgent;
        config.logConfig.level = 9;
        config.logConfig.writer = &m_log;
        config.dataFolder = m_dir.filePath(QStringLiteral("data/sip"));
        m_endpoint->libInit(config);
        TransportConfig any;
        m_endpoint->transportCreate(TransportUdp, any);
        m_endpoint->transportCreate(TransportTcp, any);
        m_endpoint->libStart();
    }

    // a call to the server of the account, until both ends run their streams
    bool connect(TestCall &call, const QString &uri, SipPbxPeer &peer)
    {
        call.makeCall(uri, CallOpParam(true));
        return QTest::qWaitFor([&] { return call.mediaActive() && peer.lastCallIn(linphone::Call::State::StreamsRunning); }, NtTry::limit(20000));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // other tests of the suite work beside this one in the build's folder
        QVERIFY(!WorkingFolder::enterOwn(m_dir).isEmpty());
        m_workingFiles = WorkingFolder::files();
        const QString tone = m_dir.filePath(QStringLiteral("client-tone.wav"));
        QVERIFY(TestTones::writeTone(tone, ClientTone, 30));
        m_clientHeard = m_dir.filePath(QStringLiteral("client-heard.wav"));
        Endpoint::setFileAudioForTests(tone, m_clientHeard);
    }

    void init() { startEndpoint(); }

    // the library leaves nothing in the working folder
    void cleanupTestCase()
    {
        QCOMPARE(WorkingFolder::files(), m_workingFiles);
    }

    void cleanup()
    {
        m_endpoint.reset();
        m_log.saveIfFailed();
        QCOMPARE(TestCall::alive, 0);
    }

    void startsOnFreePortsWithOnlyG711()
    {
        const int udp = m_endpoint->transportPort(0), tcp = m_endpoint->transportPort(1);
        QVERIFY(udp > 0 && tcp > 0);
        QVERIFY(udp != 5060 && tcp != 5060);
        QVERIFY(m_endpoint->transportsUp());
        QVERIFY(m_endpoint->libVersion().contains(QLatin1String("5.")));

        QStringList enabled;
        for (const CodecInfo &codec : m_endpoint->codecEnum()) {
            if (codec.priority > 0)
                enabled << codec.codecId;
            // what the softphone does at start: every codec but G.711 off
            if (!codec.codecId.startsWith(QLatin1String("PCMU")) && !codec.codecId.startsWith(QLatin1String("PCMA")))
                m_endpoint->codecSetPriority(codec.codecId, 0);
        }
        QCOMPARE(enabled, QStringList({QStringLiteral("PCMU/8000/1"), QStringLiteral("PCMA/8000/1")}));
        try {
            m_endpoint->codecSetPriority(QStringLiteral("NOSUCH/8000/1"), 128);
            QFAIL("an unknown codec was accepted");
        } catch (const Error &e) {
            QCOMPARE(e.status, int(Error::InvalidArgument));
        }

        // the library's files stay in the private folder, closed to others
        const QFileInfo folder(m_dir.filePath(QStringLiteral("data/sip")));
        QVERIFY(folder.isDir());
        QCOMPARE(int(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther)), 0);
        // a second library in the process is refused
        Endpoint second;
        QVERIFY_EXCEPTION_THROWN(second.libCreate(), Error);
    }

    void maskCredentials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("proxy") << "INVITE sip:x SIP/2.0\r\nProxy-Authorization: Digest username=\"v201\", response=\"abc\"\r\nCSeq: 2 INVITE"
                               << "INVITE sip:x SIP/2.0\r\nProxy-Authorization: ***\r\nCSeq: 2 INVITE";
        QTest::newRow("www, lower case") << "authorization:Digest response=\"1\"\nTo: a"
                                          << "authorization: ***\nTo: a";
        QTest::newRow("challenge stays") << "Proxy-Authenticate: Digest realm=\"r\", nonce=\"n\""
                                          << "Proxy-Authenticate: Digest realm=\"r\", nonce=\"n\"";
        QTest::newRow("word in a text") << "no Authorization header here" << "no Authorization header here";
    }

    void maskCredentials()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(sip::maskCredentials(text), masked);
    }

    void accountCreation_data()
    {
        QTest::addColumn<QString>("idUri");
        QTest::addColumn<QString>("registrar");
        QTest::addColumn<bool>("created");
        QTest::newRow("address and port") << "sip:v201@127.0.0.1:5566" << "sip:127.0.0.1:5566" << true;
        QTest::newRow("host name") << "sip:v201@localhost" << "sip:localhost" << true;
        QTest::newRow("no server in the registrar") << "sip:v201@127.0.0.1" << "" << true;
        QTest::newRow("identity without host") << "sip:v201@" << "sip:127.0.0.1" << false;
        QTest::newRow("identity not SIP") << "v201 at pbx" << "sip:127.0.0.1" << false;
        QTest::newRow("server not SIP") << "sip:v201@127.0.0.1" << "http://pbx" << false;
    }

    void accountCreation()
    {
        QFETCH(QString, idUri);
        QFETCH(QString, registrar);
        QFETCH(bool, created);
        TestAccount account;
        AccountConfig config = accountFor(QStringLiteral("127.0.0.1"));
        config.idUri = idUri;
        config.regConfig.registrarUri = registrar;
        config.regConfig.registerOnAdd = true; // asked for, never done
        try {
            account.create(config, true);
            QVERIFY(created);
            QVERIFY(account.isValid());
            QVERIFY(account.getInfo().isDefault);
            QVERIFY(!account.getInfo().regIsActive);
            if (account.serverHost() == QLatin1String("localhost"))
                QTRY_VERIFY(!account.serverAddresses().isEmpty());
        } catch (const Error &e) {
            QVERIFY2(!created, qPrintable(e.info()));
            QCOMPARE(e.status, int(Error::InvalidUri));
            QVERIFY(!account.isValid());
        }
    }

    // Answering a CTI call: an INVITE to *connect + call reference through a server that
    // challenges it, audio both ways, and nothing else sent to the server.
    void connectThroughChallengingServer()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        KamailioPeer server;
        QVERIFY(server.start(QStringLiteral("pbx.test"), QStringLiteral("v201"), QStringLiteral("5en6G6MezRroT3XK"), peer.address()));
        TestAccount account;
        account.create(accountFor(server.address()), true);

        TestCall call(account);
        QVERIFY2(connect(call, QStringLiteral("sip:*connect4711@") + server.address(), peer), qPrintable(server.log()));
        QCOMPARE(peer.invites().size(), 1);
        QCOMPARE(peer.invites().first().user, QStringLiteral("*connect4711"));
        // the library keeps user and host of the identity in the From, not its port
        QVERIFY(peer.invites().first().from.startsWith(QLatin1String("sip:v201@127.0.0.1")));
        QTest::qWait(2500); // a stretch of sound both ways to record
        call.hangup();
        QTRY_VERIFY(call.ended());
        QTRY_COMPARE(peer.released(), 1);

        QString levels;
        QVERIFY2(hears(peer.heard(), ClientTone, PeerTone, &levels), qPrintable(QStringLiteral("the server side does not hear the softphone: ") + levels));
        QVERIFY2(hears(TestTones::readWav(m_clientHeard), PeerTone, ClientTone, &levels), qPrintable(QStringLiteral("the softphone does not hear the server side: ") + levels));

        const auto requests = server.requests();
        QStringList methods = server.methods();
        QCOMPARE(methods.mid(0, 2), QStringList({QStringLiteral("INVITE"), QStringLiteral("INVITE")}));
        QVERIFY(requests.at(0).proxyAuthorization == QLatin1String("<null>"));
        QVERIFY(requests.at(1).proxyAuthorization.contains(QLatin1String("username=\"v201\"")));
        for (const char *never : {"REGISTER", "OPTIONS", "SUBSCRIBE", "PUBLISH"})
            QVERIFY2(!methods.contains(QLatin1String(never)), never);

        // the credential never reaches the log or a file in the clear
        QVERIFY(!m_log.linesWith(QStringLiteral("Proxy-Authorization: ***")).isEmpty());
        QVERIFY(m_log.linesWith(QStringLiteral("response=\"")).isEmpty());
        QVERIFY(m_log.linesWith(QStringLiteral("5en6G6MezRroT3XK")).isEmpty());
        m_endpoint.reset();
        QDirIterator files(m_dir.filePath(QStringLiteral("data")), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("5en6G6MezRroT3XK"), qPrintable(file.fileName()));
        }
    }

    void wrongPasswordEndsTheCall()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        KamailioPeer server;
        QVERIFY(server.start(QStringLiteral("pbx.test"), QStringLiteral("v201"), QStringLiteral("another"), peer.address()));
        TestAccount account;
        account.create(accountFor(server.address()), true);
        TestCall call(account);
        call.makeCall(QStringLiteral("sip:*connect1@") + server.address());
        QTRY_VERIFY_WITH_TIMEOUT(call.ended(), 10000);
        QCOMPARE(call.getInfo().lastStatusCode, 407);
        QVERIFY(peer.invites().isEmpty());
        QVERIFY(server.methods().count(QStringLiteral("INVITE")) <= 3);
    }

    // The server calls the softphone: answered at once, audio both ways.
    void incomingFromServerAnswered()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        peer.call(QStringLiteral("sip:v201@127.0.0.1:%1").arg(m_endpoint->transportPort(0)));
        QTRY_COMPARE(account.incoming.size(), 1);
        TestCall *call = account.incoming.first();
        QTRY_VERIFY(call->mediaActive());
        QVERIFY(call->getInfo().incoming);
        QTRY_VERIFY(peer.lastCallIn(linphone::Call::State::StreamsRunning));
        QTest::qWait(2500); // a stretch of sound both ways to record
        peer.hangupAll();
        QTRY_VERIFY(call->ended());
        QTRY_COMPARE(peer.released(), 1);
        QString levels;
        QVERIFY2(hears(peer.heard(), ClientTone, PeerTone, &levels), qPrintable(levels));
        QVERIFY2(hears(TestTones::readWav(m_clientHeard), PeerTone, ClientTone, &levels), qPrintable(levels));
    }

    // The exact INVITE at the server (user agent, session timers, codecs) and the digest of
    // user v201 for its challenge; any other request fails the run.
    void exactRequestsAtServer()
    {
        SippRun server;
        QVERIFY2(server.start(scenario("server_checks_invite.xml")), qPrintable(server.failure()));
        TestAccount account;
        account.create(accountFor(QStringLiteral("127.0.0.1:%1").arg(server.port())), true);
        TestCall call(account);
        call.makeCall(m_endpoint->sipUri(QStringLiteral("*connect4711"), QStringLiteral("127.0.0.1:%1").arg(server.port())));
        QVERIFY2(QTest::qWaitFor([&] { return call.reached(InvStateConfirmed); }, NtTry::limit(10000)),
                 qPrintable(server.errors() + server.messages()));
        call.hangup();
        QTRY_VERIFY(call.ended());
        QVERIFY2(server.finishedOk(), qPrintable(server.errors()));
    }

    // How a call ended, as the layer reports it: a refusal with its status, the server's 487
    // (which the library reports without a status) as a refusal with 487, a hang-up of either
    // side with no status at all (no made-up 200).
    void endsAreToldApart_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("answered");
        QTest::newRow("refused busy") << "486" << int(EndRefused) << 486 << false;
        QTest::newRow("request ended by the server") << "487" << int(EndRefused) << 487 << false;
        QTest::newRow("cancelled here") << "cancel" << int(EndHere) << 0 << false;
        QTest::newRow("hung up here") << "hangup" << int(EndHere) << 0 << true;
        QTest::newRow("hung up by the server") << "bye" << int(EndByRemote) << 0 << true;
    }
    void endsAreToldApart()
    {
        QFETCH(QString, how);
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        if (how.front().isDigit())
            peer.setAnswerCode(how.toInt());
        else if (how == QLatin1String("cancel"))
            peer.setAnswerCode(180);
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        TestCall call(account);
        call.makeCall(QStringLiteral("sip:200@") + peer.address());
        if (how == QLatin1String("cancel")) {
            QTRY_VERIFY(call.reached(InvStateEarly));
            call.hangup();
        } else if (how == QLatin1String("hangup") || how == QLatin1String("bye")) {
            QTRY_VERIFY(call.mediaActive());
            if (how == QLatin1String("hangup"))
                call.hangup();
            else
                peer.hangupAll();
        }
        QTRY_VERIFY(call.ended());
        const CallInfo info = call.getInfo();
        QTEST(int(info.end), "end");
        QTEST(info.lastStatusCode, "code");
        QTEST(info.wasConfirmed, "answered");
        QCOMPARE(info.state, InvStateDisconnected);
        QVERIFY(!call.isActive());
        // the library lets the call go a moment after its end
        QTRY_COMPARE(call.getId(), -1);
    }

    void strangersAreRefused_data()
    {
        QTest::addColumn<QString>("transport");
        QTest::newRow("udp") << "u1";
        QTest::newRow("tcp") << "t1";
    }

    // An INVITE from 127.0.0.2 that claims to be the server 127.0.0.1 gets 403 and never
    // reaches the account.
    void strangersAreRefused()
    {
        QFETCH(QString, transport);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused with 403: it does not come from the SIP server.*VoIP page")));
        TestAccount account;
        account.create(accountFor(QStringLiteral("127.0.0.1:5999")), true);
        const int port = transport == QLatin1String("u1") ? m_endpoint->transportPort(0) : m_endpoint->transportPort(1);
        SippRun stranger;
        QVERIFY2(stranger.start(scenario("stranger_invites.xml"), QStringLiteral("127.0.0.2"),
                                QStringLiteral("127.0.0.1:%1").arg(port), {}, transport), qPrintable(stranger.failure()));
        QVERIFY(QTest::qWaitFor([&] { return !stranger.running(); }, NtTry::limit(15000)));
        QVERIFY2(stranger.finishedOk(0), qPrintable(stranger.errors()));
        QCOMPARE(account.offered, 0);
        QCOMPARE(m_endpoint->liveCallCount(), 0);
    }

    // The server redirects the call to a stranger that challenges it: the credential is not
    // given to the stranger, and the call ends.
    void credentialOnlyForTheServer()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("digest challenge of realm elsewhere.*no credential sent")));
        SippRun stranger;
        QVERIFY2(stranger.start(scenario("stranger_challenges.xml"), QStringLiteral("127.0.0.2")), qPrintable(stranger.failure()));
        SippRun server;
        QVERIFY2(server.start(scenario("server_redirects.xml"), QStringLiteral("127.0.0.1"), QString(),
                              {{QStringLiteral("redirect"), QStringLiteral("127.0.0.2:%1").arg(stranger.port())}}), qPrintable(server.failure()));
        TestAccount account;
        account.create(accountFor(QStringLiteral("127.0.0.1:%1").arg(server.port())), true);
        TestCall call(account);
        call.makeCall(QStringLiteral("sip:*connect9@127.0.0.1:%1").arg(server.port()));
        QTRY_VERIFY_WITH_TIMEOUT(call.ended(), 10000);
        QVERIFY(QTest::qWaitFor([&] { return !stranger.running(); }, NtTry::limit(10000)));
        QVERIFY2(stranger.messages().contains(QLatin1String("INVITE sip:elsewhere@")), qPrintable(stranger.messages()));
        QVERIFY(!stranger.messages().contains(QLatin1String("Proxy-Authorization"), Qt::CaseInsensitive));
    }

    void callsGoOnlyToTheServer()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        TestCall call(account);
        try {
            call.makeCall(QStringLiteral("sip:200@127.0.0.9:5999"));
            QFAIL("a call to another host was placed");
        } catch (const Error &e) {
            QCOMPARE(e.status, int(Error::InvalidUri));
        }
        QCOMPARE(m_endpoint->liveCallCount(), 0);

        // characters of a dial string reach the server as they were typed
        const QString uri = m_endpoint->sipUri(QStringLiteral("*#21#"), peer.address());
        QVERIFY2(uri.contains(QLatin1String("%23")), qPrintable(uri));
        QVERIFY(connect(call, uri, peer));
        QCOMPARE(peer.invites().last().user, QStringLiteral("*#21#"));
        QCOMPARE(peer.invites().last().userAgent, UserAgent);
        QCOMPARE(peer.invites().last().sessionExpires, QStringLiteral("1800"));
        QCOMPARE(peer.invites().last().minSE, QStringLiteral("90"));
    }

    void holdDtmfAndTransfer()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        TestCall call(account);
        QVERIFY(connect(call, QStringLiteral("sip:*connect12@") + peer.address(), peer));

        call.setHold();
        QTRY_VERIFY(!call.media.isEmpty() && call.media.last() == MediaStatusLocalHold);
        QTRY_VERIFY(peer.lastCallIn(linphone::Call::State::PausedByRemote));
        call.reinvite();
        QTRY_VERIFY(call.mediaActive());
        QTRY_VERIFY(peer.lastCallIn(linphone::Call::State::StreamsRunning));

        call.dialDtmf(QStringLiteral("1#5"));
        QTRY_COMPARE_WITH_TIMEOUT(peer.dtmf(), QStringLiteral("1#5"), 5000);
        peer.lastCall()->sendDtmfs("*9");
        QTRY_COMPARE_WITH_TIMEOUT(call.digits, QStringLiteral("*9"), 5000);
        QVERIFY_EXCEPTION_THROWN(call.dialDtmf(QStringLiteral("1;x")), Error);

        // a blind transfer to another party at the server
        SipPbxPeer target(880);
        QVERIFY(target.start());
        call.xfer(QStringLiteral("sip:300@") + target.address());
        QTRY_COMPARE(peer.referTo().size(), 1);
        QVERIFY(peer.referTo().first().startsWith(QStringLiteral("sip:300@")));
        QTRY_COMPARE_WITH_TIMEOUT(target.invites().size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(call.transfer.contains(200), 10000);
        QTRY_VERIFY(call.ended());
    }

    // Fifty calls answered and hung up in a row leave no call and no media socket behind.
    void fiftyCallsLeaveNothingBehind()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        const QSet<quint16> before = ownUdpPorts();
        for (int i = 0; i < 50; ++i) {
            auto *call = new TestCall(account);
            QVERIFY2(connect(*call, QStringLiteral("sip:*connect%1@").arg(1000 + i) + peer.address(), peer),
                     qPrintable(QString::number(i)));
            if (i % 2)
                call->hangup();
            else
                peer.hangupAll();
            QVERIFY(QTest::qWaitFor([&] { return call->ended(); }, NtTry::limit(5000)));
            delete call;
            QTRY_COMPARE(peer.released(), i + 1);
            QTRY_COMPARE(m_endpoint->liveCallCount(), 0);
        }
        QCOMPARE(TestCall::alive, 0);
        QTRY_COMPARE(ownUdpPorts(), before);
        QCOMPARE(peer.invites().size(), 50);
    }

    // A call object handed to the endpoint lives until its call ends; at the end of the
    // library every call that still runs is ended.
    void releasedCallsAndShutdown()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        bool deleted = false;
        auto *forgotten = new TestCall(account, -1, &deleted);
        QVERIFY(connect(*forgotten, QStringLiteral("sip:*connect1@") + peer.address(), peer));
        forgotten->release();
        // the core's slowest iteration, and what it posted, have surely run: the call lives on
        QVERIFY(passTimersOf(1000));
        QVERIFY(!deleted);
        peer.hangupAll();
        QTRY_VERIFY(deleted);

        auto *running = new TestCall(account);
        QVERIFY(connect(*running, QStringLiteral("sip:*connect2@") + peer.address(), peer));
        m_endpoint.reset(); // the program ends
        QVERIFY(!running->isActive());
        delete running;
        QTRY_COMPARE(peer.released(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSipCalls)
#include "tst_sipcalls.moc"
