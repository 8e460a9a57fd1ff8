// Wiring of the maintenance tools: the XML traffic window, the about box and the update check.

#include "nimbletalker.h"

#include "aboutnimbletalker.h"
#include "appglobals.h"
#include "chatterlyhttpupdate.h"
#include "chatterlyvoip.h"
#include "loggerxml.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "maintenancewiring.h"
#include "preferenceswidget.h"
#include "xmlwindow.h"

#include <QWidget>

// Connects the XML window to its sources: the logger, the softphone's call details and the link's
// connection state. The about box can be opened from both the main window and the preferences, and
// is tied to an update checker only if checking at start is enabled. The objects used here must
// already exist, since connections are made to the pointers' current values.
void Nimbletalker::wireMaintenanceTools()
{
    wireLogWindow(m_xmlLogger, xmlWindow);
    // the softphone's view of its calls
    connect(voip, &ChatterlyVoIP::log_setCurrentCR, xmlWindow, &XMLWindow::setCurrentCR);
    connect(voip, &ChatterlyVoIP::log_setCurrentState, xmlWindow, &XMLWindow::setCurrentState);
    connect(voip, &ChatterlyVoIP::log_setHoldedCR, xmlWindow, &XMLWindow::setHoldedCR);
    connect(voip, &ChatterlyVoIP::log_setHoldedState, xmlWindow, &XMLWindow::setHoldedState);
    connect(voip, &ChatterlyVoIP::log_setInCall, xmlWindow, &XMLWindow::setInCall);
    connect(voip, &ChatterlyVoIP::log_setInHold, xmlWindow, &XMLWindow::setInHold);
    connect(preferences, &PreferencesWidget::showXMLWindow, xmlWindow, &XMLWindow::setTextEditWindowVisible);
    const auto q = Qt::QueuedConnection;
    // Queued, so the icon changes in the window's own thread, whichever thread the link emits
    // from. A failed connection, a disconnection and a timeout all lead to the same disconnected
    // icon.
    connect(pbxConnect, &PBXConnect::connectedToSocket, xmlWindow, &XMLWindow::changeIconConnected, q);
    connect(pbxConnect, &PBXConnect::errorWhileConnectingToSocket, xmlWindow, &XMLWindow::changeIconDisconected, q);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, xmlWindow, &XMLWindow::changeIconDisconected, q);
    connect(pbxConnect, &PBXConnect::wdOKTimerTimeout, xmlWindow, &XMLWindow::changeIconDisconected, q);
    connect(pbxConnect, &PBXConnect::linkAnswers, xmlWindow, &XMLWindow::changeIconWDOKRead, q);

    connect(mainWindow, &MainWindow::showAboutAppDialog, aboutBox, &QWidget::show);
    connect(preferences, &PreferencesWidget::aboutDialogRequested, aboutBox, &QWidget::show);
    // With the setting off, no checker is created here and updateChecker is left as it was, so
    // other code must not assume it is set.
    if (AppGlobals::isUpdateOnStart()) {
        updateChecker = new ChatterlyHttpUpdate(mainWindow);
        wireUpdateCheck(aboutBox, updateChecker);
    }
}
