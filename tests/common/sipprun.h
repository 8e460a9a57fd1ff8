#pragma once
// One run of sipp with a scenario file: a scripted SIP peer that checks the exact requests it
// gets (a request that does not match fails the run) or sends requests of its own. It runs on
// a loopback address and a port of the test's choosing, keeps a trace of every message, and is
// stopped by its process id.

#include "freeports.h"
#include "tiedprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class SippRun
{
public:
    ~SippRun() { stop(); }

    // scenario: an XML file; ip: the address sipp binds (127.0.0.2 plays a stranger);
    // target: "host:port" for a scenario that sends first, empty for one that waits;
    // keys: values for [key] fields of the scenario (-key name value); options: more of sipp's
    // own (-rtp_echo)
    bool start(const QString &scenario, const QString &ip = QStringLiteral("127.0.0.1"),
               const QString &target = QString(), const QList<QPair<QString, QString>> &keys = {},
               const QString &transport = QStringLiteral("u1"), const QStringList &options = {})
    {
        if (!m_dir.isValid())
            return false;
        m_port = FreePorts::udpAndTcp(QHostAddress(ip));
        if (!m_port)
            return false;
        QStringList args{QStringLiteral("-sf"), scenario, QStringLiteral("-i"), ip,
                         QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-t"), transport,
                         QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-nostdin"),
                         QStringLiteral("-timeout"), QStringLiteral("30s"),
                         QStringLiteral("-trace_msg"), QStringLiteral("-message_file"), messagesPath(),
                         QStringLiteral("-trace_err"), QStringLiteral("-error_file"), errorsPath(),
                         QStringLiteral("-mp"), QString::number(FreePorts::udpAndTcp(QHostAddress(ip)))};
        for (const auto &key : keys)
            args << QStringLiteral("-key") << key.first << key.second;
        args << options;
        if (!target.isEmpty())
            args << target;
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("sipp.out")));
        m_process.start(QStringLiteral("sipp"), args);
        if (!m_process.waitForStarted(TiedProcess::kEventLimitMs))
            return false;
        // ready once its socket is bound (it needs a moment to read the scenario)
        const bool tcp = transport.startsWith(QLatin1Char('t'));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < TiedProcess::kEventLimitMs && m_process.state() == QProcess::Running) {
            if (FreePorts::bound(QHostAddress(ip), m_port, tcp))
                return true;
            QTest::qWait(20); // polled until the socket is bound
        }
        return false;
    }

    // true when sipp ended by itself with success within the time
    bool finishedOk(int msecs = TiedProcess::kEventLimitMs)
    {
        if (!m_process.waitForEnd(msecs))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    int exitCode() const { return m_process.exitCode(); }

    void stop() { m_process.end(); }
    // gone at once, as a crashed server: no message of its own leaves
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(TiedProcess::kEventLimitMs);
    }

    quint16 port() const { return m_port; }
    QString messagesPath() const { return m_dir.filePath(QStringLiteral("messages.log")); }
    QString errorsPath() const { return m_dir.filePath(QStringLiteral("errors.log")); }
    QString messages() const { return readAll(messagesPath()); }
    QString errors() const { return readAll(errorsPath()) + readAll(m_dir.filePath(QStringLiteral("sipp.out"))); }

private:
    static QString readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    TiedProcess m_process;
    quint16 m_port = 0;
};
