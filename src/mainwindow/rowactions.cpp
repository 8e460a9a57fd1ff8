/*
 * Turns clicks, keys and menu choices on list rows into a contact card, a call signal or a contact
 * form. Opening a card fills the card widget first, then showCard places it and emits the window's
 * request to show it. The contact id remembered at that moment is what the favourite, edit and
 * delete actions of the menus work on later. Those actions read the store first, and a contact
 * that has vanished from it ends in one message instead of a form. When the store changes,
 * followStore compares an open card with the copy kept at its last filling and fills it again if
 * they differ.
 */
#include "rowactions.h"
#include "windowgeometry.h"
#include "conferencebuilder.h"
#include "ui_mainwindow.h"

#include "addcontactform.h"
#include "appglobals.h"
#include "contactformstore.h"
#include "historyitemrole.h"
#include "lmbwidget.h"
#include "lmbwidgetpackage.h"
#include "mainwindowstore.h"
#include "myrmbmenu.h"
#include "qmessageboxmultilang.h"
#include "mytreeview.h"
#include <QApplication>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QDebug>

RowActions::RowActions(MainWindow *window) : w(window) {}

// QRect::right() and bottom() are the last pixel inside, hence the + 1 where the card goes beyond
// an edge. For a usable area 0 to 1919 wide, a window from 100 to 499 and a card 300 wide: the
// left has 100, too little, the right has 1420, so x becomes 500. With the window at 400 the left
// has room and x is 100.
QPoint RowActions::cardPosition(const QRect &window, const QSize &card, const QPoint &click, const QRect &available)
{
    const int roomLeft = window.left() - available.left();
    const int roomRight = available.right() - window.right();
    int x = window.left() - card.width();
    if (roomLeft < card.width())
        x = roomRight >= card.width() || roomRight > roomLeft ? window.right() + 1 : x;
    // no side has room: the card covers the window's edge rather than leave the screen
    x = qBound(available.left(), x, qMax(available.left(), available.right() + 1 - card.width()));
    // A click near the bottom pulls the card up: with the area ending at 1039 and a card 500 high,
    // a click at 900 gives 540. For a card taller than the area, qMax keeps the upper limit from
    // dropping below the top, so the card's top edge stays visible.
    const int y = qBound(available.top(), click.y(), qMax(available.top(), available.bottom() + 1 - card.height()));
    return QPoint(x, y);
}

// The area is looked up at the click, not at the window, so on several screens the card stays on
// the one that was clicked. The window is measured with its frame, so the card does not cover its
// border.
void RowActions::placeCard(const QPoint &click)
{
    const QRect available = w->windowGeometry()->availableAreaAt(click);
    const QSize card = w->card()->frameGeometry().size();
    if (available.isEmpty()) {
        // no screen to keep it on
        const int x = w->x() - card.width();
        // Without an area there is no right edge to test against: the card goes left of the window
        // unless that makes x negative. A window at 200 and a card 300 wide give -100, so it opens
        // on the right.
        w->card()->move(x < 0 ? w->x() + w->width() : x, click.y());
        return;
    }
    w->card()->move(cardPosition(w->frameGeometry(), card, click, available));
}

// The request is one of the window's signals, passed as a member pointer, so the three kinds of
// card share this path. A card that is still hidden after the signal is not placed a second time.
void RowActions::showCard(const QPoint &click, void (MainWindow::*request)())
{
    placeCard(click);
    emit(w->*request)();
    // the card lays itself out for the contact as it is shown, and may have grown
    if (w->card()->isVisible())
        placeCard(click);
}

