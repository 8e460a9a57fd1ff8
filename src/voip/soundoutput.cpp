#include "soundoutput.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>

namespace {

class AudioDeviceOutput : public SoundOutput
{
public:
    AudioDeviceOutput(const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent)
        : SoundOutput(parent), m_output(new QAudioOutput(device, format, this))
    {
        connect(m_output, &QAudioOutput::stateChanged, this, &SoundOutput::stateChanged);
    }

    void start(QIODevice *source) override { m_output->start(source); }
    void stop() override { m_output->stop(); }
    QAudio::State state() const override { return m_output->state(); }
    QAudio::Error error() const override { return m_output->error(); }
    void setVolume(qreal volume) override { m_output->setVolume(volume); }

private:
    QAudioOutput *m_output;
};

} // namespace

SoundOutput *SoundOutput::create(const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent)
{
    return new AudioDeviceOutput(device, format, parent);
}
