// Wiring of the call-centre view, and the parkings the preferences choose.

#include "nimbletalker.h"

#include "appglobals.h"
#include "ccmainwidget.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "userinfo.h"

void Nimbletalker::wireCallCentre()
{
    // The reader's call-centre and parking announcements reach the view and the pages through the
    // main window, and the view's requests leave through it to the link; the view's summary goes
    // to the tray icon.
    const auto q = Qt::QueuedConnection;
    ccmainwidget *view = mainWindow->callCentreView();
    connect(pbxReader, &PBXReader::addCcQueue, mainWindow, &MainWindow::onAddCcQueueSignal, q);
    connect(pbxReader, &PBXReader::addCcPause, mainWindow, &MainWindow::onAddCcPauseSignal, q);
    connect(pbxReader, &PBXReader::recvAgent_EV, mainWindow, &MainWindow::onRecvAgent_EV, q);
    connect(pbxReader, &PBXReader::recvQueue_EV, mainWindow, &MainWindow::onRecvQueue_EV, q);
    connect(pbxReader, &PBXReader::callsToCallBackAnswer, mainWindow, &MainWindow::onCallsToCallBackAnswer, q);
    connect(pbxReader, &PBXReader::addCallToCallBack, mainWindow, &MainWindow::onAddCallToCallBack, q);
    connect(pbxReader, &PBXReader::recvCallsToCallBack_EV, mainWindow, &MainWindow::onRecvCallsToCallBack_EV, q);
    connect(pbxReader, &PBXReader::setCcAvailable, mainWindow, &MainWindow::onSetCcAvailableSignal, q);
    connect(pbxReader, &PBXReader::setCcAvailable, preferences, &PreferencesWidget::refreshCcView, q);
    connect(pbxReader, &PBXReader::addParking, mainWindow, &MainWindow::onAddParkingSignal, q);

    connect(view, &ccmainwidget::refreshCcUnread, mainWindow, &MainWindow::onRefreshCcUnread);
    connect(view, &ccmainwidget::refreshCcState, mainWindow, &MainWindow::onRefreshCcState);
    connect(mainWindow, &MainWindow::changeAgentStateInCcQueue, pbxConnect, &PBXConnect::onChangeAgentStateInCcQueue);
    connect(mainWindow, &MainWindow::changeAgentPauseInCcQueue, pbxConnect, &PBXConnect::onChangeAgentPauseInCcQueue);
    connect(mainWindow, &MainWindow::getCallsToCallBack, pbxConnect, &PBXConnect::onGetCallsToCallBack);
    connect(mainWindow, &MainWindow::setCallAsCallBack, pbxConnect, &PBXConnect::onSetCallAsCallBack);

    // the arrays are read during the call: the view is in this thread
    connect(preferences, &PreferencesWidget::setCustomButtonsInMainWindow, view,
            &ccmainwidget::onSetCustomButtonsInMainWindow, Qt::DirectConnection);
    // every change of the buttons renews the agent's registration to the event stream
    connect(mainWindow, &MainWindow::refreshRegisetToQccStream, this, [this] {
        // before the queues of a login are known there is nothing to renew
        if (UserInfo::isCcAgent() && AppGlobals::isCallCentreView())
            QMetaObject::invokeMethod(pbxConnect, &PBXConnect::registerToQccStream, Qt::QueuedConnection);
    });
    connect(preferences, &PreferencesWidget::useThisParking, this, &Nimbletalker::onUseThisParking);
    connect(preferences, &PreferencesWidget::unuseThisParking, this, &Nimbletalker::onUnuseThisParking);

    // The main window and the preferences end the agent's and the parking state at once, where
    // the lost link is heard of. The link may have logged in again already and its reader have
    // announced the next login's queues, pauses and parkings (behind the lost link's notice, as the
    // reader's news all come in order): a clean-up queued behind them would take the new login's
    // call centre and parking away for the whole session.
    connect(this, &Nimbletalker::cleanCCmodule, mainWindow, &MainWindow::cleanCCmodule);
    connect(this, &Nimbletalker::cleanCCmodule, preferences, [this] {
        preferences->resetCcActionLists();
        preferences->refreshCcView();
    });
    connect(this, &Nimbletalker::cleanParkmodule, mainWindow, &MainWindow::cleanParkModule);
    connect(this, &Nimbletalker::cleanParkmodule, preferences, &PreferencesWidget::refreshParkView);
}

// ---- parking ----

void Nimbletalker::onUseThisParking(const QString &number, const QString &, int)
{
    if (!number.isEmpty())
        emit writeParkingRegister_REQ(number);
}

void Nimbletalker::onUnuseThisParking(const QString &number)
{
    if (!number.isEmpty())
        emit writeParkingUnregister_REQ(number);
}
