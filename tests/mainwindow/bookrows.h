#pragma once
// The contact rows of the main window's book and the presence they show, beside the presence the
// PBX test peer sent, for the tests that compare the two.

#include "historyitemrole.h"
#include "peerstatus.h"

#include <QList>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>

namespace BookRows {

inline void collect(QStandardItem *parent, QList<QStandardItem *> &rows)
{
    for (int r = 0; r < parent->rowCount(); ++r) {
        rows << parent->child(r);
        collect(parent->child(r), rows);
    }
}

// the contact rows of the list (no group headers, no markers)
inline QList<QStandardItem *> contactRows(QStandardItemModel *model)
{
    QList<QStandardItem *> rows;
    collect(model->invisibleRootItem(), rows);
    QList<QStandardItem *> contacts;
    for (QStandardItem *row : qAsConst(rows))
        if (row->data(HistoryItemRole::RowKind).toInt() == HistoryItemRole::Entry &&
            row->data(HistoryItemRole::Marker).toString().isEmpty())
            contacts << row;
    return contacts;
}

// what a row shows of the peer's presence fields
inline QString shownPresence(const QStandardItem *row)
{
    return row->data(HistoryItemRole::PhoneState).toString() + QLatin1Char('/') +
           row->data(HistoryItemRole::DndState).toString() + QLatin1Char('/') +
           row->data(HistoryItemRole::AppState).toString();
}

// the same of what the peer sent
inline QString sentPresence(const PeerStatus::Presence &p)
{
    QString app = p.fields.value(QStringLiteral("AppState"));
    if (app == QLatin1String("CLEAR"))
        app.clear();
    return p.fields.value(QStringLiteral("State")) + QLatin1Char('/') + p.fields.value(QStringLiteral("DndStat")) +
           QLatin1Char('/') + app;
}

} // namespace BookRows
