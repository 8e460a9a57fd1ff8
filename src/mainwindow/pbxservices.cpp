#include "pbxservices.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "ccmainwidget.h"
#include "pbxinfo.h"
#include "preferenceswidget.h"
#include "userinfo.h"
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QDebug>

PbxServices::PbxServices(MainWindow *window) : w(window) {}

void PbxServices::onSetCcAvailableSignal()
{
    w->ui->pushButtonCC->show();
    w->ui->widget_upperStuff->setCcTabVisible(true);
    w->refreshTrayToolTips();
}

void PbxServices::cleanCCmodule()
{
    UserInfo::setCcAgent(false);
    AppGlobals::setCallCentreView(false);
    w->recentsActive = true;
    w->clearTrayState();
    // RECENTS, without raising the window
    w->setHistoryViewActive(false);
    w->ui->pushButtonCC->hide();
    if (w->ccTrayIcon->isVisible())
        w->ccTrayIcon->hide();
    w->ui->widget_upperStuff->setCcTabVisible(false);
    w->ccWidget->deleteAllQueues();
}

void PbxServices::onAddCcQueueSignal(const QString &name, const QString &idExtNo, bool isPermanent, int unnamed3)
{
    w->ccWidget->addOrUpdateQueue(name, idExtNo, isPermanent);
    if (w->preferences)
        w->preferences->addQueueToList(name, idExtNo);
}

void PbxServices::onAddCcPauseSignal(const QString &name, const QString &code, bool isPrivate)
{
    if (w->preferences)
        w->preferences->addPauseToList(name, code, isPrivate);
}

void PbxServices::onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                                 const QString &agentPauseCode)
{
    w->ccWidget->onRecvAgent_EV(queue, agentLog, agentPauseOnOff, agentPauseCode);
}

void PbxServices::onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting, int unnamed3)
{
    w->ccWidget->onRecvQueue_EV(queue, agentsAvailable, callsAwaiting);
}

void PbxServices::onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated,
                                      const QString &tries, const QString &number, const QString &comment,
                                      const QString &nrType)
{
    w->ccWidget->onAddCallToCallBack(queue, date, dateCreated, tries, number, comment, nrType);
}

void PbxServices::onRecvCallsToCallBack_EV(const QString &queue)
{
    w->ccWidget->onRecvCallsToCallBack_EV(queue);
}

void PbxServices::onSetCallAsCallBack(const QString &number)
{
    qDebug() << "MainWindow::onSetCallAsCallBack" << number;
    emit w->setCallAsCallBack(number);
}

void PbxServices::onAddParkingSignal(const QString &number, const QString &spaceStart, int capacity)
{
    if (w->preferences)
        w->preferences->addParking(number, spaceStart, capacity);
}

void PbxServices::cleanParkModule()
{
    PBXInfo::setHasParking(false);
}

// ---- cameras ----

void PbxServices::onCamreasAvailableSignal()
{
    if (AppGlobals::isCameraAvailable()) {
        QSettings user;
        user.beginGroup(QStringLiteral("User"));
        const QString key = QStringLiteral("CameraButton");
        if (user.contains(key) && user.value(key).toBool()) {
            w->setCameraViewAvailable(true);
            QTimer::singleShot(2000, w, &MainWindow::checkIfVidWindowWasPreviouslyOpened);
            return;
        }
        if (!user.contains(key))
            user.setValue(key, false);
    }
    w->ui->pushButtonCameras->hide();
    w->setCameraViewAvailable(false);
}

void PbxServices::enableCameraButton()
{
    if (!AppGlobals::isCameraAvailable())
        return;
    QSettings user;
    user.beginGroup(QStringLiteral("User"));
    user.setValue(QStringLiteral("CameraButton"), true);
    w->setCameraViewAvailable(true);
}

void PbxServices::pushButtonCameraShow(bool show)
{
    w->ui->pushButtonCameras->setVisible(show);
}

void PbxServices::checkIfVidWindowWasPreviouslyOpened()
{
    QSettings video;
    video.beginGroup(QStringLiteral("User_VID"));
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
    if (w->preferences)
        w->preferences->onDNDbutton(true);
}

void PbxServices::on_pushButtonDND_released_RMB()
{
    if (w->preferences)
        w->preferences->onDNDbutton(false);
}

void PbxServices::on_pushButtonFWD_released()
{
    if (w->preferences)
        w->preferences->onFWDbutton(true);
}

void PbxServices::on_pushButtonFWD_released_RMB()
{
    if (w->preferences)
        w->preferences->onFWDbutton(false);
}

void PbxServices::onSetDNDbuttonLedEnable(bool enable)
{
    w->ui->pushButtonDND->setIcon(enable ? w->redDotIcon : w->greyDotIcon);
}

void PbxServices::onSetFWDbuttonLedEnable(bool enable)
{
    w->ui->pushButtonFWD->setIcon(enable ? w->redDotIcon : w->greyDotIcon);
}

void PbxServices::onSetFWDbuttonTolltip(const QString &s)
{
    w->ui->pushButtonFWD->setToolTip(s);
}

void PbxServices::readDndChange(const QString &dnd, bool unnamed1)
{
    onSetDNDbuttonLedEnable(dnd == QLatin1String("On"));
}
