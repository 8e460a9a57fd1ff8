/*
 * Reads one column of the contact that has a given extension. Both public methods only choose the
 * statement; readOne() binds the key, runs it and tells a failed query from a missing row.
 */
#include "extensionnamestore.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

bool ExtensionNameStore::nameOfExtension(const QString &extNo, QString *name, bool *found) const
{
    return readOne(QStringLiteral("SELECT name FROM contacts WHERE extno = ?;"), extNo, name, found);
}

bool ExtensionNameStore::idOfExtension(const QString &extNo, QString *idExtNo, bool *found) const
{
    return readOne(QStringLiteral("SELECT idextno FROM contacts WHERE extno = ?;"), extNo, idExtNo, found);
}

bool ExtensionNameStore::readOne(const QString &sql, const QString &key, QString *value, bool *found) const
{
    *found = false;
    // Cleared before the query runs, so a failure or a missing row never leaves an older value
    // behind.
    value->clear();
    QSqlQuery query(m_db);
    query.prepare(sql);
    query.addBindValue(key);
    if (!query.exec()) {
        qDebug() << m_step << "ERROR sql read" << query.lastQuery() << query.lastError().text();
        return false;
    }
    if (query.next()) {
        *found = true;
        *value = query.value(0).toString();
    }
    return true;
}
