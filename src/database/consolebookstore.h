#pragma once
// What the console's phone book reads: the groups of its tree, and the contacts of a group, of a
// fixed part of the book or of a search, each with its numbers. The groups are read on the
// console's connection of the GUI thread, the contacts on the loader thread's own connection.
// Every statement binds its values; a failed one is logged and reported as false.

#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>

class ConsoleBookStore
{
public:
    // the parts of the book the tree shows groups of
    enum GroupKind { Departments, PublicGroups, PrivateGroups };

    // the statement that picks contacts, with its bound values
    struct Selection
    {
        QString sql;
        QVariantList values;
    };

    struct Number
    {
        QString number;
        QString comment;
        QString cmtType;
        int clir = 0;
    };

    struct Contact
    {
        QVariant contactId;
        QString name;
        QString extno;
        QString info;
        QString privateMark;
        // false when the numbers could not be read
        bool numbersRead = false;
        QVector<Number> numbers;
    };

    // the contacts wanted: a group by id, or (special) "internal", "public", "private" or all
    static Selection group(const QString &key, bool special);
    // the contacts whose name, extension, info or number matches the glob pattern
    static Selection search(const QString &pattern);

    // name and id of each group of the kind
    static bool groups(const QSqlDatabase &db, GroupKind kind, QVector<QPair<QString, QString>> *rows);
    // hands each contact in order to take, which returns false to stop; false when the contacts
    // could not be read
    static bool contacts(const QSqlDatabase &db, const Selection &selection,
                         const std::function<bool(const Contact &)> &take);
};
