/*
 * Keeps the pairing of conference rooms and favourite tabs, one statement at a time on the handle
 * in m_db. Failures are logged, and setPosition() does not report them to its caller.
 */
#include "favoriteroomstore.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

int FavoriteRoomStore::position(const QString &conferenceId) const
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT * FROM hlmb_favoriteStaticConferences WHERE conferenceId = ?"));
    q.addBindValue(conferenceId);
    if (!q.exec()) {
        qWarning() << "FavoriteRoomStore::position" << "ERROR sql:" << q.executedQuery() << q.lastError().text();
        return -1;
    }
    return q.next() ? q.value(QStringLiteral("position")).toInt() : -1;
}

void FavoriteRoomStore::setPosition(int position, const QString &conferenceId) const
{
    QSqlQuery q(m_db);
    // The tab is emptied first, whatever follows; with an empty conferenceId that is the whole
    // job. If this fails, nothing is inserted, so the tab does not get a second room.
    q.prepare(QStringLiteral("DELETE FROM hlmb_favoriteStaticConferences WHERE position = ?"));
    q.addBindValue(position);
    if (!q.exec()) {
        qWarning() << "FavoriteRoomStore::setPosition" << "ERROR sql:" << q.executedQuery() << q.lastError().text();
        return;
    }
    if (conferenceId.isEmpty())
        return;
    // a room has one favourite place: the new one replaces any other
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO hlmb_favoriteStaticConferences VALUES (?, ?)"));
    // The INSERT names no columns, so the values must follow the table's column order: room id,
    // then tab.
    q.addBindValue(conferenceId);
    q.addBindValue(position);
    if (!q.exec())
        qWarning() << "FavoriteRoomStore::setPosition" << "ERROR sql:" << q.executedQuery() << q.lastError().text();
}
