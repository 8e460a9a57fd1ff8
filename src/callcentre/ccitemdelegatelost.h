#pragma once
// Paints the rows of a call-back list (the caller's name or comment with the attempts, the
// number, the date of the last attempt) and lays a CcLostItemForm over the row under the mouse
// pointer. Names and comments come from the PBX and are escaped before they enter the row's
// rich text.

#include "lmbwidgetpackage.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QStyledItemDelegate>

#include <memory>

class QTextDocument;

class CcItemDelegateLost : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CcItemDelegateLost(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;

    QModelIndex getCurrentIndex() const { return m_editorIndex; }
    QModelIndex highlightedIndex() const { return m_highlighted; }
    bool isScrollBarVisible() const { return m_scrollBarVisible; }

    // the rich text of a row: headline (comment or number, attempts above one) and the number
    static QString rowHtml(const QString &comment, const QString &number, int tries);
    // the date of the last attempt, moved left when it is wider than its place
    static void drawDate(QPainter *painter, const QRect &rect, const QString &text);

public slots:
    void mousePressEvent_LMB(const QPoint &globalPos);
    void setScrollBarVisible(bool visible);
    void clearSelectedItem();
    void onLMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void onMouseDoubleClicked_pckg(std::shared_ptr<LMBWidgetPackage> package);

signals:
    void LMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void showCallWidgetCtId(QString ctId, bool isVideo);
    void showCallWidgetForUnknown(QString number, QString name);
    void mousePressEvent_LMB_signal(QPoint globalPos);

private:
    mutable QPersistentModelIndex m_editorIndex;
    mutable QPersistentModelIndex m_highlighted;
    bool m_scrollBarVisible = false;
};
