#pragma once
// The working folder of a test that checks what a library leaves in it: a folder of the test's
// own, since the suite runs other tests in the same build folder at the same time.

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

namespace WorkingFolder {

// makes "work" in the test's temporary folder the working folder; gives the one it left, or an
// empty text when it could not
inline QString enterOwn(const QTemporaryDir &dir)
{
    const QString left = QDir::currentPath();
    if (!QDir(dir.path()).mkpath(QStringLiteral("work")) || !QDir::setCurrent(dir.filePath(QStringLiteral("work"))))
        return QString();
    return left;
}

// what the working folder holds, but the logs of failed tests
inline QStringList files()
{
    QStringList found = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    found.erase(std::remove_if(found.begin(), found.end(), [](const QString &f) { return f.endsWith(QLatin1String(".log")); }),
                found.end());
    return found;
}

} // namespace WorkingFolder
