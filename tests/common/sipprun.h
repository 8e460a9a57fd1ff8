#pragma once
// One run of sipp with a scenario file: a scripted SIP peer that checks the exact requests it
// gets (a request that does not match fails the run) or sends requests of its own. It runs on
// a loopback address and ports of its own choosing (port() tells the SIP port once start()
// returned), keeps a trace of every message, and is stopped by its process id.
//
// The free ports are picked by binding and letting go, so another test may take one before sipp
// binds it: sipp then ends at once, and the run starts again on fresh ports (a few times at most).
// A start that fails says why in failure() (sipp's exit code and its own words) and puts the
// command and sipp's whole output in the test's output.

#include "freeports.h"
#include "tiedprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTest>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <functional>

class SippRun
{
public:
    // sipp binds the SIP port (UDP or TCP, after the transport) and two media ports: audio on
    // `media`, video on `media + 2`
    struct Ports
    {
        quint16 sip = 0;
        quint16 media = 0;
    };

    // how many times a start tries, each on fresh ports, while sipp finds a port taken
    static constexpr int kTries = 4;

    ~SippRun() { stop(); }

    // scenario: an XML file; ip: the address sipp binds (127.0.0.2 plays a stranger);
    // target: "host:port" for a scenario that sends first, empty for one that waits;
    // keys: values for [key] fields of the scenario (-key name value); options: more of sipp's
    // own (-rtp_echo). True once sipp's own sockets are bound. Else false: failure() says why,
    // and the test's output has the command and sipp's whole output besides.
    bool start(const QString &scenario, const QString &ip = QStringLiteral("127.0.0.1"),
               const QString &target = QString(), const QList<QPair<QString, QString>> &keys = {},
               const QString &transport = QStringLiteral("u1"), const QStringList &options = {})
    {
        m_failure.clear();
        m_port = 0;
        if (!m_dir.isValid())
            return fail(QStringLiteral("sipp not started: no temporary folder (%1)").arg(m_dir.errorString()));
        const bool tcp = transport.startsWith(QLatin1Char('t'));
        QString earlier;
        for (int attempt = 1; attempt <= kTries; ++attempt) {
            const Ports ports = pickPorts(QHostAddress(ip));
            if (!ports.sip || !ports.media)
                return fail(QStringLiteral("sipp not started: no free ports on %1%2").arg(ip, earlier));
            QStringList args{QStringLiteral("-sf"), scenario, QStringLiteral("-i"), ip,
                             QStringLiteral("-p"), QString::number(ports.sip), QStringLiteral("-t"), transport,
                             QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-nostdin"),
                             QStringLiteral("-timeout"), QStringLiteral("30s"),
                             QStringLiteral("-trace_msg"), QStringLiteral("-message_file"), messagesPath(),
                             QStringLiteral("-trace_err"), QStringLiteral("-error_file"), errorsPath(),
                             QStringLiteral("-mp"), QString::number(ports.media)};
            for (const auto &key : keys)
                args << QStringLiteral("-key") << key.first << key.second;
            args << options;
            if (!target.isEmpty())
                args << target;
            const QString where = QStringLiteral("try %1 of %2, SIP port %3 (%4), media ports %5 and %6")
                                      .arg(attempt)
                                      .arg(kTries)
                                      .arg(ports.sip)
                                      .arg(tcp ? QStringLiteral("TCP") : QStringLiteral("UDP"))
                                      .arg(ports.media)
                                      .arg(ports.media + 2);
            const QString ended = launch(args, ports, tcp);
            if (ended.isEmpty()) {
                m_port = ports.sip;
                return true;
            }
            const QString output = readAll(outputPath());
            if (portWasTaken(output) && attempt < kTries) {
                earlier += QStringLiteral("\nbefore that, %1: %2").arg(where, events(output));
                qInfo("SippRun: a port of sipp was taken (%s: %s); sipp starts again on fresh ports", qPrintable(where),
                      qPrintable(events(output)));
                continue;
            }
            // what sipp said first: a failed check cuts its message short
            return fail(QStringLiteral("%1 (%2)\nsipp said: %3%4").arg(ended, where, events(output), earlier),
                        QStringLiteral("`sipp %1`\nits whole output:\n%2").arg(args.join(QLatin1Char(' ')), output));
        }
        return false;
    }

    // why the last start() failed: what happened, with sipp's exit code and its own words, and
    // the ports that earlier tries found taken; empty after a start that succeeded
    const QString &failure() const { return m_failure; }

