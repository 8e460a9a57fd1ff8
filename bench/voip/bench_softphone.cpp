// bench_softphone [--calls N] [--smoke]
// The softphone's SIP layer beside a bare SIP core, each calling the PBX's SIP side (a second
// core in this process) on loopback, with WAV files in place of the sound devices:
//  1. idle: CPU share of the process over five seconds with the library started and no call
//     (the layer's: the layer and the peer less a bare core alone);
//  2. per call (N calls each, default 20): INVITE -> 200 OK, 200 OK -> first audio heard, and the
//     longest silence (10 ms blocks without the far end's tone) in the first two seconds of audio;
//  3. memory: RSS after a first call and after 50 and 100 more calls, from either caller;
//  4. the whole softphone (its manager and call window) against a sipp server that answers at
//     once: from the click on the call window's answer button to the INVITE at the server, and
//     from the server's 200 OK to the ACK, beside a bare core placing the same call.
// Targets: set-up within 200 ms, no gap above 20 ms, idle below 1 %, RSS back within a few MB,
// click to INVITE within 100 ms, 200 OK to ACK within twice the bare core's.
// Build Release for meaningful figures. --smoke: one call of each kind, a second of idle and 2 + 2
// calls for the memory, only to see that every part still runs.

#include "buildpaths.h"
#include "appglobals.h"
#include "benchsupport.h"
#include "callitem.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "freeports.h"
#include "procstatus.h"
#include "sippbxpeer.h"
#include "sipprun.h"
#include "siptestclient.h"
#include "soundclientconfig.h"
#include "tonewav.h"
#include "userinfo.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QThread>

#include <cstdio>
#include <sys/resource.h>
#include <sys/time.h>

namespace {

const double CallerTone = 440;
const double PeerTone = 660;
const int ListenMs = 2600;

// runs the event loop until done() (looked at about every millisecond) or timeoutMs; the
// milliseconds since start (a QElapsedTimer), -1 on timeout
template <typename Done>
double waitFor(const QElapsedTimer &start, Done done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(500);
    }
    return start.nsecsElapsed() / 1e6;
}

