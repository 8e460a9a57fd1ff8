#pragma once
// Fails the test run (instead of letting it hang) when a step does not end in time: a step that
// can block inside a library (a sound device that does not open) is armed before it and disarmed
// after it.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class Watchdog
{
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock<std::mutex> lock(m_mutex);
              while (!m_quit) {
                  if (m_armed) {
                      if (!m_wake.wait_for(lock, std::chrono::milliseconds(m_msecs), [this] { return !m_armed || m_quit; }))
                          qFatal("Watchdog: the step \"%s\" did not end within %d ms", m_step.constData(), m_msecs);
                  } else {
                      m_wake.wait(lock);
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void arm(const QString &step, int msecs)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_step = step.toUtf8();
        m_msecs = msecs;
        m_armed = true;
        m_wake.notify_all();
    }
    void disarm()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_armed = false;
    bool m_quit = false;
    int m_msecs = 0;
    QByteArray m_step;
    std::thread m_thread;
};
