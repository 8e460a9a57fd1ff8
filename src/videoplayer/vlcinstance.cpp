/*
 * Reads the player options from the argument list while constructing; members keep their defaults
 * for options not given, and entries that are not understood are logged.
 */
#include "vlcinstance.h"

#include <QDebug>

#include <atomic>

VlcInstance::VlcInstance(const QStringList &args, QObject *parent)
    : QObject(parent)
    , m_args(args)
{
    static const QLatin1String caching("--network-caching=");
    QStringList ignored;
    for (const QString &arg : args) {
        if (arg == QLatin1String("--rtsp-tcp")) {
            m_rtspTcp = true;
        } else if (arg == QLatin1String("--no-audio")) {
            m_audio = false;
        } else if (arg == QLatin1String("--drop-late-frames")) {
            m_dropLate = true;
        } else if (arg.startsWith(caching)) {
            bool ok = false;
            const int ms = arg.mid(caching.size()).toInt(&ok);
            // "--network-caching=300" gives 300 ms; a negative value or one that is no number
            // keeps the default and is reported as ignored.
            if (ok && ms >= 0)
                m_networkCaching = ms;
            else
                ignored << arg;
        } else {
            ignored << arg;
        }
    }
    // every area is built with the same list: saying it once is enough
    static std::atomic<bool> told{false};
    // told is only touched when there is something to report, so an instance without ignored
    // options does not use up the one message.
    if (!ignored.isEmpty() && !told.exchange(true))
        qDebug() << "VlcInstance::VlcInstance : options without effect in this player:" << ignored;
}
