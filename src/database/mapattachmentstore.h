#pragma once
// Map attachments as the table "attachments" keeps them: the position a map shows (kept in its
// name columns) and the picture drawn of it (kept as its directory). Read and written on the
// connection the caller's thread already has; a failed statement is logged and reported as false.

#include <QSqlDatabase>
#include <QString>

class MapAttachmentStore
{
public:
    // db: a handle of the caller's connection
    explicit MapAttachmentStore(const QSqlDatabase &db) : m_db(db) {}

    // the map's latitude and longitude: false when the query failed, found false when there is no
    // map attachment with the id
    bool readPosition(qint64 id, QString *latitude, QString *longitude, bool *found) const;
    // the picture drawn of the map becomes path; earlier: the picture the row named before (empty
    // when none or unreadable)
    bool setPicture(qint64 id, const QString &path, QString *earlier) const;

private:
    QSqlDatabase m_db;
};
