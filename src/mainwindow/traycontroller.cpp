#include "traycontroller.h"
#include "ui_mainwindow.h"

#include "addcontactform.h"
#include "appglobals.h"
#include "ccmainwidget.h"
#include "chatterlywindow.h"
#include "historyitemrole.h"
#include "mainwindowaccmode.h"
#include "mainwindowstore.h"
#include "minutetick.h"
#include "preferenceswidget.h"
#include "taskbarbutton.h"
#include "userinfo.h"
#include "userwidget.h"
#include <QEvent>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QDebug>

// Watches the main window's activation (the user looks at it: the blink rests) and keeps the
// icons of hidden windows until they are shown: a window's icon costs the window system a picture
// that nobody sees, twice a second while the tray blinks.
class TrayController::WindowWatch : public QObject
{
public:
    explicit WindowWatch(TrayController *tray) : tray(tray) { tray->w->installEventFilter(this); }

    void setIcon(QWidget *window, const QIcon &icon)
    {
        if (!window->isVisible()) {
            window->installEventFilter(this); // once: a filter installed again only moves to the front
            held.insert(window, {window, icon});
            return;
        }
        held.remove(window);
        if (window->windowIcon().cacheKey() != icon.cacheKey())
            window->setWindowIcon(icon);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            const auto it = held.find(object);
            if (it != held.end()) {
                const Held kept = *it;
                held.erase(it);
                if (kept.window == object)
                    kept.window->setWindowIcon(kept.icon);
            }
        } else if (event->type() == QEvent::WindowActivate && object == tray->w) {
            tray->lookedAt();
        }
        return false;
    }

private:
    struct Held
    {
        QPointer<QWidget> window; // null once gone: its address may serve a new window
        QIcon icon;
    };
    TrayController *const tray;
    QHash<QObject *, Held> held;
};

TrayController::TrayController(MainWindow *window, Ui::MainWindow *form)
    : w(window), watch(std::make_unique<WindowWatch>(this)), ui(form), trayBlinkTimer(new QTimer(window))
{
    trayBlinkTimer->setObjectName(QStringLiteral("trayBlinkTimer"));
    trayBlinkTimer->setInterval(500);
    trayBlinkTimer->setTimerType(Qt::CoarseTimer);
    QObject::connect(trayBlinkTimer, &QTimer::timeout, w, &MainWindow::changeTrayIcon);
    // the icon set of the tray and the window
    const auto icon = [](const char *path) { return QIcon(QLatin1String(path)); };
    startupIcon = icon(":/Icons/32x32/PNG/32x32-14.png");
    connectedIcon = icon(":/Icons/dialquin/Resources/appstreegreen1.png");
    connectedUnreadIcon = icon(":/Icons/dialquin/Resources/appstreegreen1_reddot.png");
    damagedIcon = icon(":/Icons/dialquin/Resources/appstreegray1.png");
    damagedUnreadIcon = icon(":/Icons/dialquin/Resources/appstreegray1_reddot.png");
    disconnectedIcon = damagedIcon;
    brbPlainIcon = icon(":/Icons/dialquin/contact/yellowPhone.png");
    brbUnreadIcon = icon(":/Icons/dialquin/contact/yellowPhone_redDot.png");
    messageIcon = icon(":/Icons/dialquin/Resources/mail3.png");
    missedCallIcon = icon(":/Icons/mobile/drawable-hdpi/call_missed_red.png");
    ringingIcon = icon(":/Icons/dialquin/Resources/phoneCall.png");
    ringingIcon2 = icon(":/Icons/dialquin/Resources/call.png");
    ccIcons[0][0] = icon(":/Icons/cc/headphones_grey_32x32.png");
    ccIcons[0][1] = icon(":/Icons/cc/headphones_green_32x32.png");
    ccIcons[0][2] = icon(":/Icons/cc/headphones_yellow_32x32.png");
    ccIcons[1][0] = icon(":/Icons/cc/headphones_grey_redpoint_32x32.png");
    ccIcons[1][1] = icon(":/Icons/cc/headphones_green_redpoint_32x32.png");
    ccIcons[1][2] = icon(":/Icons/cc/headphones_yellow_redpoint_32x32.png");
    normalIcon = connectedIcon;
    brbIcon = brbPlainIcon;
    currentIcon = startupIcon;
}

