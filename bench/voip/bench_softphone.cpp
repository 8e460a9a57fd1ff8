// bench_softphone [--calls N]
// The softphone's SIP layer beside a bare SIP core, each calling the PBX's SIP side (a second
// core in this process) on loopback, with WAV files in place of the sound devices:
//  1. idle: CPU share of the process over five seconds with the library started and no call
//     (the layer's: the layer and the peer less a bare core alone);
//  2. per call (N calls each, default 20): INVITE -> 200 OK, 200 OK -> first audio heard, and the
//     longest silence (10 ms blocks without the far end's tone) in the first two seconds of audio;
//  3. memory: RSS after a first call and after 50 and 100 more calls, from either caller.
// Targets: set-up within 200 ms, no gap above 20 ms, idle below 1 %, RSS back within a few MB.
// Build Release for meaningful figures.

#include "benchsupport.h"
#include "procstatus.h"
#include "sippbxpeer.h"
#include "siptestclient.h"
#include "tonewav.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QThread>

#include <cstdio>
#include <sys/resource.h>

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
    static double median(std::vector<double> v)
    {
        if (v.empty())
            return -1;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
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
template <typename OneCall>
void memory(const char *name, OneCall call)
{
    call(0);
    runEventLoop(500);
    const long first = statusKb("VmRSS");
    long rss[2] = {0, 0};
    int ok = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 50; ++i)
            ok += call(i) ? 1 : 0;
        runEventLoop(500);
        rss[round] = statusKb("VmRSS");
    }
    std::printf("%-14s RSS after a first call %ld kB; after 50 more %+ld kB, after 100 more %+ld kB (%d of 100 set up)\n",
                name, first, rss[0] - first, rss[1] - first, ok);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    int calls = 20;
    const QStringList args = app.arguments();
    if (args.indexOf(QStringLiteral("--calls")) > 0)
        calls = qMax(1, args.value(args.indexOf(QStringLiteral("--calls")) + 1).toInt());

    // the bare core alone, idle
    auto bare = std::make_unique<SipPbxPeer>(CallerTone);
    if (!bare->start()) {
        std::fprintf(stderr, "the bare SIP core does not start\n");
        return 1;
    }
    const double bareIdle = idleShare(5000);
    bare.reset();

    // the layer alone, idle: started as the softphone starts it, with its account
    const QString tone = dir.filePath(QStringLiteral("caller-tone.wav"));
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
    const double bothIdle = idleShare(5000);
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
    return 0;
}
