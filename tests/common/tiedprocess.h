#pragma once
// Helper processes of a test (SIP servers, sound servers) that never outlive it: each gets the
// signal to end when the test process dies, even in a crash, and may have a process group of
// its own so that the workers it forks end with it. Stopped by process id.

#include <QProcess>
#include <QStringList>

#include <csignal>
#include <sys/types.h>

namespace TiedProcess {

// ownGroup: the process leads a group of its own (for servers that fork workers)
inline void start(QProcess &process, const QString &program, const QStringList &args, bool ownGroup = false)
{
    QStringList wrapped{QStringLiteral("--pdeathsig"), QStringLiteral("TERM"), QStringLiteral("--")};
    if (ownGroup)
        wrapped << QStringLiteral("setsid");
    process.start(QStringLiteral("setpriv"), wrapped << program << args);
}

inline void stop(QProcess &process, bool ownGroup = false)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const pid_t pid = pid_t(process.processId());
    ::kill(ownGroup ? -pid : pid, SIGTERM);
    if (!process.waitForFinished(5000)) {
        ::kill(ownGroup ? -pid : pid, SIGKILL);
        process.waitForFinished(3000);
    } else if (ownGroup) {
        ::kill(-pid, SIGKILL); // workers that did not follow their leader
    }
}

} // namespace TiedProcess
