#pragma once
// The account change: the window lets go of the old account's connection, lists and settings,
// and takes up the new account's. It works on the main window's members.

#include "mainwindow.h"

class AccountChange
{
public:
    explicit AccountChange(MainWindow *window);

    void clearOldDBConnection(const QString &name);
    void resetOldConnection(const QString &id);

private:
    MainWindow *const w;
};
