#include "syncpanel.h"
#include "contactlists.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "chatterlysettings.h"
#include "heap.h"
#include "mainsortfilterwidget.h"
#include "preferenceswidget.h"
#include "userwidget.h"
#include <QBoxLayout>
#include <QDate>
#include <QLocale>
#include <QMovie>
#include <QStackedWidget>
#include <QTimer>
#include <QDebug>

namespace {

// the database reports the day it stores as "dd-MM-yyyy"; the panel writes it as the language does
QString shownDate(const QString &reported)
{
    const QDate day = QDate::fromString(reported, QStringLiteral("dd-MM-yyyy"));
    return day.isValid() ? QLocale().toString(day, QLocale::ShortFormat) : reported;
}

} // namespace

SyncPanel::SyncPanel(MainWindow *window, Ui::MainWindow *form, ContactLists *contactLists)
    : w(window), ui(form), lists(contactLists)
{
}

void SyncPanel::initSyncInfo()
{
    for (QLabel *label : {ui->label_book, ui->label_bookInfo, ui->label_call, ui->label_callInfo,
                          ui->label_msg, ui->label_msgInfo})
        label->clear();
    if (storeUnavailable || storeNotSaving) {
        // the panel stands in for the lists again
        storeUnavailable = false;
        storeNotSaving = false;
        setPanelOverLists(false);
        for (QLabel *label : {ui->label_gif, ui->label_call, ui->label_callInfo, ui->label_msg, ui->label_msgInfo})
            label->show();
        ui->label_syncInfo->setTextFormat(Qt::AutoText);
    }
    ui->label_syncInfo->setWordWrap(true);
    switch (w->getSettings()->getFulSyncMode()) {
    case 1:
        ui->label_syncInfo->setText(QStringLiteral("<a href=\"open_preferences\">")
                                       + MainWindow::tr("Configure your account.") + QStringLiteral("</a>"));
        ui->label_syncInfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                                    | Qt::LinksAccessibleByKeyboard);
        setFullSyncView(true);
        break;
    case 2:
        // a full synchronisation was interrupted: it goes on at the next login
        ui->label_syncInfo->setText(MainWindow::tr("Loading..."));
        fullSyncBook = fullSyncCall = fullSyncMsg = true;
        applyFullSyncState();
        AppGlobals::setSyncInProgress(true);
        setFullSyncView(true);
        break;
    default:
        setFullSyncView(false);
        break;
    }
}

void SyncPanel::on_label_syncInfo_linkActivated(const QString &link)
{
    if (!link.startsWith(QLatin1String("open_preferences")) || !w->preferencesWindow())
        return;
    w->preferencesWindow()->setBestFirstPage();
    w->preferencesWindow()->bringWindowToFrontOrOpen();
}

void SyncPanel::onFullSyncBookStarted() { fullSyncStarted(fullSyncBook, ui->label_bookInfo); }

void SyncPanel::onFullSyncCallStarted() { fullSyncStarted(fullSyncCall, ui->label_callInfo); }

void SyncPanel::onFullSyncMsgStarted() { fullSyncStarted(fullSyncMsg, ui->label_msgInfo); }

void SyncPanel::fullSyncStarted(bool &running, QLabel *progress)
{
    if (storeUnavailable)
        return;
    if (storeNotSaving) {
        // the notice gives way to the synchronisation's own panel
        storeNotSaving = false;
        setPanelOverLists(false);
        ui->label_syncInfo->setTextFormat(Qt::AutoText);
    }
    ui->label_syncInfo->setText(MainWindow::tr("Loading..."));
    running = true;
    progress->setText(MainWindow::tr("Preparing"));
    applyFullSyncState();
    w->getSettings()->setFulSyncMode(2);
    ui->label_gif->show();
    w->update();
}

void SyncPanel::onParsingCallDate(const QString &date)
{
    if (!fullSyncCall && ui->widget_progress->isVisibleTo(w))
        onFullSyncCallStarted();
    ui->label_callInfo->setText(shownDate(date));
}

void SyncPanel::onParsingMsgDate(const QString &date)
{
    if (!fullSyncMsg && ui->widget_progress->isVisibleTo(w))
        onFullSyncMsgStarted();
    ui->label_msgInfo->setText(shownDate(date));
}

void SyncPanel::onEndRowBook() { syncRowEndReceived(1); }

void SyncPanel::onEndRowCall() { syncRowEndReceived(2); }

void SyncPanel::onEndRowMsg()
{
    historiesDone = true;
    syncRowEndReceived(3);
}

void SyncPanel::syncRowEndReceived(int rowEndType)
{
    if (!fullSyncBook && !fullSyncCall && !fullSyncMsg)
        return;
    qDebug() << "MainWindow::syncRowEndReceived" << rowEndType << "book:" << fullSyncBook
             << "calls:" << fullSyncCall << "messages:" << fullSyncMsg;
    switch (rowEndType) {
    case 1:
        // At a login the contacts wait for the histories, whose cycles follow the book's (the
        // messages' end ends the book's too). Once they have ended, the book sent anew alone
        // closes the panel with its own end.
        if (!historiesDone)
            break;
        fullSyncBook = false;
        if (!fullSyncCall && !fullSyncMsg)
            applyFullSyncState();
        break;
    case 2:
        fullSyncCall = false;
        ui->label_callInfo->setText(MainWindow::tr("OK"));
        applyFullSyncState();
        break;
    case 3:
        fullSyncMsg = false;
        fullSyncBook = false;
        ui->label_msgInfo->setText(MainWindow::tr("OK"));
        applyFullSyncState();
        break;
    default:
        break;
    }
}

