#pragma once
// Routes the SIP library's log lines into the program's general log, each with "PJSIP: " in
// front. The library logs from its own threads too; the general log's handler serialises the
// file. The sound library's lines of its device probes go there only while debugging is on.

#include "siplogwriter.h"

class ImpLogWriter : public sip::LogWriter
{
public:
    void write(const sip::LogEntry &entry) override;
    // a line the sound library writes while it looks at the sound cards
    static bool isDeviceProbe(const QString &line);
};
