#pragma once
// The program started as the operator's console for a test: the process prepared as the program
// prepares it (private folders, settings, the look of the run: dark with NT_CONSOLE_DARK set, the
// font), then the controller in console mode logged in to a PBX test peer as 201 with the
// password demo201 through an automatic configuration file, as an administrator hands one out.

#include "../common/tiedprocess.h"
#include "../common/slapdprocess.h"
#include "../common/windowshots.h"
#include "../database/testsupport.h"
#include "../mainwindow/controllerfixture.h"
#include "appglobals.h"
#include "../common/buildpaths.h"
#include "languagesetter.h"
#include "ldapsettings.h"
#include "mainwindowhelmsboard.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "peerlogin.h"
#include "peersync.h"
#include "startup.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace ConsoleStart {

inline void prepareProcess(const QTemporaryDir &dir)
{
    TestSupport::useFolders(dir);
    AppGlobals::initAlertSettings();
    AppGlobals::initGpsPermissionSettings();
    AppGlobals::setConsoleMode(true);
    // the look is chosen before the window is built, as the program does
    const bool dark = qEnvironmentVariableIsSet("NT_CONSOLE_DARK");
    AppGlobals::setDarkMode(dark);
    WindowShots::applyLook(dark);
    StartUp::applyFont(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
    // the program in another language (its longer words) with NT_CONSOLE_LANGUAGE set, as the
    // program loads one at its start
    const QString language = qEnvironmentVariable("NT_CONSOLE_LANGUAGE");
    if (!language.isEmpty()) {
        static LanguageSetter setter;
        LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
        setter.setLanguage(language);
    }
}

// The PBX side of a console test: the peer listening, the operator's extension 201 (password
// demo201) allowed the conferences, and a book of twenty contacts in two groups with a few calls
// and messages. Returns what went wrong, empty when nothing did.
inline QString serveOperator(PbxPeer &peer, PeerFixture::PeerModules &modules)
{
    if (!peer.listen(PbxPeer::Transport::Tcp))
        return QStringLiteral("the peer does not listen");
    modules.login = new PeerLogin(&peer);
    PeerLogin::User user;
    user.password = QStringLiteral("demo201");
    user.rights = QStringList{QStringLiteral("Conferences")};
    modules.login->setUser(QStringLiteral("201"), user);
    modules.sync = new PeerSync(&peer);
    modules.sync->generate(20, 2, 5, 5);
    return QString();
}

// the directory of a test's slapd in the settings, as the operator enters it: read without a
// login, names in cn, numbers in telephoneNumber and mobile
inline void writeDirectory(const QString &host, quint16 port, bool incomingLookup)
{
    LdapSettings settings;
    settings.enable = true;
    settings.server = host;
    settings.port = QString::number(port);
    settings.base = SlapdProcess::peopleBase();
    settings.nameFilter = QStringLiteral("cn");
    settings.numberFilter = QStringLiteral("telephoneNumber;mobile");
    settings.incomingLookup = incomingLookup;
    settings.write();
}

// the controller's components wired, the console logged in and its database open; returns what
// went wrong, empty when nothing did
inline QString logIn(Nimbletalker *controller, const QTemporaryDir &dir, quint16 peerPort)
{
    controller->mainFunction();
    MainWindowHelmsboard *console = controller->console();
    if (!console)
        return QStringLiteral("no console window");
    ControllerFixture::linkWaitsForThePeer(controller->link());
    QSignalSpy loggedIn(controller->reader(), &PBXReader::loggedIn);
    controller->readNewConfFromIniFileFunction(ControllerFixture::accountFile(dir, peerPort));
    if (!QTest::qWaitFor([&loggedIn] { return loggedIn.count() >= 1; }, TiedProcess::kEventLimitMs))
        return QStringLiteral("not logged in to the peer");
    if (!QTest::qWaitFor([console] { return console->database().isOpen(); }, TiedProcess::kEventLimitMs))
        return QStringLiteral("the console's database was not opened");
    return QString();
}

} // namespace ConsoleStart
