#include "rowactions.h"
#include "ui_mainwindow.h"

#include "addcontactform.h"
#include "appglobals.h"
#include "lmbwidget.h"
#include "lmbwidgetpackage.h"
#include "mainwindowstore.h"
#include "myrmbmenu.h"
#include "mytreeview.h"
#include <QApplication>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QDebug>

RowActions::RowActions(MainWindow *window) : w(window) {}

QPoint RowActions::cardPosition(const QRect &window, const QSize &card, const QPoint &click, const QRect &available)
{
    const int roomLeft = window.left() - available.left();
    const int roomRight = available.right() - window.right();
    int x = window.left() - card.width();
    if (roomLeft < card.width())
        x = roomRight >= card.width() || roomRight > roomLeft ? window.right() + 1 : x;
    // no side has room: the card covers the window's edge rather than leave the screen
    x = qBound(available.left(), x, qMax(available.left(), available.right() + 1 - card.width()));
    const int y = qBound(available.top(), click.y(), qMax(available.top(), available.bottom() + 1 - card.height()));
    return QPoint(x, y);
}

void RowActions::placeCard(const QPoint &click)
{
    const QRect available = w->availableAreaAt(click);
    const QSize card = w->contactCard->frameGeometry().size();
    if (available.isEmpty()) {
        // no screen to keep it on
        const int x = w->x() - card.width();
        w->contactCard->move(x < 0 ? w->x() + w->width() : x, click.y());
        return;
    }
    w->contactCard->move(cardPosition(w->frameGeometry(), card, click, available));
}

void RowActions::showCard(const QPoint &click, void (MainWindow::*request)())
{
    placeCard(click);
    emit(w->*request)();
    // the card lays itself out for the contact as it is shown, and may have grown
    if (w->contactCard->isVisible())
        placeCard(click);
}

void RowActions::onLMBonContactClicked(std::shared_ptr<LMBWidgetPackage> package)
{
    w->currentContactId = package->getContactId();
    MainWindowStore::CardContact contact;
    if (!w->store->cardContact(package->getContactId(), &contact))
        return;
    w->contactCard->setName(contact.name);
    w->contactCard->setContactId(package->getContactId());
    w->contactCard->setLocalizationAvailable(package->isLocalizationAvailable());
    w->contactCard->setExtNo(contact.extNo);
    w->contactCard->setInfo(contact.info);
    w->contactCard->setPrivate(contact.isPrivate);
    w->contactCard->setFavorite(contact.favorite);
    w->contactCard->setHistoryType(package->getHistoryType());
    w->contactCard->setNumber(package->getNumber());
    w->contactCard->setIsDoorPhone(package->isDoorPhone());
    w->contactCard->setItemText(package->getItemText());
    w->contactCard->setNumberKind(package->getNumberKind());
    for (const auto &number : qAsConst(contact.numbers))
        w->contactCard->addPhoneNumber(number.first, number.second);
    showCard(package->getPosition(), &MainWindow::lmbMenuShowRequest);
}

void RowActions::onLMBonContactClickedForUnknown(std::shared_ptr<LMBWidgetPackage> package)
{
    w->contactCard->setName(package->getName().isEmpty() ? package->getNumber() : package->getName());
    w->contactCard->setPrivate(false);
    w->contactCard->setFavorite(false);
    w->contactCard->setNumberKind(package->getNumberKind());
    w->contactCard->addPhoneNumber(package->getNumber(), QStringLiteral("Main"));
    showCard(package->getPosition(), &MainWindow::lmbMenuShowRequestUnknown);
}

void RowActions::onLMBonCcContactClicked(std::shared_ptr<LMBWidgetPackage> package)
{
    w->currentContactId = package->getContactId();
    w->contactCard->setName(package->getName());
    w->contactCard->setContactId(package->getContactId());
    w->contactCard->setHistoryType(package->getHistoryType());
    w->contactCard->setNumber(package->getNumber());
    w->contactCard->setIsDoorPhone(package->isDoorPhone());
    w->contactCard->setItemText(package->getItemText());
    w->contactCard->setCcDateFirst(package->getDateFirst());
    w->contactCard->setCcDateLast(package->getDateLast());
    w->contactCard->setCcTries(package->getTries());
    showCard(package->getPosition(), &MainWindow::lmbMenuShowRequestForCc);
}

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
    if (!w->addContactForm->isVisible()) {
        w->addContactForm->show();
        w->addContactFormShown = true;
    }
}

