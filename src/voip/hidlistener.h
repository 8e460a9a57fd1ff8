#pragma once
// The call buttons and lights of a USB headset. The listener finds the telephony HID device of the
// headset whose sound device the softphone uses, polls its buttons every 200 ms and turns them
// into signals, and lights its on-line, off-hook, ring and mute lights as the softphone says.

#include "hiddevice.h"
#include "hidreport.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTimer;

class HidListener : public QObject
{
    Q_OBJECT

public:
    // devices: where headsets are looked for (the system's HID devices unless a test gives its own)
    explicit HidListener(HidDevice::Provider &devices = HidDevice::system(), QObject *parent = nullptr);
    ~HidListener() override;

    // The names of the sound devices the desktop offers, outputs first, against which a name that
    // the SIP library shortened is completed: by default the last list of SoundDeviceList (never
    // listed in the GUI thread). Tests give their own list.
    void setSoundDeviceNames(std::function<QStringList()> names);

    // the sound devices chosen for the softphone's playback and capture and for ringing, in this
    // order of priority
    void setAudioOutputDevListener(const QString &name);
    void setAudioInputDevListener(const QString &name);
    void setRingOutputDevListener(const QString &name);

    // light states of the current call
    void setOffHook(bool offHook);
    void setRing(bool ring);
    void setOffHookAndRing(bool offHook, bool ring);
    void setMute(bool mute);

signals:
    void answerCall();
    void rejectCall();
    void makeCall();
    void endCall();
    void muteToggled(bool mute);
    void redialPressed();
    void flashPressed();

private slots:
    void onTimerTick();
    // a new list of the sound devices: the names chosen are completed against it again
    void onSoundDevicesListed();

private:
    enum Role { PlaybackRole = 0, CaptureRole = 1, RingRole = 2, RoleCount = 3 };

    struct DeviceRole
    {
        QString audioDeviceName;
        QString searchText;
        bool requested = false;
        bool found = false;
        bool opened = false;
        quint16 vendorId = 0;
        quint16 productId = 0;
        QString path;
    };

    void chooseDevice(Role role, const char *method, const QString &name);
    void findBestHIDdeviceAndOpen();
    void searchHIDdevices();
    bool openDevice(int role);
    // a light change with no device open: the device of the role opened last, also when it came
    // back under a new node
    bool reopenDevice();
    void closeDevice(bool turnLightsOff);
    void updateLED(quint16 usage1, quint16 usage2);
    QString hidNameForAudioDevice(const QString &name) const;
    static QString textInParentheses(const QString &text);

    HidDevice::Provider &m_devices;
    std::function<QStringList()> m_soundDeviceNames;
    DeviceRole m_roles[RoleCount];

    std::unique_ptr<HidDevice> m_device;
    HidReport m_report; // the layout of the open device's reports
    QTimer *m_pollTimer;

    bool m_offHook = false;
    bool m_ring = false;
    bool m_mute = false;
    // output report ids of the lights; -1 where the device has no such light (a device without
    // report ids has its lights in report 0)
    int m_reportIdOnline = -1;
    int m_reportIdOffhook = -1;
    int m_reportIdRing = -1;
    int m_reportIdMute = -1;
    bool m_hookAbsolute = false;
    bool m_muteAbsolute = false;
    bool m_redialAbsolute = false;
    bool m_lastHookState = false;
    bool m_lastRedialState = false;
    bool m_rejectArmed = false;
};
