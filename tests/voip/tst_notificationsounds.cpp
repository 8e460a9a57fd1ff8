// WAV files as the player reads them, the notification player's cycles, replacements, stops and
// reminder against outputs that only record what they are asked, and one ringtone on the private
// sound server's null sink.

#include "tiedprocess.h"
#include "../database/testsupport.h"
#include "appglobals.h"
#include "fakesoundoutput.h"
#include "timerpass.h"
#include "notificationplayer.h"
#include "wavfile.h"
#include "wavmaker.h"

#include <QAudioDeviceInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::LogCapture;

// Lets the shape travel through a QVariant, which is how the data table of a test stores its
// columns; addColumn() and QFETCH do not compile without it.
Q_DECLARE_METATYPE(WavMaker::Shape)

namespace {

const QString kRing1 = QStringLiteral(":/Ringtones/ring_1.wav");
const QString kRing2 = QStringLiteral(":/Ringtones/ring_2.wav");
const QString kMessage1 = QStringLiteral(":/Ringtones/message_1.wav");

// the bytes of a file from an offset
QByteArray bytesAt(const QString &path, qint64 offset, int count)
{
    QFile f(path);
    // A file that cannot be read gives an empty array, which then fails the comparison with the
    // recorded bytes.
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return QByteArray();
    return f.read(count);
}

// Runs the command line tool to its end and returns what it printed. If it takes longer than the
// limit, the text returned says so instead.
QString pactl(const QStringList &arguments)
{
    TiedProcess p;
    p.start(QStringLiteral("pactl"), arguments);
    if (!p.waitForFinished(TiedProcess::kEventLimitMs))
        return QStringLiteral("<pactl did not answer>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// the streams this process plays on the sound server, each as "running" or "corked" (other tests
// may play at the same time)
QStringList ownStreams()
{
    QStringList streams;
    // The closing quote belongs to the search text: without it, process 12 would also match the
    // streams of process 123.
    const QString pid = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    // Cuts the listing into one block for each stream, so that the process id and the corked state
    // found below belong to the same stream.
    const QStringList blocks = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")})
                                   .split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts);
    for (const QString &block : blocks)
        if (block.contains(pid))
            streams << (block.contains(QStringLiteral("Corked: no")) ? QStringLiteral("running")
                                                                     : QStringLiteral("corked"));
    return streams;
}

} // namespace

// Most tests play through fake outputs that write into m_journal what they were asked to do and
// when, so no sound card is needed and the order, source and length of sounds can be compared.
// newPlayer() makes such a player with times short enough to wait for, and init() puts the journal
// and the global switches back before each test. The WAV tests work on files written into m_dir,
// and the last test uses a player with real outputs on the sound server.
class TestNotificationSounds : public QObject
{
    Q_OBJECT

private:
    // cycleMs is the time from one start of a built-in ringtone to the next, oneCycleMs the time
    // after which a message sound is cut, and ownRingCheckMs the interval at which the user's own
    // ringtone is checked for its end. The factory is set before anything plays, so no real output
    // is opened.
    std::unique_ptr<NotificationPlayer> newPlayer(int cycleMs = 40, int oneCycleMs = 1000, int ownRingCheckMs = 20)
    {
        auto player = std::make_unique<NotificationPlayer>();
        NotificationPlayer::Timing timing;
        timing.cycleMs = cycleMs;
        timing.oneCycleMs = oneCycleMs;
        timing.ownRingCheckMs = ownRingCheckMs;
        player->setTiming(timing);
        player->setOutputFactory(fakeOutputs(&m_journal));
        player->setUserRingtoneType(0);
        player->setNewMessageRingtoneType(0);
        return player;
    }
    // Each tick stands for 500 ms. With the reminder period of 300000 ms from init(), 599 ticks
    // make 299500 and are one short, and the 600th is due. No time really passes.
    void ticks(NotificationPlayer *player, int count, int type)
    {
        for (int i = 0; i < count; ++i)
            player->extraNotificationCounter(500, type);
    }
    // Ringtones are recorded in the same journal, so reminders are counted by their file rather
    // than by the number of records.
    int messageSounds() const
    {
        int n = 0;
        for (const OutputRecord &r : m_journal.records())
            n += r.source == kMessage1 ? 1 : 0;
        return n;
    }

