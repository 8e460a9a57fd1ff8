#pragma once
// What the SIP layer throws where the original user-agent API threw its error type: a status
// number, the operation that failed and a reason a person can read.

#include <QString>

#include <exception>
#include <string>

namespace sip {

struct Error : std::exception
{
    // Status numbers of the sound devices keep the values the softphone's error box knows
    // (420001..420012, 450002); the others are the layer's own.
    enum Status {
        AudioError = 420001,          // the sound device failed for a reason the system did not say
        AudioSystemError = 420002,    // the sound system refused (not running, not reachable)
        AudioNotInitialised = 420003, // the SIP library has not been started
        AudioInvalidDevice = 420004,  // the chosen device cannot do what it was chosen for
        AudioNoDevice = 420005,       // the sound system offers no device at all for this direction
        AudioNoDefaultDevice = 420006,
        AudioNotReady = 420007,
        AudioInvalidCapability = 420008,
        AudioInvalidOperation = 420009,
        AudioBadFormat = 420010,
        AudioBadSampleFormat = 420011,
        AudioBadLatency = 420012,
        AudioDeviceMissing = 450002,  // the chosen device is not (or no longer) there
        InvalidArgument = 171001,
        InvalidUri = 171002,
        InvalidState = 171003,
        NotStarted = 171004,
        TransportFailed = 171005,
        CallFailed = 171006,
        PlayerFailed = 171007,
        AlreadyCreated = 171008,
    };

    Error() = default;
    Error(int status, const QString &title, const QString &reason)
        : status(status), title(title), reason(reason), m_what(info().toStdString()) {}
    const char *what() const noexcept override { return m_what.c_str(); }

    int status = 0;
    QString title;  // the operation, e.g. "sip::Call::makeCall"
    QString reason;

    // "<reason> (status <n>) [<title>]", the text the softphone logs
    QString info(bool multiLine = false) const;

private:
    std::string m_what;
};

// The text of a sound-device status number, for the log line of the softphone's error box.
QString audioErrorText(int status);

// True for the numbers the softphone treats as sound problems (its audio error box).
bool isAudioError(int status);

} // namespace sip
