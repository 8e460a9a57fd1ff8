#pragma once
// The editor that the conversation list opens over the row under the mouse: the row's bubble in
// a text browser, so that its anchors can be clicked and its text selected and copied. Each
// clicked anchor becomes one edytorAnchorClicked with its kind, a checked parameter and the row
// it was clicked in.

#include "editoranchortype.h"

#include <QMargins>
#include <QPersistentModelIndex>
#include <QStyleOptionViewItem>
#include <QWidget>

class QUrl;
namespace Ui {
class ConversationItemForm;
}

class ConversationItemForm : public QWidget
{
    Q_OBJECT
public:
    explicit ConversationItemForm(QWidget *parent = nullptr);
    ~ConversationItemForm() override;

    void setText(const QString &html);
    QString text() const { return m_html; }
    void setIndex(const QModelIndex &index);
    void setOption(const QStyleOptionViewItem &option);
    void setMargins(const QMargins &outer, const QMargins &inner);
    // separators and the typing row show no text
    void setBrowserHidden();

    // The action an anchor's target stands for: its kind and parameter, read from the target
    // and, for group calls and message details, from the row. False when the target is none of
    // the program's anchors with a well-formed parameter (logged).
    // The target of a clicked anchor: the bubble's own anchors ("##...") carry their parameter
    // percent-encoded where it holds a "%" or a quote; a web or mail address stays as written.
    static QString targetOf(const QUrl &url);
    static bool anchorAction(const QString &target, const QModelIndex &index, tEDITOR_ANCHOR_TYPE &type,
                             QString &param);
    // where the first anchor whose target begins with prefix stands on the screen; empty when the
    // bubble has none
    QRect anchorRect(const QString &prefix) const;

signals:
    void edytorAnchorClicked(tEDITOR_ANCHOR_TYPE anchorType, QString param, QModelIndex row);
    void setLockEditors(bool lock);
    void selectedText(QString s);
    void editorClicked(QModelIndex index);

public slots:
    void on_textBrowser_anchorClicked(const QUrl &url);
    void onCopyToClipboard(QString s, bool isFile);
    void onMousePressOnEditorsBrowser();
    void onMouseClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::ConversationItemForm *ui;
    QStyleOptionViewItem m_option;
    QPersistentModelIndex m_index;
    QString m_html;
    QMargins m_outer;
    bool m_painted = false;
};
