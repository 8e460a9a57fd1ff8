#include "mytableview.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>

MyTableView::MyTableView(QWidget *parent) : QTableView(parent)
{
    setAutoScroll(false);
}

void MyTableView::closeAllEditors()
{
    if (!model()) {
        qDebug() << "MyTableView::closeAllEditors"
                 << " model null - ratuje sytuacje ";
        return;
    }
    // only this view opens editors, one at a time; the view itself drops those of removed rows
    if (openEditor.isValid())
        closePersistentEditor(openEditor);
    openEditor = QPersistentModelIndex();
}

void MyTableView::openEditorAt(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (openEditor == index && isPersistentEditorOpen(index))
        return;
    closeAllEditors();
    openPersistentEditor(index);
    openEditor = index;
}

void MyTableView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) {
        if (selectionModel() && !selectionModel()->isRowSelected(index.row(), index.parent()))
            selectRow(index.row());
        openEditorAt(index);
    }
    QTableView::mouseMoveEvent(event);
}

void MyTableView::keyPressEvent(QKeyEvent *event)
{
    QTableView::keyPressEvent(event);
    // The table does not follow its current row by itself (the row under the pointer must not
    // scroll away): a row the keys moved to is brought into sight.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // (the rows a screen around it as high as they will show, or it would land off screen;
        // the rows that come into sight may widen the columns and change those heights again)
        for (int tries = 0; tries < 3 && currentIndex().isValid(); ++tries) {
            const int row = currentIndex().row();
            fitRowsAround(row, viewport()->height(), viewport()->height());
            // (the scroll bar's range as far as the rows now reach)
            doItemsLayout();
            scrollTo(currentIndex());
            const int at = rowViewportPosition(row);
            if (at >= 0 && (at + rowHeight(row) <= viewport()->height() || at == 0))
                break;
        }
        break;
    default:
        break;
    }
}

void MyTableView::resizeEvent(QResizeEvent *event)
{
    scheduleDelayedItemsLayout();
    emit tabResized();
    QTableView::resizeEvent(event);
}

void MyTableView::fitVisibleRows()
{
    if (!model())
        return;
    const int rows = model()->rowCount(rootIndex());
    const int bottom = viewport()->height();
    for (int row = qMax(0, rowAt(0)); row < rows; ++row) {
        if (rowViewportPosition(row) > bottom)
            break;
        const int height = sizeHintForRow(row);
        if (rowHeight(row) != height)
            setRowHeight(row, height);
    }
}

void MyTableView::fitRowsAround(int row, int above, int below)
{
    if (!model())
        return;
    const int rows = model()->rowCount(rootIndex());
    const auto fit = [this](int at) {
        const int height = sizeHintForRow(at);
        if (rowHeight(at) != height)
            setRowHeight(at, height);
        return height;
    };
    for (int at = qMin(row, rows) - 1, filled = 0; at >= 0 && filled < above; --at)
        filled += fit(at);
    for (int at = qMax(0, row), filled = 0; at < rows && filled < below; ++at)
        filled += fit(at);
}
