#pragma once
// Draws the rows of a conversation: day and unread separators as a label between two lines, the
// typing row and every history row as a rounded bubble on the right (own rows) or the left.
// Measures each row for the list view and makes the editor that the list opens over the row
// under the mouse, whose signals it passes on to the conversation widget.

#include "conversationmanipulation.h"
#include "editoranchortype.h"

#include <QColor>
#include <QStyledItemDelegate>

class QSqlDatabase;

class ConversationItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // parent: the conversation widget; only kept as the QObject parent
    explicit ConversationItemDelegate(const QSqlDatabase &database, QObject *parent = nullptr);

    void setPartnerNumber(const QString &number);
    ConversationManipulation *manipulation() { return &m_manipulation; }

    static QString createDayLabel(const QDateTime &d);
    // fill and outline of a row's bubble
    static QColor bubbleColour(const QModelIndex &index);
    // links in bubbles, readable on every bubble colour in both looks
    static QColor linkColour();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

signals:
    // row: the row whose bubble holds the anchor
    void edytorAnchorClicked(tEDITOR_ANCHOR_TYPE anchorType, QString param, QModelIndex row);
    void setLockEditors(bool lock);
    void selectedText(QString s);
    void editorClicked(QModelIndex index);
    void clearHighligtFlag(QModelIndex index);

private:
    void paintSeparator(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintBubble(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // the builder keeps its patterns between calls; the Qt interface of a delegate is const
    mutable ConversationManipulation m_manipulation;
};
