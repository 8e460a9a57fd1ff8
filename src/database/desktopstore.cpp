/*
 * Keeps the tiles of the contact desktops in the table hlmb_desktop_contacts, where a tile is
 * found by its desktop number and its posX and posY. The methods work on a connection that
 * somebody else opens, and give up at once when it is missing or closed. A false result means that
 * the database could not be asked or refused the statement; finding or changing nothing is not a
 * failure. Full rows are read through one shared column list and one conversion, so the two must
 * change together. Conferences carry extra voice settings and are also looked up by contactid
 * alone, whatever their place.
 */
#include "desktopstore.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The order is a contract with rowFromQuery, which reads by position: posX is 0 and silenceTime is
// 12. readConference appends desktopNum as number 13, so a column added here also moves that index
// to 14.
const char *const kRowColumns = "posX, posY, contactid, isConference, name, number, info, microphoneMode, "
                                "joinMicrophoneMode, denoising, muteBackground, voiceLevel, silenceTime";

// The logged statement shows "?" where values were bound, so the log tells which statement failed
// but not for which tile.
void logSqlError(const char *step, const QSqlQuery &query)
{
    qDebug() << step << "ERROR sql." << query.lastQuery() << query.lastError().text();
}

// a text column never goes to the table as NULL
QString text(const QString &s)
{
    // Qt binds a null QString as SQL NULL but an empty one as ''. The two differ in SQL: a
    // comparison such as contactid = '' does not match NULL.
    return s.isNull() ? QStringLiteral("") : s;
}

// The query must stand on a row, after a next() that returned true, and must have selected
// kRowColumns first. A NULL number comes out as 0 and a NULL text as a null string.
tDesktopTileRow rowFromQuery(const QSqlQuery &query)
{
    tDesktopTileRow row;
    row.posX = query.value(0).toInt();
    row.posY = query.value(1).toInt();
    row.contactid = query.value(2).toString();
    row.isConference = query.value(3).toInt();
    row.name = query.value(4).toString();
    row.number = query.value(5).toString();
    row.info = query.value(6).toString();
    row.microphoneMode = query.value(7).toInt();
    row.joinMicrophoneMode = query.value(8).toInt();
    row.denoising = query.value(9).toInt();
    row.muteBackground = query.value(10).toInt();
    row.voiceLevel = query.value(11).toInt();
    row.silenceTime = query.value(12).toInt();
    return row;
}

} // namespace

// Covers both a handle that was never set and one that has been closed, so the methods can use
// m_db freely after this test.
bool DesktopStore::isOpen() const
{
    return m_db && m_db->isOpen();
}

