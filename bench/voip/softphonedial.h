#pragma once
// What the dial benchmarks share: a private PulseAudio with a loudspeaker, a microphone and a
// headset (a sink and a 550 Hz source), the softphone started as the program starts it with its
// call window, and one dial to a sipp server that answers at once, timed from the moment it was
// started to the INVITE in sipp's message trace (the server's clock, to the microsecond); once
// the server has the ACK and the call's sound runs the call is hung up, and the server must get
// its BYE. The dial is either the user's click on the call window's call button or a bare sip::Call on the
// same SIP library (one per process), so both sides differ only by the program's own way.

#include "appglobals.h"
#include "benchsupport.h"
#include "buildpaths.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "mycall.h"
#include "privatepulse.h"
#include "sipaudiodevices.h"
#include "sipprun.h"
#include "siptestclient.h"
#include "userinfo.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <sys/time.h>

namespace softphonedial {

// microseconds since the epoch, the clock of sipp's message trace
inline double nowUs()
{
    timeval tv {};
    gettimeofday(&tv, nullptr);
    return tv.tv_sec * 1e6 + tv.tv_usec;
}

inline void runEventLoop(int msecs)
{
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

// turns the event loop (the SIP library runs in it) until done() or the time is up
template <typename Done>
bool turnUntil(Done done, int msecs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > msecs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(500);
    }
    return true;
}

// the moment sipp received the first request of a method ("INVITE", "ACK"), from its message
// trace (microseconds since the epoch; -1 while it has not): each message follows a line of
// dashes with the local date and time
inline double receivedAt(const QString &trace, const QString &method = QStringLiteral("INVITE"))
{
    const QStringList lines = trace.split(QLatin1Char('\n'));
    for (int i = 0; i + 3 < lines.size(); ++i) {
        if (!lines.at(i).startsWith(QLatin1String("-----")) || !lines.at(i + 1).contains(QLatin1String("received")))
            continue;
        if (!lines.at(i + 3).trimmed().startsWith(method + QLatin1Char(' ')))
            continue;
        const QStringList stamp = lines.at(i).section(QLatin1Char(' '), 1).simplified().split(QLatin1Char(' '));
        const QDateTime at = QDateTime::fromString(stamp.value(0) + QLatin1Char(' ') + stamp.value(1).section(QLatin1Char('.'), 0, 0),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (at.isValid())
            return at.toMSecsSinceEpoch() * 1000.0 + stamp.value(1).section(QLatin1Char('.'), 1).toDouble();
    }
    return -1;
}

// the index of a device in the SIP library's list, -1 when it is not there
inline int indexOf(sip::AudioDevices &devices, const QString &name, bool capture)
{
    for (int i = 0; i < devices.getDevCount(); ++i) {
        const sip::AudioDevInfo info = devices.getDevInfo(i);
        if (info.name == name && (capture ? info.inputCount : info.outputCount) > 0)
            return i;
    }
    return -1;
}

// the headset's names as the SIP library lists them
inline QString headsetSpeaker() { return QStringLiteral("Headset"); }
inline QString headsetMicrophone() { return QStringLiteral("Sine source at 550 Hz"); }

// the sound server with a loudspeaker and a microphone (the defaults) and a headset; before any
// SIP library or sound output exists
inline bool startPulseWithHeadset(PrivatePulse &pulse)
{
    if (!pulse.start({QStringLiteral("Speaker")}, {{QStringLiteral("mic440"), 440}})) {
        std::fprintf(stderr, "the private PulseAudio does not start\n");
        return false;
    }
    if (pulse.addSink(QStringLiteral("Headset"), headsetSpeaker()).isEmpty()
        || pulse.addSource({QStringLiteral("headsetMic"), 550}).isEmpty()) {
        std::fprintf(stderr, "no headset on the private PulseAudio\n");
        return false;
    }
    return true;
}

// One time of a dial: from its start to the INVITE at the server, by the wall clock, and the GUI
// thread's CPU time meanwhile (the SIP library runs in that thread too); negative when the
// INVITE never arrived.
struct DialTime
{
    double wallMs = -1;
    double cpuMs = -1;
    bool ok() const { return wallMs > 0; }
};

// The softphone of user 201 as the program starts it (its call window included), against a new
// sipp server for every dial.
class SoftphoneDial
{
public:
    enum Disturbance { Nothing, Plug, Unplug };

    explicit SoftphoneDial(PrivatePulse &pulse) : m_pulse(pulse)
    {
        UserInfo::setCatalogNumber(QStringLiteral("201"));
        UserInfo::setPassword(QStringLiteral("secret"));
        UserInfo::setVoipAllowed(true);
        AppGlobals::setSoftphoneEnabled(true);
        AppGlobals::setShowCallWidget(true);
        AppGlobals::setServerAddress(QStringLiteral("127.0.0.1"));
        m_voip.setCallWidget(nullptr, nullptr);
    }

    ChatterlyVoIP &voip() { return m_voip; }
    sip::AudioDevices &devices() { return m_voip.endpoint()->audDevManager(); }

    // the SIP library lists the headset (the lists as the VoIP page makes them, once)
    bool listsHeadset()
    {
        devices().refreshDevs();
        if (indexOf(devices(), headsetSpeaker(), false) >= 0 && indexOf(devices(), headsetMicrophone(), true) >= 0)
            return true;
        std::fprintf(stderr, "the SIP library does not list the headset\n");
        return false;
    }

    // the devices of the next dials, chosen as the VoIP page chooses them
    void chooseHeadset(bool headset)
    {
        m_voip.setUserVoipInput(headset ? indexOf(devices(), headsetMicrophone(), true) : 0);
        m_voip.setUserVoipOutput(headset ? indexOf(devices(), headsetSpeaker(), false) : 0);
    }

    // The user's dial: the call window shows number 301, the user clicks its call button. With
    // a disturbance, a spare loudspeaker is plugged in (or the one plugged before is unplugged)
    // just before the click.
    DialTime click(Disturbance disturbance = Nothing)
    {
        SippRun server;
        if (!server.start(scenario()))
            return {};
        AppGlobals::setSipServer(QStringLiteral("127.0.0.1"));
        AppGlobals::setSipPort(QString::number(server.port()));
        m_voip.connectionInfo_changeToLoggedIn();
        m_voip.onShowWidgetForUnknown(QStringLiteral("301"), QString());
        // the buttons' guards against a double press let a click through once a second
        runEventLoop(ChatterlyVoIP::DebounceMs + 50);
        if (disturbance == Plug)
            m_spare = m_pulse.addSink(QStringLiteral("Spare"), QStringLiteral("Spare"));
        else if (disturbance == Unplug && !m_spare.isEmpty())
            m_pulse.unloadModule(m_spare);
        auto *button = m_voip.callWidget()->findChild<QPushButton *>(QStringLiteral("pushButton_call"));
        return timed(
            server, [button] { button->click(); },
            [this] { return m_voip.call() && m_voip.call()->hasMedia(); },
            [this] {
                m_voip.onHangUpButtonPressed();
                return turnUntil([this] { return m_voip.liveSipCalls() == 0; }, 30000);
            });
    }

    // A bare dial of the SIP layer to the same number at a new server: an account of its own for
    // that server (made before the clock starts, as the softphone's own is made at login) and a
    // sip::Call, on the devices chosen now.
    DialTime bare()
    {
        SippRun server;
        if (!server.start(scenario()))
            return {};
        TestAccount account;
        try {
            account.create(accountFor(QStringLiteral("127.0.0.1:%1").arg(server.port())), true);
        } catch (const sip::Error &e) {
            std::fprintf(stderr, "the bare account is refused: %s\n", qPrintable(e.info()));
            return {};
        }
        runEventLoop(ChatterlyVoIP::DebounceMs + 50);
        TestCall call(account);
        const QString uri = QStringLiteral("sip:301@127.0.0.1:%1").arg(server.port());
        bool placed = true;
        DialTime time = timed(
            server,
            [&] {
                try {
                    call.makeCall(uri, sip::CallOpParam(true));
                } catch (const sip::Error &e) {
                    std::fprintf(stderr, "the bare dial is refused: %s\n", qPrintable(e.info()));
                    placed = false;
                }
            },
            [&] { return call.mediaActive(); },
            [&] {
                if (call.isActive())
                    call.hangup();
                return turnUntil([&] { return !call.isActive(); }, 30000);
            });
        return placed ? time : DialTime();
    }

private:
    static QString scenario() { return BuildPaths::sourceDir() + QStringLiteral("/bench/voip/answering_server.xml"); }

    // dial() starts the dial; the time until the server has the INVITE; once it has the ACK and
    // sounding() is true, hangUp() ends the call (true once the library has let go of it)
    template <typename Dial, typename Sounding, typename HangUp>
    DialTime timed(SippRun &server, Dial dial, Sounding sounding, HangUp hangUp)
    {
        const qint64 cpuStart = threadCpuNs();
        const double started = nowUs();
        dial();
        double invite = -1;
        qint64 cpuEnd = 0;
        turnUntil(
            [&] {
                invite = receivedAt(server.messages());
                cpuEnd = threadCpuNs();
                return invite > 0;
            },
            5000);
        // The call ends with its sound running, as the user's End ends a conversation: that
        // stops the SIP library's sound server streams, which the library does in this thread.
        // It frees the microphone's stream without the lock of its sound-server loop, which is
        // safe only on a connection that shares no memory with the server (main() sees to that,
        // as the program's does: sip::SoundClientConfig).
        const bool sounded = invite > 0 && turnUntil([&] {
            return sounding() && receivedAt(server.messages(), QStringLiteral("ACK")) > 0;
        }, 20000);
        const bool ended = hangUp();
        // the server's word: the call it answered ended with the BYE it waits for
        const bool byeTaken = ended && server.finishedOk(20000);
        server.stop();
        if (invite < 0 || !sounded || !byeTaken) {
            std::fprintf(stderr, "dial: INVITE %s, sound %s, call %s, BYE %s\n", invite < 0 ? "missing" : "arrived",
                         sounded ? "ran" : "never ran", ended ? "ended" : "not ended",
                         byeTaken ? "taken" : "not taken by the server");
            return {};
        }
        return {(invite - started) / 1000.0, (cpuEnd - cpuStart) / 1e6};
    }

    PrivatePulse &m_pulse;
    ChatterlyVoIP m_voip;
    QString m_spare;
};

// What both dial benchmarks start with, after their QApplication: a folder of their own, the
// rounds asked for, the sound server with the headset and the softphone that lists it.
struct BenchStart
{
    QTemporaryDir dir;
    PrivatePulse pulse;
    std::unique_ptr<SoftphoneDial> bench;
    int rounds = 0;

    // false (the reason printed) when the bench cannot run
    bool start(const QStringList &arguments, int defaultRounds)
    {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        prepareBenchEnvironment(dir);
        rounds = roundsOption(arguments, defaultRounds);
        if (!startPulseWithHeadset(pulse))
            return false;
        bench = std::make_unique<SoftphoneDial>(pulse);
        return bench->listsHeadset();
    }
};

} // namespace softphonedial