// The store supplies what belongs to the contact (name, extension, flags, numbers); the package
// supplies what belongs to the clicked row (number, history type, text, position). The id is
// remembered before the lookup, so the menu actions have it even when the lookup fails and no card
// opens.
void RowActions::onLMBonContactClicked(std::shared_ptr<LMBWidgetPackage> package)
{
    currentContactId = package->getContactId();
    MainWindowStore::CardContact contact;
    if (!w->windowStore()->cardContact(package->getContactId(), &contact))
        return;
    w->card()->setName(contact.name);
    w->card()->setContactId(package->getContactId());
    w->card()->setLocalizationAvailable(package->isLocalizationAvailable());
    w->card()->setExtNo(contact.extNo);
    w->card()->setInfo(contact.info);
    w->card()->setPrivate(contact.isPrivate);
    w->card()->setFavorite(contact.favorite);
    w->card()->setHistoryType(package->getHistoryType());
    w->card()->setNumber(package->getNumber());
    w->card()->setIsDoorPhone(package->isDoorPhone());
    w->card()->setItemText(package->getItemText());
    w->card()->setNumberKind(package->getNumberKind());
    for (const auto &number : qAsConst(contact.numbers))
        w->card()->addPhoneNumber(number.first, number.second);
    // Kept as the state followStore compares with; both must be set together, or it would compare
    // one contact with the data of another.
    cardPackage = package;
    cardContact = contact;
    showCard(package->getPosition(), &MainWindow::lmbMenuShowRequest);
}

void RowActions::followStore()
{
    if (!cardPackage || !w->card()->isVisible() || w->card()->kind() != LMBWidget::ContactKind)
        return;
    // A reference of its own keeps the package alive while the card is hidden and cardPackage is
    // assigned again.
    const std::shared_ptr<LMBWidgetPackage> package = cardPackage;
    MainWindowStore::CardContact now;
    if (!w->windowStore()->cardContact(package->getContactId(), &now)) {
        // A failed lookup alone does not prove that the contact was deleted. After a read error
        // the card stays open as it is.
        if (isGone(package->getContactId()))
            w->card()->hide();
        return;
    }
    // An unchanged contact leaves the card untouched, so unrelated store changes do not close and
    // reopen it. A field newly shown on the card has to be compared here too, or its changes will
    // not reach an open card.
    if (now.name == cardContact.name && now.extNo == cardContact.extNo && now.info == cardContact.info
        && now.isPrivate == cardContact.isPrivate && now.favorite == cardContact.favorite
        && now.numbers == cardContact.numbers)
        return;
    // filled anew where it stands (hiding empties it)
    w->card()->hide();
    onLMBonContactClicked(package);
}

// For a number with no contact behind it: the number stands in for a missing name and is the one
// entry offered. Dropping cardPackage makes followStore ignore this card, which has no stored
// contact to follow.
void RowActions::onLMBonContactClickedForUnknown(std::shared_ptr<LMBWidgetPackage> package)
{
    cardPackage.reset();
    w->card()->setName(package->getName().isEmpty() ? package->getNumber() : package->getName());
    w->card()->setPrivate(false);
    w->card()->setFavorite(false);
    w->card()->setNumberKind(package->getNumberKind());
    w->card()->addPhoneNumber(package->getNumber(), QStringLiteral("Main"));
    showCard(package->getPosition(), &MainWindow::lmbMenuShowRequestUnknown);
}

// Filled from the package alone, without asking the store, so followStore must not refill it as an
// ordinary contact card; the reset sees to that.
void RowActions::onLMBonCcContactClicked(std::shared_ptr<LMBWidgetPackage> package)
{
    cardPackage.reset();
    currentContactId = package->getContactId();
    w->card()->setName(package->getName());
    w->card()->setContactId(package->getContactId());
    w->card()->setHistoryType(package->getHistoryType());
    w->card()->setNumber(package->getNumber());
    w->card()->setIsDoorPhone(package->isDoorPhone());
    w->card()->setItemText(package->getItemText());
    w->card()->setCcDateFirst(package->getDateFirst());
    w->card()->setCcDateLast(package->getDateLast());
    w->card()->setCcTries(package->getTries());
    showCard(package->getPosition(), &MainWindow::lmbMenuShowRequestForCc);
}

void RowActions::openCardOf(const QModelIndex &row, const QPoint &at)
{
    // a group conversation's row has no card
    if (HistoryItemRole::isGroupConversation(row))
        return;
    // what the row's own form would hand on for a press of it
    const QString contactId = row.data(HistoryItemRole::ContactId).toString();
    const QString number = row.data(HistoryItemRole::PhoneNumber0).toString();
    auto package = std::make_shared<LMBWidgetPackage>(at, row.data(HistoryItemRole::Name).toString(), QString(), number,
                                                      contactId, row.data(Qt::DisplayRole).toString(), false, 0, false);
    // The contact id decides first; a row with just a number gets the card for unknown numbers,
    // and a row with neither opens nothing.
    if (!contactId.isEmpty())
        onLMBonContactClicked(package);
    else if (!number.isEmpty())
        onLMBonContactClickedForUnknown(package);
}

