#include "soundsystemexit.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <link.h>

namespace {

void endWithStatus(int status, void *)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

// Runs while the application object goes: every use of the sound devices has begun by then, so
// the plug-in's end is already among the exit handlers, and a handler added now runs before it.
void armAtApplicationEnd()
{
    if (SoundSystemExit::pluginLoaded())
        on_exit(endWithStatus, nullptr);
}

void armWithTheApplication() { qAddPostRoutine(armAtApplicationEnd); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(armWithTheApplication)

bool SoundSystemExit::pluginLoaded()
{
    return dl_iterate_phdr(
               [](dl_phdr_info *info, size_t, void *) -> int {
                   const char *name = info->dlpi_name;
                   if (!name)
                       return 0;
                   const char *slash = std::strrchr(name, '/');
                   return std::strcmp(slash ? slash + 1 : name, PluginFileName) == 0 ? 1 : 0;
               },
               nullptr)
        != 0;
}
