/*
 * Tracks the drawing of maps in their attachment rows: readPosition supplies the coordinates,
 * setPicture records the result and unfinishedMaps finds what still has to be drawn. The last two
 * share a convention: an empty failure and an existing file named by directory mean a finished
 * map.
 */
#include "mapattachmentstore.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

bool MapAttachmentStore::readPosition(qint64 id, QString *latitude, QString *longitude, bool *found) const
{
    *found = false;
    QSqlQuery query(m_db);
    // A row of another type counts as not found, so its name columns are not taken for
    // coordinates.
    query.prepare(QStringLiteral("SELECT name, nameLong FROM attachments WHERE id=? AND type=2"));
    query.addBindValue(id);
    if (!query.exec()) {
        qDebug() << "MapAttachmentStore::readPosition" << query.executedQuery() << query.lastError();
        return false;
    }
    if (!query.next())
        return true;
    *found = true;
    *latitude = query.value(0).toString();
    *longitude = query.value(1).toString();
    return true;
}

bool MapAttachmentStore::setPicture(qint64 id, const QString &path, const QString &missingTiles,
                                    QString *earlier) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT directory FROM attachments WHERE id=?"));
    query.addBindValue(id);
    *earlier = query.exec() && query.next() ? query.value(0).toString() : QString();
    // The old path had to be read before the UPDATE overwrites it; finish() ends that SELECT
    // before the query object is prepared again. A failed read leaves earlier empty and the update
    // still runs.
    query.finish();
    query.prepare(QStringLiteral("UPDATE attachments SET directory=?, failure=? WHERE id=?"));
    query.addBindValue(path);
    query.addBindValue(missingTiles.isEmpty() ? QVariant(QVariant::String) : QVariant(missingTiles));
    query.addBindValue(id);
    // An id without a row also ends in true, as an UPDATE that matches nothing succeeds.
    if (!query.exec()) {
        qDebug() << "MapAttachmentStore::setPicture" << query.executedQuery() << query.lastError();
        return false;
    }
    return true;
}

bool MapAttachmentStore::unfinishedMaps(QList<qint64> *ids) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // only a position has a map (kind 7)
    query.prepare(QStringLiteral("SELECT id, directory, failure FROM attachments WHERE type=2 AND state=7"));
    if (!query.exec()) {
        qDebug() << "MapAttachmentStore::unfinishedMaps" << query.executedQuery() << query.lastError();
        return false;
    }
    while (query.next()) {
        const QString picture = query.value(1).toString();
        // The disk is asked only when the row itself looks finished. ids is appended to, not
        // cleared.
        if (picture.isEmpty() || !query.value(2).toString().isEmpty() || !QFileInfo::exists(picture))
            ids->append(query.value(0).toLongLong());
    }
    return true;
}
