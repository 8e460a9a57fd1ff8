#pragma once
// A private PulseAudio server for the tests, started and stopped (by process id) by the test:
// null sinks as loudspeakers and sine sources as microphones, each with a name the test gives.
// start() points PULSE_SERVER of this process at it, so start it before the sound is touched.
// What a loudspeaker plays can be recorded from its monitor.

#include "tiedprocess.h"
#include "tonewav.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

class PrivatePulse
{
public:
    ~PrivatePulse() { stop(); }

    struct Source
    {
        QString name;
        int frequency;
    };

    // sinks: names (their description equals the name); sources: sine generators. The first of
    // each is the server's default.
    bool start(const QStringList &sinks, const QList<Source> &sources)
    {
        if (!m_dir.isValid())
            return false;
        m_sinkNames.clear();
        m_sourceNames.clear();
        m_socket = m_dir.filePath(QStringLiteral("native"));
        QString script = QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n").arg(m_socket);
        for (const QString &sink : sinks)
            script += QStringLiteral("load-module module-null-sink sink_name=%1 sink_properties=device.description=%1\n").arg(sink);
        for (const Source &source : sources)
            script += QStringLiteral("load-module module-sine-source source_name=%1 frequency=%2\n").arg(source.name).arg(source.frequency);
        if (!sinks.isEmpty())
            script += QStringLiteral("set-default-sink %1\n").arg(sinks.first());
        if (!sources.isEmpty())
            script += QStringLiteral("set-default-source %1\n").arg(sources.first().name);
        QFile file(m_dir.filePath(QStringLiteral("test.pa")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(script.toUtf8());
        file.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.setStandardOutputFile(m_dir.filePath(QStringLiteral("pulseaudio.log")));
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("-F"), file.fileName(), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("--disallow-exit")});
        if (!m_server.waitForStarted(TiedProcess::kEventLimitMs))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < TiedProcess::kEventLimitMs && m_server.state() == QProcess::Running) {
            if (pactl({QStringLiteral("info")}))
                break;
            QTest::qWait(100); // the server answers no sooner than it is ready: polled
        }
        if (m_server.state() != QProcess::Running)
            return false;
        qputenv("PULSE_SERVER", serverAddress().toUtf8());
        return true;
    }

    void stop() { m_server.end(); }

    QString serverAddress() const { return QStringLiteral("unix:") + m_socket; }

    // pactl against this server; true when it succeeded. The event loop runs meanwhile: the
    // program and the test's peers live in this thread, and a wait that stops them (a loaded
    // machine takes seconds to start a process) makes the PBX link's watchdog drop the link.
    bool pactl(const QStringList &args, QString *output = nullptr) const
    {
        SpawnedTool p;
        if (!p.run(QStringLiteral("pactl"), QStringList{QStringLiteral("--server=") + serverAddress()} + args))
            return false;
        if (output)
            *output = QString::fromUtf8(p.standardOutput());
        return p.succeeded();
    }

    // a module loaded while the server runs; returns its index (for unloading), empty when the
    // server refused it
    QString loadModule(const QString &module, const QStringList &arguments)
    {
        QString index;
        if (!pactl(QStringList{QStringLiteral("load-module"), module} + arguments, &index))
            return QString();
        return index.trimmed();
    }
    // a sine source added while the server runs
    QString addSource(const Source &source)
    {
        return loadModule(QStringLiteral("module-sine-source"), {QStringLiteral("source_name=") + source.name,
                                                                  QStringLiteral("frequency=%1").arg(source.frequency)});
    }
    // a null sink added while the server runs, with a description of its own (the name the SIP
    // library and the desktop show)
    QString addSink(const QString &name, const QString &description)
    {
        return loadModule(QStringLiteral("module-null-sink"),
                          {QStringLiteral("sink_name=") + name,
                           QStringLiteral("sink_properties='device.description=\"%1\"'").arg(description)});
    }
    // a silent microphone added while the server runs, with a description of its own
    QString addNullSource(const QString &name, const QString &description)
    {
        return loadModule(QStringLiteral("module-null-source"),
                          {QStringLiteral("source_name=") + name, QStringLiteral("description=\"%1\"").arg(description)});
    }
    // The streams the server runs now, one entry per stream, by the name of their device: what
    // plays on which loudspeaker (capture false) or records from which microphone (true). One
    // pactl as a rule: the server never gives a device's index to another, so the names of the
    // indexes seen once are kept, and the devices are listed again only for an index not seen.
    // (A look costs a process start, which a loaded machine makes long: a test that polls where
    // the streams are spends most of its time here.)
    QStringList streamDevices(bool capture) const
    {
        const QString streams = capture ? QStringLiteral("source-outputs") : QStringLiteral("sink-inputs");
        QString streamList;
        if (!pactl({QStringLiteral("list"), QStringLiteral("short"), streams}, &streamList))
            return {QStringLiteral("pactl failed")};
        QHash<QString, QString> &names = capture ? m_sourceNames : m_sinkNames;
        QStringList indexes;
        for (const QString &line : streamList.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            indexes << line.section(QLatin1Char('\t'), 1, 1);
        for (const QString &index : qAsConst(indexes)) {
            if (names.contains(index))
                continue;
            QString deviceList;
            if (!pactl({QStringLiteral("list"), QStringLiteral("short"), capture ? QStringLiteral("sources") : QStringLiteral("sinks")},
                       &deviceList))
                return {QStringLiteral("pactl failed")};
            for (const QString &line : deviceList.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                names.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1, 1));
            break;
        }
        QStringList found;
        for (const QString &index : qAsConst(indexes))
            found << names.value(index, QStringLiteral("?"));
        return found;
    }
    bool unloadModule(const QString &index) { return pactl({QStringLiteral("unload-module"), index}); }
    bool setDefaultSource(const QString &name) { return pactl({QStringLiteral("set-default-source"), name}); }

    // Records what a sink plays (its monitor) for the given time, to a 16 kHz mono WAV file.
    // The event loop runs meanwhile.
    bool record(const QString &sink, int msecs, const QString &wavPath)
    {
        TiedProcess rec;
        rec.start(QStringLiteral("parecord"),
                  {QStringLiteral("--server=") + serverAddress(), QStringLiteral("-d"), sink + QStringLiteral(".monitor"),
                   QStringLiteral("--file-format=wav"), QStringLiteral("--channels=1"), QStringLiteral("--rate=16000"),
                   QStringLiteral("--latency-msec=20"), wavPath});
        if (!rec.waitForStarted(TiedProcess::kEventLimitMs))
            return false;
        QTest::qWait(msecs); // the stretch of sound to record
        // a recorder that has ended already (its server gone) has no process id: a signal to id 0
        // would go to this test's whole process group, the X server and the other tests with it
        const qint64 pid = rec.processId();
        if (pid <= 0)
            return false;
        ::kill(pid_t(pid), SIGINT); // parecord completes its file on SIGINT only
        return rec.waitForFinished(TiedProcess::kEventLimitMs);
    }

    // How loud a sink plays a tone within a while: the loudest quarter of a second, since the way
    // from a program through ALSA to the sound server comes in bursts on a busy machine.
    double loudest(const QString &sink, double tone, int msecs, const QString &wavPath)
    {
        if (!record(sink, msecs, wavPath))
            return -1;
        const TestTones::Samples played = TestTones::readWav(wavPath);
        double loudest = 0;
        for (double from = 0.2; from + 0.25 <= played.seconds(); from += 0.25)
            loudest = qMax(loudest, TestTones::level(played, tone, from, from + 0.25));
        return loudest;
    }
    // the sink plays the tone within a few recordings
    bool plays(const QString &sink, double tone, const QString &wavPath)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (loudest(sink, tone, 3000, wavPath) > 300)
                return true;
        }
        return false;
    }

private:
    QTemporaryDir m_dir;
    TiedProcess m_server;
    QString m_socket;
    // the names of the devices by their index, as streamDevices has seen them
    mutable QHash<QString, QString> m_sinkNames;
    mutable QHash<QString, QString> m_sourceNames;
};
