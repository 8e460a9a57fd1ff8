/*
 * Turns the errors of the SIP layer into text for the log and tells sound-device numbers from the
 * others, with no state beyond the error's own fields.
 */
#include "siperror.h"

// The constructor calls this while it initialises m_what, which works because status, title and
// reason are declared before m_what. Keep that order, and do not read m_what here.
QString sip::Error::info(bool multiLine) const
{
    const QString text = QStringLiteral("%1 (status %2)").arg(reason).arg(status);
    if (title.isEmpty())
        return text;
    return multiLine ? text + QStringLiteral("\n[") + title + QLatin1Char(']')
                     : text + QStringLiteral(" [") + title + QLatin1Char(']');
}

QString sip::audioErrorText(int status)
{
    switch (status) {
    case Error::AudioError: return QStringLiteral("Unspecified sound device error");
    case Error::AudioSystemError: return QStringLiteral("The sound system refused the request");
    case Error::AudioNotInitialised: return QStringLiteral("The sound system is not initialised");
    case Error::AudioInvalidDevice: return QStringLiteral("Invalid sound device");
    case Error::AudioNoDevice: return QStringLiteral("No sound device found");
    case Error::AudioNoDefaultDevice: return QStringLiteral("No default sound device");
    case Error::AudioNotReady: return QStringLiteral("The sound device is not ready");
    case Error::AudioInvalidCapability: return QStringLiteral("The sound device cannot do this");
    case Error::AudioInvalidOperation: return QStringLiteral("Invalid sound device operation");
    case Error::AudioBadFormat: return QStringLiteral("Bad sound device format");
    case Error::AudioBadSampleFormat: return QStringLiteral("Bad sound device sample format");
    case Error::AudioBadLatency: return QStringLiteral("Bad sound device latency");
    case Error::AudioDeviceMissing: return QStringLiteral("The chosen sound device is not present");
    // The layer's own numbers have no text here either: InvalidState gives "Unknown error 171003".
    default: return QStringLiteral("Unknown error %1").arg(status);
    }
}

bool sip::isAudioError(int status)
{
    // The range test relies on 420001 to 420012 being without gaps; 450002 lies outside it and is
    // tested by itself.
    return (status >= Error::AudioError && status <= Error::AudioBadLatency)
        || status == Error::AudioDeviceMissing;
}
