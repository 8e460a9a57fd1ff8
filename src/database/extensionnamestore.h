#pragma once
// The book's names and extension numbers as the conference views show them: the contact owning
// an extension and the PBX id behind an extension. Read on the connection the caller's
// thread already has; a failed statement is logged under the caller's step and reported as false.

#include <QSqlDatabase>
#include <QString>

class ExtensionNameStore
{
public:
    // db: a handle of the caller's connection; step: the caller's name in the log
    ExtensionNameStore(const QSqlDatabase &db, const char *step) : m_db(db), m_step(step) {}

    // the name of the contact with the extension: false when the query failed, found false when
    // the book has none
    bool nameOfExtension(const QString &extNo, QString *name, bool *found) const;
    // the PBX id of the contact with the extension: false when the query failed, found false when
    // the book has none
    bool idOfExtension(const QString &extNo, QString *idExtNo, bool *found) const;

private:
    bool readOne(const QString &sql, const QString &key, QString *value, bool *found) const;

    QSqlDatabase m_db;
    const char *m_step;
};
