#include "crashreporting.h"

#include "crashhandler.h"
#include "pbxinfo.h"
#include "userinfo.h"

#include <QDebug>
#include <QFile>
#include <QStandardPaths>

QString CrashReporting::reportPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/chatterlyCrash.log");
}

QByteArray CrashReporting::contextText()
{
    const QString text = QStringLiteral("Adres Ip PBX: %1\nUser login: %2\nPBX type: %3\n"
                                        "Internal book: %4\nPublic book: %5\nPrivate book: %6")
                             .arg(PBXInfo::host(), UserInfo::catalogNumber(), PBXInfo::pbxType(),
                                  UserInfo::internalBookPermission(),
                                  UserInfo::publicBookPermission(),
                                  UserInfo::privateBookPermission());
    return text.toUtf8();
}

void CrashReporting::refreshContext()
{
    if (CrashHandler::isInstalled())
        CrashHandler::setContext(contextText());
}

void installCrashReporting()
{
    if (!CrashHandler::install(QFile::encodeName(CrashReporting::reportPath())))
        qWarning("Can't init CrashRpt");
    CrashReporting::refreshContext();
}

void uninstallCrashReporting() { CrashHandler::uninstall(); }
