#include "coredumps.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>

bool CoreDumps::forbid()
{
    bool ok = true;
    // no core file, whatever limit the shell gave
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_CORE, &none) != 0) {
        qWarning() << "CoreDumps::forbid" << "core size limit not set:" << std::strerror(errno);
        ok = false;
    }
    // a collector that a pipe in core_pattern feeds ignores the limit; a process that is not
    // dumpable is not handed to it at all, nor open to ptrace by the same user
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        qWarning() << "CoreDumps::forbid" << "not dumpable refused:" << std::strerror(errno);
        ok = false;
    }
    return ok;
}