TrayController::~TrayController() = default;

void TrayController::clearState()
{
    trayState = MainWindow::IDLE;
    attentionChanged();
    emit w->trayClearedSignal();
}

void TrayController::hideIcons()
{
    if (trayIcon)
        trayIcon->hide();
    if (ccTrayIcon)
        ccTrayIcon->hide();
}

void TrayController::initUnreadMarks(QStackedWidget *stack)
{
    ui->widget_upperStuff->init(stack, &recentsUnread, &ccUnread);
}

void TrayController::linkLost()
{
    const bool wasRinging = callRinging;
    callRinging = false;
    showRestIcon(disconnectedIcon);
    connected = false;
    if (wasRinging)
        attentionChanged();
}

void TrayController::createTrayActions()
{
    const auto make = [this](const QString &text, const char *iconPath) {
        return new QAction(QIcon(QLatin1String(iconPath)), text, w);
    };
    cameraAction = make(MainWindow::tr("Camera &view"), ":/Icons/mobile/mdpi - 24x24/camera.png");
    contactsAction = make(MainWindow::tr("&Contacts"), ":/Icons/16x16/PNG/16x16-08.png");
    recentsAction = make(MainWindow::tr("&Recents"), ":/Icons/16x16/PNG/16x16-09.png");
    settingsAction = make(MainWindow::tr("&Settings"), ":/Icons/16x16/PNG/16x16-90.png");
    // kept for the menu's translations; there is no help to open
    helpAction = make(MainWindow::tr("&Help"), ":/Icons/16x16/PNG/16x16-80.png");
    aboutAction = make(MainWindow::tr("&About Nimbletalker"), ":/Icons/16x16/PNG/16x16-91.png");
    quitAction = make(MainWindow::tr("&Quit"), ":/Icons/16x16/PNG/16x16-47.png");
    QObject::connect(cameraAction, &QAction::triggered, w, &MainWindow::on_pushButtonCameras_released);
    QObject::connect(contactsAction, &QAction::triggered, w, &MainWindow::on_pushButtonBook_clicked);
    QObject::connect(recentsAction, &QAction::triggered, w, &MainWindow::on_pushButtonHistory_clicked);
    QObject::connect(settingsAction, &QAction::triggered, w, &MainWindow::on_pushButtonPref_clicked);
    QObject::connect(aboutAction, &QAction::triggered, w, &MainWindow::showAboutAppDialog);
    QObject::connect(quitAction, &QAction::triggered, w, &MainWindow::on_pushButtonClose_clicked);
}

void TrayController::createTrayIcons()
{
    trayMenu = new QMenu(w);
    trayMenu->setObjectName(QStringLiteral("trayMenu"));
    trayMenu->addAction(contactsAction);
    trayMenu->addAction(recentsAction);
    trayMenu->addSeparator();
    trayMenu->addAction(settingsAction);
    trayMenu->addSeparator();
    trayMenu->addAction(aboutAction);
    trayMenu->addAction(quitAction);

    trayIcon = new QSystemTrayIcon(w);
    trayIcon->setObjectName(QStringLiteral("trayIcon"));
    trayIcon->setContextMenu(trayMenu);
    trayIcon->setIcon(startupIcon);
    QObject::connect(trayIcon, &QSystemTrayIcon::activated, w, &MainWindow::trayIconActivated);

    ccTrayIcon = new QSystemTrayIcon(w);
    ccTrayIcon->setObjectName(QStringLiteral("ccTrayIcon"));
    ccTrayIcon->setIcon(ccIcons[0][0]);
    QObject::connect(ccTrayIcon, &QSystemTrayIcon::activated, w,
                     [this](QSystemTrayIcon::ActivationReason reason) { ccTrayIconActivated(reason); });
}