    // A SIP port free for UDP and TCP, and two media ports two apart free for UDP, none of them
    // the same; free a moment ago, when they were looked at.
    static Ports freePorts(const QHostAddress &ip)
    {
        Ports ports;
        ports.sip = FreePorts::udpAndTcp(ip);
        for (int attempt = 0; ports.sip && attempt < 50; ++attempt) {
            QUdpSocket audio;
            if (!audio.bind(ip, 0))
                continue;
            const quint16 media = audio.localPort();
            if (media > 65533 || media == ports.sip || media + 2 == ports.sip)
                continue;
            QUdpSocket video;
            if (video.bind(ip, quint16(media + 2))) {
                ports.media = media;
                return ports;
            }
        }
        return ports;
    }

    // where each try runs (freePorts); a test of the retry hands out ports it holds itself
    std::function<Ports(const QHostAddress &)> pickPorts = &SippRun::freePorts;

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
    QString errors() const { return readAll(errorsPath()) + readAll(outputPath()); }

private:
    static QString readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString outputPath() const { return m_dir.filePath(QStringLiteral("sipp.out")); }

    // Starts sipp and waits until its own sockets are bound: the SIP port, then the audio and
    // the video media port (in that order). A socket of another process on one of the ports does
    // not count: sipp is then about to end on it. Empty when sipp is ready; else what happened.
    QString launch(const QStringList &args, const Ports &ports, bool tcp)
    {
        // a try's traces are its own
        QFile::remove(messagesPath());
        QFile::remove(errorsPath());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(outputPath());
        m_process.start(QStringLiteral("sipp"), args);
        if (!m_process.waitForStarted(TiedProcess::kEventLimitMs))
            return QStringLiteral("sipp did not start: %1").arg(m_process.errorString());
        const qint64 pid = m_process.processId();
        const auto bound = [&] {
            return FreePorts::boundBy(pid, ports.sip, tcp) && FreePorts::boundBy(pid, ports.media, false)
                   && FreePorts::boundBy(pid, quint16(ports.media + 2), false);
        };
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < TiedProcess::kEventLimitMs && m_process.state() == QProcess::Running) {
            if (bound())
                return QString();
            QTest::qWait(20); // polled until the sockets are bound
        }
        // a scenario that sends first may have run to its end between two looks
        if (m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0)
            return QString();
        if (m_process.state() == QProcess::Running) {
            m_process.end();
            return QStringLiteral("sipp ran for %1 s and did not bind its sockets; it was ended")
                .arg(clock.elapsed() / 1000);
        }
        return m_process.exitStatus() == QProcess::NormalExit
                   ? QStringLiteral("sipp ended before its sockets were bound, exit code %1").arg(m_process.exitCode())
                   : QStringLiteral("sipp was ended by a signal before its sockets were bound (%1)")
                         .arg(m_process.errorString());
    }

    // What sipp says of a socket it could not bind because the port is in use: it ends with the
    // exit code of a failed bind (254, "-2: Fatal error binding a socket") and names the error
    // (EADDRINUSE, 98), e.g. "Unable to bind main socket, errno = 98 (Address already in use)"
    // or "Unable to bind audio RTP socket (IP=127.0.0.1, port=40000), errno = 98 (...)". Another
    // bind error (an address the machine lacks, errno 99) ends with 255.
    bool portWasTaken(const QString &output) const
    {
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 254
               && output.contains(QLatin1String("errno = 98"));
    }

    // sipp's own messages, the lines before its screen, without their time stamps
    static QString events(const QString &output)
    {
        QStringList lines;
        for (const QString &line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("-----")))
                break;
            // "2024-01-31<tab>12:00:00.000000<tab>1706702400.000000: Unable to ..."
            const QString text = line.contains(QLatin1Char('\t')) ? line.section(QStringLiteral(": "), 1, -1) : line;
            // (sipp may print a message twice)
            if (!text.trimmed().isEmpty() && !lines.contains(text.trimmed()))
                lines << text.trimmed();
        }
        return lines.isEmpty() ? QStringLiteral("(nothing)") : lines.join(QStringLiteral("; "));
    }

    // the failure in full goes to the test's output (a check's message is cut short)
    bool fail(const QString &failure, const QString &more = QString())
    {
        m_failure = failure;
        qWarning("SippRun: %s%s%s", qPrintable(failure), more.isEmpty() ? "" : "\n", qPrintable(more));
        return false;
    }

    QTemporaryDir m_dir;
    TiedProcess m_process;
    quint16 m_port = 0;
    QString m_failure;
};
