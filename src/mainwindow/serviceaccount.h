#pragma once
// The invoked (service) account: the PBX's state of it, the ACC button, the account dialog and
// the account-only face shown instead of the window. It works on the main window's members.

#include "mainwindow.h"

class ServiceAccount
{
public:
    explicit ServiceAccount(MainWindow *window);

    void setUpAccountWindows();
    bool isAccountFaceInUse() const;
    void onServiceAccChanged(QSharedPointer<ServiceItem> serviceItem);
    void on_pushButton_Acc_released();
    void onLogoutAccReq();
    void setupAccWork(bool enable);

private:
    MainWindow *const w;
};