void TrayController::setCameraViewAvailable(bool available)
{
    trayMenu->removeAction(cameraAction);
    if (available)
        trayMenu->insertAction(contactsAction, cameraAction);
}

void TrayController::changeIconsKeepWindowIcon(const QIcon &icon)
{
    if (AppGlobals::isConsoleMode())
        return;
    w->taskbar()->setWindow(w->windowHandle());
    // the overlay stays empty while the rest picture shows
    w->taskbar()->setOverlayIcon(icon.cacheKey() == normalIcon.cacheKey() ? emptyIcon : icon);
    trayIcon->setIcon(icon);
    for (QWidget *window :
         {static_cast<QWidget *>(w->preferencesWindow()), static_cast<QWidget *>(w->messagingWindow()),
          static_cast<QWidget *>(w->contactForm()), static_cast<QWidget *>(w->userPanel())}) {
        if (window)
            setWindowIcon(window, icon);
    }
}

void TrayController::changeIcons(const QIcon &icon)
{
    if (AppGlobals::isConsoleMode())
        return;
    setWindowIcon(w, icon);
    changeIconsKeepWindowIcon(icon);
}

void TrayController::setWindowIcon(QWidget *window, const QIcon &icon)
{
    watch->setIcon(window, icon);
}

void TrayController::showRestIcon(const QIcon &icon)
{
    if (!trayBlinkTimer->isActive())
        changeIcons(icon);
    currentIcon = icon;
}

// A new call or message blinks again, unless the user is looking at the window: then the
// attention picture shows still.
void TrayController::startBlink()
{
    if (windowLookedAt()) {
        if (!resting || !trayBlinkTimer->isActive())
            rest();
        return;
    }
    if (trayBlinkTimer->isActive() && !resting)
        return;
    resting = false;
    restCode = -1;
    blinkClock.start();
    step(blinkMs, Qt::CoarseTimer);
}

bool TrayController::windowLookedAt() const
{
    return w->isVisible() && !w->isMinimized() && w->isActiveWindow();
}

void TrayController::lookedAt()
{
    if (trayBlinkTimer->isActive())
        rest();
}

// the next step, soon, shows the attention picture still and slows the timer down
void TrayController::rest()
{
    if (!resting)
        restCode = -1;
    resting = true;
    step(blinkMs, Qt::CoarseTimer);
}

void TrayController::attentionChanged()
{
    if (resting && trayBlinkTimer->isActive())
        step(blinkMs, Qt::CoarseTimer);
}

void TrayController::restStep()
{
    if (!callRinging && trayState != MainWindow::NEWCALL && trayState != MainWindow::NEWMESSAGE
        && trayState != MainWindow::NEWMESSAGEANDCALL) {
        // nothing pending: the blink ends as a running one does, with the rest picture
        resting = false;
        blinkClock.invalidate();
        trayBlinkPhase = false;
        changeTrayIcon();
        return;
    }
    const bool call = !callRinging && trayState == MainWindow::NEWCALL;
    const QIcon &picture = callRinging ? ringingIcon : call ? missedCallIcon : messageIcon;
    if (trayIcon->icon().cacheKey() != picture.cacheKey())
        changeIconsKeepWindowIcon(picture);
    const int code = callRinging ? -1 : call ? 2 : 1;
    if (code >= 0 && code != restCode) {
        // twice: the pop-up's icon alternates between the last two pictures it was sent, so it
        // comes to rest on this one
        emit w->trayChangeIcoSignal(code);
        emit w->trayChangeIcoSignal(code);
    }
    restCode = code;
    // the attention picture shows: a blink that starts again begins with the rest picture
    trayBlinkPhase = true;
    blinkStepEnd(trayState);
    if (!trayBlinkTimer->isActive())
        return;
    const int interval = restInterval(AppGlobals::periodicReminder());
    if (interval == quietRestMs) {
        // Steps of a minute come in the wake of the thread's other looks of a minute. Each counts
        // the time it waited (blinkStepEnd), so a reminder sound comes at the first step after its
        // period: the first one up to a minute later than the period, the later ones on time.
        step(MinuteTick::ofThisThread()->msToNext(), Qt::VeryCoarseTimer);
        return;
    }
    if (trayBlinkTimer->interval() != interval || trayBlinkTimer->timerType() != Qt::CoarseTimer)
        step(interval, Qt::CoarseTimer);
}

