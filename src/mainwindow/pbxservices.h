#pragma once
// The PBX's services on the main window: the call centre's and the parking's events on to their
// views, the cameras' button and the video window of the last session, and the DND and FWD buttons
// with their lights. It keeps the lights' pictures; the window's tab and tray state it asks of
// the window.

#include "mainwindow.h"

class TabSwitcher;
namespace Ui {
class MainWindow;
}

class PbxServices
{
public:
    PbxServices(MainWindow *window, Ui::MainWindow *form, TabSwitcher *tabs);

    void onSetCcAvailableSignal();
    void cleanCCmodule();
    void onAddCcQueueSignal(const QString &name, const QString &idExtNo, bool isPermanent, int unnamed3);
    void onAddCcPauseSignal(const QString &name, const QString &code, bool isPrivate);
    void onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                        const QString &agentPauseCode);
    void onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting, int unnamed3);
    void onCallsToCallBackAnswer(const QString &queue);
    void onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated,
                             const QString &tries, const QString &number, const QString &comment,
                             const QString &nrType);
    void onRecvCallsToCallBack_EV(const QString &queue);
    void onSetCallAsCallBack(const QString &number);
    void onAddParkingSignal(const QString &number, const QString &spaceStart, int capacity);
    void cleanParkModule();
    void onCamreasAvailableSignal();
    void enableCameraButton();
    void pushButtonCameraShow(bool show);
    void checkIfVidWindowWasPreviouslyOpened();
    void on_pushButtonCameras_released();
    void on_pushButtonDND_released();
    void on_pushButtonDND_released_RMB();
    void on_pushButtonFWD_released();
    void on_pushButtonFWD_released_RMB();
    void onSetDNDbuttonLedEnable(bool enable);
    void onSetFWDbuttonLedEnable(bool enable);
    void onSetFWDbuttonTolltip(const QString &s);
    void readDndChange(const QString &dnd, bool unnamed1);

private:
    MainWindow *const w;
    Ui::MainWindow *const ui;
    TabSwitcher *const tabs;
    // the lights of the DND and FWD buttons
    const QIcon greyDotIcon;
    const QIcon redDotIcon;
};
