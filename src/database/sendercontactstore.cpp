/*
 * Runs one parameterised contact query for a sender's number; both public look-ups differ only in
 * the SQL they hand to find(), which fills the caller's strings.
 */
#include "sendercontactstore.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

bool SenderContactStore::byExtension(QSqlDatabase &db, const QString &number, QString &name, QString &contactId)
{
    return find(db, QStringLiteral("SELECT name,contactid FROM contacts WHERE extno = ?; "), number, name,
                contactId);
}

bool SenderContactStore::byPhoneNumber(QSqlDatabase &db, const QString &number, QString &name, QString &contactId)
{
    // SQLite takes only the first row of a subquery compared with "=", so a number listed for
    // several contacts yields one contact id.
    return find(db,
                QStringLiteral("SELECT name,contactid FROM contacts WHERE contactid = "
                               "(SELECT phones.contactid FROM phones WHERE phones.phone_no = ? ); "),
                number, name, contactId);
}

bool SenderContactStore::find(QSqlDatabase &db, const QString &sql, const QString &number, QString &name,
                              QString &contactId)
{
    QSqlQuery query(db);
    query.prepare(sql);
    query.addBindValue(number);
    if (!query.exec()) {
        qWarning() << "SenderContactStore::find" << "ERROR sql:" << query.executedQuery() << query.lastError().text();
        return false;
    }
    if (query.next()) {
        name = query.value(0).toString();
        // A NULL column reads as a null QString; the name becomes empty but non-null here.
        if (name.isNull())
            name = QStringLiteral("");
        contactId = query.value(1).toString();
    }
    return true;
}
