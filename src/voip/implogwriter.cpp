#include "implogwriter.h"

#include <QDebug>

void ImpLogWriter::write(const sip::LogEntry &entry)
{
    // credentials of the SIP messages already read "***" here
    qDebug().noquote() << "PJSIP: " << "( level=" << entry.level << "thread:" << entry.threadName << ")"
                       << entry.msg;
}
