#pragma once
// What the book says about one number: the id and kind ("Subscriber", "Queue", ...) of the
// contact with that extension, and the name of the contact owning it as an extension or a phone.
// Read on the connection the caller's thread already has.

#include <QSqlDatabase>
#include <QString>

class ExtensionLookup
{
public:
    // db: a handle of the caller's connection
    explicit ExtensionLookup(const QSqlDatabase &db) : m_db(db) {}

    // the contact id of the extension; empty when the book has none or the query failed
    QString contactId(const QString &extNo) const;
    // the kind of the extension's contact; false when the query failed, found false when the book
    // has no such extension
    bool type(const QString &extNo, QString *type, bool *found) const;

    // the name of the contact whose extension or one of whose phones is the number; empty when
    // none or the query failed
    QString nameForNumber(const QString &number) const;

private:
    QSqlDatabase m_db;
};
