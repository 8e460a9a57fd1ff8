// The softphone manager against real SIP peers on loopback, with WAV files in place of the sound
// devices: a second SIP core as the PBX's SIP side (it speaks a tone of its own and records what
// it hears), kamailio as a SIP server that challenges with the derived digest, and sipp checking
// the exact requests the program sends. The CTI side is what the manager emits; the current call
// reference is set through the manager's test seam until the call-state machine sets it.

#include "../common/workingfolder.h"
#include "buildpaths.h"
#include "../database/testsupport.h"
#include "../sip/siptestclient.h"
#include "appglobals.h"
#include "bookgenerator.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "dbconnection.h"
#include "freeports.h"
#include "kamailiopeer.h"
#include "modalscript.h"
#include "myaccount.h"
#include "mycall.h"
#include "pbxinfo.h"
#include "sippbxpeer.h"
#include "sipprun.h"
#include "timerpass.h"
#include "tonewav.h"
#include "userinfo.h"
#include "windowshots.h"

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using TestSupport::LogCapture;

namespace {

const double ClientTone = 440;
const double PeerTone = 660;
const QString Password = QStringLiteral("secret");
const QString Derived = QStringLiteral("5en6G6MezRroT3XK");

bool hears(const TestTones::Samples &samples, double tone, double other, QString *levels)
{
    const double from = 0.3, to = samples.seconds() - 0.2;
    const double mine = TestTones::level(samples, tone, from, to);
    const double theirs = TestTones::level(samples, other, from, to);
    *levels = QStringLiteral("%1 Hz: %2, %3 Hz: %4, %5 s").arg(tone).arg(mine, 0, 'f', 0).arg(other).arg(theirs, 0, 'f', 0).arg(samples.seconds());
    return mine > 300 && mine > 5 * theirs;
}

QString scenarioFile(const char *name)
{
    return BuildPaths::sourceDir() + QStringLiteral("/tests/sip/scenarios/") + QLatin1String(name);
}

tCallFor3PY call3PY(const QString &cr, const QString &state)
{
    return tCallFor3PY{cr, QStringLiteral("Bert Kowal"), QStringLiteral("202"), state};
}

} // namespace

