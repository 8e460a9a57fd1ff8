#include "traycontroller.h"
#include "ui_mainwindow.h"

#include "addcontactform.h"
#include "appglobals.h"
#include "ccmainwidget.h"
#include "chatterlywindow.h"
#include "historyitemrole.h"
#include "mainwindowaccmode.h"
#include "mainwindowstore.h"
#include "preferenceswidget.h"
#include "taskbarbutton.h"
#include "userinfo.h"
#include "userwidget.h"
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QDebug>

TrayController::TrayController(MainWindow *window) : w(window) {}

void TrayController::createTrayActions()
{
    const auto make = [this](const QString &text, const char *iconPath) {
        return new QAction(QIcon(QLatin1String(iconPath)), text, w);
    };
    w->cameraAction = make(MainWindow::tr("Camera &view"), ":/Icons/mobile/mdpi - 24x24/camera.png");
    w->contactsAction = make(MainWindow::tr("&Contacts"), ":/Icons/16x16/PNG/16x16-08.png");
    w->recentsAction = make(MainWindow::tr("&Recents"), ":/Icons/16x16/PNG/16x16-09.png");
    w->settingsAction = make(MainWindow::tr("&Settings"), ":/Icons/16x16/PNG/16x16-90.png");
    // kept for the menu's translations; there is no help to open
    w->helpAction = make(MainWindow::tr("&Help"), ":/Icons/16x16/PNG/16x16-80.png");
    w->aboutAction = make(MainWindow::tr("&About Nimbletalker"), ":/Icons/16x16/PNG/16x16-91.png");
    w->quitAction = make(MainWindow::tr("&Quit"), ":/Icons/16x16/PNG/16x16-47.png");
    QObject::connect(w->cameraAction, &QAction::triggered, w, &MainWindow::on_pushButtonCameras_released);
    QObject::connect(w->contactsAction, &QAction::triggered, w, &MainWindow::on_pushButtonBook_clicked);
    QObject::connect(w->recentsAction, &QAction::triggered, w, &MainWindow::on_pushButtonHistory_clicked);
    QObject::connect(w->settingsAction, &QAction::triggered, w, &MainWindow::on_pushButtonPref_clicked);
    QObject::connect(w->aboutAction, &QAction::triggered, w, &MainWindow::showAboutAppDialog);
    QObject::connect(w->quitAction, &QAction::triggered, w, &MainWindow::on_pushButtonClose_clicked);
}

void TrayController::createTrayIcons()
{
    w->trayMenu = new QMenu(w);
    w->trayMenu->setObjectName(QStringLiteral("trayMenu"));
    w->trayMenu->addAction(w->contactsAction);
    w->trayMenu->addAction(w->recentsAction);
    w->trayMenu->addSeparator();
    w->trayMenu->addAction(w->settingsAction);
    w->trayMenu->addSeparator();
    w->trayMenu->addAction(w->aboutAction);
    w->trayMenu->addAction(w->quitAction);

    w->trayIcon = new QSystemTrayIcon(w);
    w->trayIcon->setObjectName(QStringLiteral("trayIcon"));
    w->trayIcon->setContextMenu(w->trayMenu);
    w->trayIcon->setIcon(w->startupIcon);
    QObject::connect(w->trayIcon, &QSystemTrayIcon::activated, w, &MainWindow::trayIconActivated);

    w->ccTrayIcon = new QSystemTrayIcon(w);
    w->ccTrayIcon->setObjectName(QStringLiteral("ccTrayIcon"));
    w->ccTrayIcon->setIcon(w->ccIcons[0][0]);
    QObject::connect(w->ccTrayIcon, &QSystemTrayIcon::activated, w, &MainWindow::ccTrayIconActivated);
}

void TrayController::setCameraViewAvailable(bool available)
{
    w->trayMenu->removeAction(w->cameraAction);
    if (available)
        w->trayMenu->insertAction(w->contactsAction, w->cameraAction);
}

void TrayController::changeIconsKeepWindowIcon(const QIcon &icon)
{
    if (AppGlobals::isConsoleMode())
        return;
    w->taskbarButton->setWindow(w->windowHandle());
    // the overlay stays empty while the rest picture shows
    w->taskbarButton->setOverlayIcon(icon.cacheKey() == w->normalIcon.cacheKey() ? w->emptyIcon : icon);
    w->trayIcon->setIcon(icon);
    for (QWidget *window :
         {static_cast<QWidget *>(w->preferences.data()), static_cast<QWidget *>(w->chatterlyWindow.data()),
          static_cast<QWidget *>(w->addContactForm.data())}) {
        if (window)
            window->setWindowIcon(icon);
    }
    w->userWidget->setWindowIcon(icon);
}

