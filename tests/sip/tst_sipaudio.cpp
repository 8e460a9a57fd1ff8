// The SIP layer with real sound devices: a private PulseAudio with sine sources as microphones
// and null sinks as loudspeakers; the PBX side is a second SIP core in files mode that records
// what it hears. Who is heard is told by the band of each party's tone.

#include "privatepulse.h"
#include "sippbxpeer.h"
#include "siptestclient.h"
#include "tonewav.h"

#include <QFileInfo>
#include <QTest>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using namespace sip;

namespace {

const double PeerTone = 660;
const double MusicTone = 1000;
// A sine microphone is a steady tone that the echo canceller's noise suppression wears down
// over the seconds of a call: a microphone counts as heard above this level, and as silent
// below the second one.
const double Heard = 100;
const double Silent = 30;

// Fails the test run (instead of letting it hang) when a step does not end in time.
class Watchdog
{
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock<std::mutex> lock(m_mutex);
              while (!m_quit) {
                  if (m_armed) {
                      if (!m_wake.wait_for(lock, std::chrono::milliseconds(m_msecs), [this] { return !m_armed || m_quit; }))
                          qFatal("Watchdog: the step \"%s\" did not end within %d ms", m_step.constData(), m_msecs);
                  } else {
                      m_wake.wait(lock);
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void arm(const QString &step, int msecs)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_step = step.toUtf8();
        m_msecs = msecs;
        m_armed = true;
        m_wake.notify_all();
    }
    void disarm()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_armed = false;
    bool m_quit = false;
    int m_msecs = 0;
    QByteArray m_step;
    std::thread m_thread;
};

} // namespace

class TestSipAudio : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PrivatePulse m_pulse;
    std::unique_ptr<Endpoint> m_endpoint;
    KeptLog m_log;

    int indexOf(const QString &name) const
    {
        AudioDevices &devices = m_endpoint->audDevManager();
        for (int i = 0; i < devices.getDevCount(); ++i) {
            if (devices.getDevInfo(i).name == name)
                return i;
        }
        return -1;
    }

    // The peer's recording gets its WAV header only when its call ends: during the call the
    // test marks stretches of it by file size and reads them after the hang-up.
    struct Stretch
    {
        qint64 from = 0;
        qint64 to = 0;
    };
    static qint64 heardBytes(const SipPbxPeer &peer) { return QFileInfo(peer.recordFile()).size(); }
    static Stretch listen(const SipPbxPeer &peer, int msecs)
    {
        Stretch stretch;
        stretch.from = heardBytes(peer);
        QTest::qWait(msecs);
        stretch.to = heardBytes(peer);
        return stretch;
    }
    // the level of a tone in a stretch, leaving out its first second, while the audio of the
    // moment before is still under way (on a busy machine the way is long)
    static double level(const TestTones::Samples &heard, const Stretch &stretch, double tone, double skip = 1.0)
    {
        if (!heard.rate)
            return -1;
        const double bytesPerSecond = heard.rate * 2.0 * heard.channels;
        return TestTones::level(heard, tone, (stretch.from - 44) / bytesPerSecond + skip, (stretch.to - 44) / bytesPerSecond);
    }
    static QString levels(const TestTones::Samples &heard, const Stretch &stretch)
    {
        QStringList list;
        for (double tone : {440.0, 550.0, PeerTone, MusicTone})
            list << QStringLiteral("%1 Hz: %2").arg(tone).arg(level(heard, stretch, tone), 0, 'f', 0);
        return list.join(QLatin1String(", "));
    }
    // the call ends and the peer's recording is complete
    static TestTones::Samples endAndRead(TestCall &call, SipPbxPeer &peer)
    {
        const int released = peer.released();
        call.hangup();
        if (!QTest::qWaitFor([&] { return call.ended() && peer.released() > released; }, 5000))
            return TestTones::Samples();
        return peer.heard();
    }

    // How loud the client's loudspeaker plays a tone within a while: the loudest quarter of a
    // second, since the way from the library through ALSA to the sound server comes in bursts
    // on a busy machine.
    double speakerPlays(double tone, int msecs = 3000)
    {
        const QString path = m_dir.filePath(QStringLiteral("speaker.wav"));
        if (!m_pulse.record(QStringLiteral("TestSpeaker"), msecs, path))
            return -1;
        const TestTones::Samples played = TestTones::readWav(path);
        double loudest = 0;
        for (double from = 0.2; from + 0.25 <= played.seconds(); from += 0.25)
            loudest = qMax(loudest, TestTones::level(played, tone, from, from + 0.25));
        return loudest;
    }

