#pragma once
// What the rows of the lists and the contact card do: the card beside the window, calls, the
// contact forms (new, edit, delete), favourites and the right-button menus. It keeps the menus'
// actions and the contact they were opened on.

#include "mainwindow.h"
#include "mainwindowstore.h"

#include <memory>

class RowActions
{
public:
    explicit RowActions(MainWindow *window);

    // Where a card of the given size opens for a click: beside the window, left of it where the
    // usable area has room, else right of it, else on the side with more room; at the click's
    // height; always inside the usable area.
    static QPoint cardPosition(const QRect &window, const QSize &card, const QPoint &click, const QRect &available);
    void placeCard(const QPoint &click);
    void showCard(const QPoint &click, void (MainWindow::*request)());
    void onLMBonContactClicked(std::shared_ptr<LMBWidgetPackage> package);
    void onLMBonContactClickedForUnknown(std::shared_ptr<LMBWidgetPackage> package);
    void onLMBonCcContactClicked(std::shared_ptr<LMBWidgetPackage> package);
    // the card of a list's row chosen with the keyboard, beside the row as a press would place it
    void openCardOf(const QModelIndex &row, const QPoint &at);
    void onButtonCallContactClicked(QVariant number);
    void callSelectedNumber(QString number);
    void showContactForm();
    bool openNewContactForm();
    void on_pushButton_AddContact_clicked();
    void on_pushButton_addNewContact_released();
    void onAddContactChosenWithNumber(QString number, QString name, QString cType);
    void onEditContactActionChosen();
    void onEditContactActionChosenWithCtId(QString ctId, bool editInfo);
    void onEditContactActionChosenWithCtIdDefault(QString ctId);
    void onDeleteContactActionChosen();
    void onDeleteContactActionChosenWithCtId(QString ctId);
    void onFavoriteChangeClickedWithCtId(QString ctId);
    void onRMBMenuFavoriteClicked();
    void createContactMenuActions();
    void onExtraKeyPressed(QKeyEvent *k);
    QVariant currentContact() const { return currentContactId; }
    // the store changed: a card open on a contact shows it as it is stored now, and closes when
    // the contact is no more
    void followStore();

private:
    // the store is read and holds no such contact
    bool isGone(const QString &ctId) const;
    void tellContactGone();

    MainWindow *const w;
    // the contact of the row the right-button menu was opened on
    QVariant currentContactId;
    QAction *favoriteAction = nullptr;
    QAction *editAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *addContactAction = nullptr;
    QAction *markAllReadAction = nullptr;
    bool addContactFormShown = false;
    // the row and the contact the card was last filled with for a contact, none for other cards
    std::shared_ptr<LMBWidgetPackage> cardPackage;
    MainWindowStore::CardContact cardContact;
};
