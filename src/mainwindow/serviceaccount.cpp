/*
 * Keeps the main window, the user panel and the tray tooltip in step with the service account the
 * PBX reports. setUpAccountWindows joins the dialog, the account face, the user panel and the
 * settings to the window's slots, and needs the dialog from createAccountDialog first. Requests to
 * invoke or revoke an account pass through the window; the stored number changes only in
 * onServiceAccChanged, when a record arrives. The account-only mode decides which button is
 * offered and whether the tray tooltip follows the account.
 */
#include "serviceaccount.h"
#include "pbxonoff.h"
#include "traycontroller.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "mainwindowaccmode.h"
#include "mainwindowstore.h"
#include "preferenceswidget.h"
#include "serviceitem.h"
#include "useraccountdialog.h"
#include "userinfo.h"
#include "userwidget.h"
#include <QSystemTrayIcon>
#include <QDebug>

ServiceAccount::ServiceAccount(MainWindow *window, Ui::MainWindow *form) : w(window), ui(form) {}

void ServiceAccount::createAccountDialog()
{
    dialog = new UserAccountDialog(w);
}

void ServiceAccount::setUpAccountWindows()
{
    QObject::connect(w->accountFace(), &MainWindowAccMode::invokeRevokeAccount, w, &MainWindow::onInvokeRevokeAccount);
    QObject::connect(w->accountFace(), &MainWindowAccMode::showAboutAppDialog, w, &MainWindow::showAboutAppDialog);
    QObject::connect(dialog, &UserAccountDialog::invokeRevokeAccount, w, &MainWindow::onInvokeRevokeAccount);
    QObject::connect(w->userPanel(), &UserWidget::logoutAccReq, w, &MainWindow::onLogoutAccReq);
    if (w->preferencesWindow())
        QObject::connect(w->preferencesWindow(), &PreferencesWidget::accOnlyModeChange, w, &MainWindow::setupAccWork);
    ui->pushButton_Acc->setIcon(QIcon(QStringLiteral(":/Icons/MyIcons/GreyDot.png")));
    ui->pushButton_Acc->setToolTip(MainWindow::tr("Invoke account"));
    // The account button and the panel's logout button are opposites: account-only mode hides the
    // first and offers the second. setupAccWork repeats this pair when the mode changes.
    ui->pushButton_Acc->setVisible(!AppGlobals::isAccOnlyMode());
    w->userPanel()->showLogoutAccButton(AppGlobals::isAccOnlyMode());
    w->accountFace()->moveWindow(w->x(), w->y());
}

// In account-only mode this turns false once onServiceAccChanged stores a number and true again
// when it clears it; in console mode it is false throughout.
bool ServiceAccount::isAccountFaceInUse() const
{
    return !AppGlobals::isConsoleMode() && AppGlobals::isAccOnlyMode() && UserInfo::serviceAccount().isEmpty();
}

// The stored account changes before the windows do, so isAccountFaceInUse already answers for the
// new state when myShowFunction is called at the end. A null record changes nothing.
void ServiceAccount::onServiceAccChanged(QSharedPointer<ServiceItem> serviceItem)
{
    if (!serviceItem)
        return;
    const QString number = serviceItem->accNumber;
    qDebug() << "MainWindow::onServiceAccChanged" << serviceItem->accOnOff << number << serviceItem->isRefresh_EV;
    if (PbxOnOff::isOn(serviceItem->accOnOff)) {
        UserInfo::setServiceAccount(number);
        ui->pushButton_Acc->setIcon(QIcon(QStringLiteral(":/Icons/MyIcons/RedDot.png")));
        ui->pushButton_Acc->setToolTip(MainWindow::tr("Account invoked ok number:") + QLatin1Char(' ') + number
                                          + QLatin1Char('\n') + MainWindow::tr("Click to revoke."));
        // the number comes from the PBX: bound, never pasted into the statement
        const QString name = w->windowStore()->nameOfExtNo(number);
        w->userPanel()->setUserNameAndNumber(name, number);
        if (AppGlobals::isAccOnlyMode()) {
            TrayController *tray = w->trayController();
            // A name "Reception" with number 300 reads "Reception (300)".
            tray->setOwnToolTipText(name + QStringLiteral(" (") + number + QLatin1Char(')'));
            tray->mainIcon()->setToolTip(tray->ownToolTipText());
            w->createConferenceNames(name);
        }
    } else {
        UserInfo::setServiceAccount(QString());
        ui->pushButton_Acc->setIcon(QIcon(QStringLiteral(":/Icons/MyIcons/GreyDot.png")));
        ui->pushButton_Acc->setToolTip(MainWindow::tr("Invoke account"));
        w->onLoggedIn();
        if (AppGlobals::isAccOnlyMode()) {
            TrayController *tray = w->trayController();
            tray->setOwnToolTipText(MainWindow::tr("No account invoked"));
            tray->mainIcon()->setToolTip(tray->ownToolTipText());
            w->createConferenceNames(QString());
        }
    }
    if (dialog->isVisible())
        dialog->close();
    // A record marked as a refresh leaves the settings window alone; any other, on or off, is
    // passed on to it.
    if (!serviceItem->isRefresh_EV && w->preferencesWindow())
        w->preferencesWindow()->on_disconnectedPBX();
    if (AppGlobals::isAccOnlyMode())
        w->myShowFunction(false);
}

void ServiceAccount::on_pushButton_Acc_released()
{
    if (w->trayController()->isConnected()) {
        dialog->show();
        // show() does nothing for a dialog that is already open, so it is also raised and
        // activated in case another window covers it.
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    // Without a connection no account can be invoked, so the button leads to the settings instead.
    if (w->preferencesWindow()) {
        w->preferencesWindow()->setBestFirstPage();
        w->preferencesWindow()->bringWindowToFrontOrOpen();
    }
}

// Nothing is cleared here: the account stays stored until the PBX's off record reaches
// onServiceAccChanged.
void ServiceAccount::onLogoutAccReq()
{
    w->close();
    emit w->onInvokeRevokeAccount(QStringLiteral("Off"), QString(), QString());
}

void ServiceAccount::setupAccWork(bool enable)
{
    ui->pushButton_Acc->setVisible(!enable);
    w->userPanel()->showLogoutAccButton(enable);
    // the settings' own loading comes here: open settings keep the front
    w->showBehindOpenSettings();
}
