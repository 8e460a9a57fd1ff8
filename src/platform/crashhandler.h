#pragma once
// Fatal-signal handler that appends a short report to a file.
//
// The handler runs inside a crashing process, possibly while the log mutex is held, so it only
// uses async-signal-safe calls: it writes the signal, the time and a context text prepared
// beforehand by setContext(), then lets the default action end the process.

#include <QByteArray>

namespace CrashHandler {

// Installs the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT; the report is appended to
// reportPath (created with mode 0600). Returns false when a handler could not be installed.
bool install(const QByteArray &reportPath);
// Restores the handlers that were in place before install().
void uninstall();
bool isInstalled();
// Text written after the crash line; cut to 4 KiB. Safe to call from any thread.
void setContext(const QByteArray &text);

} // namespace CrashHandler