class TestChatterlyVoIP : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_clientHeard;
    QStringList m_workingFiles;
    QString m_runFolder;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<ChatterlyVoIP> m_voip;
    std::unique_ptr<QSignalSpy> m_startListing;

    ChatterlyVoIP &voip() { return *m_voip; }

    void makeVoip()
    {
        m_startListing.reset();
        m_voip.reset();
        m_voip = std::make_unique<ChatterlyVoIP>();
        // the sound devices are asked for a while after the start, however late that comes on a
        // loaded machine: a test that counts the askings of its own waits for it first
        m_startListing = std::make_unique<QSignalSpy>(m_voip.get(), &ChatterlyVoIP::setupAudioIONeeded);
        m_voip->setCallWidget(nullptr, nullptr);
    }
    bool startListingCame()
    {
        return QTest::qWaitFor([this] { return !m_startListing->isEmpty(); }, 120000);
    }

    static void useServer(const QString &hostPort)
    {
        AppGlobals::setSipServer(hostPort.section(QLatin1Char(':'), 0, 0));
        AppGlobals::setSipPort(hostPort.section(QLatin1Char(':'), 1));
    }

    bool login(const QString &server)
    {
        useServer(server);
        voip().connectionInfo_changeToLoggedIn();
        return voip().account() && voip().account()->isValid();
    }

    // the softphone's own call runs its audio, and so does the peer's side of it
    bool connected(SipPbxPeer &peer)
    {
        return QTest::qWaitFor([&] {
            return voip().call() && voip().call()->hasMedia() && peer.lastCallIn(linphone::Call::State::StreamsRunning);
        }, NtTry::limit(20000));
    }

    // The second call of a test, at the peer: an answer of call 4711 through "*connect", or a
    // dial of 300 (the dial button's guard against a double press lets it through a second
    // after the first dial).
    static void secondCallRows()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("dial, then answer") << true;
        QTest::newRow("dial, then dial") << false;
    }
    void placeSecondCall(bool answer, SipPbxPeer &peer)
    {
        const int invites = peer.invites().size();
        if (answer) {
            voip().setCallStateForTests(QStringLiteral("4711"), QStringLiteral("NewCall_ST"));
            QVERIFY(voip().routeCallToVoIP());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT((voip().routeCallToVoIPWithNumber(QStringLiteral("300"), QString(), false, true),
                                  peer.invites().size() > invites), 5000);
    }

    // the lines of the log that tell the end of the SIP calls to a URI, from their state on
    QStringList endLines(const QString &uri) const
    {
        QStringList found;
        for (const QString &line : m_log->lines()) {
            if (line.startsWith(QLatin1String("MyCall::logEnd")) && line.contains(uri))
                found << line.mid(line.indexOf(QLatin1String("(")));
        }
        return found;
    }

    // the softphone ends its call and the peer sees it released
    bool hangUp(SipPbxPeer &peer)
    {
        const int released = peer.released();
        voip().disconnectVoIPcall();
        return QTest::qWaitFor([&] { return peer.released() > released; }, NtTry::limit(10000));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("KorvelTest"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_chatterlyvoip_%1").arg(QCoreApplication::applicationPid()));
        QCoreApplication::setApplicationVersion(QStringLiteral("3.02.0007"));
        // a working folder of the test's own: other tests of the suite work beside it in the build's
        m_runFolder = WorkingFolder::enterOwn(m_dir);
        QVERIFY(!m_runFolder.isEmpty());
        m_workingFiles = WorkingFolder::files();
        const QString tone = m_dir.filePath(QStringLiteral("client-tone.wav"));
        QVERIFY(TestTones::writeTone(tone, ClientTone, 30));
        m_clientHeard = m_dir.filePath(QStringLiteral("client-heard.wav"));
        sip::Endpoint::setFileAudioForTests(tone, m_clientHeard);
        // every line of the general log, the library's among them, and none on the screen
        m_log = std::make_unique<LogCapture>();
    }

    void init()
    {
        UserInfo::setCatalogNumber(QStringLiteral("201"));
        UserInfo::setPassword(Password);
        UserInfo::setVoipAllowed(true);
        UserInfo::setCanJoinCall(false);
        UserInfo::setTerminalType(QString());
        AppGlobals::setSoftphoneEnabled(true);
        AppGlobals::setCurrentCallId(QString());
        AppGlobals::setServerAddress(QStringLiteral("127.0.0.1"));
        AppGlobals::setAecOption(QString());
        PBXInfo::setTransferEnabled(false);
        PBXInfo::setPbxType(QString());
        makeVoip();
        m_log->clear();
    }

    void cleanup()
    {
        m_startListing.reset();
        m_voip.reset();
        if (QTest::currentTestFailed()) {
            // the log of a failed test beside the program, for whoever looks into it
            QFile dump(QStringLiteral("%1/%2.log").arg(m_runFolder, QLatin1String(QTest::currentTestFunction())));
            if (dump.open(QIODevice::WriteOnly))
                dump.write(m_log->lines().join(QLatin1Char('\n')).toUtf8());
        }
        m_log->clear();
    }

    // the library leaves nothing in the working folder
    void cleanupTestCase()
    {
        m_log.reset();
        QCOMPARE(WorkingFolder::files(), m_workingFiles);
    }

    // The sound library's lines of its look at the sound cards (each start and device change)
    // reach the log only while debugging is on; the library's other lines always do.
    void deviceProbesOnlyWhenDebugging()
    {
        const auto probes = [this] {
            int found = 0;
            for (const QString &line : m_log->lines())
                found += line.contains(QLatin1String("PJSIP")) && line.contains(QLatin1String("Card '")) ? 1 : 0;
            return found;
        };
        const auto restore = qScopeGuard([] { AppGlobals::setDebugOn(false); });
        for (const bool debugging : {true, false}) {
            AppGlobals::setDebugOn(debugging);
            m_log->clear();
            makeVoip();
            QVERIFY(m_log->contains(QStringLiteral("PJSIP")));
            if (debugging)
                QVERIFY(probes() > 0);
            else
                QCOMPARE(probes(), 0);
        }
    }

    void sipPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("derived");
        QTest::newRow("secret") << "secret" << "5en6G6MezRroT3XK";
        // "/+IN8UW5bRy3ifpGR3G4y0j/Ul0=": signs are skipped, not replaced
        QTest::newRow("signs in the first characters") << "pw43" << "IN8UW5bRy3ifpGR3";
        QTest::newRow("UTF-8 of the password") << QString::fromUtf8("za\u017c\u00f3\u0142\u0107") << "kq6Ly5skgbOGk70v";
        QTest::newRow("empty") << "" << "2jmj7l5rSw0yVbvl";
    }
    void sipPassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, derived);
        QCOMPARE(ChatterlyVoIP::sipPasswordFor(password), derived);
    }

    void echoCancellerOption_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("canceller");
        QTest::addColumn<int>("tail");
        QTest::newRow("none") << "" << int(sip::EchoDefault) << 200;
        QTest::newRow("webrtc with tail") << "webrtc@128" << int(sip::EchoWebRtc) << 128;
        QTest::newRow("Speex alone") << "Speex" << int(sip::EchoSpeex) << 200;
        QTest::newRow("tail alone changes nothing") << "@300" << int(sip::EchoDefault) << 200;
        QTest::newRow("unknown canceller, tail") << "foo@300" << int(sip::EchoDefault) << 300;
    }
    void echoCancellerOption()
    {
        QFETCH(QString, option);
        QFETCH(int, canceller);
        QFETCH(int, tail);
        AppGlobals::setAecOption(option);
        makeVoip();
        const sip::MediaConfig &media = voip().endpoint()->mediaConfig();
        QCOMPARE(int(media.ecOptions), canceller);
        QCOMPARE(int(media.ecTailLen), tail);
        QVERIFY(media.noVad);
        // there is no WebRTC canceller here: Speex takes its place, and the log says so
        QCOMPARE(m_log->contains(QStringLiteral("WebRTC echo canceller is not available")),
                 canceller == int(sip::EchoWebRtc));
    }

    void startsTheLibraryAsTheProgramNeedsIt()
    {
        QSignalSpy devicesNeeded(&voip(), &ChatterlyVoIP::setupAudioIONeeded);
        sip::Endpoint *endpoint = voip().endpoint();
        QVERIFY(endpoint->isStarted());
        const int udp = endpoint->transportPort(0), tcp = endpoint->transportPort(1);
        QVERIFY(udp > 0 && tcp > 0);
        QVERIFY(udp != 5060 && tcp != 5060);
        QStringList enabled;
        for (const sip::CodecInfo &codec : endpoint->codecEnum()) {
            if (codec.priority > 0)
                enabled << codec.codecId;
        }
        QCOMPARE(enabled, QStringList({QStringLiteral("PCMU/8000/1"), QStringLiteral("PCMA/8000/1")}));

        // the library's own log goes into the general log; its file is only named
        makeVoip();
        const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             + QStringLiteral("/chatterlyPJSIP2.log");
        QVERIFY(m_log->contains(QStringLiteral("PJSIP log path: ")) && m_log->contains(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(m_log->contains(QStringLiteral("*** PJSUA2 STARTED ***")));
        int libraryLines = 0;
        for (const QString &line : m_log->lines())
            libraryLines += line.startsWith(QLatin1String("PJSIP: ")) ? 1 : 0;
        QVERIFY2(libraryLines > 10, qPrintable(QString::number(libraryLines)));

        // the sound devices are asked for two seconds after the start
        QVERIFY(startListingCame());
        QCOMPARE(m_startListing->first().first().value<sip::Endpoint *>(), voip().endpoint());
        Q_UNUSED(devicesNeeded)
    }

    // After each login with VoIP available: the account of "v" + catalog number at the SIP
    // server with the derived digest; a second login replaces it while a call goes on.
    void accountAfterEachLogin()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY2(startListingCame(), "the start never asked for the sound devices");
        // (a device that another program plugs or pulls meanwhile is asked for again)
        QSignalSpy devicesChanged(voip().endpoint(), &sip::Endpoint::audioDevicesChanged);
        QSignalSpy devicesNeeded(&voip(), &ChatterlyVoIP::setupAudioIONeeded);
        QVERIFY(login(peer.address()));
        const sip::AccountConfig &config = voip().account()->config();
        QCOMPARE(config.idUri, QStringLiteral("sip:v201@") + peer.address());
        QCOMPARE(config.regConfig.registrarUri, QStringLiteral("sip:") + peer.address());
        QVERIFY(!config.regConfig.registerOnAdd);
        QCOMPARE(config.sipConfig.authCreds.size(), 1);
        QCOMPARE(config.sipConfig.authCreds.first().username, QStringLiteral("v201"));
        QCOMPARE(config.sipConfig.authCreds.first().realm, QStringLiteral("*"));
        QCOMPARE(config.sipConfig.authCreds.first().data, Derived);
        QCOMPARE(config.callConfig.timerSessExpiresSec, 1800u);
        QCOMPARE(config.callConfig.timerMinSESec, 90u);
        QCOMPARE(devicesNeeded.count() - devicesChanged.count(), 1);
        QCOMPARE(devicesNeeded.first().first().value<sip::Endpoint *>(), voip().endpoint());
        // the password is in the account only, never in the log
        QVERIFY(!m_log->contains(Derived));

        voip().setCallStateForTests(QStringLiteral("4711"), QStringLiteral("Connect_ST"));
        QVERIFY(voip().routeCallToVoIP());
        QVERIFY(connected(peer));
        // the call uses the devices chosen already: no listing of the sound devices before it
        QCOMPARE(devicesNeeded.count() - devicesChanged.count(), 1);

        // the softphone switch was just turned on: the login keeps the current call
        voip().onVoipEnabled(true);
        m_log->clear();
        QVERIFY(login(peer.address()));
        QCOMPARE(m_log->count(QStringLiteral("*** Account is being deleted")), 1);
        QCOMPARE(m_log->count(QStringLiteral("*** Account is being created")), 1);
        QCOMPARE(voip().call()->account(), voip().account());
        QCOMPARE(voip().m_session.currentCR, QStringLiteral("4711"));
        // a digit sent through the call after the login reaches the peer: the call outlived it,
        // and an end the login had set off would have gone out before the digit's last packet
        voip().call()->dialDtmf(QStringLiteral("5"));
        QTRY_COMPARE_WITH_TIMEOUT(peer.dtmf(), QStringLiteral("5"), 10000);
        QVERIFY(voip().call()->hasMedia());
        QCOMPARE(peer.released(), 0);

        // any other login keeps the reference and the window only while the SIP call runs
        QVERIFY(login(peer.address()));
        QCOMPARE(voip().m_session.currentCR, QStringLiteral("4711"));
        QVERIFY(voip().callWidget()->isVisible());
        QVERIFY(hangUp(peer));
        QVERIFY(!voip().call());
        QVERIFY(login(peer.address()));
        QVERIFY(voip().m_session.currentCR.isEmpty());
        QVERIFY(!voip().callWidget()->isVisible());
    }

    // Without VoIP the login creates no account, a dial goes to the PBX and creates none either,
    // and answering is the system phone's speaker.
    void withoutVoipNothingOfSip()
    {
        AppGlobals::setSoftphoneEnabled(false);
        UserInfo::setTerminalType(QStringLiteral("YFX 40"));
        QSignalSpy internal(&voip(), &ChatterlyVoIP::callInternalRequested);
        QSignalSpy speaker(&voip(), &ChatterlyVoIP::speakerOnRequested);
        QVERIFY(!login(QStringLiteral("127.0.0.1:5999")));
        QVERIFY(!voip().account());
        voip().routeCallToVoIPWithNumberInternal(QStringLiteral("300"));
        QCOMPARE(internal.count(), 1);
        QCOMPARE(internal.first().first().toString(), QStringLiteral("300"));
        QVERIFY(!voip().account());
        voip().setCallStateForTests(QStringLiteral("12"), QStringLiteral("NewCall_ST"));
        QVERIFY(!voip().routeCallToVoIP(false));
        QCOMPARE(speaker.count(), 1);
        QVERIFY(!voip().routeCallToVoIP(true));
        QCOMPARE(speaker.count(), 1);
        QCOMPARE(voip().liveSipCalls(), 0);
    }

    void loginFailureIsShown_data()
    {
        QTest::addColumn<QString>("pbx");
        QTest::addColumn<QString>("sipServer");
        QTest::newRow("SIP server with blanks") << "127.0.0.1" << "pbx host";
        QTest::newRow("no server at all") << "" << "";
    }
    void loginFailureIsShown()
    {
        QFETCH(QString, pbx);
        QFETCH(QString, sipServer);
        AppGlobals::setServerAddress(pbx);
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        AppGlobals::setSipServer(sipServer);
        AppGlobals::setSipPort(QString());
        voip().connectionInfo_changeToLoggedIn();
        QTRY_VERIFY(script.done());
        QCOMPARE(script.titles(), QStringList{QStringLiteral("Loging to VoIP failed")});
        QVERIFY(!voip().account());
        QVERIFY(!voip().callWidget()->isVisible());
    }

    // Answering a ringing call: an INVITE to *connect + call reference through a server that
    // challenges it with the derived digest; audio both ways; nothing else reaches the server.
    void answerThroughChallengingServer()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        KamailioPeer server;
        QVERIFY(server.start(QStringLiteral("pbx.test"), QStringLiteral("v201"), Derived, peer.address()));
        QVERIFY(login(server.address()));
        voip().setCallStateForTests(QStringLiteral("4711"), QStringLiteral("NewCall_ST"));
        QVERIFY(voip().routeCallToVoIP());
        QVERIFY2(connected(peer), qPrintable(server.log()));
        QCOMPARE(peer.invites().size(), 1);
        QCOMPARE(peer.invites().first().user, QStringLiteral("*connect4711"));
        QCOMPARE(peer.invites().first().userAgent, QStringLiteral("Korvel Nimbletalker.Desktop 3.02.0007"));
        QVERIFY(AppGlobals::isVoipCallActive());
        QTest::qWait(2500); // a stretch of sound both ways for the recordings read below
        QVERIFY(hangUp(peer));
        QVERIFY(!AppGlobals::isVoipCallActive());

        QString levels;
        QVERIFY2(hears(peer.heard(), ClientTone, PeerTone, &levels), qPrintable(QStringLiteral("the PBX does not hear the softphone: ") + levels));
        QVERIFY2(hears(TestTones::readWav(m_clientHeard), PeerTone, ClientTone, &levels), qPrintable(QStringLiteral("the softphone does not hear the PBX: ") + levels));

        const QStringList methods = server.methods();
        QCOMPARE(methods.mid(0, 2), QStringList({QStringLiteral("INVITE"), QStringLiteral("INVITE")}));
        for (const char *never : {"REGISTER", "OPTIONS", "SUBSCRIBE", "PUBLISH"})
            QVERIFY2(!methods.contains(QLatin1String(never)), never);
        // the challenged INVITE is in the general log with its credential masked
        bool masked = false;
        for (const QString &line : m_log->lines()) {
            QVERIFY2(!line.contains(QLatin1String("response=\"")), qPrintable(line));
            masked = masked || (line.startsWith(QLatin1String("PJSIP: ")) && line.contains(QLatin1String("Proxy-Authorization: ***")));
        }
        QVERIFY(masked);
        QVERIFY(!m_log->contains(Derived));
    }

    // What the server gets, exactly: the INVITE of the program's own start-up (user agent,
    // session timers, only G.711 with telephone events) and the digest of user v201.
    void exactRequestsOfTheProgram()
    {
        SippRun server;
        QVERIFY2(server.start(scenarioFile("server_checks_invite.xml")), qPrintable(server.failure()));
        QVERIFY(login(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        voip().setCallStateForTests(QStringLiteral("4711"), QStringLiteral("NewCall_ST"));
        QVERIFY(voip().routeCallToVoIP());
        QVERIFY2(QTest::qWaitFor([&] { return voip().call() && voip().call()->hasMedia(); }, NtTry::limit(10000)),
                 qPrintable(server.errors() + server.messages()));
        voip().disconnectVoIPcall();
        QVERIFY2(server.finishedOk(), qPrintable(server.errors()));
    }

    // A dial or an answer while the softphone's own INVITE is still unanswered ends that one
    // first (CANCEL): it can never be answered later and carry the microphone with no window.
    void newCallEndsTheUnansweredOne_data() { secondCallRows(); }
    void newCallEndsTheUnansweredOne()
    {
        QFETCH(bool, answer);
        // the first INVITE rings at a server that never answers it and checks that it is
        // cancelled; the SIP server is a second one on the same host for the next call
        SippRun ringing;
        QVERIFY2(ringing.start(scenarioFile("server_rings_until_cancel.xml")), qPrintable(ringing.failure()));
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(QStringLiteral("127.0.0.1:%1").arg(ringing.port())));
        ModalScript boxes;
        voip().routeCallToVoIPWithNumber(QStringLiteral("200"), QString(), false, true);
        QTRY_VERIFY(voip().call() && voip().call()->getInfo().state == sip::InvStateEarly);
        useServer(peer.address());
        placeSecondCall(answer, peer);
        QVERIFY(connected(peer));
        QVERIFY2(ringing.finishedOk(), qPrintable(ringing.errors()));
        QCOMPARE(peer.invites().size(), 1);
        QCOMPARE(peer.invites().first().user, answer ? QStringLiteral("*connect4711") : QStringLiteral("300"));
        QTRY_COMPARE(voip().liveSipCalls(), 1);
        QCOMPARE(endLines(QStringLiteral("sip:200@")),
                 QStringList{answer ? "(not answered) ended: it was not answered yet and the user answers another call"
                                    : "(not answered) ended: it was not answered yet and the user places another call"});
        QVERIFY2(boxes.titles().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char(' '))));
        QVERIFY(hangUp(peer));
    }

    // A call the server answered before the PBX reported any call: a second dial or an answer
    // ends it with BYE (one line in the log says why) before the second INVITE leaves, so that
    // never two calls carry the microphone.
    void unreportedCallEndsBeforeTheNext_data() { secondCallRows(); }
    void unreportedCallEndsBeforeTheNext()
    {
        QFETCH(bool, answer);
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(peer.address()));
        voip().routeCallToVoIPWithNumber(QStringLiteral("200"), QString(), false, true);
        QVERIFY(connected(peer));
        const auto first = peer.lastCall();
        QVERIFY(voip().currentCallReference().isEmpty());
        placeSecondCall(answer, peer);
        QTRY_COMPARE(peer.invites().size(), 2);
        QVERIFY(connected(peer));
        // the far end saw the first call end before the second one came in
        const QList<linphone::Call::State> states = peer.states();
        const int secondIn = states.lastIndexOf(linphone::Call::State::IncomingReceived);
        QVERIFY(states.indexOf(linphone::Call::State::End) >= 0);
        QVERIFY2(states.indexOf(linphone::Call::State::End) < secondIn, "BYE after the second INVITE");
        QCOMPARE(first->getState(), linphone::Call::State::Released);
        QTRY_COMPARE(voip().liveSipCalls(), 1);
        QCOMPARE(endLines(QStringLiteral("sip:200@")),
                 QStringList{answer ? "(answered) ended: the PBX never reported it and the user answers another call"
                                    : "(answered) ended: the PBX never reported it and the user places another call"});
        QVERIFY(hangUp(peer));
    }

    // The user ends his own dial while it rings: CANCEL, no failure shown, one line in the log.
    // When the server's answer crosses the CANCEL, the 200 OK is acknowledged before the BYE,
    // at once (the call has left the library by then), once, and nothing follows the BYE (sipp
    // fails the run otherwise).
    void userEndsHisRingingDial_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("crossing"); // the server answers after the CANCEL left
        QTest::newRow("the server rings until the cancel") << "server_rings_until_cancel.xml" << false;
        QTest::newRow("the server answers during the cancel") << "server_answers_during_cancel.xml" << true;
        QTest::newRow("the server confirms the cancel, the answer comes behind it")
            << "server_answers_behind_the_cancel.xml" << true;
    }
    void userEndsHisRingingDial()
    {
        QFETCH(QString, scenario);
        QFETCH(bool, crossing);
        SippRun server;
        QVERIFY2(server.start(scenarioFile(scenario.toLatin1().constData())), qPrintable(server.failure()));
        QVERIFY(login(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        ModalScript boxes;
        CallWidget *window = voip().callWidget();
        voip().onShowWidgetForUnknown(QStringLiteral("200"), QStringLiteral("Cyril"));
        window->findChild<QPushButton *>(QStringLiteral("pushButton_call"))->click();
        QTRY_VERIFY(voip().call() && voip().call()->getInfo().state == sip::InvStateEarly);
        window->findChild<QPushButton *>(QStringLiteral("pushButton_hangUp"))->click();
        // the softphone answers the server's last messages while the test waits
        QTRY_VERIFY_WITH_TIMEOUT(!server.running(), 20000);
        QVERIFY2(server.finishedOk(), qPrintable(server.errors() + server.messages()));
        QVERIFY(!voip().call());
        QTRY_COMPARE(voip().liveSipCalls(), 0);
        QCOMPARE(endLines(QStringLiteral("sip:200@")), QStringList{"(not answered) ended: the user ended the call"});
        // nothing for the call window to say: the user ended it
        QVERIFY(!m_log->contains(QStringLiteral("ChatterlyVoIP::onOwnCallEnded")));
        // the SIP stack's own BYE of an unacknowledged answer never leaves: the guard's ACK
        // went before the library's BYE
        QVERIFY(!m_log->contains(QStringLiteral("did not ACK'd")));
        QCOMPARE(m_log->contains(QStringLiteral("sip::acknowledgeBeforeBye")), crossing);
        QVERIFY(!window->isVisible());
        QVERIFY2(boxes.titles().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char(' '))));
    }

    // An INVITE of the SIP server while a call runs is answered beside it: the running call is
    // never put on hold, and after the second one has ended its audio flows both ways.
    void serverCallKeepsTheRunningCall()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        SipPbxPeer second(550);
        QVERIFY(second.start());
        QVERIFY(login(peer.address()));
        voip().setCallStateForTests(QStringLiteral("4711"), QStringLiteral("Connect_ST"));
        QVERIFY(voip().routeCallToVoIP());
        QVERIFY(connected(peer));
        const auto first = peer.lastCall();

        second.call(QStringLiteral("sip:v201@127.0.0.1:%1").arg(voip().endpoint()->transportPort(0)));
        QTRY_VERIFY_WITH_TIMEOUT(second.lastCallIn(linphone::Call::State::StreamsRunning), 20000);
        QCOMPARE(voip().account()->calls().size(), 1);
        QVERIFY(voip().account()->calls().first()->hasMedia());
        second.hangupAll();
        QTRY_VERIFY(voip().account()->calls().isEmpty());

        QVERIFY(!peer.states().contains(linphone::Call::State::PausedByRemote));
        QCOMPARE(first->getState(), linphone::Call::State::StreamsRunning);
        // a G.711 stream is 64 kbit/s and more; a held call's is a trickle
        QTRY_VERIFY_WITH_TIMEOUT(first->getAudioStats()->getDownloadBandwidth() > 50
                                     && first->getAudioStats()->getUploadBandwidth() > 50, 10000);
        QVERIFY(hangUp(peer));
    }

    // A call the SIP server does not take ends with its reason in the call window, in words
    // the user understands, and the softphone is idle again.
    void failuresReachTheCallWindow_data()
    {
        QTest::addColumn<QString>("server"); // busy, password, none
        QTest::addColumn<QString>("text");
        QTest::newRow("busy") << "busy" << "Busy - try again later";
        QTest::newRow("password refused after the challenge") << "password" << "refused the password - log in again";
        QTest::newRow("nothing answers at the address") << "none" << "No answer from the phone server - check the network";
    }
    void failuresReachTheCallWindow()
    {
        QFETCH(QString, server);
        QFETCH(QString, text);
        SipPbxPeer peer(PeerTone);
        SippRun sipp;
        QString address;
        if (server == QLatin1String("busy")) {
            QVERIFY(peer.start());
            peer.setAnswerCode(486);
            address = peer.address();
        } else if (server == QLatin1String("password")) {
            QVERIFY2(sipp.start(scenarioFile("server_refuses_password.xml")), qPrintable(sipp.failure()));
            address = QStringLiteral("127.0.0.1:%1").arg(sipp.port());
        } else {
            address = QStringLiteral("127.0.0.1:%1").arg(FreePorts::udpAndTcp());
        }
        QVERIFY(login(address));
        ModalScript boxes;
        voip().routeCallToVoIPWithNumber(QStringLiteral("200"), QString(), false, true);
        QVERIFY(AppGlobals::isVoipCallActive());
        auto *caption = voip().callWidget()->findChild<QLabel *>(QStringLiteral("label_currentState"));
        QVERIFY(caption);
        QTRY_VERIFY2_WITH_TIMEOUT(caption->text().contains(text), qPrintable(caption->text()), 45000);
        QVERIFY(caption->isVisibleTo(voip().callWidget()));
        // the window names the number that was not reached
        QCOMPARE(voip().callWidget()->getCalledNumber(), QStringLiteral("200"));
        WindowShots::save(voip().callWidget(), QStringLiteral("callwindow-sipfailure-%1").arg(server), false);
        QCOMPARE(WindowShots::clippedTexts(voip().callWidget()), QStringList());
        QVERIFY(voip().callWidget()->isVisible());
        QVERIFY(!voip().call());
        QVERIFY(!AppGlobals::isVoipCallActive());
        QTRY_COMPARE(voip().liveSipCalls(), 0);
        QVERIFY2(boxes.titles().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char(' '))));
        if (server == QLatin1String("password"))
            QVERIFY2(sipp.finishedOk(), qPrintable(sipp.errors()));
    }

    // What reaches the user part of the SIP URI: the cleaned number, "+" for an international
    // one; a number or call reference the cleaner refuses dials nothing and says why.
    void numbersInTheSipUri_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("user"); // empty: refused
        QTest::newRow("extension") << "dial" << "200" << "200";
        QTest::newRow("written number") << "dial" << "600 123-456" << "600123456";
        QTest::newRow("international") << "international" << "48 600 123 456" << "+48600123456";
        QTest::newRow("international with its plus") << "international" << "+48600123456" << "+48600123456";
        QTest::newRow("service code") << "dial" << "*21#" << "*21#";
        QTest::newRow("call reference") << "answer" << "4711" << "*connect4711";
        QTest::newRow("letter") << "dial" << "20a1" << "";
        QTest::newRow("URI parts") << "dial" << "200@127.0.0.9" << "";
        QTest::newRow("call reference with URI parts") << "answer" << "47;transport=tcp" << "";
    }
    void numbersInTheSipUri()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, user);
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(peer.address()));
        ModalScript script;
        if (user.isEmpty())
            script.then(ModalScript::press(QMessageBox::Ok, &script));
        if (how == QLatin1String("answer")) {
            voip().setCallStateForTests(text, QStringLiteral("NewCall_ST"));
            voip().routeCallToVoIP();
        } else {
            voip().routeCallToVoIPWithNumber(text, QString(), how == QLatin1String("international"), true);
        }
        if (user.isEmpty()) {
            QTRY_VERIFY(script.done());
            QVERIFY2(script.texts().first().contains(QStringLiteral("cannot be dialled")), qPrintable(script.texts().first()));
            // what the refusal posted has run; without a call in the endpoint no INVITE can leave
            QVERIFY(passPostedEvents());
            QCOMPARE(voip().liveSipCalls(), 0);
            QVERIFY(peer.invites().isEmpty());
            return;
        }
        QVERIFY(connected(peer));
        QCOMPARE(peer.invites().size(), 1);
        QCOMPARE(peer.invites().first().user, user);
        QVERIFY(hangUp(peer));
    }

    // A second dial or press of the call button within a second is ignored; after it a dial goes.
    void debounces()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(peer.address()));
        voip().routeCallToVoIPWithNumber(QStringLiteral("200"), QString(), false, true);
        voip().routeCallToVoIPWithNumber(QStringLiteral("201"), QString(), false, true);
        QVERIFY(connected(peer));
        QVERIFY(hangUp(peer));
        // the user's second press comes after the second the guard holds
        QVERIFY(QTest::qWaitFor([this] { return !voip().isDialGuarded(); }, NtTry::kShortestLimitMs));
        // the call window in dialling mode with a number chosen: its call button dials it
        voip().onShowWidgetForUnknown(QStringLiteral("202"), QStringLiteral("Cyril"));
        voip().onCallButtonPressed();
        voip().onCallButtonPressed();
        QVERIFY(connected(peer));
        // a second INVITE would have reached the peer before the hang-up sent after it
        QVERIFY(hangUp(peer));
        QCOMPARE(peer.invites().size(), 2);
        QCOMPARE(peer.invites().at(0).user, QStringLiteral("200"));
        QCOMPARE(peer.invites().at(1).user, QStringLiteral("202"));
    }

    // Dials the softphone cannot place itself go to the PBX, or first hold or end the current
    // call and dial when the PBX reports it held or released (the second step is run here in
    // place of the call-state machine).
    void dialsThroughThePbx_data()
    {
        QTest::addColumn<bool>("softphone");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("secondCallAllowed");
        QTest::addColumn<bool>("redirect");
        QTest::addColumn<QStringList>("requests"); // what leaves, in order
        QTest::newRow("no softphone") << false << "" << "" << "" << false << false << QStringList{"dial 300"};
        QTest::newRow("off-hook is no call") << true << "10" << "MakeCall_ST" << "" << false << false << QStringList{"dial 300"};
        QTest::newRow("ringing call") << true << "10" << "NewCall_ST" << "" << true << false << QStringList{};
        QTest::newRow("connected, second call allowed")
            << true << "10" << "Connect_ST" << "" << true << false << QStringList{"hold 10", "dial 300"};
        QTest::newRow("connected, no second call") << true << "10" << "Connect_ST" << "" << false << false << QStringList{};
        QTest::newRow("connected with one held")
            << true << "10" << "Connect_ST" << "9" << false << false << QStringList{"end 10 new_call", "dial 300"};
        QTest::newRow("redirect asked for") << true << "10" << "NewCall_ST" << "" << false << true << QStringList{"redirect 10 300"};
    }
    void dialsThroughThePbx()
    {
        QFETCH(bool, softphone);
        QFETCH(QString, current);
        QFETCH(QString, state);
        QFETCH(QString, held);
        QFETCH(bool, secondCallAllowed);
        QFETCH(bool, redirect);
        QFETCH(QStringList, requests);
        AppGlobals::setSoftphoneEnabled(softphone);
        PBXInfo::setTransferEnabled(secondCallAllowed);
        QStringList sent;
        connect(&voip(), &ChatterlyVoIP::callInternalRequested, [&sent](const QString &n) { sent << QStringLiteral("dial ") + n; });
        connect(&voip(), &ChatterlyVoIP::callNationalRequested, [&sent](const QString &n) { sent << QStringLiteral("dial ") + n; });
        connect(&voip(), &ChatterlyVoIP::holdCallRequested, [&sent](const QString &cr) { sent << QStringLiteral("hold ") + cr; });
        connect(&voip(), &ChatterlyVoIP::endCall,
                [&sent](const QString &cr, const QString &cause) { sent << QStringLiteral("end %1 %2").arg(cr, cause); });
        connect(&voip(), &ChatterlyVoIP::redirectCallRequested,
                [&sent](const QString &cr, const QString &n) { sent << QStringLiteral("redirect %1 %2").arg(cr, n); });
        voip().setCallStateForTests(current, state, held);
        voip().m_session.redirectPending = redirect;

        voip().routeCallToVoIPWithNumberInternal(QStringLiteral("300"));
        // the PBX's answer to the first step, as the call-state machine passes it on
        if (voip().m_session.holdAndCallPending) {
            voip().setCallStateForTests(QString(), QString(), current);
            voip().directHoldAndCallRequested(ChatterlyVoIP::HoldAndCallStage1, QString(), false);
        } else if (voip().m_session.disconnectAndCallPending) {
            voip().setCallStateForTests(QString(), QString(), held);
            voip().directDisconnectAndCallRequested(ChatterlyVoIP::DisconnectAndCallStage1, QString(), false);
        }
        QCOMPARE(sent, requests);
        QVERIFY(!voip().m_session.disconnectAndCallPending);
        QVERIFY(!voip().m_session.redirectPending);
        QVERIFY(!voip().account());
        QCOMPARE(voip().liveSipCalls(), 0);
    }

    // Joining a busy colleague's call: the PBX is asked for the colleague's calls; a connected
    // one is offered for joining, otherwise (also after a second without an answer) the number
    // is dialled once.
    void joinBusyColleague_data()
    {
        QTest::addColumn<QString>("answer"); // none, empty, connected, ringing, late
        QTest::addColumn<bool>("offered");
        QTest::newRow("no answer within a second") << "none" << false;
        QTest::newRow("no calls") << "empty" << false;
        QTest::newRow("a connected call") << "connected" << true;
        QTest::newRow("only a ringing call") << "ringing" << false;
        QTest::newRow("answer after the wait") << "late" << false;
    }
    void joinBusyColleague()
    {
        QFETCH(QString, answer);
        QFETCH(bool, offered);
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(peer.address()));
        UserInfo::setCanJoinCall(true);
        QSignalSpy asked(&voip(), &ChatterlyVoIP::getCallsListOfNumber);
        voip().routeCallToVoIPWithNumber(QStringLiteral("202"), QStringLiteral("Bert"), false, false);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("202"));
        if (answer == QLatin1String("empty"))
            voip().onCallsListFor3PY(QStringLiteral("202"), {});
        else if (answer == QLatin1String("connected"))
            voip().onCallsListFor3PY(QStringLiteral("202"), {call3PY("55", QStringLiteral("Alerting_ST")), call3PY("56", QStringLiteral("Connect_ST"))});
        else if (answer == QLatin1String("ringing"))
            voip().onCallsListFor3PY(QStringLiteral("202"), {call3PY("55", QStringLiteral("NewCall_ST"))});
        if (offered) {
            // the wait for the list has surely run out: a dial now would have made a call
            QVERIFY(passTimersOf(ChatterlyVoIP::List3PYWaitMs));
            QCOMPARE(voip().liveSipCalls(), 0);
            QVERIFY(peer.invites().isEmpty());
            QVERIFY(voip().callWidget()->findChild<QWidget *>(QStringLiteral("frame_3PY_join_buttons"))->isVisibleTo(voip().callWidget()));
            return;
        }
        QVERIFY(connected(peer));
        if (answer == QLatin1String("late")) {
            // the number was dialled already: a list that comes now offers nothing
            voip().onCallsListFor3PY(QStringLiteral("202"), {call3PY("56", QStringLiteral("Connect_ST"))});
            QVERIFY(!voip().callWidget()->findChild<QWidget *>(QStringLiteral("frame_3PY_join_buttons"))->isVisibleTo(voip().callWidget()));
        }
        QVERIFY(hangUp(peer));
        // the wait for the list has surely run out: a second dial would have made a call that
        // the peer answers at once, so the count of calls would not come back to none
        QVERIFY(passTimersOf(ChatterlyVoIP::List3PYWaitMs));
        QTRY_COMPARE(voip().liveSipCalls(), 0);
        QCOMPARE(peer.invites().size(), 1);
        QCOMPARE(peer.invites().first().user, QStringLiteral("202"));
        QCOMPARE(asked.count(), 1);
    }

    // A stored sound device that is not there (the preferences give 255) does not stop the
    // call: it goes out on the system's default device, and the call window says so in one line.
    // A later call with the devices there has no such line.
    void storedDeviceMissing_data()
    {
        QTest::addColumn<int>("capture");
        QTest::addColumn<int>("playback");
        QTest::newRow("no microphone") << 255 << 0;
        QTest::newRow("no loudspeaker") << 0 << 255;
    }
    void storedDeviceMissing()
    {
        QFETCH(int, capture);
        QFETCH(int, playback);
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(peer.address()));
        ModalScript boxes;
        voip().setUserVoipInput(capture);
        voip().setUserVoipOutput(playback);
        voip().setCallStateForTests(QStringLiteral("4711"), QStringLiteral("NewCall_ST"));
        QVERIFY(voip().routeCallToVoIP());
        QVERIFY(connected(peer));
        CallWidget *window = voip().callWidget();
        QCOMPARE(window->notice(), QStringLiteral("Headset not found, using the default device"));
        QVERIFY(window->findChild<QLabel *>(QStringLiteral("label_notice"))->isVisibleTo(window));
        QVERIFY(hangUp(peer));

        voip().setUserVoipInput(0);
        voip().setUserVoipOutput(0);
        voip().setCallStateForTests(QStringLiteral("4712"), QStringLiteral("NewCall_ST"));
        QTest::qWait(ChatterlyVoIP::DebounceMs); // the user's next answer comes after the guard's second
        QVERIFY(voip().routeCallToVoIP());
        QVERIFY(connected(peer));
        QCOMPARE(window->notice(), QString());
        QVERIFY(hangUp(peer));
        QVERIFY2(boxes.titles().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char(' '))));
    }

    // Calls the library refuses end in the error box, and no INVITE leaves.
    void errorsBeforeTheCall_data()
    {
        QTest::addColumn<int>("capture");
        QTest::addColumn<int>("playback");
        QTest::addColumn<QString>("serverLater"); // the SIP server named after the account was made
        QTest::addColumn<QString>("text");
        QTest::newRow("call to another host") << -1 << -1 << "127.0.0.9" << "unknown error (171002)";
    }
    void errorsBeforeTheCall()
    {
        QFETCH(int, capture);
        QFETCH(int, playback);
        QFETCH(QString, serverLater);
        QFETCH(QString, text);
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(peer.address()));
        if (capture >= 0)
            voip().setUserVoipInput(capture);
        if (playback >= 0)
            voip().setUserVoipOutput(playback);
        if (!serverLater.isEmpty())
            AppGlobals::setSipServer(serverLater);
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        voip().setCallStateForTests(QStringLiteral("4711"), QStringLiteral("NewCall_ST"));
        voip().routeCallToVoIP();
        QTRY_VERIFY(script.done());
        QCOMPARE(script.titles(), QStringList{QStringLiteral("Error while call")});
        QVERIFY2(script.texts().first().contains(text), qPrintable(script.texts().first()));
        // what the refusal posted has run; without a call in the endpoint no INVITE can leave
        QVERIFY(passPostedEvents());
        QCOMPARE(voip().liveSipCalls(), 0);
        QVERIFY(peer.invites().isEmpty());
        voip().disconnectVoIPcall();
        QVERIFY(!voip().call());
        QVERIFY(!AppGlobals::isVoipCallActive());
    }

    // The PBX's SIP side calls the softphone: answered at once, audio both ways, and the call
    // object goes with the end of the call.
    void callFromTheServerIsAnswered()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(peer.address()));
        peer.call(QStringLiteral("sip:v201@127.0.0.1:%1").arg(voip().endpoint()->transportPort(0)));
        QTRY_COMPARE(voip().account()->calls().size(), 1);
        MyCall *call = voip().account()->calls().first();
        QTRY_VERIFY(call->hasMedia());
        QVERIFY(call->getInfo().incoming);
        QTRY_VERIFY(peer.lastCallIn(linphone::Call::State::StreamsRunning));
        QTest::qWait(2000); // a stretch of sound for the peer's recording read below
        peer.hangupAll();
        QTRY_VERIFY(voip().account()->calls().isEmpty());
        QTRY_COMPARE(voip().liveSipCalls(), 0);
        QString levels;
        QVERIFY2(hears(peer.heard(), ClientTone, PeerTone, &levels), qPrintable(levels));
    }

    // The call window of a contact: its numbers, and a call to its extension at once (over SIP,
    // or through the PBX without the softphone).
    void contactCallWindow_data()
    {
        QTest::addColumn<bool>("softphone");
        QTest::newRow("softphone") << true;
        QTest::newRow("desk phone") << false;
    }
    void contactCallWindow()
    {
        QFETCH(bool, softphone);
        QDir(DBConnection::userFolder(QStringLiteral("201"))).removeRecursively();
        QSqlDatabase db;
        QVERIFY(BookGenerator::openGeneratedBook(db, QStringLiteral("201"), 3));
        db = QSqlDatabase();
        voip().resetOldConnection(QStringLiteral("201"));
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(peer.address()));
        AppGlobals::setSoftphoneEnabled(softphone);
        QSignalSpy internal(&voip(), &ChatterlyVoIP::callInternalRequested);

        voip().routeCallToVoIPWithNumberInternalCtId(QVariant(2));
        CallWidget *window = voip().callWidget();
        QTRY_VERIFY(window->isVisible());
        auto *numbers = window->findChild<QComboBox *>(QStringLiteral("comboBox_choseNumber"));
        QVERIFY(numbers);
        QCOMPARE(numbers->count(), 4);
        QCOMPARE(numbers->itemData(0).toString(), BookGenerator::extensionOf(2));
        QVERIFY(numbers->itemText(0).endsWith(QStringLiteral(" - Internal number")));
        QCOMPARE(numbers->itemData(1).toString(), BookGenerator::numberOf(2, 0));
        if (softphone) {
            QVERIFY(connected(peer));
            QCOMPARE(peer.invites().first().user, BookGenerator::extensionOf(2));
            QVERIFY(internal.isEmpty());
            QVERIFY(hangUp(peer));
        } else {
            QCOMPARE(internal.count(), 1);
            QCOMPARE(internal.first().first().toString(), BookGenerator::extensionOf(2));
            // the request went to the PBX; what it posted has run and the endpoint holds no call
            QVERIFY(passPostedEvents());
            QCOMPARE(voip().liveSipCalls(), 0);
            QVERIFY(peer.invites().isEmpty());
        }
        voip().clearOldDBConnection(QStringLiteral("201"));
    }

    // Fifty calls answered through "*connect" and hung up in a row: afterwards no call object
    // lives, no RTP port is left open, and the PBX saw every call released.
    void fiftyCallsInARow()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        QVERIFY(login(peer.address()));
        const QSet<quint16> before = ownUdpPorts();
        for (int i = 0; i < 50; ++i) {
            voip().setCallStateForTests(QString::number(1000 + i), QStringLiteral("NewCall_ST"));
            QVERIFY(voip().routeCallToVoIP());
            QVERIFY2(connected(peer), qPrintable(QStringLiteral("call %1").arg(i + 1)));
            QCOMPARE(peer.invites().last().user, QStringLiteral("*connect%1").arg(1000 + i));
            QVERIFY2(hangUp(peer), qPrintable(QStringLiteral("call %1").arg(i + 1)));
        }
        QCOMPARE(peer.invites().size(), 50);
        QTRY_COMPARE(peer.released(), 50);
        QVERIFY(!voip().call());
        QVERIFY(voip().account()->calls().isEmpty());
        QTRY_COMPARE(voip().liveSipCalls(), 0);
        QTRY_COMPARE(ownUdpPorts(), before);
        // every answer was acknowledged by the library itself: the guard of a crossed answer kept still
        QVERIFY(!m_log->contains(QStringLiteral("sip::acknowledgeBeforeBye")));
    }
};

QTEST_MAIN(TestChatterlyVoIP)
#include "tst_chatterlyvoip.moc"
