#pragma once
// The tray and the window's attention: the two tray icons and their menu, the pictures of the
// link's state, the blink for new messages, missed and ringing calls, the tool tips, and the
// window brought forward from the tray. It works on the main window's members.

#include "mainwindow.h"

class TrayController
{
public:
    explicit TrayController(MainWindow *window);

    void createTrayActions();
    void createTrayIcons();
    void setCameraViewAvailable(bool available);
    void changeIconsKeepWindowIcon(const QIcon &icon);
    void changeIcons(const QIcon &icon);
    void showRestIcon(const QIcon &icon);
    void startBlink();
    void onNewMessageSignalReceived(QSharedPointer<Message> message);
    void onNewCallSignalReceived();
    void readCall(QSharedPointer<CallItem> callItem);
    void changeTrayStateToIdleForCall();
    void changeTrayStateToIdleForMessage();
    void pushButtonHistoryActivated();
    void changeTrayStateToIdleForAllParam(bool fromManyUsers, int msgCnt, int callCnt);
    void clearTraySignal();
    void onReactToMessageBoxClickedNewCall();
    void blinkStepEnd(int trayStateForSound);
    void changeTrayIcon();
    bool checkUnreadInRecents();
    void refreshTrayToolTips();
    void onRefreshCcUnread(bool someUnread);
    void onRefreshCcState(bool someLogged, bool somePause);
    void toFrontFromTray();
    void hideOnDoubleClick(const char *who);
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void ccTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void changeIconConnected();
    void changeIconDisconected();
    void changeIconWDOKReceived();
    void changeIconBRB(bool isBRB);

private:
    MainWindow *const w;
};
