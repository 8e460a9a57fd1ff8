#pragma once
// Where the SIP library's log lines go: a writer the softphone gives in the log settings.

#include <QString>

namespace sip {

struct LogEntry
{
    int level = 0;      // 1 error ... 5 debug
    QString msg;        // one line or a whole SIP message; credentials already read "***"
    long threadId = 0;
    QString threadName;
};

// write() is called from whichever thread the library logs from (its media threads too), so an
// implementation must be safe to call from any thread.
class LogWriter
{
public:
    virtual ~LogWriter() = default;
    virtual void write(const LogEntry &entry) = 0;
};

// The text with the values of Authorization and Proxy-Authorization headers replaced by "***",
// in every line of it.
QString maskCredentials(const QString &text);

} // namespace sip
