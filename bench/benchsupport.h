#pragma once
// What every timing program does first.

#include <QCoreApplication>
#include <QTemporaryDir>

// settings and databases in a folder of their own, so a run never touches the user's, and no log
// lines between the figures
inline void prepareBenchEnvironment(const QTemporaryDir &dir)
{
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerBench"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}
