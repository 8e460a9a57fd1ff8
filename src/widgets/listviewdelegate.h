#pragma once
// Rows of the preferences page list: bold rich text on a translucent blue selection or hover
// background, every row 200 x 35.

#include <QStyledItemDelegate>

class ListViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // the list is read-only: nothing is written back
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Background of a row in the given state; an invalid colour means no fill.
    static QColor backgroundFor(QStyle::State state, bool darkMode);
    // The rich text a row shows for its display text.
    static QString rowHtml(const QString& text);
};
