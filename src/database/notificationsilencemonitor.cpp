/*
 * Keeps silenced conversations in two places, the user_silence table and the silences map, and
 * reports changes through notificationSilenceChange. The constructor loads the table into the map;
 * after that, setting a silence writes both, and the minute tick takes expired entries out of
 * both. Questions are answered from the map alone, so they need no database connection. Signals
 * and SQL statements run with silencesLock released, because a directly connected slot may call
 * back into isSilence and the mutex is not recursive.
 */
#include "notificationsilencemonitor.h"

#include "dbconnection.h"
#include "minutetick.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

const QString NotificationSilenceMonitor::timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString NotificationSilenceMonitor::never = QStringLiteral("NEVER");

namespace {

// a group conversation is known with and without its prefix
QString withoutGroupPrefix(QString cid)
{
    // Removes the text wherever it occurs, so "UCONF12" and "12" both become "12" and compare
    // equal.
    return cid.remove(QStringLiteral("UCONF"));
}

void logFailure(const char *who, const QSqlQuery &query)
{
    qDebug() << "ERROR!!" << who << query.lastQuery() << query.lastError().text();
}

} // namespace

NotificationSilenceMonitor::NotificationSilenceMonitor(QObject *parent)
    : QObject(parent)
{
    // The tick may come before a successful load; checkTimerTimeout then returns at once because
    // ready is still false.
    connect(MinuteTick::ofThisThread(), &MinuteTick::minute, this, &NotificationSilenceMonitor::checkTimerTimeout);
    readDBtoMap();
}

// True means the statement ran, also when no row had this cid.
bool NotificationSilenceMonitor::deleteRow(QSqlDatabase &db, const QString &cid, const char *who)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM user_silence WHERE cId = ?;"));
    query.addBindValue(cid);
    if (query.exec())
        return true;
    logFailure(who, query);
    return false;
}

void NotificationSilenceMonitor::readDBtoMap()
{
    QSqlDatabase db;
    // Without a connection the map and ready stay as they were.
    if (!DBConnection::openDBConnection(db, DBConnection::noUserId))
        return;
    QMap<QString, QDateTime> read;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT * FROM user_silence;"))) {
        logFailure("NotificationSilenceMonitor::readDBtoMap", query);
        QMutexLocker lock(&silencesLock);
        silences.clear();
        ready = true;
        return;
    }
    int count = 0;
    while (query.next()) {
        // Values are taken by position: column 0 is the conversation, column 1 its end time as
        // text in timeFormat.
        read.insert(query.value(0).toString(), QDateTime::fromString(query.value(1).toString(), timeFormat));
        ++count;
    }
    query.finish();
    qDebug() << "NotificationSilenceMonitor::readDBtoMap" << "Wczytano " << count << " wyciszen z bazy";

    const QDateTime now = QDateTime::currentDateTime();
    QStringList expired;
    QStringList silent;
    for (auto it = read.begin(); it != read.end();) {
        if (it.value() < now) {
            qDebug() << "wpis przeterminowany - usuwam";
            expired << it.key();
            it = read.erase(it);
        } else {
            silent << it.key();
            ++it;
        }
    }
    {
        QMutexLocker lock(&silencesLock);
        // The finished map replaces the old one in a single step, so a reader in another thread
        // never sees a half-loaded list.
        silences = read;
    }
    for (const QString &cid : qAsConst(expired))
        deleteRow(db, cid, "NotificationSilenceMonitor::readDBtoMap");
    for (const QString &cid : qAsConst(silent))
        emit notificationSilenceChange(cid, true);
    ready = true;
}

void NotificationSilenceMonitor::onSetNotificationSilence(QString cid, QString onTime)
{
    QSqlDatabase db;
    if (!DBConnection::openDBConnection(db, DBConnection::noUserId))
        return;
    // one row per conversation: the old end time goes first
    deleteRow(db, cid, "NotificationSilenceMonitor::onSetNotificationSilence");
    {
        QMutexLocker lock(&silencesLock);
        silences.remove(cid);
    }
    bool silent = false;
    // For "NEVER" nothing is inserted: the removals above already ended the silence, and false is
    // announced.
    if (onTime != never) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO user_silence (cId,notifEndTime) VALUES (?, ?);"));
        query.addBindValue(cid);
        query.addBindValue(onTime);
        if (!query.exec())
            logFailure("NotificationSilenceMonitor::onSetNotificationSilence", query);
        // Taken only after the insert, so readers do not wait for the database, and released at
        // the end of this block, before the signal.
        QMutexLocker lock(&silencesLock);
        silences.insert(cid, QDateTime::fromString(onTime, timeFormat));
        silent = true;
    }
    emit notificationSilenceChange(cid, silent);
}

bool NotificationSilenceMonitor::isSilence(QString cid)
{
    const QString asked = withoutGroupPrefix(cid);
    QMutexLocker lock(&silencesLock);
    // A scan instead of a key look-up, since a key may be stored with the prefix and asked for
    // without it, or the other way round.
    for (auto it = silences.cbegin(); it != silences.cend(); ++it) {
        if (withoutGroupPrefix(it.key()) != asked)
            continue;
        // silent until the minute check removes it
        if (it.value() < QDateTime::currentDateTime())
            qDebug() << "NotificationSilenceMonitor::isSilence"
                     << "Mam przypadek gdzie sprawdzam i na liscie jest wpis przeterminowany - przypadek ? cid="
                     << cid;
        return true;
    }
    return false;
}

void NotificationSilenceMonitor::isSilenceNotification(QString cid, bool *rv)
{
    if (rv)
        *rv = isSilence(cid);
}

void NotificationSilenceMonitor::onRefreshSilenceSet(QString cid)
{
    emit notificationSilenceChange(cid, isSilence(cid));
}

void NotificationSilenceMonitor::onRefreshAllSilenceSet()
{
    QList<QString> ids;
    {
        QMutexLocker lock(&silencesLock);
        // The keys are copied so that the loop below can emit without the lock.
        ids = silences.keys();
    }
    for (const QString &cid : ids)
        emit notificationSilenceChange(cid, true);
}

void NotificationSilenceMonitor::checkTimerTimeout()
{
    if (!ready)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    QStringList expired;
    {
        QMutexLocker lock(&silencesLock);
        for (auto it = silences.begin(); it != silences.end();) {
            // An end time of 14:05:00 survives a tick at 14:04:50 and goes at the next one, so a
            // silence can outlast its end by up to about a minute.
            if (it.value() >= now) {
                ++it;
                continue;
            }
            expired << it.key();
            it = silences.erase(it);
        }
    }
    QSqlDatabase db;
    for (const QString &cid : qAsConst(expired)) {
        qDebug() << "wpis przeterminowany - usuwam";
        // The connection is opened for the first expired entry and reused for the rest; a tick
        // with nothing expired opens none.
        if (db.isOpen() || DBConnection::openDBConnection(db, DBConnection::noUserId))
            deleteRow(db, cid, "NotificationSilenceMonitor::checkTimerTimeout");
        emit notificationSilenceChange(cid, false);
    }
}
