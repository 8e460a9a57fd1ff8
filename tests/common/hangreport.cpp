// Linked into every test program (cmake/NtArea.cmake). CTest ends an entry that passes its limit
// with SIGKILL, which leaves no word of where the test stood, and a test's own debug lines may
// have reached Qt Test's cap on messages long before. When the entry's limit is known
// (NT_ENTRY_LIMIT, in seconds, which CMake sets for every test entry), a thread of this file waits
// until shortly before it and then writes the stack of every thread of the process to stderr,
// through gdb. The test goes on as before; CTest still ends it at its limit.

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

void writeStacks(int after, int limit)
{
    std::fprintf(stderr, "\n=== %d s into its limit of %d s the test has not ended; the stacks of its threads: ===\n",
                 after, limit);
    std::fflush(stderr);
    // where the kernel lets only a process's ancestors attach to it, it lets the debugger too
#ifdef PR_SET_PTRACER
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
#endif
    char command[160];
    std::snprintf(command, sizeof command,
                  "gdb -nx -batch -iex 'set print thread-events off' -p %d -ex 'thread apply all backtrace' "
                  "</dev/null 1>&2",
                  int(getpid()));
    if (std::system(command) != 0)
        std::fprintf(stderr, "=== no stacks: gdb is missing or could not attach ===\n");
    std::fprintf(stderr, "=== end of the stacks ===\n");
    std::fflush(stderr);
}

struct HangReport
{
    HangReport()
    {
        const char *value = std::getenv("NT_ENTRY_LIMIT");
        const int limit = value ? std::atoi(value) : 0;
        if (limit <= 0)
            return;
        // time enough for the debugger on a busy machine before CTest's kill
        const int after = limit - std::max(30, limit / 6);
        if (after <= 0)
            return;
        std::thread([after, limit] {
            std::this_thread::sleep_for(std::chrono::seconds(after));
            writeStacks(after, limit);
        }).detach();
    }
};

const HangReport report;

} // namespace
