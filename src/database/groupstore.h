#pragma once
// What the group editor and the group chooser of the phone book read of "group_names": one group
// for editing, its favourite mark, and the groups of each kind the chooser lists, read on the
// connection the caller's thread already has. Every statement binds its values; a failed one is
// logged and reported as false.

#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

class GroupStore
{
public:
    struct GroupRow
    {
        QString name;
        bool favorite = false;
        bool isPublic = false;
        int owner = 0;
        int department = 0;
    };
    // the kinds of group the chooser lists under its fixed entries
    enum Kind { Departments, PublicGroups, PrivateGroups };

    explicit GroupStore(const QSqlDatabase &db) : m_db(db) {}

    // false (logged) when the statement failed; found tells whether the group has a row
    bool group(int groupId, GroupRow *row, bool *found) const;
    // false (logged) when the statement failed; found tells whether the group has a row
    bool favorite(const QString &groupId, int *value, bool *found) const;
    // id and name of each group of the kind, in table order
    bool groupsOfKind(Kind kind, QVector<QPair<QVariant, QString>> *groups) const;

private:
    QSqlDatabase m_db;
};
