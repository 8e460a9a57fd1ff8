#pragma once
// An output that plays nothing: it records what the player asked of it in a journal shared with
// the test (from any thread), becomes active when started on an open source, and runs out of data
// (idle) after the sound's length.

#include "notificationplayer.h"
#include "soundoutput.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QMutex>
#include <QTimer>
#include <QVector>

#include <memory>

struct OutputRecord
{
    QAudioFormat format;
    QString device;
    qreal volume = -1;
    // the file it was started on; empty when never started
    QString source;
    // the first bytes it read
    QByteArray firstBytes;
    qint64 createdMs = 0;
    qint64 stoppedMs = -1;
    bool ranOut = false;
};

class OutputJournal
{
public:
    OutputJournal() { m_clock.start(); }
    // how long a started sound plays before it runs out of data
    void setSoundMs(int ms)
    {
        QMutexLocker lock(&m_mutex);
        m_soundMs = ms;
    }
    int soundMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_soundMs;
    }
    int add(const OutputRecord &record)
    {
        QMutexLocker lock(&m_mutex);
        m_records << record;
        m_records.last().createdMs = m_clock.elapsed();
        return m_records.size() - 1;
    }
    template <typename F> void change(int i, F f)
    {
        QMutexLocker lock(&m_mutex);
        f(m_records[i]);
    }
    qint64 now() const { return m_clock.elapsed(); }
    QVector<OutputRecord> records() const
    {
        QMutexLocker lock(&m_mutex);
        return m_records;
    }
    int count() const { return records().size(); }
    int started() const
    {
        int n = 0;
        for (const OutputRecord &r : records())
            n += r.source.isEmpty() ? 0 : 1;
        return n;
    }
    // started outputs that are neither stopped nor ran out
    int playing() const
    {
        int n = 0;
        for (const OutputRecord &r : records())
            n += !r.source.isEmpty() && r.stoppedMs < 0 && !r.ranOut ? 1 : 0;
        return n;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_records.clear();
    }

private:
    mutable QMutex m_mutex;
    QVector<OutputRecord> m_records;
    QElapsedTimer m_clock;
    int m_soundMs = 1000000;
};

class FakeSoundOutput : public SoundOutput
{
public:
    FakeSoundOutput(OutputJournal *journal, const QAudioDeviceInfo &device, const QAudioFormat &format,
                    QObject *parent)
        : SoundOutput(parent), m_journal(journal)
    {
        OutputRecord record;
        record.format = format;
        record.device = device.deviceName();
        m_index = journal->add(record);
        m_runOut.setSingleShot(true);
        connect(&m_runOut, &QTimer::timeout, this, [this] {
            m_journal->change(m_index, [](OutputRecord &r) { r.ranOut = true; });
            setState(QAudio::IdleState);
        });
    }

    void start(QIODevice *source) override
    {
        auto *file = qobject_cast<QFile *>(source);
        if (!source || !source->isOpen()) {
            m_error = QAudio::OpenError;
            setState(QAudio::StoppedState);
            return;
        }
        const QByteArray first = source->peek(16);
        const QString name = file ? file->fileName() : QStringLiteral("<device>");
        m_journal->change(m_index, [&](OutputRecord &r) {
            r.source = name;
            r.firstBytes = first;
        });
        setState(QAudio::ActiveState);
        m_runOut.start(m_journal->soundMs());
    }
    void stop() override
    {
        m_runOut.stop();
        if (m_state == QAudio::StoppedState)
            return;
        const qint64 now = m_journal->now();
        m_journal->change(m_index, [now](OutputRecord &r) { r.stoppedMs = now; });
        setState(QAudio::StoppedState);
    }
    QAudio::State state() const override { return m_state; }
    QAudio::Error error() const override { return m_error; }
    void setVolume(qreal volume) override
    {
        m_journal->change(m_index, [volume](OutputRecord &r) { r.volume = volume; });
    }

private:
    void setState(QAudio::State state)
    {
        if (m_state == state)
            return;
        m_state = state;
        emit stateChanged(state);
    }

    OutputJournal *m_journal;
    int m_index;
    QAudio::State m_state = QAudio::StoppedState;
    QAudio::Error m_error = QAudio::NoError;
    QTimer m_runOut;
};

// what NotificationPlayer::setOutputFactory takes, for outputs that write into the journal
inline NotificationPlayer::OutputFactory fakeOutputs(OutputJournal *journal)
{
    return [journal](const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent) -> SoundOutput * {
        return new FakeSoundOutput(journal, device, format, parent);
    };
}
