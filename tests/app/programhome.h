#pragma once
// Private folders for a test that starts the program: the program and the test (and a restarted
// program) share them through the environment the program inherits.

#include <QDir>
#include <QFile>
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

} // namespace ProgramHome