// Unlike callSelectedNumber, this does not look the number up: it goes out as an internal call as
// it is.
void RowActions::onButtonCallContactClicked(QVariant number)
{
    emit w->callInternalRequestedExtNo(number.toString());
}

void RowActions::callSelectedNumber(QString number)
{
    // an extension of the book is called inside the PBX, anything else as a national number
    if (!w->getCtIdFromExtNo(number).isEmpty())
        emit w->callInternalRequestedExtNo(number);
    else
        emit w->callNationalRequested(number);
}

void RowActions::showContactForm()
{
    if (!w->contactForm()->isVisible()) {
        w->contactForm()->show();
        addContactFormShown = true;
    }
}

// Returns true once the form is open and in front, so that a caller knows it may fill in more.
bool RowActions::openNewContactForm()
{
    // while participants of a conference are chosen, the button adds them instead
    if (!w->contactForm() || AppGlobals::isConferenceSelectionMode()
        || w->conferenceBuilder()->isContactsConferenceMode())
        return false;
    // A form already open is neither cleared nor given its groups again, so what the user has
    // typed stays.
    if (!w->contactForm()->isVisible()) {
        w->contactForm()->clearForm();
        w->contactForm()->setAvailableGroups(w->windowStore()->connection());
        showContactForm();
    }
    w->contactForm()->setupTab(false);
    w->contactForm()->setupNewContactFocus();
    w->contactForm()->activateWindow();
    return true;
}

void RowActions::on_pushButton_AddContact_clicked()
{
    openNewContactForm();
}

void RowActions::on_pushButton_addNewContact_released()
{
    openNewContactForm();
}

// The fields are filled after openNewContactForm, because that clears a hidden form first. An
// international number arrives without its plus: "49555" is entered as "+49555".
void RowActions::onAddContactChosenWithNumber(QString number, QString name, QString cType)
{
    if (!openNewContactForm())
        return;
    if (!number.isEmpty())
        w->contactForm()->setupNewContactNumber(cType == QLatin1String("International") ? QLatin1Char('+') + number
                                                                                       : number);
    if (!name.isEmpty())
        w->contactForm()->setupNewContactName(name);
    // Contact form: the number's type (setupNewContactType) once the form offers it
}

void RowActions::onEditContactActionChosen()
{
    // Until a card has set the id it is a null QVariant, whose text is empty, and the called
    // method returns at once.
    onEditContactActionChosenWithCtId(currentContactId.toString(), false);
}

// The form is cleared before the contact is loaded, so no field of an earlier one remains. It is
// shown after loading succeeds; otherwise the user gets the message.
void RowActions::onEditContactActionChosenWithCtId(QString ctId, bool editInfo)
{
    if (ctId.isEmpty() || !w->contactForm())
        return;
    w->contactForm()->clearForm();
    const QSqlDatabase db = w->windowStore()->connection();
    if (!w->contactForm()->setupEditContact(db, QVariant(ctId))) {
        tellContactGone();
        return;
    }
    w->contactForm()->setAvailableGroups(db);
    showContactForm();
    w->contactForm()->setupTab(editInfo);
    w->contactForm()->activateWindow();
}

void RowActions::onEditContactActionChosenWithCtIdDefault(QString ctId)
{
    onEditContactActionChosenWithCtId(ctId, false);
}

void RowActions::onDeleteContactActionChosen()
{
    onDeleteContactActionChosenWithCtId(currentContactId.toString());
}

void RowActions::onDeleteContactActionChosenWithCtId(QString ctId)
{
    if (ctId.isEmpty() || !w->contactForm())
        return;
    // the form asks and sends the deletion itself
    w->contactForm()->clearForm();
    const QSqlDatabase db = w->windowStore()->connection();
    if (!w->contactForm()->setupDeleteContact(db, QVariant(ctId))) {
        tellContactGone();
        return;
    }
    w->contactForm()->setAvailableGroups(db);
    showContactForm();
    w->contactForm()->activateWindow();
}

