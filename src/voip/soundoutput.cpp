#include "soundoutput.h"

#include "soundthreadend.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

// Qt's audio output waits for the sound server while it opens a stream: a server that stalls
// would stop the thread that asked. Every output therefore lives on one thread of its own, and
// the player, on the GUI thread, only asks and hears back.

namespace {

// the thread of every sound output: started on first use, ended when the program quits (a
// server that stalls for long may keep it)
QThread *soundThread()
{
    static QPointer<QThread> thread;
    if (!thread) {
        qRegisterMetaType<QAudio::State>("QAudio::State");
        qRegisterMetaType<QAudio::Error>("QAudio::Error");
        thread = new QThread;
        thread->setObjectName(QStringLiteral("sound output"));
        thread->start();
        if (QCoreApplication *app = QCoreApplication::instance()) {
            QThread *started = thread;
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [started] {
                if (SoundThreadEnd::endThread(started))
                    delete started;
            });
        }
    }
    return thread;
}

// the output itself, on the sound thread; it plays a copy of the data it was given
class SoundWorker : public QObject
{
    Q_OBJECT

public:
    SoundWorker(const QAudioDeviceInfo &device, const QAudioFormat &format) : m_device(device), m_format(format) {}

public slots:
    void start(const QByteArray &data, qreal volume)
    {
        if (!m_output) {
            m_output = new QAudioOutput(m_device, m_format, this);
            connect(m_output, &QAudioOutput::stateChanged, this,
                    [this](QAudio::State state) { emit stateChanged(state, m_output->error()); });
        }
        m_output->setVolume(volume);
        m_buffer.close();
        m_buffer.setData(data);
        m_buffer.open(QIODevice::ReadOnly);
        m_output->start(&m_buffer);
    }
    void stop()
    {
        if (m_output)
            m_output->stop();
    }
    void setVolume(qreal volume)
    {
        if (m_output)
            m_output->setVolume(volume);
    }

signals:
    void stateChanged(QAudio::State state, QAudio::Error error);

private:
    const QAudioDeviceInfo m_device;
    const QAudioFormat m_format;
    QAudioOutput *m_output = nullptr;
    QBuffer m_buffer;
};

class AudioDeviceOutput : public SoundOutput
{
public:
    AudioDeviceOutput(const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent)
        : SoundOutput(parent), m_worker(new SoundWorker(device, format))
    {
        m_worker->moveToThread(soundThread());
        connect(m_worker, &SoundWorker::stateChanged, this, [this](QAudio::State state, QAudio::Error error) {
            m_state = state;
            m_error = error;
            emit stateChanged(state);
        });
    }
    ~AudioDeviceOutput() override
    {
        m_worker->disconnect(this);
        QMetaObject::invokeMethod(m_worker, &SoundWorker::stop, Qt::QueuedConnection);
        m_worker->deleteLater();
    }

    // the sound's data from where the source stands (its file is the player's, read here once)
    void start(QIODevice *source) override
    {
        const QByteArray data = source->readAll();
        m_state = QAudio::ActiveState;
        m_error = QAudio::NoError;
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker, data, volume = m_volume] { worker->start(data, volume); },
            Qt::QueuedConnection);
    }
    void stop() override
    {
        m_state = QAudio::StoppedState;
        QMetaObject::invokeMethod(m_worker, &SoundWorker::stop, Qt::QueuedConnection);
    }
    QAudio::State state() const override { return m_state; }
    QAudio::Error error() const override { return m_error; }
    void setVolume(qreal volume) override
    {
        m_volume = volume;
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker, volume] { worker->setVolume(volume); }, Qt::QueuedConnection);
    }

private:
    SoundWorker *m_worker;
    QAudio::State m_state = QAudio::StoppedState;
    QAudio::Error m_error = QAudio::NoError;
    qreal m_volume = 1.0;
};

} // namespace

SoundOutput *SoundOutput::create(const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent)
{
    return new AudioDeviceOutput(device, format, parent);
}

#include "soundoutput.moc"
