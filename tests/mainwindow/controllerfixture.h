#pragma once
// Shared by the main window's tests that run the controller against the PBX test peer: the
// process-wide set-up and the account file a PBX administrator hands out, pointing at the peer.

#include "../database/testsupport.h"
#include "appglobals.h"
#include "startup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace ControllerFixture {

inline void useRunFolders(const QTemporaryDir &dir)
{
    TestSupport::useFolders(dir);
    AppGlobals::initAlertSettings();
    AppGlobals::initGpsPermissionSettings();
    StartUp::applyFont(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
    // The test peer answers in this thread, which also paints the windows and takes their
    // screenshots: on a loaded machine it misses the watchdog's deadline, and the link it drops
    // takes the requests in flight with it. Only the peer's own drops end a connection here.
    AppGlobals::setWatchdogDisabled(true);
}

// an account at the peer's port, the demo account (201, "demo201") unless told; returns the file's path
inline QString accountFile(const QTemporaryDir &dir, quint16 port, const QString &login = QStringLiteral("201"),
                           const QString &password = QStringLiteral("demo201"))
{
    const QString file = dir.filePath(QStringLiteral("peer.korvel-config"));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("[desktop]\naddress=127.0.0.1:%1\nlogin=%2\npassword=%3\n")
                    .arg(port)
                    .arg(login, password)
                    .toUtf8());
    return file;
}

} // namespace ControllerFixture
