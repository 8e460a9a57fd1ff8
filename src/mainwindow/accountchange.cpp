/*
 * Moves the main window from one account's database to another's in two steps.
 * clearOldDBConnection() empties the models and makes the holders of the shared connection let go
 * before it is removed, then emits cleared; resetOldConnection() opens the new database, hands its
 * id to the other windows, emits restarted and rebuilds the lists. Both work on the one
 * QSqlDatabase behind db, which stays an empty handle between them.
 */
#include "accountchange.h"
#include "contactlists.h"
#include "mainwindow.h"
#include "presencewriter.h"
#include "syncpanel.h"
#include "windowgeometry.h"

#include "addcontactform.h"
#include "appglobals.h"
#include "chatterlywindow.h"
#include "dbconnection.h"
#include "mainsortfilterwidget.h"
#include "mainwindowaccmode.h"
#include "messageboxsms.h"
#include "modelseditor.h"
#include "mytreeview.h"
#include <QStandardItemModel>
#include <QTimer>
#include <QDebug>

// Keeps the pointers without owning them, so all of these objects must outlive this one.
AccountChange::AccountChange(MainWindow *window, QSqlDatabase *database, ContactLists *contactLists,
                             PresenceWriter *presenceWriter, SyncPanel *panel, WindowGeometry *geometry)
    : w(window), db(database), lists(contactLists), presence(presenceWriter), syncPanel(panel), placement(geometry)
{
}

void AccountChange::clearOldDBConnection(const QString &name)
{
    placement->setTracking(false);
    w->contactsView()->setModelChanging(true);
    w->recentsView()->setModelChanging(true);
    w->listBuilder()->clearContactModel(w->contactsModel());
    w->recentsModel()->clear();
    presence->forgetPresence();
    w->clearOwnItem();
    qDebug() << "MainWindow::clearOldDBConnection" << name;
    // the messaging window and the pop-up let go of the shared connection before anyone closes it
    if (w->messagingWindow())
        w->messagingWindow()->clearOldDBConnection(name);
    if (w->newMessageBox())
        w->newMessageBox()->clearOldDBConnection(name);
    // Closing is not enough: Qt counts a connection as in use while a QSqlDatabase copy refers to
    // it, so the handle is replaced by an empty one before the connection is removed.
    if (db->isOpen())
        db->close();
    *db = QSqlDatabase();
    w->contactsView()->setModelChanging(false);
    w->recentsView()->setModelChanging(false);
    w->filterBar()->clearOldDBConnection(name);
    // The windows of this thread share its connection: it goes once none of them holds it.
    DBConnection::removeThreadConnection();
    if (w->contactForm())
        w->contactForm()->close();
    w->onCamreasAvailableSignal();
    w->changeAllStatusUnavailable();
    emit w->cleared(componentBit);
}

void AccountChange::resetOldConnection(const QString &id)
{
    if (w->contactForm())
        w->contactForm()->close();
    // A failed opening does not stop the change: the windows and lists are still reset, and the
    // failure shows in the log and, if the id has a database path, on the panel.
    const bool opened = DBConnection::openDBConnection(*db, id);
    if (!opened)
        qDebug() << "MainWindow::resetOldConnection" << "cannot open the database of" << id;
    w->filterBar()->resetOldConnection(id);
    if (w->newMessageBox())
        w->newMessageBox()->resetOldConnection(id);
    // the list builder opens its own
    if (w->messagingWindow())
        w->messagingWindow()->resetOldConnection(id);
    // Set before restarted is emitted, so that a receiver asking userId() gets the new account.
    userDbId = id;
    // the panel shows the new account's synchronisation, not the last one's
    syncPanel->startOver();
    if ((!opened || !DBConnection::isStoreUsable(id)) && !DBConnection::databasePath(id).isEmpty())
        syncPanel->showStoreUnavailable();
    emit w->restarted(componentBit);
    lists->reloadBookRestoringGroup();
    w->filterBar()->setupGroupComboBox();
    w->setupModel();
    w->setupHistoryModel();
    placement->setTracking(true);
    if (AppGlobals::isStartMinimized()) {
        w->hide();
        w->accountFace()->hide();
    } else {
        w->showBehindOpenSettings();
    }
}
