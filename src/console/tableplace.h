#pragma once
// Keeps the operator's place in a console table (book or history) that is filled again with the
// same rows after a change from the PBX. The reload's model is shown once the chosen row and the
// first row on screen are among its rows (or the load ended): that row stays chosen (or the nearest
// one below it, when it went; else the nearest above), the rows that stay on screen stay where they
// were, and a chosen row that moved out of sight comes back where it was on screen. A table at its
// top stays there, so that a new row at the top shows. Other loads show their first rows at once.
//
// The owner keeps its loader and feeds the load's steps in: reloadStarted() after it started a
// load, modelReady(), rowsAppended() and loadEnded() from the loader's signals.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class MyTableView;
class QStandardItemModel;

class TablePlace : public QObject
{
    Q_OBJECT

public:
    // what tells a row from the others across two loads
    using RowKey = std::function<QString(const QStandardItemModel *rows, int row)>;
    // puts the model into the table (and retires the one it showed)
    using Show = std::function<void(QStandardItemModel *rows)>;

    TablePlace(MyTableView *table, RowKey key, Show show, QObject *parent);

    // a load was started: sameRows when it fills the table again with the rows it shows
    void reloadStarted(bool sameRows);
    void modelReady(QStandardItemModel *ready);
    void rowsAppended();
    void loadEnded();

private:
    QStandardItemModel *shownModel() const;
    void showWhenPlaced(bool ended);
    void dropIncoming();

    MyTableView *table;
    RowKey rowKey;
    Show show;
    bool reloading = false;
    // the running reload's rows, not shown yet, and where each row (by its key) is among them
    QPointer<QStandardItemModel> incoming;
    QHash<QString, int> incomingRows;
    int incomingScanned = 0;
};
