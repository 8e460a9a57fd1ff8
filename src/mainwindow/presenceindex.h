#pragma once
// The rows of one list model by the extension id they show (their display text), so that a
// presence record finds its rows without a walk over the list. The index follows the model: rows
// are indexed as they are inserted (with the rows under a group header), forgotten when they are
// removed, and all of it when the model is reset or its column is taken. Group headers, group
// conversations, numbers without a contact and marker rows show no extension and are left out.
//
// GUI thread only; the items belong to the model.

#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QString>

#include <functional>

class QModelIndex;
class QStandardItem;
class QStandardItemModel;

class PresenceIndex : public QObject
{
    Q_OBJECT

public:
    // called with the rows that an insertion added to the index
    using Added = std::function<void(const QList<QStandardItem *> &rows)>;

    PresenceIndex(QStandardItemModel *model, Added added, QObject *parent = nullptr);

    // the rows showing exactly this extension id
    QList<QStandardItem *> rows(const QString &id) const { return byId.values(id); }
    int size() const { return byId.size(); }
    // every extension id that has rows
    QStringList ids() const { return byId.uniqueKeys(); }
    // indexes the whole model again
    void rebuild();

    // the extension id a row is found by; empty for rows without presence
    static QString presenceId(const QStandardItem *item);

private:
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void add(QStandardItem *item, QList<QStandardItem *> &added);
    void remove(QStandardItem *item);

    QStandardItemModel *model;
    Added added;
    QMultiHash<QString, QStandardItem *> byId;
};
