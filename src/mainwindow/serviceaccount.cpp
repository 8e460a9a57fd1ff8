#include "serviceaccount.h"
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

ServiceAccount::ServiceAccount(MainWindow *window) : w(window) {}

void ServiceAccount::setUpAccountWindows()
{
    QObject::connect(w->accModeWindow, &MainWindowAccMode::invokeRevokeAccount, w, &MainWindow::onInvokeRevokeAccount);
    QObject::connect(w->accModeWindow, &MainWindowAccMode::showAboutAppDialog, w, &MainWindow::showAboutAppDialog);
    QObject::connect(w->accountDialog, &UserAccountDialog::invokeRevokeAccount, w, &MainWindow::onInvokeRevokeAccount);
    QObject::connect(w->userWidget, &UserWidget::logoutAccReq, w, &MainWindow::onLogoutAccReq);
    if (w->preferences)
        QObject::connect(w->preferences, &PreferencesWidget::accOnlyModeChange, w, &MainWindow::setupAccWork);
    w->ui->pushButton_Acc->setIcon(QIcon(QStringLiteral(":/Icons/MyIcons/GreyDot.png")));
    w->ui->pushButton_Acc->setToolTip(MainWindow::tr("Invoke account"));
    w->ui->pushButton_Acc->setVisible(!AppGlobals::isAccOnlyMode());
    w->userWidget->showLogoutAccButton(AppGlobals::isAccOnlyMode());
    w->accModeWindow->moveWindow(w->x(), w->y());
}

bool ServiceAccount::isAccountFaceInUse() const
{
    return !AppGlobals::isConsoleMode() && AppGlobals::isAccOnlyMode() && UserInfo::serviceAccount().isEmpty();
}

void ServiceAccount::onServiceAccChanged(QSharedPointer<ServiceItem> serviceItem)
{
    if (!serviceItem)
        return;
    const QString number = serviceItem->accNumber;
    qDebug() << "MainWindow::onServiceAccChanged" << serviceItem->accOnOff << number << serviceItem->isRefresh_EV;
    if (serviceItem->accOnOff == QLatin1String("On")) {
        UserInfo::setServiceAccount(number);
        w->ui->pushButton_Acc->setIcon(QIcon(QStringLiteral(":/Icons/MyIcons/RedDot.png")));
        w->ui->pushButton_Acc->setToolTip(MainWindow::tr("Account invoked ok number:") + QLatin1Char(' ') + number
                                          + QLatin1Char('\n') + MainWindow::tr("Click to revoke."));
        // the number comes from the PBX: bound, never pasted into the statement
        const QString name = w->store->nameOfExtNo(number);
        w->userWidget->setUserNameAndNumber(name, number);
        if (AppGlobals::isAccOnlyMode()) {
            w->ownToolTip = name + QStringLiteral(" (") + number + QLatin1Char(')');
            w->trayIcon->setToolTip(w->ownToolTip);
            w->createConferenceNames(name);
        }
    } else {
        UserInfo::setServiceAccount(QString());
        w->ui->pushButton_Acc->setIcon(QIcon(QStringLiteral(":/Icons/MyIcons/GreyDot.png")));
        w->ui->pushButton_Acc->setToolTip(MainWindow::tr("Invoke account"));
        w->onLoggedIn();
        if (AppGlobals::isAccOnlyMode()) {
            w->ownToolTip = MainWindow::tr("No account invoked");
            w->trayIcon->setToolTip(w->ownToolTip);
            w->createConferenceNames(QString());
        }
    }
    if (w->accountDialog->isVisible())
        w->accountDialog->close();
    if (!serviceItem->isRefresh_EV && w->preferences)
        w->preferences->on_disconnectedPBX();
    if (AppGlobals::isAccOnlyMode())
        w->myShowFunction(false);
}

void ServiceAccount::on_pushButton_Acc_released()
{
    if (w->connected) {
        w->accountDialog->show();
        w->accountDialog->raise();
        w->accountDialog->activateWindow();
        return;
    }
    if (w->preferences) {
        w->preferences->setBestFirstPage();
        w->preferences->bringWindowToFrontOrOpen();
    }
}

void ServiceAccount::onLogoutAccReq()
{
    w->close();
    emit w->onInvokeRevokeAccount(QStringLiteral("Off"), QString(), QString());
}

void ServiceAccount::setupAccWork(bool enable)
{
    w->ui->pushButton_Acc->setVisible(!enable);
    w->userWidget->showLogoutAccButton(enable);
    w->myShowFunction(false);
}
