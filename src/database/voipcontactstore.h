#pragma once
// What the softphone looks up in the book of the user's database: whether a number is a door
// phone's, the contact behind a number, and a contact's numbers for the call window. Runs on the
// connection of the softphone's thread; numbers are bound as text.

#include <QString>
#include <QVariant>
#include <QVector>

class QSqlDatabase;

class VoipContactStore
{
public:
    // one row of a contact joined with one of its phones (phone fields empty when it has none)
    struct ContactPhoneRow
    {
        QString extNo;
        QString name;
        QString idExtNo;
        QString type;
        QString phoneNo;
        QString phoneType;
    };

    // the door phone's id when the extension is a door phone's, else empty (also on a failed query)
    static QString doorIdExtNo(QSqlDatabase &db, const QString &number);
    // the contact having the number as its extension, else as a phone; null when none or failed
    static QVariant contactIdOfNumber(QSqlDatabase &db, const QString &number);
    // the extension id of a contact; empty when none or failed
    static QString idExtNoOfContact(QSqlDatabase &db, const QVariant &contactId);
    // the contact's rows, one per phone; false when the query failed (logged)
    static bool readContactPhones(QSqlDatabase &db, const QString &contactId, QVector<ContactPhoneRow> *rows);
};
