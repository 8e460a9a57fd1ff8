#pragma once
// Copies what the write-ahead log holds back into the database file in a thread of its own, for
// the database object's connection. SQLite otherwise does it inside the commit that passes a
// thousand pages of log: a commit of the database thread would then write those pages and wait
// for the disk twice, and whatever was queued behind it (a live call) would wait as long. Here
// the copy never holds a writer (SQLite's passive checkpoint), and the connection's own copy
// stays only as a backstop for a log that grows past it meanwhile.
//
// The copies run on a connection of their own to the file (an existing file only), kept open while
// copies follow each other and closed keepOpenMs after the last one.

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <memory>

class QObject;
class QSqlDatabase;
class QThread;

class WalCheckpointer
{
public:
    // pages of log after which the connection itself copies them (see backstop())
    static constexpr int backstopPages = 20000;
    // time between two copies of a busy writer
    static constexpr int intervalMs = 250;
    // time after the last copy at which the copying connection closes
    static constexpr int keepOpenMs = 5000;

    WalCheckpointer();
    // waits for a copy that was asked for
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    // The connection leaves the copying to this object (its own, at backstopPages).
    static bool backstop(QSqlDatabase &db);
    // The connection to the file at path committed: a copy starts unless one runs or the last
    // one started less than intervalMs ago.
    void committed(const QString &path);
    // copies started so far
    int started() const { return m_started; }

private:
    void copy(const QString &path);

    // (the worker, in the thread, is deleted after it ended)
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_worker;
    std::shared_ptr<std::atomic_bool> m_running = std::make_shared<std::atomic_bool>(false);
    QElapsedTimer m_lastStart;
    int m_started = 0;
};
