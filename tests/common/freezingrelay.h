#pragma once
// A relay between the program under test and a server that stops the whole test process (every
// thread, as a busy machine does) while the server's next bytes come, then wakes it: for the
// deadlines that must not take our own standing still for the server's silence. The relay is
// freezingrelay.py beside this file; see there what it passes when.

#include "buildpaths.h"
#include "tiedprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>

class FreezingRelay
{
public:
    struct Options
    {
        qint64 before = 0;  // the server's bytes passed before the stop
        qint64 during = 0;  // passed while the process stands still (0 and silent: a silent server)
        int freezeMs = 0;   // how long the process stands still
        bool silent = false; // nothing more comes after the stop
        // connects to the relay stay pending until stopWithConnects() (freezingrelay.py)
        bool pendingConnects = false;
    };

    // A stop in the middle of an encrypted answer: a piece of its stream comes while the process
    // stands still (answered), which the network thread cannot hand over alone, so that a deadline
    // of the program is overdue before any byte of the stop reaches it; or nothing more comes.
    static Options stopInTheAnswer(bool answered, int freezeMs)
    {
        Options stop;
        stop.before = 64 * 1024;
        stop.during = answered ? 256 : 0;
        stop.freezeMs = freezeMs;
        stop.silent = !answered;
        return stop;
    }

    ~FreezingRelay() { m_process.end(); }

    // between the program and a server on a TCP port of loopback
    bool start(quint16 targetPort, const Options &options)
    {
        return run({QStringLiteral("--target-port"), QString::number(targetPort)}, options);
    }
    // between the program and a server on a local socket: the relay listens at path, the server
    // at targetPath
    bool startLocal(const QString &path, const QString &targetPath, const Options &options)
    {
        return run({QStringLiteral("--unix"), path, QStringLiteral("--target-unix"), targetPath}, options);
    }

    quint16 port() const { return m_port; }

    // with pendingConnects: stops the process now, and the pending connect is made meanwhile
    // (unless silent)
    void stopWithConnects()
    {
        m_process.write("stop\n");
        m_process.waitForBytesWritten(TiedProcess::kEventLimitMs);
    }

    // whether the relay has woken the process after its stop
    bool woke()
    {
        while (m_process.canReadLine()) {
            if (m_process.readLine().trimmed() == "WOKE")
                m_woke = true;
        }
        return m_woke;
    }

private:
    bool run(const QStringList &where, const Options &options)
    {
        QStringList args = QStringList{BuildPaths::sourceDir() + QStringLiteral("/tests/common/freezingrelay.py")} + where;
        args << QStringLiteral("--pid") << QString::number(QCoreApplication::applicationPid())
             << QStringLiteral("--before") << QString::number(options.before) << QStringLiteral("--during")
             << QString::number(options.during) << QStringLiteral("--freeze-ms") << QString::number(options.freezeMs);
        if (options.silent)
            args << QStringLiteral("--silent");
        if (options.pendingConnects)
            args << QStringLiteral("--pending-connects");
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-u")} + args);
        if (!m_process.waitForStarted(TiedProcess::kEventLimitMs))
            return false;
        const QByteArray line = nextLine();
        if (line == "LISTENING")
            return true;
        m_port = line.startsWith("PORT ") ? quint16(line.mid(5).toUInt()) : 0;
        return m_port != 0;
    }

    QByteArray nextLine()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < TiedProcess::kEventLimitMs && m_process.state() == QProcess::Running) {
            if (m_process.canReadLine())
                return m_process.readLine().trimmed();
            m_process.waitForReadyRead(200);
        }
        return QByteArray();
    }

    TiedProcess m_process;
    quint16 m_port = 0;
    bool m_woke = false;
};
