#pragma once
// The loopback RTSP server of the video tests (nt_rtspserver) as a child process on a free
// port: moving MJPEG test streams at "/pattern" and "/cam1" .. "/cam4", and an H.264 clip at
// "/clip" when one is given. terminate() ends it as a dying camera would, freeze() stops it
// (SIGSTOP) as a hung one would. Started with {"--auth", "user:password"} every stream asks for
// that login, as a camera with a password does, and logins() counts the logins tried on it.

#include "buildpaths.h"
#include "freezableprocess.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class RtspServerProcess
{
public:
    explicit RtspServerProcess(const QStringList &args = {}) : m_args(args) {}
    ~RtspServerProcess() { kill(); }

    // true once the server listens (within timeoutMs)
    bool start(int timeoutMs = TiedProcess::kEventLimitMs)
    {
        m_process.setProgram(BuildPaths::binaryDir() + QStringLiteral("/tests/video/nt_rtspserver"));
        m_process.setArguments(m_args);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(timeoutMs))
            return false;
        static const QRegularExpression ready(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer timer;
        timer.start();
        m_out.clear();
        while (timer.elapsed() < timeoutMs && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(100);
            m_out += m_process.readAllStandardOutput();
            const QRegularExpressionMatch m = ready.match(QString::fromUtf8(m_out));
            if (m.hasMatch()) {
                m_port = m.captured(1).toInt();
                return true;
            }
        }
        return false;
    }

    int port() const { return m_port; }
    // the requests with credentials (logins) the server has had since it started
    int logins()
    {
        m_out += m_process.readAllStandardOutput();
        return m_out.count("nt_rtspserver: login\n");
    }
    qint64 pid() const { return m_process.processId(); }
    QString url(const QString &path, const QString &credentials = QString()) const
    {
        const QString user = credentials.isEmpty() ? QString() : credentials + QLatin1Char('@');
        return QStringLiteral("rtsp://") + user + QStringLiteral("127.0.0.1:") + QString::number(m_port) + path;
    }

    // SIGTERM, as a camera that goes away
    void terminate() { m_process.end(SIGTERM); }
    void freeze() { m_process.freeze(); }
    void resume() { m_process.resume(); }
    void kill() { m_process.end(SIGKILL); }

private:
    QStringList m_args;
    FreezableProcess m_process;
    QByteArray m_out;
    int m_port = 0;
};
