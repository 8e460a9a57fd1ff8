#pragma once
// What the delegates of the contact list and of Recents do alike: the rows other than entries
// (a group header gets a GroupForm, the last row of a list that stops at a page a MoreItemForm
// with "Show more" and "Show all", spacers and the empty marker nothing), the light card every
// entry is painted on with its texts and separator, the geometry of the live widgets, and the
// plumbing between the list view, the delegate and an entry's live row widget. What an entry
// shows, and what its clicks do, is each list's own.

#include "lmbwidgetpackage.h"

#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>

#include <memory>

class IconChooser;
class ListRowForm;
class QTextDocument;

class RowItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ~RowItemDelegate() override;

    bool eventFilter(QObject *object, QEvent *event) override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // the rows are read-only: nothing is written back
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    void setSearchPattern(const QString &pattern) { m_searchPattern = pattern; }
    QString searchPattern() const { return m_searchPattern; }
    bool isScrollBarVisible() const { return m_scrollBarVisible; }

public slots:
    void setScrollBarVisible(bool visible);
    void clearSelectedItem();
    virtual void onButtonCallClicked_pckg(std::shared_ptr<LMBWidgetPackage> package) = 0;
    virtual void onButtonMessageClicked_pckg(std::shared_ptr<LMBWidgetPackage> package) = 0;
    virtual void onMouseDoubleClicked_pckg(std::shared_ptr<LMBWidgetPackage> package) = 0;

signals:
    void LMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void blockLMBWidget();
    void buttonCallClicked(QVariant number);
    void buttonMessageClicked(QVariant contactIdOrNumber);
    void showCallWidgetCtId(QString contactId, bool callNow);
    void sendRequestForVideoStreamLink(QString idExtNo, bool door);
    // connected by the main window; the delegates never emit it
    void doDefaultStuffWithTheDoor(QString idExtNo);
    // relayed from the list view to the row's widget
    void mousePressEvent_LMB(QPoint globalPos);
    void mouseDoubleClickEventLMB(QMouseEvent *event);
    void onHideSearchWidget();
    void buttonConferenceAdd(QString number, QString itemText);
    // "Show more" (false) and "Show all" (true)
    void loadMoreItems(bool all);

protected:
    explicit RowItemDelegate(QObject *parent = nullptr);

    // the live widget over an entry, and its filling
    virtual QWidget *createEntryEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const = 0;
    virtual void setEntryData(QWidget *editor, const QModelIndex &index) const = 0;
    // the call window for the row of a package
    virtual void openCallWindow(const std::shared_ptr<LMBWidgetPackage> &package) = 0;

    // what a double click does, by the preference: calls, opens the conversation or opens the
    // call window; a row that cannot be called only opens its conversation
    void actOnDoubleClick(const std::shared_ptr<LMBWidgetPackage> &package, bool callable);

    // The light card under an entry, blue where the row is selected: the row's texts have fixed
    // dark colours in either look. Remembers the selected row for the live widget.
    void paintCard(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // the document at textArea (row coordinates; the painter stands at the row's top left), never
    // over the next row, and the separator under the row
    void paintTexts(QPainter *painter, const QStyleOptionViewItem &option, const QRect &textArea,
                    QTextDocument &document) const;
    // the presses, double clicks and requests that every entry's live widget shares with its list
    void connectRow(ListRowForm *form) const;

    // door states 0 and 128 both mean "no door phone"
    static bool isDoor(const QModelIndex &index);
    int viewWidth(const QStyleOptionViewItem &option) const;
    bool isSelectedRow(const QModelIndex &index) const;
    IconChooser *icons() const { return m_icons; }
    QWidget *groupEditor() const { return m_groupEditor.data(); }

private:
    IconChooser *m_icons;
    bool m_scrollBarVisible = true;
    QString m_searchPattern;
    mutable QPersistentModelIndex m_selectedIndex;
    mutable QPointer<QWidget> m_groupEditor;
    mutable QPointer<QWidget> m_moreEditor;
};
