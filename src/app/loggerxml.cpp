#include "loggerxml.h"

#include "appglobals.h"
#include "logrotation.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {
QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}
} // namespace

LoggerXML::LoggerXML(QObject *parent) : QObject(parent)
{
    qDebug() << "Logger : constructor";
}

LoggerXML::~LoggerXML()
{
    if (m_file && m_file->isOpen())
        m_file->close();
    delete m_file;
}

QString LoggerXML::redactSecrets(const QString &text)
{
    // passwords (plain or encrypted with the login salt), the login, web and file-server
    // tokens and conference PINs; an empty element stays empty
    static const QRegularExpression secret(QStringLiteral(
        "<(Pass|PassOld|PassNew|PassTmp|Password|Token|Pin|Salt)(\\s[^>]*)?>([^<]+)</\\1\\s*>"));
    QString rv = text;
    rv.replace(secret, QStringLiteral("<\\1\\2>***</\\1>"));
    return redactUrlCredentials(rv);
}

QString LoggerXML::redactUrlCredentials(const QString &text)
{
    // "rtsp://user:password@host/..." (camera links) becomes "rtsp://***@host/..."
    static const QRegularExpression credentials(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/@\\s<>\"]+@"));
    QString rv = text;
    rv.replace(credentials, QStringLiteral("\\1***@"));
    return rv;
}

QString LoggerXML::formatEntry(const QString &text, bool writeOut) const
{
    const QString stamp = m_timeStamp ? timeStamp() : QString();
    if (text.contains(QLatin1String("WDOk")))
        return stamp + QStringLiteral("\t<* WDOk--> *>\t\n");
    if (text.startsWith(QLatin1String("request: <*")))
        return stamp + QLatin1Char('\t') + redactSecrets(text) + QLatin1Char('\n');
    const QString header = writeOut ? tr("To PBX <------<<< From NTKR \t \t")
                                    : tr("From PBX >>>------> to NTKR  \t \t");
    const QString body = text.isEmpty() ? QStringLiteral("-- empty line --") : redactSecrets(text);
    return header + stamp + QLatin1Char('\n') + body;
}

bool LoggerXML::openFile()
{
    if (!LogRotation::openForAppend(*m_file, true)) {
        qWarning() << "Logger::write : error while opening the file";
        return false;
    }
    return true;
}

void LoggerXML::setFileName(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    delete m_file;
    m_file = new QFile(fileName);
    openFile();
}

void LoggerXML::write(const QString &text, bool writeOut)
{
    if (m_file) {
        const qint64 limit = AppGlobals::isConsoleMode() ? maxSizeConsole : maxSize;
        if (m_file->size() > limit) {
            m_file->close();
            LogRotation::rotate(m_file->fileName(), predecessors);
            openFile();
        }
    }
    const QString entry = formatEntry(text, writeOut);
    emit appendToXMLWidget(entry);
    if (!m_file || !m_file->isOpen())
        return;
    QTextStream out(m_file);
    out.setCodec("UTF-8");
    out << entry;
    out.flush();
    m_file->flush();
}

void LoggerXML::write(const QString &text) { write(text, false); }

void LoggerXML::commitDataToFile()
{
    if (m_file)
        m_file->flush();
}
