#pragma once
// The contact a message announcement names: the sender's number looked up as an extension, else
// as one of a contact's numbers.

#include <QString>

class QSqlDatabase;

class SenderContactStore
{
public:
    // A row gives the name (an empty one when the contact has none) and the contact id; without a
    // row both stay as they are. False when the query failed.
    static bool byExtension(QSqlDatabase &db, const QString &number, QString &name, QString &contactId);
    static bool byPhoneNumber(QSqlDatabase &db, const QString &number, QString &name, QString &contactId);

private:
    static bool find(QSqlDatabase &db, const QString &sql, const QString &number, QString &name,
                     QString &contactId);
};