    QTemporaryDir m_dir;
    OutputJournal m_journal;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppGlobals::setSoundsEnabled(true);
    }

    void init()
    {
        m_journal.clear();
        // Long enough that a sound does not run out by itself during a test; a stop in the journal
        // then comes from the player. Tests about a sound's end set a shorter time.
        m_journal.setSoundMs(1000000);
        // These switches are global to the process and some tests turn them off, so they are set
        // again here even after a test that failed halfway.
        AppGlobals::setRingtoneSound(true);
        AppGlobals::setNewMessageSound(true);
        AppGlobals::setPeriodicReminder(300000);
    }

    // ---- WAV files ----

    void wavHeaders_data()
    {
        QTest::addColumn<WavMaker::Shape>("shape");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("dataOffset");
        WavMaker::Shape s;
        // 12 bytes of RIFF header, 8 of chunk header, 16 of format and 8 of data chunk header make
        // 44. A longer format chunk moves the data by the difference: 18 gives 46, and 40 gives
        // 68.
        QTest::newRow("16-byte format chunk") << s << true << qint64(44);
        s.fmtSize = 18;
        QTest::newRow("18-byte format chunk") << s << true << qint64(46);
        s.fmtSize = 40;
        QTest::newRow("format chunk with a 22-byte extension") << s << true << qint64(68);
        // Starts from a fresh shape so that the changes of the rows before do not carry over.
        // Where this is left out, the row builds on the one above it.
        s = WavMaker::Shape();
        s.chunksBefore = WavMaker::chunk("LIST", "INFOISFT\x03\0\0\0abc");
        // The expected offset uses the size of the chunk as it was built, so it holds whatever
        // chunk() makes of the text.
        QTest::newRow("list chunk before the data") << s << true << qint64(44 + s.chunksBefore.size());
        // Ends the file just before the 8 bytes of the data chunk's header: the list chunk is
        // complete and nothing follows it.
        s.truncateTo = 44 + s.chunksBefore.size() - 8;
        QTest::newRow("no data chunk") << s << false << qint64(0);
        s = WavMaker::Shape();
        s.riff = "RIFX";
        QTest::newRow("big-endian RIFX") << s << true << qint64(44);
        s = WavMaker::Shape();
        s.formatTag = 0;
        QTest::newRow("format tag 0") << s << true << qint64(44);
        s = WavMaker::Shape();
        // The format chunk ends at 12 + 8 + 16 = 36, so this file lacks its last byte.
        s.truncateTo = 35;
        QTest::newRow("35 bytes") << s << false << qint64(0);
        // The data chunk's header covers bytes 36 to 43. Cut at 40, it has its name but not its
        // size.
        s.truncateTo = 40;
        QTest::newRow("data chunk header cut short") << s << false << qint64(0);
        s = WavMaker::Shape();
        s.fmtSize = 18;
        // With 18 format bytes the extension length sits in bytes 36 and 37; only the first of the
        // two is left.
        s.truncateTo = 37;
        QTest::newRow("extension length cut short") << s << false << qint64(0);
        s = WavMaker::Shape();
        s.wave = "AVI ";
        QTest::newRow("RIFF AVI") << s << false << qint64(0);
        s = WavMaker::Shape();
        s.formatTag = 3;
        QTest::newRow("audio format 3 (float)") << s << false << qint64(0);
        s = WavMaker::Shape();
        s.riff = "RIFZ";
        QTest::newRow("neither RIFF nor RIFX") << s << false << qint64(0);
        s = WavMaker::Shape();
        s.channels = 0;
        QTest::newRow("no channels") << s << false << qint64(0);
    }
    void wavHeaders()
    {
        QFETCH(WavMaker::Shape, shape);
        QFETCH(bool, accepted);
        QFETCH(qint64, dataOffset);
        const QString path = m_dir.filePath(QStringLiteral("header.wav"));
        QVERIFY(WavMaker::write(path, shape));
        WavFile wav;
        QCOMPARE(wav.open(path), accepted);
        QCOMPARE(wav.isOpen(), accepted);
        if (!accepted) {
            // A rejected file must not leave a half-filled format behind that a caller could hand
            // to an output.
            QVERIFY(!wav.fileFormat().isValid());
            return;
        }
        QCOMPARE(wav.dataOffset(), dataOffset);
        // The size must be that of the samples alone, without the header or chunks around them.
        QCOMPARE(wav.dataSize(), qint64(shape.data.size()));
        const QAudioFormat f = wav.fileFormat();
        QCOMPARE(f.codec(), QStringLiteral("audio/pcm"));
        QCOMPARE(f.channelCount(), int(shape.channels));
        QCOMPARE(f.sampleRate(), int(shape.sampleRate));
        QCOMPARE(f.sampleSize(), int(shape.bits));
        QCOMPARE(f.sampleType(), QAudioFormat::SignedInt);
        // The first four letters decide the byte order of the samples: RIFX files are big-endian.
        QCOMPARE(f.byteOrder(), shape.riff == "RIFX" ? QAudioFormat::BigEndian : QAudioFormat::LittleEndian);
    }

