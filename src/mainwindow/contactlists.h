#pragma once
// The two lists' models: the contact list reloaded a moment after the last change of group or
// search, the user's own row, Recents filled by the list builder and checked for a new day, and
// the look-ups of the book on the window's connection. It keeps the reload timers, the group and
// search the contact list shows, and the day Recents was made for; the own row is the window's.

#include "mainwindow.h"

#include <QDate>
#include <QMutex>

class PresenceWriter;

class ContactLists
{
public:
    ContactLists(MainWindow *window, PresenceWriter *presence);
    ~ContactLists();

    // Recents is checked for a new day from now on, once a minute
    void startDateCheck();
    void stopTimers();
    QString currentSearchText() const { return searchText; }
    QDate lastRecentsDate() const { return lastDate; }
    // tests move the day on
    void setLastRecentsDate(const QDate &date) { lastDate = date; }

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
    static void restartTimer(QTimer *timer, int ms);

    MainWindow *const w;
    PresenceWriter *const presence;
    QMutex modelMutex;
    QTimer *bookModelTimer;
    QTimer *sortFilterTimer;
    QTimer *historyModelTimer;
    QMetaObject::Connection dateCheck;
    // the filter bar chooses its stored group again at the next reload (another account, the end
    // of a full synchronisation)
    bool restoreGroupOnReload = false;
    // a new contact-list request whose rows are still arriving
    bool bookFillPending = false;
    int catalogNumber = 0;
    int groupId = 0;
    QString groupName;
    QString searchText;
    QDate lastDate;
};