void RowActions::onFavoriteChangeClickedWithCtId(QString ctId)
{
    // the current value: the link asks for the opposite, and the book shows it once it comes back
    int favorite = 0;
    // When the value can't be read, the message appears just for a contact known to be gone; a
    // closed store or a failed query ends silently and sends nothing.
    if (w->windowStore()->favorite(ctId, &favorite))
        emit w->sendFavoriteUpdateToPBX(ctId, favorite);
    else if (!ctId.isEmpty() && isGone(ctId))
        tellContactGone();
}

// True needs three things: an open store, a query that succeeded and no row found. Any read
// failure gives false, so callers don't take it for a deletion.
bool RowActions::isGone(const QString &ctId) const
{
    ContactFormStore::ContactRow row;
    bool found = false;
    return w->windowStore()->isOpen() && ContactFormStore(w->windowStore()->connection()).contact(ctId, &row, &found)
           && !found;
}

void RowActions::tellContactGone()
{
    // a card or menu opened before the PBX removed the contact: no form for it, and no request
    w->card()->hide();
    QMessageBoxMultiLang::warning(w, MainWindow::tr("Phone book"), AddContactForm::contactGoneText(), QMessageBox::Ok,
                                  QMessageBox::NoButton);
}

void RowActions::onRMBMenuFavoriteClicked()
{
    onFavoriteChangeClickedWithCtId(currentContactId.toString());
}

// To be run once: a second run would connect the menus' call signals again, and each call chosen
// there would go out twice.
void RowActions::createContactMenuActions()
{
    favoriteAction = new QAction(MainWindow::tr("Add to &favorites"), w);
    QObject::connect(favoriteAction, &QAction::triggered, w, &MainWindow::onRMBMenuFavoriteClicked);
    editAction = new QAction(MainWindow::tr("&Edit contact"), w);
    QObject::connect(editAction, &QAction::triggered, w, &MainWindow::onEditContactActionChosen);
    deleteAction = new QAction(MainWindow::tr("Delete contact"), w);
    QObject::connect(deleteAction, &QAction::triggered, w, &MainWindow::onDeleteContactActionChosen);
    addContactAction = new QAction(MainWindow::tr("Add new contact"), w);
    QObject::connect(addContactAction, &QAction::triggered, w, &MainWindow::on_pushButton_AddContact_clicked);
    markAllReadAction = new QAction(MainWindow::tr("&Mark all as read"), w);
    QObject::connect(markAllReadAction, &QAction::triggered, w, &MainWindow::changeAllHistoryUnreadToFalse);
    // Slots run in the order they were connected, so the history is marked read before the tray
    // goes idle.
    QObject::connect(markAllReadAction, &QAction::triggered, w, &MainWindow::changeTrayStateToIdleForAll);

    for (MyRMBMenu *menu : {w->contactsMenu(), w->recentsMenu()}) {
        QObject::connect(menu, &MyRMBMenu::callNationalRequested, w, &MainWindow::callNationalRequested);
        QObject::connect(menu, &MyRMBMenu::callInternalRequested, w, &MainWindow::callInternalRequestedExtNo);
    }
    // Both menus hold the same QAction objects, so a text or enabled state changed for one shows
    // in the other.
    w->contactsMenu()->setContactActions(favoriteAction, editAction, deleteAction, addContactAction);
    w->recentsMenu()->setContactActionsWithMarkAllRead(favoriteAction, editAction, deleteAction,
                                                     markAllReadAction, addContactAction);
    w->contactsMenu()->addContactActions();
    w->recentsMenu()->addContactActions();
    // Recents never offers to delete a contact
    w->recentsMenu()->hideDeleteContactAction(true);
}

// The cases are the page positions in the tab stack; reordering the pages means changing them
// here. sendEvent delivers at once and leaves the event with the caller.
void RowActions::onExtraKeyPressed(QKeyEvent *k)
{
    switch (w->tabStack()->currentIndex()) {
    case 0:
        QApplication::sendEvent(w->contactsView(), k);
        break;
    case 1:
        QApplication::sendEvent(w->recentsView(), k);
        break;
    case 2:
        // the call centre's list ignores typed keys
        break;
    default:
        qDebug() << "MainWindow::onExtraKeyPressed" << "ERROR: no list on page" << w->tabStack()->currentIndex();
        break;
    }
}
