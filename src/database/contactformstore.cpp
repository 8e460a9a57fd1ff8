/*
 * Reads the groups, a contact's group memberships, and a contact with its numbers. Each method
 * runs one statement and returns false only when that fails; no rows is still true. Results are
 * added to the caller's containers without emptying them, so a fresh read needs empty ones.
 */
#include "contactformstore.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

bool ContactFormStore::groups(bool withDepartments, QVector<GroupRow> *rows) const
{
    const QString statement = withDepartments
                                  ? QStringLiteral("SELECT name, id, private, department FROM group_names;")
                                  : QStringLiteral("SELECT name, id, private FROM group_names WHERE department = 0;");
    QSqlQuery query(m_db);
    if (!query.exec(statement))
        return false;
    while (query.next()) {
        GroupRow row;
        row.name = query.value(0);
        row.id = query.value(1);
        row.isPrivate = query.value(2);
        // Only the longer statement has a fourth column to read.
        if (withDepartments)
            row.department = query.value(3);
        rows->append(row);
    }
    return true;
}

bool ContactFormStore::groupsOfContact(const QVariant &contactId, QSet<int> *ids, const char *who) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT groupid FROM groups WHERE contactid = ?"));
    query.addBindValue(contactId);
    if (!query.exec()) {
        qDebug() << who << query.executedQuery() << query.lastError().text();
        return false;
    }
    while (query.next())
        ids->insert(query.value(0).toInt());
    return true;
}

// A true result with found left false means that no contact has this id.
bool ContactFormStore::contact(const QVariant &contactId, ContactRow *row, bool *found) const
{
    *found = false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "SELECT ct.name, ct.private, ct.favorite, ct.extno, ct.info, ct.im, ct.defaultphoneid, ph.phone_no, "
        "ph.service_id, ph.cmt_type, ph.comment, ph.clir, ph.mobilephone, ph.phoneoid, ph.vip FROM  contacts ct LEFT "
        "JOIN phones ph ON ph.contactid = ? WHERE ct.contactid = ?; "));
    // The id is bound twice, once for the join and once for the WHERE.
    query.addBindValue(contactId);
    query.addBindValue(contactId);
    if (!query.exec()) {
        qDebug() << "AddContactForm::setupEditContact" << query.executedQuery() << query.lastError().text();
        return false;
    }
    while (query.next()) {
        // Each row repeats the contact's columns, so they are taken from the first one: three
        // numbers give three rows but one contact.
        if (!*found) {
            *found = true;
            row->name = query.value(0).toString();
            row->isPrivate = query.value(1).toInt();
            row->extNo = query.value(3).toString();
            row->info = query.value(4).toString();
            row->defaultPhoneId = query.value(6).toInt();
        }
        // The LEFT JOIN yields one row even for a contact without numbers, so numbers then gets a
        // single entry with an empty number and phone id 0. Selected columns that are not read
        // here still count in the positions.
        NumberRow number;
        number.number = query.value(7).toString();
        number.serviceId = query.value(8).toInt();
        number.cmtType = query.value(9).toString();
        number.comment = query.value(10).toString();
        number.phoneId = query.value(13).toInt();
        number.vip = query.value(14).toInt();
        row->numbers.append(number);
    }
    return true;
}
