#pragma once
// The action code of a custom call-centre button, as the call-centre page stores it and the
// call-centre view and the console's lines panel read it:
//   "q" + queue number, or "qALL": log in or out of that queue, or of all queues;
//   "p" + pause code, or "pW" (the working pause, a pause without a code), followed by the queue
//   part: switch that pause on or off.
// The queue part begins at the first "q". Every "q" of the queue part and every "p" of the pause
// part are dropped, so "p1p2q7" means the code "12" for queue "7": stored buttons keep that
// meaning.

#include <QString>

struct CcButtonCode
{
    // false: a pause code without its queue part; the rest is then empty
    bool valid = true;
    bool isPause = false;
    // queue number, "ALL" for all queues, empty for none
    QString queue;
    // pause code; "W" for the working pause
    QString pauseCode;

    static CcButtonCode parse(const QString &code);

    // the code split at its first "q" into the pause part and the queue part, both as stored
    // ("p5", "q300"); false when there is no "q"
    static bool split(const QString &code, QString *pausePart, QString *queuePart);
};
