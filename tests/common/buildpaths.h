#pragma once
// Where the build folder and the sources are, found when a test or timing program runs: CTest
// hands them over in the environment (NT_BINARY_DIR, NT_SOURCE_DIR, NT_TEST_SOURCE_DIR), and a
// program started by hand finds them from its own place in the build folder and the build's
// CMakeCache.txt. No path is compiled in, so the object files of a checkout in one folder serve a
// checkout in any other (the compiler cache finds them).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace BuildPaths {

namespace detail {

inline QString fromEnvironment(const char *name)
{
    return QDir::cleanPath(qEnvironmentVariable(name));
}

inline QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// the nearest folder upwards from the running program that holds the build's cache
inline QString findBinaryDir()
{
    QDir dir(programFolder());
    do {
        if (dir.exists(QStringLiteral("CMakeCache.txt")))
            return dir.absolutePath();
    } while (dir.cdUp());
    return QString();
}

// "KEY:TYPE=value" of the build's cache
inline QString cacheValue(const QString &binaryDir, const QByteArray &key)
{
    QFile cache(binaryDir + QStringLiteral("/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        const int type = line.indexOf(':');
        const int value = line.indexOf('=');
        if (type > 0 && value > type && line.left(type) == key)
            return QString::fromUtf8(line.mid(value + 1));
    }
    return QString();
}

} // namespace detail

// the build folder (the program lies in build/, a test in build/tests/<area>/)
inline QString binaryDir()
{
    static const QString dir = qEnvironmentVariableIsEmpty("NT_BINARY_DIR") ? detail::findBinaryDir()
                                                                            : detail::fromEnvironment("NT_BINARY_DIR");
    return dir;
}

// the top of the source tree
inline QString sourceDir()
{
    static const QString dir = qEnvironmentVariableIsEmpty("NT_SOURCE_DIR")
                                   ? detail::cacheValue(binaryDir(), QByteArrayLiteral("CMAKE_HOME_DIRECTORY"))
                                   : detail::fromEnvironment("NT_SOURCE_DIR");
    return dir;
}

// the source folder of the running test: the build folder mirrors the source tree
inline QString testSourceDir()
{
    static const QString dir =
        qEnvironmentVariableIsEmpty("NT_TEST_SOURCE_DIR")
            ? QDir::cleanPath(sourceDir() + QLatin1Char('/') + QDir(binaryDir()).relativeFilePath(detail::programFolder()))
            : detail::fromEnvironment("NT_TEST_SOURCE_DIR");
    return dir;
}

} // namespace BuildPaths
