#include "sounddevicelist.h"

#include "soundthreadend.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <atomic>

namespace {

std::atomic<int> s_delayForTests{0};

} // namespace

void SoundDeviceList::setListingDelayForTests(int ms) { s_delayForTests = ms; }

SoundDeviceList *SoundDeviceList::instance()
{
    static QPointer<SoundDeviceList> list;
    if (!list)
        list = new SoundDeviceList;
    return list;
}

SoundDeviceList::SoundDeviceList()
    : m_thread(new QThread), m_worker(new QObject), m_closing(std::make_shared<std::atomic<bool>>(false))
{
    m_thread->setObjectName(QStringLiteral("sound device list"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
    if (QCoreApplication *app = QCoreApplication::instance()) {
        setParent(app);
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            m_closing->store(true);
            m_thread->quit();
        });
    }
    refresh();
}

SoundDeviceList::~SoundDeviceList()
{
    // a listing under way ends after the call it is in; none starts any more
    m_closing->store(true);
    m_worker->deleteLater();
    m_again = false;
    // a listing under way is let end: a thread inside the sound system when the process ends
    // crashes it; only a sound server that stalls for long leaves it behind
    if (SoundThreadEnd::endThread(m_thread))
        delete m_thread;
}

QList<QAudioDeviceInfo> SoundDeviceList::devices(QAudio::Mode mode) const
{
    return mode == QAudio::AudioInput ? m_inputs : m_outputs;
}

QStringList SoundDeviceList::names(QAudio::Mode mode) const
{
    QStringList names;
    for (const QAudioDeviceInfo &device : devices(mode))
        names << device.deviceName();
    return names;
}

void SoundDeviceList::refresh()
{
    if (m_running) {
        m_again = true;
        return;
    }
    m_running = true;
    QPointer<SoundDeviceList> self(this);
    QMetaObject::invokeMethod(
        m_worker,
        [self, closing = m_closing] {
            if (const int delay = s_delayForTests)
                QThread::msleep(ulong(delay));
            if (closing->load())
                return;
            const QList<QAudioDeviceInfo> inputs = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
            if (closing->load())
                return;
            const QList<QAudioDeviceInfo> outputs = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput);
            if (self && !closing->load())
                QMetaObject::invokeMethod(
                    self, [self, inputs, outputs] {
                        if (self)
                            self->take(inputs, outputs);
                    },
                    Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void SoundDeviceList::take(const QList<QAudioDeviceInfo> &inputs, const QList<QAudioDeviceInfo> &outputs)
{
    m_running = false;
    ++m_listings;
    const bool changed = !m_listed || inputs != m_inputs || outputs != m_outputs;
    m_inputs = inputs;
    m_outputs = outputs;
    m_listed = true;
    if (m_again) {
        m_again = false;
        refresh();
    }
    if (changed)
        emit this->changed();
}
