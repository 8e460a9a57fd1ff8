#pragma once
// Plays the sounds that belong to no call's media: the ringtone of an incoming call, the
// new-message sound, the periodic reminder and the two test sounds of the preferences.
//
// It lives in a thread of its own ("audioThread") and is reached only through queued calls. A
// request plays a number of cycles; each cycle starts the sound afresh on a new output and is
// timed by a timer of the player's thread, so that stop and replace requests are served at once
// while a sound plays and the thread never blocks.

#include "wavfile.h"

#include <QAudio>
#include <QAudioFormat>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QAudioDeviceInfo;
class QTimer;
class SoundOutput;

class NotificationPlayer : public QObject
{
    Q_OBJECT

public:
    // kinds of the main window's tray blinking, passed with the reminder ticks
    enum TrayState { NEWMESSAGE = 1, NEWCALL = 2, NEWMESSAGEANDCALL = 3 };

    static constexpr int ringCycles = 255;
    static constexpr int testRingCycles = 3;

    struct Timing
    {
        // a request of one cycle (a message sound) is cut off after this time
        int oneCycleMs = 1000;
        // a built-in ringtone restarts this often
        int cycleMs = 5000;
        // an own ringtone plays to its end, tested this often, and restarts
        int ownRingCheckMs = 1000;
    };
    using OutputFactory =
        std::function<SoundOutput *(const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent)>;

    explicit NotificationPlayer(QObject *parent = nullptr);
    ~NotificationPlayer() override;

    // set once, before the player is moved to its thread
    void setOwnRingtonePath(const QString &path);
    // tests and benchmarks: shorter cycles, outputs of their own; before the move as well
    void setTiming(const Timing &timing);
    void setOutputFactory(OutputFactory factory);

    // the file of the stored ringtone type
    QString ringtoneFileName() const;
    // the playback format of the stored ringtone type; empty for an own file that cannot be read
    void ringtoneFormat(QAudioFormat &format);
    void playSound(int cycles, bool ringtone);

    // read in the player's thread
    bool isIdle() const { return m_cyclesLeft == 0; }
    int cyclesLeft() const { return m_cyclesLeft; }

public slots:
    void playNewMessage();
    void playRinging();
    void stopNotification();
    void setUserRingtoneType(int type);
    void setNewMessageRingtoneType(int type);
    void setUserSoundOutput(const QVariant &device);
    void setUserSoundInput(const QVariant &device);
    void setUserSoundVolume(float volume);
    void playTestRingtone();
    void playTestNewMessage();
    void handleStateChanged(QAudio::State state);
    void extraNotificationCounter(int time, int type);
    void releaseRingtoneFile();

signals:
    // a playing sound was stopped or replaced
    void stopNotificationSignal();

private:
    void startCycle();
    void onCycleTimer();
    void endCycle();
    void disposeOutput();
    QAudioDeviceInfo outputDevice() const;
    static QString messageFileName(int type);
    // opens the file of a type, logging a file that cannot be played
    static void openSound(WavFile &file, const QString &name);

    QVariant m_device;
    QVariant m_inputDevice;
    float m_volume = -1;
    int m_ringtoneType = -1;
    int m_messageType = -1;
    WavFile m_ringtoneFile;
    WavFile m_messageFile;
    QString m_ownRingtonePath;
    QPointer<SoundOutput> m_output;
    int m_cyclesLeft = 0;
    int m_cycleLength = 0;
    bool m_playingRingtone = false;
    // the current cycle plays an own ringtone to its end
    bool m_ownCycle = false;
    int m_reminderCounter = 0;
    QTimer *m_cycleTimer;
    Timing m_timing;
    OutputFactory m_factory;
};