    void eightBitSamplesAreUnsigned()
    {
        WavMaker::Shape s;
        s.bits = 8;
        s.channels = 2;
        const QString path = m_dir.filePath(QStringLiteral("8bit.wav"));
        QVERIFY(WavMaker::write(path, s));
        WavFile wav;
        QVERIFY(wav.open(path));
        QCOMPARE(wav.fileFormat().sampleType(), QAudioFormat::UnSignedInt);
        // The same object is used again on purpose: a failed open must also clear the format left
        // by the file before.
        QVERIFY(!wav.open(m_dir.filePath(QStringLiteral("missing.wav"))));
        QVERIFY(!wav.fileFormat().isValid());
    }

    // neither the header nor a chunk after the data is ever read as sound
    void readingGivesOnlyTheData()
    {
        WavMaker::Shape s;
        s.data = "0123456789abcdef";
        s.chunksAfter = WavMaker::chunk("LIST", "INFOtrailing text");
        const QString path = m_dir.filePath(QStringLiteral("trailing.wav"));
        QVERIFY(WavMaker::write(path, s));
        WavFile wav;
        QVERIFY(wav.open(path));
        // The extra chunk directly follows the samples, so reading to the end of the file instead
        // of the end of the data would add its bytes.
        QCOMPARE(wav.readAll(), s.data);
        // A repeated sound starts from here. Going back to the start of the file would give "RIFF"
        // instead of the first samples.
        QVERIFY(wav.rewindToData());
        QCOMPARE(wav.read(4), QByteArray("0123"));
    }

