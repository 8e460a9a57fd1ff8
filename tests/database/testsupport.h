#pragma once
// Shared by the database tests: a private data folder per run, a test class with a database of
// its own per test function, and a capture of the log lines.

#include "dbconnection.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <QTest>

namespace TestSupport {

// Points the application-data and settings locations into folder.
inline void useFolders(const QString &folder)
{
    qputenv("XDG_DATA_HOME", (folder + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (folder + "/config").toUtf8());
    QCoreApplication::setOrganizationName("Korvel");
    QCoreApplication::setApplicationName("NimbletalkerTest");
}
inline void useFolders(const QTemporaryDir &dir)
{
    useFolders(dir.path());
}

// column names of a table, in order
inline QStringList columnsOf(const QSqlDatabase &db, const QString &table)
{
    QStringList names;
    const QSqlRecord record = db.record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

// a statement the test needs run; fails the test with the statement and the error otherwise
inline void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    QVERIFY2(query.exec(sql), qPrintable(sql + ": " + query.lastError().text()));
}

// the first row of a statement; empty when it fails or has none
inline QVariantList firstRow(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return {};
    QVariantList values;
    for (int i = 0; i < query.record().count(); ++i)
        values << query.value(i);
    return values;
}

// rows of a statement, columns joined by "|", rows by "; "
inline QString dump(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        return "ERROR " + query.lastError().text();
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i)
            cells << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        rows << cells.join('|');
    }
    return rows.join("; ");
}

// A test class whose test functions each take a user not seen before in the run, and so a
// database file of their own, in the run's data folder. After each function the thread's
// connection goes, so that the next user's file is opened afresh.
class UserDatabaseTest : public QObject
{
    Q_OBJECT

protected:
    explicit UserDatabaseTest(int lastUser) : m_user(lastUser) {}

    void nextUser() { UserInfo::setCatalogNumber(QString::number(++m_user)); }

    QTemporaryDir m_dir;
    QSqlDatabase m_db;

protected slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useFolders(m_dir);
    }

    void cleanup()
    {
        m_db = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }

private:
    int m_user;
};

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
