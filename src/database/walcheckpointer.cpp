#include "walcheckpointer.h"

#include "dbconnection.h"

#include <QDebug>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Does the copies in the copying thread, on a connection of its own that stays open while copies
// follow each other (opening one reads the file's schema anew, which cost more than the copy
// itself), and closes when none was asked for a while, or the file at the path is another one.
class Copier : public QObject
{
public:
    Copier() : m_idle(new QTimer(this))
    {
        // a child: it moves with the copier into the copying thread
        m_idle->setSingleShot(true);
        m_idle->setInterval(WalCheckpointer::keepOpenMs);
        QObject::connect(m_idle, &QTimer::timeout, this, [this] { close(); });
    }
    ~Copier() override { close(); }

    void copy(const QString &path)
    {
        struct stat file;
        if (DBConnection::isDisabled() || ::stat(QFile::encodeName(path).constData(), &file) != 0
            || !S_ISREG(file.st_mode)) {
            close();
            return;
        }
        if (path != m_path || file.st_dev != m_device || file.st_ino != m_inode)
            close();
        if (m_name.isEmpty() && !open(path))
            return;
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")))
            qDebug() << "WalCheckpointer::copy" << query.lastError().text();
        query.finish();
        // the timer runs in this thread: started, not restarted from another
        m_idle->start();
        m_device = file.st_dev;
        m_inode = file.st_ino;
    }

    void close()
    {
        m_idle->stop();
        if (m_name.isEmpty())
            return;
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
        m_path.clear();
    }

private:
    bool open(const QString &path)
    {
        const QString name = QStringLiteral("walCheckpoint_")
                             + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
        bool opened = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            // an existing file only: a store removed meanwhile is not made anew
            QUrl uri = QUrl::fromLocalFile(path);
            uri.setQuery(QStringLiteral("mode=rw"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
            db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
            opened = db.open();
            if (!opened)
                qDebug() << "WalCheckpointer::copy" << db.lastError().text();
        }
        if (!opened) {
            QSqlDatabase::removeDatabase(name);
            return false;
        }
        m_name = name;
        m_path = path;
        return true;
    }

    QTimer *m_idle;
    QString m_name; // the open connection's, empty while none is open
    QString m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace

WalCheckpointer::WalCheckpointer() = default;

WalCheckpointer::~WalCheckpointer()
{
    if (m_thread) {
        // behind a copy that was asked for: the file is left whole when the writer goes, and the
        // connection closed in the thread that opened it
        auto *copier = static_cast<Copier *>(m_worker.get());
        QMetaObject::invokeMethod(
            copier,
            [copier] {
                copier->close();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        m_thread->wait();
    }
}

bool WalCheckpointer::backstop(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(backstopPages)))
        return true;
    qDebug() << "WalCheckpointer::backstop" << query.lastError().text();
    return false;
}

void WalCheckpointer::committed(const QString &path)
{
    if (path.isEmpty() || m_running->load() || (m_lastStart.isValid() && m_lastStart.elapsed() < intervalMs))
        return;
    copy(path);
}

void WalCheckpointer::copy(const QString &path)
{
    if (!m_thread) {
        m_thread.reset(new QThread);
        m_thread->setObjectName(QStringLiteral("WAL copy"));
        m_worker.reset(new Copier);
        m_worker->moveToThread(m_thread.get());
        m_thread->start();
    }
    m_running->store(true);
    m_lastStart.start();
    ++m_started;
    const std::shared_ptr<std::atomic_bool> running = m_running;
    auto *copier = static_cast<Copier *>(m_worker.get());
    QMetaObject::invokeMethod(
        copier,
        [copier, path, running] {
            copier->copy(path);
            running->store(false);
        },
        Qt::QueuedConnection);
}
