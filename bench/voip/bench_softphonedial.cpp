// bench_softphonedial [--rounds N]
// The user's dial beside a bare dial of the SIP layer, on a private PulseAudio, each to a sipp
// server on loopback that answers at once: from the click on the call window's call button (the
// program's whole way: window, controller, devices, SIP layer) to the INVITE at the server,
// beside a sip::Call placed on the same SIP library to the same number (from makeCall to the
// INVITE). Both with the sound system's default devices and with a chosen headset. The sides
// take turns (which goes first changes every round); every dial's INVITE must reach the server,
// the call's sound must run, and its end (once the server has the ACK) must reach the server as a
// BYE and end the call in the SIP library, or the run fails. Each round prints both times and the ratios bare / click by the
// wall clock and by the GUI thread's CPU time (the SIP library works in that thread too; above 1
// the click was faster), the summary the medians and the click's extra milliseconds.
// Build Release for meaningful figures.

#include "softphonedial.h"
#include "soundclientconfig.h"

#include <QApplication>

#include <vector>

using namespace softphonedial;

int main(int argc, char *argv[])
{
    // as the program starts: its sound server connections share no memory with the server
    sip::SoundClientConfig::shareNoMemory();
    QApplication app(argc, argv);
    BenchStart setup;
    if (!setup.start(app.arguments(), 15))
        return 1;
    SoftphoneDial &bench = *setup.bench;
    const int rounds = setup.rounds;

    struct Side
    {
        const char *name;
        bool headset;
        std::vector<double> click, bare, extra;
    };
    Side sides[] = {{"default devices", false, {}, {}, {}}, {"chosen headset", true, {}, {}, {}}};
    RoundRatios ratios;
    for (int round = 0; round < rounds; ++round) {
        for (Side &side : sides) {
            bench.chooseHeadset(side.headset);
            DialTime click, bare;
            if (round % 2) {
                click = bench.click();
                bare = bench.bare();
            } else {
                bare = bench.bare();
                click = bench.click();
            }
            const bool clickOk = benchCheck(click.ok(), std::string("the click's INVITE reached the server (") + side.name + ")");
            const bool bareOk = benchCheck(bare.ok(), std::string("the bare dial's INVITE reached the server (") + side.name + ")");
            if (!clickOk || !bareOk)
                continue;
            side.click.push_back(click.wallMs);
            side.bare.push_back(bare.wallMs);
            side.extra.push_back(click.wallMs - bare.wallMs);
            std::printf("round %d, %s: click %.1f ms (CPU %.1f ms), bare sip:: dial %.1f ms (CPU %.1f ms)\n", round + 1,
                        side.name, click.wallMs, click.cpuMs, bare.wallMs, bare.cpuMs);
            ratios.add(round, side.headset ? "bare / click, chosen headset" : "bare / click, default devices",
                       bare.wallMs / click.wallMs, bare.cpuMs / qMax(click.cpuMs, 1e-3));
        }
    }
    for (const Side &side : sides)
        std::printf("median of %zu rounds, %s: click->INVITE %.1f ms, bare sip:: dial->INVITE %.1f ms, the click's "
                    "extra %.1f ms\n",
                    side.click.size(), side.name, median(side.click), median(side.bare), median(side.extra));
    ratios.printMedians();
    return benchExitCode();
}
