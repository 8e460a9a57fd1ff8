// Wiring of the database object, and the notices about the local store.

#include "nimbletalker.h"

#include "chatterlysql.h"
#include "chatterlyvoip.h"
#include "chatterlywindow.h"
#include "filetransfermanager.h"
#include "filetransferwiring.h"
#include "livecallnotices.h"
#include "mainwindow.h"
#include "maptransfermanagerwidget.h"
#include "messageboxsms.h"
#include "pbxconnect.h"
#include "qmessageboxmultilang.h"

#include <QDir>
#include <QMessageBox>

void Nimbletalker::wireDatabase()
{
    // MainWindow, ChatterlyWindow, ChatterlyVoIP: the database object's announcements
    // Reads made here are reported to the PBX; the link runs the requests in its own thread.
    const auto q = Qt::QueuedConnection;
    // the pop-up announces stored messages and missed calls
    connect(sql, &ChatterlySql::newIncommingMsg, messageBox, &MessageBoxSMS::setContentForMessageBox, q);
    connect(sql, &ChatterlySql::historyMessagesRemoved, messageBox, &MessageBoxSMS::followRemovedMessages, q);
    connect(sql, &ChatterlySql::newMissedCall, messageBox, &MessageBoxSMS::setContentForMessageBoxCall, q);
    connect(liveCallNotices, &LiveCallNotices::newMissedCall, messageBox, &MessageBoxSMS::setContentForMessageBoxCall,
            q);
    connect(liveCallNotices, &LiveCallNotices::newIncommingMsg, messageBox, &MessageBoxSMS::setContentForMessageBox, q);
    connect(sql, &ChatterlySql::allHistoryCallsAreRead, pbxConnect, &PBXConnect::sendAllHistoryCallsAreRead, q);
    connect(sql, &ChatterlySql::updateReportDelivered, pbxConnect, &PBXConnect::sendUpdateReportDelivered, q);
    connect(sql, &ChatterlySql::allHistoryIsRead, pbxConnect, &PBXConnect::sendAllHistoryIsRead, q);
    connect(sql, &ChatterlySql::historyCallReadOnOurSideMId, pbxConnect, &PBXConnect::sendUpdateAllHistoryCallHId, q);
    connect(sql, &ChatterlySql::historyCallReadOnOurSideNumber, pbxConnect,
            &PBXConnect::sendUpdateAllHistoryCallNumber, q);
    connect(sql, &ChatterlySql::historyCallReadOnOurSideMIdNumber, pbxConnect,
            &PBXConnect::sendUpdateAllHistoryCallHIdNumber, q);
    connect(sql, &ChatterlySql::historyMsgReadOnOurSideMId, pbxConnect, &PBXConnect::sendUpdateAllHistoryMsgMId, q);
    connect(sql, &ChatterlySql::historyMsgReadOnOurSideNumber, pbxConnect, &PBXConnect::sendUpdateAllHistoryMsgNumber,
            q);
    connect(sql, &ChatterlySql::historyMsgReadOnOurSideMIdNumber, pbxConnect,
            &PBXConnect::sendUpdateAllHistoryMsgMIdNumber, q);
    connect(sql, &ChatterlySql::historyConferenceMsgReadOnOurSideMId, pbxConnect,
            &PBXConnect::sendUpdateAllHistoryConferenceMsgMIdNumber, q);
    // files and map images: the database object asks, the transfers (in this thread) answer
    wireFileTransfersWithLink(fileTransferManager, pbxConnect, pbxReader, sql);
    connect(sql, &ChatterlySql::addMapToGet, mapTransferManager, &mapTransferManagerWidget::addMapToGet);
    // a message the PBX did not take is marked "not sent": wireMessageStore
    connect(fileTransferManager, &FileTransferManager::fileDownloadSuccess, mainWindow,
            &MainWindow::onRefreshSingleMessagingWidgetsAfterFileDownloaded, q);
    connect(mapTransferManager, &mapTransferManagerWidget::mapDownloadSuccess, mainWindow,
            &MainWindow::mapDownloadSuccess, q);
    // a file that failed redraws its row as a downloaded one does
    connect(sql, &ChatterlySql::refrshMessagingWidgetAfterFail, mainWindow,
            &MainWindow::onRefreshSingleMessagingWidgetsAfterFileDownloaded, q);
    // MainWindow: the database object's failures
}

void Nimbletalker::showNotice(const QString &title, const QString &text)
{
    // the texts hold no secret: what the user is told stays in the log for support
    qDebug() << "Nimbletalker::showNotice" << title << text;
    // not modal: the program goes on working (and synchronising) while the box is open
    auto *box = new QMessageBoxMultiLang;
    box->prepare(QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void Nimbletalker::showStoreReplaced(const DBConnection::StoreReplaced &replaced)
{
    // what happens next depends on whether the new store knows whom to log in
    const QString next =
        replaced.accountKept
            ? tr("Your account was kept: the program connects to the PBX as before and loads the phone "
                 "book and the history again; local history older than what the PBX keeps may be missing.")
            : tr("The account could not be kept either. Enter your subscriber number, password and PBX "
                 "address on the connection page; the phone book and the history are then loaded again "
                 "from the PBX.");
    const QString movedTo = QDir::toNativeSeparators(replaced.movedTo);
    if (!replaced.otherLogin.isEmpty()) {
        showNotice(tr("Local data"),
                   tr("The program's local data belonged to another account (%1 at %2), not to this "
                      "installation's, and was started anew. %3\n\n"
                      "The other account's file was kept as:\n%4")
                       .arg(replaced.otherLogin, replaced.otherAddress, next, movedTo));
        return;
    }
    if (replaced.otherPbx) {
        showNotice(tr("Local data"),
                   tr("The program's local data belonged to this account at another PBX (%1), not at this "
                      "installation's (%2), and was started anew. %3\n\n"
                      "The other PBX's file was kept as:\n%4")
                       .arg(replaced.otherAddress, replaced.installationAddress, next, movedTo));
        return;
    }
    if (replaced.newerVersion) {
        showNotice(tr("Local data"),
                   tr("The program's local data was made by a newer version of the program and cannot be used by "
                      "this one; it was started anew. %1\n\nThe newer version's file was kept as:\n%2")
                       .arg(next, movedTo));
        return;
    }
    showNotice(tr("Local data"), tr("The program's local data could not be read and was started anew. %1\n\n"
                                    "The damaged file was kept for support as:\n%2")
                                     .arg(next, movedTo));
}

void Nimbletalker::showStoreNotWritable(const QString &folder)
{
    showNotice(tr("Local data"),
               tr("The local data folder cannot be written:\n%1\n\nChanges are not saved. The program goes on "
                  "working with the PBX, but new messages, calls, phone-book changes and settings are not kept on "
                  "this computer until your user can write to that folder and the files in it again.")
                   .arg(QDir::toNativeSeparators(folder)));
}
