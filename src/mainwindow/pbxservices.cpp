/*
 * Hands the PBX's call-centre, parking, camera, DND and FWD events on to the widgets that show
 * them. Whether the call centre or the parking is on is kept in the global flags of UserInfo,
 * AppGlobals and PBXInfo: the clean-up methods clear them, and a queue or parking that arrives
 * afterwards switches its module back on. The preferences window may not exist, so each use of it
 * is guarded, while the call-centre view and the tray controller are used without a check.
 */
#include "pbxservices.h"
#include "traycontroller.h"
#include "tabswitcher.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "ccmainwidget.h"
#include "pbxinfo.h"
#include "preferenceswidget.h"
#include "userinfo.h"
#include "pbxonoff.h"
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QDebug>

PbxServices::PbxServices(MainWindow *window, Ui::MainWindow *form, TabSwitcher *tabSwitcher)
    : w(window), ui(form), tabs(tabSwitcher), greyDotIcon(QStringLiteral(":/Icons/MyIcons/GreyDot.png")),
      redDotIcon(QStringLiteral(":/Icons/MyIcons/RedDot.png"))
{
}

// Shows the button and the tab but sets no flag and adds no queue; onAddCcQueueSignal() sets the
// flags before it calls this.
void PbxServices::onSetCcAvailableSignal()
{
    ui->pushButtonCC->show();
    ui->widget_upperStuff->setCcTabVisible(true);
    w->refreshTrayToolTips();
}

void PbxServices::cleanCCmodule()
{
    // Both flags have to go off here: if they stayed set, a later queue would be added while the
    // button and the tab are still hidden, because onAddCcQueueSignal() would skip its switch-on
    // block.
    UserInfo::setCcAgent(false);
    AppGlobals::setCallCentreView(false);
    tabs->markRecentsActive();
    w->changeTrayStateToIdleForAll();
    // RECENTS, without raising the window
    w->setHistoryViewActive(false);
    ui->pushButtonCC->hide();
    if (w->trayController()->callCentreIcon()->isVisible())
        w->trayController()->callCentreIcon()->hide();
    ui->widget_upperStuff->setCcTabVisible(false);
    w->callCentreView()->deleteAllQueues();
}

void PbxServices::onAddCcQueueSignal(const QString &name, const QString &idExtNo, bool isPermanent, int unnamed3)
{
    // A queue comes to an agent of this login only. The link may have logged in again before this
    // thread heard that it was lost: the lost link's clean-up then came between the login and its
    // queues, and the reader had seen the call centre still on and not announced it. The queue
    // brings it back.
    if (!UserInfo::isCcAgent() || !AppGlobals::isCallCentreView()) {
        // With both flags set, the remaining queues of the same login skip this block: of three
        // queues arriving after a clean-up, only the first shows the button and refreshes the
        // preferences.
        UserInfo::setCcAgent(true);
        AppGlobals::setCallCentreView(true);
        onSetCcAvailableSignal();
        if (w->preferencesWindow())
            w->preferencesWindow()->refreshCcView();
    }
    w->callCentreView()->addOrUpdateQueue(name, idExtNo, isPermanent);
    if (w->preferencesWindow())
        w->preferencesWindow()->addQueueToList(name, idExtNo);
}

void PbxServices::onAddCcPauseSignal(const QString &name, const QString &code, bool isPrivate)
{
    // Without a preferences window the pause goes no further; no copy is kept here for a window
    // opened later.
    if (w->preferencesWindow())
        w->preferencesWindow()->addPauseToList(name, code, isPrivate);
}

void PbxServices::onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                                 const QString &agentPauseCode)
{
    w->callCentreView()->onRecvAgent_EV(queue, agentLog, agentPauseOnOff, agentPauseCode);
}

void PbxServices::onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting, int unnamed3)
{
    w->callCentreView()->onRecvQueue_EV(queue, agentsAvailable, callsAwaiting);
}

void PbxServices::onCallsToCallBackAnswer(const QString &queue)
{
    w->callCentreView()->onCallsToCallBackAnswer(queue);
}

void PbxServices::onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated,
                                      const QString &tries, const QString &number, const QString &comment,
                                      const QString &nrType)
{
    w->callCentreView()->onAddCallToCallBack(queue, date, dateCreated, tries, number, comment, nrType);
}

void PbxServices::onRecvCallsToCallBack_EV(const QString &queue)
{
    w->callCentreView()->onRecvCallsToCallBack_EV(queue);
}