bool RowActions::openNewContactForm()
{
    // while participants of a conference are chosen, the button adds them instead
    if (!w->addContactForm || AppGlobals::isConferenceSelectionMode() || w->conferenceMode)
        return false;
    if (!w->addContactForm->isVisible()) {
        w->addContactForm->clearForm();
        w->addContactForm->setAvailableGroups(w->store->connection());
        showContactForm();
    }
    w->addContactForm->setupTab(false);
    w->addContactForm->setupNewContactFocus();
    w->addContactForm->activateWindow();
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

void RowActions::onAddContactChosenWithNumber(QString number, QString name, QString cType)
{
    if (!openNewContactForm())
        return;
    if (!number.isEmpty())
        w->addContactForm->setupNewContactNumber(cType == QLatin1String("International") ? QLatin1Char('+') + number
                                                                                       : number);
    if (!name.isEmpty())
        w->addContactForm->setupNewContactName(name);
    // Contact form: the number's type (setupNewContactType) once the form offers it
}

void RowActions::onEditContactActionChosen()
{
    onEditContactActionChosenWithCtId(w->currentContactId.toString(), false);
}

void RowActions::onEditContactActionChosenWithCtId(QString ctId, bool editInfo)
{
    if (ctId.isEmpty() || !w->addContactForm)
        return;
    w->addContactForm->clearForm();
    const QSqlDatabase db = w->store->connection();
    w->addContactForm->setupEditContact(db, QVariant(ctId));
    w->addContactForm->setAvailableGroups(db);
    showContactForm();
    w->addContactForm->setupTab(editInfo);
    w->addContactForm->activateWindow();
}

void RowActions::onEditContactActionChosenWithCtIdDefault(QString ctId)
{
    onEditContactActionChosenWithCtId(ctId, false);
}

void RowActions::onDeleteContactActionChosen()
{
    onDeleteContactActionChosenWithCtId(w->currentContactId.toString());
}

void RowActions::onDeleteContactActionChosenWithCtId(QString ctId)
{
    if (ctId.isEmpty() || !w->addContactForm)
        return;
    // the form asks and sends the deletion itself
    w->addContactForm->clearForm();
    const QSqlDatabase db = w->store->connection();
    w->addContactForm->setupDeleteContact(db, QVariant(ctId));
    w->addContactForm->setAvailableGroups(db);
    showContactForm();
    w->addContactForm->activateWindow();
}

void RowActions::onFavoriteChangeClickedWithCtId(QString ctId)
{
    // the current value: the link asks for the opposite, and the book shows it once it comes back
    int favorite = 0;
    if (w->store->favorite(ctId, &favorite))
        emit w->sendFavoriteUpdateToPBX(ctId, favorite);
}

void RowActions::onRMBMenuFavoriteClicked()
{
    onFavoriteChangeClickedWithCtId(w->currentContactId.toString());
}

void RowActions::createContactMenuActions()
{
    w->favoriteAction = new QAction(MainWindow::tr("Add to &favorites"), w);
    QObject::connect(w->favoriteAction, &QAction::triggered, w, &MainWindow::onRMBMenuFavoriteClicked);
    w->editAction = new QAction(MainWindow::tr("&Edit contact"), w);
    QObject::connect(w->editAction, &QAction::triggered, w, &MainWindow::onEditContactActionChosen);
    w->deleteAction = new QAction(MainWindow::tr("Delete contact"), w);
    QObject::connect(w->deleteAction, &QAction::triggered, w, &MainWindow::onDeleteContactActionChosen);
    w->addContactAction = new QAction(MainWindow::tr("Add new contact"), w);
    QObject::connect(w->addContactAction, &QAction::triggered, w, &MainWindow::on_pushButton_AddContact_clicked);
    w->markAllReadAction = new QAction(MainWindow::tr("&Mark all as read"), w);
    QObject::connect(w->markAllReadAction, &QAction::triggered, w, &MainWindow::changeAllHistoryUnreadToFalse);
    QObject::connect(w->markAllReadAction, &QAction::triggered, w, &MainWindow::changeTrayStateToIdleForAll);

    for (MyRMBMenu *menu : {w->bookMenu, w->historyMenu}) {
        QObject::connect(menu, &MyRMBMenu::callNationalRequested, w, &MainWindow::callNationalRequested);
        QObject::connect(menu, &MyRMBMenu::callInternalRequested, w, &MainWindow::callInternalRequestedExtNo);
    }
    w->bookMenu->setContactActions(w->favoriteAction, w->editAction, w->deleteAction, w->addContactAction);
    w->historyMenu->setContactActionsWithMarkAllRead(w->favoriteAction, w->editAction, w->deleteAction,
                                                     w->markAllReadAction, w->addContactAction);
    w->bookMenu->addContactActions();
    w->historyMenu->addContactActions();
    // Recents never offers to delete a contact
    w->historyMenu->hideDeleteContactAction(true);
}

void RowActions::onExtraKeyPressed(QKeyEvent *k)
{
    switch (w->viewStack->currentIndex()) {
    case 0:
        QApplication::sendEvent(w->bookView, k);
        break;
    case 1:
        QApplication::sendEvent(w->historyView, k);
        break;
    case 2:
        // the call centre's list ignores typed keys
        break;
    default:
        qDebug() << "MainWindow::onExtraKeyPressed" << "ERROR: no list on page" << w->viewStack->currentIndex();
        break;
    }
}
