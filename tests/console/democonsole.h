#pragma once
// The console started as the demo's script starts it, for a test: the settings the script writes
// (console mode, the peer's parking), the look of the run (dark with NT_CONSOLE_DARK set), the
// test peer's demo with the user an agent of its queues, playing calls as the script has it, and
// nothing moving but what the test moves, the first desktop arranged by the peer in the user's store, and the controller logged in
// from the account file with its console shown and its database open.

#include "../common/tiedprocess.h"
#include "../common/boxcloser.h"
#include "../common/windowshots.h"
#include "../mainwindow/controllerfixture.h"
#include "appglobals.h"
#include "mainwindowhelmsboard.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peerdemo.h"
#include "peerdemocalls.h"
#include "peerdemodesk.h"
#include "startup.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace DemoConsole {

// the process prepared: folders, the script's settings, console mode and the look
// the settings the script writes: console mode and the peer's parking
inline void writeScriptSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("User/consoleMode"), true);
    settings.setValue(QStringLiteral("User/useParking"), QString::fromLatin1(PeerDemo::Parking));
    settings.sync();
}

inline QString prepareProcess(const QTemporaryDir &dir)
{
    ControllerFixture::useRunFolders(dir);
    writeScriptSettings();
    AppGlobals::setConsoleMode(StartUp::isConsoleModeConfigured());
    if (!AppGlobals::isConsoleMode())
        return QStringLiteral("console mode not configured");
    // the look is chosen before the window is built, as the program does
    const bool dark = qEnvironmentVariableIsSet("NT_CONSOLE_DARK");
    AppGlobals::setDarkMode(dark);
    WindowShots::applyLook(dark);
    return QString();
}

// The peer's demo on the peer (rooms: the user administrates its two rooms), the store arranged
// and the controller logged in; what went wrong, empty when nothing did.
// the demo's options: the user an agent of its queues, the demo's calls as the script plays
// them (none by itself), nothing else moving
inline PeerDemo::Options options(bool rooms)
{
    PeerDemo::Options options;
    options.agent = true;
    options.rooms = rooms;
    options.presencePeriodMs = 0;
    options.chatterPeriodMs = 0;
    options.agentPeriodMs = 0;
    options.playCalls = true;
    options.incomingCallPeriodMs = 0;
    return options;
}

// what the peer arranges before the program starts; what went wrong, or nothing
inline QString arrange(PeerDemo *demo, const QString &login)
{
    // nobody at the far end hangs up, and no call to the user stops ringing, while a test works
    // with a call
    PeerDemoCalls::Timing timing = demo->calls()->timing();
    timing.talkMs = 600000;
    timing.incomingRingMs = 600000;
    demo->calls()->setTiming(timing);
    // what scripts/run.sh --console has the peer arrange before the program starts
    QString error;
    if (!PeerDemoDesk::prepare(demo->book(), login, &error))
        return error;
    return QString();
}

inline QString start(const QTemporaryDir &dir, PbxPeer &peer, bool rooms, PeerDemo **demo,
                     std::unique_ptr<Nimbletalker> &controller)
{
    if (!peer.listen(PbxPeer::Transport::Tcp))
        return QStringLiteral("the peer does not listen");
    const PeerDemo::Options demoOptions = options(rooms);
    *demo = new PeerDemo(&peer, demoOptions);
    if (const QString arranged = arrange(*demo, demoOptions.login); !arranged.isEmpty())
        return arranged;
    controller = std::make_unique<Nimbletalker>();
    controller->mainFunction();
    MainWindowHelmsboard *console = controller->console();
    if (!console)
        return QStringLiteral("no console window");
    QSignalSpy loggedIn(controller->reader(), &PBXReader::loggedIn);
    controller->readNewConfFromIniFileFunction(ControllerFixture::accountFile(dir, peer.port()));
    if (!QTest::qWaitFor([&loggedIn] { return loggedIn.count() >= 1; }, TiedProcess::kEventLimitMs))
        return QStringLiteral("not logged in to the peer");
    if (!QTest::qWaitFor([console] { return console->isVisible() && console->database().isOpen(); }, TiedProcess::kEventLimitMs))
        return QStringLiteral("the console is not shown with its database");
    return QString();
}

} // namespace DemoConsole
