#include "accountchange.h"
#include "ui_mainwindow.h"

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

AccountChange::AccountChange(MainWindow *window) : w(window) {}

void AccountChange::clearOldDBConnection(const QString &name)
{
    w->geometryTracking = false;
    w->geometryTimer->stop();
    w->bookView->setModelChanging(true);
    w->historyView->setModelChanging(true);
    w->modelsEditor->clearContactModel(w->bookModel);
    w->historyModel->clear();
    w->presenceMap.clear();
    w->presenceQueue.clear();
    w->presenceQueued.clear();
    w->clearOwnItem();
    qDebug() << "MainWindow::clearOldDBConnection" << name;
    // the messaging window and the pop-up let go of the shared connection before anyone closes it
    if (w->chatterlyWindow)
        w->chatterlyWindow->clearOldDBConnection(name);
    if (w->messageBox)
        w->messageBox->clearOldDBConnection(name);
    if (w->db.isOpen())
        w->db.close();
    w->db = QSqlDatabase();
    w->bookView->setModelChanging(false);
    w->historyView->setModelChanging(false);
    w->sortFilterWidget->clearOldDBConnection(name);
    // The windows of this thread share its connection: it goes once none of them holds it.
    DBConnection::removeThreadConnection();
    if (w->addContactForm)
        w->addContactForm->close();
    w->onCamreasAvailableSignal();
    w->changeAllStatusUnavailable();
    emit w->cleared(w->componentBit);
}

void AccountChange::resetOldConnection(const QString &id)
{
    if (w->addContactForm)
        w->addContactForm->close();
    if (!DBConnection::openDBConnection(w->db, id))
        qDebug() << "MainWindow::resetOldConnection" << "cannot open the database of" << id;
    w->sortFilterWidget->resetOldConnection(id);
    if (w->messageBox)
        w->messageBox->resetOldConnection(id);
    // the list builder opens its own
    if (w->chatterlyWindow)
        w->chatterlyWindow->resetOldConnection(id);
    w->userDbId = id;
    // the panel shows the new account's synchronisation, not the last one's
    w->fullSyncBook = w->fullSyncCall = w->fullSyncMsg = false;
    AppGlobals::setSyncInProgress(false);
    w->initSyncInfo();
    emit w->restarted(w->componentBit);
    w->restoreGroupOnReload = true;
    w->restartTimer(w->bookModelTimer, 200);
    w->sortFilterWidget->setupGroupComboBox();
    w->setupModel();
    w->setupHistoryModel();
    w->geometryTracking = true;
    if (AppGlobals::isStartMinimized()) {
        w->hide();
        w->accModeWindow->hide();
    } else {
        w->myShowFunction(false);
    }
}
