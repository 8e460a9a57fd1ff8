// Ends a process group when the test that started it dies: nt_groupwatch <test's pid> <group>.
// TiedProcess starts one beside each program it starts. It is a program of its own, started
// without a copy of the test (posix_spawn): a forked copy of a large test that lived as long as
// the program shared every page of the test with it, and each page the test wrote afterwards was
// copied at a fault of its own. The test starts it with the ending signals blocked, so that none
// slips by before the wait below, and with no file of the test open (CTest waits for the test's
// output to close).

#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const pid_t test = pid_t(std::atol(argv[1]));
    const pid_t group = pid_t(std::atol(argv[2]));
    if (test <= 1 || group <= 1)
        return 2;
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&ending, s);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // the test died before the line above took effect: its parent-death signal will not come
    if (::getppid() == test) {
        int signal = 0;
        sigwait(&ending, &signal);
    }
    ::kill(-group, SIGKILL);
    return 0;
}
