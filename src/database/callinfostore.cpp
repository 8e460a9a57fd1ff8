/*
 * Looks up contacts by number or extension and writes one user setting, each through a fresh query
 * on the connection the caller passes in. Values are bound, and a failed statement is logged and
 * answered with false.
 */
#include "callinfostore.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// False means either a failed query or no match, and contact is then left untouched. Without an
// ORDER BY, it is open which contact is returned when several match.
bool CallInfoStore::findContact(QSqlDatabase &db, const QString &number, ContactInfo *contact)
{
    QSqlQuery query(db);
    const QString statement =
        QStringLiteral("SELECT contactid, extno, private, info FROM contacts WHERE contactid IN "
                       "(SELECT contactid FROM phones WHERE phone_no = ?) OR extno = ? LIMIT 1");
    query.prepare(statement);
    // The number is bound twice, once for each placeholder: phone_no and extno.
    query.addBindValue(number);
    query.addBindValue(number);
    if (!query.exec()) {
        qDebug() << "ERROR!!" << "CallInfoStore::findContact" << "SQL DATABASE can't SELECT '" << statement << "'"
                 << query.lastError().text();
        return false;
    }
    if (!query.next())
        return false;
    contact->contactId = query.value(0).toString();
    contact->extNo = query.value(1).toString();
    contact->isPrivate = query.value(2).toBool();
    contact->info = query.value(3).toString();
    return true;
}

// Both outputs are written only when a row is found, so callers must check the result before using
// them.
bool CallInfoStore::findSubscriber(QSqlDatabase &db, const QString &extNo, QString *idExtNo, QString *type)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT idextno, type FROM contacts WHERE extno = ?"));
    query.addBindValue(extNo);
    if (!query.exec()) {
        qDebug() << "ERROR sql last err=" << query.lastError().text();
        return false;
    }
    if (!query.next())
        return false;
    *idExtNo = query.value(0).toString();
    *type = query.value(1).toString();
    return true;
}

bool CallInfoStore::setShowInfo(QSqlDatabase &db, bool show)
{
    const QString statement = QStringLiteral("UPDATE user_settings SET show_info = ? WHERE id = 1;");
    QSqlQuery query(db);
    query.prepare(statement);
    query.addBindValue(show ? 1 : 0);
    qDebug() << "CallInfoStore::setShowInfo" << statement << (show ? 1 : 0);
    // True means the statement ran, even if no row with id 1 was there to change.
    if (query.exec())
        return true;
    qDebug() << "ERROR!!" << "CallInfoStore::setShowInfo" << "SQL DATABASE can't UPDATE '" << statement << "'"
             << query.lastError().text();
    return false;
}