void PbxServices::onSetCallAsCallBack(const QString &number)
{
    qDebug() << "MainWindow::onSetCallAsCallBack" << number;
    emit w->setCallAsCallBack(number);
}

void PbxServices::onAddParkingSignal(const QString &number, const QString &spaceStart, int capacity)
{
    // the parkings come to a login with the parking only: as with the queues, the lost link's
    // clean-up may have come between that login and its parkings
    if (!PBXInfo::hasParking()) {
        // Only the first parking after cleanParkModule() gets here and has the page list set up;
        // the next ones find the flag on and go straight to addParking().
        PBXInfo::setHasParking(true);
        if (w->preferencesWindow())
            w->preferencesWindow()->setupPageList(true);
    }
    if (w->preferencesWindow())
        w->preferencesWindow()->addParking(number, spaceStart, capacity);
}

void PbxServices::cleanParkModule()
{
    PBXInfo::setHasParking(false);
}

// ---- cameras ----

void PbxServices::onCamreasAvailableSignal()
{
    // The button survives only if cameras are available and the stored setting is true. A missing
    // setting is written as false, so the button stays hidden until enableCameraButton() stores
    // true.
    if (AppGlobals::isCameraAvailable()) {
        QSettings user;
        user.beginGroup(QStringLiteral("User"));
        const QString key = QStringLiteral("CameraButton");
        if (user.contains(key) && user.value(key).toBool()) {
            w->trayController()->setCameraViewAvailable(true);
            // The window is the timer's context object, so the call is dropped if the window is
            // destroyed within these two seconds.
            QTimer::singleShot(2000, w, &MainWindow::checkIfVidWindowWasPreviouslyOpened);
            return;
        }
        if (!user.contains(key))
            user.setValue(key, false);
    }
    ui->pushButtonCameras->hide();
    w->trayController()->setCameraViewAvailable(false);
}

void PbxServices::enableCameraButton()
{
    // Without cameras the setting keeps its old value. Once true is stored, the next
    // onCamreasAvailableSignal() takes the branch that leaves the button alone.
    if (!AppGlobals::isCameraAvailable())
        return;
    QSettings user;
    user.beginGroup(QStringLiteral("User"));
    user.setValue(QStringLiteral("CameraButton"), true);
    w->trayController()->setCameraViewAvailable(true);
}

void PbxServices::pushButtonCameraShow(bool show)
{
    ui->pushButtonCameras->setVisible(show);
}

void PbxServices::checkIfVidWindowWasPreviouslyOpened()
{
    QSettings video;
    video.beginGroup(QStringLiteral("User_VID"));
    // A missing value reads as false, so a first start opens no video window.
    if (video.value(QStringLiteral("wasPrevioslyOpened"), false).toBool())
        emit w->startPreviousChatterlyVID();
}

void PbxServices::on_pushButtonCameras_released()
{
    emit w->startPreviousChatterlyVID();
}

// ---- DND and FWD ----

void PbxServices::on_pushButtonDND_released()
{
    // The argument tells the two clicks apart: true from this one, false from the RMB variant. The
    // light is not touched here; it follows through onSetDNDbuttonLedEnable() or readDndChange().
    if (w->preferencesWindow())
        w->preferencesWindow()->onDNDbutton(true);
}

void PbxServices::on_pushButtonDND_released_RMB()
{
    if (w->preferencesWindow())
        w->preferencesWindow()->onDNDbutton(false);
}

void PbxServices::on_pushButtonFWD_released()
{
    if (w->preferencesWindow())
        w->preferencesWindow()->onFWDbutton(true);
}

void PbxServices::on_pushButtonFWD_released_RMB()
{
    if (w->preferencesWindow())
        w->preferencesWindow()->onFWDbutton(false);
}

void PbxServices::onSetDNDbuttonLedEnable(bool enable)
{
    ui->pushButtonDND->setIcon(enable ? redDotIcon : greyDotIcon);
}

void PbxServices::onSetFWDbuttonLedEnable(bool enable)
{
    ui->pushButtonFWD->setIcon(enable ? redDotIcon : greyDotIcon);
}

void PbxServices::onSetFWDbuttonTolltip(const QString &s)
{
    ui->pushButtonFWD->setToolTip(s);
}

void PbxServices::readDndChange(const QString &dnd, bool unnamed1)
{
    onSetDNDbuttonLedEnable(PbxOnOff::isOn(dnd));
}
