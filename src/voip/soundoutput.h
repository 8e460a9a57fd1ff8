#pragma once
// One sound on one output device, as the notification player drives it: started on a source,
// stopped, its state and error read, its volume set. The program plays through Qt's audio
// output (create()); tests hand the player outputs of their own.

#include <QAudio>
#include <QObject>

class QAudioDeviceInfo;
class QAudioFormat;
class QIODevice;

class SoundOutput : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start(QIODevice *source) = 0;
    virtual void stop() = 0;
    virtual QAudio::State state() const = 0;
    virtual QAudio::Error error() const = 0;
    // linear, 0.0 to 1.0
    virtual void setVolume(qreal volume) = 0;

    // a QAudioOutput on the device in the format
    static SoundOutput *create(const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent);

signals:
    void stateChanged(QAudio::State state);
};
