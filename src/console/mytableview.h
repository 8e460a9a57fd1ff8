#pragma once
// The table of the console's book and history. Its rows are painted, so the cell under the mouse
// carries a real editor (a text browser whose links can be clicked): moving the mouse selects the
// row and opens the editor there, closing every other one first.

#include <QTableView>

class MyTableView : public QTableView
{
    Q_OBJECT

public:
    explicit MyTableView(QWidget *parent = nullptr);

    // the columns whose cells carry editors (0 .. count - 1)
    void setEditorColumnCount(int count) { editorColumnCount = count; }
    void closeAllEditors();
    void openEditorAt(const QModelIndex &index);
    // every row that shows in the viewport gets the height its delegate asks for; rows out of
    // sight are not measured
    void fitVisibleRows();
    // the rows around row get the height their delegate asks for: those above it until they
    // fill above pixels, it and those below it until they fill below pixels
    void fitRowsAround(int row, int above, int below);

signals:
    void tabResized();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int editorColumnCount = 0;
    QPersistentModelIndex openEditor;
};
