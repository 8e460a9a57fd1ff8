#pragma once
// Map attachments as the table "attachments" keeps them: the position a map shows (kept in its
// name columns), the picture drawn of it (kept as its directory) and whether that picture lacks
// tiles (kept as its failure). Read and written on the connection the caller's thread already
// has; a failed statement is logged and reported as false.

#include <QList>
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
    // The picture drawn of the map becomes path; missingTiles: why it lacks tiles (plain words),
    // empty when it is complete. earlier: the picture the row named before (empty when none or
    // unreadable).
    bool setPicture(qint64 id, const QString &path, const QString &missingTiles, QString *earlier) const;
    // The positions whose map has no picture, a picture drawn without all its tiles, or a
    // picture whose file is gone: each still waits for its map. False when the query failed.
    bool unfinishedMaps(QList<qint64> *ids) const;

private:
    QSqlDatabase m_db;
};
