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

#include "rowitemdelegate.h"

#include <QHash>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>

#include <memory>

class QTextDocument;

class MyItemDelegate : public RowItemDelegate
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

    // the message button's tool tips
    static QString buidMessageButtonTooltipForDoor(int state);
    static QString buidMessageButtonTooltipForSubscriber(const QString &state, bool mobileOn);

    QString currentSearchPattern() const { return searchPattern(); }
    void setConferenceMode(bool on) { conferenceMode = on; }
    // the row whose contact widget was made or filled last
    QModelIndex editorIndex() const { return lastEditorIndex; }

    // Row geometry in row coordinates for a view viewWidth wide: the state picture, the button
    // picture and the text.
    QRect stateRect() const;
    QRect buttonRect(int viewWidth) const;
    QRect textRect(int viewWidth) const;
    // the contact row's text as painted, for a view as wide as the option's
    void rowDocument(QTextDocument &document, const QStyleOptionViewItem &option, const QModelIndex &index) const;

public slots:
    void commitAndSaveData();
    void onLMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void onButtonCallClicked_pckg(std::shared_ptr<LMBWidgetPackage> package) override;
    void onButtonMessageClicked_pckg(std::shared_ptr<LMBWidgetPackage> package) override;
    void onMouseDoubleClicked_pckg(std::shared_ptr<LMBWidgetPackage> package) override;
    void onSendRequestForVideoStreamLink(QString idExtNo);

protected:
    // the user's own row gets a bare widget; other rows that are no contact the default editor
    QWidget *createEntryEditor(QWidget *parent, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const override;
    void setEntryData(QWidget *editor, const QModelIndex &index) const override;
    void openCallWindow(const std::shared_ptr<LMBWidgetPackage> &package) override;

private:
    // the contact row's texts as one rich-text document, as painted; forSize measures the row,
    // which has its second line also where a row without a name paints none
    void buildDocument(QTextDocument &document, const QModelIndex &index, int textWidth, bool forSize) const;
    void paintContact(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void fillContact(QWidget *editor, const QModelIndex &index, bool ownRow) const;

    mutable QPointer<QWidget> contactEditor;
    bool conferenceMode = false;
    mutable QVariant editorContactId;
    mutable QString editorItemText;
    mutable QPersistentModelIndex lastEditorIndex;
    // the door rows among the widgets that exist: a camera link asks for a door's stream
    mutable QHash<const QObject *, bool> doorForms;
};
