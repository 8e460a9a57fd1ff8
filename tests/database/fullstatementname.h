#pragma once
// The reference the indexed look-ups of a number's name must agree with.

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The name of a number as the phone book's full statement gives it, the reference the indexed
// look-ups must agree with: the extension's owner, else the first by name of the contacts whose
// default number (or, without one, any number) it is.
inline QVariant fullStatementName(QSqlDatabase &db, const QString &number)
{
    QSqlQuery query(db);
    query.prepare(" SELECT name  FROM contacts  WHERE extno = ? ;");
    query.addBindValue(number);
    if (query.exec() && query.next())
        return query.value(0);
    query.finish();
    query.prepare("SELECT contactid, name, phone_no  FROM ( SELECT contacts.contactid, contacts.name, CASE WHEN "
                  "p2.phone_no IS NOT NULL THEN p2.phone_no ELSE phones.phone_no END AS phone_no FROM contacts LEFT "
                  "OUTER JOIN phones ON contacts.contactid = phones.contactid  LEFT OUTER JOIN phones p2 ON "
                  "contacts.defaultphoneid = p2.phoneoid  ORDER BY contacts.name ) a WHERE phone_no = ? ;");
    query.addBindValue(number);
    if (!query.exec())
        qWarning() << query.lastError().text();
    return query.next() ? query.value(1) : QVariant();
}