// Does not look whether the place is taken; a caller that wants to replace a tile uses updateRow
// or deletes the old one first.
bool DesktopStore::addRow(int desktop, const tDesktopTileRow &row) const
{
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    // A contact's tile names 7 columns and leaves the six voice settings to the defaults of the
    // table; a conference names all 13.
    if (row.isConference) {
        query.prepare(QStringLiteral(
            "INSERT INTO hlmb_desktop_contacts (contactid, isConference, name, number, posX, posY, desktopNum, "
            "microphoneMode, joinMicrophoneMode, denoising, muteBackground, voiceLevel, silenceTime) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    } else {
        query.prepare(QStringLiteral("INSERT INTO hlmb_desktop_contacts (contactid, isConference, name, number, "
                                     "posX, posY, desktopNum) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    }
    // Values are bound by position, so these calls must follow the column order of the INSERT.
    // Both statements begin with the same seven columns, which lets them share this part; desktop
    // is the seventh.
    query.addBindValue(text(row.contactid));
    query.addBindValue(row.isConference ? 1 : 0);
    query.addBindValue(text(row.name));
    query.addBindValue(text(row.number));
    query.addBindValue(row.posX);
    query.addBindValue(row.posY);
    query.addBindValue(desktop);
    // Must be the same condition as the one that chose the statement, otherwise the number of
    // values does not fit the number of placeholders and exec fails.
    if (row.isConference) {
        query.addBindValue(row.microphoneMode);
        query.addBindValue(row.joinMicrophoneMode);
        query.addBindValue(row.denoising);
        query.addBindValue(row.muteBackground);
        query.addBindValue(row.voiceLevel);
        query.addBindValue(row.silenceTime);
    }
    if (!query.exec()) {
        logSqlError("DesktopStore::addRow", query);
        return false;
    }
    return true;
}

// The place only selects the tile and is not changed, and the voice settings are left as they are.
// If no tile is there the UPDATE touches no row and the result is still true, so this cannot stand
// in for addRow.
bool DesktopStore::updateRow(int desktop, const QPoint &pos, const QString &contactid, const QString &name,
                             const QString &number, int isConference) const
{
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    query.prepare(QStringLiteral("UPDATE hlmb_desktop_contacts SET contactid = ?, isConference = ?, name = ?, "
                                 "number = ? WHERE posX = ? AND posY = ? AND desktopNum = ?"));
    query.addBindValue(text(contactid));
    // Any value other than 0 is stored as 1, as in addRow; fillMissingContactIds relies on
    // contacts having exactly 0.
    query.addBindValue(isConference ? 1 : 0);
    query.addBindValue(text(name));
    query.addBindValue(text(number));
    query.addBindValue(pos.x());
    query.addBindValue(pos.y());
    query.addBindValue(desktop);
    if (!query.exec()) {
        logSqlError("DesktopStore::updateRow", query);
        return false;
    }
    return true;
}

// Deleting from an empty place also returns true.
bool DesktopStore::deleteRow(int desktop, int x, int y) const
{
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    query.prepare(QStringLiteral("DELETE FROM hlmb_desktop_contacts WHERE posX = ? AND posY = ? AND desktopNum = ?"));
    query.addBindValue(x);
    query.addBindValue(y);
    query.addBindValue(desktop);
    if (!query.exec()) {
        logSqlError("DesktopStore::deleteRow", query);
        return false;
    }
    return true;
}

// Removes the tiles of this one desktop; the desktops with higher numbers keep theirs.
bool DesktopStore::deleteDesktop(int desktop) const
{
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    query.prepare(QStringLiteral("DELETE FROM hlmb_desktop_contacts WHERE desktopNum = ?"));
    query.addBindValue(desktop);
    if (!query.exec()) {
        logSqlError("DesktopStore::deleteDesktop", query);
        return false;
    }
    return true;
}

// The result and found answer different questions: false means the table could not be read, true
// with found false means the place is empty. In both cases row keeps what the caller had in it.
bool DesktopStore::readRow(int desktop, int x, int y, tDesktopTileRow *row, bool *found) const
{
    *found = false;
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    query.prepare(QStringLiteral("SELECT ") + QLatin1String(kRowColumns) +
                  QStringLiteral(" FROM hlmb_desktop_contacts WHERE posX = ? AND posY = ? AND desktopNum = ?"));
    query.addBindValue(x);
    query.addBindValue(y);
    query.addBindValue(desktop);
    if (!query.exec()) {
        logSqlError("DesktopStore::readRow", query);
        return false;
    }
    if (query.next()) {
        *row = rowFromQuery(query);
        *found = true;
    }
    return true;
}

// The list is emptied before anything can fail, so after false the caller holds no rows of an
// earlier read.
bool DesktopStore::readRows(int desktop, QVector<tDesktopTileRow> *rows) const
{
    rows->clear();
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    // The rows are walked once from first to last, so Qt need not keep the ones already passed. It
    // has to be set before the query runs.
    query.setForwardOnly(true);
    // Sorting by rowid gives a stable order that does not depend on the tiles' places, and
    // updating a tile does not move it in the list.
    query.prepare(QStringLiteral("SELECT ") + QLatin1String(kRowColumns) +
                  QStringLiteral(" FROM hlmb_desktop_contacts WHERE desktopNum = ? ORDER BY rowid"));
    query.addBindValue(desktop);
    if (!query.exec()) {
        logSqlError("DesktopStore::readRows", query);
        return false;
    }
    while (query.next())
        rows->append(rowFromQuery(query));
    return true;
}

// The column names become part of the statement, because a placeholder can stand for a value but
// not for a name. They must be columns of this table, and at least one: an empty list makes a
// statement SQLite rejects, which gives false.
bool DesktopStore::readColumns(int desktop, const QStringList &columns, QVector<QStringList> *rows) const
{
    rows->clear();
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM hlmb_desktop_contacts WHERE desktopNum = ? ORDER BY rowid"));
    query.addBindValue(desktop);
    if (!query.exec()) {
        logSqlError("DesktopStore::readColumns", query);
        return false;
    }
    while (query.next()) {
        QStringList values;
        // Each inner list has the order and length of columns; a NULL is kept as a null string, so
        // the positions stay aligned.
        for (int i = 0; i < columns.size(); ++i)
            values << query.value(i).toString();
        rows->append(values);
    }
    return true;
}

// Has three kinds of answer: the idextno of the contact, "none" when no contact has this
// extension, and an empty string when the lookup failed or the contact's own idextno is empty.
// Callers must keep "none" and empty apart.
QString DesktopStore::findIdExtNo(const QString &number) const
{
    if (!isOpen())
        return QString();
    QSqlQuery query(*m_db);
    query.prepare(QStringLiteral("SELECT idextno FROM contacts WHERE extno = ?"));
    query.addBindValue(number);
    if (!query.exec()) {
        logSqlError("DesktopStore::findIdExtNo", query);
        return QString();
    }
    return query.next() ? query.value(0).toString() : QStringLiteral("none");
}

void DesktopStore::fillMissingContactIds(int desktop) const
{
    if (!isOpen())
        return;
    QSqlQuery query(*m_db);
    // Tiles without an id may hold '' or NULL, and each needs its own test. Conferences are left
    // out because their contactid is not an extension's id.
    query.prepare(QStringLiteral("SELECT posX, posY, number FROM hlmb_desktop_contacts WHERE desktopNum = ? AND "
                                 "isConference = 0 AND (contactid = '' OR contactid IS NULL)"));
    query.addBindValue(desktop);
    if (!query.exec()) {
        logSqlError("DesktopStore::fillMissingContactIds", query);
        return;
    }
    struct Missing
    {
        int x;
        int y;
        QString number;
    };
    // The tiles are collected first and changed afterwards, since updating a table while a SELECT
    // still walks through it could disturb the rows yet to come.
    QVector<Missing> missing;
    while (query.next())
        missing.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString()});
    query.finish();
    for (const Missing &m : qAsConst(missing)) {
        const QString id = findIdExtNo(m.number);
        // Only an empty answer is skipped, and that tile is tried again at the next call. With
        // number 204 and a contact whose idextno is 57, the tile gets 57; with no such contact it
        // gets "none", which is not empty, so the SELECT above no longer picks it.
        if (id.isEmpty())
            continue;
        QSqlQuery update(*m_db);
        update.prepare(QStringLiteral("UPDATE hlmb_desktop_contacts SET contactid = ? WHERE posX = ? AND posY = ? "
                                      "AND desktopNum = ?"));
        update.addBindValue(id);
        update.addBindValue(m.x);
        update.addBindValue(m.y);
        update.addBindValue(desktop);
        // A failed update is logged and the loop goes on, so one tile does not hold up the others.
        if (!update.exec())
            qDebug() << "DesktopStore::fillMissingContactIds" << "ERROR Nieudana zmiana idExtNo dla:" << m.number
                     << update.lastError().text();
    }
}

// Searches all desktops by contactid and reports where the tile lies. When found is false, row and
// desktop are not written. Should several tiles share the id, the first one returned is used.
bool DesktopStore::readConference(const QString &conferenceId, tDesktopTileRow *row, int *desktop, bool *found) const
{
    *found = false;
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    query.prepare(QStringLiteral("SELECT ") + QLatin1String(kRowColumns) +
                  QStringLiteral(", desktopNum FROM hlmb_desktop_contacts WHERE contactid = ?"));
    query.addBindValue(conferenceId);
    if (!query.exec()) {
        logSqlError("DesktopStore::readConference", query);
        return false;
    }
    if (query.next()) {
        *row = rowFromQuery(query);
        *desktop = query.value(13).toInt();
        *found = true;
    }
    return true;
}

// The tile is matched by contactid and not by place, so each tile with this id changes, on
// whichever desktop, and stays where it is. The caller must set row.contactid to the conference's
// id; posX and posY of row are ignored, and an unknown id changes nothing and still returns true.
bool DesktopStore::updateConference(const tDesktopTileRow &row) const
{
    if (!isOpen())
        return false;
    QSqlQuery query(*m_db);
    query.prepare(QStringLiteral("UPDATE hlmb_desktop_contacts SET name = ?, number = ?, microphoneMode = ?, "
                                 "denoising = ?, muteBackground = ?, voiceLevel = ?, silenceTime = ? WHERE "
                                 "contactid = ?;"));
    query.addBindValue(row.name);
    query.addBindValue(row.number);
    query.addBindValue(row.microphoneMode);
    query.addBindValue(row.denoising);
    query.addBindValue(row.muteBackground);
    query.addBindValue(row.voiceLevel);
    query.addBindValue(row.silenceTime);
    // Bound last because its placeholder stands in the WHERE part, after the seven new values.
    query.addBindValue(row.contactid);
    if (!query.exec()) {
        logSqlError("DesktopStore::updateConference", query);
        return false;
    }
    return true;
}