void SyncPanel::applyFullSyncState()
{
    if (fullSyncBook || fullSyncCall || fullSyncMsg) {
        if (!syncMovie) {
            syncMovie = new QMovie(QStringLiteral(":/Icons/gear_blue.gif"), QByteArray(), w);
            ui->label_gif->setMovie(syncMovie);
        }
        syncMovie->start();
        ui->label_book->setText(MainWindow::tr("Book:"));
        ui->label_call->setText(MainWindow::tr("Calls:"));
        ui->label_msg->setText(MainWindow::tr("Messages:"));
        setFullSyncView(true);
        AppGlobals::setSyncInProgress(true);
        return;
    }
    AppGlobals::setSyncInProgress(false);
    // the packages of the synchronisation are gone from every thread
    Heap::releaseFreeMemoryLater();
    w->getSettings()->setFulSyncMode(0);
    lists->reloadBookRestoringGroup();
    w->filterBar()->setupGroupComboBox();
    setFullSyncView(false);
    w->setupHistoryModel();
}

void SyncPanel::setFullSyncView(bool on)
{
    if (!on) {
        if (syncMovie)
            syncMovie->stop();
        for (QLabel *label : {ui->label_book, ui->label_bookInfo, ui->label_call, ui->label_callInfo,
                              ui->label_msg, ui->label_msgInfo})
            label->clear();
    } else {
        ui->widget_progress->setFocus();
    }
    // the book's line is never shown: its rows are counted with the histories'
    ui->label_book->hide();
    ui->label_bookInfo->hide();
    w->userPanel()->setFullSyncView(on);
    ui->widget_progress->setVisible(on);
    w->tabStack()->setVisible(!on);
    for (QWidget *w :
         {static_cast<QWidget *>(ui->widget_switchView), static_cast<QWidget *>(ui->pushButtonDND),
          static_cast<QWidget *>(ui->pushButtonFWD), static_cast<QWidget *>(ui->pushButton_Acc),
          static_cast<QWidget *>(ui->pushButton_note), static_cast<QWidget *>(ui->pushButton_addNewContact),
          static_cast<QWidget *>(ui->pushButton_newConference)})
        w->setEnabled(!on);
    if (!on)
        ui->pushButtonHistory->setFocus();
}

void SyncPanel::showStoreUnavailable()
{
    qWarning() << "MainWindow::showStoreUnavailable" << "the store cannot be opened: the book and the histories are not kept";
    storeUnavailable = true;
    fullSyncBook = fullSyncCall = fullSyncMsg = false;
    AppGlobals::setSyncInProgress(false);
    // the search, the dial pad, the buttons and the lists work with what happens live
    setFullSyncView(false);
    for (QLabel *label : {ui->label_gif, ui->label_call, ui->label_callInfo, ui->label_msg, ui->label_msgInfo})
        label->hide();
    ui->label_syncInfo->setTextFormat(Qt::PlainText);
    ui->label_syncInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui->label_syncInfo->setText(
        MainWindow::tr("The phone book and the history cannot be kept: the program's data folder cannot be "
                       "written. Presence and calls are shown as they happen."));
    setPanelOverLists(true);
}

void SyncPanel::showStoreNotSaving(bool on)
{
    // a store that never opened says so already; a running synchronisation shows its own panel
    // and is asked again by itself
    if (storeUnavailable || on == storeNotSaving || fullSyncBook || fullSyncCall || fullSyncMsg)
        return;
    storeNotSaving = on;
    if (!on) {
        qDebug() << "MainWindow::showStoreNotSaving" << "the store takes writes again";
        setPanelOverLists(false);
        for (QLabel *label : {ui->label_gif, ui->label_call, ui->label_callInfo, ui->label_msg, ui->label_msgInfo})
            label->show();
        ui->label_syncInfo->setTextFormat(Qt::AutoText);
        ui->label_syncInfo->clear();
        return;
    }
    qWarning() << "MainWindow::showStoreNotSaving" << "the store stopped taking writes: changes are not saved";
    for (QLabel *label : {ui->label_gif, ui->label_call, ui->label_callInfo, ui->label_msg, ui->label_msgInfo})
        label->hide();
    ui->label_syncInfo->setTextFormat(Qt::PlainText);
    ui->label_syncInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui->label_syncInfo->setText(
        MainWindow::tr("Changes are not being saved: the disk is full or the program's data folder cannot be "
                       "written. What is shown stays, and the program saves again by itself once it can."));
    setPanelOverLists(true);
}

void SyncPanel::setPanelOverLists(bool on)
{
    // over the lists the panel takes the room of its sentence only
    ui->verticalSpacer_progress->changeSize(1, 1, QSizePolicy::Minimum, on ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    ui->gridLayout_progress->invalidate();
    if (auto *column = qobject_cast<QBoxLayout *>(ui->widget_progress->parentWidget()->layout()))
        column->setStretchFactor(ui->widget_progress, on ? 0 : 1000);
    ui->widget_progress->setVisible(on);
}

void SyncPanel::startOver()
{
    fullSyncBook = fullSyncCall = fullSyncMsg = false;
    historiesDone = false;
    AppGlobals::setSyncInProgress(false);
    initSyncInfo();
}
