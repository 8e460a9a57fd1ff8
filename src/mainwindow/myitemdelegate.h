#pragma once
// Draws the rows of the contact list and gives the row under the mouse its live widget: a
// SubscriberForm over a contact, a GroupForm over a group header, a MoreItemForm over the last
// row of a list that stops at a page. The widgets' clicks leave as this delegate's signals, which
// the main window connects to its card, call, message and call-window actions; "Show more" and
// "Show all" continue the list through the list builder.
//
// Which pictures a row shows, and where, follows the button order of the preferences (1 to 4).
// Names, numbers and status texts are escaped before the row adds its highlight, fonts and
// camera link; a link in a status text opens only through the link opener.

#include "lmbwidgetpackage.h"

#include <QHash>
#include <QModelIndex>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>

#include <memory>

class IconChooser;
class QTextDocument;

class MyItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // the message button's click leaves this much later, after the row's own handling
    static constexpr int messageDelayMs = 5;

    explicit MyItemDelegate(QObject *parent = nullptr);
    ~MyItemDelegate() override;

    bool eventFilter(QObject *object, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // the rows are read-only: nothing is written back
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // the message button's tool tips
    static QString buidMessageButtonTooltipForDoor(int state);
    static QString buidMessageButtonTooltipForSubscriber(const QString &state, bool mobileOn);

    void setSearchPattern(const QString &pattern) { searchPattern = pattern; }
    QString currentSearchPattern() const { return searchPattern; }
    void setConferenceMode(bool on) { conferenceMode = on; }
    // the row whose contact widget was made or filled last
    QModelIndex editorIndex() const { return lastEditorIndex; }
    bool isScrollBarVisible() const { return scrollBarVisible; }

    // Row geometry in row coordinates for a view viewWidth wide: the state picture, the button
    // picture and the text.
    QRect stateRect() const;
    QRect buttonRect(int viewWidth) const;
    QRect textRect(int viewWidth) const;
    // the contact row's text as painted, for a view as wide as the option's
    void rowDocument(QTextDocument &document, const QStyleOptionViewItem &option, const QModelIndex &index) const;

public slots:
    void commitAndSaveData();
    void setScrollBarVisible(bool value);
    void clearSelectedItem();
    void onLMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void onButtonCallClicked_pckg(std::shared_ptr<LMBWidgetPackage> package);
    void onButtonMessageClicked_pckg(std::shared_ptr<LMBWidgetPackage> package);
    void onMouseDoubleClicked_pckg(std::shared_ptr<LMBWidgetPackage> package);
    void onSendRequestForVideoStreamLink(QString idExtNo);

signals:
    void LMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void blockLMBWidget();
    void buttonCallClicked(QVariant number);
    void buttonMessageClicked(QVariant contactIdOrNumber);
    void showCallWidgetCtId(QString contactId, bool callNow);
    void sendRequestForVideoStreamLink(QString idExtNo, bool door);
    void doDefaultStuffWithTheDoor(QString idExtNo);
    // relayed from the list view to the row's widget
    void mousePressEvent_LMB(QPoint globalPos);
    void mouseDoubleClickEventLMB(QMouseEvent *event);
    void onHideSearchWidget();
    void buttonConferenceAdd(QString number, QString itemText);
    // "Show more" (false) and "Show all" (true)
    void loadMoreItems(bool all);

private:
    // the contact row's texts as one rich-text document, as painted; forSize measures the row,
    // which has its second line also where a row without a name paints none
    void buildDocument(QTextDocument &document, const QModelIndex &index, int textWidth, bool forSize) const;
    int viewWidth(const QStyleOptionViewItem &option) const;
    void paintContact(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void fillContact(QWidget *editor, const QModelIndex &index, bool ownRow) const;

    mutable QPointer<QWidget> groupEditor;
    mutable QPointer<QWidget> contactEditor;
    mutable QPointer<QWidget> moreEditor;
    bool scrollBarVisible = true;
    QString searchPattern;
    bool conferenceMode = false;
    mutable QPersistentModelIndex selectedIndex;
    mutable QVariant editorContactId;
    mutable QString editorItemText;
    mutable QPersistentModelIndex lastEditorIndex;
    IconChooser *icons;
    // the door rows among the widgets that exist: a camera link asks for a door's stream
    mutable QHash<const QObject *, bool> doorForms;
};
