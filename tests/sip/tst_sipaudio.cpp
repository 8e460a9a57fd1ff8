// The SIP layer with real sound devices: a private PulseAudio with sine sources as microphones
// and null sinks as loudspeakers; the PBX side is a second SIP core in files mode that records
// what it hears. Who is heard is told by the band of each party's tone.

#include "privatepulse.h"
#include "sippbxpeer.h"
#include "siptestclient.h"
#include "soundclientconfig.h"
#include "tonewav.h"
#include "watchdog.h"

#include <QDir>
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
// Where the sound comes chopped (two busy cores), a microphone counts as heard once a second of
// its tone has come through: this many pieces of the recording above Heard, however long that
// takes (the level of a whole stretch loses a chopped tone in its jumps). A jump inside a piece
// spreads the tone over the other bands by up to a few hundredths of its level, so another
// microphone counts as not heard while its tone's middle piece stays below this share of the
// heard one's. Both leave out the call's first second, while the echo canceller settles.
const int HeardPieces = 10;
const double OtherShare = 0.1;
// a muted microphone: the far end hears its tone below Silent for a second and a half in a row
const int MutedPieces = 15;
const double Settling = 1.0;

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

    static bool writeFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }

    // the mappings of memory that a process shares with the sound server (the server's pool
    // and the process's own one, which the server reads)
    static QStringList serverMemoryMapped(const QString &pid)
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        if (!maps.open(QIODevice::ReadOnly))
            return {QStringLiteral("(no map of process %1)").arg(pid)};
        QStringList shared;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            if (line.contains("memfd:pulseaudio") || line.contains("/pulse-shm-"))
                shared << QString::fromUtf8(line.simplified());
        }
        return shared;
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
    // the levels of the whole stretch, and in how many of its pieces each tone was heard
    static QString heardInPieces(const TestTones::Samples &heard, const Stretch &stretch)
    {
        QStringList pieces;
        for (double tone : {440.0, 550.0, PeerTone, MusicTone}) {
            pieces << QStringLiteral("%1 Hz in %2 (middle level %3)")
                          .arg(tone)
                          .arg(SipPbxPeer::piecesAbove(heard, stretch, tone, Heard, Settling))
                          .arg(SipPbxPeer::medianPieceLevel(heard, stretch, tone, Settling), 0, 'f', 0);
        }
        return QStringLiteral("%1 s heard, levels %2; of its %3 pieces of %4 ms after the first %5 s, above %6: %7")
            .arg(stretch.seconds(heard), 0, 'f', 1)
            .arg(levels(heard, stretch))
            .arg(SipPbxPeer::pieceLevels(heard, stretch, PeerTone, Settling).size())
            .arg(SipPbxPeer::kPieceMs)
            .arg(Settling)
            .arg(Heard)
            .arg(pieces.join(QLatin1String(", ")));
    }
    // the call ends and the peer's recording is complete
    static TestTones::Samples endAndRead(TestCall &call, SipPbxPeer &peer)
    {
        const int released = peer.released();
        call.hangup();
        if (!QTest::qWaitFor([&] { return call.ended() && peer.released() > released; }, NtTry::limit(5000)))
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
        return QTest::qWaitFor([&] { return call.mediaActive() && peer.lastCallIn(linphone::Call::State::StreamsRunning); }, NtTry::limit(20000));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Endpoint::setFileAudioForTests(QString(), QString());
        QVERIFY(m_pulse.start({QStringLiteral("TestSpeaker"), QStringLiteral("OtherSpeaker")},
                              {{QStringLiteral("mic440"), 440}, {QStringLiteral("mic550"), 550}}));
        // The user's own sound client configuration, with a folder of additions that names the
        // server, is what the process's start makes its own of, adding no shared memory.
        // (Without a server of its own the library would start one: not here.)
        const QString userConfig = m_dir.filePath(QStringLiteral("client.conf"));
        QVERIFY(writeFile(userConfig, "autospawn = no\n"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("client.conf.d")));
        QVERIFY(writeFile(userConfig + QStringLiteral(".d/50-server.conf"),
                          "default-server = " + m_pulse.serverAddress().toUtf8() + '\n'));
        qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(userConfig));
        QVERIFY(!SoundClientConfig::shareNoMemory().isEmpty());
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
            // until either microphone has been heard: the wrong one ends the wait just as soon
            const Stretch stretch = peer.listenUntilHeard({c.heard, c.notHeard}, Heard, HeardPieces, Settling);
            const TestTones::Samples heard = endAndRead(call, peer);
            QVERIFY2(SipPbxPeer::piecesAbove(heard, stretch, c.heard, Heard, Settling) >= HeardPieces
                         && SipPbxPeer::medianPieceLevel(heard, stretch, c.notHeard, Settling)
                             < OtherShare * SipPbxPeer::medianPieceLevel(heard, stretch, c.heard, Settling),
                     qPrintable(QStringLiteral("expected %1 Hz; %2").arg(c.heard).arg(heardInPieces(heard, stretch))));
        }
    }

    // The process's connections to the sound server share no memory with it: the media
    // library ends a call's streams outside the lock of its sound-server loop, which is safe only
    // so. During a call on a microphone of the server nothing of the server's memory is mapped
    // into the process; a program it starts inherits the configuration, connects as the user
    // configured it (to the server named in the folder of additions) and shares none either.
    void soundServerSharesNoMemory()
    {
        SipPbxPeer peer(PeerTone);
        QVERIFY(peer.start());
        TestAccount account;
        account.create(accountFor(peer.address()), true);
        AudioDevices &devices = m_endpoint->audDevManager();
        devices.refreshDevs();
        const int microphone = indexOf(QStringLiteral("Sine source at 550 Hz"));
        QVERIFY(microphone > 0);
        QCOMPARE(devices.getDevInfo(microphone).driver, QStringLiteral("PulseAudio"));
        devices.setCaptureDev(microphone);
        TestCall call(account);
        QVERIFY(connect(call, peer));
        const Stretch stretch = peer.listenUntilHeard({550}, Heard, HeardPieces, Settling);
        const QStringList mapped = serverMemoryMapped(QStringLiteral("self"));

        TiedProcess recorder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("PULSE_SERVER"));
        recorder.setProcessEnvironment(environment);
        recorder.start(QStringLiteral("parecord"),
                       {QStringLiteral("--device=TestSpeaker.monitor"), m_dir.filePath(QStringLiteral("recorder.wav"))});
        QVERIFY(recorder.waitForStarted(TiedProcess::kEventLimitMs));
        const QString pid = QString::number(recorder.processId());
        const auto recording = [&] {
            QString outputs;
            return m_pulse.pactl({QStringLiteral("list"), QStringLiteral("source-outputs")}, &outputs)
                && outputs.contains(QStringLiteral("application.process.id = \"%1\"").arg(pid));
        };
        WAIT_VERIFY2(recording() || recorder.state() != QProcess::Running,
                     "a recording started by the test neither connects nor ends");
        QVERIFY2(recorder.state() == QProcess::Running,
                 qPrintable(QStringLiteral("a program started by the process does not reach the user's server: ")
                            + QString::fromLocal8Bit(recorder.readAllStandardError())));
        const QStringList mappedByTheRecorder = serverMemoryMapped(pid);
        recorder.end();

        const TestTones::Samples heard = endAndRead(call, peer);
        QVERIFY2(SipPbxPeer::piecesAbove(heard, stretch, 550, Heard, Settling) >= HeardPieces,
                 qPrintable(QStringLiteral("the call's sound did not run; ") + heardInPieces(heard, stretch)));
        QVERIFY2(mapped.isEmpty(), qPrintable(QStringLiteral("the process shares memory with the sound server: ")
                                              + mapped.join(QLatin1String("; "))));
        QVERIFY2(mappedByTheRecorder.isEmpty(),
                 qPrintable(QStringLiteral("a program started by the process shares memory with the sound server: ")
                            + mappedByTheRecorder.join(QLatin1String("; "))));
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
            const double other = tone == 440.0 ? 880.0 : 440.0;
            const Stretch stretch = peer.listenUntilHeard({tone, other}, Heard, HeardPieces, Settling);
            const TestTones::Samples heard = endAndRead(call, peer);
            QVERIFY2(SipPbxPeer::piecesAbove(heard, stretch, tone, Heard, Settling) >= HeardPieces
                         && SipPbxPeer::medianPieceLevel(heard, stretch, other, Settling)
                             < OtherShare * SipPbxPeer::medianPieceLevel(heard, stretch, tone, Settling),
                     qPrintable(QStringLiteral("expected %1 Hz; %2, 880 Hz in %3 (middle level %4)")
                                    .arg(tone)
                                    .arg(heardInPieces(heard, stretch))
                                    .arg(SipPbxPeer::piecesAbove(heard, stretch, 880, Heard, Settling))
                                    .arg(SipPbxPeer::medianPieceLevel(heard, stretch, 880, Settling), 0, 'f', 0)));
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
        const Stretch open = peer.listenUntilHeard({440}, Heard, HeardPieces, Settling);
        call.setMicrophoneMuted(true);
        QVERIFY(call.isMicrophoneMuted() && !call.isSpeakerMuted());
        // until the far end has heard the microphone no more for a while: what was on its way
        // when the user muted comes first
        const Stretch muted = peer.listenUntilQuiet(440, Silent, MutedPieces);
        QVERIFY2(speakerHears(PeerTone), "muting the microphone silenced the loudspeaker");
        call.setMicrophoneMuted(false);
        QTest::qWait(300); // the microphone is heard again before the next stretch
        const Stretch again = peer.listenUntilHeard({440}, Heard, HeardPieces, Settling);

        const TestTones::Samples heard = endAndRead(call, peer);
        QVERIFY2(SipPbxPeer::piecesAbove(heard, open, 440, Heard, Settling) >= HeardPieces, qPrintable(heardInPieces(heard, open)));
        QVERIFY2(SipPbxPeer::quietPiecesAtTheEnd(heard, muted, 440, Silent) >= MutedPieces,
                 qPrintable(QStringLiteral("the far end hears the muted microphone; ") + heardInPieces(heard, muted)));
        QVERIFY2(SipPbxPeer::piecesAbove(heard, again, 440, Heard, Settling) >= HeardPieces, qPrintable(heardInPieces(heard, again)));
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
        const Stretch after = peer.listenUntilHeard({440}, Heard, HeardPieces, Settling);
        QVERIFY2(speakerHears(PeerTone), "the loudspeaker stays silent after the music");
        const TestTones::Samples heard = endAndRead(call, peer);
        // (the music starts with a jump of the timestamps, after which the far end may still play
        // some of the microphone's last audio: the long rounds are judged on their last 3 s)
        for (int round : {0, 19}) {
            QVERIFY2(level(heard, music.at(round), MusicTone, 2.0) > 300 && level(heard, music.at(round), 440, 2.0) < Silent,
                     qPrintable(QStringLiteral("round %1: %2").arg(round + 1).arg(levels(heard, music.at(round)))));
        }
        QVERIFY2(SipPbxPeer::piecesAbove(heard, after, 440, Heard, Settling) >= HeardPieces,
                 qPrintable(QStringLiteral("after the music: ") + heardInPieces(heard, after)));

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
