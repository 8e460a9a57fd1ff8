#pragma once
// Private folders for a test that starts the program: the program and the test (and a restarted
// program) share them through the environment the program inherits.

#include "../common/tiedprocess.h"
#include "buildpaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace ProgramHome {

inline void use(const QString &home)
{
    QDir().mkpath(home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/run")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/cfg")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// where the program keeps its data when it runs under that application name
inline QString dataFolder(const QString &home, const QString &appName)
{
    return home + QStringLiteral("/data/Korvel/") + appName;
}

// a file of that folder as text; empty while it does not exist
inline QString dataFileText(const QString &home, const QString &appName, const QString &name)
{
    QFile f(dataFolder(home, appName) + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The account file an administrator hands out, for user 201 (password demo201) of a PBX test
// peer on 127.0.0.1 and that port, written into home; its path, empty when it could not be written
inline QString writePeerAccount(const QString &home, quint16 port)
{
    QFile account(home + QStringLiteral("/peer.korvel-config"));
    if (!account.open(QIODevice::WriteOnly))
        return QString();
    account.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=201\npassword=demo201\n").arg(port).toUtf8());
    return account.fileName();
}

// The install rules of this very build staged under stage (DESTDIR) with the prefix /usr, as the
// package's own step runs them; false with what cmake said in *output when they failed.
inline bool stageInstallRules(const QString &stage, QByteArray *output)
{
    TiedProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), stage);
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral("cmake"), {QStringLiteral("--install"), BuildPaths::binaryDir(), QStringLiteral("--prefix"),
                                            QStringLiteral("/usr")});
    const bool finished = install.waitForEnd();
    *output = install.readAll();
    return finished && install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
}

} // namespace ProgramHome
