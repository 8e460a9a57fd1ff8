// bench_softphonedevices [--rounds N]
// The softphone's dial with a chosen headset (its loudspeaker and its microphone) beside the
// same dial with the sound system's default devices, on a private PulseAudio: from the click on
// the call window's call button to the INVITE at a sipp server that answers at once (its message
// trace has the time). Each round dials with the default devices, with the headset, with the
// headset right after another device was plugged in, and right after it was unplugged; it prints
// the four times and the three ratios to the default dial, then the medians.
// Target: each of the headset's dials within 10 ms of the default devices' one.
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
    sip::AudioDevices &devices = bench.devices();
    const int listings = devices.systemListings();

    std::vector<double> plain, headset, plugged, unplugged, rHeadset, rPlugged, rUnplugged;
    int failed = 0;
    std::printf("round | default ms | headset ms ratio | after plug ms ratio | after unplug ms ratio\n");
    for (int round = 1; round <= rounds; ++round) {
        bench.chooseHeadset(false);
        const double a = bench.click().wallMs;
        bench.chooseHeadset(true);
        const double b = bench.click().wallMs;
        const double c = bench.click(SoftphoneDial::Plug).wallMs;
        const double d = bench.click(SoftphoneDial::Unplug).wallMs;
        if (a <= 0 || b <= 0 || c <= 0 || d <= 0) {
            ++failed;
            std::printf("%5d | failed (%.1f %.1f %.1f %.1f)\n", round, a, b, c, d);
            continue;
        }
        plain.push_back(a);
        headset.push_back(b);
        plugged.push_back(c);
        unplugged.push_back(d);
        rHeadset.push_back(b / a);
        rPlugged.push_back(c / a);
        rUnplugged.push_back(d / a);
        std::printf("%5d | %10.1f | %10.1f %5.2f | %13.1f %5.2f | %15.1f %5.2f\n", round, a, b, b / a, c, c / a, d,
                    d / a);
    }
    std::printf("median | %9.1f | %10.1f %5.2f | %13.1f %5.2f | %15.1f %5.2f | failed rounds %d\n", median(plain),
                median(headset), median(rHeadset), median(plugged), median(rPlugged), median(unplugged),
                median(rUnplugged), failed);
    std::printf("device listings through the SIP library during the dials: %d\n", devices.systemListings() - listings);
    return failed == rounds ? 1 : 0;
}
