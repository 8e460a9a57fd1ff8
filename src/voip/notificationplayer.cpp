/*
 * Plays the ringtone and the new message sound in timed cycles, over one output at a time. The
 * play methods go through playSound, which replaces a running sound, sets the number of cycles and
 * calls startCycle; that builds a new output, starts it on the opened file and arms a one-shot
 * timer. The timer, not the end of the sound, leads to the next cycle, so a short sound is
 * followed by silence until the timeout. The files are opened when a type is set, so that has to
 * come before playing.
 */
#include "notificationplayer.h"

#include "appglobals.h"
#include "soundoutput.h"

#include <QAudioDeviceInfo>
#include <QDebug>
#include <QTimer>

namespace {

const char *const kRing1 = ":/Ringtones/ring_1.wav";
const char *const kRing2 = ":/Ringtones/ring_2.wav";
const char *const kRing3 = ":/Ringtones/ring_3a_x1.wav";
const char *const kMessage1 = ":/Ringtones/message_1.wav";
const char *const kMessage2 = ":/Ringtones/message_2.wav";

QAudioFormat fixedFormat(int channels, int sampleRate)
{
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setChannelCount(channels);
    format.setSampleRate(sampleRate);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    return format;
}

} // namespace

NotificationPlayer::NotificationPlayer(QObject *parent)
    : QObject(parent), m_ringtoneFile(this), m_messageFile(this), m_cycleTimer(new QTimer(this)),
      m_factory(&SoundOutput::create)
{
    m_cycleTimer->setSingleShot(true);
    m_cycleTimer->setTimerType(Qt::PreciseTimer);
    connect(m_cycleTimer, &QTimer::timeout, this, &NotificationPlayer::onCycleTimer);
}

NotificationPlayer::~NotificationPlayer()
{
    emit stopNotificationSignal();
    m_cycleTimer->stop();
    m_cyclesLeft = 0;
    // Deleted by hand while the files still exist: a child left to QObject's destructor would go
    // only after the file members it reads from.
    delete m_output;
    m_ringtoneFile.close();
    m_messageFile.close();
}

// Only stores the path. With type 3 the file is opened by the next setUserRingtoneType, so the
// path has to be set first.
void NotificationPlayer::setOwnRingtonePath(const QString &path) { m_ownRingtonePath = path; }

void NotificationPlayer::setTiming(const Timing &timing) { m_timing = timing; }

void NotificationPlayer::setOutputFactory(OutputFactory factory) { m_factory = std::move(factory); }

QString NotificationPlayer::ringtoneFileName() const
{
    switch (m_ringtoneType) {
    case 1: return QLatin1String(kRing2);
    case 2: return QLatin1String(kRing3);
    case 3: return m_ownRingtonePath;
    default: return QLatin1String(kRing1);
    }
}

QString NotificationPlayer::messageFileName(int type)
{
    return QLatin1String(type == 1 ? kMessage2 : kMessage1);
}

// The shipped ringtones have their formats written here, not read from the file, so exchanging one
// for a sound of another rate or channel count needs its case changed too. An unknown type gets
// the format of the first ringtone, the same one ringtoneFileName falls back to.
void NotificationPlayer::ringtoneFormat(QAudioFormat &format)
{
    switch (m_ringtoneType) {
    case 0: format = fixedFormat(1, 16000); break;
    case 1: format = fixedFormat(2, 44100); break;
    case 2: format = fixedFormat(1, 44100); break;
    case 3:
        if (m_ringtoneFile.isOpen()) {
            format = m_ringtoneFile.fileFormat();
        } else {
            qDebug() << "NotificationPlayer::ringtoneFormat" << "ERROR open user file";
            // An invalid format does no harm to the cycle: startCycle finds the file closed and
            // does not start the output.
            format = QAudioFormat();
        }
        break;
    default:
        qDebug() << "NotificationPlayer::ringtoneFormat" << "ERROR Zly plik dzwonka (nr " << m_ringtoneType
                 << ")!! wybieram domyslny. parametry:" << format;
        format = fixedFormat(1, 16000);
        break;
    }
}