void TrayController::changeIcons(const QIcon &icon)
{
    if (AppGlobals::isConsoleMode())
        return;
    w->setWindowIcon(icon);
    changeIconsKeepWindowIcon(icon);
}

void TrayController::showRestIcon(const QIcon &icon)
{
    if (!w->trayBlinkTimer->isActive())
        changeIcons(icon);
    w->currentIcon = icon;
}

void TrayController::startBlink()
{
    if (!w->trayBlinkTimer->isActive())
        w->trayBlinkTimer->start(500);
}

void TrayController::onNewMessageSignalReceived(QSharedPointer<Message> message)
{
    if (message && !message->getConferenceId().isEmpty()) {
        bool silenced = false;
        emit w->isSilence(HistoryItemRole::conferencePrefix() + message->getConferenceId(), &silenced);
        if (silenced)
            return;
    }
    startBlink();
    w->trayState = (w->trayState == MainWindow::NEWCALL || w->trayState == MainWindow::NEWMESSAGEANDCALL)
                       ? MainWindow::NEWMESSAGEANDCALL
                       : MainWindow::NEWMESSAGE;
}

void TrayController::onNewCallSignalReceived()
{
    startBlink();
    if (!checkUnreadInRecents())
        return;
    w->trayState = (w->trayState == MainWindow::NEWMESSAGE || w->trayState == MainWindow::NEWMESSAGEANDCALL)
                       ? MainWindow::NEWMESSAGEANDCALL
                       : MainWindow::NEWCALL;
}

void TrayController::readCall(QSharedPointer<CallItem> callItem)
{
    if (!callItem)
        return;
    if (callItem->state == NewCall_ST) {
        w->callRinging = true;
        startBlink();
    } else {
        w->callRinging = false;
    }
}

void TrayController::changeTrayStateToIdleForCall()
{
    if (w->trayState == MainWindow::NEWMESSAGEANDCALL) {
        w->trayState = MainWindow::NEWMESSAGE;
        emit w->trayRefreshSignal();
    } else {
        w->clearTrayState();
    }
}

void TrayController::changeTrayStateToIdleForMessage()
{
    if (w->trayState == MainWindow::NEWMESSAGEANDCALL)
        w->trayState = MainWindow::NEWCALL;
    else
        w->clearTrayState();
}

void TrayController::pushButtonHistoryActivated() { w->clearTrayState(); }

void TrayController::changeTrayStateToIdleForAllParam(bool fromManyUsers, int msgCnt, int callCnt)
{
    Q_UNUSED(fromManyUsers)
    Q_UNUSED(msgCnt)
    Q_UNUSED(callCnt)
    w->clearTrayState();
}

void TrayController::clearTraySignal() { w->trayState = MainWindow::IDLE; }

void TrayController::onReactToMessageBoxClickedNewCall()
{
    changeTrayStateToIdleForCall();
    const bool shown = w->myShowFunction(false);
    emit w->showCallWidget();
    if (shown)
        w->raise();
    w->setHistoryViewActive(true);
}

