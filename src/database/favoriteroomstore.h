#pragma once
// The console's favourite conference rooms as the table "hlmb_favoriteStaticConferences" keeps
// them: which room sits on which favourite tab, one room per tab and one tab per room. Read and
// written on the connection the caller's thread already has.

#include <QSqlDatabase>
#include <QString>

class FavoriteRoomStore
{
public:
    // db: a handle of the caller's connection
    explicit FavoriteRoomStore(const QSqlDatabase &db) : m_db(db) {}

    // the favourite tab of the room, -1 when it has none or the query failed
    int position(const QString &conferenceId) const;
    // the room on the tab, none when conferenceId is empty; the room leaves any other tab
    void setPosition(int position, const QString &conferenceId) const;

private:
    QSqlDatabase m_db;
};
