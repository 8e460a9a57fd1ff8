#pragma once
// Routes the SIP library's log lines into the program's general log, each with "PJSIP: " in
// front. The library logs from its own threads too; the general log's handler serialises the
// file.

#include "siplogwriter.h"

class ImpLogWriter : public sip::LogWriter
{
public:
    void write(const sip::LogEntry &entry) override;
};
