// The notification player against the sound server (on a headless machine the private null sink
// of scripts/headless-env.sh).
//
// 1. From the incoming-call signal, queued to the player in its "audioThread" as the preferences
//    window sends it, to the moment the sound server's stream takes the ringtone's first buffer
//    (the output pulls it from the file to write it to the stream), beside a bare QAudioOutput on
//    the same WAV data started in the calling thread. Several runs; minimum, median and maximum.
// 2. The calling thread's longest wait while a ringtone plays, three message sounds arrive and the
//    call is accepted, and the two calls that wait for the player when an own ringtone file is
//    replaced (release the file, switch to it).
//
// Usage: bench_notificationsounds [runs]   (build Release for meaningful figures)

#include "appglobals.h"
#include "benchsupport.h"
#include "notificationplayer.h"
#include "soundclientconfig.h"
#include "soundoutput.h"
#include "wavfile.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

QElapsedTimer g_clock;

// Passes a source's bytes on and notes when the first of them were taken.
class FirstReadProbe : public QIODevice
{
public:
    FirstReadProbe(QIODevice *source, std::atomic<qint64> *firstReadNs, QObject *parent)
        : QIODevice(parent), m_source(source), m_firstReadNs(firstReadNs)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = m_source->read(data, maxSize);
        qint64 none = -1;
        if (n > 0)
            m_firstReadNs->compare_exchange_strong(none, g_clock.nsecsElapsed());
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_source;
    std::atomic<qint64> *m_firstReadNs;
};

// The program's own output, with the probe between the file and the stream.
class ProbedOutput : public SoundOutput
{
public:
    ProbedOutput(const QAudioDeviceInfo &device, const QAudioFormat &format, std::atomic<qint64> *firstReadNs,
                 QObject *parent)
        : SoundOutput(parent), m_output(SoundOutput::create(device, format, this)), m_firstReadNs(firstReadNs)
    {
        connect(m_output, &SoundOutput::stateChanged, this, &SoundOutput::stateChanged);
    }
    void start(QIODevice *source) override { m_output->start(new FirstReadProbe(source, m_firstReadNs, this)); }
    void stop() override { m_output->stop(); }
    QAudio::State state() const override { return m_output->state(); }
    QAudio::Error error() const override { return m_output->error(); }
    void setVolume(qreal volume) override { m_output->setVolume(volume); }

private:
    SoundOutput *m_output;
    std::atomic<qint64> *m_firstReadNs;
};

// stands for the preferences window: the signals that make the player sound
class Asker : public QObject
{
    Q_OBJECT
signals:
    void newCallIncomming();
    void newMessage();
    void callAccepted();
};

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figures
{
    QVector<double> ms;
    void add(double v) { ms << v; }
    QString text() const
    {
        if (ms.isEmpty())
            return QStringLiteral("no buffer taken");
        QVector<double> s = ms;
        std::sort(s.begin(), s.end());
        return QString::asprintf("min %.1f  median %.1f  max %.1f ms (%d runs)", s.first(), s.at(s.size() / 2),
                                 s.last(), int(s.size()));
    }
};

} // namespace

