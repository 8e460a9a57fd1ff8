#pragma once
// The CONTACTS, RECENTS and CC tabs over one stack: which one shows, the looks of their buttons,
// Ctrl+Tab, and the keyboard focus on the list of the tab just chosen. It works on the main
// window's members.

#include "mainwindow.h"

class TabSwitcher
{
public:
    explicit TabSwitcher(MainWindow *window);

    void on_pushButtonHistory_clicked();
    void setHistoryViewActive(bool showWindow);
    void on_pushButtonBook_clicked();
    void on_pushButtonCC_clicked();
    void takeKeysOnList(QWidget *page);
    void changeNavigationButtonsLook(int tab);
    void onShowHistoryView();
    void onChangeCurrentTab();
    void ignoreCTRLTABreset();
    void onRefreshViewsTimeout();
    void applyLookIcons();
    void restartTimer(QTimer *timer, int ms);

    // the call centre went: RECENTS is the tab to come back to
    void markRecentsActive() { w->recentsActive = true; }

private:
    MainWindow *const w;
};
