#pragma once
// The tray and the window's attention: the two tray icons and their menu, the pictures of the
// link's state, the blink for new messages, missed and ringing calls, the tool tips, and the
// window brought forward from the tray. It keeps the icons, the menu, the pictures, the blink and
// the attention state, and whether the link is up.

#include "mainwindow.h"

#include <QElapsedTimer>

#include <memory>

class QStackedWidget;
namespace Ui {
class MainWindow;
}

class TrayController
{
public:
    // The blink draws the eye for a while; then the attention picture stays still, checked at a
    // slow pace (for the reminder sound and the end of the attention), so that a program left
    // with unread items sleeps.
    static constexpr int blinkMs = 500;
    static constexpr int blinkLimitMs = 60000;
    static constexpr int restMs = 5000;
    // Without a reminder sound there is nothing to count: the still picture is looked at once a
    // minute (the shortest reminder), and every change of the attention brings the step forward.
    // Steps of a minute come at the thread's minute tick, in its wake.
    static constexpr int quietRestMs = 60000;
    // With one, the steps count the time to it: as few as fit its period at most a minute apart
    // (a minute for a reminder of whole minutes), never closer than restMs.
    static int restInterval(int reminderMs)
    {
        if (reminderMs <= 0)
            return quietRestMs;
        const int steps = (reminderMs + quietRestMs - 1) / quietRestMs;
        return reminderMs / steps < restMs ? restMs : reminderMs / steps;
    }

    TrayController(MainWindow *window, Ui::MainWindow *form);
    ~TrayController();

    MainWindow::TrayState state() const { return trayState; }
    QSystemTrayIcon *mainIcon() const { return trayIcon; }
    QSystemTrayIcon *callCentreIcon() const { return ccTrayIcon; }
    QMenu *menu() const { return trayMenu; }
    QAction *cameraViewAction() const { return cameraAction; }
    QTimer *blinkTimer() const { return trayBlinkTimer; }
    QIcon restIcon() const { return currentIcon; }
    QIcon startupPicture() const { return startupIcon; }
    bool isConnected() const { return connected; }
    void setConnected(bool on) { connected = on; }
    bool isCallRinging() const { return callRinging; }
    // the user's own phone is out of order: the pictures turn grey and the tool tip says so
    bool isDamaged() const { return damaged; }
    void setDamaged(bool on) { damaged = on; }
    // the base of the main icon's tool tip: the user's (or the invoked account's) name and number
    QString ownToolTipText() const { return ownToolTip; }
    void setOwnToolTipText(const QString &text) { ownToolTip = text; }
    bool hasUnreadInRecents() const { return recentsUnread; }
    // every attention state back to idle
    void clearState();
    void hideIcons();
    // the tab bar marks the unread tabs from the flags kept here
    void initUnreadMarks(QStackedWidget *stack);
    // the link dropped: no ringing, the disconnected picture
    void linkLost();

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
    // the attention changed: a blink at rest shows it at its next step, soon
    void attentionChanged();
    // the blink has stopped and the attention picture stays still
    bool isBlinkResting() const { return resting; }

private:
    class WindowWatch;

    bool windowLookedAt() const;
    void lookedAt();
    void rest();
    void restStep();
    // the next step in ms, of that kind of timer (whole seconds for the minute tick's wake)
    void step(int ms, Qt::TimerType type);
    // a window's icon, or when it is hidden, the icon it gets once it is shown
    void setWindowIcon(QWidget *window, const QIcon &icon);

    MainWindow *const w;
    std::unique_ptr<WindowWatch> watch;
    QElapsedTimer blinkClock;
    bool resting = false;
    // the pop-up's picture code sent at rest (-1: none yet)
    int restCode = -1;
    Ui::MainWindow *const ui;
    QTimer *const trayBlinkTimer;
    // the icons and menu live as long as the window
    QSystemTrayIcon *trayIcon = nullptr;
    QSystemTrayIcon *ccTrayIcon = nullptr;
    QMenu *trayMenu = nullptr;
    QAction *cameraAction = nullptr;
    QAction *contactsAction = nullptr;
    QAction *recentsAction = nullptr;
    QAction *settingsAction = nullptr;
    QAction *helpAction = nullptr;
    QAction *aboutAction = nullptr;
    QAction *quitAction = nullptr;
    QIcon startupIcon;
    QIcon normalIcon;
    QIcon connectedIcon;
    QIcon connectedUnreadIcon;
    QIcon damagedIcon;
    QIcon damagedUnreadIcon;
    QIcon disconnectedIcon;
    QIcon brbIcon;
    QIcon brbPlainIcon;
    QIcon brbUnreadIcon;
    QIcon messageIcon;
    QIcon missedCallIcon;
    QIcon ringingIcon;
    QIcon ringingIcon2;
    QIcon ccIcons[2][3];
    QIcon emptyIcon;
    QIcon currentIcon;
    MainWindow::TrayState trayState = MainWindow::IDLE;
    bool recentsUnread = false;
    bool ccUnread = false;
    bool connected = false;
    bool damaged = false;
    QString ownToolTip;
    bool callRinging = false;
    bool callBlinkPhase = false;
    bool trayBlinkPhase = false;
    bool ccSomeLogged = false;
    bool ccSomePause = false;
};
