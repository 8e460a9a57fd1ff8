#pragma once
// The display name of a bare number for the console: the name the operator gave the number on a
// desktop tile, else the phone book's owner of that extension, else the owner of that number in
// the phone book's number list. Stateless; runs on the caller's connection in the caller's thread.

#include <QSqlDatabase>
#include <QString>

class tFindContactName
{
public:
    // empty when nothing matches, the connection cannot be opened or a query fails
    static QString findName(const QString &number, QSqlDatabase db);

private:
    tFindContactName() = delete;
};
