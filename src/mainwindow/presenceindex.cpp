/*
 * Keeps a hash from the text a row shows to its item, fed by the model's own signals. Insertions
 * go through add() and removals through remove(); both descend into child rows and take the key
 * from presenceId(). As remove() computes the key afresh, a row's text and the roles that
 * presenceId() reads must not change while the row is indexed, or its pointer would stay behind.
 */
#include "presenceindex.h"

#include "historyitemrole.h"

#include <QStandardItem>
#include <QStandardItemModel>

using namespace HistoryItemRole;

PresenceIndex::PresenceIndex(QStandardItemModel *model, Added added, QObject *parent)
    : QObject(parent)
    , model(model)
    , added(std::move(added))
{
    // Only later changes are heard: rows already in the model need a rebuild(). Removal is caught
    // before it happens, while the items can still be reached.
    connect(model, &QAbstractItemModel::rowsInserted, this, &PresenceIndex::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &PresenceIndex::onRowsAboutToBeRemoved);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { byId.clear(); });
    // taking the column (how the list builder empties a long list at once) takes every row
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this, [this](const QModelIndex &parent, int first) {
        if (!parent.isValid() && first == 0)
            byId.clear();
    });
    // appending a whole column to an empty model adds its rows without announcing them one by one
    connect(model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &parent, int first) {
        if (!parent.isValid() && first == 0)
            rebuild();
    });
}

QString PresenceIndex::presenceId(const QStandardItem *item)
{
    if (!item->data(Marker).toString().isEmpty() || !item->data(ConferenceListMarker).toString().isEmpty())
        return QString();
    const int kind = item->data(RowKind).toInt();
    if (kind != Entry && kind != SuggestedEntry)
        return QString();
    const QVariant contactId = item->data(ContactId);
    if (contactId.isNull() || contactId.toString().startsWith(conferencePrefix()))
        return QString();
    return item->text();
}

void PresenceIndex::add(QStandardItem *item, QList<QStandardItem *> &addedRows)
{
    const QString id = presenceId(item);
    if (!id.isEmpty()) {
        // Several rows may share an id: extension 12 listed under two groups gives two entries
        // under "12".
        byId.insert(id, item);
        addedRows << item;
    }
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem *child = item->child(row))
            add(child, addedRows);
    }
}

void PresenceIndex::remove(QStandardItem *item)
{
    const QString id = presenceId(item);
    if (!id.isEmpty())
        byId.remove(id, item);
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem *child = item->child(row))
            remove(child);
    }
}

void PresenceIndex::rebuild()
{
    // Cleared first, since inserting a known pair again would store it twice.
    byId.clear();
    QList<QStandardItem *> addedRows;
    QStandardItem *root = model->invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        if (QStandardItem *item = root->child(row))
            add(item, addedRows);
    }
    if (added && !addedRows.isEmpty())
        added(addedRows);
}

void PresenceIndex::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    QStandardItem *holder = parent.isValid() ? model->itemFromIndex(parent) : model->invisibleRootItem();
    if (!holder)
        return;
    QList<QStandardItem *> addedRows;
    // Both ends count: first 3 and last 5 are three rows. A header inserted with its rows brings
    // them along through add().
    for (int row = first; row <= last; ++row) {
        if (QStandardItem *item = holder->child(row))
            add(item, addedRows);
    }
    // Called once, after all the new rows are indexed, so the receiver can already look them up.
    if (added && !addedRows.isEmpty())
        added(addedRows);
}

void PresenceIndex::onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    QStandardItem *holder = parent.isValid() ? model->itemFromIndex(parent) : model->invisibleRootItem();
    if (!holder)
        return;
    for (int row = first; row <= last; ++row) {
        if (QStandardItem *item = holder->child(row))
            remove(item);
    }
}
