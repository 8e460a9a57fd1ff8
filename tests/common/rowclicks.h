#pragma once
// A click on a row of a list or tree as the mouse gives it: pressed and released in the middle
// of the row's rectangle on the view's viewport, so the view's own selection and its clicked()
// reach the window's handlers.

#include <QAbstractItemView>
#include <QTest>

inline bool clickRow(QAbstractItemView *view, const QModelIndex &index, Qt::MouseButton button = Qt::LeftButton)
{
    if (!view || !index.isValid())
        return false;
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (!rect.isValid() || !view->viewport()->rect().contains(rect.center()))
        return false;
    QTest::mouseClick(view->viewport(), button, Qt::NoModifier, rect.center());
    return true;
}
