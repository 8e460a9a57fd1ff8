#include "tableplace.h"

#include "consolerowloader.h"
#include "mytableview.h"

#include <QScrollBar>
#include <QStandardItemModel>

TablePlace::TablePlace(MyTableView *table, RowKey key, Show show, QObject *parent)
    : QObject(parent), table(table), rowKey(std::move(key)), show(std::move(show))
{
}

QStandardItemModel *TablePlace::shownModel() const
{
    return qobject_cast<QStandardItemModel *>(table->model());
}

void TablePlace::reloadStarted(bool sameRows)
{
    // the rows of the load it replaced are not wanted any more (the loader has let go of them)
    dropIncoming();
    reloading = sameRows;
}

void TablePlace::modelReady(QStandardItemModel *ready)
{
    // a place worth keeping: a chosen row, or a table scrolled away from its first rows
    const QStandardItemModel *model = shownModel();
    const bool placed = model && model->rowCount() > 0
                        && (table->currentIndex().isValid() || table->verticalScrollBar()->value() > 0);
    if (!reloading || !placed) {
        show(ready);
        return;
    }
    dropIncoming();
    incoming = ready;
    showWhenPlaced(false);
}

void TablePlace::rowsAppended()
{
    if (incoming)
        showWhenPlaced(false);
}

void TablePlace::loadEnded()
{
    if (incoming)
        showWhenPlaced(true);
}

void TablePlace::showWhenPlaced(bool ended)
{
    const QStandardItemModel *model = shownModel();
    if (!model) {
        QStandardItemModel *shown = incoming;
        incoming = nullptr;
        dropIncoming();
        show(shown);
        return;
    }
    for (; incomingScanned < incoming->rowCount(); ++incomingScanned) {
        const QString key = rowKey(incoming, incomingScanned);
        if (!incomingRows.contains(key))
            incomingRows.insert(key, incomingScanned);
    }
    // the place as the table shows it now: the operator may have moved while the rows came
    const int current = table->currentIndex().isValid() ? table->currentIndex().row() : -1;
    const bool scrolled = table->verticalScrollBar()->value() > 0;
    const int top = scrolled ? qMax(0, table->rowAt(0)) : -1;
    const int height = table->viewport()->height();
    if (!ended) {
        if (current >= 0 && !incomingRows.contains(rowKey(model, current)))
            return;
        if (top >= 0) {
            // and the rows that fill the screen below it, or the table could not scroll as far
            const int at = incomingRows.value(rowKey(model, top), -1);
            const int onScreen = qMax(1, table->rowAt(height - 1) - top + 1);
            if (at < 0 || (incoming->rowCount() - at < onScreen && model->rowCount() - top >= onScreen))
                return;
        }
    }
    // the chosen row, or the nearest one below it that is still there, else above it
    int chosen = -1;
    int chosenAt = 0;
    bool chosenInSight = false;
    if (current >= 0) {
        chosenAt = table->rowViewportPosition(current);
        chosenInSight = chosenAt >= 0 && (chosenAt + table->rowHeight(current) <= height || chosenAt == 0);
        for (int row = current; chosen < 0 && row < model->rowCount(); ++row)
            chosen = incomingRows.value(rowKey(model, row), -1);
        for (int row = current - 1; chosen < 0 && row >= 0; --row)
            chosen = incomingRows.value(rowKey(model, row), -1);
    }
    // the first row on screen that is still there, and where its row starts
    int anchor = -1;
    int anchorAt = 0;
    if (top >= 0) {
        for (int row = top; anchor < 0 && row < model->rowCount(); ++row) {
            anchorAt = table->rowViewportPosition(row);
            if (anchorAt >= height)
                break;
            anchor = incomingRows.value(rowKey(model, row), -1);
        }
    }
    QStandardItemModel *shown = incoming;
    incoming = nullptr;
    dropIncoming();
    show(shown);
    if (chosen >= 0)
        table->selectRow(chosen);
    // the rows that will show around a row as high as they will be (the rows above it push it
    // down, the range to scroll through depends on those below), the rows' places and the scroll
    // bar's range, then the row where it started
    const auto startAt = [this, height](int row, int at) {
        table->fitRowsAround(row, at, height - at);
        table->doItemsLayout();
        QScrollBar *bar = table->verticalScrollBar();
        bar->setValue(bar->value() + table->rowViewportPosition(row) - at);
    };
    if (anchor >= 0)
        startAt(anchor, anchorAt);
    // a chosen row that the change moved (a new name sorts it elsewhere) out of sight comes back
    // where it was, with its new neighbours around it
    if (chosen >= 0 && chosenInSight) {
        const int at = table->rowViewportPosition(chosen);
        if (at < 0 || (at + table->rowHeight(chosen) > height && at > 0))
            startAt(chosen, chosenAt);
    }
    table->fitVisibleRows();
}

void TablePlace::dropIncoming()
{
    if (incoming && incoming != shownModel())
        ConsoleRowLoader::retireModel(incoming);
    incoming = nullptr;
    incomingRows.clear();
    incomingScanned = 0;
}
