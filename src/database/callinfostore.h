#pragma once
// What the call window reads from and writes to the user's database: the contact behind the
// number of a call with its additional information, the subscriber whose availability the user
// may ask to be told of, and the choice to show the information panel. Everything runs on the
// caller's connection; numbers are bound as text, so "0123", "+48…", "*12" and "#" are numbers
// like any other.

#include <QString>

class QSqlDatabase;

class CallInfoStore
{
public:
    struct ContactInfo
    {
        QString contactId;
        QString extNo;
        bool isPrivate = false;
        // plain text as the user typed it
        QString info;
    };

    // the first contact that has this number as a phone or as its extension; false when none
    // does or the query failed (logged)
    static bool findContact(QSqlDatabase &db, const QString &number, ContactInfo *contact);
    // the PBX's id and the type of the subscriber with this extension; false when none
    static bool findSubscriber(QSqlDatabase &db, const QString &extNo, QString *idExtNo, QString *type);
    // the user's choice to show the information panel below a call
    static bool setShowInfo(QSqlDatabase &db, bool show);
};