void runEventLoop(int msecs)
{
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// the process's CPU share (percent of one core) while the event loop runs idle
double idleShare(int msecs)
{
    runEventLoop(300);
    const double cpu = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runEventLoop(msecs);
    return 100.0 * (cpuSeconds() - cpu) / (wall.nsecsElapsed() / 1e9);
}

struct Audio
{
    double firstMs = -1; // from the start of the recording to the first block with the tone
    double longestGapMs = -1;
};

// The recording of one call: where the far end's tone starts, and the longest run of silent
// 10 ms blocks in the two seconds after that.
Audio judge(const TestTones::Samples &heard, double tone)
{
    Audio audio;
    if (!heard.rate)
        return audio;
    const int block = heard.rate / 100;
    const int blocks = heard.values.size() / block;
    auto sounds = [&](int b) {
        const double from = double(b * block) / heard.rate;
        return TestTones::level(heard, tone, from, from + 0.01) > 1000;
    };
    int first = 0;
    while (first < blocks && !sounds(first))
        ++first;
    if (first == blocks)
        return audio;
    audio.firstMs = first * 10.0;
    int run = 0, longest = 0;
    for (int b = first; b < qMin(blocks, first + 200); ++b) {
        run = sounds(b) ? 0 : run + 1;
        longest = qMax(longest, run);
    }
    audio.longestGapMs = longest * 10.0;
    return audio;
}

struct Figures
{
    std::vector<double> setup, audio, gap;
    int failed = 0;
    void add(double setupMs, double toStreamsMs, const Audio &heard)
    {
        if (setupMs < 0 || heard.firstMs < 0) {
            ++failed;
            return;
        }
        setup.push_back(setupMs);
        audio.push_back(toStreamsMs + heard.firstMs);
        gap.push_back(heard.longestGapMs);
    }
    static double median(const std::vector<double> &v) { return ::median(v); }
    void print(const char *name) const
    {
        std::printf("%-14s INVITE->200 OK median %6.1f ms, worst %6.1f | 200 OK->audio median %6.1f ms, worst %6.1f | "
                    "longest gap worst %5.1f ms | failed %d\n",
                    name, median(setup), worst(setup), median(audio), worst(audio), worst(gap), failed);
    }
};

// one call of the layer to the peer through "*connect": set-up and first audio at the caller
bool layerCall(TestAccount &account, SipPbxPeer &peer, const QString &recording, int n, Figures *figures)
{
    auto *call = new TestCall(account);
    QElapsedTimer start;
    start.start();
    call->makeCall(QStringLiteral("sip:*connect%1@").arg(1000 + n) + peer.address(), sip::CallOpParam(true));
    const double confirmed = waitFor(start, [&] { return call->reached(sip::InvStateConfirmed); }, 5000);
    const double streams = waitFor(start, [&] { return call->mediaActive(); }, 5000);
    if (figures)
        runEventLoop(ListenMs);
    const int released = peer.released();
    if (call->isActive())
        call->hangup();
    waitFor(start, [&] { return call->ended() && peer.released() > released; }, 5000);
    delete call;
    if (figures)
        figures->add(confirmed, streams - confirmed, judge(TestTones::readWav(recording), PeerTone));
    return confirmed >= 0;
}

// the same call from a bare core
bool bareCall(SipPbxPeer &caller, SipPbxPeer &peer, int n, Figures *figures)
{
    using S = linphone::Call::State;
    QElapsedTimer start;
    start.start();
    auto call = caller.call(QStringLiteral("sip:*connect%1@").arg(1000 + n) + peer.address());
    const auto reached = [&call](S state) {
        return [&call, state] { return call && (call->getState() == state || call->getState() == S::StreamsRunning); };
    };
    const double confirmed = waitFor(start, reached(S::Connected), 5000);
    const double streams = waitFor(start, [&call] { return call && call->getState() == S::StreamsRunning; }, 5000);
    if (figures)
        runEventLoop(ListenMs);
    const int released = peer.released();
    caller.hangupAll();
    waitFor(start, [&] { return caller.liveCalls() == 0 && peer.released() > released; }, 5000);
    call.reset();
    if (figures)
        figures->add(confirmed, streams - confirmed, judge(caller.heard(), PeerTone));
    return confirmed >= 0;
}

// RSS after a first call, then after 50 and 100 more (what keeps growing is kept)
int memoryCalls = 50;
template <typename OneCall>
void memory(const char *name, OneCall call)
{
    call(0);
    runEventLoop(500);
    const long first = statusKb("VmRSS");
    long rss[2] = {0, 0};
    int ok = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < memoryCalls; ++i)
            ok += call(i) ? 1 : 0;
        runEventLoop(500);
        rss[round] = statusKb("VmRSS");
    }
    std::printf("%-14s RSS after a first call %ld kB; after %d more %+ld kB, after %d more %+ld kB (%d of %d set up)\n",
                name, first, memoryCalls, rss[0] - first, 2 * memoryCalls, rss[1] - first, ok, 2 * memoryCalls);
}

// ---- the whole softphone against a sipp server -------------------------------------------------

// microseconds since the epoch, the clock of sipp's message trace
double nowUs()
{
    timeval tv {};
    gettimeofday(&tv, nullptr);
    return tv.tv_sec * 1e6 + tv.tv_usec;
}

// From sipp's message trace: when the INVITE came in, the 200 OK went out and the ACK came in
// (microseconds since the epoch; -1 when missing). Each message follows a line of dashes with
// the local date and time to the microsecond.
struct ServerTimes
{
    double invite = -1, ok = -1, ack = -1;
};

ServerTimes serverTimes(const QString &trace)
{
    ServerTimes times;
    const QStringList lines = trace.split(QLatin1Char('\n'));
    for (int i = 0; i + 3 < lines.size(); ++i) {
        if (!lines.at(i).startsWith(QLatin1String("-----")))
            continue;
        const QStringList stamp = lines.at(i).section(QLatin1Char(' '), 1).simplified().split(QLatin1Char(' '));
        const QDateTime at = QDateTime::fromString(stamp.value(0) + QLatin1Char(' ') + stamp.value(1).section(QLatin1Char('.'), 0, 0),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!at.isValid())
            continue;
        const double us = at.toMSecsSinceEpoch() * 1000.0 + stamp.value(1).section(QLatin1Char('.'), 1).toDouble();
        const bool received = lines.at(i + 1).contains(QLatin1String("received"));
        // the start line of the message follows the header line and a blank line
        const QString first = lines.at(i + 3).trimmed();
        if (received && first.startsWith(QLatin1String("INVITE ")) && times.invite < 0)
            times.invite = us;
        else if (!received && first.startsWith(QLatin1String("SIP/2.0 200")) && times.ok < 0)
            times.ok = us;
        else if (received && first.startsWith(QLatin1String("ACK ")) && times.ack < 0)
            times.ack = us;
    }
    return times;
}