void NotificationPlayer::openSound(WavFile &file, const QString &name)
{
    if (!file.open(name))
        qDebug() << "NotificationPlayer::openSound" << "ERROR: no file to play (" << name << ")";
}

void NotificationPlayer::setUserRingtoneType(int type)
{
    m_ringtoneFile.close();
    m_ringtoneType = type;
    openSound(m_ringtoneFile, ringtoneFileName());
}

void NotificationPlayer::setNewMessageRingtoneType(int type)
{
    m_messageFile.close();
    m_messageType = type;
    openSound(m_messageFile, messageFileName(type));
}

void NotificationPlayer::releaseRingtoneFile()
{
    qDebug() << "NotificationPlayer::releaseRingtoneFile";
    // a sound that reads the file must not outlive it
    if (m_playingRingtone && !isIdle())
        stopNotification();
    // The type is kept but the file stays closed, so ringing is silent until setUserRingtoneType
    // opens it again.
    m_ringtoneFile.close();
}

// Read anew by startCycle, so a change during ringing takes effect with the next cycle.
void NotificationPlayer::setUserSoundOutput(const QVariant &device) { m_device = device; }

void NotificationPlayer::setUserSoundInput(const QVariant &device) { m_inputDevice = device; }

void NotificationPlayer::setUserSoundVolume(float volume) { m_volume = volume; }

void NotificationPlayer::playNewMessage()
{
    // A message sound gives way to whatever is playing, while playRinging replaces it.
    if (AppGlobals::isNewMessageSoundOn() && isIdle())
        playSound(1, false);
}

void NotificationPlayer::playRinging()
{
    if (AppGlobals::isRingtoneSoundOn())
        playSound(ringCycles, true);
}

void NotificationPlayer::playTestRingtone()
{
    qDebug() << "NotificationPlayer::playTestRingtone" << "test ringtone";
    stopNotification();
    playSound(testRingCycles, true);
}

void NotificationPlayer::playTestNewMessage()
{
    qDebug() << "NotificationPlayer::playTestNewMessage" << "test new message";
    stopNotification();
    playSound(1, false);
}

void NotificationPlayer::stopNotification()
{
    emit stopNotificationSignal();
    m_cycleTimer->stop();
    disposeOutput();
    m_cyclesLeft = 0;
}

void NotificationPlayer::disposeOutput()
{
    if (!m_output)
        return;
    SoundOutput *output = m_output;
    // Cleared before the stop, so that nothing reached from there sees the old output as the
    // current one. deleteLater is needed because handleStateChanged gets here from a signal of
    // this very output.
    m_output = nullptr;
    // its last state changes (stopped) belong to no sound any more
    output->disconnect(this);
    output->stop();
    output->deleteLater();
}

QAudioDeviceInfo NotificationPlayer::outputDevice() const
{
    if (m_device.isNull())
        return QAudioDeviceInfo::defaultOutputDevice();
    // a value that is no device gives a null device: the output then fails to start
    return m_device.value<QAudioDeviceInfo>();
}

void NotificationPlayer::playSound(int cycles, bool ringtone)
{
    if (m_output || !isIdle()) {
        emit stopNotificationSignal();
        m_cycleTimer->stop();
        disposeOutput();
        m_cyclesLeft = 0;
    }
    if (cycles <= 0)
        return;
    m_cyclesLeft = cycles;
    // A single sound and a repeated one have separate lengths; for an own ringtone startCycle
    // overrides both.
    m_cycleLength = cycles == 1 ? m_timing.oneCycleMs : m_timing.cycleMs;
    m_playingRingtone = ringtone;
    startCycle();
}

