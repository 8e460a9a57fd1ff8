#include "implogwriter.h"

#include "appglobals.h"

#include <QDebug>

bool ImpLogWriter::isDeviceProbe(const QString &line)
{
    // the sound library looks at every sound card each time the device list is made (at the start,
    // on every change of the sound server's devices): tens of lines each time, none of them about
    // a call
    static const char *const probes[] = {"alsa error in ", "Registering all soundcard handlers",
                                         "ms_snd_card_manager", "Card '"};
    for (const char *probe : probes) {
        if (line.contains(QLatin1String(probe), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void ImpLogWriter::write(const sip::LogEntry &entry)
{
    if (!AppGlobals::isDebugOn() && isDeviceProbe(entry.msg))
        return;
    // credentials of the SIP messages already read "***" here
    qDebug().noquote() << "PJSIP: " << "( level=" << entry.level << "thread:" << entry.threadName << ")"
                       << entry.msg;
}
