// The SIP layer with real sound devices: a private PulseAudio with sine sources as microphones
// and null sinks as loudspeakers; the PBX side is a second SIP core in files mode that records
// what it hears. Who is heard is told by the band of each party's tone.

#include "privatepulse.h"
#include "sippbxpeer.h"
#include "siptestclient.h"
#include "tonewav.h"
#include "watchdog.h"

#include <QFileInfo>
#include <QTest>

#include <functional>
#include <memory>

using namespace sip;

namespace {

const double PeerTone = 660;
const double MusicTone = 1000;
// A sine microphone is a steady tone that the echo canceller's noise suppression wears down
// over the seconds of a call: a microphone counts as heard above this level, and as silent
// below the second one.
const double Heard = 100;
const double Silent = 30;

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

    using Stretch = SipPbxPeer::Stretch;
    static Stretch listen(const SipPbxPeer &peer, int msecs) { return peer.listen(msecs); }
    static double level(const TestTones::Samples &heard, const Stretch &stretch, double tone, double skip = 1.0)
    {
        return SipPbxPeer::level(heard, stretch, tone, skip);
    }
    static QString levels(const TestTones::Samples &heard, const Stretch &stretch)
    {
        return SipPbxPeer::levels(heard, stretch, {440.0, 550.0, PeerTone, MusicTone});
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

    double speakerPlays(double tone, int msecs = 3000)
    {
        return m_pulse.loudest(QStringLiteral("TestSpeaker"), tone, msecs, m_dir.filePath(QStringLiteral("speaker.wav")));
    }
    bool speakerHears(double tone)
    {
        return m_pulse.plays(QStringLiteral("TestSpeaker"), tone, m_dir.filePath(QStringLiteral("speaker.wav")));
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

    // A chosen device that is gone gives way to the default one: the call goes out with the
    // default microphone, and the choice is used again once the sound system reports the device
    // again. The list changes only when the devices did.
    void missingDeviceGivesWayToTheDefault()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        const auto addHeadset = [this] { return m_pulse.addSource({QStringLiteral("mic880"), 880}); };
        QString module = addHeadset();
        QVERIFY(!module.isEmpty());
        AudioDevices &devices = m_endpoint->audDevManager();
        devices.refreshDevs();
        QVERIFY(!devices.refreshIfChanged());
        const int headset = indexOf(QStringLiteral("Sine source at 880 Hz"));
        QVERIFY(headset > 0);
        devices.setCaptureDev(headset);
        QVERIFY(!devices.choiceMissing(true));
        const int generation = devices.generation();
        QVERIFY(m_pulse.unloadModule(module));
        // the sound server tells of the change in its own time, maybe while pactl still runs
        // (the list then follows its event before it is asked)
        QTRY_VERIFY_WITH_TIMEOUT(devices.refreshIfChanged() || devices.generation() != generation, 30000);
        QCOMPARE(devices.getCaptureDev(), -1);
        QVERIFY(devices.choiceMissing(true));
        QVERIFY(!devices.choiceMissing(false));

        for (const double tone : {440.0, 880.0}) {
            TestCall call(account);
            QVERIFY(connect(call, peer));
            const Stretch stretch = listen(peer, 2500);
            const TestTones::Samples heard = endAndRead(call, peer);
            QVERIFY2(level(heard, stretch, tone) > Heard,
                     qPrintable(QStringLiteral("expected %1 Hz; %2, 880 Hz: %3")
                                    .arg(tone).arg(levels(heard, stretch)).arg(level(heard, stretch, 880), 0, 'f', 0)));
            if (tone == 880.0)
                break;
            // the headset is plugged in again
            const int before = devices.generation();
            module = addHeadset();
            QVERIFY(!module.isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(devices.refreshIfChanged() || devices.generation() != before, 30000);
            QVERIFY(!devices.choiceMissing(true));
            QCOMPARE(devices.getCaptureDev(), indexOf(QStringLiteral("Sine source at 880 Hz")));
        }
        QVERIFY(m_pulse.unloadModule(module));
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
        QTest::qWait(300); // audio already on its way is left out of the muted stretch
        const Stretch muted = listen(peer, 2500);
        QVERIFY2(speakerHears(PeerTone), "muting the microphone silenced the loudspeaker");
        call.setMicrophoneMuted(false);
        QTest::qWait(300); // the microphone is heard again before the next stretch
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
            QTest::qWait(300); // a person's pace between presses
        }
        // the media library jumps its timestamps when the music stops; the far end takes a
        // moment to follow, then hears the microphone again
        QTest::qWait(4000); // that moment is the audio's own: nothing marks its end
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
