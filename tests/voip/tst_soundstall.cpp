// The notification player against a sound server of the test's own that stops answering (held
// with SIGSTOP): the ringtone and the message sound are asked for and stopped while the server
// stands still, and the program's thread goes on turning; once the server answers again, the
// next ringtone plays.
#include "../common/tiedprocess.h"
#include "appglobals.h"
#include "notificationplayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>

namespace {

QString pactl(const QStringList &arguments)
{
    TiedProcess p;
    p.start(QStringLiteral("pactl"), arguments);
    if (!p.waitForFinished(TiedProcess::kEventLimitMs))
        return QStringLiteral("<pactl did not answer>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// the streams of this process on the server that run (not corked)
int runningStreams()
{
    const QString pid = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    int running = 0;
    for (const QString &block : pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")})
                                    .split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts))
        if (block.contains(pid) && block.contains(QStringLiteral("Corked: no")))
            ++running;
    return running;
}

} // namespace

class TestSoundStall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    TiedProcess m_server;

    // the event loop's turns while the player is asked for sounds: a timer's ticks keep coming
    static bool loopTurns()
    {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(10);
        return QTest::qWaitFor([&ticks] { return ticks >= 10; }, TiedProcess::kEventLimitMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppGlobals::setSoundsEnabled(true);
        AppGlobals::setRingtoneSound(true);
        AppGlobals::setNewMessageSound(true);
        const QString dir = m_dir.path();
        QFile config(dir + QStringLiteral("/default.pa"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1/native\n"
                                    "load-module module-null-sink sink_name=null\nset-default-sink null\n")
                         .arg(dir)
                         .toUtf8());
        config.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
            env.insert(QLatin1String(name), dir);
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("-F"), config.fileName(), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("--disallow-exit")});
        QVERIFY2(m_server.waitForStarted(TiedProcess::kEventLimitMs), qPrintable(m_server.errorString()));
        const QString socket = dir + QStringLiteral("/native");
        WAIT_VERIFY2(QFile::exists(socket) || m_server.state() == QProcess::NotRunning, "the sound server never listened");
        QVERIFY(QFile::exists(socket));
        // the player's sound library meets this server only
        qputenv("PULSE_SERVER", QByteArray("unix:") + socket.toUtf8());
    }

    void cleanupTestCase()
    {
        if (m_server.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_server.processId()), SIGCONT);
            m_server.terminate();
            QVERIFY(m_server.waitForEnd());
        }
    }

    void stalledServerStopsNothing()
    {
        NotificationPlayer player;
        player.setUserRingtoneType(0);
        player.setNewMessageRingtoneType(0);
        player.playRinging();
        WAIT_COMPARE(runningStreams(), 1);
        player.stopNotification();
        WAIT_COMPARE(runningStreams(), 0);

        // the server stands still: nothing the player is asked waits for it
        QVERIFY(::kill(pid_t(m_server.processId()), SIGSTOP) == 0);
        player.playRinging();
        QVERIFY(loopTurns());
        player.stopNotification();
        player.playTestNewMessage();
        QVERIFY(loopTurns());
        player.stopNotification();
        QVERIFY(loopTurns());

        // it answers again: the sounds asked for meanwhile end, and the next ringtone plays
        QVERIFY(::kill(pid_t(m_server.processId()), SIGCONT) == 0);
        WAIT_COMPARE(runningStreams(), 0);
        player.playRinging();
        WAIT_COMPARE(runningStreams(), 1);
        player.stopNotification();
        WAIT_COMPARE(runningStreams(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSoundStall)
#include "tst_soundstall.moc"
