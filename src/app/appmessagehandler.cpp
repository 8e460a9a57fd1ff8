/*
 * Appends each Qt message as one redacted, time-stamped line to the program's log. The handler
 * rotates a grown file first, then has formatLine build the line and writes it. One mutex spans
 * all of this, so threads take turns and no rotation falls between another thread's size test and
 * its write.
 */
#include "appmessagehandler.h"

#include "loggerxml.h"
#include "logrotation.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {
QMutex appMessageMutex;

const char *levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "Debug: ";
    case QtInfoMsg:
        return "Info: ";
    case QtWarningMsg:
        return "Warning: ";
    case QtCriticalMsg:
        return "Critical: ";
    case QtFatalMsg:
        return "Fatal: ";
    }
    // A type outside the switch gives null, from which formatLine makes an empty line and the
    // handler writes nothing.
    return nullptr;
}
} // namespace

QString AppLog::logFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/chatterlyLog.log");
}

QByteArray AppLog::formatLine(QtMsgType type, const QString &message)
{
    const char *level = levelWord(type);
    if (!level)
        return QByteArray();
    QByteArray line = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toLatin1();
    line += " : ";
    line += level;
    line += message.toLocal8Bit();
    line += '\n';
    return line;
}

void appMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&appMessageMutex);
    const QString path = AppLog::logFilePath();
    // Tested before the write: a file of exactly 1048576 bytes still takes this line, and the next
    // message rotates it.
    if (QFileInfo(path).size() > AppLog::maxSize)
        LogRotation::rotate(path, AppLog::predecessors);
    // a line that shows a protocol document shows no secret of it
    const QByteArray line = AppLog::formatLine(type, LoggerXML::redactSecrets(message));
    if (line.isEmpty())
        return;
    // a file that cannot be opened loses the line: reporting it here would re-enter the handler
    QFile file(path);
    if (!LogRotation::openForAppend(file, false))
        return;
    file.write(line);
    file.flush();
}