void TrayController::step(int ms, Qt::TimerType type)
{
    trayBlinkTimer->setTimerType(type);
    trayBlinkTimer->start(ms);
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
    trayState = (trayState == MainWindow::NEWCALL || trayState == MainWindow::NEWMESSAGEANDCALL)
                       ? MainWindow::NEWMESSAGEANDCALL
                       : MainWindow::NEWMESSAGE;
}

void TrayController::onNewCallSignalReceived()
{
    startBlink();
    if (!checkUnreadInRecents())
        return;
    trayState = (trayState == MainWindow::NEWMESSAGE || trayState == MainWindow::NEWMESSAGEANDCALL)
                       ? MainWindow::NEWMESSAGEANDCALL
                       : MainWindow::NEWCALL;
}

void TrayController::readCall(QSharedPointer<CallItem> callItem)
{
    if (!callItem)
        return;
    if (callItem->state == NewCall_ST) {
        callRinging = true;
        startBlink();
    } else if (callRinging) {
        callRinging = false;
        attentionChanged();
    }
}

void TrayController::changeTrayStateToIdleForCall()
{
    if (trayState == MainWindow::NEWMESSAGEANDCALL) {
        trayState = MainWindow::NEWMESSAGE;
        attentionChanged();
        emit w->trayRefreshSignal();
    } else {
        clearState();
    }
}

void TrayController::changeTrayStateToIdleForMessage()
{
    if (trayState == MainWindow::NEWMESSAGEANDCALL) {
        trayState = MainWindow::NEWCALL;
        attentionChanged();
    } else {
        clearState();
    }
}

void TrayController::pushButtonHistoryActivated() { clearState(); }

void TrayController::changeTrayStateToIdleForAllParam(bool fromManyUsers, int msgCnt, int callCnt)
{
    Q_UNUSED(fromManyUsers)
    Q_UNUSED(msgCnt)
    Q_UNUSED(callCnt)
    clearState();
}

void TrayController::clearTraySignal()
{
    trayState = MainWindow::IDLE;
    attentionChanged();
}

void TrayController::onReactToMessageBoxClickedNewCall()
{
    changeTrayStateToIdleForCall();
    const bool shown = w->myShowFunction(false);
    emit w->showCallWidget();
    if (shown)
        w->raise();
    w->setHistoryViewActive(true);
}

// No events are processed here: a step runs from the timer, all day long while something is
// unread, and an inner loop that leaves out the user's input sets aside a key the X server has
// just delivered until some later event wakes the loop (a Tab did nothing until the mouse moved).
void TrayController::blinkStepEnd(int trayStateForSound)
{
    // the reminder counts the time since the last step, whatever the pace
    if (w->preferencesWindow())
        w->preferencesWindow()->extraNotificationCounter(trayStateForSound < 0 ? 0 : trayBlinkTimer->interval(),
                                                 qMax(trayStateForSound, 0));
}

