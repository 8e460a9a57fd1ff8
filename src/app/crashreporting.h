#pragma once
// Crash reporting: a fatal signal appends the connection context (PBX address, user login, PBX
// type, book permissions) to "chatterlyCrash.log" beside the program log. Sending the report is
// left to the log mailing, which asks the user first.

#include <QString>

void installCrashReporting();
void uninstallCrashReporting();

namespace CrashReporting {

QString reportPath();
// The context lines as the crash handler writes them; refreshed whenever one of its values
// changes, because the handler itself must not read the process-wide state.
QByteArray contextText();
void refreshContext();

} // namespace CrashReporting