    // the fixed formats the player gives the built-in ringtones are the files' own
    void builtInRingtonesHaveThePlayersFormats_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("Korvel") << 0 << kRing1;
        QTest::newRow("Digital") << 1 << kRing2;
        QTest::newRow("Analog") << 2 << QStringLiteral(":/Ringtones/ring_3a_x1.wav");
    }
    void builtInRingtonesHaveThePlayersFormats()
    {
        QFETCH(int, type);
        QFETCH(QString, file);
        // No fake outputs are needed, as nothing is played. A ringtone file exchanged for one with
        // another rate or sample size fails the comparison below until the player's format is
        // changed too.
        NotificationPlayer player;
        player.setUserRingtoneType(type);
        QCOMPARE(player.ringtoneFileName(), file);
        QAudioFormat format;
        player.ringtoneFormat(format);
        WavFile wav;
        QVERIFY(wav.open(file));
        QCOMPARE(format, wav.fileFormat());
    }

    // ---- cycles ----

    void ringtoneRestartsEveryCycleUpToItsLimit()
    {
        // The sound of 2 ms is over before its cycle of 4 ms, so the restarts come from the cycle
        // and not from the end of the sound.
        m_journal.setSoundMs(2);
        auto player = newPlayer(4);
        player->playRinging();
        QTRY_VERIFY_WITH_TIMEOUT(player->isIdle(), 20000);
        const QVector<OutputRecord> records = m_journal.records();
        QCOMPARE(records.size(), NotificationPlayer::ringCycles);
        for (const OutputRecord &r : records)
            QCOMPARE(r.source, kRing1);
        // every cycle began after the one before had run for its length
        for (int i = 1; i < records.size(); ++i)
            QVERIFY2(records.at(i).createdMs - records.at(i - 1).createdMs >= 3, qPrintable(QString::number(i)));
        // Gives a further cycle the chance to start; the count after it shows that the player
        // really stopped at its limit.
        QVERIFY(passTimersOf(4)); // the cycle's length, longer than the sound's
        QCOMPARE(m_journal.count(), NotificationPlayer::ringCycles);
    }

    void builtInRingtoneCycleKeepsItsLength()
    {
        m_journal.setSoundMs(20);
        auto player = newPlayer(150);
        player->playTestRingtone();
        QTRY_VERIFY_WITH_TIMEOUT(player->isIdle(), 5000);
        const QVector<OutputRecord> records = m_journal.records();
        QCOMPARE(records.size(), NotificationPlayer::testRingCycles);
        // the sound ran out long before the cycle ended; the next cycle waited for the cycle
        for (int i = 1; i < records.size(); ++i) {
            QVERIFY(records.at(i - 1).ranOut);
            // 140 instead of 150 leaves room for a timer that fires slightly early. A restart at
            // the end of the sound would show a gap of about 20.
            QVERIFY2(records.at(i).createdMs - records.at(i - 1).createdMs >= 140,
                     qPrintable(QString::number(records.at(i).createdMs - records.at(i - 1).createdMs)));
        }
    }

    void messageSoundIsOneCycleCutAfterItsLength()
    {
        // The two times differ so that the result tells them apart: cut by the ringtone's cycle,
        // the sound would last about 40 ms and miss the lower bound of 110.
        auto player = newPlayer(40, 120);
        player->playNewMessage();
        QVERIFY(!player->isIdle());
        QTRY_VERIFY(player->isIdle());
        const QVector<OutputRecord> records = m_journal.records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().source, kMessage1);
        // The fake sound would go on for 1000000 ms, so the stop recorded here was made by the
        // player.
        const qint64 played = records.first().stoppedMs - records.first().createdMs;
        QVERIFY2(played >= 110 && played < 2000, qPrintable(QString::number(played)));
    }

    void messageDuringRingtonePlaysNothing()
    {
        auto player = newPlayer(40);
        player->playRinging();
        // Waits until the ringtone has restarted once, so the message arrives in the middle of a
        // running series of cycles.
        QTRY_VERIFY(m_journal.count() >= 2);
        player->playNewMessage();
        QVERIFY(passTimersOf(40)); // a whole cycle of the ringtone
        QCOMPARE(messageSounds(), 0);
        // One output playing means that the ringtone went on and nothing was added beside it.
        QCOMPARE(m_journal.playing(), 1);
        QVERIFY(!player->isIdle());
        player->stopNotification();
    }

    void incomingCallReplacesMessageSoundAtOnce()
    {
        auto player = newPlayer(40, 1000);
        // The spy is created before the first sound, so its count covers the whole exchange:
        // starting the message emits nothing, and replacing it emits the signal once.
        QSignalSpy stopped(player.get(), &NotificationPlayer::stopNotificationSignal);
        player->playNewMessage();
        QCOMPARE(m_journal.playing(), 1);
        player->playRinging();
        QCOMPARE(stopped.count(), 1);
        const QVector<OutputRecord> records = m_journal.records();
        // No event loop has run since the message began, so the change must have happened inside
        // playRinging() and not at the end of the message's cycle.
        QCOMPARE(records.size(), 2);
        QVERIFY(records.at(0).stoppedMs >= 0);
        QCOMPARE(records.at(1).source, kRing1);
        QCOMPARE(m_journal.playing(), 1);
        // The ringtone gets its full number of cycles; nothing is left over from the single cycle
        // of the message.
        QCOMPARE(player->cyclesLeft(), NotificationPlayer::ringCycles);
        player->stopNotification();
    }

    void acceptedCallStopsTheRingtoneInItsThirdCycle()
    {
        m_journal.setSoundMs(1000000);
        auto player = newPlayer(120);
        player->playRinging();
        // The count has to be seen while it is exactly 3. QTRY_COMPARE looks again after short
        // waits, and a cycle of 120 ms is long enough not to be missed between two looks.
        QTRY_COMPARE(m_journal.count(), 3);
        QCOMPARE(m_journal.playing(), 1);
        QSignalSpy stopped(player.get(), &NotificationPlayer::stopNotificationSignal);
        player->stopNotification();
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(m_journal.playing(), 0);
        QVERIFY(player->isIdle());
        // The timer of the third cycle would fire in this time; a timer that survived the stop
        // would add a fourth record.
        QVERIFY(passTimersOf(120)); // the cycle that was running
        QCOMPARE(m_journal.count(), 3);
    }

    void soundsSwitchedOffPlayNothing()
    {
        auto player = newPlayer();
        AppGlobals::setRingtoneSound(false);
        AppGlobals::setNewMessageSound(false);
        player->playRinging();
        player->playNewMessage();
        QCOMPARE(m_journal.count(), 0);
        // the test buttons play whatever the switches say
        player->playTestNewMessage();
        QCOMPARE(m_journal.started(), 1);
        player->stopNotification();
    }

    void volume_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<float>("slider");
        QTest::addColumn<qreal>("volume");
        // Two rows have the slider value 0 but different results: a volume that was never set
        // means full, while a slider moved to 0 means silence. So 0 cannot serve as the mark for
        // "not set".
        QTest::newRow("never set: full") << false << 0.f << 1.0;
        QTest::newRow("slider at 0: silent") << true << 0.f << 0.0;
        QTest::newRow("slider at 40") << true << 40.f << 0.4;
        QTest::newRow("slider at 100") << true << 100.f << 1.0;
    }
    void volume()
    {
        QFETCH(bool, set);
        QFETCH(float, slider);
        QFETCH(qreal, volume);
        auto player = newPlayer();
        if (set)
            player->setUserSoundVolume(slider);
        player->playTestNewMessage();
        // qFuzzyCompare() compares relative to the size of the numbers and does not work against
        // 0. Adding 1 to both sides makes the silent row comparable.
        QVERIFY(qFuzzyCompare(m_journal.records().first().volume + 1, volume + 1));
        player->stopNotification();
    }

    void playsOnTheChosenDevice()
    {
        auto player = newPlayer();
        player->playTestNewMessage();
        QCOMPARE(m_journal.records().last().device, QAudioDeviceInfo::defaultOutputDevice().deviceName());
        // a stored value that is no device gives a null device: the output fails instead of guessing
        player->setUserSoundOutput(QVariant(QStringLiteral("Speakers")));
        // The variant holds a string, so no device can be taken from it, and the output is given a
        // device with an empty name rather than the default one.
        player->playTestNewMessage();
        QCOMPARE(m_journal.records().last().device, QString());
        const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput);
        // A machine without sound devices has nothing to choose from; the two checks above still
        // run there.
        if (!devices.isEmpty()) {
            player->setUserSoundOutput(QVariant::fromValue(devices.last()));
            player->playTestNewMessage();
            QCOMPARE(m_journal.records().last().device, devices.last().deviceName());
        }
        player->stopNotification();
    }

    // the sound's own format, from the first sample of its data, never the header
    void soundsPlayTheirFormatFromTheirData()
    {
        auto player = newPlayer();
        player->setUserRingtoneType(1);
        player->playTestNewMessage();
        player->playTestRingtone();
        const QVector<OutputRecord> records = m_journal.records();
        QCOMPARE(records.size(), 2);
        WavFile message, ring;
        QVERIFY(message.open(kMessage1));
        QVERIFY(ring.open(kRing2));
        QCOMPARE(records.at(0).format, message.fileFormat());
        QCOMPARE(records.at(0).firstBytes, bytesAt(kMessage1, message.dataOffset(), 16));
        QCOMPARE(records.at(1).source, kRing2);
        // The offset is written out instead of asked from WavFile, so a mistake in its parsing
        // cannot hide on both sides of the comparison. This file has an 18-byte format chunk,
        // hence 46; from 44 on, the first two bytes would still be header.
        QCOMPARE(records.at(1).firstBytes, bytesAt(kRing2, 46, 16));
        player->stopNotification();
    }

    void ownRingtonePlaysToItsEndAndRestarts()
    {
        WavMaker::Shape s;
        s.channels = 2;
        s.sampleRate = 11025;
        s.bits = 8;
        const QString own = m_dir.filePath(QStringLiteral("ownRing.wav"));
        QVERIFY(WavMaker::write(own, s));
        m_journal.setSoundMs(60);
        // a ring's cycle of ten minutes: a ringtone restarted by the cycle instead of by its own
        // end would not come again while the test waits
        auto player = newPlayer(600000, 1000, 20);
        // The path is set before type 3 selects it, because the player looks for the file as soon
        // as the type is chosen.
        player->setOwnRingtonePath(own);
        player->setUserRingtoneType(3);
        QCOMPARE(player->ringtoneFileName(), own);
        player->playRinging();
        QTRY_VERIFY(m_journal.count() >= 3);
        player->stopNotification();
        const QVector<OutputRecord> records = m_journal.records();
        QCOMPARE(records.first().source, own);
        QCOMPARE(records.first().format.sampleRate(), 11025);
        QCOMPARE(records.first().format.channelCount(), 2);
        QCOMPARE(records.first().format.sampleType(), QAudioFormat::UnSignedInt);
        QCOMPARE(records.first().firstBytes, s.data.left(16));
        // Looks at the first three records, the ones the wait above guarantees. The last one may
        // have been cut by the stop, so ranOut is asked only of the record before each restart.
        for (int i = 1; i < 3; ++i) {
            QVERIFY(records.at(i - 1).ranOut);
            const qint64 gap = records.at(i).createdMs - records.at(i - 1).createdMs;
            // The sound lasts 60 ms and its end is noticed at the next 20 ms check, so restarts
            // come somewhat later than 60; 55 allows for rounding and early timers.
            QVERIFY2(gap >= 55, qPrintable(QString::number(gap)));
        }
    }

    void ownRingtoneWithoutFilePlaysNothing()
    {
        // Installed before the player is made, as the error is logged when the ringtone is chosen
        // and not when it should play.
        LogCapture log;
        auto player = newPlayer();
        player->setOwnRingtonePath(m_dir.filePath(QStringLiteral("none/ownRing.wav")));
        player->setUserRingtoneType(3);
        QVERIFY(log.contains(QStringLiteral("ERROR: no file to play (")));
        player->playRinging();
        // Neither the cycle's timer nor the check for the end of an own ringtone may try to start
        // the missing sound later.
        QVERIFY(passTimersOf(40)); // the cycle, longer than the check of an own ringtone
        QCOMPARE(m_journal.started(), 0);
        player->stopNotification();
    }

    // ---- periodic reminder ----

    void reminderPlaysEvery600TicksAndNotDuringRingtone()
    {
        // The message sound is cut after 30 ms, so the player is soon idle again. The test waits
        // for that before it counts on, so that a reminder does not fall on a sound still playing.
        auto player = newPlayer(40, 30);
        ticks(player.get(), 599, NotificationPlayer::NEWMESSAGE);
        QCOMPARE(m_journal.count(), 0);
        ticks(player.get(), 1, NotificationPlayer::NEWMESSAGE);
        QCOMPARE(messageSounds(), 1);
        QTRY_VERIFY(player->isIdle());
        // Blinking for a message and a call together counts just like blinking for a message
        // alone, and the count began at zero after the reminder that played.
        ticks(player.get(), 599, NotificationPlayer::NEWMESSAGEANDCALL);
        QCOMPARE(messageSounds(), 1);
        ticks(player.get(), 1, NotificationPlayer::NEWMESSAGEANDCALL);
        QCOMPARE(messageSounds(), 2);
        QTRY_VERIFY(player->isIdle());

        // during a ringtone the reminder is due but silent, and its count starts again
        player->playRinging();
        // These 600 ticks run in one go while the ringtone plays. Had the count not started again
        // at the silent reminder, the first tick after the stop would already play.
        ticks(player.get(), 600, NotificationPlayer::NEWMESSAGE);
        player->stopNotification();
        QCOMPARE(messageSounds(), 2);
        ticks(player.get(), 599, NotificationPlayer::NEWMESSAGE);
        QCOMPARE(messageSounds(), 2);
        ticks(player.get(), 1, NotificationPlayer::NEWMESSAGE);
        QCOMPARE(messageSounds(), 3);
    }

    void ticksThatDoNotCountKeepTheCounter()
    {
        auto player = newPlayer(40, 30);
        AppGlobals::setRingtoneSound(false);
        ticks(player.get(), 599, NotificationPlayer::NEWMESSAGE);
        // a missed call's blinking with ringtones off counts nothing and resets nothing
        ticks(player.get(), 100, NotificationPlayer::NEWCALL);
        QCOMPARE(m_journal.count(), 0);
        // Tick number 600 of those that count. Had the 100 ticks in between counted, the sound
        // would have come earlier; had they reset the counter, it would not come now.
        ticks(player.get(), 1, NotificationPlayer::NEWMESSAGE);
        QCOMPARE(messageSounds(), 1);
        QTRY_VERIFY(player->isIdle());

        // the end of the blinking starts the count again
        ticks(player.get(), 599, NotificationPlayer::NEWMESSAGE);
        // Called with 0 and 0 this resets the counter. Without the reset, the first of the next
        // 599 ticks would already reach 600 and play.
        player->extraNotificationCounter(0, 0);
        ticks(player.get(), 599, NotificationPlayer::NEWMESSAGE);
        QCOMPARE(messageSounds(), 1);
        ticks(player.get(), 1, NotificationPlayer::NEWMESSAGE);
        QCOMPARE(messageSounds(), 2);
    }

    // ---- the private sound server ----

    void ringtoneReachesTheNullSink()
    {
        // Fails instead of going on without the variable, since the player would then sound on the
        // default server of whoever runs the test.
        QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
                 "no private sound server: source scripts/headless-env.sh before running the tests");
        // Made directly and not by newPlayer(), so it keeps its real outputs and its normal times.
        NotificationPlayer player;
        player.setUserRingtoneType(0);
        player.setNewMessageRingtoneType(0);
        // Nothing may be left from the tests before, otherwise the stream found below might not
        // belong to this ringtone.
        QCOMPARE(ownStreams(), QStringList());
        player.playRinging();
        // The server learns of a new stream only after a moment, so the listing is repeated until
        // exactly one stream of this process is there and not corked.
        QTRY_COMPARE_WITH_TIMEOUT(ownStreams(), QStringList{QStringLiteral("running")}, 5000);
        QVERIFY(pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
                    .contains(QStringLiteral("RUNNING")));
        player.stopNotification();
        // The stream has to disappear from the server; one that was only paused would still be
        // listed as "corked".
        QTRY_COMPARE_WITH_TIMEOUT(ownStreams(), QStringList(), 5000);
    }
};

// The player's timers need an event loop but no window, so the test runs on a QCoreApplication and
// needs no display.
QTEST_GUILESS_MAIN(TestNotificationSounds)
#include "tst_notificationsounds.moc"