void TrayController::changeTrayIcon()
{
    if (!resting && blinkClock.isValid() && blinkClock.elapsed() >= blinkLimitMs) {
        resting = true;
        restCode = -1;
    }
    if (resting) {
        restStep();
        return;
    }
    if (callRinging) {
        changeIconsKeepWindowIcon(callBlinkPhase ? ringingIcon2 : ringingIcon);
        callBlinkPhase = !callBlinkPhase;
    } else if (trayBlinkPhase) {
        if (trayState == MainWindow::NEWMESSAGEANDCALL) {
            changeIconsKeepWindowIcon(missedCallIcon);
            emit w->trayChangeIcoSignal(2);
        } else {
            changeIconsKeepWindowIcon(currentIcon);
            emit w->trayChangeIcoSignal(0);
        }
        trayBlinkPhase = false;
    } else {
        switch (trayState) {
        case MainWindow::IDLE:
            changeIcons(currentIcon);
            checkUnreadInRecents();
            trayBlinkTimer->stop();
            emit w->trayChangeIcoSignal(0);
            blinkStepEnd(-1);
            return;
        case MainWindow::NEWCALL:
            changeIconsKeepWindowIcon(missedCallIcon);
            emit w->trayChangeIcoSignal(2);
            break;
        case MainWindow::NEWMESSAGE:
        case MainWindow::NEWMESSAGEANDCALL:
            changeIconsKeepWindowIcon(messageIcon);
            emit w->trayChangeIcoSignal(1);
            break;
        default:
            trayBlinkTimer->stop();
            blinkStepEnd(-1);
            return;
        }
        trayBlinkPhase = true;
    }
    blinkStepEnd(trayState);
}

bool TrayController::checkUnreadInRecents()
{
    recentsUnread = w->windowStore()->hasUnreadInRecents();
    refreshTrayToolTips();
    w->update();
    return recentsUnread;
}

void TrayController::refreshTrayToolTips()
{
    if (!connected)
        return;
    const QString prefix = damaged ? MainWindow::tr("Damaged") + QLatin1Char('\n') : QString();
    const QString base = ownToolTip;
    if (recentsUnread) {
        normalIcon = damaged ? damagedUnreadIcon : connectedUnreadIcon;
        brbIcon = damaged ? damagedUnreadIcon : brbUnreadIcon;
        trayIcon->setToolTip(prefix + base + MainWindow::tr("\nYou have new things to view."));
    } else {
        normalIcon = damaged ? damagedIcon : connectedIcon;
        brbIcon = damaged ? damagedIcon : brbPlainIcon;
        trayIcon->setToolTip(prefix + base);
    }
    if (AppGlobals::isCallCentreView()) {
        if (!ccTrayIcon->isVisible() && !AppGlobals::isConsoleMode())
            ccTrayIcon->show();
        ccTrayIcon->setToolTip(
            base + (ccUnread ? MainWindow::tr("\nYou have new calls in CC.") : MainWindow::tr("\nNo calls in CC.")));
        ccTrayIcon->setIcon(ccIcons[ccUnread ? 1 : 0][ccSomePause ? 2 : ccSomeLogged ? 1 : 0]);
    }
    currentIcon = normalIcon;
    changeIcons(normalIcon);
    // a still attention picture replaced here comes back at the next step, soon
    attentionChanged();
}

void TrayController::onRefreshCcUnread(bool someUnread)
{
    ccUnread = someUnread;
    w->callCentreView()->update();
    refreshTrayToolTips();
}

void TrayController::onRefreshCcState(bool someLogged, bool somePause)
{
    ccSomeLogged = someLogged;
    ccSomePause = somePause;
    w->callCentreView()->update();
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
    if (w->preferencesWindow())
        w->preferencesWindow()->hide();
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
        clearState();
    }
    if (w->isRecentsActive())
        ui->pushButtonHistory->click();
    else
        ui->pushButtonBook->click();
}

void TrayController::ccTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick) {
        hideOnDoubleClick("MainWindow::ccTrayIconActivated");
        return;
    }
    if (reason == QSystemTrayIcon::Trigger)
        toFrontFromTray();
    ui->pushButtonCC->click();
}

// ---- the link's pictures ----

void TrayController::changeIconConnected()
{
    showRestIcon(normalIcon);
    connected = true;
    w->accountFace()->setConnectedWithPBX(true);
}

void TrayController::changeIconDisconected()
{
    showRestIcon(disconnectedIcon);
    connected = false;
    damaged = false;
    w->changeAllStatusUnavailable();
}

void TrayController::changeIconWDOKReceived()
{
    if (connected)
        return;
    showRestIcon(normalIcon);
    connected = true;
}

void TrayController::changeIconBRB(bool isBRB)
{
    showRestIcon(isBRB ? brbIcon : connected ? normalIcon : disconnectedIcon);
}