int main(int argc, char **argv)
{
    // as the program starts: its sound server connections share no memory with the server
    sip::SoundClientConfig::shareNoMemory();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    const int runs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20;
    g_clock.start();
    AppGlobals::setSoundsEnabled(true);
    AppGlobals::setRingtoneSound(true);
    AppGlobals::setNewMessageSound(true);

    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    std::printf("sound server %s, output device \"%s\"\n", qgetenv("PULSE_SERVER").constData(),
                qPrintable(device.deviceName()));
    if (device.isNull()) {
        std::printf("no output device: run on a desktop with sound or after `source scripts/headless-env.sh`\n");
        return 1;
    }

    std::atomic<qint64> firstReadNs{-1};
    auto *player = new NotificationPlayer;
    player->setOutputFactory([&firstReadNs](const QAudioDeviceInfo &d, const QAudioFormat &f, QObject *parent) {
        return new ProbedOutput(d, f, &firstReadNs, parent);
    });
    player->setUserRingtoneType(0);
    player->setNewMessageRingtoneType(0);
    Asker asker;
    QObject::connect(&asker, &Asker::newCallIncomming, player, &NotificationPlayer::playRinging, Qt::QueuedConnection);
    QObject::connect(&asker, &Asker::newMessage, player, &NotificationPlayer::playNewMessage, Qt::QueuedConnection);
    QObject::connect(&asker, &Asker::callAccepted, player, &NotificationPlayer::stopNotification,
                     Qt::QueuedConnection);
    QThread audioThread;
    audioThread.setObjectName(QStringLiteral("audioThread"));
    player->moveToThread(&audioThread);
    audioThread.start();

    // ---- 1. incoming call to the first buffer ----
    const auto firstBufferAfter = [&firstReadNs](qint64 startNs) {
        QElapsedTimer wait;
        wait.start();
        while (firstReadNs.load() < 0 && wait.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const qint64 taken = firstReadNs.load();
        return taken < 0 ? -1.0 : (taken - startNs) / 1e6;
    };
    Figures program, bare;
    for (int i = 0; i < runs; ++i) {
        firstReadNs = -1;
        const qint64 start = g_clock.nsecsElapsed();
        emit asker.newCallIncomming();
        const double ms = firstBufferAfter(start);
        if (ms >= 0)
            program.add(ms);
        emit asker.callAccepted();
        waitMs(150);
    }
    WavFile ring;
    ring.open(QStringLiteral(":/Ringtones/ring_1.wav"));
    for (int i = 0; i < runs; ++i) {
        firstReadNs = -1;
        ring.rewindToData();
        const qint64 start = g_clock.nsecsElapsed();
        QAudioOutput output(device, ring.fileFormat());
        FirstReadProbe probe(&ring, &firstReadNs, nullptr);
        output.start(&probe);
        const double ms = firstBufferAfter(start);
        if (ms >= 0)
            bare.add(ms);
        output.stop();
        waitMs(150);
    }
    std::printf("incoming call -> first ringtone buffer taken by the stream\n");
    std::printf("  notification player (queued to audioThread): %s\n", qPrintable(program.text()));
    std::printf("  bare QAudioOutput in the calling thread:     %s\n", qPrintable(bare.text()));

    // ---- 2. the calling thread's waits ----
    qint64 longestGapNs = 0;
    qint64 lastTickNs = g_clock.nsecsElapsed();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = g_clock.nsecsElapsed();
        longestGapNs = qMax(longestGapNs, now - lastTickNs);
        lastTickNs = now;
    });
    ticker.start(1);
    waitMs(50);
    longestGapNs = 0;
    lastTickNs = g_clock.nsecsElapsed();
    emit asker.newCallIncomming();
    waitMs(300);
    for (int i = 0; i < 3; ++i) {
        emit asker.newMessage();
        waitMs(200);
    }
    emit asker.callAccepted();
    waitMs(300);
    const double longestGap = longestGapNs / 1e6;

    const QString own = dir.filePath(QStringLiteral("ownRing.wav"));
    QFile::copy(QStringLiteral(":/Ringtones/ring_2.wav"), own);
    QMetaObject::invokeMethod(player, [player, own] { player->setOwnRingtonePath(own); }, Qt::BlockingQueuedConnection);
    QElapsedTimer call;
    call.start();
    QMetaObject::invokeMethod(player, &NotificationPlayer::releaseRingtoneFile, Qt::BlockingQueuedConnection);
    const double releaseMs = call.nsecsElapsed() / 1e6;
    call.restart();
    QMetaObject::invokeMethod(player, [player] { player->setUserRingtoneType(3); }, Qt::BlockingQueuedConnection);
    const double switchMs = call.nsecsElapsed() / 1e6;
    ticker.stop();

    std::printf("calling thread during a ringtone, three message sounds and an accept\n");
    std::printf("  longest wait between its 1 ms ticks: %.1f ms\n", longestGap);
    std::printf("  waiting calls of an own ringtone: release %.2f ms, switch to it %.2f ms\n", releaseMs, switchMs);

    QMetaObject::invokeMethod(player, &NotificationPlayer::stopNotification, Qt::BlockingQueuedConnection);
    audioThread.quit();
    audioThread.wait();
    delete player;
    return 0;
}

#include "bench_notificationsounds.moc"
