#pragma once
// What the contact editor reads of the phone book: the groups it offers, the groups a contact is
// in, and the contact with its numbers, read on the connection the caller's thread already has
// (the editor is opened by the main window and the console on the GUI thread). Every statement
// binds its values; a failed one is logged and reported as false.

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

class ContactFormStore
{
public:
    // one row of "group_names"; department is null when it was not asked for
    struct GroupRow
    {
        QVariant name;
        QVariant id;
        QVariant isPrivate;
        QVariant department;
    };

    // one number of a contact: phone_no, service_id, cmt_type, comment, clir, mobilephone,
    // phoneoid, vip as the table keeps them
    struct NumberRow
    {
        QString number;
        int serviceId = 0;
        QString cmtType;
        QString comment;
        int phoneId = 0;
        int vip = 0;
    };

    struct ContactRow
    {
        QString name;
        int isPrivate = 0;
        QString extNo;
        QString info;
        int defaultPhoneId = 0;
        // one entry per joined row; the first one has an empty number when the contact has none
        QVector<NumberRow> numbers;
    };

    explicit ContactFormStore(const QSqlDatabase &db) : m_db(db) {}

    // with departments every group, otherwise those outside departments only
    bool groups(bool withDepartments, QVector<GroupRow> *rows) const;
    // the group ids the contact belongs to
    bool groupsOfContact(const QVariant &contactId, QSet<int> *ids, const char *who) const;
    // false when the statement fails; found tells whether the contact has a row
    bool contact(const QVariant &contactId, ContactRow *row, bool *found) const;

private:
    QSqlDatabase m_db;
};
