/*
 * Answers the softphone's questions about contacts and their numbers by reading the contacts and
 * phones tables. Each method runs its own prepared query on the connection the caller hands in, so
 * they share no state and may be called in any order. A failed query is logged and turned into an
 * empty, null or false result.
 */
#include "voipcontactstore.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString VoipContactStore::doorIdExtNo(QSqlDatabase &db, const QString &number)
{
    // Looks at the first matching row only. The type is compared in lower case by its start, so
    // "DPH2" counts as a door phone.
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT type, idextno FROM  contacts WHERE extno = ?; "));
    query.addBindValue(number);
    if (!query.exec()) {
        qWarning() << "ERROR" << "ChatterlyVoIP::checkIsDoorFromNumber" << query.lastQuery() << query.lastError().text();
        return QString();
    }
    if (query.next() && query.value(0).toString().toLower().startsWith(QLatin1String("dph")))
        return query.value(1).toString();
    return QString();
}

QVariant VoipContactStore::contactIdOfNumber(QSqlDatabase &db, const QString &number)
{
    // The order decides who wins: an extension match hides a phone match. A failure in the first
    // query ends the search without trying phones.
    for (const char *sql : {"SELECT contactid FROM  contacts WHERE extno = ?; ",
                            "SELECT contactid FROM  phones WHERE phone_no = ?; "}) {
        QSqlQuery query(db);
        query.prepare(QLatin1String(sql));
        query.addBindValue(number);
        if (!query.exec()) {
            qWarning() << "ERROR" << "ChatterlyVoIP::getContactIdFromNumber" << query.lastQuery()
                       << query.lastError().text();
            return QVariant();
        }
        if (query.next())
            return query.value(0);
    }
    return QVariant();
}

QString VoipContactStore::idExtNoOfContact(QSqlDatabase &db, const QVariant &contactId)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT idextno FROM  contacts WHERE contactid = ?; "));
    query.addBindValue(contactId);
    // A contact without a row is logged like a failed query, then with no error text from the
    // database.
    if (!query.exec() || !query.next()) {
        qWarning() << "ChatterlyVoIP::getIdExtNoFromNumber" << "ERROR nie moge odczytac idextno z bazy."
                   << query.lastError().text();
        return QString();
    }
    return query.value(0).toString();
}

bool VoipContactStore::readContactPhones(QSqlDatabase &db, const QString &contactId, QVector<ContactPhoneRow> *rows)
{
    QSqlQuery query(db);
    // The join repeats the contact's columns for each phone: three phones give three rows, none
    // gives one row. Columns 7 and 9 are read by position below, so new columns belong at the end.
    query.prepare(QStringLiteral(
        "SELECT ct.extno, ct.name, ct.private, ct.favorite, ct.idextno, ct.im, ct.defaultphoneid, ph.phone_no, "
        "ph.service_id, ph.cmt_type, ph.comment, ph.clir, ph.mobilephone, ph.phoneoid, ct.type FROM  contacts ct "
        "LEFT JOIN phones ph ON ph.contactid = ? WHERE ct.contactid = ?; "));
    query.addBindValue(contactId);
    query.addBindValue(contactId);
    if (!query.exec()) {
        qWarning() << "ChatterlyVoIP::onShowWidgetCtId" << query.lastQuery() << query.lastError().text();
        return false;
    }
    // Cleared only after the query succeeded, so a failure leaves the caller's rows as they were.
    // An unknown contact gives true and no rows.
    rows->clear();
    while (query.next()) {
        ContactPhoneRow row;
        row.extNo = query.value(0).toString();
        row.name = query.value(1).toString();
        row.idExtNo = query.value(QStringLiteral("idextno")).toString();
        row.type = query.value(QStringLiteral("type")).toString();
        row.phoneNo = query.value(7).toString();
        row.phoneType = query.value(9).toString();
        rows->append(row);
    }
    return true;
}
