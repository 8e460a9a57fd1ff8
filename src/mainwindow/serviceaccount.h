#pragma once
// The invoked (service) account: the PBX's state of it, the ACC button, the account dialog and
// the account-only face shown instead of the window. It keeps the account dialog for the whole run.

#include "mainwindow.h"

namespace Ui {
class MainWindow;
}

class ServiceAccount
{
public:
    ServiceAccount(MainWindow *window, Ui::MainWindow *form);

    void createAccountDialog();
    UserAccountDialog *accountDialog() const { return dialog; }

    void setUpAccountWindows();
    bool isAccountFaceInUse() const;
    void onServiceAccChanged(QSharedPointer<ServiceItem> serviceItem);
    void on_pushButton_Acc_released();
    void onLogoutAccReq();
    void setupAccWork(bool enable);

private:
    MainWindow *const w;
    Ui::MainWindow *const ui;
    UserAccountDialog *dialog = nullptr;
};
