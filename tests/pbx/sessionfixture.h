#pragma once
// A logged-in session as the program runs it: PBXConnect and PBXReader in a "Connection Thread",
// ChatterlySql in an "SQL Thread", wired with the application controller's own functions for the
// link, the login and the synchronisation, against a user database in a private folder.

#include "chatterlysql.h"
#include "dbconnection.h"
#include "historypackage.h"
#include "linkwiring.h"
#include "livecallnotices.h"
#include "package.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "userdatabasepreparation.h"
#include "userinfo.h"

#include "sleepingwait.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <functional>
#include <memory>

namespace SessionFixture {

const QString catalogNumber = QStringLiteral("100");

// the user's database as the preferences leave it before the first connection
inline bool prepareUser(quint16 port, const QString &password, int savePassword = 1, const QString &user = catalogNumber)
{
    UserInfo::setCatalogNumber(user);
    bool ok = false;
    {
        QSqlDatabase db;
        ok = UserDatabasePreparation::connectToDatabase(db, user, true);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE user_data SET catalogNumber = ?, password = ?, savePassword = ?, "
                                 "serverIp = ?, app_token = ? WHERE id = 1"));
        q.addBindValue(user);
        q.addBindValue(password);
        q.addBindValue(savePassword);
        q.addBindValue(QStringLiteral("127.0.0.1:%1").arg(port));
        q.addBindValue(QStringLiteral("app-token"));
        ok = ok && q.exec();
    }
    DBConnection::removeThreadConnection();
    return ok;
}

// one value read over a connection of the calling thread
inline QVariant scalar(const QString &sql)
{
    QVariant value;
    {
        QSqlDatabase db;
        if (DBConnection::openDBConnection(db, catalogNumber)) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                value = q.value(0);
        }
    }
    DBConnection::removeThreadConnection();
    return value;
}

// a condition may be a query of the store: looked at every 10 ms at most
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    return waitSleeping(condition, timeoutMs, 10);
}

// History packages as they leave the reader, noted in the Connection Thread before the database
// object (which empties them) can see them.
struct HistoryLog
{
    mutable QMutex lock;
    int rows[2] = {0, 0};
    int packages[2] = {0, 0};
    QString lastMarker[2];
    bool ended[2] = {false, false};

    bool bothEnded() const
    {
        QMutexLocker locker(&lock);
        return ended[0] && ended[1];
    }
};

class Session
{
public:
    // user: the user whose database the database object opens (prepared by prepareUser);
    // withNotices: the history packages pass the live notices' look-ups on their way to the
    // database object, as in the program
    explicit Session(const PBXConnect::Intervals &intervals = PBXConnect::Intervals(),
                     const QString &user = catalogNumber, bool withNotices = false)
        : history(std::make_shared<HistoryLog>())
        , link(new PBXConnect)
        , reader(new PBXReader)
        , sql(new ChatterlySql)
        , notices(withNotices ? new LiveCallNotices(user) : nullptr)
    {
        linkThread.setObjectName(QStringLiteral("Connection Thread"));
        sqlThread.setObjectName(QStringLiteral("SQL Thread"));
        link->setIntervals(intervals);
        placeLinkInThread(link, reader, &linkThread, &manager, &mutex);
        sql->moveToThread(&sqlThread);

        // a note of each history package, taken before the database object (wired after it, in
        // its own thread) empties it
        QObject::connect(
            reader, &PBXReader::sendHistoryPackageForword, reader,
            [log = history](QSharedPointer<HistoryPackage> p) {
                QMutexLocker locker(&log->lock);
                const int kind = p->getHistoryType();
                log->rows[kind] += p->calls.size() + p->messages.size();
                log->packages[kind] += 1;
                log->lastMarker[kind] = p->getMarker();
                if (p->getRowType() == AbstractPackage::RowEnd)
                    log->ended[kind] = true;
            },
            Qt::DirectConnection);
        wireReaderWithLink(link, reader);
        wireLoginWithLink(link, reader);
        wireSyncWithLink(link, reader);
        wireSyncWithStore(reader, sql, notices);
        QObject::connect(&sqlThread, &QThread::started, sql, [s = sql, user] { s->connectToDatabase(user); });
    }

    ~Session()
    {
        PBXConnect *l = link;
        PBXReader *r = reader;
        QMetaObject::invokeMethod(
            link,
            [l, r] {
                l->deleteTimers();
                delete r;
                delete l;
            },
            Qt::BlockingQueuedConnection);
        linkThread.quit();
        linkThread.wait(5000);
        // what the look-ups still hold goes on to the database object first
        delete notices;
        ChatterlySql *s = sql;
        QMetaObject::invokeMethod(
            sql,
            [s] {
                delete s;
                DBConnection::removeThreadConnection();
            },
            Qt::BlockingQueuedConnection);
        sqlThread.quit();
        sqlThread.wait(5000);
    }

    // the threads in the program's order: the database object is ready before the link asks
    void start()
    {
        sqlThread.start();
        linkThread.start();
        QMetaObject::invokeMethod(link, &PBXConnect::initConnection, Qt::QueuedConnection);
    }

    std::shared_ptr<HistoryLog> history;
    REQ_ANS_Manager manager;
    QMutex mutex;
    QThread linkThread;
    QThread sqlThread;
    PBXConnect *link;
    PBXReader *reader;
    ChatterlySql *sql;
    LiveCallNotices *notices;
};

} // namespace SessionFixture
