#pragma once
// Message ids: the UTC time in milliseconds as upper-case hexadecimal, then a process-wide
// 16-bit counter as four lower-case hexadecimal digits. The PBX's delivery reports and the
// history rows find a message again by this id.
//
// The counter is shared by every thread that creates messages or makes ids (GUI, link,
// database), so it is atomic; two ids of one millisecond differ unless 65536 steps happened
// in between.

#include <QString>
#include <QtGlobal>

class SMSId
{
public:
    // a new id from the current time and the counter, advancing the counter (65535 wraps to 0)
    static QString next();
    // the step taken for every new message: up by one, 65535 becomes 1
    static void advanceForMessage();
    // the id of the given time and counter value
    static QString format(qint64 utcMsecs, quint16 counter);

    static quint16 counter();
    // tests start the counter where the case needs it
    static void setCounter(quint16 value);
};
