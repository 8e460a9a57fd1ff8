#pragma once
// Numbered predecessors of a log file: "name.log" -> "name1.log" -> ... -> "nameN.log".

#include <QString>

class QFile;

class LogRotation
{
public:
    // Drops predecessor number `keep`, moves every other one up by one and the file itself to
    // number 1. Failures (missing predecessors, files in use) are skipped.
    static void rotate(const QString &path, int keep);
    // Opens `file` for appending and makes it readable by the user only.
    static bool openForAppend(QFile &file, bool textMode);
};
