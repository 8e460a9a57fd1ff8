#include "syncpanel.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "chatterlysettings.h"
#include "mainsortfilterwidget.h"
#include "preferenceswidget.h"
#include "userwidget.h"
#include <QMovie>
#include <QStackedWidget>
#include <QTimer>
#include <QDebug>

SyncPanel::SyncPanel(MainWindow *window) : w(window) {}

void SyncPanel::initSyncInfo()
{
    for (QLabel *label : {w->ui->label_book, w->ui->label_bookInfo, w->ui->label_call, w->ui->label_callInfo,
                          w->ui->label_msg, w->ui->label_msgInfo})
        label->clear();
    w->ui->label_syncInfo->setWordWrap(true);
    switch (w->settings->getFulSyncMode()) {
    case 1:
        w->ui->label_syncInfo->setText(QStringLiteral("<a href=\"open_preferences\">")
                                       + MainWindow::tr("Configure your account.") + QStringLiteral("</a>"));
        w->ui->label_syncInfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                                    | Qt::LinksAccessibleByKeyboard);
        setFullSyncView(true);
        break;
    case 2:
        // a full synchronisation was interrupted: it goes on at the next login
        w->ui->label_syncInfo->setText(MainWindow::tr("Loading..."));
        w->fullSyncBook = w->fullSyncCall = w->fullSyncMsg = true;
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
    if (!link.startsWith(QLatin1String("open_preferences")) || !w->preferences)
        return;
    w->preferences->setBestFirstPage();
    w->preferences->bringWindowToFrontOrOpen();
}

void SyncPanel::onFullSyncBookStarted() { fullSyncStarted(w->fullSyncBook, w->ui->label_bookInfo); }

void SyncPanel::onFullSyncCallStarted() { fullSyncStarted(w->fullSyncCall, w->ui->label_callInfo); }

void SyncPanel::onFullSyncMsgStarted() { fullSyncStarted(w->fullSyncMsg, w->ui->label_msgInfo); }

void SyncPanel::fullSyncStarted(bool &running, QLabel *progress)
{
    w->ui->label_syncInfo->setText(MainWindow::tr("Loading..."));
    running = true;
    progress->setText(MainWindow::tr("Preparing"));
    applyFullSyncState();
    w->settings->setFulSyncMode(2);
    w->ui->label_gif->show();
    w->update();
}

void SyncPanel::onParsingCallDate(const QString &date)
{
    if (!w->fullSyncCall && w->ui->widget_progress->isVisibleTo(w))
        onFullSyncCallStarted();
    w->ui->label_callInfo->setText(date);
}

void SyncPanel::onParsingMsgDate(const QString &date)
{
    if (!w->fullSyncMsg && w->ui->widget_progress->isVisibleTo(w))
        onFullSyncMsgStarted();
    w->ui->label_msgInfo->setText(date);
}

void SyncPanel::onEndRowBook() { syncRowEndReceived(1); }

void SyncPanel::onEndRowCall() { syncRowEndReceived(2); }

void SyncPanel::onEndRowMsg() { syncRowEndReceived(3); }

void SyncPanel::syncRowEndReceived(int rowEndType)
{
    if (!w->fullSyncBook && !w->fullSyncCall && !w->fullSyncMsg)
        return;
    qDebug() << "MainWindow::syncRowEndReceived" << rowEndType << "book:" << w->fullSyncBook
             << "calls:" << w->fullSyncCall << "messages:" << w->fullSyncMsg;
    switch (rowEndType) {
    case 1:
        // the book alone never closes the panel: the contacts wait for the histories
        w->fullSyncBook = false;
        break;
    case 2:
        w->fullSyncCall = false;
        w->ui->label_callInfo->setText(MainWindow::tr("OK"));
        applyFullSyncState();
        break;
    case 3:
        w->fullSyncMsg = false;
        w->fullSyncBook = false;
        w->ui->label_msgInfo->setText(MainWindow::tr("OK"));
        applyFullSyncState();
        break;
    default:
        break;
    }
}

void SyncPanel::applyFullSyncState()
{
    if (w->fullSyncBook || w->fullSyncCall || w->fullSyncMsg) {
        if (!w->syncMovie) {
            w->syncMovie = new QMovie(QStringLiteral(":/Icons/gear_blue.gif"), QByteArray(), w);
            w->ui->label_gif->setMovie(w->syncMovie);
        }
        w->syncMovie->start();
        w->ui->label_book->setText(MainWindow::tr("Book:"));
        w->ui->label_call->setText(MainWindow::tr("Calls:"));
        w->ui->label_msg->setText(MainWindow::tr("Messeges:"));
        setFullSyncView(true);
        AppGlobals::setSyncInProgress(true);
        return;
    }
    AppGlobals::setSyncInProgress(false);
    w->settings->setFulSyncMode(0);
    w->restoreGroupOnReload = true;
    w->restartTimer(w->bookModelTimer, 200);
    w->sortFilterWidget->setupGroupComboBox();
    setFullSyncView(false);
    w->setupHistoryModel();
}

void SyncPanel::setFullSyncView(bool on)
{
    if (!on) {
        if (w->syncMovie)
            w->syncMovie->stop();
        for (QLabel *label : {w->ui->label_book, w->ui->label_bookInfo, w->ui->label_call, w->ui->label_callInfo,
                              w->ui->label_msg, w->ui->label_msgInfo})
            label->clear();
    } else {
        w->ui->widget_progress->setFocus();
    }
    // the book's line is never shown: its rows are counted with the histories'
    w->ui->label_book->hide();
    w->ui->label_bookInfo->hide();
    w->userWidget->setFullSyncView(on);
    w->ui->widget_progress->setVisible(on);
    w->viewStack->setVisible(!on);
    for (QWidget *w :
         {static_cast<QWidget *>(w->ui->widget_switchView), static_cast<QWidget *>(w->ui->pushButtonDND),
          static_cast<QWidget *>(w->ui->pushButtonFWD), static_cast<QWidget *>(w->ui->pushButton_Acc),
          static_cast<QWidget *>(w->ui->pushButton_note), static_cast<QWidget *>(w->ui->pushButton_addNewContact),
          static_cast<QWidget *>(w->ui->pushButton_newConference)})
        w->setEnabled(!on);
    if (!on)
        w->ui->pushButtonHistory->setFocus();
}

void SyncPanel::startOver()
{
    w->fullSyncBook = w->fullSyncCall = w->fullSyncMsg = false;
    AppGlobals::setSyncInProgress(false);
    initSyncInfo();
}