void NotificationPlayer::startCycle()
{
    // every cycle plays the sound from its first sample
    m_ringtoneFile.rewindToData();
    m_messageFile.rewindToData();

    const QAudioDeviceInfo device = outputDevice();
    QAudioFormat format;
    if (m_playingRingtone)
        ringtoneFormat(format);
    else
        format = m_messageFile.fileFormat();

    disposeOutput();
    m_output = m_factory(device, format, this);
    // A negative volume means full; otherwise percent becomes a factor, so 50 gives 0.5 and 150 is
    // cut to 1.0.
    m_output->setVolume(m_volume < 0 ? 1.0 : qBound(0.0, qreal(m_volume) / 100.0, 1.0));
    qDebug() << "NotificationPlayer::startCycle" << "started sound?";
    connect(m_output, &SoundOutput::stateChanged, this, &NotificationPlayer::handleStateChanged);

    m_ownCycle = m_playingRingtone && m_ringtoneType == 3;
    // An own ringtone has no fixed length, so the timer only checks at this interval whether it
    // still plays.
    if (m_ownCycle)
        m_cycleLength = m_timing.ownRingCheckMs;
    WavFile &source = m_playingRingtone ? m_ringtoneFile : m_messageFile;
    if (source.isOpen())
        m_output->start(&source);
    else
        qDebug() << "NotificationPlayer::startCycle" << "ERROR: no file to play (" << source.fileName() << ")";
    // Armed even when no file could be played, so the cycles still count down and the sound comes
    // to its end.
    m_cycleTimer->start(m_cycleLength);
}

void NotificationPlayer::onCycleTimer()
{
    const bool active = m_output && m_output->state() == QAudio::ActiveState;
    if (m_ownCycle && active) {
        // an own ringtone plays to its end
        m_cycleTimer->start(m_cycleLength);
        return;
    }
    if (active)
        m_output->stop();
    endCycle();
}

void NotificationPlayer::endCycle()
{
    // With 3 cycles the count goes 3, 2, 1, 0: the first two timeouts start the sound again and
    // the third disposes of the output.
    if (m_cyclesLeft > 0)
        --m_cyclesLeft;
    if (m_cyclesLeft > 0) {
        startCycle();
        return;
    }
    disposeOutput();
}

void NotificationPlayer::handleStateChanged(QAudio::State state)
{
    // only the current output's news count
    if (sender() && sender() != m_output)
        return;
    switch (state) {
    case QAudio::IdleState:
        // The data ran out. The timer and m_cyclesLeft are left alone, so the remaining cycles
        // still follow.
        disposeOutput();
        m_ringtoneFile.rewindToData();
        m_messageFile.rewindToData();
        qDebug() << "NotificationPlayer::handleStateChanged" << "Sound finish";
        break;
    case QAudio::StoppedState:
        if (m_output && m_output->error() != QAudio::NoError)
            qDebug() << "NotificationPlayer::handleStateChanged" << "ERROR. eee...aleosochosi...plik dzwonka:"
                     << m_ringtoneFile.fileName() << " plik powiadomienia:" << m_messageFile.fileName();
        break;
    default: break;
    }
}

// Adds up the time passed until the reminder period is reached. With a period of 60000 and steps
// of 25000 the sum goes 25000, 50000, 75000: the third call plays the message sound. A time of 0
// starts the count afresh.
void NotificationPlayer::extraNotificationCounter(int time, int type)
{
    if (time == 0) {
        m_reminderCounter = 0;
        return;
    }
    const bool counts = (AppGlobals::isNewMessageSoundOn() && (type == NEWMESSAGE || type == NEWMESSAGEANDCALL)) ||
                        (AppGlobals::isRingtoneSoundOn() && (type == NEWCALL || type == NEWMESSAGEANDCALL));
    // a reminder of 0 ms means never
    if (!counts || AppGlobals::periodicReminder() <= 0)
        return;
    m_reminderCounter += time;
    if (m_reminderCounter < AppGlobals::periodicReminder())
        return;
    qDebug() << "NotificationPlayer::extraNotificationCounter" << "Plaing extra notification sound";
    if (isIdle())
        playSound(1, false);
    // Back to zero, not down by the period: the excess is dropped, and a reminder that met another
    // sound is skipped, not postponed.
    m_reminderCounter = 0;
}
