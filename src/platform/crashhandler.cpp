#include "crashhandler.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr size_t kTextSize = 4096;

char s_path[4096];
// two context buffers: setContext() fills the one the handler is not reading, then flips
char s_context[2][kTextSize];
size_t s_contextLength[2];
std::atomic<int> s_current{0};
std::atomic<bool> s_installed{false};
QMutex s_contextMutex;
struct sigaction s_previous[kSignalCount];
char s_altStack[64 * 1024];

void writeAll(int fd, const char *data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n <= 0)
            return;
        data += n;
        length -= size_t(n);
    }
}

void writeText(int fd, const char *text) { writeAll(fd, text, std::strlen(text)); }

void writeNumber(int fd, long long value)
{
    char digits[24];
    int i = sizeof(digits);
    const bool negative = value < 0;
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value);
    do {
        digits[--i] = char('0' + v % 10);
        v /= 10;
    } while (v != 0 && i > 1);
    if (negative)
        digits[--i] = '-';
    writeAll(fd, digits + i, sizeof(digits) - size_t(i));
}

void onFatalSignal(int sig)
{
    const int fd = ::open(s_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        writeText(fd, "!!!!_!_!_!_! APLICATION CRASH !_!_!_!_!!!!\nsignal: ");
        writeNumber(fd, sig);
        writeText(fd, "\ntime (s since 1970): ");
        writeNumber(fd, static_cast<long long>(::time(nullptr)));
        writeText(fd, "\n");
        const int current = s_current.load();
        writeAll(fd, s_context[current], s_contextLength[current]);
        writeText(fd, "\n");
        ::close(fd);
    }
    // let the default action (core dump, termination) happen with the original signal
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

} // namespace

bool CrashHandler::install(const QByteArray &reportPath)
{
    if (s_installed.load() || reportPath.isEmpty() || size_t(reportPath.size()) >= sizeof(s_path))
        return false;
    std::memcpy(s_path, reportPath.constData(), size_t(reportPath.size()));
    s_path[reportPath.size()] = '\0';

    // a stack overflow leaves no room on the thread's own stack for the handler
    stack_t stack{};
    stack.ss_sp = s_altStack;
    stack.ss_size = sizeof(s_altStack);
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    bool ok = true;
    for (int i = 0; i < kSignalCount; ++i)
        ok = ::sigaction(kSignals[i], &action, &s_previous[i]) == 0 && ok;
    s_installed.store(true);
    return ok;
}

void CrashHandler::uninstall()
{
    if (!s_installed.exchange(false))
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &s_previous[i], nullptr);
}

bool CrashHandler::isInstalled() { return s_installed.load(); }

void CrashHandler::setContext(const QByteArray &text)
{
    QMutexLocker lock(&s_contextMutex);
    const int next = 1 - s_current.load();
    const size_t length = qMin(size_t(text.size()), kTextSize);
    std::memcpy(s_context[next], text.constData(), length);
    s_contextLength[next] = length;
    s_current.store(next);
}
