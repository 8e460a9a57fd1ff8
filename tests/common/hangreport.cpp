// Linked into every test program (cmake/NtArea.cmake). CTest ends an entry that passes its limit
// with SIGKILL, which leaves no word of where the test stood, and a test's own debug lines may
// have reached Qt Test's cap on messages long before. When the entry's limit is known
// (NT_ENTRY_LIMIT, in seconds, which CMake sets for every test entry), a thread of this file waits
// until shortly before it and then writes the stack of every thread of the process to stderr,
// through gdb. The test goes on as before; CTest still ends it at its limit.
//
// A program of the tests that crashes (a bad access, an abort, a bus or arithmetic fault) writes
// its stacks the same way and then ends with its signal, as it would have. Qt Test puts a handler
// of its own in place while a test case runs, which writes the stacks likewise; this one serves
// what runs outside it: the benchmarks' smoke runs and a test program's own start and end.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// What the crash handler needs, made before any crash: in the handler only system calls.
constexpr const char *kGdb = "/usr/bin/gdb";
char crashPid[16];
const char *crashArguments[] = {kGdb, "-nx", "-batch", "-iex", "set print thread-events off", "-p", crashPid,
                                "-ex", "thread apply all backtrace", nullptr};
char crashStack[1 << 16];

void say(const char *text)
{
    size_t left = 0;
    while (text[left])
        ++left;
    while (left > 0) {
        const ssize_t written = write(2, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= size_t(written);
    }
}

void onCrash(int signal)
{
    // the handler was reset when the signal came (SA_RESETHAND): the signal raised at the end
    // ends the process, and a second crash meanwhile too
    say("\n=== the program crashed; the stacks of its threads: ===\n");
    // this process, which may be a child forked after the handler was set
    char digits[16];
    int length = 0;
    for (pid_t pid = getpid(); pid > 0 && length < 15; pid /= 10)
        digits[length++] = char('0' + pid % 10);
    for (int i = 0; i < length; ++i)
        crashPid[i] = digits[length - 1 - i];
    crashPid[length] = 0;
#ifdef PR_SET_PTRACER
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
#endif
    const pid_t debugger = vfork();
    if (debugger == 0) {
        const int nothing = open("/dev/null", O_RDONLY);
        if (nothing >= 0)
            dup2(nothing, 0);
        dup2(2, 1);
        execv(kGdb, const_cast<char *const *>(crashArguments));
        _exit(127);
    }
    int status = 0;
    if (debugger > 0)
        while (waitpid(debugger, &status, 0) < 0 && errno == EINTR) {
        }
    if (debugger < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        say("=== no stacks: gdb could not attach ===\n");
    say("=== end of the stacks ===\n");
    raise(signal);
}

void reportCrashes()
{
    if (access(kGdb, X_OK) != 0)
        return;
    // a stack overflow leaves the handler no stack of the thread's own
    stack_t own = {};
    own.ss_sp = crashStack;
    own.ss_size = sizeof crashStack;
    sigaltstack(&own, nullptr);
    struct sigaction action = {};
    action.sa_handler = onCrash;
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(signal, &action, nullptr);
}

struct HangReport
{
    HangReport()
    {
        reportCrashes();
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