void TrayController::blinkStepEnd(int trayStateForSound)
{
    if (w->preferences)
        w->preferences->extraNotificationCounter(trayStateForSound < 0 ? 0 : 500, qMax(trayStateForSound, 0));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TrayController::changeTrayIcon()
{
    if (w->callRinging) {
        changeIconsKeepWindowIcon(w->callBlinkPhase ? w->ringingIcon2 : w->ringingIcon);
        w->callBlinkPhase = !w->callBlinkPhase;
    } else if (w->trayBlinkPhase) {
        if (w->trayState == MainWindow::NEWMESSAGEANDCALL) {
            changeIconsKeepWindowIcon(w->missedCallIcon);
            emit w->trayChangeIcoSignal(2);
        } else {
            changeIconsKeepWindowIcon(w->currentIcon);
            emit w->trayChangeIcoSignal(0);
        }
        w->trayBlinkPhase = false;
    } else {
        switch (w->trayState) {
        case MainWindow::IDLE:
            changeIcons(w->currentIcon);
            checkUnreadInRecents();
            w->trayBlinkTimer->stop();
            emit w->trayChangeIcoSignal(0);
            blinkStepEnd(-1);
            return;
        case MainWindow::NEWCALL:
            changeIconsKeepWindowIcon(w->missedCallIcon);
            emit w->trayChangeIcoSignal(2);
            break;
        case MainWindow::NEWMESSAGE:
        case MainWindow::NEWMESSAGEANDCALL:
            changeIconsKeepWindowIcon(w->messageIcon);
            emit w->trayChangeIcoSignal(1);
            break;
        default:
            w->trayBlinkTimer->stop();
            blinkStepEnd(-1);
            return;
        }
        w->trayBlinkPhase = true;
    }
    blinkStepEnd(w->trayState);
}

bool TrayController::checkUnreadInRecents()
{
    w->recentsUnread = w->store->hasUnreadInRecents();
    refreshTrayToolTips();
    w->update();
    return w->recentsUnread;
}

void TrayController::refreshTrayToolTips()
{
    if (!w->connected)
        return;
    const QString prefix = w->damaged ? MainWindow::tr("Damaged") + QLatin1Char('\n') : QString();
    const QString base = w->ownToolTip;
    if (w->recentsUnread) {
        w->normalIcon = w->damaged ? w->damagedUnreadIcon : w->connectedUnreadIcon;
        w->brbIcon = w->damaged ? w->damagedUnreadIcon : w->brbUnreadIcon;
        w->trayIcon->setToolTip(prefix + base + MainWindow::tr("\nYou have new things to view."));
    } else {
        w->normalIcon = w->damaged ? w->damagedIcon : w->connectedIcon;
        w->brbIcon = w->damaged ? w->damagedIcon : w->brbPlainIcon;
        w->trayIcon->setToolTip(prefix + base);
    }
    if (AppGlobals::isCallCentreView()) {
        if (!w->ccTrayIcon->isVisible() && !AppGlobals::isConsoleMode())
            w->ccTrayIcon->show();
        w->ccTrayIcon->setToolTip(
            base + (w->ccUnread ? MainWindow::tr("\nYou have new calls in CC.") : MainWindow::tr("\nNo calls in CC.")));
        w->ccTrayIcon->setIcon(w->ccIcons[w->ccUnread ? 1 : 0][w->ccSomePause ? 2 : w->ccSomeLogged ? 1 : 0]);
    }
    w->currentIcon = w->normalIcon;
    changeIcons(w->normalIcon);
}

void TrayController::onRefreshCcUnread(bool someUnread)
{
    w->ccUnread = someUnread;
    w->ccWidget->update();
    refreshTrayToolTips();
}

void TrayController::onRefreshCcState(bool someLogged, bool somePause)
{
    w->ccSomeLogged = someLogged;
    w->ccSomePause = somePause;
    w->ccWidget->update();
    refreshTrayToolTips();
}

void TrayController::toFrontFromTray()
{
    QCoreApplication::processEvents();
    if (!AppGlobals::isConsoleMode() && AppGlobals::isAccOnlyMode() && UserInfo::serviceAccount().isEmpty()) {
        w->myShowFunction(false);
        return;
    }
    // a double click took it to the tray: back it comes
    if (w->isHidden())
        w->show();
    if (w->isMinimized())
        w->showNormal();
    w->activateWindow();
}

void TrayController::hideOnDoubleClick(const char *who)
{
    QCoreApplication::processEvents();
    qDebug() << who << "double click: to the tray";
    if (w->preferences)
        w->preferences->hide();
    w->hide();
    emit w->hideCallWidget();
}

void TrayController::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick) {
        hideOnDoubleClick("MainWindow::trayIconActivated");
        // the tab switch would show the window and the call window again at once
        return;
    }
    if (reason == QSystemTrayIcon::Trigger) {
        emit w->resetMessageBoxWindow();
        toFrontFromTray();
        emit w->showCallWidget();
        w->clearTrayState();
    }
    if (w->isRecentsActive())
        w->ui->pushButtonHistory->click();
    else
        w->ui->pushButtonBook->click();
}

void TrayController::ccTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick) {
        hideOnDoubleClick("MainWindow::ccTrayIconActivated");
        return;
    }
    if (reason == QSystemTrayIcon::Trigger)
        toFrontFromTray();
    w->ui->pushButtonCC->click();
}

// ---- the link's pictures ----

void TrayController::changeIconConnected()
{
    showRestIcon(w->normalIcon);
    w->connected = true;
    w->accModeWindow->setConnectedWithPBX(true);
}

void TrayController::changeIconDisconected()
{
    showRestIcon(w->disconnectedIcon);
    w->connected = false;
    w->damaged = false;
    w->changeAllStatusUnavailable();
}

void TrayController::changeIconWDOKReceived()
{
    if (w->connected)
        return;
    showRestIcon(w->normalIcon);
    w->connected = true;
}

void TrayController::changeIconBRB(bool isBRB)
{
    showRestIcon(isBRB ? w->brbIcon : w->connected ? w->normalIcon : w->disconnectedIcon);
}
