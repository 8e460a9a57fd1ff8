#pragma once
// A test peer's process that a test can freeze as a hung server would be (SIGSTOP: its sockets
// still accept, nothing answers), wake again, and end by its process id.

#include <QProcess>

#include <csignal>

class FreezableProcess : public QProcess
{
public:
    ~FreezableProcess() override { end(SIGKILL); }

    void freeze()
    {
        if (state() == QProcess::Running && !m_frozen) {
            ::kill(static_cast<pid_t>(processId()), SIGSTOP);
            m_frozen = true;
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
        if (state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(processId()), signal);
        if (!waitForFinished(5000)) {
            ::kill(static_cast<pid_t>(processId()), SIGKILL);
            waitForFinished(5000);
        }
    }

private:
    bool m_frozen = false;
};
