/*
 * Turns a button's stored code into a queue and a pause code, cutting pause codes in two with
 * split.
 */
#include "ccbuttoncode.h"

bool CcButtonCode::split(const QString &code, QString *pausePart, QString *queuePart)
{
    const int q = code.indexOf(QLatin1Char('q'));
    if (q < 0)
        return false;
    *pausePart = code.left(q);
    *queuePart = code.mid(q);
    return true;
}

CcButtonCode CcButtonCode::parse(const QString &code)
{
    CcButtonCode result;
    if (code.startsWith(QLatin1Char('p'))) {
        QString pausePart;
        QString queuePart;
        if (!split(code, &pausePart, &queuePart)) {
            result.valid = false;
            return result;
        }
        result.isPause = true;
        // "p5q300" arrives here as "p5" and "q300" and gives queue "300" and pause code "5".
        result.queue = queuePart.remove(QLatin1Char('q'));
        result.pauseCode = pausePart.remove(QLatin1Char('p'));
        return result;
    }
    // No "q" is needed here: "300" reads like "q300", and an empty code stays valid with no queue.
    result.queue = QString(code).remove(QLatin1Char('q'));
    return result;
}