    // the loudspeaker plays the tone within a few recordings
    bool speakerHears(double tone)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (speakerPlays(tone) > 300)
                return true;
        }
        return false;
    }

    bool connect(TestCall &call, SipPbxPeer &peer)
    {
        call.makeCall(QStringLiteral("sip:*connect55@") + peer.address());
        return QTest::qWaitFor([&] { return call.mediaActive() && peer.lastCallIn(linphone::Call::State::StreamsRunning); }, 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Endpoint::setFileAudioForTests(QString(), QString());
        QVERIFY(m_pulse.start({QStringLiteral("TestSpeaker"), QStringLiteral("OtherSpeaker")},
                              {{QStringLiteral("mic440"), 440}, {QStringLiteral("mic550"), 550}}));
        QVERIFY(TestTones::writeTone(m_dir.filePath(QStringLiteral("music.wav")), MusicTone, 3, 16000));
    }

    void init()
    {
        m_endpoint = std::make_unique<Endpoint>();
        m_endpoint->libCreate();
        EpConfig config;
        config.uaConfig.userAgent = QStringLiteral("Korvel Nimbletalker.Desktop 3.2.7");
        config.logConfig.level = 5;
        config.logConfig.writer = &m_log;
        config.dataFolder = m_dir.filePath(QStringLiteral("data"));
        m_endpoint->libInit(config);
        m_endpoint->transportCreate(TransportUdp, TransportConfig());
        m_endpoint->transportCreate(TransportTcp, TransportConfig());
        m_endpoint->libStart();
        m_pulse.setDefaultSource(QStringLiteral("mic440"));
    }

    void cleanup()
    {
        m_endpoint.reset();
        m_log.saveIfFailed();
        QCOMPARE(TestCall::alive, 0);
    }

    void devicesWithTheDefaultFirst()
    {
        AudioDevices &devices = m_endpoint->audDevManager();
        devices.refreshDevs();
        QVERIFY(devices.getDevCount() >= 5);
        const AudioDevInfo standard = devices.getDevInfo(0);
        QVERIFY(standard.isDefault);
        QCOMPARE(standard.inputCount, 1u);
        QCOMPARE(standard.outputCount, 1u);

        const int speaker = indexOf(QStringLiteral("TestSpeaker"));
        const int microphone = indexOf(QStringLiteral("Sine source at 440 Hz"));
        QVERIFY(speaker > 0 && microphone > 0);
        QCOMPARE(devices.getDevInfo(speaker).inputCount, 0u);
        QCOMPARE(devices.getDevInfo(speaker).outputCount, 1u);
        QCOMPARE(devices.getDevInfo(microphone).inputCount, 1u);
        QCOMPARE(devices.getDevInfo(microphone).driver, QStringLiteral("PulseAudio"));

        const struct { std::function<void()> act; int status; } refused[] = {
            {[&] { devices.getDevInfo(devices.getDevCount()); }, Error::AudioDeviceMissing},
            {[&] { devices.setCaptureDev(255); }, Error::AudioDeviceMissing},
            {[&] { devices.setPlaybackDev(-1); }, Error::AudioDeviceMissing},
            {[&] { devices.setCaptureDev(speaker); }, Error::AudioInvalidDevice},
            {[&] { devices.setPlaybackDev(microphone); }, Error::AudioInvalidDevice},
        };
        for (const auto &r : refused) {
            try {
                r.act();
                QFAIL("a device choice that cannot work was taken");
            } catch (const Error &e) {
                QCOMPARE(e.status, r.status);
                QVERIFY(isAudioError(e.status));
            }
        }
        devices.setCaptureDev(microphone);
        devices.setPlaybackDev(speaker);
        QCOMPARE(devices.getCaptureDev(), microphone);
        // a refresh keeps the choice by device, not by place
        devices.refreshDevs();
        QCOMPARE(devices.getDevInfo(devices.getCaptureDev()).name, QStringLiteral("Sine source at 440 Hz"));
    }

    // Index 0 follows the sound system's default microphone; another index takes that device.
    void defaultAndChosenMicrophone()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        AudioDevices &devices = m_endpoint->audDevManager();
        devices.refreshDevs();

        struct Case { QString defaultSource; int device; double heard; double notHeard; };
        const Case cases[] = {
            {QStringLiteral("mic550"), 0, 550, 440},
            {QStringLiteral("mic440"), 0, 440, 550},
            {QStringLiteral("mic440"), indexOf(QStringLiteral("Sine source at 550 Hz")), 550, 440},
        };
        for (const Case &c : cases) {
            m_pulse.setDefaultSource(c.defaultSource);
            devices.setCaptureDev(c.device);
            devices.setPlaybackDev(0);
            TestCall call(account);
            QVERIFY(connect(call, peer));
            const Stretch stretch = listen(peer, 2500);
            const TestTones::Samples heard = endAndRead(call, peer);
            QVERIFY2(level(heard, stretch, c.heard) > Heard && level(heard, stretch, c.notHeard) < Silent,
                     qPrintable(QStringLiteral("expected %1 Hz; %2").arg(c.heard).arg(levels(heard, stretch))));
        }
    }

    // A chosen device that is gone makes the next call fail with the sound error, before any
    // INVITE leaves.
    void missingDeviceRefusesTheCall()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        const QString module = m_pulse.addSource({QStringLiteral("mic880"), 880});
        QVERIFY(!module.isEmpty());
        AudioDevices &devices = m_endpoint->audDevManager();
        devices.refreshDevs();
        const int headset = indexOf(QStringLiteral("Sine source at 880 Hz"));
        QVERIFY(headset > 0);
        devices.setCaptureDev(headset);
        QVERIFY(m_pulse.unloadModule(module));
        devices.refreshDevs();
        QCOMPARE(devices.getCaptureDev(), -1);

        TestCall call(account);
        try {
            call.makeCall(QStringLiteral("sip:*connect1@") + peer.address());
            QFAIL("a call without its microphone was placed");
        } catch (const Error &e) {
            QCOMPARE(e.status, int(Error::AudioDeviceMissing));
        }
        QTest::qWait(300);
        QVERIFY(peer.invites().isEmpty());
        QCOMPARE(m_endpoint->liveCallCount(), 0);
    }

    // Muting stops the microphone towards the far end and nothing else: the loudspeaker still
    // plays the far end.
    void muteStopsOnlyTheMicrophone()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        TestCall call(account);
        QVERIFY(connect(call, peer));

        QVERIFY2(speakerHears(PeerTone), "the loudspeaker does not play the far end");
        const Stretch open = listen(peer, 2500);
        call.setMicrophoneMuted(true);
        QVERIFY(call.isMicrophoneMuted() && !call.isSpeakerMuted());
        QTest::qWait(300);
        const Stretch muted = listen(peer, 2500);
        QVERIFY2(speakerHears(PeerTone), "muting the microphone silenced the loudspeaker");
        call.setMicrophoneMuted(false);
        QTest::qWait(300);
        const Stretch again = listen(peer, 2500);

        const TestTones::Samples heard = endAndRead(call, peer);
        QVERIFY2(level(heard, open, 440) > Heard, qPrintable(levels(heard, open)));
        QVERIFY2(level(heard, muted, 440) < Silent, qPrintable(QStringLiteral("the far end hears the muted microphone; ") + levels(heard, muted)));
        QVERIFY2(level(heard, again, 440) > Heard, qPrintable(levels(heard, again)));
    }

    // Music on hold: the far end hears the music and not the microphone, the user hears nothing
    // of the call; afterwards both directions are back. Twenty times, each step under a
    // watchdog, since opening the call's player was seen to hang under PulseAudio.
    void musicOnHoldTwentyTimes()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        TestCall call(account);
        QVERIFY(connect(call, peer));
        const QString file = m_dir.filePath(QStringLiteral("music.wav"));
        Watchdog watchdog;

        QList<Stretch> music;
        for (int round = 1; round <= 20; ++round) {
            watchdog.arm(QStringLiteral("music on, round %1").arg(round), 10000);
            call.setMicrophoneMuted(true);
            call.setSpeakerMuted(true);
            call.startPlayer(file);
            watchdog.disarm();
            QVERIFY(call.isPlayerActive());
            // the first and the last round go past the file's end, the others are short
            const bool long_ = round == 1 || round == 20;
            music << listen(peer, long_ ? 5000 : 1000);
            if (long_)
                QVERIFY2(speakerPlays(PeerTone, 2000) < 50, "the user hears the call during the music");
            watchdog.arm(QStringLiteral("music off, round %1").arg(round), 10000);
            call.stopPlayer();
            call.setMicrophoneMuted(false);
            call.setSpeakerMuted(false);
            watchdog.disarm();
            QVERIFY(!call.isPlayerActive());
            QTest::qWait(300);
        }
        // the media library jumps its timestamps when the music stops; the far end takes a
        // moment to follow, then hears the microphone again
        QTest::qWait(4000);
        const Stretch after = listen(peer, 2500);
        QVERIFY2(speakerHears(PeerTone), "the loudspeaker stays silent after the music");
        const TestTones::Samples heard = endAndRead(call, peer);
        // (the music starts with a jump of the timestamps, after which the far end may still play
        // some of the microphone's last audio: the long rounds are judged on their last 3 s)
        for (int round : {0, 19}) {
            QVERIFY2(level(heard, music.at(round), MusicTone, 2.0) > 300 && level(heard, music.at(round), 440, 2.0) < Silent,
                     qPrintable(QStringLiteral("round %1: %2").arg(round + 1).arg(levels(heard, music.at(round)))));
        }
        QVERIFY2(level(heard, after, 440) > Heard, qPrintable(QStringLiteral("after the music: ") + levels(heard, after)));

        // the end of the call stops the music: the player does not stick
        TestCall next(account);
        QVERIFY(connect(next, peer));
        next.startPlayer(file);
        peer.hangupAll();
        QTRY_VERIFY(next.ended());
        QVERIFY(!next.isPlayerActive());
        QVERIFY_EXCEPTION_THROWN(next.startPlayer(file), Error);
    }
};

QTEST_GUILESS_MAIN(TestSipAudio)
#include "tst_sipaudio.moc"
