#pragma once
// An X server of the test process's own: Xvfb on a display number it picks itself, bare or with
// openbox as window manager. Made before the application object, so that every window of the
// test lives on it and nothing else does; both processes end with the fixture. Lets one test
// executable check the same behaviour with and without a window manager.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class OwnXServer
{
public:
    // screen: Xvfb's "<width>x<height>x<depth>"
    explicit OwnXServer(bool withWindowManager, const char *screen = "1280x1024x24")
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_server = fork();
        if (m_server == 0) {
            close(fds[0]);
            quiet();
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it accepts connections
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&p, 1, 30000) > 0) {
            char buffer[16];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            number.append(buffer, size_t(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos)
            return;
        m_display = ":" + number.substr(0, number.find('\n'));
        setenv("DISPLAY", m_display.c_str(), 1);
        unsetenv("XAUTHORITY");
        if (!withWindowManager) {
            m_ready = true;
            return;
        }
        m_ready = bringUpWindowManager();
    }

    ~OwnXServer()
    {
        // a forked child that ends through exit() runs this too: the server is its parent's
        if (getpid() != m_owner)
            return;
        for (pid_t pid : {m_windowManager, m_server}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }

    OwnXServer(const OwnXServer &) = delete;
    OwnXServer &operator=(const OwnXServer &) = delete;

    // For a test run on a screen of another size than the session's: the X server (with its
    // window manager) of the size the environment variable names ("<width>x<height>x<depth>", or
    // the fallback when it is unset), made before the application object, which it makes use
    // it. Nothing without either. False, said on stderr, when the server could not be started.
    static bool startFor(const char *variable, std::unique_ptr<OwnXServer> &server, const char *fallback = nullptr)
    {
        const char *screen = std::getenv(variable);
        if (!screen || !*screen)
            screen = fallback;
        if (!screen)
            return true;
        setenv(variable, screen, 0);
        // the entry's own server (owndisplay.cpp) already has that screen: the test runs on it
        if (entryServerScreen() == screen) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            return true;
        }
        server = std::make_unique<OwnXServer>(true, screen);
        if (!server->isReady()) {
            std::fprintf(stderr, "no X server of our own could be started (Xvfb %s with openbox)\n", screen);
            return false;
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        return true;
    }

    // The screen of the X server the entry got before main() (NT_OWN_DISPLAY), empty without
    // one. Defined in owndisplay.cpp, which every test program links.
    static std::string entryServerScreen();

    bool isReady() const { return m_ready; }

    // For a window that the window manager frames late, as on a busy desktop: the manager stands
    // still (windows shown meanwhile wait for it) and goes on.
    void pauseWindowManager(bool paused)
    {
        if (m_windowManager > 0)
            kill(m_windowManager, paused ? SIGSTOP : SIGCONT);
    }
    const std::string &display() const { return m_display; }
    // for a test that waited in vain for a frame: whether the window manager still runs, is
    // stopped, or is gone, and whether it announces itself on the display
    std::string windowManagerState() const
    {
        std::string state = "no window manager started";
        if (m_windowManager > 0) {
            char path[64];
            std::snprintf(path, sizeof path, "/proc/%d/stat", int(m_windowManager));
            FILE *stat = std::fopen(path, "r");
            char kind = '?';
            if (!stat || std::fscanf(stat, "%*d %*s %c", &kind) != 1)
                kind = '-';
            if (stat)
                std::fclose(stat);
            state = "window manager " + std::to_string(m_windowManager) + " in state " + kind;
        }
        return state + (windowManagerRunning() ? ", announced" : ", not announced");
    }

    // a window manager announces itself on the root window of the display in DISPLAY
    static bool windowManagerRunning()
    {
        return output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
    }

    // for a test that waited in vain for a window's frame: what the X server says of it (the
    // window it lies in, mapped or not, and the frame and state the window manager gave it)
    static std::string frameState(unsigned long window)
    {
        const std::string id = std::to_string(window);
        std::string state;
        std::string info = output("xwininfo -id " + id + " 2>&1");
        for (const char *field : {"Parent window id:", "Map State:"}) {
            const size_t at = info.find(field);
            if (at != std::string::npos)
                state += info.substr(at, info.find('\n', at) - at) + "; ";
        }
        std::string properties = output("xprop -id " + id + " _NET_FRAME_EXTENTS WM_STATE 2>&1");
        for (char &c : properties)
            c = c == '\n' || c == '\t' ? ' ' : c;
        return state + properties;
    }

private:
    static std::string output(const std::string &command)
    {
        FILE *out = popen(command.c_str(), "r");
        if (!out)
            return std::string();
        std::string text;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, out))
            text += buffer;
        pclose(out);
        return text;
    }

    // A window manager that ends before it announces itself is started again, a few times at
    // most; one that never does is said on stderr, so that a failed start tells which part failed.
    bool bringUpWindowManager()
    {
        int starts = 0;
        bool running = false;
        for (int i = 0; i < 600 && !running; ++i) {
            if (m_windowManager > 0 && waitpid(m_windowManager, nullptr, WNOHANG) == m_windowManager)
                m_windowManager = -1;
            if (m_windowManager <= 0) {
                if (++starts > 3)
                    break;
                m_windowManager = startWindowManager();
            }
            running = windowManagerRunning();
            if (!running)
                usleep(50000);
        }
        if (!running)
            std::fprintf(stderr, "the window manager on %s did not announce itself (%d starts)\n",
                         m_display.c_str(), starts);
        return running;
    }

    static pid_t startWindowManager()
    {
        const pid_t pid = fork();
        if (pid == 0) {
            quiet();
            execlp("openbox", "openbox", "--sm-disable", static_cast<char *>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // in a child: gone with the test, and silent
    static void quiet()
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }

    pid_t m_owner = getpid();
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_display;
    bool m_ready = false;
};
