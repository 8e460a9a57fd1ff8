#pragma once
// Shared by the database tests: a private data folder per run and a capture of the log lines.

#include <QCoreApplication>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

namespace TestSupport {

// Points the application-data and settings locations into dir.
inline void useFolders(const QTemporaryDir &dir)
{
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName("Korvel");
    QCoreApplication::setApplicationName("NimbletalkerTest");
}

class LogCapture
{
public:
    LogCapture() { instance() = this; previous() = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture()
    {
        qInstallMessageHandler(previous());
        instance() = nullptr;
    }
    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    bool contains(const QString &text) const { return count(text) > 0; }
    int count(const QString &text) const
    {
        int n = 0;
        const QStringList all = lines();
        for (const QString &line : all)
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }

private:
    static LogCapture *&instance()
    {
        static LogCapture *current = nullptr;
        return current;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (LogCapture *capture = instance()) {
            QMutexLocker lock(&capture->m_mutex);
            capture->m_lines << message;
        }
        if (type != QtDebugMsg && previous())
            previous()(type, context, message);
    }
    mutable QMutex m_mutex;
    QStringList m_lines;
};

} // namespace TestSupport
