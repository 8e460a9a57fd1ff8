#pragma once
// A test peer's process that a test can freeze as a hung server would be (SIGSTOP: its sockets
// still accept, nothing answers), wake again, and end with its process group.

#include "tiedprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>

class FreezableProcess : public TiedProcess
{
public:
    // returns once every thread of the process has stopped (the signal arrives asynchronously)
    void freeze()
    {
        if (state() == QProcess::Running && !m_frozen) {
            ::kill(static_cast<pid_t>(processId()), SIGSTOP);
            m_frozen = true;
            QElapsedTimer clock;
            clock.start();
            while (!allThreadsStopped() && clock.elapsed() < 5000)
                QThread::msleep(5);
        }
    }
    void resume()
    {
        if (m_frozen) {
            ::kill(static_cast<pid_t>(processId()), SIGCONT);
            m_frozen = false;
        }
    }
    // wakes a frozen one, sends the signal and waits; one that does not end is killed
    void end(int signal = SIGTERM)
    {
        resume();
        TiedProcess::end(signal);
    }

private:
    bool allThreadsStopped() const
    {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(processId());
        const QStringList ids = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &id : ids) {
            QFile stat(tasks + QLatin1Char('/') + id + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) S ...": the state follows the name's closing bracket
            const QByteArray line = stat.readAll();
            const int at = line.lastIndexOf(')');
            if (at < 0 || at + 2 >= line.size() || line.at(at + 2) != 'T')
                return false;
        }
        return !ids.isEmpty();
    }

    bool m_frozen = false;
};
