// Linked into every test program and benchmark (cmake/NtArea.cmake, bench/CMakeLists.txt). An
// entry that shows windows on X (CMake gives every such entry NT_OWN_DISPLAY, the screen as
// "<width>x<height>x<depth>") runs on an X server of its own with its window manager, started
// here before main() and so before the application object. No other entry's window can then
// take its focus, its keys or its place on the screen, whatever that entry does, and the X11
// entries run side by side instead of one at a time. The programs a test starts share its server
// (DISPLAY); the server and its window manager end with the test, also when it is killed.

#include "ownxserver.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct OwnDisplay
{
    OwnDisplay()
    {
        const char *screen = std::getenv("NT_OWN_DISPLAY");
        if (!screen || !*screen)
            return;
        const std::string size = screen;
        // a program this one starts (the program under test, a second instance) shows its
        // windows here too, instead of starting a server of its own
        unsetenv("NT_OWN_DISPLAY");
        server = std::make_unique<OwnXServer>(true, size.c_str());
        serverScreen = size;
        if (!server->isReady()) {
            std::fprintf(stderr, "no X server of the entry's own could be started (Xvfb %s with openbox)\n",
                         size.c_str());
            std::fflush(stderr);
            server.reset();
            std::_Exit(1);
        }
    }
    std::unique_ptr<OwnXServer> server;
    std::string serverScreen;
};

OwnDisplay ownDisplay;

} // namespace

std::string OwnXServer::entryServerScreen()
{
    return ownDisplay.server ? ownDisplay.serverScreen : std::string();
}