struct Legs
{
    std::vector<double> toInvite, okToAck;
    int failed = 0;
    void print(const char *name, const char *from) const
    {
        std::printf("%-14s %s->INVITE median %6.1f ms, worst %6.1f | 200 OK->ACK median %5.1f ms, worst %5.1f | failed %d\n",
                    name, from, median(toInvite), worst(toInvite), median(okToAck), worst(okToAck), failed);
    }
};

// One call to a fresh sipp server: place(uri) starts it and returns the moment it started;
// ended() says when the caller has let go of it after hangUp().
template <typename Place, typename HangUp, typename Ended>
void timeCall(Legs &legs, const QString &scenario, Place place, HangUp hangUp, Ended ended)
{
    SippRun server;
    if (!server.start(scenario)) {
        ++legs.failed;
        return;
    }
    const double start = place(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    QElapsedTimer clock;
    clock.start();
    // answered once the ACK is in the trace (sipp writes each message as it goes)
    ServerTimes times;
    while (clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(500);
        times = serverTimes(server.messages());
        if (times.ack > 0)
            break;
    }
    hangUp();
    waitFor(clock, ended, 5000);
    server.finishedOk(5000);
    if (start < 0 || times.invite < 0 || times.ok < 0 || times.ack < 0) {
        ++legs.failed;
        return;
    }
    legs.toInvite.push_back((times.invite - start) / 1000.0);
    legs.okToAck.push_back((times.ack - times.ok) / 1000.0);
}

// The softphone as the program runs it: the PBX reports a ringing call, the user clicks the
// call window's answer button, the softphone calls "*connect" + the call reference.
void softphoneLegs(const QString &scenario, int calls)
{
    UserInfo::setCatalogNumber(QStringLiteral("201"));
    UserInfo::setPassword(QStringLiteral("secret"));
    UserInfo::setVoipAllowed(true);
    AppGlobals::setSoftphoneEnabled(true);
    AppGlobals::setShowCallWidget(true);
    AppGlobals::setServerAddress(QStringLiteral("127.0.0.1"));
    ChatterlyVoIP voip;
    voip.setCallWidget(nullptr, nullptr);
    Legs legs;
    for (int i = 0; i < calls; ++i) {
        const QString cr = QString::number(4700 + i);
        timeCall(
            legs, scenario,
            [&](const QString &server) {
                AppGlobals::setSipServer(server.section(QLatin1Char(':'), 0, 0));
                AppGlobals::setSipPort(server.section(QLatin1Char(':'), 1));
                voip.connectionInfo_changeToLoggedIn();
                auto ringing = QSharedPointer<CallItem>::create();
                ringing->state = NewCall_ST;
                ringing->cr = cr;
                ringing->callingNumber = QStringLiteral("202");
                voip.readCall(ringing);
                // the button's guard against a double press lets a click through once a second
                runEventLoop(ChatterlyVoIP::DebounceMs + 50);
                auto *button = voip.callWidget()->findChild<QPushButton *>(QStringLiteral("pushButton_call"));
                const double at = nowUs();
                button->click();
                return voip.call() ? at : -1.0;
            },
            [&] {
                auto released = QSharedPointer<CallItem>::create();
                released->state = Release_ST;
                released->cr = cr;
                voip.readCall(released);
            },
            [&] { return voip.liveSipCalls() == 0; });
    }
    legs.print("softphone", "click");
}

void bareLegs(const QString &scenario, int calls)
{
    SipPbxPeer bare(CallerTone);
    if (!bare.start()) {
        std::fprintf(stderr, "the bare SIP core does not start\n");
        return;
    }
    Legs legs;
    for (int i = 0; i < calls; ++i) {
        timeCall(
            legs, scenario,
            [&](const QString &server) {
                const double at = nowUs();
                return bare.call(QStringLiteral("sip:*connect%1@").arg(4700 + i) + server) ? at : -1.0;
            },
            [&] { bare.hangupAll(); }, [&] { return bare.liveCalls() == 0; });
    }
    legs.print("bare core", "invite");
}

} // namespace

