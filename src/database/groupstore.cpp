/*
 * Reads group_names through three independent queries on the connection held in m_db. Results go
 * out through pointers, while the return value only reports whether the statement ran, so a
 * missing group still gives true. Callers need to test both the result and found before using a
 * row or value.
 */
#include "groupstore.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

bool GroupStore::group(int groupId, GroupRow *row, bool *found) const
{
    *found = false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT name, favorite, private, owner, department  FROM group_names WHERE id = ?;"));
    query.addBindValue(groupId);
    if (!query.exec()) {
        qDebug() << "EditGroupWidget::readGroup" << query.executedQuery() << query.lastError().text() << groupId;
        return false;
    }
    *found = query.next();
    if (*found) {
        // Without a row, the caller's GroupRow keeps what it held.
        row->name = query.value(0).toString();
        row->favorite = query.value(1).toInt() != 0;
        // The column is inverted here: private 0, or NULL, which toInt() turns into 0, gives
        // isPublic true.
        row->isPublic = query.value(2).toInt() == 0;
        row->owner = query.value(3).toInt();
        row->department = query.value(4).toInt();
    }
    // a statement left open would keep this thread's connection on an old view of the file
    query.finish();
    return true;
}

bool GroupStore::favorite(const QString &groupId, int *value, bool *found) const
{
    *found = false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT favorite FROM group_names WHERE id = ?;"));
    query.addBindValue(groupId);
    if (!query.exec()) {
        qDebug() << "MainSortFilterWidget::onCustomMenuRequested" << query.executedQuery() << query.lastError().text();
        return false;
    }
    *found = query.next();
    if (*found)
        *value = query.value(0).toInt();
    return true;
}

bool GroupStore::groupsOfKind(Kind kind, QVector<QPair<QVariant, QString>> *groups) const
{
    // Indexed by Kind, so the order must match the enum. A nonzero department wins over private:
    // department 5 with private 1 is listed only under Departments.
    static const char *const statements[] = {
        "SELECT id, name FROM group_names WHERE department != 0;",
        "SELECT id, name FROM group_names WHERE department = 0 AND private = 0;",
        "SELECT id, name FROM group_names WHERE department = 0 AND private = 1;",
    };
    QSqlQuery query(m_db);
    if (!query.exec(QString::fromLatin1(statements[kind]))) {
        qDebug() << "MainSortFilterWidget::setupGroupComboBox" << query.executedQuery() << query.lastError().text();
        return false;
    }
    // Rows are appended without clearing the list, so earlier entries stay in front.
    while (query.next())
        groups->append(qMakePair(query.value(0), query.value(1).toString()));
    return true;
}
