#pragma once
// The two lists' models: the contact list reloaded a moment after the last change of group or
// search, the user's own row, Recents filled by the list builder and checked for a new day, and
// the look-ups of the book on the window's connection. It works on the main window's members.

#include "mainwindow.h"

class ContactLists
{
public:
    explicit ContactLists(MainWindow *window);

    void receiveUpdateModelSignal();
    void receiveUpdateSortFilterWidgetSignal();
    void receiveUpdateHistoryModelSignal();
    void setupHistoryModel();
    void appendToHmodel(QList<QStandardItem *> itemList, bool showEmptyConference);
    void resetHistoryModelUpdateTimer();
    void resetHistoryModelUpdateTimerSearch();
    void updateHistoryModel();
    void updateTreeHistoryViewGeometry();
    void changeThisHistoryItemUnreadToFalseInModel(QStandardItem *item);
    void scrollBarVisibleCheckerHistory();
    void onClearMissedCalls();
    void onClearMissedCallsAndUnreadMessages();
    void onDateTimerTimeout();
    void setupModel();
    void loadOwnItem();
    void clearOwnItem();
    void updateModel();
    void onContactsFilled(bool more);
    void doAfterUpdateModel();
    void resetModelUpdateTimer();
    void resetModelUpdateTimerSearch();
    void resetSortFilterWidgetTimer();
    void updateFilterModelInMainSortFilterWidget();
    void updateModelFromCombo(QVariant &comboGroupId, QString &comboGroupName);
    void updateModelFromSearch(QString searchStr);
    void updateTreeViewGeometry();
    void changeSubscribersButtonOrder();
    void scrollBarVisibleChecker();
    void setFocusToTreeView();
    QString getCtIdFromExtNo(const QString &extNo);
    QString getCtIdFromIdExtNo(const QString &idExtNo);
    QString getCtIdFromPhoneNo(const QString &number);
    QString getIdExtNoFromExtNo(const QString &extNo);
    void searchForAllNumbersWithCtId(const QString &ctId, const QString &idExtNo);
    // the book again a moment from now, on the group chosen before
    void reloadBookRestoringGroup();

private:
    MainWindow *const w;
};
