#pragma once
// A real Secret Service for the tests: a private D-Bus session bus with gnome-keyring-daemon on
// it, both started and stopped by the test, in a temporary home of their own. Start it before
// anything in the process touches the session bus.

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "tiedprocess.h"

#include <csignal>

class PrivateSecretService
{
public:
    ~PrivateSecretService()
    {
        // A client of the bus in this process that the desktop's own library keeps (the secret
        // store's) ends the process with SIGTERM once its bus goes away; at the end of a test
        // that is no fault, and the test's own result must stand.
        std::signal(SIGTERM, SIG_IGN);
        stop();
    }

    // withKeyring false gives a session bus on which no secret store answers
    bool start(bool withKeyring = true)
    {
        if (!m_dir.isValid())
            return false;
        const QString home = m_dir.path() + QStringLiteral("/home");
        const QString runtime = m_dir.path() + QStringLiteral("/run");
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // A bus of its own configuration: the system's session configuration would start the
        // desktop's keyring on demand, and the test without a store would get one.
        const QString config = m_dir.path() + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                   "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
                   "<listen>unix:path=" + m_dir.path().toUtf8() + "/bus</listen><auth>EXTERNAL</auth>"
                   "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        file.close();
        m_bus.setProgram(QStringLiteral("dbus-daemon"));
        m_bus.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        m_bus.start();
        if (!m_bus.waitForStarted(TiedProcess::kEventLimitMs) || !m_bus.waitForReadyRead(TiedProcess::kEventLimitMs))
            return false;
        m_address = m_bus.readLine().trimmed();
        if (m_address.isEmpty())
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
        if (!withKeyring)
            return true;

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(m_address));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_keyring.setProcessEnvironment(env);
        m_keyring.setProgram(QStringLiteral("gnome-keyring-daemon"));
        m_keyring.setArguments({QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                QStringLiteral("--components=secrets")});
        m_keyring.start();
        if (!m_keyring.waitForStarted(TiedProcess::kEventLimitMs))
            return false;
        m_keyring.write(keyringPassword());
        m_keyring.closeWriteChannel();

        QDBusConnection bus = QDBusConnection::sessionBus();
        return QTest::qWaitFor([&bus] {
            return bus.isConnected() && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
        }, NtTry::limit(10000));
    }

    // the store ends, its bus stays: a desktop whose store has gone away
    void stopKeyring() { m_keyring.end(); }

    // the store keeps its answers back (a locked keyring waiting for the user), then gives them
    bool holdKeyring(bool hold)
    {
        return m_keyring.processId() > 0 && ::kill(pid_t(m_keyring.processId()), hold ? SIGSTOP : SIGCONT) == 0;
    }

    void stop()
    {
        m_keyring.end();
        m_bus.end();
    }

    QString root() const { return m_dir.path(); }
    static QByteArray keyringPassword() { return QByteArrayLiteral("unlock-the-test-keyring"); }

private:
    QTemporaryDir m_dir;
    TiedProcess m_bus;
    TiedProcess m_keyring;
    QByteArray m_address;
};