int main(int argc, char *argv[])
{
    // as the program starts: its sound server connections share no memory with the server
    sip::SoundClientConfig::shareNoMemory();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    int calls = 20;
    int idleMs = 5000;
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--smoke"))) {
        calls = 1;
        idleMs = 1000;
        memoryCalls = 2;
    }
    if (args.indexOf(QStringLiteral("--calls")) > 0)
        calls = qMax(1, args.value(args.indexOf(QStringLiteral("--calls")) + 1).toInt());

    // the bare core alone, idle
    auto bare = std::make_unique<SipPbxPeer>(CallerTone);
    if (!bare->start()) {
        std::fprintf(stderr, "the bare SIP core does not start\n");
        return 1;
    }
    const double bareIdle = idleShare(idleMs);
    bare.reset();

    // the layer alone, idle: started as the softphone starts it, with its account
    const QString tone = dir.filePath(QStringLiteral("caller-tone.wav"));
    {
    const QString recording = dir.filePath(QStringLiteral("caller-heard.wav"));
    TestTones::writeTone(tone, CallerTone, 30);
    sip::Endpoint::setFileAudioForTests(tone, recording);
    // the library's lines go nowhere (kept, they would count as the library's memory); the
    // writer outlives the endpoint that writes to it
    struct : sip::LogWriter
    {
        void write(const sip::LogEntry &) override {}
    } log;
    sip::Endpoint endpoint;
    try {
        endpoint.libCreate();
        sip::EpConfig config;
        config.uaConfig.userAgent = QStringLiteral("Korvel Nimbletalker.Desktop bench");
        config.logConfig.level = 3;
        config.logConfig.writer = &log;
        config.medConfig.ecOptions = sip::EchoSpeex;
        config.dataFolder = dir.filePath(QStringLiteral("data/sip"));
        endpoint.libInit(config);
        sip::TransportConfig any;
        endpoint.transportCreate(sip::TransportUdp, any);
        endpoint.transportCreate(sip::TransportTcp, any);
        endpoint.libStart();
    } catch (const sip::Error &e) {
        std::fprintf(stderr, "the SIP layer does not start: %s\n", qPrintable(e.info()));
        return 1;
    }
    SipPbxPeer peer(PeerTone);
    if (!peer.start()) {
        std::fprintf(stderr, "the peer does not start\n");
        return 1;
    }
    TestAccount account;
    account.create(accountFor(peer.address()), true);
    // the peer is a bare core too: the layer's share is what the two add over it
    const double bothIdle = idleShare(idleMs);
    std::printf("idle CPU (one core = 100 %%): bare core %.2f %%, SIP layer with its account %.2f %%\n", bareIdle,
                bothIdle - bareIdle);

    Figures layer;
    for (int i = 0; i < calls; ++i)
        layerCall(account, peer, recording, i, &layer);
    layer.print("SIP layer");

    bare = std::make_unique<SipPbxPeer>(CallerTone);
    if (!bare->start()) {
        std::fprintf(stderr, "the bare SIP core does not start\n");
        return 1;
    }
    Figures bareFigures;
    for (int i = 0; i < calls; ++i)
        bareCall(*bare, peer, i, &bareFigures);
    bareFigures.print("bare core");
    memory("bare core", [&](int i) { return bareCall(*bare, peer, i, nullptr); });
    bare.reset();

    memory("SIP layer", [&](int i) { return layerCall(account, peer, recording, i, nullptr); });
    std::printf("calls the layer still holds: %d\n", endpoint.liveCallCount());
    }

    // one SIP library per process: the softphone's own comes after the layer's has gone
    const QString scenario = BuildPaths::sourceDir() + QStringLiteral("/bench/voip/answering_server.xml");
    bareLegs(scenario, calls);
    softphoneLegs(scenario, calls);
    return 0;
}
