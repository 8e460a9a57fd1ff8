#pragma once
// The one Qt message handler of the program: every qDebug/qInfo/qWarning/qCritical/qFatal line
// of every thread goes to "chatterlyLog.log" in the data folder, rotated above 1 MiB into nine
// numbered predecessors.

#include <QString>
#include <QtGlobal>

class QMessageLogContext;

void appMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

namespace AppLog {

constexpr qint64 maxSize = 1024 * 1024;
constexpr int predecessors = 9;

// data folder + "/chatterlyLog.log", worked out again for every message
QString logFilePath();
// "dd.MM.yyyy hh:mm:ss : Debug: text\n"; empty for a message type outside the five levels
QByteArray formatLine(QtMsgType type, const QString &message);

} // namespace AppLog
