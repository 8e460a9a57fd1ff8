/*
 * Answers questions about one number, each with a single bound SELECT on the connection handle in
 * m_db. The methods share nothing else and can be called in any order. A failed statement is
 * logged where it ran; only type() also lets the caller tell it from a number the book lacks.
 */
#include "extensionlookup.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

QString ExtensionLookup::contactId(const QString &extNo) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT contactid FROM contacts WHERE extno = ?"));
    query.addBindValue(extNo);
    if (!query.exec()) {
        qDebug() << "ExtensionLookup::contactId" << "ERROR sql:" << query.lastQuery() << query.lastError().text();
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

bool ExtensionLookup::type(const QString &extNo, QString *type, bool *found) const
{
    *found = false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT type FROM contacts WHERE extno = ?"));
    query.addBindValue(extNo);
    if (!query.exec()) {
        qDebug() << "ExtensionLookup::type" << "ERROR sql:" << query.lastQuery() << query.lastError().text();
        return false;
    }
    // Without a row *type keeps what the caller had in it, so it means something only when found
    // is true.
    if (query.next()) {
        *found = true;
        *type = query.value(0).toString();
    }
    return true;
}

// The LEFT JOIN keeps contacts without phones, so they can still match by their extension.
QString ExtensionLookup::nameForNumber(const QString &number) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT name, info FROM (SELECT * FROM contacts LEFT JOIN phones ON "
                                 "phones.contactid = contacts.contactid WHERE phones.phone_no = ? OR "
                                 "contacts.extno = ?)"));
    // Placeholders are filled by position, so the number is bound twice: for phone_no, then for
    // extno.
    query.addBindValue(number);
    query.addBindValue(number);
    if (!query.exec()) {
        qDebug() << "ExtensionLookup::nameForNumber" << query.lastQuery() << query.lastError().text();
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}
